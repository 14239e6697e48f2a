#include "model/page.h"

#include "foundation/arith.h"

#include <algorithm>

namespace {

bool AucuneImprimante(TDecalagesImprimante&)
{
    return false;
}

// What the last ImprimanteConnectee found.
int FResolution = 0;
bool FAucuneImprimante = false;

/// The current printer's offsets after ImprimanteConnectee answered true.
bool LireDecalages(TDecalagesImprimante& d)
{
    if (!ImprimanteConnectee())
        return false;
    return ServiceFournisseurImprimante().Appeler(d);
}

int PixelsEnCentiemes(int pixels, bool mmEntiers)
{
    const int v = PointsImprimanteVersCentMm(pixels);
    return mmEntiers ? (v / 100) * 100 : v;
}

}  // namespace

TService<bool(TDecalagesImprimante&)>& ServiceFournisseurImprimante()
{
    static TService<bool(TDecalagesImprimante&)> service(AucuneImprimante);
    return service;
}

bool ImprimanteConnectee()
{
    TDecalagesImprimante d;
    if (!ServiceFournisseurImprimante().Appeler(d)) {
        FAucuneImprimante = true;
        return false;
    }
    if (d.ResolutionX <= 0) {
        // A printer that does not answer: the usual resolution, and the flag
        // as it was.
        FResolution = 300;
        return false;
    }
    FResolution = d.ResolutionX;
    FAucuneImprimante = false;
    return true;
}

int ResolutionImprimante()
{
    return FResolution;
}

bool AucuneImprimanteConnectee()
{
    return FAucuneImprimante;
}

void DefinirEtatImprimante(int AResolution, bool AAucune)
{
    FResolution = AResolution;
    FAucuneImprimante = AAucune;
}

int PointsImprimanteVersCentMm(int APoints)
{
    return Round(double(APoints) * 2540.0 / FResolution);
}

int CentMmVersPointsImprimante(double AValeur)
{
    return Round(AValeur * FResolution / 2540.0);
}

TPrinterOrientation OrientationImprimante()
{
    TDecalagesImprimante d;
    return ServiceFournisseurImprimante().Appeler(d) ? d.Orientation : poPortrait;
}

bool LireTaillePapier(int& AX, int& AY, bool APaysage)
{
    TDecalagesImprimante d;
    if (!LireDecalages(d)) {
        AX = AY = 1;
        return false;
    }
    const int largeur = PixelsEnCentiemes(d.LargeurPhysique, false);
    const int hauteur = PixelsEnCentiemes(d.HauteurPhysique, false);
    // The caller's flag decides the order, not the printer's orientation.
    AX = APaysage ? std::max(largeur, hauteur) : std::min(largeur, hauteur);
    AY = APaysage ? std::min(largeur, hauteur) : std::max(largeur, hauteur);
    return true;
}

void LireFormatPapier(bool APaysage, bool AMmEntiers, TPage& APage)
{
    LireTaillePapier(APage.X, APage.Y, APaysage);
    LireMargesImprimante(APage.mH, APage.mB, APage.mD, APage.mG, AMmEntiers);
    APage.Orientation = OrientationImprimante();
}

bool LireMargesImprimante(int& AHaut, int& ABas, int& ADroite, int& AGauche, bool AMmEntiers)
{
    TDecalagesImprimante d;
    if (!LireDecalages(d)) {
        AHaut = ABas = ADroite = AGauche = 0;
        return false;
    }
    // Both offsets convert with the horizontal resolution, as the margins
    // always have; the right and bottom ones are not measured apart.
    AHaut = ABas = PixelsEnCentiemes(d.DecalageY, AMmEntiers);
    ADroite = AGauche = PixelsEnCentiemes(d.DecalageX, AMmEntiers);
    return true;
}
