#include "model/page.h"

#include "foundation/arith.h"

#include <algorithm>

namespace {

bool AucuneImprimante(TDecalagesImprimante&)
{
    return false;
}

int PixelsEnCentiemes(int pixels, int resolution, bool mmEntiers)
{
    if (resolution <= 0)
        return 0;
    const int v = Round(double(pixels) * 2540.0 / resolution);
    return mmEntiers ? (v / 100) * 100 : v;
}

} // namespace

TService<bool(TDecalagesImprimante&)>& ServiceFournisseurImprimante()
{
    static TService<bool(TDecalagesImprimante&)> service(AucuneImprimante);
    return service;
}

bool ImprimanteConnectee()
{
    TDecalagesImprimante d;
    return ServiceFournisseurImprimante().Appeler(d) && d.ResolutionX > 0;
}

TPrinterOrientation OrientationImprimante()
{
    TDecalagesImprimante d;
    return ServiceFournisseurImprimante().Appeler(d) ? d.Orientation : poPortrait;
}

bool LireTaillePapier(int& AX, int& AY, bool APaysage)
{
    TDecalagesImprimante d;
    if (!ServiceFournisseurImprimante().Appeler(d) || d.ResolutionX <= 0) {
        AX = AY = 1;
        return false;
    }
    const int largeur = PixelsEnCentiemes(d.LargeurPhysique, d.ResolutionX, false);
    const int hauteur = PixelsEnCentiemes(d.HauteurPhysique, d.ResolutionX, false);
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
    if (!ServiceFournisseurImprimante().Appeler(d)) {
        AHaut = ABas = ADroite = AGauche = 0;
        return false;
    }
    // Both offsets convert with the horizontal resolution, as the margins
    // always have.
    AHaut = ABas = PixelsEnCentiemes(d.DecalageY, d.ResolutionX, AMmEntiers);
    ADroite = AGauche = PixelsEnCentiemes(d.DecalageX, d.ResolutionX, AMmEntiers);
    return true;
}
