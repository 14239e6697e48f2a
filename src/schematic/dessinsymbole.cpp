/*
 * Draws symbols on a TCanvas: the body (SVG image, zones, contours, arcs, curves, mini drawings,
 * visible texts, pins), then the fields and, for a master symbol, the cross-reference contact
 * table. Positions and lengths go through PointEcran and LongueurEcran, so a drawing pass must be
 * under way, and pin and mini-drawing colours come from the global ParamSymbole defined here.
 * EcrireTableau both draws and counts: with a null canvas it only returns the row count, which
 * NbLigneTableauRefCroise reports, and the table's lines are drawn after its texts with the count
 * it returned. DessinerSymboleApercu sets its own pass and ParamSymbole, then draws a centred copy
 * of the symbol.
 */
#include "schematic/dessinsymbole.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "model/arc.h"
#include "model/canvas.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/dessintexte.h"
#include "model/paramcanvas.h"
#include "model/rendu.h"
#include "model/renduimage.h"
#include "model/zonedessin.h"
#include "schematic/symbole.h"

#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>

// Shared state read by DessinerBroche and DessinerMiniDessin; the passes assign it before drawing,
// the sheet preview from the options and the symbol preview from ParamSymboleApercu.
TParamSymbole ParamSymbole;

namespace {

/// A pixel point from 64-bit sums, checked into 32 bits.
TPoint Pt(int64_t x, int64_t y)
{
    return TPoint(VersInt(x), VersInt(y));
}

/// The fixed-factor font of fields, pins and tables gives at least one pixel:
/// a height of 0 would make the device pick its own default height.
bool PoliceLisible(int AHaut)
{
    return LongueurEcran(AHaut * FacteurPolice) != 0;
}

/// A horizontal text in a model font with the alignment (top reference).
void EcrireTexte(TCanvas& ACanvas, TPoint P, const QString& ATexte, const TPolice& APolice, int AAlign)
{
    AffecterPoliceCanvas(ACanvas, APolice);
    ACanvas.SetAlignementTexte(AAlign | AlignHaut);
    ACanvas.Texte(P, ATexte);
}

// ---- contact table ----

/// One row of the contact table: the contact's sense and its text.
struct TEntreeTableau
{
    TPosRefCroise TypNoNc = pNone;
    QString Texte;
};

/// The rows of one cross reference: each contact of a several-contact
/// reference (its terminal or its position), else the slave itself.
template <class F>
void PourChaqueEntree(const TRefCroise& R, bool ABorne, F f)
{
    // For a single slave ABorne is not used: its one row always shows the slave's position.
    if (R.Contacts.Plusieurs) {
        PourChaque<TContact>(R.Contacts.LCt, [&](const TContact& c) {
            f(TEntreeTableau{c.TypNoNc, ABorne ? c.Borne : c.Position});
        });
    } else {
        f(TEntreeTableau{R.Esclave.TypNoNc, R.Esclave.Position});
    }
}

/// Writes the table's texts (or only counts its rows when ACanvas is null)
/// and returns the row count the lines are drawn with. AContacts: the
/// symbol's contacts including the free references, each several-contact
/// reference showing its terminals; otherwise the placed references.
int EcrireTableau(TCanvas* ACanvas, const TSymbole& S, bool AContacts)
{
    const TTabSymbole& T = S.RefCroise().Tableau;
    // nbY starts at the stored row count, which is what comes back for a hidden table, for a list
    // with no placed reference, for a list of the symbol's contacts and for display kinds not
    // handled below.
    int nbY = T.nbY;
    const TAffRefCroise aff = S.RefCroise().Affichage;
    if (aff == aMasque)
        return nbY;
    // Texts are written only with a canvas and a legible font; positions are still computed either
    // way, so the row counts do not depend on whether anything is written.
    const bool ecrire = ACanvas && PoliceLisible(T.Police.Haut);
    if (ecrire) {
        AffecterPoliceCanvas(*ACanvas, T.Police);
        ACanvas->SetStylePinceau(bsClear);
    }
    // a is one row height on screen; without a canvas it is 0 and every row lands on P, which does
    // not matter when only counting.
    const int64_t a = ACanvas ? LongueurEcran(T.Police.Haut) : 0;
    const TPoint P = ACanvas ? PointEcran(T.Pos) : TPoint();
    auto ecrireA = [&](TPoint p, const QString& texte, int align) {
        if (!ecrire)
            return;
        ACanvas->SetAlignementTexte(align | AlignHaut);
        ACanvas->Texte(p, texte);
    };
    const TListRefCroise& LRe = S.LRe;

    // NC texts start one zoom unit right of the vertical line and NO texts end one unit left of
    // it, each column under its heading and counting its own rows.
    if (aff == aCroix || aff == aTableau) {
        const int xNC = ACanvas ? Round(P.X + ParamCanvas.Zoom) : 0;
        const int xNO = ACanvas ? Round(P.X - ParamCanvas.Zoom) : 0;
        ecrireA(TPoint(xNC, P.Y), T.NC, AlignGauche);
        ecrireA(TPoint(xNO, P.Y), T.NO, AlignDroite);
        int i = 0;
        int j = 0;
        for (int k = 0; k < LRe.Count(); ++k) {
            const TRefCroise* r = LRe.RefCroise(k);
            // Free references are skipped when placed references are listed, but kept when the
            // symbol's contacts are shown.
            if (!r || (!AContacts && r->Libre))
                continue;
            PourChaqueEntree(*r, AContacts, [&](const TEntreeTableau& e) {
                if (e.TypNoNc == pNC) {
                    ++j;
                    ecrireA(Pt(xNC, P.Y + j * a), e.Texte, AlignGauche);
                } else {
                    ++i;
                    ecrireA(Pt(xNO, P.Y + i * a), e.Texte, AlignDroite);
                }
            });
            // Both ways nbY ends as the longer column plus the heading row: 3 NO rows and 1 NC row
            // give nbY = 4.
            if (AContacts)
                nbY = std::max(i, j) + 1;
        }
        if (!AContacts)
            nbY = std::max(i, j) + 1;
        return nbY;
    }

    if (aff == aListe) {
        int k = 0;
        for (int n = 0; n < LRe.Count(); ++n) {
            const TRefCroise* r = LRe.RefCroise(n);
            if (!r)
                continue;
            if (AContacts) {
                // The symbol's contacts in list form put each reference's slave position on row n,
                // its index in LRe, so a null entry leaves an empty row.
                ecrireA(Pt(P.X, P.Y + n * a), r->Esclave.Position, AlignGauche);
                continue;
            }
            if (r->Libre)
                continue;
            // Placed references are packed: k counts only the rows written, so free or null
            // entries leave no gap, and nbY becomes k.
            PourChaqueEntree(*r, false, [&](const TEntreeTableau& e) {
                ecrireA(Pt(P.X, P.Y + k * a), e.Texte, AlignGauche);
                ++k;
            });
            nbY = k;
        }
    }
    return nbY;
}

/// The table's pen: its line colour and width, clear brush.
void PreparerTraitTableau(TCanvas& ACanvas, const TTabSymbole& T)
{
    ACanvas.SetCouleurStylo(CouleurSelonMode(T.Trait.ColorT));
    ACanvas.SetLargeurStylo(LongueurEcran(T.Trait.Width));
    ACanvas.SetStyleStylo(psSolid);
    ACanvas.SetStylePinceau(bsClear);
}

void TracerCroixRefCroise(TCanvas& ACanvas, const TTabSymbole& T, int nbY)
{
    PreparerTraitTableau(ACanvas, T);
    const TPoint P = PointEcran(T.Pos);
    const int64_t a = LongueurEcran(T.Police.Haut);
    // nbX is a count of row heights on each side of the vertical line: nbX 3 with a 12-pixel row
    // height spans 36 pixels left and right.
    const int64_t dx = int64_t(T.nbX) * a;
    // The vertical line runs from the table's point down nbY rows; the cross bar lies one row
    // below the point, under the headings.
    TracerLigneStyle(ACanvas, T.Trait.StyleL, P, Pt(P.X, P.Y + nbY * a));
    TracerLigneStyle(ACanvas, T.Trait.StyleL, Pt(P.X - dx, P.Y + a), Pt(P.X + dx, P.Y + a));
}

void TracerCadreRefCroise(TCanvas& ACanvas, const TTabSymbole& T, int nbY)
{
    PreparerTraitTableau(ACanvas, T);
    const TPoint P = PointEcran(T.Pos);
    const int64_t a = LongueurEcran(T.Police.Haut);
    const int64_t dx = int64_t(T.nbX) * a;
    const TPoint hg = Pt(P.X - dx, P.Y);
    const TPoint bd = Pt(P.X + dx, P.Y + nbY * a);
    // A solid frame is one canvas rectangle; any other style goes round as four lines through
    // TracerLigneStyle, which takes the line style.
    if (T.Trait.StyleL == pSolid) {
        ACanvas.Rectangle(TRectPixel(hg, bd));
        return;
    }
    const TPoint bg(hg.X, bd.Y);
    const TPoint hd(bd.X, hg.Y);
    TracerLigneStyle(ACanvas, T.Trait.StyleL, hg, bg);
    TracerLigneStyle(ACanvas, T.Trait.StyleL, bg, bd);
    TracerLigneStyle(ACanvas, T.Trait.StyleL, bd, hd);
    TracerLigneStyle(ACanvas, T.Trait.StyleL, hd, hg);
}

}  // namespace

// ---- symbol ----

void DessinerSymbole(TCanvas& ACanvas, const TSymbole& ASymbole, bool AChamps, bool ATableau, bool AFond, uint8_t AMode)
{
    // The body comes before the fields, so texts and table lie over the drawing; mode codes other
    // than 0, 1 and 4 draw nothing.
    switch (AMode) {
    case 0:
        DessinerCorpsSymbole(ACanvas, ASymbole, AFond);
        DessinerChampsSymbole(ACanvas, ASymbole, AChamps, ATableau);
        break;
    case 1:
        DessinerChampsSymbole(ACanvas, ASymbole, AChamps, ATableau);
        break;
    case 4:
        DessinerCorpsSymbole(ACanvas, ASymbole, AFond);
        break;
    default:
        break;
    }
}

void DessinerCorpsSymbole(TCanvas& ACanvas, const TSymbole& ASymbole, bool AFond)
{
    const TSymbole& S = ASymbole;
    const TImageSVG& image = S.ImageSVG;
    // The SVG is drawn only when present, visible and holding a renderer; it comes first, so every
    // other layer of the body lies over it.
    if (image.Present && image.Visible && image.SVG) {
        if (QSvgRenderer* rendu = image.SVG->Rendu()) {
            DessinerPartie([&] {
                // The far corner is summed with AddChk in model units before conversion; a sum out
                // of range ends only the image's DessinerPartie.
                const TPoint fin(AddChk(image.Pos.X, image.L), AddChk(image.Pos.Y, image.H));
                DessinerSVG(ACanvas, TRectPixel(PointEcran(image.Pos), PointEcran(fin)), *rendu, ParamCanvas.Mode,
                            image.Prop_Garder);
            });
        }
    }
    const auto zone = [&](const TZoneDessin& z) { DessinerZoneDessin(ACanvas, z); };
    // Background zones (LFs) are drawn only when the caller asks for them and
    // VueArmoire().FondVisible is set; the other zones always are.
    if (AFond && S.VueArmoire().FondVisible)
        DessinerChacun<TZoneDessin>(S.LFs, zone);
    DessinerChacun<TZoneDessin>(S.LZo, zone);
    DessinerChacun<TContour>(S.LCo, [&](const TContour& c) { DessinerContour(ACanvas, c); });
    DessinerChacun<TArc>(S.LAr, [&](const TArc& a) { DessinerArc(ACanvas, a); });
    DessinerChacun<TCustomCourbe>(S.LCb, [&](const TCustomCourbe& c) { DessinerCourbe(ACanvas, c); });
    DessinerChacun<TMiniDessin>(S.LMd, [&](const TMiniDessin& m) { DessinerMiniDessin(ACanvas, m); });
    DessinerChacun<TTexte>(S.LTe, [&](const TTexte& t) {
        if (t.IsAttributVisible())
            DessinerTexte(ACanvas, t);
    });
    // Pins come last and receive the symbol, so its options for names, numbers and power pins
    // apply.
    DessinerChacun<TBroche>(S.LBr, [&](const TBroche& b) { DessinerBroche(ACanvas, b, &S); });
}

void DessinerChampsSymbole(TCanvas& ACanvas, const TSymbole& ASymbole, bool AChamps, bool ATableau)
{
    if (AChamps) {
        // Each visible field in its own DessinerPartie, so one out of range leaves the others
        // drawn; the localisation field of VueArmoire follows when it is visible.
        for (const TChamp& c : ASymbole.Champ)
            if (c.Visible)
                DessinerPartie([&] { DessinerChamp(ACanvas, c); });
        if (ASymbole.VueArmoire().Localisation.Visible)
            DessinerPartie([&] { DessinerChamp(ACanvas, ASymbole.VueArmoire().Localisation); });
    }
    // The table is drawn only for a master symbol and when ATableau is set; the symbol preview
    // passes false.
    if (ASymbole.IsMaitre() && ATableau)
        DessinerPartie([&] { DessinerTableauRefCroise(ACanvas, ASymbole); });
}

void DessinerChamp(TCanvas& ACanvas, const TChamp& AChamp)
{
    if (!PoliceLisible(AChamp.Police.Haut))
        return;
    const TColor couleur = CouleurSelonMode(AChamp.Police.Color);
    // The colour is set on the canvas font and also passed to DessinerTexteOriente, which takes it
    // as an argument for the rotated case.
    ACanvas.PoliceModifiable().Couleur = couleur;
    const TPoint P = PointEcran(AChamp.Pos);
    ACanvas.SetStylePinceau(bsClear);
    // Only an angle of exactly 90 rotates; any other stored angle writes the field horizontally.
    if (AChamp.Police.Angle == 90) {
        DessinerTexteOriente(ACanvas, P, AChamp.Text, AChamp.Police.Nom, AChamp.Police.Style, AChamp.Police.Haut,
                             couleur, AChamp.AlignH);
    } else {
        EcrireTexte(ACanvas, P, AChamp.Text, AChamp.Police, AChamp.AlignH);
    }
}

// ---- pins ----

void DessinerBroche(TCanvas& ACanvas, const TBroche& ABroche, const TSymbole* ASymbole)
{
    const TBroche& B = ABroche;
    // Without a symbol, names, numbers and power pins are all shown and the size T is 4.
    const bool noms = ASymbole ? ASymbole->Divers.AfficherNomBroche : true;
    const bool numeros = ASymbole ? ASymbole->Divers.AfficherNumeroBroche : true;
    const bool alim = ASymbole ? ASymbole->Divers.AfficherAlim : true;
    const int64_t T = ASymbole ? ASymbole->Divers.Taille : 4;
    // A pin that BrocheVisible hides, given the power-pin option, draws nothing at all, not even
    // its name or number.
    if (!BrocheVisible(B, alim))
        return;

    const double zoom = ParamCanvas.Zoom;
    // Priority pins are drawn twice as thick: zoom 8 with factor 1 gives 4 pixels instead of 2.
    const int largeur = Round(zoom * ParamCanvas.FacteurTrait / (B.TypeP == prPrioritaire ? 2 : 4));
    const TColor couleur = CouleurSelonMode(ParamSymbole.CouleurBroche);
    StyloPlein(ACanvas, couleur, largeur);
    ACanvas.SetStylePinceau(bsSolid);
    ACanvas.SetCouleurPinceau(couleur);
    const TPoint P = PointEcran(B.Pos);
    const int64_t X = P.X;
    const int64_t Y = P.Y;

    if (ParamSymbole.CarreBroche) {
        // The square's half-side is T * zoom / 8: T 4 at zoom 10 gives 5 pixels.
        const int64_t q = Round(T * zoom / 8);
        ACanvas.Rectangle(TRectPixel(Pt(X - q, Y - q), Pt(X + q, Y + q)));
    }

    const int64_t L = LongueurEcran(B.Long);
    bool dirige = true;
    // The pin line runs from the pin point away from its Sens: haut goes to Y + L, droite to X -
    // L.
    switch (B.Sens) {
    case haut:
        ACanvas.Ligne(P, Pt(X, Y + L));
        break;
    case bas:
        ACanvas.Ligne(P, Pt(X, Y - L));
        break;
    case droite:
        ACanvas.Ligne(P, Pt(X - L, Y));
        break;
    case gauche:
        ACanvas.Ligne(P, Pt(X + L, Y));
        break;
    // A pin with no named direction gets no line, and dirige false also skips the negation and
    // clock marks; its name and number are still written.
    default:
        dirige = false;
        break;
    }

    if (dirige && (B.Genre == TGenreBroche::negat || B.Genre == TGenreBroche::neglc)) {
        // H is the mark size, half of T * zoom, and E = L - H is where the mark starts along the
        // pin: T 4, zoom 10 and L 50 give H 20 and E 30.
        const int64_t H = Round(T * zoom / 2);
        const int64_t E = L - H;
        // Outputs get one slanted stroke between E and the pin's end; every other kind gets a
        // three-point polyline offset by H.
        if (B.TypeF == sortie) {
            switch (B.Sens) {
            case haut:
                ACanvas.Ligne(Pt(X, Y + E), Pt(X - H, Y + L));
                break;
            case bas:
                ACanvas.Ligne(Pt(X + H, Y - L), Pt(X, Y - E));
                break;
            case droite:
                ACanvas.Ligne(Pt(X - L, Y - H), Pt(X - E, Y));
                break;
            default:
                ACanvas.Ligne(Pt(X + E, Y), Pt(X + L, Y - H));
                break;
            }
        } else {
            switch (B.Sens) {
            case haut:
                Polyligne(ACanvas, {Pt(X, Y + E), Pt(X + H, Y + E), Pt(X, Y + L)});
                break;
            case bas:
                Polyligne(ACanvas, {Pt(X, Y - E), Pt(X - H, Y - E), Pt(X, Y - L)});
                break;
            case droite:
                Polyligne(ACanvas, {Pt(X - E, Y), Pt(X - E, Y - H), Pt(X - L, Y)});
                break;
            default:
                Polyligne(ACanvas, {Pt(X + L, Y), Pt(X + E, Y - H), Pt(X + E, Y)});
                break;
            }
        }
    }

    if (dirige && (B.Genre == TGenreBroche::clock || B.Genre == TGenreBroche::neglc)) {
        // The clock chevron, 3/8 of T * zoom on each side of the line's end and pointing past it:
        // T 4 at zoom 10 gives 15 pixels. neglc pins get both marks.
        const int64_t C = Round(3 * T * zoom / 8);
        switch (B.Sens) {
        case haut:
            Polyligne(ACanvas, {Pt(X - C, Y + L), Pt(X, Y + L + C), Pt(X + C, Y + L)});
            break;
        case bas:
            Polyligne(ACanvas, {Pt(X - C, Y - L), Pt(X, Y - L - C), Pt(X + C, Y - L)});
            break;
        case droite:
            Polyligne(ACanvas, {Pt(X - L, Y + C), Pt(X - L - C, Y), Pt(X - L, Y - C)});
            break;
        default:
            Polyligne(ACanvas, {Pt(X + L, Y - C), Pt(X + L + C, Y), Pt(X + L, Y + C)});
            break;
        }
    }

    // Names and numbers are written after the graphics, each with its own font check.
    if (noms)
        DessinerNomBroche(ACanvas, B);
    if (numeros)
        DessinerNumeroBroche(ACanvas, B);
}

void DessinerNomBroche(TCanvas& ACanvas, const TBroche& ABroche)
{
    const TBroche& B = ABroche;
    if (!PoliceLisible(B.PoliceNom.Haut))
        return;
    ACanvas.SetStylePinceau(bsClear);
    const TPoint P = PointEcran(B.PosNom);
    // Flat names are centred for vertical pins, right-aligned for droite and left-aligned
    // otherwise; rotated names are right-aligned for haut and centred for horizontal pins.
    if (B.PoliceNom.Angle == 0) {
        int align = AlignGauche;
        if (B.Sens == haut || B.Sens == bas)
            align = AlignCentre;
        else if (B.Sens == droite)
            align = AlignDroite;
        EcrireTexte(ACanvas, P, B.Nom, B.PoliceNom, align);
    } else {
        int align = AlignGauche;
        if (B.Sens == haut)
            align = AlignDroite;
        else if (B.Sens == droite || B.Sens == gauche)
            align = AlignCentre;
        DessinerTexteOriente(ACanvas, P, B.Nom, B.PoliceNom.Nom, B.PoliceNom.Style, B.PoliceNom.Haut,
                             CouleurSelonMode(B.PoliceNom.Color), align);
    }
    // Negated kinds (negat and neglc) get a bar along the name.
    if (B.Genre == TGenreBroche::negat || B.Genre == TGenreBroche::neglc)
        SurlignerNomBroche(ACanvas, B);
}

void SurlignerNomBroche(TCanvas& ACanvas, const TBroche& ABroche)
{
    const TBroche& B = ABroche;
    StyloPlein(ACanvas, CouleurSelonMode(B.PoliceNom.Color), TraitFin());
    AffecterPoliceCanvas(ACanvas, B.PoliceNom);
    // w is measured with the name's font set just above, so the bar is as long as the text and
    // grows from the anchor the way the alignment in DessinerNomBroche does.
    const int64_t w = ACanvas.LargeurTexte(B.Nom);
    const TPoint P = PointEcran(B.PosNom);
    const int64_t X = P.X;
    const int64_t Y = P.Y;
    if (B.PoliceNom.Angle == 0) {
        switch (B.Sens) {
        case haut:
        case bas:
            ACanvas.Ligne(Pt(X - w / 2, Y), Pt(X + w / 2, Y));
            break;
        case droite:
            ACanvas.Ligne(P, Pt(X - w, Y));
            break;
        case gauche:
            ACanvas.Ligne(P, Pt(X + w, Y));
            break;
        default:
            break;
        }
    } else {
        switch (B.Sens) {
        case haut:
            ACanvas.Ligne(Pt(X, Y + w), P);
            break;
        case bas:
            ACanvas.Ligne(Pt(X, Y - w), P);
            break;
        case droite:
        case gauche:
            ACanvas.Ligne(Pt(X, Y - w / 2), Pt(X, Y + w / 2));
            break;
        default:
            break;
        }
    }
}

void DessinerNumeroBroche(TCanvas& ACanvas, const TBroche& ABroche)
{
    const TBroche& B = ABroche;
    if (!PoliceLisible(B.PoliceNum.Haut))
        return;
    ACanvas.SetStylePinceau(bsClear);
    const TPoint P = PointEcran(B.PosNum);
    // Numbers are left-aligned whatever the pin's direction.
    if (B.PoliceNum.Angle == 0)
        EcrireTexte(ACanvas, P, B.Num, B.PoliceNum, AlignGauche);
    else
        DessinerTexteOriente(ACanvas, P, B.Num, B.PoliceNum.Nom, B.PoliceNum.Style, B.PoliceNum.Haut,
                             CouleurSelonMode(B.PoliceNum.Color), AlignGauche);
}

// ---- mini drawings ----

void DessinerMiniDessin(TCanvas& ACanvas, const TMiniDessin& AMiniDessin)
{
    const TMiniDessin& M = AMiniDessin;
    const TColor couleur = CouleurSelonMode(ParamSymbole.CouleurMiniDessin);
    StyloPlein(ACanvas, couleur, TraitFin());
    ACanvas.SetStylePinceau(bsClear);
    const TPoint P = PointEcran(M.Pos);
    // u is the cell's height on screen; every shape is drawn in tenths of it (c = u / 10) from the
    // top-left point P.
    const int u = LongueurEcran(M.Taille.Y);

    if (M.Dessin == mdTexte) {
        // Texts scale by FacteurTexte and are skipped when that rounds to 0 pixels, so the device
        // never picks a default height.
        const int hauteur = Round(u * ParamCanvas.FacteurTexte);
        if (hauteur == 0)
            return;
        TPoliceCanvas police;
        police.Nom = PoliceMiniDessin;
        police.Orientation = 0;
        police.Style = 0;
        police.Couleur = couleur;
        police.Hauteur = HauteurPoliceSortie(hauteur);
        ACanvas.SetPolice(police);
        ACanvas.SetAlignementTexte(AlignGauche | AlignHaut);
        ACanvas.Texte(P, M.Text);
        return;
    }

    const double c = u / 10.0;
    // p(i, j) is the point (i, j) in tenths of the cell: with u 20, c is 2 and p(10, 5) lies 20
    // right of P and 10 further along Y.
    auto p = [&](double i, double j) { return Pt(int64_t(P.X) + Round(i * c), int64_t(P.Y) + Round(j * c)); };
    auto rect = [&](double i0, double j0, double i1, double j1) { return TRectPixel(p(i0, j0), p(i1, j1)); };
    switch (M.Dessin) {
    case mdTrigger:
        Polyligne(ACanvas, {p(10, 0), p(3, 0), p(3, 10)});
        Polyligne(ACanvas, {p(0, 10), p(7, 10), p(7, 0)});
        break;
    case mdTriangle1:
        Polyligne(ACanvas, {p(0, 0), p(10, 5), p(0, 10), p(0, 0)});
        break;
    case mdTriangle2:
        Polyligne(ACanvas, {p(10, 0), p(0, 5), p(10, 10), p(10, 0)});
        break;
    case mdOu:
        Polyligne(ACanvas, {p(0, 0), p(6, 4), p(0, 8)});
        Polyligne(ACanvas, {p(2, 10), p(8, 6)});
        Polyligne(ACanvas, {p(10, 0), p(10, 10)});
        break;
    case mdC_O:
        Polyligne(ACanvas, {p(0, 10), p(10, 10)});
        Polyligne(ACanvas, {p(5, 10), p(10, 5), p(5, 0), p(0, 5), p(5, 10)});
        break;
    case md3etat:
        Polyligne(ACanvas, {p(0, 0), p(10, 0), p(5, 5), p(0, 0)});
        break;
    case mdAna:
        Polyligne(ACanvas, {p(0, 10), p(0, 5)});
        Polyligne(ACanvas, {p(10, 10), p(10, 5)});
        ACanvas.Arc(rect(0, 0, 10, 10), p(10, 5), p(0, 5));
        break;
    case mdNum:
        Polyligne(ACanvas, {p(2, 10), p(5, 0)});
        Polyligne(ACanvas, {p(5, 10), p(8, 0)});
        Polyligne(ACanvas, {p(0, 4), p(10, 4)});
        Polyligne(ACanvas, {p(0, 7), p(10, 7)});
        break;
    // The two circles lie right of the triangle, out to 32 tenths, so this drawing is wider than
    // its cell.
    case mdInfini: {
        // The closing corner of the triangle is rounded as a whole, not as
        // an offset: it may differ by one pixel from the cell's bottom.
        const TPoint bas(p(0, 0).X, Round(P.Y + 10 * c));
        Polyligne(ACanvas, {p(0, 0), p(7, 5), bas, p(0, 0)});
        ACanvas.Ellipse(rect(12, 0, 22, 10));
        ACanvas.Ellipse(rect(22, 0, 32, 10));
        break;
    }
    default:
        break;
    }
}

// ---- contact table ----

void DessinerTableauRefCroise(TCanvas& ACanvas, const TSymbole& ASymbole)
{
    const TSymbole& S = ASymbole;
    int nbY = 0;
    // Placed references take precedence; without any, the symbol's own contacts are shown only
    // when Contact.Afficher is set, and otherwise neither texts nor lines are drawn.
    if (S.HasRefCroisePlace())
        nbY = EcrireTableau(&ACanvas, S, false);
    else if (S.RefCroise().Contact.Afficher)
        nbY = EcrireTableau(&ACanvas, S, true);
    else
        return;
    const TTabSymbole& T = S.RefCroise().Tableau;
    // Lines come after the texts and use the row count they produced: aCroix draws the cross,
    // aTableau the cross and the frame, other kinds no lines.
    switch (S.RefCroise().Affichage) {
    case aCroix:
        TracerCroixRefCroise(ACanvas, T, nbY);
        break;
    case aTableau:
        TracerCroixRefCroise(ACanvas, T, nbY);
        TracerCadreRefCroise(ACanvas, T, nbY);
        break;
    default:
        break;
    }
}

int NbLigneTableauRefCroise(const TSymbole& ASymbole)
{
    if (ASymbole.HasRefCroisePlace())
        return EcrireTableau(nullptr, ASymbole, false);
    if (ASymbole.RefCroise().Contact.Afficher)
        return EcrireTableau(nullptr, ASymbole, true);
    // In neither case the stored count is returned, the same value EcrireTableau starts from.
    return ASymbole.RefCroise().Tableau.nbY;
}

// ---- fitted preview ----

double ZoomSymboleApercu(const TSymbole& ASymbole, int ALargeur, int AHauteur)
{
    TTaille B;
    ASymbole.CalculerTaille(B, true);
    const int64_t dx = int64_t(B.Xmax) - B.Xmin;
    const int64_t dy = int64_t(B.Ymax) - B.Ymin;
    // A flat extent gets zoom 5 on that axis; otherwise the zoom in percent that fills the side:
    // 200 pixels over 400 units gives 50.
    const double zx = dx == 0 ? 5.0 : 100.0 * ALargeur / double(dx);
    const double zy = dy == 0 ? 5.0 : 100.0 * AHauteur / double(dy);
    double z = std::min(zx, zy);
    // Capped at a third of the width (integer division), then three quarters, then kept above
    // 0.001 and at most an eighth of the width: zx 50, zy 80 and width 200 give 50, then 37.5,
    // then 25.
    z = std::min(z, double(ALargeur / 3));
    z = z * 0.75;
    z = std::max(z, 0.001);
    z = std::min(z, ALargeur / 8.0);
    return z;
}

void DessinerSymboleApercu(TCanvas& ACanvas, const TSymbole& ASymbole, TPoint AOrigine, TPoint ATaille, TPoint AMarge,
                           bool AFond)
{
    const int W = ATaille.X;
    const int H = ATaille.Y;
    // A symbol whose extent leaves the integer range (ZoomSymboleApercu, or
    // the centring of the copy, cannot be computed) shows its box and name
    // only.
    double z = 5;
    bool mesure = false;
    DessinerPartie([&] {
        z = ZoomSymboleApercu(ASymbole, W, H);
        mesure = true;
    });
    // The pass starts whether or not measuring succeeded, at zoom z and with AOrigine as origin.
    DebuterPasseDessin(ParamCanvasApercuSymbole(z, AOrigine.X, AOrigine.Y));
    ParamSymbole = ParamSymboleApercu;

    if (AFond) {
        ACanvas.SetPinceau(TPinceauCanvas{0xE1FFFF, bsSolid});
        StyloPlein(ACanvas, 0x646464, 1);
        // The background covers the box plus the margins; a sum out of range leaves only that
        // rectangle out.
        DessinerPartie([&] { ACanvas.Rectangle(TRectPixel(0, 0, AddChk(W, AMarge.X), AddChk(H, AMarge.Y))); });
    }
    // The preview moves the symbol to the middle of the box: a copy is moved,
    // so the document's symbol stays where it is and nothing is modified.
    if (mesure)
        DessinerPartie([&] {
            const std::unique_ptr<TSymbole> copie(ASymbole.Dupliquer());
            // Centrer receives the box in model units, 100 * W / z: W 200 at z 25 gives 800.
            copie->Centrer(10, 10, Round(100.0 * W / z), Round(100.0 * H / z));
            // No fields and no table, but the background zones are drawn.
            DessinerSymbole(ACanvas, *copie, false, false, true, 0);
        });

    ACanvas.SetStylePinceau(bsClear);
    TPoliceCanvas police;
    police.Nom = QStringLiteral("Arial");
    police.Style = fsBold;
    police.Couleur = clBlack;
    // 8 points converted by the canvas's vertical resolution, passed negative: at 96 the magnitude
    // is 11 pixels.
    police.Hauteur = -Round(8.0 * ACanvas.ResolutionY() / 72);
    ACanvas.SetPolice(police);
    ACanvas.SetAlignementTexte(AlignCentre | AlignHaut);
    const QString nom = ASymbole.Divers.Fichier.Fichier;
    // A name narrower than the box goes on one line; otherwise RepartirEnLignes splits it at
    // spaces, called with 18, and the lines are read back from the global ListeChamps and written
    // 12 pixels apart.
    if (ACanvas.LargeurTexte(nom) < W) {
        ACanvas.Texte(TPoint(W / 2, 2), nom);
        return;
    }
    RepartirEnLignes(nom, QLatin1Char(' '), 18);
    const QStringList lignes = ListeChamps.Champs();
    for (qsizetype k = 0; k < lignes.size(); ++k)
        ACanvas.Texte(Pt(W / 2, 2 + 12 * int64_t(k)), lignes[k]);
}
