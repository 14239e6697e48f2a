#include "model/dessintexte.h"

#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/pointille.h"
#include "model/canvas.h"
#include "model/paramcanvas.h"
#include "model/texte.h"
#include "model/zonetexte.h"

namespace {

/// Prepares the canvas for the texts of one object; false when the output
/// height is 0, which the canvas would take as its default height.
bool PreparerPolice(TCanvas& ACanvas, const TCustomTexte& ATexte, int AOrientation)
{
    // The alignment reaches the device as unsigned flags: a negative code is
    // out of range.
    if (ATexte.AlignH < 0)
        throw ERangeError();
    const int hauteur = LongueurEcran(double(ATexte.Police.Haut) * ParamCanvas.FacteurTexte);
    if (hauteur == 0)
        return false;
    ACanvas.SetStylePinceau(bsClear);
    TPoliceCanvas police;
    police.Nom = ATexte.Police.Nom;
    police.Couleur = CouleurTexteSelonMode(ATexte.Police.Color);
    police.Orientation = AOrientation;
    police.Style = ATexte.Police.Style;
    police.Hauteur = HauteurPoliceSortie(hauteur);
    ACanvas.SetPolice(police);
    ACanvas.SetAlignementTexte(ATexte.AlignH);
    return true;
}

}  // namespace

void DessinerTexte(TCanvas& ACanvas, const TTexte& ATexte)
{
    const TPoint p = PointEcran(ATexte.Pos);
    // Tenths of a degree, in 64 bits then narrowed: an odd angle from a file
    // is reported rather than wrapped.
    const int orientation = VersInt(int64_t(ATexte.Police.Angle) * 10);
    if (PreparerPolice(ACanvas, ATexte, orientation))
        ACanvas.Texte(p, ATexte.Text[0]);
}

void DessinerZoneTexte(TCanvas& ACanvas, const TZoneTexte& AZone)
{
    const TPoint p = PointEcran(AZone.Pos);
    const int pas = LongueurEcran(AZone.Police.Haut);
    if (!PreparerPolice(ACanvas, AZone, 0))
        return;
    for (qsizetype i = 0; i < AZone.Line.size(); ++i)
        ACanvas.Texte(TPoint(p.X, VersInt(int64_t(p.Y) + int64_t(i) * pas)), AZone.Line[i]);
}
