/*
 * Draws a footprint for the chooser's preview. DessinerComposant copies ParamCanvas, sets its
 * default colour by the footprint's side, starts the pass with DebuterPasseDessin, then draws
 * zones, outline segments and arcs. Pads pass the PastillesDessinees filter and go to
 * DessinerPastille once per side shown, and the pads kept are remembered so their numbers are
 * written after every pad. The settings come from EtatDessinComposant unless the caller passes
 * others.
 */
#include "dialogs/dessincomposant.h"

#include "foundation/textes.h"
#include "model/arc.h"
#include "model/canvas.h"
#include "model/contour.h"
#include "model/dessintexte.h"
#include "model/paramcanvas.h"
#include "model/rendu.h"
#include "model/zonedessin.h"
#include "schematic/composant.h"
#include "schematic/dessinsymbole.h"

#include <algorithm>

// The settings DessinerComposant uses by default.
TEtatDessinComposant EtatDessinComposant;

namespace {

/// A pad as a filled hexagon of the colour, half as wide as its land.
void DessinerPastille(TCanvas& Canvas, const TPastille& P, TColor Couleur, const TDimPastille& Dim)
{
    // The colour goes through CouleurSelonMode before it sets both pen and brush, so outline and
    // fill match.
    const TColor c = CouleurSelonMode(Couleur);
    Canvas.SetStylo(TStyloCanvas{c, 1, psSolid, {}});
    Canvas.SetPinceau(TPinceauCanvas{c, bsSolid});
    // The hexagon's size is half the land width L, turned into a screen length.
    DessinerHexagone(Canvas, PointEcran(P.Pos), LongueurEcran(Dim.L / 2.0));
}

/// The size a pad number is fitted to: the smaller side of the land, or its
/// width for the shapes that have no height.
int TailleNumero(const TDimPastille& Dim)
{
    // FormeSurL shapes use their width alone.
    return FormeSurL(Dim.Forme) ? Dim.L : std::min(Dim.H, Dim.L);
}

void DessinerNumero(TCanvas& Canvas, const TPastille& P, TColor Couleur)
{
    // The land of the other side gives the size, as the layout program's
    // preview always did; a surface-mount pad has no land there, so its own
    // land serves instead.
    int taille = TailleNumero(P.Face.Contient(fCu) ? P.DimCo : P.DimCu);
    // A land of size 0 on the chosen side falls back to the other side's land.
    if (taille <= 0)
        taille = TailleNumero(P.Face.Contient(fCu) ? P.DimCu : P.DimCo);
    // The text height is the size divided by 1.2: a size of 60 gives 50 before the screen
    // conversion; a height rounding to 0 draws no number.
    const int h = LongueurEcran(taille / 1.2);
    if (h <= 0)
        return;
    TPoliceCanvas police;
    police.Nom = QStringLiteral("Arial");
    police.Hauteur = h;
    police.Style = fsBold;
    police.Couleur = CouleurSelonMode(Couleur);
    police.Orientation = 0;
    Canvas.SetPolice(police);
    Canvas.SetStylePinceau(bsClear);
    Canvas.SetAlignementTexte(AlignCentre | AlignHaut);
    const TPoint centre = PointEcran(P.Pos);
    // Top alignment with the start lifted by h/2 centres the number vertically on the pad.
    Canvas.Texte(TPoint(centre.X, centre.Y - h / 2), QString::number(P.Numero));
}

/// The pads the footprint's placement lets the drawing show.
bool PastillesDessinees(const TComposant& C, const TPastille& P, const TEtatDessinComposant& Etat)
{
    const TFace face = C.Divers.Face;
    // A mixed footprint shows each pad by its own sides meeting the shown ones; a two-sided
    // footprint always shows its pads, a single-sided one only when that side is shown.
    if (face == fMixte)
        return P.Face.Rencontre(Etat.Faces);
    return face == fCuCo || Etat.Faces.Contient(face);
}

}  // namespace

void DessinerComposant(TCanvas& Canvas, const TComposant& Composant, const TEtatDessinComposant& Etat)
{
    const TComposant& C = Composant;
    TParamCanvas etat = ParamCanvas;
    // Every placement other than fCu takes CouleurDefautCo.
    etat.CouleurDefaut = C.Divers.Face != fCu ? Etat.CouleurDefautCo : Etat.CouleurDefautCu;
    DebuterPasseDessin(etat);

    // Entries that give no object are skipped.
    for (int i = 0; i < C.LZo.Count(); ++i)
        if (const auto* z = C.LZo.Objet<TZoneDessin>(i))
            DessinerZoneDessin(Canvas, *z);
    for (int i = 0; i < C.LCo.Count(); ++i)
        if (const auto* s = C.LCo.Objet<TContour>(i))
            DessinerContour(Canvas, *s);
    for (int i = 0; i < C.LAr.Count(); ++i)
        if (const auto* a = C.LAr.Objet<TArc>(i))
            DessinerArc(Canvas, *a);

    // Keeping the pads lets their numbers go on after all pads, never covered by a later pad.
    std::vector<const TPastille*> dessinees;
    for (int i = 0; i < C.LPa.Count(); ++i) {
        const TPastille* p = C.GetPastille(i);
        if (!p || !PastillesDessinees(C, *p, Etat))
            continue;
        dessinees.push_back(p);
        switch (p->FaceDessin()) {
        case fCu:
            DessinerPastille(Canvas, *p, Etat.CouleurCuivre, p->DimCu);
            break;
        case fCo:
            DessinerPastille(Canvas, *p, Etat.CouleurComposant, p->DimCo);
            break;
        case fCuCo:
            // Identical lands draw one hexagon in CouleurFaceIdem; otherwise each shown side is
            // drawn, the component side last so it lies on top.
            if (p->FaceIdem) {
                DessinerPastille(Canvas, *p, Etat.CouleurFaceIdem, p->DimCu);
            } else {
                if (Etat.Faces.Contient(fCu))
                    DessinerPastille(Canvas, *p, Etat.CouleurCuivre, p->DimCu);
                if (Etat.Faces.Contient(fCo))
                    DessinerPastille(Canvas, *p, Etat.CouleurComposant, p->DimCo);
            }
            break;
        // A pad of any other drawing side gets no hexagon, yet it is already kept and still gets
        // its number.
        default:
            break;
        }
    }
    if (Etat.AfficherNumeros)
        for (const TPastille* p : dessinees)
            DessinerNumero(Canvas, *p, Etat.CouleurNumero);

    if (Etat.AfficherChamps)
        for (int i = 1; i <= 4; ++i)
            if (C.Champ[i].Visible && Etat.ChampVisible[size_t(i)])
                DessinerChamp(Canvas, C.Champ[i]);

    // Texts follow the footprint's TexteVisible only, not the settings.
    if (C.Divers.TexteVisible)
        for (int i = 0; i < C.LTe.Count(); ++i)
            if (const TTexte* t = C.LTe.Texte(i))
                DessinerTexte(Canvas, *t);
}
