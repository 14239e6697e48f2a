/*
 * Finds what lies under the mouse on a document's active sheet: symbols with their pins, fields,
 * pin texts, graphics and pictures, then drawings, curves, wires, buses, bus entries, labels and
 * junctions. Model points (Pg) are tested with model-unit tolerances. Screen points (Pe) are
 * tested against text boxes measured in pixels, with TVueRecherche giving the scroll and zoom. A
 * search walks one document list in list order and returns the first object its test accepts. It
 * reads only the sheet's positions from a TIndexFeuille kept per list, and walks the whole list
 * when the sheet is outside the sheet list. Text sizes come from the TMesureTextes cache, with a
 * per-symbol cache in front of it for symbol texts.
 */
#include "editor/recherche.h"

#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/option.h"
#include "model/arc.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/listpoint.h"
#include "model/zonedessin.h"
#include "schematic/broche.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

namespace {

/// Tolerance of the drawings, contours and bus entries: 1 mm.
constexpr int DistanceObjet = 100;

/// The objects of a document lie apart on the heap: a walk over a whole list
/// asks for the object some places ahead while it tests this one, so that
/// the memory waits overlap instead of following one another.
inline void Precharger(const std::vector<TAncetre*>& V, size_t I)
{
    // The last 16 entries of a list get no prefetch, since nothing lies 16 places after them.
    constexpr size_t Avance = 16;
    if (I + Avance < V.size())
        __builtin_prefetch(V[I + Avance]);
}

/// The objects of a document list on one sheet, in list order, by a walk
/// over the whole list (a sheet outside the sheet list has no index). The
/// document's lists hold their own kind only (the readers and the tools add
/// nothing else), so the entries are taken as that kind without a checked
/// cast: the searches run about ten times per mouse move.
template <class T, class F>
T* PremierSurFolioParcours(const TListObjet& L, int Folio, F&& Teste)
{
    // Used only when the sheet number is outside the document's sheet list, where no index exists.
    // The list is read from the first entry to the last.
    const std::vector<TAncetre*>& v = L.Elements();
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        Precharger(v, i);
        TAncetre* o = v[i];
        // Null entries are passed over.
        if (!o)
            continue;
        T* t = static_cast<T*>(o);
        // The sheet is compared first, so Teste sees only objects on the asked sheet.
        if (t->Folio() == Folio && Teste(*t))
            return t;
    }
    return nullptr;
}

/// Pg lies in the box of A and B widened by Marge on every side: a point
/// farther from that box cannot be within Marge of the segment AB.
inline bool PresBoite(TPoint Pg, TPoint A, TPoint B, int64_t Marge)
{
    // Widened to 64 bits so that a corner near the int limit plus the margin does not overflow.
    // For example, 2147483600 plus a margin of 101 is still in range as int64_t.
    const int64_t x = Pg.X, y = Pg.Y;
    return x >= int64_t(std::min(A.X, B.X)) - Marge && x <= int64_t(std::max(A.X, B.X)) + Marge
           && y >= int64_t(std::min(A.Y, B.Y)) - Marge && y <= int64_t(std::max(A.Y, B.Y)) + Marge;
}

/// PointPresSegment behind the box test.
inline bool PresSegment(TPoint A, TPoint B, TPoint Pg, double Tolerance, TPositionSD& Pos)
{
    // Pos is reset first so a miss never leaves the position found on an earlier candidate.
    Pos = pNul;
    // The box margin is the tolerance truncated plus one, so the fraction is still covered. A
    // tolerance of 12.5 gives a margin of 13.
    if (!PresBoite(Pg, A, B, int64_t(Tolerance) + 1))
        return false;
    // PointPresSegment takes the distance as a modifiable double. Its value after the call is not
    // used.
    double d = Tolerance;
    return PointPresSegment(A, B, Pg, Pos, d);
}

/// The corners of A and B as top-left and bottom-right.
inline void Normaliser(TPoint& A, TPoint& B)
{
    // Example: A(300,50) and B(100,200) become A(100,50) and B(300,200).
    const TPoint a(std::min(A.X, B.X), std::min(A.Y, B.Y));
    const TPoint b(std::max(A.X, B.X), std::max(A.Y, B.Y));
    A = a;
    B = b;
}

inline bool Tourne(const TPolice& P)
{
    // Any nonzero angle counts as turned: 45 or 270 as much as 90.
    return P.Angle != 0;
}

/// The box of a text written by the screen's pin and field writer: turned
/// fonts are always written upward.
inline std::array<TPoint, 4> CadrePinOuChamp(TPoint Ancre, TPoint Taille, int Alignement, bool Tourne)
{
    // A field at 180 degrees therefore gets the box of a 90-degree text, because every turned font
    // maps to 90 here.
    return CalculerCadreTexte(Tourne ? 90 : 0, Alignement, Taille, Ancre);
}

}  // namespace

// ---- View --------------------------------------------------------------------

TPoint TVueRecherche::Pixel(TPoint P) const
{
    // Scales by PasReal/100 and rounds, then subtracts the scroll. With PasReal 50, P.X 1000 and
    // PositionH 100, the pixel X is 500 - 100 = 400. CoinsImageEcran catches EIntOverflow and
    // ERangeError around this call.
    const double o = PasReal / 100;
    return TPoint(SubChk(Round(P.X * o), PositionH), SubChk(Round(P.Y * o), PositionV));
}

TPoint TVueRecherche::Modele(TPoint Pe, int Pas) const
{
    // The reverse of Pixel: adds the scroll back, scales by 100/PasReal, then takes the nearest
    // multiple of Pas by adding Pas/2 and truncating. With PasReal 50, PositionH 100 and Pas 10, a
    // screen X of 400 gives q = 1000 and the model X 1000. A q of 1006 gives 1010.
    const auto axe = [&](int ecran, int position) {
        const double q = (double(ecran) + position) * 100 / PasReal;
        return MulChk(Pas, Trunc((q + Pas / 2.0) / Pas));
    };
    return TPoint(axe(Pe.X, PositionH), axe(Pe.Y, PositionV));
}

// ---- Measures ------------------------------------------------------------------

TMesureTextes::TMesureTextes()
    : FImage(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)),
      FPainter(std::make_unique<QPainter>(FImage.get())),
      FCanvas(std::make_unique<TCanvasEcran>(*FPainter))
{
}

// The canvas wraps the painter, so it is destroyed first. The painter is then ended on the 1x1
// image before the members themselves are destroyed.
TMesureTextes::~TMesureTextes()
{
    FCanvas.reset();
    FPainter->end();
}

TPoint TMesureTextes::Mesurer(const TEchelleEcran& Echelle, const QString& Texte, const TPolice& Police)
{
    // The key holds the font name, the text, the font height as the current zoom draws it, and the
    // style. The angle is not part of it, because the size is taken unturned and the box is turned
    // afterwards. The same text at two zooms with screen heights 12 and 18 makes two entries.
    TCle cle{Police.Nom, Texte, Echelle.TailleEcran(Police.Haut), Police.Style};
    if (auto i = FTailles.constFind(cle); i != FTailles.cend())
        return *i;
    // A bound on what is kept: a session that zooms a lot measures the same
    // texts at many heights.
    if (FTailles.size() >= 200000)
        FTailles.clear();
    // Measured on the 1x1 image's canvas: only the size is wanted, nothing is drawn to be seen.
    const TPoint t = MesurerTexte(*FCanvas, Echelle, Texte, Police);
    FTailles.insert(std::move(cle), t);
    return t;
}

// ---- Text boxes ----------------------------------------------------------------

QString TexteChampAffiche(const TSymbole& S, int N)
{
    // Field 1 of a symbol for which HasPorte holds gets TextePorteActive appended, so its box
    // covers the text as displayed.
    const QString& t = S.Champ[N].Text;
    if (N == 1 && S.HasPorte())
        return t + S.TextePorteActive();
    return t;
}

int AlignementNomBroche(TSens Sens, bool Tourne)
{
    // Example: a pin facing haut with a turned name font is aligned right. Any direction other
    // than the four gives left alignment.
    switch (Sens) {
    case haut:
        return Tourne ? AlignDroite : AlignCentre;
    case bas:
        return Tourne ? AlignGauche : AlignCentre;
    case droite:
        return Tourne ? AlignCentre : AlignDroite;
    case gauche:
        return Tourne ? AlignCentre : AlignGauche;
    default:
        return AlignGauche;
    }
}

std::array<TPoint, 4> CadreChamp(const TSymbole& S, int N, const TVueRecherche& Vue, TMesureTextes& Mesure)
{
    // Goes straight to the shared measure cache, without the per-symbol cache that TRecherche uses
    // for the same box.
    const TChamp& c = S.Champ[N];
    const TPoint taille = Mesure.Mesurer(Vue.Echelle(), TexteChampAffiche(S, N), c.Police);
    return CadrePinOuChamp(Vue.Pixel(c.Pos), taille, c.AlignH, Tourne(c.Police));
}

std::array<TPoint, 4> CadreNomBroche(const TBroche& B, const TVueRecherche& Vue, TMesureTextes& Mesure)
{
    // The same alignment rule as NomBrocheSur, so the box drawn and the box hit agree.
    const bool t = Tourne(B.PoliceNom);
    const TPoint taille = Mesure.Mesurer(Vue.Echelle(), B.Nom, B.PoliceNom);
    return CadrePinOuChamp(Vue.Pixel(B.PosNom), taille, AlignementNomBroche(B.Sens, t), t);
}

std::array<TPoint, 4> CadreNumBroche(const TBroche& B, const TVueRecherche& Vue, TMesureTextes& Mesure)
{
    // Pin numbers are always aligned left, whatever the pin's direction.
    const TPoint taille = Mesure.Mesurer(Vue.Echelle(), B.Num, B.PoliceNum);
    return CadrePinOuChamp(Vue.Pixel(B.PosNum), taille, AlignGauche, Tourne(B.PoliceNum));
}

std::array<TPoint, 4> CadreTexteDat(const TDessinDaT& D, const TVueRecherche& Vue, TMesureTextes& Mesure)
{
    // A drawing's text keeps its real angle, unlike pin and field texts, which use only 0 or 90.
    const TPoint taille = Mesure.Mesurer(Vue.Echelle(), D.Text, D.Police);
    return CalculerCadreTexte(D.Police.Angle, AlignGauche, taille, Vue.Pixel(D.PosT));
}

bool PointDansCadre(TPoint Pe, const std::array<TPoint, 4>& Cadre, bool Droit)
{
    // Cadre[0] and Cadre[2] are taken as opposite corners. A box from 10 to 50 across and 20 to 30
    // down accepts the point (51,31) but not (52,20).
    if (Droit) {
        // One pixel more on every side: glyphs may overhang their advance by
        // a pixel, and a turned text's pixels fall a row off its box.
        const int xmin = std::min(Cadre[0].X, Cadre[2].X), xmax = std::max(Cadre[0].X, Cadre[2].X);
        const int ymin = std::min(Cadre[0].Y, Cadre[2].Y), ymax = std::max(Cadre[0].Y, Cadre[2].Y);
        return int64_t(Pe.X) >= int64_t(xmin) - 1 && int64_t(Pe.X) <= int64_t(xmax) + 1
               && int64_t(Pe.Y) >= int64_t(ymin) - 1 && int64_t(Pe.Y) <= int64_t(ymax) + 1;
    }
    // Any other angle: the four corners form a polygon and the point is tested inside it.
    QPolygon p;
    for (const TPoint& c : Cadre)
        p.append(QPoint(c.X, c.Y));
    return p.containsPoint(QPoint(Pe.X, Pe.Y), Qt::WindingFill);
}

// ---- Pictures ------------------------------------------------------------------

bool CoinsImageEcran(const TVueRecherche& Vue, TPoint Pos, int L, int H, TPoint& A, TPoint& B)
{
    // Pos plus the picture size is checked for int overflow before any conversion. On failure
    // false is returned and neither A nor B is written.
    TPoint loin;
    if (__builtin_add_overflow(Pos.X, L, &loin.X) || __builtin_add_overflow(Pos.Y, H, &loin.Y))
        return false;
    try {
        // A is assigned only after both conversions succeed, so an exception from either one
        // leaves both outputs untouched.
        const TPoint a = Vue.Pixel(Pos);
        B = Vue.Pixel(loin);
        A = a;
        return true;
    } catch (const EIntOverflow&) {
    } catch (const ERangeError&) {
    }
    return false;
}

// ---- Searches ------------------------------------------------------------------

TRecherche::TRecherche() = default;
TRecherche::~TRecherche() = default;

// Index positions come in increasing list order, so the answer is the same first object a full
// walk would find.
template <class T, class F>
T* TRecherche::PremierSurFolio(TIndexFeuille& Index, const TListObjet& L, const TSchema& Sch, F&& Teste)
{
    // Always the document's active sheet; the caller gives no sheet.
    const int folio = Sch.Dive.FActif;
    // An active sheet outside the sheet list has no index, so the whole list is walked.
    if (!Sch.FolioValide(folio))
        return PremierSurFolioParcours<T>(L, folio, Teste);
    const std::vector<TAncetre*>& v = L.Elements();
    // The index reads each object's sheet through T, on the same assumption as the walk: the list
    // holds objects of kind T only.
    Index.Preparer(L, Sch.ListFo, [](const TAncetre& o) { return static_cast<const T&>(o).Folio(); });
    for (const int i : Index.Positions(folio)) {
        T* t = static_cast<T*>(v[size_t(i)]);
        // An object moved to another sheet since the index was made.
        if (t && t->Folio() == folio && Teste(*t))
            return t;
    }
    return nullptr;
}

TPoint TRecherche::TailleTexteSymbole(int IndSym, int Rang, const TVueRecherche& Vue, const QString& Texte,
                                      const TPolice& Police)
{
    // Both levels grow on demand. A symbol index or rank never seen before gets an empty entry,
    // which then fails the check below.
    if (FTextesSymboles.size() <= size_t(IndSym))
        FTextesSymboles.resize(size_t(IndSym) + 1);
    std::vector<TTexteMesure>& v = FTextesSymboles[size_t(IndSym)];
    if (v.size() <= size_t(Rang))
        v.resize(size_t(Rang) + 1);
    TTexteMesure& m = v[size_t(Rang)];
    const TEchelleEcran e = Vue.Echelle();
    const int h = e.TailleEcran(Police.Haut);
    // The held copies share the measured texts' data: the same address and
    // length are the same characters, since shared data is never changed in
    // place.
    if (m.Hauteur == h && m.Style == Police.Style && m.Texte.constData() == Texte.constData()
        && m.Texte.size() == Texte.size() && m.Nom.constData() == Police.Nom.constData()
        && m.Nom.size() == Police.Nom.size())
        return m.Taille;
    // A miss goes to the shared cache, which may still hold the size under its font, text, height
    // and style key.
    m.Taille = FMesure.Mesurer(e, Texte, Police);
    m.Texte = Texte;
    m.Nom = Police.Nom;
    m.Hauteur = h;
    m.Style = Police.Style;
    return m.Taille;
}

template <class FTexte>
bool TRecherche::SurTexteSymbole(int IndSym, int Rang, const TVueRecherche& Vue, TPoint Pe, TPoint Pos,
                                 const TPolice& Police, int Alignement, FTexte&& Texte)
{
    // Across the text its box is the text height from the anchor (and the
    // pixel of ink margin of PointDansCadre). That height is the font's cell
    // asked for, within a pixel or two (at most 1.09 times the cell among the
    // fonts of the system, 12 pixels for a zero height): twice the cell and
    // four pixels bound it without measuring, and without reading the font's
    // name, so that the texts away from the mouse cost a multiplication.
    const int64_t cellule = std::abs(int64_t(Vue.Echelle().TailleEcran(Police.Haut)));
    // With a screen cell of 20 pixels the band is 44 pixels; with 5 pixels it is 2 * 12 + 4 = 28.
    const int64_t h = 2 * std::max<int64_t>(cellule, 12) + 4;
    const bool tourne = Tourne(Police);
    const double o = Vue.PasReal / 100;
    // A turned text runs along the screen's Y axis, so across it means X. The band starts at the
    // anchor's pixel column.
    if (tourne) {
        const int64_t x = int64_t(Round(Pos.X * o)) - Vue.PositionH;
        if (Pe.X < x - 1 || Pe.X > x + h + 1)
            return false;
    } else {
        const int64_t y = int64_t(Round(Pos.Y * o)) - Vue.PositionV;
        if (Pe.Y < y - 1 || Pe.Y > y + h + 1)
            return false;
    }
    // The text is built only past the band test. A field's gate suffix, for example, is assembled
    // only for texts near the mouse.
    const QString t = Texte();
    const TPoint taille = TailleTexteSymbole(IndSym, Rang, Vue, t, Police);
    // Droit is always true here, since CadrePinOuChamp only ever turns the box by 0 or 90 degrees.
    return PointDansCadre(Pe, CadrePinOuChamp(Vue.Pixel(Pos), taille, Alignement, tourne), true);
}

// ---- Symbols: one symbol at a time ----

int TRecherche::BrocheSur(const TSymbole& S, const TVueRecherche& Vue, TPoint Pg, bool SurTrait) const
{
    // With Accro 50 the margin is 26 model units. SurTrait widens the reach by the pin's length,
    // so a click along the pin's line passes the first check.
    const int64_t marge = Vue.Accro / 2 + 1;
    const std::vector<TAncetre*>& lb = S.LBr.Elements();
    for (size_t j = 0; j < lb.size(); ++j) {
        const auto* b = static_cast<const TBroche*>(lb[j]);
        if (!b || !S.BrocheVisible(*b))
            continue;
        // The line runs Long from Pos in one of the four directions.
        const int64_t portee = marge + (SurTrait ? std::abs(int64_t(b->Long)) : 0);
        // A cheap reject by distance on each axis before PointSur does the exact test.
        if (std::abs(int64_t(Pg.X) - b->Pos.X) > portee || std::abs(int64_t(Pg.Y) - b->Pos.Y) > portee)
            continue;
        // j counts null and hidden entries as well, so it is a direct index into LBr, as
        // ChercherBroche's LBr.Broche(j) expects.
        if (b->PointSur(Pg, Vue.Accro, SurTrait))
            return int(j);
    }
    return -1;
}

bool TRecherche::CadreSymboleSur(const TSymbole& S, TPoint Pg)
{
    TTaille t;
    S.CalculerTaille(t, false);
    // Hit anywhere inside the symbol's computed box, not only near its edge.
    return PointDansRectangle(Pg, t.Min(), t.Max());
}

bool TRecherche::GraphismeSur(const TSymbole& S, TPoint Pg)
{
    TPositionSD pos;
    // Lines, arcs, curves, then zones, each within DistanceObjet of the point. The first element
    // hit ends the test.
    for (TAncetre* o : S.LCo)
        if (o) {
            const auto* c = static_cast<const TCustomA1A2*>(o);
            if (PresSegment(c->A1, c->A2, Pg, DistanceObjet, pos))
                return true;
        }
    for (TAncetre* o : S.LAr)
        if (o) {
            double d = DistanceObjet;
            if (static_cast<const TArc*>(o)->PointSurArc(Pg, pos, d))
                return true;
        }
    for (TAncetre* o : S.LCb)
        if (o && static_cast<const TCustomCourbe*>(o)->PointSurBezier(Pg, pos, DistanceObjet))
            return true;
    // Each zone is tested as a closed outline: the modulo joins the last point back to the first.
    // An empty zone makes no segment, so the modulo never divides by zero.
    for (TAncetre* o : S.LZo) {
        if (!o)
            continue;
        const std::vector<TAncetre*>& pts = static_cast<const TCustomZone*>(o)->LPt.Elements();
        const size_t n = pts.size();
        for (size_t k = 0; k < n; ++k) {
            const auto* a = static_cast<const TPointObjet*>(pts[k]);
            const auto* b = static_cast<const TPointObjet*>(pts[(k + 1) % n]);
            if (a && b && PresSegment(TPoint(a->X, a->Y), TPoint(b->X, b->Y), Pg, DistanceObjet, pos))
                return true;
        }
    }
    return false;
}

int TRecherche::ChampSur(int IndSym, const TSymbole& S, const TVueRecherche& Vue, TPoint Pe)
{
    // Fields 1 to 8 use ranks 0 to 7 of the per-symbol cache. Pin names and numbers use 8 + 2j and
    // 9 + 2j, so pin 3's name is rank 14 and its number rank 15: no two texts share a rank.
    for (int n = 1; n <= 8; ++n) {
        const TChamp& c = S.Champ[n];
        if (c.Visible && SurTexteSymbole(IndSym, n - 1, Vue, Pe, c.Pos, c.Police, c.AlignH, [&S, n] {
                return TexteChampAffiche(S, n);
            }))
            return n;
    }
    return -1;
}

TBroche* TRecherche::NomBrocheSur(int IndSym, const TSymbole& S, const TVueRecherche& Vue, TPoint Pe)
{
    // A symbol that does not show its pin names never matches here.
    if (!S.Divers.AfficherNomBroche)
        return nullptr;
    const std::vector<TAncetre*>& lb = S.LBr.Elements();
    for (size_t j = 0; j < lb.size(); ++j) {
        auto* b = static_cast<TBroche*>(lb[j]);
        if (b && S.BrocheVisible(*b)
            && SurTexteSymbole(IndSym, 8 + 2 * int(j), Vue, Pe, b->PosNom, b->PoliceNom,
                               AlignementNomBroche(b->Sens, Tourne(b->PoliceNom)), [b] { return b->Nom; }))
            return b;
    }
    return nullptr;
}

TBroche* TRecherche::NumBrocheSur(int IndSym, const TSymbole& S, const TVueRecherche& Vue, TPoint Pe)
{
    if (!S.Divers.AfficherNumeroBroche)
        return nullptr;
    const std::vector<TAncetre*>& lb = S.LBr.Elements();
    for (size_t j = 0; j < lb.size(); ++j) {
        auto* b = static_cast<TBroche*>(lb[j]);
        if (b && S.BrocheVisible(*b)
            && SurTexteSymbole(IndSym, 9 + 2 * int(j), Vue, Pe, b->PosNum, b->PoliceNum, AlignGauche,
                               [b] { return b->Num; }))
            return b;
    }
    return nullptr;
}

bool TRecherche::ImageSur(const TSymbole& S, const TVueRecherche& Vue, TPoint Pe)
{
    const TImageSVG& im = S.ImageSVG;
    // A picture is tested only when present, visible and holding SVG data.
    if (!im.Present || !im.Visible || !im.SVG)
        return false;
    TPoint a, b;
    if (!CoinsImageEcran(Vue, im.Pos, im.L, im.H, a, b))
        return false;
    Normaliser(a, b);
    TPositionSD pos;
    // A hit is near the frame's edge or inside it. The edge tolerance is Accro/2 model units in
    // pixels: Accro 50 with PasReal 100 gives 25.
    return PositionPresRectangle(Pe, a, b, pos, Vue.Accro * Vue.PasReal / 200) || PointDansRectangle(Pe, a, b);
}

// ---- Symbols: the searches of the sheet ----

template <class F>
TSymbole* TRecherche::PremierSymbole(const TSchema& Sch, F&& Teste) const
{
    // Like PremierSurFolio, but Teste also gets the symbol's list position. The text caches and
    // IndSym need that position.
    const int folio = Sch.Dive.FActif;
    const std::vector<TAncetre*>& ls = Sch.ListS.Elements();
    if (!Sch.FolioValide(folio)) {
        for (size_t i = 0; i < ls.size(); ++i) {
            Precharger(ls, i);
            auto* s = static_cast<TSymbole*>(ls[i]);
            if (s && s->Folio() == folio && Teste(int(i), *s))
                return s;
        }
        return nullptr;
    }
    FIndexS.Preparer(Sch.ListS, Sch.ListFo, [](const TAncetre& o) { return static_cast<const TSymbole&>(o).Folio(); });
    for (const int i : FIndexS.Positions(folio)) {
        auto* s = static_cast<TSymbole*>(ls[size_t(i)]);
        if (s && s->Folio() == folio && Teste(i, *s))
            return s;
    }
    return nullptr;
}

TBroche* TRecherche::ChercherBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, int& IndSym, bool SurTrait,
                                    int& IndBro)
{
    IndSym = -1;
    IndBro = -1;
    int j = -1;
    // j keeps the pin of the last symbol tested. The walk stops at the first hit, so on success j
    // is that symbol's pin.
    TSymbole* s = PremierSymbole(Sch, [&](int i, const TSymbole& x) {
        j = BrocheSur(x, Vue, Pg, SurTrait);
        if (j >= 0)
            IndSym = i;
        return j >= 0;
    });
    // On a miss IndSym and IndBro stay -1 from the start.
    if (!s)
        return nullptr;
    IndBro = j;
    return s->LBr.Broche(j);
}

TBroche* TRecherche::ChercherNomBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, TSymbole*& Sym)
{
    TBroche* b = nullptr;
    // On a miss the last call returned null, so b ends null. With no symbols at all it stays null
    // from its start.
    Sym = PremierSymbole(Sch, [&](int i, const TSymbole& x) { return (b = NomBrocheSur(i, x, Vue, Pe)) != nullptr; });
    return b;
}

TBroche* TRecherche::ChercherNumBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, TSymbole*& Sym)
{
    TBroche* b = nullptr;
    Sym = PremierSymbole(Sch, [&](int i, const TSymbole& x) { return (b = NumBrocheSur(i, x, Vue, Pe)) != nullptr; });
    return b;
}

TSymbole* TRecherche::ChercherChamp(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, int& NumChamp)
{
    NumChamp = -1;
    // A miss leaves NumChamp at -1, because ChampSur returns -1 when no field is hit.
    return PremierSymbole(Sch, [&](int i, const TSymbole& x) { return (NumChamp = ChampSur(i, x, Vue, Pe)) > 0; });
}

TSymbole* TRecherche::ChercherCadreSymbole(const TSchema& Sch, TPoint Pg)
{
    return PremierSymbole(Sch, [Pg](int, const TSymbole& x) { return CadreSymboleSur(x, Pg); });
}

TSymbole* TRecherche::ChercherGraphismeSymbole(const TSchema& Sch, TPoint Pg)
{
    return PremierSymbole(Sch, [Pg](int, const TSymbole& x) { return GraphismeSur(x, Pg); });
}

TSymbole* TRecherche::ChercherImageSymbole(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe)
{
    return PremierSymbole(Sch, [&](int, const TSymbole& x) { return ImageSur(x, Vue, Pe); });
}

TSymbole* TRecherche::ChercherSymbole(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe, int& IndSym,
                                      int& IndBro, int& NumChamp, bool AvecTextes)
{
    IndSym = -1;
    IndBro = -1;
    NumChamp = -1;
    // The steps in their order: the box, a pin, the graphics, a field, a pin
    // name, a pin number, the picture. The answer is the first symbol of the
    // list hit at the earliest step that hits any; one walk finds it, each
    // symbol trying only the steps before the best found so far.
    enum { Boite, Broche, Graphisme, Champ, Nom, Numero, Image, Aucune };
    // With DetectContour the box step is skipped, so a click inside the box hits only through a
    // pin or what follows.
    const int premiere = Options.Sym.DetectContour ? Broche : Boite;
    int meilleure = Aucune;
    TSymbole* trouve = nullptr;
    PremierSymbole(Sch, [&](int i, const TSymbole& x) {
        // Example: symbol A is hit by its graphics (step 2). A later symbol B is then tried only
        // on the box and its pins, and if one of B's pins is hit, B wins with step 1.
        for (int etape = premiere; etape < meilleure; ++etape) {
            bool touche = false;
            switch (etape) {
            case Boite:
                touche = CadreSymboleSur(x, Pg);
                break;
            case Broche: {
                const int j = BrocheSur(x, Vue, Pg, true);
                if ((touche = j >= 0)) {
                    IndSym = i;
                    IndBro = j;
                }
                break;
            }
            case Graphisme:
                touche = GraphismeSur(x, Pg);
                break;
            case Champ:
                if (AvecTextes) {
                    const int n = ChampSur(i, x, Vue, Pe);
                    if ((touche = n > 0))
                        NumChamp = n;
                }
                break;
            case Nom:
                touche = AvecTextes && NomBrocheSur(i, x, Vue, Pe);
                break;
            case Numero:
                touche = AvecTextes && NumBrocheSur(i, x, Vue, Pe);
                break;
            case Image:
                touche = ImageSur(x, Vue, Pe);
                break;
            default:
                break;
            }
            if (touche) {
                // An earlier step of a later symbol: what the step before gave
                // goes.
                if (etape != Broche)
                    IndSym = IndBro = -1;
                if (etape != Champ)
                    NumChamp = -1;
                meilleure = etape;
                trouve = const_cast<TSymbole*>(&x);
                break;
            }
        }
        // Nothing can come before the first step, so a hit there ends the walk at once.
        return meilleure == premiere;
    });
    // The answer is taken from trouve, not from the walk's return value: the walk returns a symbol
    // only when its hit was at the first step.
    return trouve;
}

bool TRecherche::PointSurDat(const TVueRecherche& Vue, TPoint Pe, const TDessinDaT& D)
{
    const int a = D.Police.Angle;
    // Only angles 0 and 90 use the straight box test; every other angle uses the polygon test.
    return PointDansCadre(Pe, CadreTexteDat(D, Vue, FMesure), a == 0 || a == 90);
}

TDessinDaT* TRecherche::ChercherDat(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe,
                                    TPositionSD& Pos, int& Genre)
{
    Pos = pNul;
    Genre = -1;
    TDessinDaT* d = PremierSurFolio<TDessinDaT>(FIndexDat, Sch.ListDat, Sch, [&](const TDessinDaT& x) {
        // A hit on the drawing's text wins over its shape, and Pos says ptext.
        if (PointSurDat(Vue, Pe, x)) {
            Pos = ptext;
            return true;
        }
        switch (x.Tipe) {
        // The function box is a rectangle, hit on its edges through PositionSurRectangle.
        case dat_fct: {
            TPoint a = x.A1, b = x.A2;
            Normaliser(a, b);
            return PositionSurRectangle(Pg, a, b, Pos);
        }
        case dat_flV:
        case dat_flI:
        case dat_flD:
            return PresSegment(x.A1, x.A2, Pg, DistanceObjet, Pos);
        default:
            return false;
        }
    });
    // On a miss Pos is reset, so no position written while testing a candidate is returned.
    if (d)
        Genre = d->Tipe;
    else
        Pos = pNul;
    return d;
}

bool TRecherche::PointSurDst(const TVueRecherche& Vue, TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre,
                             const TDessinDsT& D) const
{
    // Genre is written only on a hit; ChercherDst and ChercherDstCartouche set it to -1
    // beforehand.
    Pos = pNul;
    switch (D.Tipe) {
    case dst_rect:
    case dst_recA: {
        TPoint a = D.A1, b = D.A2;
        Normaliser(a, b);
        if (!PositionSurRectangle(Pg, a, b, Pos))
            return false;
        Genre = D.Tipe;
        return true;
    }
    case dst_lign:
        if (!PresSegment(D.A1, D.A2, Pg, DistanceObjet, Pos))
            return false;
        Genre = dst_lign;
        return true;
    case dst_cerc:
        // A circle is tested on the screen point turned back to model units and rounded to a
        // multiple of 10, not on Pg.
        if (!PointSurCercle(Vue.Modele(Pe, 10), D.A1, D.A2))
            return false;
        Pos = pEntre;
        Genre = dst_cerc;
        return true;
    default:
        // Arcs are not picked on the sheet.
        return false;
    }
}

TDessinDsT* TRecherche::ChercherDst(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe,
                                    TPositionSD& Pos, int& Genre) const
{
    Pos = pNul;
    Genre = -1;
    // Stops at the first drawing of the active sheet that PointSurDst accepts, with Pos and Genre
    // as it set them.
    return PremierSurFolio<TDessinDsT>(FIndexDst, Sch.ListDst, Sch,
                                       [&](const TDessinDsT& d) { return PointSurDst(Vue, Pg, Pe, Pos, Genre, d); });
}

TDessinDsT* TRecherche::ChercherDstCartouche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe,
                                             TPositionSD& Pos, int& Genre) const
{
    Pos = pNul;
    Genre = -1;
    // Title-block drawings belong to the sheet itself, not to the document list, so they are
    // walked without an index. A missing sheet gives nothing.
    const TFolio* f = Sch.GetFolio(Sch.Dive.FActif);
    if (!f)
        return nullptr;
    for (TAncetre* o : f->LCartoucheDst)
        if (o && PointSurDst(Vue, Pg, Pe, Pos, Genre, *static_cast<const TDessinDsT*>(o)))
            return static_cast<TDessinDsT*>(o);
    return nullptr;
}

bool TRecherche::PointSurCourbe(const TVueRecherche& Vue, TPoint Pg, const TCustomCourbe& C, TPositionSD& Pos)
{
    // The curve tolerance is a quarter of the snap step: Accro 50 gives 12.5.
    return C.PointSurBezier(Pg, Pos, Vue.Accro / 4.0);
}

TCustomCourbe* TRecherche::ChercherCourbe(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg,
                                          TPositionSD& Pos) const
{
    Pos = pNul;
    return PremierSurFolio<TDessinCourbe>(FIndexDcb, Sch.ListDcb, Sch,
                                          [&](const TDessinCourbe& c) { return PointSurCourbe(Vue, Pg, c, Pos); });
}

TFilBus* TRecherche::ChercherFilBus(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos,
                                    int Tipe) const
{
    Pos = pNul;
    // Wires and buses share one list. The tolerance is half the snap step.
    const double tolerance = Vue.Accro / 2;
    return PremierSurFolio<TFilBus>(FIndexF, Sch.ListF, Sch, [&](const TFilBus& f) {
        // The type is compared first, so PresSegment runs only on the wanted kind.
        return f.Tipe == Tipe && PresSegment(f.A1, f.A2, Pg, tolerance, Pos);
    });
}

TFilBus* TRecherche::ChercherFil(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos) const
{
    return ChercherFilBus(Sch, Vue, Pg, Pos, fil);
}

TFilBus* TRecherche::ChercherBus(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos) const
{
    return ChercherFilBus(Sch, Vue, Pg, Pos, bus);
}

TEntreBus* TRecherche::ChercherEntreBus(const TSchema& Sch, TPoint Pg, TPositionSD& Pos) const
{
    Pos = pNul;
    TEntreBus* e = PremierSurFolio<TEntreBus>(FIndexE, Sch.ListE, Sch, [&](const TEntreBus& x) {
        // The two ends are tested first, then both legs through the elbow point; all distances
        // must be strictly under 1 mm. The legs' own position result is dropped: any hit on them
        // is pEntre.
        if (DistancePoints(Pg, x.A1) < DistanceObjet) {
            Pos = pBout1;
            return true;
        }
        if (DistancePoints(Pg, x.A2) < DistanceObjet) {
            Pos = pBout2;
            return true;
        }
        const TPoint c = x.PointCoude();
        TPositionSD code;
        if (PresSegment(x.A1, c, Pg, DistanceObjet, code) || PresSegment(c, x.A2, Pg, DistanceObjet, code)) {
            Pos = pEntre;
            return true;
        }
        return false;
    });
    return e;
}

int TRecherche::NombreFilsAuPoint(const TSchema& Sch, TPoint Pg) const
{
    // Counts on the active sheet only, through the wire list itself.
    return Sch.ListF.NombreDeFil_Bout(Pg, Sch.Dive.FActif);
}

TLabele* TRecherche::ChercherLabel(const TSchema& Sch, TPoint Pg) const
{
    // A label or junction is hit when the point lies strictly under 1 mm from its position.
    return PremierSurFolio<TLabele>(FIndexLa, Sch.ListLa, Sch,
                                    [Pg](const TLabele& l) { return DistancePoints(Pg, l.Pos()) < DistanceObjet; });
}

TJonction* TRecherche::ChercherJonction(const TSchema& Sch, TPoint Pg) const
{
    return PremierSurFolio<TJonction>(FIndexJ, Sch.ListJ, Sch,
                                      [Pg](const TJonction& j) { return DistancePoints(Pg, j.Pos()) < DistanceObjet; });
}
