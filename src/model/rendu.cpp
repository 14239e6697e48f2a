/*
 * Draws text, styled lines, arrows and hatching on a TCanvas for the current pass, reading zoom,
 * output kind and colour policy from ParamCanvas. Dashed lines go through the shared dash walkers,
 * whose pieces are drawn as solid lines, limited to the canvas's visible zone widened by the pen.
 * The custom and two-colour dashes replace the program-wide dash settings for one line and put
 * them back on exit. Hatching clips the canvas to the shape, walks a line grid limited to that
 * zone, and gives the clip back afterwards.
 */
#include "model/rendu.h"

#include "foundation/arith.h"
#include "foundation/pointille.h"

#include <algorithm>
#include <cmath>

namespace {

TPoint Pt(int64_t x, int64_t y)
{
    return TPoint(VersInt(x), VersInt(y));
}

int LongueurMotif(const TCanvas& c, int facteur)
{
    // The pattern length is pen width times the factor: width 3 with factor 8 gives 24 pixels; a
    // zero-width pen gives 1, so the length is never 0.
    const int64_t l = int64_t(c.Stylo().Largeur) * facteur;
    return l == 0 ? 1 : VersInt(l);
}

/// The zone the canvas shows widened by its pen, for the dash walks; null
/// when the canvas does not know it.
const TZoneVisible* ZoneDuCanvas(const TCanvas& c, TZoneVisible& zone)
{
    if (!c.ZoneVisible(zone))
        return nullptr;
    // Widened by at least one pixel on each side, so a piece whose pen reaches into view from just
    // outside is still drawn.
    const double w = std::max(1, c.Stylo().Largeur);
    zone = TZoneVisible{zone.Gauche - w, zone.Haut - w, zone.Droite + w, zone.Bas + w};
    return &zone;
}

/// Puts the dash settings back however the drawing ends.
class TGardeReglages
{
public:
    TGardeReglages() : FAncien(ReglagesPointille) {}
    ~TGardeReglages() { ReglagesPointille = FAncien; }
    const TReglagesPointille& Ancien() const { return FAncien; }

private:
    TReglagesPointille FAncien;
};

}  // namespace

void AffecterPoliceCanvas(TCanvas& ACanvas, const TPolice& APolice)
{
    TPoliceCanvas p;
    p.Nom = APolice.Nom;
    p.Orientation = 0;
    // The model height times FacteurPolice, scaled by the zoom, then negated for PDF: height 500
    // at zoom 4 gives Round(17.64) = 18.
    p.Hauteur = HauteurPoliceSortie(LongueurEcran(APolice.Haut * FacteurPolice));
    p.Style = APolice.Style;
    p.Couleur = CouleurSelonMode(APolice.Color);
    ACanvas.SetPolice(p);
}

void DessinerTexteOriente(TCanvas& ACanvas, TPoint APos, const QString& AText, const QString& ANomPolice,
                          TFontStyles AStyle, int AHaut, TColor ACouleur, int AAlign)
{
    // Only printer and preview outputs use the configured vertical-text method; screen and PDF
    // output always use method 1.
    const bool imprime = ParamCanvas.Sortie == scImpression || ParamCanvas.Sortie == scApercu;
    ACanvas.TexteVertical(APos, AText, imprime ? ParamCanvas.MethodeTexteVertical : 1, AAlign, ACouleur,
                          LongueurEcran(AHaut * FacteurPolice), AStyle, ANomPolice);
}

void TracerPointille(TCanvas& ACanvas, TPoint A, TPoint B, int Facteur)
{
    // The pattern is made of separate solid pieces, so a pen style left from an earlier line must
    // be reset.
    ACanvas.SetStyleStylo(psSolid);
    TZoneVisible zone;
    ParcourirPointille(
        A, B, LongueurMotif(ACanvas, Facteur), [&](TPoint d, TPoint f) { ACanvas.Ligne(d, f); },
        ZoneDuCanvas(ACanvas, zone));
}

void TracerTraitStyle(TCanvas& ACanvas, TPoint A, TPoint B, int Facteur)
{
    ACanvas.SetStyleStylo(psSolid);
    TZoneVisible zone;
    ParcourirTraitStyle(
        A, B, LongueurMotif(ACanvas, Facteur), [&](TPoint d, TPoint f) { ACanvas.Ligne(d, f); },
        ZoneDuCanvas(ACanvas, zone));
}

void TracerPointillePerso(TCanvas& ACanvas, TPoint A, TPoint B)
{
    ACanvas.SetStyleStylo(psSolid);
    ACanvas.SetCouleurStylo(ReglagesPointille.Couleur1);
    TZoneVisible zone;
    ParcourirPointillePerso(
        A, B, [&](TPoint d, TPoint f) { ACanvas.Ligne(d, f); }, ZoneDuCanvas(ACanvas, zone));
}

void TracerPointilleBicolore(TCanvas& ACanvas, TPoint A, TPoint B)
{
    ACanvas.SetStyleStylo(psSolid);
    TZoneVisible zone;
    ParcourirPointilleBicolore(
        A, B,
        [&](TPoint d, TPoint f, TColor c) {
            ACanvas.SetCouleurStylo(c);
            ACanvas.Ligne(d, f);
        },
        ZoneDuCanvas(ACanvas, zone));
}

void TracerPointilleSortie(TCanvas& ACanvas, TStyloStyle AStyle, TPoint A, TPoint B)
{
    // Created before any setting changes, so the program's dash lengths and colours come back when
    // the line ends, normally or by an exception.
    const TGardeReglages garde;
    DefinirLongueursPointille(LongueurEcran(LongueurEspacePersoModele), LongueurEcran(LongueurTiretPersoModele));
    // The first colour is the line's own (already under the policy), the
    // second the program's second dash colour under the policy.
    ReglagesPointille.Couleur1 = ACanvas.Stylo().Couleur;
    // Read from the saved copy, so the second colour is the program's own setting, under the
    // colour policy.
    ReglagesPointille.Couleur2 = CouleurSelonMode(garde.Ancien().Couleur2);
    if (AStyle == pPointBiColor)
        TracerPointilleBicolore(ACanvas, A, B);
    else
        TracerPointillePerso(ACanvas, A, B);
}

void TracerLigneStyle(TCanvas& ACanvas, TStyloStyle AStyle, TPoint A, TPoint B)
{
    switch (AStyle) {
    case pSolid:
        ACanvas.SetStyleStylo(psSolid);
        ACanvas.Ligne(A, B);
        break;
    case pPoint1:
        TracerPointille(ACanvas, A, B, 4);
        break;
    case pPoint2:
        TracerPointille(ACanvas, A, B, 8);
        break;
    case pPoint3:
        TracerPointille(ACanvas, A, B, 12);
        break;
    case pDot:
        // The system dotted pens are drawn one pixel wide, with the brush at the background so
        // their gaps show CouleurFond; the width stays changed after the call.
        ACanvas.SetLargeurStylo(1);
        ACanvas.SetStyleStylo(psDot);
        ACanvas.SetCouleurPinceau(ParamCanvas.CouleurFond);
        ACanvas.Ligne(A, B);
        break;
    case pDashDot:
        ACanvas.SetLargeurStylo(1);
        ACanvas.SetStyleStylo(psDashDot);
        ACanvas.SetCouleurPinceau(ParamCanvas.CouleurFond);
        ACanvas.Ligne(A, B);
        break;
    case pPointPerso:
    case pPointBiColor:
        TracerPointilleSortie(ACanvas, AStyle, A, B);
        break;
    }
}

void DessinerFleche(TCanvas& ACanvas, TPoint A, TPoint B, TColor ACouleur)
{
    if (A == B)
        return;
    const TColor c = CouleurSelonMode(ACouleur);
    ACanvas.SetStylePinceau(bsSolid);
    ACanvas.SetCouleurPinceau(c);
    ACanvas.SetStyleStylo(psSolid);
    ACanvas.SetCouleurStylo(c);
    const double zoom = ParamCanvas.Zoom;
    // v is the arrow's half-width and 2v its length back from the tip B: at zoom 3, A = (0, 0) and
    // B = (10, 0) give corners (4, -3) and (4, 3).
    const int64_t v = Round(zoom);
    const int64_t bx = B.X, by = B.Y;
    TPoint p1, p2;
    if (A.X == B.X) {
        if (A.Y < B.Y) {
            p1 = Pt(bx - v, by - Round(2 * zoom));
            p2 = Pt(bx + v, by - 2 * v);
        } else {
            p1 = Pt(bx - v, by + 2 * v);
            p2 = Pt(bx + v, by + 2 * v);
        }
    } else if (A.Y == B.Y) {
        if (A.X < B.X) {
            p1 = Pt(bx - 2 * v, by - v);
            p2 = Pt(bx - 2 * v, by + v);
        } else {
            p1 = Pt(bx + 2 * v, by - v);
            p2 = Pt(bx + 2 * v, by + v);
        }
    } else {
        CoinsFlecheOblique(A, B, zoom, p1, p2);
    }
    const TPoint triangle[3] = {B, p1, p2};
    ACanvas.Polygone(triangle);
}

void CoinsFlecheOblique(TPoint ABase, TPoint ASommet, double ATaille, TPoint& P1, TPoint& P2)
{
    const double m = double(int64_t(ASommet.Y) - ABase.Y) / double(int64_t(ASommet.X) - ABase.X);
    int64_t s, w;
    if (m == 1) {
        s = w = Round(0.707 * ATaille);
    } else if (m == -1) {
        s = Round(0.707 * ATaille);
        w = -s;
    } else {
        // cos and sin of the slope's angle give the direction scaled to ATaille; slopes of exactly
        // 1 and -1 use the fixed 0.707.
        s = Round(std::cos(std::atan(m)) * ATaille);
        w = Round(std::sin(std::atan(m)) * ATaille);
    }
    // atan only gives angles between -90 and 90 degrees, so a tip left of the base flips the
    // direction.
    if (ASommet.X < ABase.X) {
        s = -s;
        w = -w;
    }
    const int64_t x = ASommet.X, y = ASommet.Y;
    // Both corners lie 2 × ATaille back from the tip, one on each side: base (0, 0), tip (10, 10),
    // size 2 give s = w = 1, P1 = (7, 9), P2 = (9, 7).
    P1 = Pt(x - 2 * s - w, y - 2 * w + s);
    P2 = Pt(x - 2 * s + w, y - 2 * w - s);
}

void HachurerForme(TCanvas& ACanvas, int AForme, const TRectPixel& ARect, int ANbPoints,
                   std::span<const TPoint> APoints, int ACoin, int APas, TBrushStyle AStyle)
{
    ACanvas.SauverContexte();
    // The clipping is given back however the hatching ends (a line beyond
    // the pixel range raises an error).
    struct TRestaurer
    {
        TCanvas& C;
        ~TRestaurer() { C.RestaurerContexte(); }
    } restaurer{ACanvas};
    TFormeDecoupe forme;
    forme.Forme = AForme;
    forme.Rect = ARect;
    forme.Coin = ACoin;
    // Only shape 4 uses a point list, cut to ANbPoints (a negative count counts as 0) and to the
    // points actually passed.
    if (AForme == 4) {
        const size_t n = std::min<size_t>(size_t(std::max(ANbPoints, 0)), APoints.size());
        forme.Points.assign(APoints.begin(), APoints.begin() + ptrdiff_t(n));
    }
    ACanvas.Decouper(forme);

    const int64_t x0 = std::min(ARect.Left, ARect.Right), x1 = std::max(ARect.Left, ARect.Right);
    const int64_t y0 = std::min(ARect.Top, ARect.Bottom), y1 = std::max(ARect.Top, ARect.Bottom);
    const int64_t h = y1 - y0;
    const int64_t pas = std::max(1, APas);
    // The zone the canvas shows, widened by the pen: the lines of the grid
    // outside it are not walked.
    TZoneVisible zone;
    const bool vue = ZoneDuCanvas(ACanvas, zone) != nullptr;
    // Without a known zone the bounds are a quarter of the 64-bit range: no limit in practice, yet
    // sums such as zx0 - haut cannot wrap.
    const int64_t zx0 = vue ? int64_t(std::floor(zone.Gauche)) : INT64_MIN / 4;
    const int64_t zx1 = vue ? int64_t(std::ceil(zone.Droite)) : INT64_MAX / 4;
    const int64_t zy0 = vue ? int64_t(std::floor(zone.Haut)) : INT64_MIN / 4;
    const int64_t zy1 = vue ? int64_t(std::ceil(zone.Bas)) : INT64_MAX / 4;
    // The lines v = debut + k × pas, debut <= v < fin, that lie in [bas, haut].
    auto grille = [&](int64_t debut, int64_t fin, int64_t bas, int64_t haut, auto ligne) {
        // The start jumps by whole steps so the lines keep their phase from debut: debut 0, bas 25
        // and step 10 start at 20.
        if (debut < bas)
            debut += (bas - debut) / pas * pas;
        // No line beyond haut is walked; horizontal and vertical walks also stop before y1 and x1.
        fin = std::min(fin, haut + 1);
        for (int64_t v = debut; v < fin; v += pas)
            ligne(v);
    };
    auto horizontales = [&] { grille(y0, y1, zy0, zy1, [&](int64_t y) { ACanvas.Ligne(Pt(x0, y), Pt(x1, y)); }); };
    auto verticales = [&] { grille(x0, x1, zx0, zx1, [&](int64_t x) { ACanvas.Ligne(Pt(x, y0), Pt(x, y1)); }); };
    auto diagonales = [&](bool avant, bool arriere) {
        // The lines run at 45 degrees over the height h: the one starting at
        // x crosses the rows of the zone between x + dy for dy in [bas, haut].
        const int64_t bas = std::max<int64_t>(0, zy0 - y0);
        const int64_t haut = std::min(h, zy1 - y0);
        // bas and haut are the row offsets from y0 inside both the rectangle and the zone; bas
        // above haut means the rectangle is out of view.
        if (bas > haut)
            return;
        // The starts of the lines of each direction that cross the zone; two
        // stretches far apart are walked one after the other, in order.
        const int64_t a0 = avant ? zx0 - haut : INT64_MAX, a1 = avant ? zx1 - bas : INT64_MIN;
        // A backward line from (x, y1) sits at x + h - dy on row dy, giving starts from zx0 - h +
        // bas to zx1 - h + haut; an unused direction gets an empty range.
        const int64_t b0 = arriere ? zx0 - h + bas : INT64_MAX, b1 = arriere ? zx1 - h + haut : INT64_MIN;
        auto ligne = [&](int64_t x) {
            if (x >= a0 && x <= a1)
                ACanvas.Ligne(Pt(x, y0), Pt(x + h, y1));
            if (x >= b0 && x <= b1)
                ACanvas.Ligne(Pt(x, y1), Pt(x + h, y0));
        };
        std::pair<int64_t, int64_t> etendues[2] = {{a0, a1}, {b0, b1}};
        if (b0 < a0)
            std::swap(etendues[0], etendues[1]);
        auto& [d0, f0] = etendues[0];
        auto& [d1, f1] = etendues[1];
        // When both ranges are non-empty and the second starts within one step of the first's end,
        // they merge into one walk and the second is emptied, so no start is walked twice.
        if (d1 <= f1 && d0 <= f0 && d1 <= f0 + pas) {
            f0 = std::max(f0, f1);  // overlapping: one walk
            d1 = 1;
            f1 = 0;
        }
        // Starts run from x0 - h, so lines beginning left of the rectangle still cross its
        // corners.
        for (const auto& [d, f] : etendues)
            if (d <= f)
                grille(x0 - h, x1 + h, d, f, ligne);
    };
    switch (AStyle) {
    case bsHorizontal:
        horizontales();
        break;
    case bsVertical:
        verticales();
        break;
    case bsFDiagonal:
        diagonales(true, false);
        break;
    case bsBDiagonal:
        diagonales(false, true);
        break;
    case bsCross:
        horizontales();
        verticales();
        break;
    case bsDiagCross:
        diagonales(true, true);
        break;
    default:
        break;
    }
}

int TraitFin()
{
    // A quarter of the zoom times the line factor: zoom 8 with factor 1 gives 2 pixels, zoom 1
    // gives Round(0.25) = 0.
    return Round(ParamCanvas.Zoom * ParamCanvas.FacteurTrait / 4);
}

void StyloPlein(TCanvas& ACanvas, TColor ACouleur, int ALargeur)
{
    ACanvas.SetCouleurStylo(ACouleur);
    ACanvas.SetLargeurStylo(ALargeur);
    ACanvas.SetStyleStylo(psSolid);
}

void Polyligne(TCanvas& ACanvas, std::initializer_list<TPoint> APoints)
{
    ACanvas.Polyligne(std::span<const TPoint>(APoints.begin(), APoints.size()));
}
