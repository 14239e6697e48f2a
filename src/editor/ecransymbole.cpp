/*
 * Draws placed symbols on a screen canvas through TDessinEcran, along with the arcs and curves it
 * shares with sheet drawings. DessinerSymbole skips symbols of other folios, then asks
 * CorpsVisible whether the box of the non-text parts can show. If it cannot, only texts, pin
 * labels and fields are drawn. Otherwise the parts are drawn in a fixed order (picture, zones,
 * lines, arcs, curves, mini drawings, texts, pins, fields), so later parts paint over earlier
 * ones. Every drawer sets its own pen, brush or font on the shared canvas E before drawing, so no
 * part depends on state that the part before it left behind.
 */
#include "editor/ecran.h"

#include "editor/boitestexte.h"
#include "foundation/arith.h"
#include "foundation/option.h"
#include "model/arc.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/rendu.h"
#include "model/texte.h"
#include "model/zonedessin.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The screen drawing of placed symbols, and of the arcs and curves that
// sheet drawings share with them.

namespace {

/// A pixel point from 64-bit sums, checked into 32 bits.
TPoint Pt(int64_t x, int64_t y)
{
    return TPoint(VersInt(x), VersInt(y));
}

void Polyligne(TCanvasEcran& E, std::initializer_list<TPoint> points)
{
    // The span views the initializer list's storage, which lives only until this call returns.
    E->Polyligne(std::span<const TPoint>(points.begin(), points.size()));
}

TBrushStyle HachureArc(TArcStyle s)
{
    // Only the six hatch styles get a pattern, and DessinerArc calls this only for those six; any
    // other style falls to bsSolid.
    switch (s) {
    case asDiagCross:
        return bsDiagCross;
    case asBDiagonal:
        return bsBDiagonal;
    case asHorizontal:
        return bsHorizontal;
    case asFDiagonal:
        return bsFDiagonal;
    case asVertical:
        return bsVertical;
    case asCross:
        return bsCross;
    default:
        return bsSolid;
    }
}

}  // namespace

// FFolio is the sheet that is active when the drawer is built, and FPas is the scale's step in
// pixels, used for pen widths and pin marks.
TDessinEcran::TDessinEcran(TCanvasEcran& AE, const TEchelleEcran& AEchelle, const TSchema& ASchema)
    : E(AE), FEchelle(AEchelle), FSch(ASchema), FFolio(ASchema.Dive.FActif), FPas(AEchelle.Pas())
{
}

void TDessinEcran::Ecrire(const TTexteEcran& T, int Mode, TColor Couleur)
{
    // This is a copy, so the colour change stays on the canvas and never reaches T. Mode 0, mode 3
    // and unknown modes keep the canvas font's current colour.
    TPoliceCanvas p = T.Police;
    switch (Mode) {
    case 0:
        p.Couleur = E->Police().Couleur;
        break;
    case 1:
        p.Couleur = Options.Couleur[0];
        break;
    case 2:
        p.Couleur = Couleur;
        break;
    case 4:
        p.Couleur = Options.Couleur[11];
        break;
    default:
        p.Couleur = E->Police().Couleur;
        break;
    }
    E->SetPolice(p);
    EcrireTexte(E, T.Ancre, T.Align, T.Texte);
}

// ---- whole symbol ----

bool TDessinEcran::CorpsVisible(const TSymbole& S)
{
    // The extent of the graphics, pins and picture from their points, with
    // room for pen widths and the marks of pins; texts are left out here
    // (each text is left out alone when it cannot show).
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    // This widens the running box so that it covers a square of half side r around p; for example,
    // p=(100,50) with r=10 makes the box cover at least x 90..110 and y 40..60.
    auto point = [&](TPoint p, int64_t r) {
        x0 = std::min(x0, p.X - r);
        y0 = std::min(y0, p.Y - r);
        x1 = std::max(x1, p.X + r);
        y1 = std::max(y1, p.Y + r);
    };
    PourChaque<TContour>(S.LCo, [&](const TContour& c) {
        point(c.A1, c.Width);
        point(c.A2, c.Width);
    });
    // The arc counts as its whole circle of |Rayon| plus pen width, whatever its start and end
    // angles, so the box may be larger than the drawn arc.
    PourChaque<TArc>(S.LAr, [&](const TArc& a) { point(a.Pos, std::abs(int64_t(a.Rayon)) + a.Width); });
    PourChaque<TCustomCourbe>(S.LCb, [&](const TCustomCourbe& c) {
        // The margin leaves room for end arrows at three times the larger end size; for example,
        // Width 10 with Dims 20 and 30 gives r=100. Control points are included because the curve
        // stays within the hull of its four points.
        const int64_t r = c.Width + std::max(c.Extrem1.Dim, c.Extrem2.Dim) * 3;
        for (TPoint p : {c.A1, c.Pc1, c.Pc2, c.A2})
            point(p, r);
    });
    PourChaque<TZoneDessin>(S.LZo, [&](const TZoneDessin& z) {
        for (int i = 0; i < z.LPt.Count(); ++i)
            point(z.LPt.GetPoint(i), z.Width);
    });
    PourChaque<TMiniDessin>(S.LMd, [&](const TMiniDessin& m) {
        point(m.Pos, 0);
        // The box runs from Pos to Pos+(4·|Taille.Y|, |Taille.Y|); for example, Taille.Y=-200
        // gives 800 by 200. The widest figure, mdInfini, reaches 32 tenths of the height, so this
        // width covers it.
        point(TPoint(VersInt(m.Pos.X + 4 * int64_t(std::abs(m.Taille.Y))),
                     VersInt(m.Pos.Y + std::abs(int64_t(m.Taille.Y)))),
              0);
    });
    // This is the room for pin marks; for example, Taille 2 gives 300 units around both ends of
    // each pin.
    const int64_t marque = int64_t(std::abs(S.Divers.Taille)) * 100 + 100;
    PourChaque<TBroche>(S.LBr, [&](const TBroche& b) {
        point(b.Pos, marque);
        point(b.BoutInterieur(), marque);
    });
    if (S.ImageSVG.Present) {
        point(S.ImageSVG.Pos, 0);
        point(TPoint(AddChk(S.ImageSVG.Pos.X, S.ImageSVG.L), AddChk(S.ImageSVG.Pos.Y, S.ImageSVG.H)), 0);
    }
    // With no points at all, the extremes keep their start values, so x0 > x1 and only texts are
    // drawn.
    if (x0 > x1)
        return false;
    const TPoint a = Px(TPoint(VersInt(x0), VersInt(y0)));
    const TPoint b = Px(TPoint(VersInt(x1), VersInt(y1)));
    // A two-pixel margin is added in 64 bits, so pixels at the int limits cannot overflow.
    return E.PeutSeVoir(int64_t(a.X) - 2, int64_t(a.Y) - 2, int64_t(b.X) + 2, int64_t(b.Y) + 2);
}

void TDessinEcran::DessinerSymbole(const TSymbole& S, int Mode)
{
    // Symbols of other folios are skipped entirely, texts included.
    if (S.Folio() != FFolio)
        return;
    bool corps = true;
    // corps starts true, so the whole symbol is drawn unless CorpsVisible returns false.
    DessinerPartie([&] { corps = CorpsVisible(S); });
    if (!corps) {
        // Only texts may still show: pin names and numbers, texts, fields.
        DessinerChacun<TTexte>(S.LTe, [&](const TTexte& t) { DessinerTexteSymbole(t, Mode); });
        DessinerChacun<TBroche>(S.LBr, [&](const TBroche& b) {
            // This is the same power-pin rule as in DessinerBroche, so hidden power pins show no
            // labels in either path.
            if (b.Genre == TGenreBroche::alim && !S.Divers.AfficherAlim)
                return;
            if (S.Divers.AfficherNomBroche)
                DessinerPartie([&] { DessinerNomBroche(b, Mode); });
            if (S.Divers.AfficherNumeroBroche)
                DessinerPartie([&] { DessinerNumBroche(b, Mode); });
        });
        // Fields are numbered 1 to 8, and index 0 is never drawn here.
        for (int n = 1; n <= 8; ++n)
            if (S.Champ[n].Visible)
                DessinerPartie([&] { DessinerChamp(S, n, Mode); });
        return;
    }
    // The picture comes first so that the graphics lie on top of it.
    if (S.ImageSVG.Present && S.ImageSVG.Visible)
        DessinerPartie([&] { DessinerImageSymbole(S, Mode); });
    DessinerChacun<TZoneDessin>(S.LZo, [&](const TZoneDessin& z) { DessinerZoneSymbole(z, Mode); });
    DessinerChacun<TContour>(S.LCo, [&](const TContour& c) { DessinerConnexion(c, Mode); });
    DessinerChacun<TArc>(S.LAr, [&](const TArc& a) { DessinerArc(a, Mode); });
    DessinerChacun<TCustomCourbe>(S.LCb, [&](const TCustomCourbe& c) { DessinerCourbeBezier(c, Mode, false); });
    DessinerChacun<TMiniDessin>(S.LMd, [&](const TMiniDessin& m) { DessinerMiniDessin(m, Mode); });
    DessinerChacun<TTexte>(S.LTe, [&](const TTexte& t) { DessinerTexteSymbole(t, Mode); });
    DessinerChacun<TBroche>(S.LBr, [&](const TBroche& b) { DessinerBroche(S, b, Mode); });
    for (int n = 1; n <= 8; ++n)
        if (S.Champ[n].Visible)
            DessinerPartie([&] { DessinerChamp(S, n, Mode); });
}

void TDessinEcran::DessinerTexteSymbole(const TTexte& T, int Mode)
{
    if (T.IsVisibleEcran())
        DessinerTexte(T, Mode, false);
}

void TDessinEcran::DessinerImageSymbole(const TSymbole& S, int Mode)
{
    const TImageSVG& I = S.ImageSVG;
    // The rectangle runs from Pos to Pos+(L,H) in model units and is then turned into pixels.
    const TRectPixel R(Px(I.Pos), Px(TPoint(AddChk(I.Pos.X, I.L), AddChk(I.Pos.Y, I.H))));
    // Mode 0 draws an unfilled outline, mode 1 draws a filled frame, and mode 2 renders the SVG
    // itself. Any other mode draws nothing.
    switch (Mode) {
    case 0:
        AffecterStylo(E, 0, 0);
        E->SetStyleStylo(psSolid);
        E->SetLargeurStylo(2);
        E->SetStylePinceau(bsClear);
        E->Rectangle(R);
        break;
    case 1:
        AffecterStylo(E, 1, 0);
        AffecterBrosse(E, 1, 0);
        E->SetStyleStylo(psSolid);
        E->SetLargeurStylo(2);
        E->Rectangle(R);
        break;
    case 2:
        E.SetModeStylo(pmCopy);
        // If there is no SVG object, or it gives no renderer, nothing is drawn in mode 2.
        if (I.SVG)
            if (QSvgRenderer* rendu = I.SVG->Rendu())
                DessinerSvgEcran(E, R, *rendu, I.Prop_Garder);
        break;
    default:
        break;
    }
}

void TDessinEcran::DessinerZoneSymbole(const TZoneDessin& Z, int Mode)
{
    const int n = Z.LPt.Count();
    // An empty zone draws nothing, and points.front() below needs at least one point.
    if (n == 0)
        return;
    AffecterStylo(E, Mode, Z.Color);
    AffecterBrosse(E, Mode, Z.Color);
    E->SetStylePinceau(Z.Style);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(Taille(Z.Width));
    std::vector<TPoint> points;
    points.reserve(size_t(n) + 1);
    for (int i = 0; i < n; ++i)
        points.push_back(Px(Z.LPt.GetPoint(i)));
    // Repeating the first point closes the outline, which is why n+1 slots are reserved.
    points.push_back(points.front());
    E->Polygone(points);
}

void TDessinEcran::DessinerConnexion(const TContour& C, int Mode)
{
    AffecterStylo(E, Mode, C.Color);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(Taille(C.Width));
    // The user's two patterns are drawn as the sheet's drawings draw them.
    TracerLigneStyle(E, FEchelle, Px(C.A1), Px(C.A2), C.Style, Mode);
}

void TDessinEcran::DessinerArc(const TArc& A, int Mode)
{
    AffecterStylo(E, Mode, A.Color);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(Taille(A.Width));
    // The box is a square of side 2r around Pos, and the start and end points lie on its circle.
    const int r = A.Rayon;
    const TRectPixel boite(Px(TPoint(SubChk(A.Pos.X, r), SubChk(A.Pos.Y, r))),
                           Px(TPoint(AddChk(A.Pos.X, r), AddChk(A.Pos.Y, r))));
    auto point = [&](int angle) {
        // Angles are in degrees, and the sine is subtracted from Y, so positive angles go toward
        // smaller Y. For example, r=100 gives (X+100, Y) at 0° and (X, Y-100) at 90°.
        const float a = float(angle) * float(M_PI) / 180.0f;
        return Px(TPoint(AddChk(A.Pos.X, Round(r * std::cos(a))), SubChk(A.Pos.Y, Round(r * std::sin(a)))));
    };
    const TPoint debut = point(A.Debut);
    const TPoint fin = point(A.Fin);
    // asExt draws the bare arc, and asCam adds both radii back to the centre. asPle fills a pie,
    // and the hatch styles fill with their pattern, drawing a full circle as an ellipse.
    switch (A.Style) {
    case asExt:
        E->SetStylePinceau(bsClear);
        E->Arc(boite, debut, fin);
        break;
    case asCam:
        E->SetStylePinceau(bsClear);
        E->Arc(boite, debut, fin);
        Polyligne(E, {debut, Px(A.Pos), fin});
        break;
    case asPle:
        AffecterBrosse(E, Mode, A.Color);
        E->Camembert(boite, debut, fin);
        break;
    case asDiagCross:
    case asBDiagonal:
    case asHorizontal:
    case asFDiagonal:
    case asVertical:
    case asCross:
        AffecterBrosse(E, Mode, A.Color);
        E->SetStylePinceau(HachureArc(A.Style));
        if (A.IsCercle())
            E->Ellipse(boite);
        else
            E->Camembert(boite, debut, fin);
        break;
    default:
        break;
    }
}

void TDessinEcran::DessinerCourbeBezier(const TCustomCourbe& C, int Mode, bool AvecPoints)
{
    // The points are converted once and then shared by the curve, the control squares and the
    // arrow tips.
    const TPoint pts[4] = {Px(C.A1), Px(C.Pc1), Px(C.Pc2), Px(C.A2)};
    AffecterStylo(E, Mode, C.Color);
    E->SetLargeurStylo(Taille(C.Width));
    E->SetStyleStylo(psSolid);
    E->PolyBezier(pts);
    if (AvecPoints) {
        // k is the half side, in pixels, of the squares marking the two control points.
        const int k = Taille(50);
        E->SetStylePinceau(bsClear);
        for (const TPoint& c : {pts[1], pts[2]})
            E->Rectangle(TRectPixel(Pt(int64_t(c.X) - k, int64_t(c.Y) - k), Pt(int64_t(c.X) + k, int64_t(c.Y) + k)));
    }
    // The arrow's base point s lies d pixels from the tip along angle t, with Y flipped as in
    // DessinerArc. beFleche01 draws a hollow head and any other end type a solid one.
    auto fleche = [&](const TCourbeExtremite& x, float t, TPoint bout) {
        const int d = Taille(x.Dim);
        const TPoint s = Pt(int64_t(bout.X) + Round(d * std::cos(t)), int64_t(bout.Y) - Round(d * std::sin(t)));
        DessinerFleche(s, bout, C.Color, Mode, x.Tipe == beFleche01 ? bsClear : bsSolid, d);
    };
    if (C.HasExtremiteA1())
        fleche(C.Extrem1, C.TangenteBezierA1(), pts[0]);
    if (C.HasExtremiteA2())
        fleche(C.Extrem2, C.TangenteBezierA2(), pts[3]);
}

void TDessinEcran::DessinerFleche(TPoint S, TPoint T, TColor Couleur, int Mode, TBrushStyle Brosse, int a)
{
    // A zero-length direction gives no arrow.
    if (S == T)
        return;
    // Mode 0 and mode 3 leave the brush colour as the caller set it.
    if (Mode == 1)
        E->SetCouleurPinceau(Options.Couleur[0]);
    else if (Mode == 2)
        E->SetCouleurPinceau(Couleur);
    else if (Mode == 4)
        E->SetCouleurPinceau(Options.Couleur[11]);
    E->SetStylePinceau(Brosse);
    const int64_t x = T.X, y = T.Y, A = a;
    TPoint p1, p2;
    // For an axis-aligned shaft, the base is 2a back from the tip toward S and 2a wide. For
    // example, T=(100,100), S=(100,50) and a=5 give dy=-10, so p1=(95,90) and p2=(105,90).
    if (S.X == T.X) {
        const int64_t dy = S.Y < T.Y ? -2 * A : 2 * A;
        p1 = Pt(x - A, y + dy);
        p2 = Pt(x + A, y + dy);
    } else if (S.Y == T.Y) {
        const int64_t dx = S.X < T.X ? -2 * A : 2 * A;
        p1 = Pt(x + dx, y - A);
        p2 = Pt(x + dx, y + A);
    } else {
        CoinsFlecheOblique(S, T, a, p1, p2);
    }
    const TPoint triangle[3] = {T, p1, p2};
    E->Polygone(triangle);
}

// These are the same squares that DessinerCourbeBezier draws with AvecPoints, but with a one-pixel
// pen of their own, so they can be drawn alone.
void TDessinEcran::DessinerPointsControle(const TCustomCourbe& C, int Mode)
{
    AffecterStylo(E, Mode, C.Color);
    E->SetLargeurStylo(1);
    E->SetStyleStylo(psSolid);
    E->SetStylePinceau(bsClear);
    const int k = Taille(50);
    for (const TPoint& m : {C.Pc1, C.Pc2}) {
        const TPoint c = Px(m);
        E->Rectangle(TRectPixel(Pt(int64_t(c.X) - k, int64_t(c.Y) - k), Pt(int64_t(c.X) + k, int64_t(c.Y) + k)));
    }
}

void TDessinEcran::DessinerMiniDessin(const TMiniDessin& M, int Mode)
{
    // Mini drawings use Options.Couleur[3] and a pen a quarter of the step wide, whatever colour
    // the part has.
    AffecterStylo(E, Mode, Options.Couleur[3]);
    E->SetStylePinceau(bsClear);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(FPas / 4);
    const TPoint P = Px(M.Pos);
    if (M.Dessin == mdTexte) {
        // Like the other texts, a text mini drawing is skipped in mode 0.
        if (Mode == 0)
            return;
        TPoliceCanvas p;
        p.Nom = PoliceMiniDessin;
        p.Style = 0;
        p.Couleur = E->Stylo().Couleur;
        p.Hauteur = Taille(M.Taille.Y);
        p.Orientation = 0;
        E->SetPolice(p);
        EcrireTexte(E, P, AlignGauche, M.Text);
        return;
    }
    // u is a tenth of the height in pixels, and the figures are laid out on a 10×10 grid from P.
    // For example, a height of 40 px gives u=4, so p(10,5)=P+(40,20). The division truncates.
    const int64_t u = Taille(M.Taille.Y) / 10;
    auto p = [&](int64_t i, int64_t j) { return Pt(P.X + i * u, P.Y + j * u); };
    switch (M.Dessin) {
    case mdTrigger:
        Polyligne(E, {p(10, 0), p(3, 0), p(3, 10)});
        Polyligne(E, {p(0, 10), p(7, 10), p(7, 0)});
        break;
    case mdTriangle1:
        Polyligne(E, {p(0, 0), p(10, 5), p(0, 10), p(0, 0)});
        break;
    case mdTriangle2:
        Polyligne(E, {p(10, 0), p(0, 5), p(10, 10), p(10, 0)});
        break;
    case mdOu:
        Polyligne(E, {p(0, 0), p(6, 4), p(0, 8)});
        Polyligne(E, {p(2, 10), p(8, 6)});
        Polyligne(E, {p(10, 0), p(10, 10)});
        break;
    case mdC_O:
        Polyligne(E, {p(0, 10), p(10, 10)});
        Polyligne(E, {p(5, 10), p(10, 5), p(5, 0), p(0, 5), p(5, 10)});
        break;
    case md3etat:
        Polyligne(E, {p(0, 0), p(10, 0), p(5, 5), p(0, 0)});
        break;
    case mdAna:
        Polyligne(E, {p(0, 10), p(0, 5)});
        Polyligne(E, {p(10, 10), p(10, 5)});
        E->Arc(TRectPixel(p(0, 0), p(10, 10)), p(10, 5), p(0, 5));
        break;
    case mdNum:
        Polyligne(E, {p(2, 10), p(5, 0)});
        Polyligne(E, {p(5, 10), p(8, 0)});
        Polyligne(E, {p(0, 4), p(10, 4)});
        Polyligne(E, {p(0, 7), p(10, 7)});
        break;
    case mdInfini:
        Polyligne(E, {p(0, 0), p(7, 5), p(0, 10), p(0, 0)});
        E->Ellipse(TRectPixel(p(12, 0), p(22, 10)));
        E->Ellipse(TRectPixel(p(22, 0), p(32, 10)));
        break;
    default:
        break;
    }
}

// ---- pins ----

void TDessinEcran::DessinerBroche(const TSymbole& S, const TBroche& B, int Mode)
{
    // Hidden power pins are skipped along with their labels.
    if (B.Genre == TGenreBroche::alim && !S.Divers.AfficherAlim)
        return;
    E->SetLargeurStylo(FPas / 4);
    E->SetStyleStylo(psSolid);
    AffecterStylo(E, Mode, Options.Couleur[2]);
    const TPoint P = Px(B.Pos);
    const int64_t X = P.X, Y = P.Y;
    const int64_t T = S.Divers.Taille;
    if (Options.CarreBr) {
        AffecterBrosse(E, Mode, Options.Couleur[2]);
        // The square's half side is T·FPas/8; for example, T=2 and FPas=16 give a 4-pixel half
        // side.
        const int64_t d = T * FPas / 8;
        E->Rectangle(TRectPixel(Pt(X - d, Y - d), Pt(X + d, Y + d)));
    }
    const int64_t L = Taille(B.Long);
    bool dirige = true;
    // The pin line runs L pixels from Pos: haut toward larger Y, bas toward smaller Y, droite
    // toward smaller X and gauche toward larger X. Any other Sens draws no line and no marks, but
    // labels still follow.
    switch (B.Sens) {
    case haut:
        E.Ligne(P, Pt(X, Y + L));
        break;
    case bas:
        E.Ligne(P, Pt(X, Y - L));
        break;
    case droite:
        E.Ligne(P, Pt(X - L, Y));
        break;
    case gauche:
        E.Ligne(P, Pt(X + L, Y));
        break;
    default:
        dirige = false;
        break;
    }
    if (dirige && (B.Genre == TGenreBroche::negat || B.Genre == TGenreBroche::neglc)) {
        // h is the mark size and e the point along the line where the mark starts; for example,
        // T=1, FPas=16 and L=80 give h=8 and e=72.
        const int64_t h = T * FPas / 2;
        const int64_t e = L - h;
        // Output pins get one slanted stroke, and other pins get a small open triangle near the
        // far end.
        if (B.TypeF == sortie) {
            switch (B.Sens) {
            case haut:
                E.Ligne(Pt(X, Y + e), Pt(X - h, Y + L));
                break;
            case bas:
                E.Ligne(Pt(X + h, Y - L), Pt(X, Y - e));
                break;
            case droite:
                E.Ligne(Pt(X - L, Y - h), Pt(X - e, Y));
                break;
            default:
                E.Ligne(Pt(X + e, Y), Pt(X + L, Y - h));
                break;
            }
        } else {
            switch (B.Sens) {
            case haut:
                Polyligne(E, {Pt(X, Y + e), Pt(X + h, Y + e), Pt(X, Y + L)});
                break;
            case bas:
                Polyligne(E, {Pt(X, Y - e), Pt(X - h, Y - e), Pt(X, Y - L)});
                break;
            case droite:
                Polyligne(E, {Pt(X - e, Y), Pt(X - e, Y - h), Pt(X - L, Y)});
                break;
            default:
                Polyligne(E, {Pt(X + L, Y), Pt(X + e, Y - h), Pt(X + e, Y)});
                break;
            }
        }
    }
    if (dirige && (B.Genre == TGenreBroche::clock || B.Genre == TGenreBroche::neglc)) {
        // The clock chevron sits at the far end of the line and points outward, with a half width
        // of 3·T·FPas/8; for example, T=1 and FPas=16 give 6 pixels.
        const int64_t k = T * 3 * FPas / 8;
        switch (B.Sens) {
        case haut:
            Polyligne(E, {Pt(X - k, Y + L), Pt(X, Y + L + k), Pt(X + k, Y + L)});
            break;
        case bas:
            Polyligne(E, {Pt(X - k, Y - L), Pt(X, Y - L - k), Pt(X + k, Y - L)});
            break;
        case droite:
            Polyligne(E, {Pt(X - L, Y + k), Pt(X - L - k, Y), Pt(X - L, Y - k)});
            break;
        default:
            Polyligne(E, {Pt(X + L, Y - k), Pt(X + L + k, Y), Pt(X + L, Y + k)});
            break;
        }
    }
    if (S.Divers.AfficherNomBroche)
        DessinerPartie([&] { DessinerNomBroche(B, Mode); });
    if (S.Divers.AfficherNumeroBroche)
        DessinerPartie([&] { DessinerNumBroche(B, Mode); });
}

void TDessinEcran::DessinerNomBroche(const TBroche& B, int Mode)
{
    // Pin labels are drawn only in modes 1 and 2.
    if (Mode != 1 && Mode != 2)
        return;
    const TTexteEcran t = PlacerNomBroche(B, FEchelle);
    Ecrire(t, Mode, B.PoliceNom.Color);
    // Only inverted pins get a bar over the name.
    if (B.Genre != TGenreBroche::negat && B.Genre != TGenreBroche::neglc)
        return;
    E.SetModeStylo(pmCopy);
    E->SetCouleurStylo(Mode == 1 ? Options.Couleur[0] : B.PoliceNom.Color);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(FPas / 10);
    // w is the name's width in pixels. An unrotated name gets a horizontal bar of length w, and a
    // rotated one gets a vertical bar. The bar runs from the anchor on one side or is centred on
    // it, depending on Sens.
    const int64_t w = TailleTexteEcran(t.Police, B.Nom).X;
    const TPoint P = t.Ancre;
    const int64_t X = P.X, Y = P.Y;
    if (B.PoliceNom.Angle == 0) {
        switch (B.Sens) {
        case droite:
            E.Ligne(P, Pt(X - w, Y));
            break;
        case gauche:
            E.Ligne(P, Pt(X + w, Y));
            break;
        case haut:
        case bas:
            E.Ligne(Pt(X - w / 2, Y), Pt(X + w / 2, Y));
            break;
        default:
            break;
        }
    } else {
        switch (B.Sens) {
        case haut:
            E.Ligne(Pt(X, Y + w), P);
            break;
        case bas:
            E.Ligne(Pt(X, Y - w), P);
            break;
        case droite:
        case gauche:
            E.Ligne(Pt(X, Y - w / 2), Pt(X, Y + w / 2));
            break;
        default:
            break;
        }
    }
}

void TDessinEcran::DessinerNumBroche(const TBroche& B, int Mode)
{
    if (Mode != 1 && Mode != 2)
        return;
    Ecrire(PlacerNumBroche(B, FEchelle), Mode, B.PoliceNum.Color);
}

void TDessinEcran::DessinerChamp(const TSymbole& S, int N, int Mode)
{
    // Mode 0 draws no fields.
    if (Mode == 0)
        return;
    const TChamp& c = S.Champ[N];
    if (!c.Visible)
        return;
    // Field 1 gets the active gate's text appended when the symbol has gates.
    const QString texte = N == 1 && S.HasPorte() ? c.Text + S.TextePorteActive() : c.Text;
    Ecrire(PlacerChamp(c, texte, FEchelle), Mode, c.Police.Color);
}
