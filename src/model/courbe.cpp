/*
 * Implements the Bezier curves of symbol drawings and folios: record lines, geometry edits on the
 * four points, box and hit tests, and drawing with arrow heads. Box, hit and tangent queries first
 * refill the shared TabBezier from this curve, using RemplirTab or its reverse. The free
 * TangenteBezier therefore reads whichever curve was filled last. A folio curve writes its folio
 * before the same record and reads the curve from field 2.
 */
#include "model/courbe.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/reel.h"
#include "model/canvas.h"
#include "model/champsligne.h"
#include "model/paramcanvas.h"
#include "model/rendu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Rad = std::numbers::pi / 180;

}  // namespace

// ---- TCustomCourbe ----------------------------------------------------------

TCustomCourbe::TCustomCourbe(const QString& LigneFichier)
{
    // Field 0 is the type, which is not read, so the points start at field 1.
    LireChamps(ChampsLigne(LigneFichier), 1);
}

void TCustomCourbe::LireChamps(const TListeChamps& f, int premier)
{
    // The kind field is not read: every curve is a Bezier curve.
    TypeCourbe = cbeBezier;
    // The offsets from premier are: points 0 to 7, markers 8 to 11, width 12, style 13, colour 14.
    // For a folio line premier is 2, so Width is field 14 and Color field 16.
    const int i = premier;
    A1 = TPoint(f.Entier(i), f.Entier(i + 1));
    A2 = TPoint(f.Entier(i + 2), f.Entier(i + 3));
    Pc1 = TPoint(f.Entier(i + 4), f.Entier(i + 5));
    Pc2 = TPoint(f.Entier(i + 6), f.Entier(i + 7));
    // Stored enumerations keep the low byte of their value.
    Extrem1.Tipe = static_cast<TCourbeTypeExtremite>(f.Entier(i + 8) & 0xFF);
    Extrem1.Dim = f.Entier(i + 9);
    Extrem2.Tipe = static_cast<TCourbeTypeExtremite>(f.Entier(i + 10) & 0xFF);
    Extrem2.Dim = f.Entier(i + 11);
    Width = f.Entier(i + 12);
    Style = static_cast<TStyloStyle>(f.Entier(i + 13) & 0xFF);
    Color = f.Entier(i + 14);
    // The written group field is ignored, and Gr is reset.
    Gr = 0;
}

void TCustomCourbe::InitExtremite()
{
    Extrem1 = TCourbeExtremite{beNone, 200};
    Extrem2 = TCourbeExtremite{beNone, 200};
}

void TCustomCourbe::Assign(const TAncetre& Source)
{
    const TCustomCourbe& s = TranstypageVerifie<TCustomCourbe>(Source);
    TAvecFolio::Assign(s);
    TypeCourbe = s.TypeCourbe;
    A1 = s.A1;
    A2 = s.A2;
    Pc1 = s.Pc1;
    Pc2 = s.Pc2;
    Extrem1 = s.Extrem1;
    Extrem2 = s.Extrem2;
    Width = s.Width;
    Style = s.Style;
    Color = s.Color;
}

TCustomCourbe* TCustomCourbe::Dupliquer() const
{
    // The copy is a TCourbe whatever this object's type; TDessinCourbe overrides this to keep its
    // own type.
    TCourbe* c = new TCourbe();
    c->Assign(*this);
    return c;
}

void TCustomCourbe::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    // All four points are scaled alike, so the control points keep their place relative to the
    // ends.
    for (TPoint* p : {&A1, &A2, &Pc1, &Pc2})
        EchellePointAxe(*p, Plus, AdirHV, Coef);
}

bool TCustomCourbe::DansRectangle(TPoint AA1, TPoint AA2) const
{
    if (PointDansRectangle(A1, AA1, AA2) || PointDansRectangle(A2, AA1, AA2))
        return true;
    // The corners of the curve's box lie in the box of its four points: a
    // rectangle apart from that box holds neither, without walking the curve
    // (a block selection tests every curve of the sheet).
    TTaille points, controle, rect;
    TailleDepuisPoints(A1, A2, points);
    TailleDepuisPoints(Pc1, Pc2, controle);
    UnionTaille(points, controle, points);
    TailleDepuisPoints(AA1, AA2, rect);
    if (!TaillesChevauchent(points, rect))
        return false;
    TTaille t;
    // CalculerTaille refills TabBezier, so this overwrites whatever curve was filled there last.
    CalculerTaille(t);
    return PointDansRectangle(t.Min(), AA1, AA2) || PointDansRectangle(t.Max(), AA1, AA2);
}

void TCustomCourbe::Deplacer(TPoint Dep)
{
    for (TPoint* p : {&A1, &A2, &Pc1, &Pc2})
        AjouterPoint(*p, Dep);
}

void TCustomCourbe::Miroir2D(TPoint Paxe, bool Hori)
{
    for (TPoint* p : {&A1, &A2, &Pc1, &Pc2})
        MiroirPoint(*p, Paxe, Hori);
}

void TCustomCourbe::Tourner(TPoint Paxe, int Angle)
{
    for (TPoint* p : {&A1, &A2, &Pc1, &Pc2})
        TournerPoint(*p, Paxe, Angle);
}

void TCustomCourbe::CalculerTaille(TTaille& T) const
{
    RemplirTab(TabBezier);
    int64_t longueur = 0;
    // The length this walk accumulates is discarded; only the box is kept.
    ParcourirBezier(TabBezier, 3, 4, T, longueur, 0, 0, 0, nullptr);
}

void TCustomCourbe::RemplirTab(TTabBezier& ATab) const
{
    // This is the cubic's control order: Pc1 shapes the curve at A1 and Pc2 at A2.
    ATab = {A1, Pc1, Pc2, A2};
}

void TCustomCourbe::RemplirTab_Inverse(TTabBezier& ATab) const
{
    // Reversing the points lets the same tangent call at index 0 give the direction leaving A2.
    ATab = {A2, Pc2, Pc1, A1};
}

float TCustomCourbe::TangenteBezierA1() const
{
    RemplirTab(TabBezier);
    return AngleTangenteBezier(TabBezier, 3, 0.001f, 0);
}

float TCustomCourbe::TangenteBezierA2() const
{
    RemplirTab_Inverse(TabBezier);
    return AngleTangenteBezier(TabBezier, 3, 0.001f, 0);
}

double TCustomCourbe::Longueur() const
{
    return DistancePoints(A1, A2);
}

TPoint TCustomCourbe::Milieu() const
{
    TPoint m;
    MilieuPoints(A1, A2, m);
    return m;
}

double TCustomCourbe::Angle() const
{
    const double l = Longueur();
    if (l == 0)
        return 0;
    // acos drops the sign of the Y difference, so lines at equal slope up or down give the same
    // angle. A1 (0,0) to A2 (0,100) gives 90. The clamp keeps rounding from taking the ratio past
    // plus or minus 1.
    return std::acos(std::clamp((double(A2.X) - A1.X) / l, -1.0, 1.0)) / Rad;
}

void TCustomCourbe::PlacerPointControle()
{
    const TPoint m = Milieu();
    const double a = (Angle() + 90) * Rad;
    const int dx = Round(std::cos(a) * 600);
    const int dy = Round(std::sin(a) * 600);
    // Because Angle lost the Y sign, this branch flips dx to stay perpendicular. For A1 (0,0) and
    // A2 (100,-100), Angle is 45, so dx = -424 and dy = 424. Pc1 is then offset by (-424,-424),
    // which is perpendicular to (1,-1). Without the branch the offset would be (424,-424), which
    // runs along the line.
    if (A2.Y < A1.Y) {
        Pc1 = TPoint(AddChk(m.X, dx), SubChk(m.Y, dy));
        Pc2 = TPoint(SubChk(m.X, dx), AddChk(m.Y, dy));
    } else {
        // For A1 (0,0) and A2 (1000,0), dx = 0 and dy = 600. That gives Pc1 (500,-600) and Pc2
        // (500,600), an S shape.
        Pc1 = TPoint(SubChk(m.X, dx), SubChk(m.Y, dy));
        Pc2 = TPoint(AddChk(m.X, dx), AddChk(m.Y, dy));
    }
}

bool TCustomCourbe::PointSurBezier(TPoint Pg, TPositionSD& APosition, double ADmini) const
{
    // The curve lies within the box of its four points, and every test below
    // stays within ADmini of them (a unit more for the samples' rounding): a
    // point off that box is off the curve, without sampling it. A sheet of
    // curves is searched at each mouse move.
    const int64_t marge = int64_t(std::ceil(std::fabs(ADmini))) + 2;
    const auto hors = [&](int64_t v, int64_t a, int64_t b, int64_t c, int64_t d) {
        return v < std::min({a, b, c, d}) - marge || v > std::max({a, b, c, d}) + marge;
    };
    if (hors(Pg.X, A1.X, A2.X, Pc1.X, Pc2.X) || hors(Pg.Y, A1.Y, A2.Y, Pc1.Y, Pc2.Y)) {
        APosition = pNul;
        return false;
    }
    // Ends are tested before control points, so where an end and a control point coincide, the end
    // wins.
    if (DistancePoints(Pg, A1) < ADmini)
        APosition = BzA1;
    else if (DistancePoints(Pg, A2) < ADmini)
        APosition = BzA2;
    else if (DistancePoints(Pg, Pc1) < ADmini)
        APosition = BzPc1;
    else if (DistancePoints(Pg, Pc2) < ADmini)
        APosition = BzPc2;
    else {
        RemplirTab(TabBezier);
        float t = 0;
        int index = 0;
        // The tolerance is ADmini rounded to an integer. The t and index that the walk reports are
        // not used here.
        APosition = PointProcheDeBezier(TabBezier, 3, 4, t, index, Round(ADmini), Pg.Y, Pg.X) ? BzCbe : pNul;
    }
    return APosition != pNul;
}

QString TCustomCourbe::TexteInfo() const
{
    const QString sep = QStringLiteral(", ");
    return PointEnTexteCrochets(A1) + sep + PointEnTexteCrochets(A2) + sep + QStringLiteral("Points de contrôle")
           + QStringLiteral(": ") + PointEnTexteCrochets(Pc1) + PointEnTexteCrochets(Pc2) + sep
           + QStringLiteral("Extrémités") + QStringLiteral(": ") + NomExtremiteCourbe(Extrem1.Tipe) + u','
           + QString::number(Extrem1.Dim) + sep + NomExtremiteCourbe(Extrem2.Tipe) + u',' + QString::number(Extrem2.Dim)
           + sep + QStringLiteral("Epaisseur") + u'=' + ReelEnTexte(2, Width / 100.0) + QStringLiteral("mm") + sep
           + NomCouleur(Color) + sep + NomStyleTrait(Style, false);
}

QString TCustomCourbe::TexteInfo_MEF() const
{
    return QStringLiteral("Trait: ") + NomStyleTrait(Style, false) + u'\r' + QStringLiteral("Epaisseur")
           + QStringLiteral(": ") + ReelEnTexte(2, Width / 100.0) + u' ' + QStringLiteral("mm") + u'\r'
           + QStringLiteral("Couleur") + QStringLiteral(": ") + NomCouleur(Color);
}

QString TCustomCourbe::EcrireFichier() const
{
    // The field order mirrors the offsets in LireChamps. Gr and the trailing 0 are written but
    // never read back.
    return ChampEntier(TypeCourbe) + PointEnTexte(A1) + PointEnTexte(A2) + PointEnTexte(Pc1) + PointEnTexte(Pc2)
           + ChampEntier(Extrem1.Tipe) + ChampEntier(Extrem1.Dim) + ChampEntier(Extrem2.Tipe) + ChampEntier(Extrem2.Dim)
           + ChampEntier(Width) + ChampEntier(Style) + ChampEntier(Color) + ChampEntier(Gr) + ChampEntier(0);
}

// ---- TDessinCourbe ------------------------------------------------------------

TDessinCourbe::TDessinCourbe(int AFolio)
{
    SetFolio(AFolio);
    // A folio curve starts with markers of size 0, not the default 200.
    Extrem1.Dim = 0;
    Extrem2.Dim = 0;
}

TDessinCourbe::TDessinCourbe(int AFolio, TPoint AA1, TPoint AA2) : TDessinCourbe(AFolio)
{
    A1 = AA1;
    A2 = AA2;
}

TDessinCourbe::TDessinCourbe(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    SetFolio(f.Entier(0));
    LireChamps(f, 2);
}

TDessinCourbe* TDessinCourbe::Dupliquer() const
{
    // The copy takes the source's folio; Assign then copies the curve fields over the reset
    // markers.
    TDessinCourbe* c = new TDessinCourbe(GetFolio());
    c->InitExtremite();
    c->Assign(*this);
    return c;
}

QString TDessinCourbe::EcrireFichier() const
{
    // Writing the folio first lets the file constructor read field 0 as the folio, skip the type
    // in field 1 and pass 2 to LireChamps.
    return ChampEntier(GetFolio()) + TCustomCourbe::EcrireFichier();
}

QString TDessinCourbe::TexteInfo(const QString& ATexteFolio) const
{
    return ATexteFolio + QStringLiteral(", ") + TCustomCourbe::TexteInfo();
}

// ---- Free procedures ------------------------------------------------------------

float TangenteBezier(int AIndex)
{
    return AngleTangenteBezier(TabBezier, 3, 0.001f, AIndex);
}

QString NomExtremiteCourbe(TCourbeTypeExtremite ATipe)
{
    // Reading keeps only the low byte, so values 3 to 255 can reach here; they give the empty
    // text.
    switch (ATipe) {
    case beNone:
        return QStringLiteral("Aucune");
    case beFleche01:
        return QStringLiteral("Flèche ( vide )");
    case beFleche02:
        return QStringLiteral("Flèche ( pleine )");
    }
    return QString();
}

QStringList NomsExtremiteCourbe()
{
    return {NomExtremiteCourbe(beNone), NomExtremiteCourbe(beFleche01), NomExtremiteCourbe(beFleche02)};
}

void DessinerFlecheCourbe(TCanvas& ACanvas, TPoint ABase, TPoint ASommet, TColor AColor, TBrushStyle ABrushStyle,
                          int ATaille)
{
    // Equal points give no direction for the head.
    if (ABase == ASommet)
        return;
    ACanvas.SetCouleurPinceau(CouleurSelonMode(AColor));
    ACanvas.SetStylePinceau(ABrushStyle);
    const int64_t a = ATaille;
    const int64_t sx = ASommet.X, sy = ASommet.Y;
    auto pt = [](int64_t x, int64_t y) { return TPoint(VersInt(x), VersInt(y)); };
    TPoint p1, p2;
    // Axis-aligned arrows are computed directly, in 64 bits before VersInt narrows them. With apex
    // (50,50), base (50,100) and a = 10, the back corners are (40,70) and (60,70).
    if (ABase.X == ASommet.X) {
        const int64_t dy = ABase.Y > ASommet.Y ? 2 * a : -2 * a;
        p1 = pt(sx - a, sy + dy);
        p2 = pt(sx + a, sy + dy);
    } else if (ABase.Y == ASommet.Y) {
        const int64_t dx = ABase.X > ASommet.X ? 2 * a : -2 * a;
        p1 = pt(sx + dx, sy - a);
        p2 = pt(sx + dx, sy + a);
    } else {
        CoinsFlecheOblique(ABase, ASommet, double(a), p1, p2);
    }
    const TPoint triangle[3] = {ASommet, p1, p2};
    ACanvas.Polygone(triangle);
}

void DessinerCourbe(TCanvas& ACanvas, const TCustomCourbe& ACourbe)
{
    // The arrows take the colour of the line, so that a curve drawn in the
    // default colour is drawn in it whole.
    const TColor couleur = ParamCanvas.CouleurPropre ? ACourbe.Color : ParamCanvas.CouleurDefaut;
    ACanvas.SetCouleurStylo(CouleurSelonMode(couleur));
    ACanvas.SetLargeurStylo(LongueurEcran(ACourbe.Width * ParamCanvas.FacteurTrait));
    ACanvas.SetStyleStylo(psSolid);
    const TPoint points[4] = {PointEcran(ACourbe.A1), PointEcran(ACourbe.Pc1), PointEcran(ACourbe.Pc2),
                              PointEcran(ACourbe.A2)};
    ACanvas.PolyBezier(points);

    auto fleche = [&](const TCourbeExtremite& e, float theta, TPoint s) {
        // theta has Y pointing upwards, hence the minus on sin. The tangent leaves the end into
        // the curve, so the base lies inside the curve and the head points outwards. A curve
        // leaving A1 to the right has theta 0 and its base a to the right of A1.
        const int a = LongueurEcran(e.Dim);
        const TPoint b(VersInt(int64_t(s.X) + Round64(std::cos(theta) * a)),
                       VersInt(int64_t(s.Y) - Round64(std::sin(theta) * a)));
        // Only the open kind gets a clear brush; any other kind is filled.
        DessinerFlecheCourbe(ACanvas, b, s, couleur, e.Tipe == beFleche01 ? bsClear : bsSolid, a);
    };
    if (ACourbe.HasExtremiteA1())
        fleche(ACourbe.Extrem1, ACourbe.TangenteBezierA1(), points[0]);
    if (ACourbe.HasExtremiteA2())
        fleche(ACourbe.Extrem2, ACourbe.TangenteBezierA2(), points[3]);
}
