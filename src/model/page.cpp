#include "model/page.h"

#include "foundation/arith.h"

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
