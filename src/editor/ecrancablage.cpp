/*
 * Draws the wiring, texts, drawings, images, text zones, notes, origin mark and rule-check markers
 * of a window's active sheet on the screen canvas, in draw modes 0 (inverting ghost), 1 (erase), 2
 * (own colours) and 4 (highlight). Most drawers first drop objects of another sheet, unless
 * DessinerCartouche has set FSansFolio for the sheet's frames and title block. They then turn
 * model points into pixels through the scale, and several skip objects that PeutSeVoir rules out
 * before setting pen, brush and font by mode. DessinerListes and DessinerSurbrillance walk object
 * lists and pass each object to its drawer. Pen, brush and font state stays on the canvas from one
 * drawer to the next, so each drawer sets what it relies on before drawing.
 */
#include "editor/ecran.h"

#include "editor/boitestexte.h"
#include "foundation/arith.h"
#include "foundation/option.h"
#include "model/arc.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/graphique.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/dessinsymbole.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/vre.h"
#include "schematic/zonenote.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>

// The screen drawing of wiring objects, texts, drawings, images, text zones,
// notes, the origin mark and the rule-check markers.

namespace {

// Offsets such as X + 11a are summed in 64 bits by the callers, and each coordinate is narrowed
// back to int only here, through VersInt.
TPoint Pt(int64_t x, int64_t y)
{
    return TPoint(VersInt(x), VersInt(y));
}

// The initializer list lives until the end of the full call expression, so the span handed to the
// canvas stays valid for the whole call.
void Polyligne(TCanvasEcran& E, std::initializer_list<TPoint> points)
{
    E->Polyligne(std::span<const TPoint>(points.begin(), points.size()));
}

/// The pen set-up of feedback frames: solid, that width, inverting, no fill.
void PreparerStyloInverse(TCanvasEcran& E, int Largeur)
{
    // Drawing the same frame twice with this pen restores every pixel, which is how tools erase
    // their feedback without a repaint.
    E.SetModeStylo(pmNot);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(Largeur);
    // A clear brush keeps rectangles and ellipses as outlines, so an inverted ghost never inverts
    // its whole inside.
    E->SetStylePinceau(bsClear);
}

/// A copy pen and font in the colour of a draw mode (1, 2, 4); mode 0 the
/// inverting pen, colours kept.
void StyloEtPoliceMode(TCanvasEcran& E, int Mode, TColor Propre)
{
    // The inverting pen ignores colour, so mode 0 only switches the pen mode and leaves both
    // colours as they are.
    if (Mode == 0) {
        E.SetModeStylo(pmNot);
        return;
    }
    TColor c = Propre;
    if (Mode == 1)
        c = Options.Couleur[0];
    else if (Mode == 4)
        c = Options.Couleur[11];
    else if (Mode != 2)
        return;
    E.SetModeStylo(pmCopy);
    E->SetCouleurStylo(c);
    // The font colour follows the pen, so a label's text and its anchor cross (which reads
    // Police().Couleur) take the mode's colour.
    E->PoliceModifiable().Couleur = c;
}

/// The small line pattern the sides of rectangles take from a pen style.
TStyloStyle MotifCotes(TPenStyle s)
{
    // psDot maps to pPoint1 and psDashDot to pDashDot; every other style, dashed ones included,
    // gives solid sides.
    switch (s) {
    case psDot:
        return pPoint1;
    case psDashDot:
        return pDashDot;
    default:
        return pSolid;
    }
}

TRectPixel BoiteNote(const TZoneNote& N, const TEchelleEcran& Ech)
{
    // Every note has a fixed box of 480 by 800 model units from its position, the 3:5 proportion
    // of ImageNote's 48 by 80 picture. AddChk guards the sums.
    return TRectPixel(Ech.VersEcran(N.Pos), Ech.VersEcran(TPoint(AddChk(N.Pos.X, 480), AddChk(N.Pos.Y, 800))));
}

TRectPixel BoiteLogo(const TLogoDV& L, const TEchelleEcran& Ech)
{
    // An image's box runs from its position to its position plus its width L and height H, with
    // checked additions.
    return TRectPixel(Ech.VersEcran(L.Pos), Ech.VersEcran(TPoint(AddChk(L.Pos.X, L.L), AddChk(L.Pos.Y, L.H))));
}

}  // namespace

TListesEcran ListesDocument(const TSchema& S)
{
    // Each pointer refers into the document, so the result must not outlive ASchema.
    TListesEcran l;
    l.Logos = &S.ListLo;
    l.Symboles = &S.ListS;
    l.FilsBus = &S.ListF;
    l.EntreBus = &S.ListE;
    l.Jonctions = &S.ListJ;
    l.Labels = &S.ListLa;
    l.Dst = &S.ListDst;
    l.Dat = &S.ListDat;
    l.Courbes = &S.ListDcb;
    l.Textes = &S.ListT;
    l.ZonesTexte = &S.ListZt;
    l.Notes = &S.ListZn;
    return l;
}

const QImage& ImageNote()
{
    // A yellow sheet with a folded corner and a few lines of writing, drawn
    // once and stretched into every note's box.
    static const QImage image = [] {
        QImage i(48, 80, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        QPainter p(&i);
        const QPolygon feuille({QPoint(0, 0), QPoint(35, 0), QPoint(47, 12), QPoint(47, 79), QPoint(0, 79)});
        p.setPen(QPen(QColor(0x80, 0x80, 0x00), 1));
        p.setBrush(QColor(0xFF, 0xF4, 0x8A));
        p.drawPolygon(feuille);
        p.setBrush(QColor(0xE0, 0xC8, 0x40));
        p.drawPolygon(QPolygon({QPoint(35, 0), QPoint(35, 12), QPoint(47, 12)}));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
        // Writing lines fall at y = 24, 35, 46, 57 and 68; the last one ends at x 28 instead of
        // 41, as a paragraph's short last line.
        for (int y = 24; y <= 68; y += 11)
            p.drawLine(6, y, y == 68 ? 28 : 41, y);
        return i;
    }();
    return image;
}

// ---- lists ----

void TDessinEcran::DessinerListes(const TListesEcran& L, int Mode, bool Cadre)
{
    // The order sets the stacking on the picture: images go below everything, then symbols and
    // wiring, and notes are drawn last, on top.
    if (L.Logos)
        DessinerChacun<TLogoDV>(*L.Logos, [&](const TLogoDV& o) { DessinerLogo(o, Mode); });
    if (L.Symboles)
        PourChaque<TSymbole>(*L.Symboles, [&](const TSymbole& o) { DessinerSymbole(o, Mode); });
    if (L.FilsBus)
        DessinerChacun<TFilBus>(*L.FilsBus, [&](const TFilBus& o) { DessinerFilBus(o, Mode); });
    if (L.EntreBus)
        DessinerChacun<TEntreBus>(*L.EntreBus, [&](const TEntreBus& o) { DessinerEntreBus(o, Mode); });
    if (L.Jonctions)
        DessinerChacun<TJonction>(*L.Jonctions, [&](const TJonction& o) { DessinerJonction(o, Mode); });
    // Only labels, drawings with text, texts and text zones use Cadre, to draw their frame ghost
    // in place of their text.
    if (L.Labels)
        DessinerChacun<TLabele>(*L.Labels, [&](const TLabele& o) { DessinerLabel(o, Mode, Cadre); });
    if (L.Dst)
        DessinerChacun<TDessinDsT>(*L.Dst, [&](const TDessinDsT& o) { DessinerDst(o, Mode); });
    if (L.Dat)
        DessinerChacun<TDessinDaT>(*L.Dat, [&](const TDessinDaT& o) { DessinerDat(o, Mode, Cadre); });
    if (L.Courbes)
        DessinerChacun<TCustomCourbe>(*L.Courbes, [&](const TCustomCourbe& o) { DessinerCourbe(o, Mode, false); });
    if (L.Textes)
        DessinerChacun<TTexte>(*L.Textes, [&](const TTexte& o) { DessinerTexte(o, Mode, Cadre); });
    if (L.ZonesTexte)
        DessinerChacun<TZoneTexte>(*L.ZonesTexte, [&](const TZoneTexte& o) { DessinerZoneTexte(o, Mode, Cadre); });
    if (L.Notes)
        DessinerChacun<TZoneNote>(*L.Notes, [&](const TZoneNote& o) { DessinerNote(o, Mode); });
}

void TDessinEcran::DessinerCartouche(const TFolio& F)
{
    // The frames and the title block belong to the sheet itself: whatever
    // sheet number their objects carry, they are drawn.
    FSansFolio = true;
    // Both reference frames, CH then CG, have their drawings and then their texts drawn in own
    // colours.
    for (const TCadreRepere* cadre : {&F.CH, &F.CG}) {
        DessinerChacun<TDessinDsT>(cadre->LDst, [&](const TDessinDsT& d) { DessinerDst(d, 2); });
        DessinerChacun<TTexte>(cadre->LTex, [&](const TTexte& t) { DessinerTexte(t, 2, false); });
    }
    DessinerChacun<TLogoDV>(F.LCartoucheLog, [&](const TLogoDV& l) { DessinerLogo(l, 2); });
    DessinerChacun<TDessinDsT>(F.LCartoucheDst, [&](const TDessinDsT& d) { DessinerDst(d, 2); });
    // Title block texts whose attribute is not visible are skipped.
    DessinerChacun<TTexte>(F.LCartoucheTex, [&](const TTexte& t) {
        if (t.IsAttributVisible())
            DessinerTexte(t, 2, false);
    });
    // Reset so that later drawers on this object test the active sheet again.
    FSansFolio = false;
}

// ---- wiring ----

void TDessinEcran::DessinerFilBus(const TFilBus& F, int Mode)
{
    if (F.Folio() != FFolio)
        return;
    const TPoint a = Px(F.A1), b = Px(F.A2);
    // The segment's box is widened by one Pas on every side to cover the pen width. PeutSeVoir
    // takes its corners in any order, so A2 may lie left of or above A1.
    if (!E.PeutSeVoir(int64_t(a.X) - FPas, int64_t(a.Y) - FPas, int64_t(b.X) + FPas, int64_t(b.Y) + FPas))
        return;
    E->SetStyleStylo(psSolid);
    // A wire takes option colour 5 at a quarter Pas wide, and a bus colour 9 at half a Pas. For
    // example, with Pas 10 a wire is 2 pixels wide and a bus 5.
    if (F.Tipe == fil) {
        AffecterStylo(E, Mode, Options.Couleur[5]);
        E->SetLargeurStylo(FPas / 4);
    } else {
        AffecterStylo(E, Mode, Options.Couleur[9]);
        E->SetLargeurStylo(FPas / 2);
    }
    // E.Ligne rather than the canvas's own line, so thin axis-aligned ghosts take the fast direct
    // inversion.
    E.Ligne(a, b);
}

void TDessinEcran::DessinerEntreBus(const TEntreBus& En, int Mode)
{
    if (En.Folio() != FFolio)
        return;
    const TPoint a1 = Px(En.A1), coude = Px(En.PointCoude()), a2 = Px(En.A2);
    AffecterStylo(E, Mode, Options.Couleur[9]);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(FPas / 4);
    // The box is the three points' extent widened by Pas. Only the polyline depends on it; the
    // text below is still placed and written.
    if (E.PeutSeVoir(std::min({a1.X, coude.X, a2.X}) - FPas, std::min({a1.Y, coude.Y, a2.Y}) - FPas,
                     int64_t(std::max({a1.X, coude.X, a2.X})) + FPas, int64_t(std::max({a1.Y, coude.Y, a2.Y})) + FPas))
        Polyligne(E, {a1, coude, a2});
    // The ghost of a bus entry is its polyline only; no text is inverted.
    if (Mode == 0)
        return;
    const TTexteEcran t = PlacerTexteEntreBus(En, FEchelle);
    if (!t.Texte.isEmpty())
        Ecrire(t, Mode, En.Police.Color);
}

void TDessinEcran::DessinerJonction(const TJonction& J, int Mode)
{
    if (J.Folio() != FFolio)
        return;
    AffecterStylo(E, Mode, Options.Couleur[6]);
    AffecterBrosse(E, Mode, Options.Couleur[6]);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(1);
    const TOptionJonction& o = Options.Jonction.Affichage;
    // The radius is round(Pas x Coef / 2) when the option multiplies, else Pas / 2. For example,
    // Pas 10 and Coef 1.2 give 6, and without the option it is 5.
    const int64_t r = o.Multiplier ? Round(FPas * o.Coef / 2) : FPas / 2;
    const TPoint P = Px(J.GetPos());
    // One extra pixel on each side covers the width-1 outline.
    if (!E.PeutSeVoir(P.X - r - 1, P.Y - r - 1, P.X + r + 1, P.Y + r + 1))
        return;
    E->Ellipse(TRectPixel(Pt(P.X - r, P.Y - r), Pt(P.X + r, P.Y + r)));
}

void TDessinEcran::DessinerLabel(const TLabele& L, int Mode, bool Cadre)
{
    if (L.Folio() != FFolio)
        return;
    const TTexteEcran t = PlacerTexteLabel(L, FEchelle);
    const int H = t.Police.Hauteur;
    {
        // Outline, cross and text lie within 11a, the cross and the text's
        // width (at most twice the height a character) of the anchor.
        const TPoint P = Px(L.GetPos());
        // Worked number: H 20, Pas 10 and a 4-character text give 120 + 20 + 10 x 21 = 350 pixels
        // around the anchor.
        const int64_t r = 6 * int64_t(H) + 2 * FPas + (2 * int64_t(L.Text.size()) + 2) * (int64_t(H) + 1);
        if (!E.PeutSeVoir(int64_t(P.X) - r, int64_t(P.Y) - r, int64_t(P.X) + r, int64_t(P.Y) + r))
            return;
    }
    E->SetStylePinceau(bsClear);
    {
        // The placed font is used, but it keeps the canvas's current colour; StyloEtPoliceMode
        // then recolours it by mode, and in mode 0 leaves it as it is.
        TPoliceCanvas p = t.Police;
        p.Couleur = E->Police().Couleur;
        E->SetPolice(p);
    }
    // The outline width grows with the text: height 24 gives 2 pixels, and heights under 12 give
    // 0.
    E->SetLargeurStylo(H / 12);
    E->SetStyleStylo(psSolid);
    StyloEtPoliceMode(E, Mode, L.Police.Color);
    const TPoint P = Px(L.GetPos());
    const int64_t X = P.X, Y = P.Y;
    // a is half the text height and b a quarter. The arrow shapes below are 11a long, with their
    // tips at 10a or 11a from the anchor.
    const int64_t a = H / 2, b = a / 2;
    // Only the simple rectangles grow with their text.
    const int64_t w = L.Tipe == la_siD || L.Tipe == la_siG ? TailleTexteEcran(t.Police, L.Text).X : 0;
    switch (L.Tipe) {
    case la_siD:
        E.Ligne(P, Pt(X + b, Y));
        E->Rectangle(TRectPixel(Pt(X + b, Y - a), Pt(X + a + b + w, Y + a)));
        break;
    case la_siG:
        E.Ligne(P, Pt(X - b, Y));
        E->Rectangle(TRectPixel(Pt(X - b, Y - a), Pt(X - a - b - w, Y + a)));
        break;
    case la_E_D:
        E.Ligne(P, Pt(X + b, Y));
        Polyligne(E, {Pt(X + b, Y + a), Pt(X + 10 * a, Y + a), Pt(X + 11 * a, Y), Pt(X + 10 * a, Y - a),
                      Pt(X + b, Y - a), Pt(X + b, Y + a)});
        break;
    case la_S_G:
        Polyligne(E, {P, Pt(X - b, Y), Pt(X - b - a, Y + a), Pt(X - 11 * a, Y + a), Pt(X - 11 * a, Y - a),
                      Pt(X - b - a, Y - a), Pt(X - b, Y)});
        break;
    case la_ESG:
        Polyligne(E, {P, Pt(X + b, Y), Pt(X + a + b, Y + a), Pt(X + 10 * a, Y + a), Pt(X + 11 * a, Y),
                      Pt(X + 10 * a, Y - a), Pt(X + a + b, Y - a), Pt(X + b, Y)});
        break;
    case la_E_G:
        Polyligne(E, {P, Pt(X + b, Y), Pt(X + a + b, Y + a), Pt(X + 11 * a, Y + a), Pt(X + 11 * a, Y - a),
                      Pt(X + a + b, Y - a), Pt(X + b, Y)});
        break;
    case la_S_D:
        E.Ligne(P, Pt(X - b, Y));
        Polyligne(E, {Pt(X - b, Y + a), Pt(X - 10 * a, Y + a), Pt(X - 11 * a, Y), Pt(X - 10 * a, Y - a),
                      Pt(X - b, Y - a), Pt(X - b, Y + a)});
        break;
    case la_ESD:
        Polyligne(E, {P, Pt(X - b, Y), Pt(X - b - a, Y + a), Pt(X - 10 * a, Y + a), Pt(X - 11 * a, Y),
                      Pt(X - 10 * a, Y - a), Pt(X - a - b, Y - a), Pt(X - b, Y)});
        break;
    default:
        break;
    }
    // The anchor cross has arms reaching one Pas from the anchor along both diagonals, at width 2.
    auto croix = [&] {
        E->SetLargeurStylo(2);
        E->SetStyleStylo(psSolid);
        // In mode 0 the pen stays inverting with its colour kept; in other modes it takes the font
        // colour set by mode above.
        if (Mode != 0)
            E->SetCouleurStylo(E->Police().Couleur);
        const int64_t d = FPas;
        E.Ligne(Pt(X - d, Y - d), Pt(X + d, Y + d));
        E.Ligne(Pt(X - d, Y + d), Pt(X + d, Y - d));
    };
    // A frame ghost of a label is its outline plus the cross only, without its text.
    if (Cadre) {
        croix();
        return;
    }
    if (Options.LabAncrage)
        croix();
    // No text is written in mode 0, so a moved label's ghost is its outline and, with the option,
    // its cross.
    if (Mode != 0)
        EcrireTexte(E, t.Ancre, t.Align, t.Texte);
}

// ---- texts ----

void TDessinEcran::DessinerTexte(const TTexte& T, int Mode, bool Cadre)
{
    // FSansFolio lets the title block and frame texts through whatever sheet they carry.
    if (!FSansFolio && T.Folio() != FFolio)
        return;
    if (Cadre) {
        // The frame ghost is always inverted, whatever Mode is, so drawing it twice removes it.
        DessinerCadreTexte(E, PlacerTexte(T, FEchelle).Cadre(), pmNot);
        return;
    }
    // A text has no ghost in mode 0 without a frame: nothing is drawn.
    if (Mode == 0)
        return;
    // A text bound to a field shows that field's value for the active sheet; any other text shows
    // its first line only.
    const QString montre = T.IndexChamp != -1 ? FSch.TexteChampDyn(T, T.IndexChamp, FFolio) : T.Text[0];
    Ecrire(PlacerTexte(T, montre, FEchelle), Mode, T.Police.Color);
}

// ---- drawings without text ----

void TDessinEcran::CotesRectangle(TPoint A, TPoint B, TPenStyle StyleR)
{
    const TStyloStyle m = MotifCotes(StyleR);
    // c2 and c4 are the other two corners; each of the four sides is traced separately so its
    // pattern starts at a corner.
    const TPoint c2(B.X, A.Y), c4(A.X, B.Y);
    TracerLigneStyle(E, FEchelle, A, c2, m);
    TracerLigneStyle(E, FEchelle, c2, B, m);
    TracerLigneStyle(E, FEchelle, B, c4, m);
    TracerLigneStyle(E, FEchelle, c4, A, m);
}

void TDessinEcran::DessinerRondDst(const TDessinDsT& D, int Mode, bool Ellipse)
{
    const TTraitStyle& S = D.Style;
    const TRectPixel R(Px(D.A1), Px(D.A2));
    const int largeur = Taille(S.Width);
    // The corner radius is 4 Pas in both directions, with a checked multiply.
    const int coin = MulChk(4, FPas);
    auto forme = [&] {
        if (Ellipse)
            E->Ellipse(R);
        else
            E->RectangleArrondi(R, coin, coin);
    };
    // A ghost keeps the drawing's own pen style and width, but is inverting and unfilled.
    if (Mode == 0) {
        PreparerStyloInverse(E, largeur);
        E->SetStyleStylo(S.StyleR);
        forme();
        return;
    }
    // With a solid outline, a single shape call draws both the fill and the outline.
    if (S.StyleR == psSolid) {
        AffecterStylo(E, Mode, S.ColorT);
        E->SetLargeurStylo(largeur);
        E->SetStyleStylo(psSolid);
        AffecterBrosse(E, Mode, S.ColorInt);
        E->SetStylePinceau(S.BrushInt);
        forme();
        return;
    }
    // With a patterned outline, the fill goes first with no pen; then the outline is drawn over it
    // with a clear brush in the contour's dash pattern.
    if (S.BrushInt != bsClear) {
        E.SetModeStylo(pmCopy);
        E->SetStyleStylo(psClear);
        AffecterBrosse(E, Mode, S.ColorInt);
        E->SetStylePinceau(S.BrushInt);
        forme();
    }
    // AffecterStyloContour also turns a system colour into black for the dashes.
    AffecterStyloContour(E, Mode, S.ColorT, largeur, S.StyleR);
    E->SetStylePinceau(bsClear);
    forme();
}

void TDessinEcran::DessinerDst(const TDessinDsT& D, int Mode)
{
    if (!FSansFolio && D.Folio() != FFolio)
        return;
    const TTraitStyle& S = D.Style;
    const TPoint A = Px(D.A1), B = Px(D.A2);
    switch (D.Tipe) {
    case dst_rect:
        if (Mode == 0) {
            PreparerStyloInverse(E, Taille(S.Width));
            E->SetStyleStylo(S.StyleR);
        } else {
            AffecterStylo(E, Mode, S.ColorT);
            AffecterBrosse(E, Mode, S.ColorInt);
            E->SetStylePinceau(S.BrushInt);
            // The fill is drawn without a pen, then the pen is made solid at its width so
            // CotesRectangle can trace the patterned sides.
            E->SetStyleStylo(psClear);
            if (S.BrushInt != bsClear)
                E->Rectangle(TRectPixel(A, B));
            E->SetLargeurStylo(Taille(S.Width));
            E->SetStyleStylo(psSolid);
        }
        CotesRectangle(A, B, S.StyleR);
        break;
    case dst_recA: {
        // Rounded corners only while the drawing is large enough for them.
        const int64_t petit = std::min(std::llabs(int64_t(D.A2.X) - D.A1.X), std::llabs(int64_t(D.A2.Y) - D.A1.Y));
        DessinerRondDst(D, Mode, petit < 400);
        break;
    }
    case dst_lign:
        AffecterStylo(E, Mode, S.ColorT);
        E->SetLargeurStylo(Taille(S.Width));
        E->SetStyleStylo(psSolid);
        // This TracerLigneStyle overload gives the user patterns the mode colour in every mode but
        // 2.
        TracerLigneStyle(E, FEchelle, A, B, S.StyleL, Mode);
        break;
    case dst_cerc:
        DessinerRondDst(D, Mode, true);
        break;
    case dst_arcExt:
    case dst_arcCam:
    case dst_arcPle: {
        // The three arc kinds are turned into a TArc and drawn by the symbol arc drawer.
        TArc arc;
        D.VersArc(arc);
        DessinerArc(arc, Mode);
        break;
    }
    default:
        break;
    }
}

// ---- drawings with text ----

void TDessinEcran::DessinerDat(const TDessinDaT& D, int Mode, bool Cadre)
{
    if (D.Folio() != FFolio)
        return;
    // The frame or arrows go first and the text over them.
    DessinerCadreDat(D, Mode);
    DessinerTexteDat(D, Mode, Cadre);
}

void TDessinEcran::DessinerCadreDat(const TDessinDaT& D, int Mode)
{
    const TTraitStyle& S = D.Style;
    const TPoint A = Px(D.A1), B = Px(D.A2);
    AffecterStylo(E, Mode, S.ColorT);
    E->SetStyleStylo(S.StyleR);
    // Arrows of a patterned style are drawn 1 pixel wide; the function box resets its own width
    // below.
    E->SetLargeurStylo(S.StyleR != psSolid ? 1 : Taille(S.Width));
    E->SetStylePinceau(bsClear);
    switch (D.Tipe) {
    case dat_fct:
        // The function box fills like a rectangle without text; in mode 0 it only sets the
        // inverting pen.
        if (Mode != 0) {
            AffecterBrosse(E, Mode, S.ColorInt);
            E->SetStylePinceau(S.BrushInt);
            E->SetStyleStylo(psClear);
            if (S.BrushInt != bsClear)
                E->Rectangle(TRectPixel(A, B));
        } else {
            E.SetModeStylo(pmNot);
        }
        E->SetLargeurStylo(Taille(S.Width));
        E->SetStyleStylo(psSolid);
        CotesRectangle(A, B, S.StyleR);
        break;
    // flV is a line with a head at A2, flI a head alone, and flD a line with heads at both ends.
    case dat_flV:
        E.Ligne(A, B);
        DessinerFlecheDat(A, B, S.ColorT, Mode);
        break;
    case dat_flI:
        DessinerFlecheDat(A, B, S.ColorT, Mode);
        break;
    case dat_flD:
        E.Ligne(A, B);
        DessinerFlecheDat(A, B, S.ColorT, Mode);
        DessinerFlecheDat(B, A, S.ColorT, Mode);
        break;
    default:
        // Dimension kinds draw no frame here; DessinerTexteDat still writes their text.
        break;  // dimensions: their text only
    }
}

void TDessinEcran::DessinerFlecheDat(TPoint S, TPoint T, TColor Couleur, int Mode)
{
    // The head size is one Pas, giving a head 2 Pas long and 2 Pas wide, filled solid.
    DessinerFleche(S, T, Couleur, Mode, bsSolid, FPas);
}

void TDessinEcran::DessinerTexteDat(const TDessinDaT& D, int Mode, bool Cadre)
{
    const TTexteEcran t = PlacerTexteDat(D, FEchelle);
    // The frame ghost replaces the text and is always inverted.
    if (Cadre) {
        DessinerCadreTexte(E, t.Cadre(), pmNot);
        return;
    }
    if (Mode != 0)
        Ecrire(t, Mode, D.Police.Color);
}

void TDessinEcran::DessinerCourbe(const TCustomCourbe& C, int Mode, bool AvecPoints)
{
    if (C.Folio() != FFolio)
        return;
    DessinerCourbeBezier(C, Mode, AvecPoints);
}

// ---- origin and rule-check markers ----

void TDessinEcran::DessinerOrigine(TColor Couleur)
{
    const TPoint s = Px(FSch.Dive.Origine);
    // The origin cross reaches 2 Pas from the origin, twice a label's anchor cross.
    const int64_t d = 2 * int64_t(FPas);
    E.SetModeStylo(pmCopy);
    E->SetCouleurStylo(Couleur);
    E->SetLargeurStylo(2);
    E->SetStyleStylo(psSolid);
    E.Ligne(Pt(s.X - d, s.Y - d), Pt(s.X + d, s.Y + d));
    E.Ligne(Pt(s.X - d, s.Y + d), Pt(s.X + d, s.Y - d));
}

void TDessinEcran::DessinerMarqueVRE(const TVRE& V)
{
    if (V.Folio != FFolio)
        return;
    const TColor c = V.Tipe == stop ? TColor(0x0000FF) : TColor(0x00FF00);
    E.SetModeStylo(pmCopy);
    E->SetStylo(TStyloCanvas{c, 1, psSolid, {}});
    E->SetStylePinceau(bsClear);
    const TPoint P = Px(V.Pos);
    const int64_t p = FPas;
    E->Ellipse(TRectPixel(Pt(P.X - p, P.Y - p), Pt(P.X + p, P.Y + p)));
    TPoliceCanvas police;
    police.Nom = QStringLiteral("Arial");
    police.Style = fsBold;
    police.Couleur = c;
    police.Orientation = 0;
    // The index is written at the mark in a height of 4 Pas. The two texts follow in half that
    // height, 3 Pas to the right, the second 2 Pas below the first.
    police.Hauteur = VersInt(4 * p);
    E->SetPolice(police);
    EcrireTexte(E, P, AlignGauche, QString::number(V.Index));
    E->PoliceModifiable().Hauteur = VersInt(2 * p);
    EcrireTexte(E, Pt(P.X + 3 * p, P.Y), AlignGauche, V.Text1);
    EcrireTexte(E, Pt(P.X + 3 * p, P.Y + 2 * p), AlignGauche, V.Text2);
}

// ---- images ----

void TDessinEcran::DessinerLogo(const TLogoDV& L, int Mode)
{
    if (!FSansFolio && L.Folio != FFolio)
        return;
    const TGraphique* g = L.Gra();
    // An image with no valid file or no usable graphic shows only its frame and file name, in
    // every mode.
    if (!L.FichierValide || !g || g->Vide()) {
        DessinerCadreLogo(L, true, Mode);
        return;
    }
    switch (Mode) {
    case 0:
        // The ghost of a loaded image is its frame only, inverted.
        AffecterStylo(E, 0, 0);
        E->SetStyleStylo(psSolid);
        E->SetStylePinceau(bsClear);
        DessinerCadreLogo(L, true, Mode);
        break;
    case 1:
        // Erasing fills the image's box with the background colour through pen and brush, without
        // touching the pen mode a second time.
        AffecterStylo(E, 1, 0);
        AffecterBrosse(E, 1, 0);
        E->SetStyleStylo(psSolid);
        DessinerCadreLogo(L, false, Mode);
        break;
    case 2: {
        E.SetModeStylo(pmCopy);
        const TRectPixel R = BoiteLogo(L, FEchelle);
        switch (g->Type()) {
        // An SVG goes through the cached screen renderer, a PNG keeps its transparency, and other
        // formats are stretched into the box. Mode 4 draws nothing.
        case tiSVG:
            if (g->Svg())
                DessinerSvgEcran(E, R, *g->Svg(), L.Prop_Garder);
            break;
        case tiPNG:
            E->Image(R, g->Image(), tiTransparent);
            break;
        default:
            E->Image(R, g->Image(), tiEtire);
            break;
        }
        break;
    }
    default:
        break;
    }
}

void TDessinEcran::DessinerCadreLogo(const TLogoDV& L, bool Stylo, int Mode)
{
    if (Stylo)
        PreparerStyloInverse(E, 2);
    // Width 2 is set even when the caller supplied the pen (Stylo false).
    E->SetLargeurStylo(2);
    const TRectPixel R = BoiteLogo(L, FEchelle);
    E->Rectangle(R);
    // A usable graphic gets the bare rectangle; only a missing one gets its file name.
    if (L.FichierValide && L.Gra() && !L.Gra()->Vide())
        return;
    AffecterPolice(E, FEchelle, Mode, PoliceDefaut);
    // The name, followed by " ?", is centred on the box's top edge; the midpoint is summed in 64
    // bits.
    EcrireTexte(E, TPoint(int((int64_t(R.Left) + R.Right) / 2), R.Top), AlignCentre,
                QFileInfo(L.Fichier).fileName() + QStringLiteral(" ?"));
}

// ---- text zones and notes ----

void TDessinEcran::DessinerZoneTexte(const TZoneTexte& Z, int Mode, bool Cadre)
{
    if (Z.Folio() != FFolio)
        return;
    E->SetStylePinceau(bsClear);
    if (Cadre) {
        E->SetLargeurStylo(1);
        PreparerStyloInverse(E, 2);
        E->Rectangle(RectZoneTexteEcran(Z, FEchelle));
        return;
    }
    if (Mode == 0)
        return;
    TPoliceCanvas p = PoliceEcran(Z.Police, FEchelle, 0);
    // Text zone colour by mode: 1 background, 4 highlight, and the font's own for any other
    // non-zero mode.
    p.Couleur = Mode == 1 ? Options.Couleur[0] : Mode == 4 ? Options.Couleur[11] : Z.Police.Color;
    E->SetPolice(p);
    const int h = HauteurLigneEcran(p);
    const TPoint P = Px(Z.Pos);
    // Each line is written one line height below the previous one, from the zone's position, with
    // the zone's horizontal alignment.
    for (qsizetype i = 0; i < Z.Line.size(); ++i)
        EcrireTexte(E, Pt(P.X, int64_t(P.Y) + i * h), Z.AlignH, Z.Line[i]);
}

void TDessinEcran::DessinerNote(const TZoneNote& N, int Mode)
{
    if (N.Folio() != FFolio)
        return;
    const TRectPixel R = BoiteNote(N, FEchelle);
    switch (Mode) {
    // A note's ghost is its inverted rectangle only, with no texts.
    case 0:
        PreparerStyloInverse(E, 2);
        E->Rectangle(R);
        return;
    // Erasing fills the box in the background colour, then rewrites the texts in that colour too.
    case 1:
        AffecterStylo(E, 1, 0);
        AffecterBrosse(E, 1, 0);
        E->SetStyleStylo(psSolid);
        E->SetLargeurStylo(1);
        E->Rectangle(R);
        break;
    case 2:
        E.SetModeStylo(pmCopy);
        E->Image(R, ImageNote(), tiTransparent);
        break;
    // Modes other than 0, 1 and 2, the highlight included, draw nothing for a note.
    default:
        return;
    }
    TPoliceCanvas p = PoliceEcran(N.Police, FEchelle, 0);
    p.Couleur = Mode == 1 ? Options.Couleur[0] : N.Police.Color;
    // The corner with the larger x and smaller y, so the texts start against the box's right side
    // at its top.
    const TPoint hd(std::max(R.Left, R.Right), std::min(R.Top, R.Bottom));
    if (N.Note.Statut.Visible) {
        p.Style = N.Police.Style | fsBold;
        E->SetPolice(p);
        // The status is written bold.
        EcrireTexte(E, hd, AlignGauche, TexteStatutNote(N.Note.Statut.Valeur));
    }
    if (N.Note.Titre.Visible) {
        p.Style = N.Police.Style | fsItalic;
        E->SetPolice(p);
        // The title is written italic, 380 model units below the status line's top.
        EcrireTexte(E, TPoint(hd.X, AddChk(hd.Y, Taille(380))), AlignGauche, N.Note.Titre.Text);
    }
}

void TDessinEcran::DessinerCadreNote(const TZoneNote& N, bool Stylo)
{
    if (Stylo)
        PreparerStyloInverse(E, 2);
    E->SetLargeurStylo(2);
    // The same fixed-size box as DessinerNote, so a ghost drawn twice exactly restores the
    // picture.
    E->Rectangle(BoiteNote(N, FEchelle));
}

// ---- highlights ----

void TDessinEcran::DessinerSurbrillance(const TSurbrillance& S)
{
    // Only these five kinds are highlighted, each in mode 4 and in this order, labels without
    // frame.
    if (S.Symboles)
        PourChaque<TSymbole>(*S.Symboles, [&](const TSymbole& o) { DessinerSymbole(o, 4); });
    if (S.FilsBus)
        DessinerChacun<TFilBus>(*S.FilsBus, [&](const TFilBus& o) { DessinerFilBus(o, 4); });
    if (S.Jonctions)
        DessinerChacun<TJonction>(*S.Jonctions, [&](const TJonction& o) { DessinerJonction(o, 4); });
    if (S.Labels)
        DessinerChacun<TLabele>(*S.Labels, [&](const TLabele& o) { DessinerLabel(o, 4, false); });
    if (S.EntreBus)
        DessinerChacun<TEntreBus>(*S.EntreBus, [&](const TEntreBus& o) { DessinerEntreBus(o, 4); });
}
