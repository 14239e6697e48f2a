/*
 * Reads, writes, edits and draws two-point drawings: shapes without text (rectangle, rounded
 * rectangle, line, ellipse, arc), drawings with text (function boxes, arrows, dimensions), and the
 * list that holds the first kind. A record line is split into fields and converted into points, a
 * kind, a folio and a style, and EcrireFichier writes the same fields back in the same order. The
 * arc kinds reuse A1, A2 and two style fields to hold a centre, two angles and a radius, so their
 * geometric edits go through a TArc built by VersArc and written back by DepuisArc. Drawing
 * depends on the shared rendering state ParamCanvas: points and lengths become screen units before
 * any canvas call, the fill comes before the outline, and for drawings with text the graphics come
 * before the text.
 */
#include "model/dessin.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/pointille.h"
#include "foundation/reel.h"
#include "model/arc.h"
#include "model/canvas.h"
#include "model/champsligne.h"
#include "model/corners.h"
#include "model/paramcanvas.h"
#include "model/rendu.h"

#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

/// A line style from six fields of a record line, the three patterns keeping
/// their low byte as TexteEnTraitStyle reads them.
TTraitStyle TraitStyleChamps(const TListeChamps& f, int premier)
{
    // Fields premier to premier + 5 are read in the order ColorT, Width, StyleL, StyleR, BrushInt,
    // ColorInt, the order the header gives for a written record; with premier 6 a drawing without
    // text uses fields 6 to 11.
    TTraitStyle s;
    s.ColorT = f.Entier(premier);
    s.Width = f.Entier(premier + 1);
    // Each pattern field is cut to its low byte before the cast, so a stored 258 reads as 2.
    s.StyleL = TStyloStyle(f.Entier(premier + 2) & 0xFF);
    s.StyleR = TPenStyle(f.Entier(premier + 3) & 0xFF);
    s.BrushInt = TBrushStyle(f.Entier(premier + 4) & 0xFF);
    s.ColorInt = f.Entier(premier + 5);
    return s;
}

/// A font from five fields, read as TexteEnPolice reads them.
TPolice PoliceChamps(const TListeChamps& f, int premier)
{
    TPolice p;
    // Field premier is the name as text; the four fields after it are integers.
    p.Nom = f[premier];
    p.Haut = f.Entier(premier + 1);
    p.Angle = f.Entier(premier + 2);
    p.Color = f.Entier(premier + 3);
    // Only the low four bits of the style field are kept: 19 (binary 10011) reads as 3.
    p.Style = TFontStyles(f.Entier(premier + 4) & 0x0F);
    return p;
}

/// The font record with a name that cannot break the line.
QString PoliceEnTexteSure(const TPolice& p)
{
    // The caller's font is not changed; only the copy's name goes through TexteChampSur before
    // PoliceEnTexte writes the record.
    TPolice s = p;
    s.Nom = TexteChampSur(p.Nom);
    return PoliceEnTexte(s);
}

}  // namespace

QString TexteNatureDessinDsT(TDessinSansTexte ATipe)
{
    // A value outside the seven kinds falls out of the switch and gives an empty string.
    switch (ATipe) {
    case dst_rect:
        return QStringLiteral("rectangle");
    case dst_recA:
        return QStringLiteral("rectangle arrondi");
    case dst_lign:
        return QStringLiteral("ligne");
    case dst_cerc:
        return QStringLiteral("cercle");
    case dst_arcExt:
    case dst_arcCam:
    case dst_arcPle:
        // The three arc kinds share one label.
        return QStringLiteral("Arc import DXF");
    }
    return QString();
}

QString TexteNatureDessinDaT(TDessinAvecTexte ATipe)
{
    // A value outside the six kinds falls out of the switch and gives an empty string.
    switch (ATipe) {
    case dat_fct:
        return QStringLiteral("fonction");
    case dat_flV:
        return QStringLiteral("tension");
    case dat_flI:
        return QStringLiteral("courant");
    case dat_flD:
        return QStringLiteral("double flèche");
    case dat_flCs:
        return QStringLiteral("Double flèche cotation");
    case dat_flCc:
        return QStringLiteral("Cotation avec ligne d'attache");
    }
    return QString();
}

// ---- TCustomDessin ----------------------------------------------------------

void TCustomDessin::Assign(const TAncetre& Source)
{
    // Source goes through TranstypageVerifie first; only the folio (through the base), the two
    // points and the style are copied here, and each subclass's Assign copies its own fields after
    // calling this one.
    const TCustomDessin& s = TranstypageVerifie<TCustomDessin>(Source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Style = s.Style;
}

void TCustomDessin::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    // Each point is scaled on its own along the axis chosen by AdirHV; subclasses scale their
    // extra fields after this call.
    EchellePointAxe(A1, Plus, AdirHV, Coef);
    EchellePointAxe(A2, Plus, AdirHV, Coef);
}

bool TCustomDessin::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // Both corners must lie inside, so a drawing that sticks out of the rectangle on any side does
    // not count.
    return PointDansRectangle(A1, AA1, AA2) && PointDansRectangle(A2, AA1, AA2);
}

void TCustomDessin::Deplacer(TPoint Dep)
{
    AjouterPoint(A1, Dep);
    AjouterPoint(A2, Dep);
}

void TCustomDessin::Miroir2D(TPoint, bool)
{
}

void TCustomDessin::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
}

void TCustomDessin::Permuter()
{
    // Swapping reverses the direction and so changes AngleR: A1 (0, 0) and A2 (100, 0) give 0, and
    // after the swap they give 180.
    EchangerPoints(A1, A2);
}

void TCustomDessin::SauverA1A2(TPoint& P1, TPoint& P2) const
{
    // Together with RestaurerA1A2, lets a caller keep the two points before an edit and put them
    // back; no other field is saved.
    P1 = A1;
    P2 = A2;
}

void TCustomDessin::RestaurerA1A2(TPoint P1, TPoint P2)
{
    A1 = P1;
    A2 = P2;
}

void TCustomDessin::InitColor()
{
    Style.ColorT = 0;
    Style.ColorInt = 0;
}

void TCustomDessin::CalculerTaille(TTaille& Taille) const
{
    // Starting from INT_MAX and INT_MIN lets the first point set every bound: A1 (300, 50) and A2
    // (100, 200) give Xmin 100, Ymin 50, Xmax 300, Ymax 200.
    Taille = TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (TPoint p : {A1, A2}) {
        Taille.Xmin = std::min(Taille.Xmin, p.X);
        Taille.Ymin = std::min(Taille.Ymin, p.Y);
        Taille.Xmax = std::max(Taille.Xmax, p.X);
        Taille.Ymax = std::max(Taille.Ymax, p.Y);
    }
}

TTaille TCustomDessin::Taille() const
{
    TTaille t;
    // Goes through the virtual CalculerTaille, so an arc or a dimension with attach lines gives
    // its own box.
    CalculerTaille(t);
    return t;
}

int TCustomDessin::TailleH() const
{
    const TTaille t = Taille();
    // SubChk is the checked subtraction: a box from Xmin INT_MIN to Xmax 1 does not fit in an int
    // and raises the overflow error named in the header.
    return SubChk(t.Xmax, t.Xmin);
}

int TCustomDessin::TailleV() const
{
    const TTaille t = Taille();
    return SubChk(t.Ymax, t.Ymin);
}

double TCustomDessin::Longueur() const
{
    // The straight distance from A1 to A2; PlusLong skips the arc kinds, whose A2 holds angles.
    return DistancePoints(A1, A2);
}

double TCustomDessin::AngleR() const
{
    // In reals from the start, so that points too far apart for a 32-bit
    // difference still give their angle.
    const double dx = double(A2.X) - double(A1.X);
    const double dy = double(A2.Y) - double(A1.Y);
    // std::hypot avoids the overflow of squaring large differences.
    const double l = std::hypot(dx, dy);
    if (l == 0)
        return 0;
    // Only the X part sets the angle, so the sign of dy is lost: A2 at (100, 100) or (100, -100)
    // from A1 both give 45. The clamp keeps rounding from pushing dx / l past 1, where acos would
    // give NaN.
    return std::acos(std::clamp(dx / l, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

int TCustomDessin::AngleI() const
{
    // The rounded degrees of AngleR; SynchroniserPoliceAngle works from this integer.
    return Round(AngleR());
}

// ---- TDessinDsT -------------------------------------------------------------

TDessinDsT::TDessinDsT(const QString& LigneFichier) : TCustomDessin(0)
{
    // The folio 0 passed to the base is replaced by field 5 when Lire runs.
    Lire(LigneFichier);
}

void TDessinDsT::Lire(const QString& LigneFichier)
{
    // Field 13, written as 0 by EcrireFichier, is not read.
    const TListeChamps f = ChampsLigne(LigneFichier);
    // Everything is converted before anything changes, so that a bad line
    // leaves the drawing as it was.
    const TPoint a1(f.Entier(0), f.Entier(1));
    const TPoint a2(f.Entier(2), f.Entier(3));
    // Kind and nature keep their low byte only: a stored 260 reads as 4, dst_arcExt.
    const auto tipe = TDessinSansTexte(f.Entier(4) & 0xFF);
    const int folio = f.Entier(5);
    const TTraitStyle style = TraitStyleChamps(f, 6);
    const auto nature = TNatureObjet(f.Entier(12) & 0xFF);
    A1 = a1;
    A2 = a2;
    Tipe = tipe;
    SetFolio(folio);
    Style = style;
    NatureObjet = nature;
}

QString TDessinDsT::EcrireFichier() const
{
    // The fields in the order Lire reads them, with a trailing 0 as field 13.
    return PointEnTexte(A1) + PointEnTexte(A2) + ChampEntier(Tipe) + ChampEntier(GetFolio()) + TraitStyleEnTexte(Style)
           + ChampEntier(NatureObjet) + ChampEntier(0);
}

void TDessinDsT::Assign(const TAncetre& Source)
{
    const TDessinDsT& s = TranstypageVerifie<TDessinDsT>(Source);
    TCustomDessin::Assign(s);
    Tipe = s.Tipe;
    NatureObjet = s.NatureObjet;
}

TDessinDsT* TDessinDsT::Dupliquer() const
{
    // The copy constructor is protected, so the duplicate starts empty and takes every field
    // through Assign; the caller owns the returned object.
    auto* d = new TDessinDsT(0);
    d->Assign(*this);
    return d;
}

void TDessinDsT::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    // For an arc A2 holds angles and ColorInt the radius, so the raw fields cannot be scaled as
    // points; the arc is converted, scaled by TArc and written back.
    if (!IsArc()) {
        TCustomDessin::Agrandir(Coef, Plus, AdirHV);
        return;
    }
    TArc a;
    VersArc(a);
    a.Agrandir(Coef, Plus, AdirHV);
    // DepuisArc also sets StyleL to solid and BrushInt to clear, so those two fields do not
    // survive a scale or a turn of an arc.
    DepuisArc(a);
}

bool TDessinDsT::DansRectangle(TPoint AA1, TPoint AA2) const
{
    if (IsArc())
        return PointDansRectangle(A1, AA1, AA2);
    return TCustomDessin::DansRectangle(AA1, AA2);
}

void TDessinDsT::Deplacer(TPoint Dep)
{
    if (IsArc())
        AjouterPoint(A1, Dep);
    else
        TCustomDessin::Deplacer(Dep);
}

void TDessinDsT::Tourner(TPoint Paxe, int Angle)
{
    if (!IsArc()) {
        TCustomDessin::Tourner(Paxe, Angle);
        return;
    }
    TArc a;
    VersArc(a);
    a.Tourner(Paxe, Angle);
    DepuisArc(a);
}

void TDessinDsT::CalculerTaille(TTaille& Taille) const
{
    if (!IsArc()) {
        TCustomDessin::CalculerTaille(Taille);
        return;
    }
    TArc a;
    VersArc(a);
    a.CalculerTaille(Taille);
}

bool TDessinDsT::IsLigneHoriEtCoupeRectangle(TPoint AA1, TPoint AA2) const
{
    if (!IsLigneHori())
        return false;
    const int ymin = std::min(AA1.Y, AA2.Y);
    const int ymax = std::max(AA1.Y, AA2.Y);
    if (A1.Y < ymin || A1.Y > ymax)
        return false;
    // Example: the line (0, 500)-(1000, 500) and the rectangle (800, 0)-(1500, 900) give true,
    // since 500 is within 0..900 and the left side 800 is within 0..1000. A line from x 900 to
    // 1000 with the same rectangle gives false, because neither side 800 nor 1500 falls in its X
    // range.
    const int xmin = std::min(A1.X, A2.X);
    const int xmax = std::max(A1.X, A2.X);
    const int gauche = std::min(AA1.X, AA2.X);
    const int droite = std::max(AA1.X, AA2.X);
    return (gauche >= xmin && gauche <= xmax) || (droite >= xmin && droite <= xmax);
}

bool TDessinDsT::IsLigneVertiEtCoupeRectangle(TPoint AA1, TPoint AA2) const
{
    // The horizontal test with the axes swapped: the line's X within the rectangle's X range, and
    // its Y range holding the rectangle's top or bottom.
    if (!IsLigneVerti())
        return false;
    const int xmin = std::min(AA1.X, AA2.X);
    const int xmax = std::max(AA1.X, AA2.X);
    if (A1.X < xmin || A1.X > xmax)
        return false;
    const int ymin = std::min(A1.Y, A2.Y);
    const int ymax = std::max(A1.Y, A2.Y);
    const int haut = std::min(AA1.Y, AA2.Y);
    const int bas = std::max(AA1.Y, AA2.Y);
    return (haut >= ymin && haut <= ymax) || (bas >= ymin && bas <= ymax);
}

TPoint TDessinDsT::Centre() const
{
    if (IsArc())
        return A1;
    TPoint m;
    MilieuPoints(A1, A2, m);
    return m;
}

void TDessinDsT::VersArc(TArc& AArcCible) const
{
    AArcCible.Pos = A1;
    AArcCible.Debut = A2.X;
    AArcCible.Fin = A2.Y;
    AArcCible.Color = Style.ColorT;
    AArcCible.Rayon = Style.ColorInt;
    AArcCible.Width = Style.Width;
    switch (Tipe) {
    case dst_arcExt:
        AArcCible.Style = asExt;
        break;
    case dst_arcCam:
        AArcCible.Style = asCam;
        break;
    case dst_arcPle:
        AArcCible.Style = asPle;
        break;
    default:
        break;
    }
    // The group is always reset to 0, whatever the target arc held.
    AArcCible.Gr = 0;
}

void TDessinDsT::DepuisArc(const TArc& AArcSource)
{
    A1 = AArcSource.Pos;
    A2 = TPoint(AArcSource.Debut, AArcSource.Fin);
    switch (AArcSource.Style) {
    case asCam:
        Tipe = dst_arcCam;
        break;
    case asPle:
        Tipe = dst_arcPle;
        break;
    default:
        Tipe = dst_arcExt;
        break;
    }
    Style.ColorT = AArcSource.Color;
    Style.ColorInt = AArcSource.Rayon;
    Style.Width = AArcSource.Width;
    // The line pattern and fill style are forced whatever the drawing held before; StyleR is left
    // as it was.
    Style.StyleL = pSolid;
    Style.BrushInt = bsClear;
}

void TDessinDsT::Ordonner()
{
    // Lines keep their direction and arcs their angles, so only box shapes are reordered: A1 (500,
    // 100) and A2 (200, 400) become A1 (200, 100) and A2 (500, 400).
    if (Tipe != dst_rect && Tipe != dst_recA && Tipe != dst_cerc)
        return;
    const TPoint hg(std::min(A1.X, A2.X), std::min(A1.Y, A2.Y));
    const TPoint bd(std::max(A1.X, A2.X), std::max(A1.Y, A2.Y));
    A1 = hg;
    A2 = bd;
}

bool TDessinDsT::DessinValide() const
{
    switch (Tipe) {
    case dst_rect:
    case dst_lign:
    case dst_cerc:
        // (0, 0)-(100, 0) passes for a rectangle, a line or an ellipse but fails for a rounded
        // rectangle, which needs both a width and a height.
        return A1 != A2;
    case dst_recA:
        return A1.X != A2.X && A1.Y != A2.Y;
    case dst_arcExt:
    case dst_arcCam:
    case dst_arcPle:
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

bool TDessinDsT::RadiusRoundRectValide(int AArcRadius) const
{
    // The differences are taken in 64 bits so that opposite extremes of int do not overflow.
    // Example: (0, 0)-(1000, 300) gives 300, which passes for a radius of 300 but not for the 400
    // that DessinerDessinDsT asks.
    const int64_t l = std::llabs(int64_t(A2.X) - A1.X);
    const int64_t h = std::llabs(int64_t(A2.Y) - A1.Y);
    return std::min(l, h) >= AArcRadius;
}

QString TDessinDsT::TexteNature() const
{
    return TexteNatureDessinDsT(Tipe);
}

QString TDessinDsT::TexteInfo(const QString& ATexteFolio) const
{
    QString t = ATexteFolio + QStringLiteral(", ") + TexteNature() + QStringLiteral(", ");
    // An arc describes itself through TArc.TexteInfo, since its raw fields are not two points.
    if (IsArc()) {
        TArc a;
        VersArc(a);
        return t + a.TexteInfo();
    }
    return t + PointEnTexteCrochets(A1) + PointEnTexteCrochets(A2) + QStringLiteral(", ")
           + DescriptionTraitStyle(Style);
}

// ---- TDessinDaT -------------------------------------------------------------

TDessinDaT::TDessinDaT(const QString& LigneFichier) : TCustomDessin(0)
{
    // Field order: points 0 to 3, kind 4, text position 5 and 6, folio 7, style 8 to 13, text 14,
    // font 15 to 19, DAttache 20; the kind keeps its low byte.
    const TListeChamps f = ChampsLigne(LigneFichier);
    A1 = TPoint(f.Entier(0), f.Entier(1));
    A2 = TPoint(f.Entier(2), f.Entier(3));
    Tipe = TDessinAvecTexte(f.Entier(4) & 0xFF);
    PosT = TPoint(f.Entier(5), f.Entier(6));
    SetFolio(f.Entier(7));
    Style = TraitStyleChamps(f, 8);
    Text = f[14];
    Police = PoliceChamps(f, 15);
    DAttache = f.Entier(20);
}

QString TDessinDaT::EcrireFichier() const
{
    // Text and font name are written through ChampTexteSur and PoliceEnTexteSure so that the text
    // cannot break the line; field 21 is a trailing 0 that the constructor does not read.
    return PointEnTexte(A1) + PointEnTexte(A2) + ChampEntier(Tipe) + PointEnTexte(PosT) + ChampEntier(GetFolio())
           + TraitStyleEnTexte(Style) + ChampTexteSur(Text) + PoliceEnTexteSure(Police) + ChampEntier(DAttache)
           + ChampEntier(0);
}

void TDessinDaT::Assign(const TAncetre& Source)
{
    const TDessinDaT& s = TranstypageVerifie<TDessinDaT>(Source);
    TCustomDessin::Assign(s);
    Tipe = s.Tipe;
    PosT = s.PosT;
    Text = s.Text;
    Police = s.Police;
    DAttache = s.DAttache;
}

TDessinDaT* TDessinDaT::Dupliquer() const
{
    // As for TDessinDsT: the duplicate starts empty, takes every field through Assign and is owned
    // by the caller.
    auto* d = new TDessinDaT(0);
    d->Assign(*this);
    return d;
}

void TDessinDaT::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    TCustomDessin::Agrandir(Coef, Plus, AdirHV);
    // PosT scales like a point, the font height and DAttache as single lengths, so the text size
    // and the attach lines follow the drawing.
    EchellePointAxe(PosT, Plus, AdirHV, Coef);
    EchelleCoordonnee(Police.Haut, Plus, Coef);
    EchelleCoordonnee(DAttache, Plus, Coef);
}

void TDessinDaT::Deplacer(TPoint Dep)
{
    TCustomDessin::Deplacer(Dep);
    // The text position moves with the points, so the label keeps its place beside the line.
    AjouterPoint(PosT, Dep);
}

// Empty like the base, so a mirror leaves PosT and the font unchanged as well as the points.
void TDessinDaT::Miroir2D(TPoint, bool)
{
}

void TDessinDaT::Tourner(TPoint Paxe, int Angle)
{
    TCustomDessin::Tourner(Paxe, Angle);
    // PosT turns about the same axis; the font angle is not changed here.
    TournerPoint(PosT, Paxe, Angle);
}

void TDessinDaT::CalculerTaille(TTaille& Taille) const
{
    TCustomDessin::CalculerTaille(Taille);
    // CalculerPointCotation puts E at A1 and F at A2, so the two added points leave the box of A1
    // and A2 as it is.
    if (Tipe != dat_flCc)
        return;
    T6Points t6;
    CalculerPointCotation(t6);
    for (TPoint p : {t6.E, t6.F}) {
        Taille.Xmin = std::min(Taille.Xmin, p.X);
        Taille.Ymin = std::min(Taille.Ymin, p.Y);
        Taille.Xmax = std::max(Taille.Xmax, p.X);
        Taille.Ymax = std::max(Taille.Ymax, p.Y);
    }
}

void TDessinDaT::Ordonner()
{
    // Only function boxes are reordered; arrows keep their direction, which sets where the
    // arrowheads go.
    if (Tipe != dat_fct)
        return;
    const TPoint hg(std::min(A1.X, A2.X), std::min(A1.Y, A2.Y));
    const TPoint bd(std::max(A1.X, A2.X), std::max(A1.Y, A2.Y));
    A1 = hg;
    A2 = bd;
}

QString TDessinDaT::TexteCotation(double AFacteurEchelle) const
{
    // A scale of 0 (an unset document scale) would give an infinite length.
    const double facteur = (AFacteurEchelle == 0 || !std::isfinite(AFacteurEchelle)) ? 1.0 : AFacteurEchelle;
    return ReelEnTexte(2, Longueur() / (facteur * 100)) + QStringLiteral(" mm");
}

void TDessinDaT::SynchroniserCotation(double AFacteurEchelle)
{
    Text = TexteCotation(AFacteurEchelle);
}

void TDessinDaT::SynchroniserPoliceAngle()
{
    // AngleI runs from 0 to 180 and does not tell whether A2 is above or below A1, so the Y order
    // picks the formula. With y growing down, A1 (0, 0) and A2 (100, 100) give a = 45 and angle
    // -45; A1 (0, 100) and A2 (100, 0) give +45; A1 (100, 0) and A2 (0, 100) give a = 135 and
    // angle 45.
    const int a = AngleI();
    if (A1.Y < A2.Y)
        Police.Angle = a <= 90 ? -a : 180 - a;
    else
        Police.Angle = a <= 90 ? a : a + 180;
}

void TDessinDaT::AffecterPoliceSelonDessin()
{
    switch (Tipe) {
    case dat_fct:
    case dat_flI:
        Police.Angle = 0;
        break;
    case dat_flV:
    case dat_flD:
        SynchroniserPoliceAngle();
        break;
    default:
        break;
    }
}

void TDessinDaT::PositionnerTexteInitial(bool ASynchroniserPoliceAngle)
{
    switch (Tipe) {
    case dat_fct:
        // The text of a function box starts 100 units (1 mm) right of the box's left edge, on its
        // top edge.
        PosT = TPoint(AddChk(std::min(A1.X, A2.X), 100), std::min(A1.Y, A2.Y));
        break;
    case dat_flI:
        // The text of a current arrow sits at A2, where its head is.
        PosT = A2;
        break;
    case dat_flCc:
        MilieuPoints(A1, A2, PosT);
        if (IsHorizontal()) {
            Police.Angle = 0;
            // Horizontal: the text is raised by DAttache plus half the font height, y growing
            // down; midpoint y 1000, DAttache 500 and height 300 give 350.
            PosT.Y = SubChk(SubChk(PosT.Y, DAttache), Police.Haut / 2);
        } else if (IsVertical()) {
            Police.Angle = 90;
            // Vertical: angle 90 and X moved right by DAttache less half the height; x 1000,
            // DAttache 500 and height 300 give 1350. An oblique one keeps the plain midpoint.
            PosT.X = SubChk(AddChk(PosT.X, DAttache), Police.Haut / 2);
        }
        break;
    case dat_flV:
    case dat_flD:
    case dat_flCs:
        // (max + min) div 2 on each axis is the truncated midpoint.
        MilieuPoints(A1, A2, PosT);
        if (ASynchroniserPoliceAngle)
            SynchroniserPoliceAngle();
        if (Tipe == dat_flCs) {
            // The text moves one font height along the direction 90 - Angle degrees: angle 0 gives
            // cos 0 and sin 1, so PosT moves up by Police.Haut.
            const double a = (90.0 - Police.Angle) * std::numbers::pi / 180.0;
            PosT = TPoint(SubChk(PosT.X, Round(std::cos(a) * Police.Haut)),
                          SubChk(PosT.Y, Round(std::sin(a) * Police.Haut)));
        } else if (IsVertical()) {
            // A vertical voltage or double arrow has its text 100 units (1 mm) to the right of the
            // midpoint.
            PosT.X = AddChk(PosT.X, 100);
        }
        break;
    }
}

bool TDessinDaT::CalculerPointCotation(T6Points& AT6) const
{
    AT6.C = AT6.E = AT6.G = A1;
    AT6.D = AT6.F = AT6.H = A2;
    return true;
}

bool TDessinDaT::PointSur(TPoint APg, TPositionSD& Pos) const
{
    T6Points t6;
    CalculerPointCotation(t6);
    bool sur = false;
    // Only axis-aligned arrows are tested against C-D; an oblique one returns false with pNul, and
    // a horizontal or vertical one sets pFle even when the point is off the segment.
    if (IsHorizontal())
        sur = PointSurSegmentHorizontal(APg, t6.C, t6.D);
    else if (IsVertical())
        sur = PointSurSegmentVertical(APg, t6.C, t6.D);
    else {
        Pos = pNul;
        return false;
    }
    Pos = pFle;
    return sur;
}

TQuadrant TDessinDaT::Quadrant(TPoint AP) const
{
    // The tests are strict, so a point with X equal to A1.X takes the qdNE or qdSE side, and one
    // with Y equal to A1.Y takes qdSo or qdSE.
    if (AP.X < A1.X)
        return AP.Y > A1.Y ? qdNO : qdSo;
    return AP.Y > A1.Y ? qdNE : qdSE;
}

QString TDessinDaT::TexteNature() const
{
    return TexteNatureDessinDaT(Tipe);
}

QString TDessinDaT::TexteInfo(const QString& ATexteFolio) const
{
    QString t = ATexteFolio + QStringLiteral(", ") + TexteNature() + QStringLiteral(", ") + Text
                + QStringLiteral(", Pos.=") + PointEnTexteCrochets(A1) + PointEnTexteCrochets(A2)
                + QStringLiteral(", PosT.=") + PointEnTexteCrochets(PosT) + QStringLiteral(", ")
                + DescriptionTraitStyle(Style) + QStringLiteral(", ") + DescriptionPolice(Police);
    if (Tipe == dat_flCc)
        t += QStringLiteral(", Longueur ligne d'attache=") + QString::number(DAttache / 100) + QStringLiteral(" mm");
    return t;
}

// ---- TListDst ---------------------------------------------------------------

void TListDst::SupprimerPoint()
{
    // Going from the end keeps the indices still to visit valid after FreeDelete removes an entry.
    for (int i = Count() - 1; i >= 0; --i) {
        const TDessinDsT* d = Dessin(i);
        if (d && d->IsPoint())
            FreeDelete(i);
    }
}

void TListDst::ModifierCouleur(TColor ANewColor)
{
    for (int i = 0; i < Count(); ++i)
        if (TDessinDsT* d = Dessin(i)) {
            d->Style.ColorT = ANewColor;
            if (!d->IsArc())
                d->Style.ColorInt = ANewColor;
        }
}

int TListDst::NbObjet(int AFolio, TNatureObjet ANatureObjet) const
{
    // Null entries are skipped and do not count.
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TDessinDsT* d = Dessin(i);
        if (d && d->GetFolio() == AFolio && d->NatureObjet == ANatureObjet)
            ++n;
    }
    return n;
}

namespace {

template <class Critere>
TDessinDsT* PlusLong(const TListDst& liste, Critere critere)
{
    // Starting from 0 with a strict comparison means a zero-length drawing is never chosen:
    // lengths 0, 300, 300, 200 give the second entry.
    TDessinDsT* meilleur = nullptr;
    double longueur = 0;
    for (int i = 0; i < liste.Count(); ++i) {
        TDessinDsT* d = liste.Dessin(i);
        if (!d || d->IsArc() || !critere(*d))
            continue;
        const double l = d->Longueur();
        if (l > longueur) {
            longueur = l;
            meilleur = d;
        }
    }
    return meilleur;
}

}  // namespace

TDessinDsT* TListDst::PlusLongHorizontal() const
{
    // IsHorizontal holds for any non-arc kind whose two Y values match, so a flat rectangle counts
    // as well as a line.
    return PlusLong(*this, [](const TDessinDsT& d) { return d.IsHorizontal(); });
}

TDessinDsT* TListDst::PlusLongVertical() const
{
    return PlusLong(*this, [](const TDessinDsT& d) { return d.IsVertical(); });
}

void TListDst::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Null entries sort first; they carry no key.
    auto cle = [ACode](const TAncetre* o) -> int64_t {
        const auto* d = static_cast<const TDessinDsT*>(o);
        if (!d)
            return INT64_MIN;
        // Keys are 64-bit so that INT64_MIN for a null entry stays below every coordinate, INT_MIN
        // included.
        return ACode == 1 ? d->A1.Y : d->A1.X;
    };
    if (ACode != 1 && ACode != 2)
        return;
    for (int i = 0; i < Count(); ++i)
        Dessin(i);  // EInvalidCast for an entry that is not a drawing
    // The comparator returns -1, 0 or 1 from the two keys.
    Sort([&cle](const TAncetre* a, const TAncetre* b) {
        const int64_t ka = cle(a);
        const int64_t kb = cle(b);
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    });
}

// ---- Drawing ----------------------------------------------------------------

namespace {

/// The rectangle of two pixel corners, normalised.
TRectPixel RectanglePixel(TPoint P1, TPoint P2)
{
    return TRectPixel(std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::max(P1.X, P2.X), std::max(P1.Y, P2.Y));
}

/// The outline of a rectangle by its pen style: solid, the program's own dots
/// (2) or dash-dot (3); no outline for the other styles.
void ContourRectangle(TCanvas& ACanvas, TPenStyle AStyleR, TPoint P1, TPoint P2)
{
    // The corners go round the rectangle, so side i runs from coins[i] to coins[(i + 1) % 4] and
    // the fourth side closes back to P1.
    const TPoint coins[4] = {P1, TPoint(P2.X, P1.Y), P2, TPoint(P1.X, P2.Y)};
    switch (AStyleR) {
    case psSolid:
        // A solid outline is one rectangle call; the patterned ones are drawn as four separate
        // sides.
        ACanvas.Rectangle(RectanglePixel(P1, P2));
        break;
    case psDot:
        for (int i = 0; i < 4; ++i)
            TracerPointille(ACanvas, coins[i], coins[(i + 1) % 4], 4);
        break;
    case psDashDot:
        for (int i = 0; i < 4; ++i)
            TracerTraitStyle(ACanvas, coins[i], coins[(i + 1) % 4], 30);
        break;
    default:
        break;
    }
}

/// The pen of an outline: its width, its pen style and its colour, with a
/// clear brush.
void StyloContour(TCanvas& ACanvas, const TTraitStyle& AStyle, int ALargeur)
{
    // The clear brush keeps the outline call from painting over the fill drawn just before.
    ACanvas.SetStylePinceau(bsClear);
    ACanvas.SetLargeurStylo(ALargeur);
    ACanvas.SetStyleStylo(AStyle.StyleR);
    ACanvas.SetCouleurStylo(CouleurSelonMode(AStyle.ColorT));
}

/// The dotted or dash-dot outline of a rounded rectangle or an ellipse: a
/// path stroked with a dash pattern of pen widths; any other pen style other
/// than solid strokes it solid.
void ContourArrondi(TCanvas& ACanvas, const TTraitStyle& AStyle, int ALargeur, TPoint P1, TPoint P2, bool AArrondi,
                    int ACoin)
{
    ACanvas.SetStylePinceau(bsClear);
    ACanvas.SetLargeurStylo(ALargeur);
    // The pen style stays solid and the dots come from the dash pattern; the style is set back to
    // solid once the path is stroked.
    ACanvas.SetStyleStylo(psSolid);
    // CouleurGDIPlus turns a negative system colour into black and clears the top byte of the
    // others.
    ACanvas.SetCouleurStylo(CouleurGDIPlus(CouleurSelonMode(AStyle.ColorT)));
    if (AStyle.StyleR == psDot)
        ACanvas.SetMotifStylo({3, 3, 3, 3});
    else if (AStyle.StyleR == psDashDot)
        ACanvas.SetMotifStylo({10, 3, 5, 3});
    const TRectPixel r = RectanglePixel(P1, P2);
    if (AArrondi) {
        // The width and height come from the normalised rectangle, so neither is negative.
        ACanvas.Chemin(CheminRectangleArrondi(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, float(ACoin)));
    } else {
        QPainterPath chemin;
        // Width and height are computed in double, so a very wide rectangle does not overflow an
        // int.
        chemin.addEllipse(QRectF(r.Left, r.Top, double(r.Right) - r.Left, double(r.Bottom) - r.Top));
        ACanvas.Chemin(chemin);
    }
    ACanvas.SetStyleStylo(psSolid);
}

void DessinerTexteDaT(TCanvas& ACanvas, const TDessinDaT& D)
{
    // The font height is scaled by FacteurTexte before it becomes a screen length.
    const int hauteur = LongueurEcran(double(D.Police.Haut) * ParamCanvas.FacteurTexte);
    // A height of 0 would be the canvas's default height, not nothing.
    if (hauteur == 0)
        return;
    TPoliceCanvas police;
    police.Nom = D.Police.Nom;
    // The canvas orientation is in tenths of a degree: angle 90 gives 900, and VersInt brings the
    // 64-bit product back to an int.
    police.Orientation = VersInt(int64_t(D.Police.Angle) * 10);
    police.Hauteur = HauteurPoliceSortie(hauteur);
    police.Style = D.Police.Style;
    police.Couleur = CouleurTexteSelonMode(D.Police.Color);
    ACanvas.SetPolice(police);
    ACanvas.SetAlignementTexte(D.IsCotationSimpleOuAvecLigne() ? 6 : 0);
    ACanvas.SetStylePinceau(bsClear);
    ACanvas.Texte(PointEcran(D.PosT), D.Text);
}

void DessinerGraphiqueDaT(TCanvas& ACanvas, const TDessinDaT& D)
{
    const TPoint P1 = PointEcran(D.A1);
    const TPoint P2 = PointEcran(D.A2);
    const int largeur = LongueurEcran(D.Style.Width * ParamCanvas.FacteurTrait);
    const TColor trait = CouleurSelonMode(D.Style.ColorT);
    const TColor fond = CouleurSelonMode(D.Style.ColorInt);
    ACanvas.SetStyleStylo(D.Style.StyleR);
    ACanvas.SetCouleurStylo(trait);
    ACanvas.SetCouleurPinceau(fond);
    // A patterned pen is 1 pixel wide; only a solid pen takes the scaled width.
    ACanvas.SetLargeurStylo(D.Style.StyleR != psSolid ? 1 : largeur);
    switch (D.Tipe) {
    case dat_fct:
        // The function box is filled, then outlined, with the same helpers as a plain rectangle.
        RemplirFormeDessin(ACanvas, 1, P1, P2, true, 0, fond, D.Style.BrushInt);
        StyloContour(ACanvas, D.Style, largeur);
        ContourRectangle(ACanvas, D.Style.StyleR, P1, P2);
        break;
    case dat_flV:
        ACanvas.Ligne(P1, P2);
        DessinerFleche(ACanvas, P1, P2, D.Style.ColorT);
        break;
    case dat_flI:
        // A current arrow draws only its head, with no line.
        DessinerFleche(ACanvas, P1, P2, D.Style.ColorT);
        break;
    case dat_flD:
    case dat_flCs:
        ACanvas.Ligne(P1, P2);
        DessinerFleche(ACanvas, P1, P2, D.Style.ColorT);
        DessinerFleche(ACanvas, P2, P1, D.Style.ColorT);
        break;
    case dat_flCc: {
        T6Points t6;
        D.CalculerPointCotation(t6);
        // Dp stands for point D, whose name is taken by the drawing parameter.
        const TPoint C = PointEcran(t6.C), Dp = PointEcran(t6.D), E = PointEcran(t6.E), F = PointEcran(t6.F),
                     G = PointEcran(t6.G), H = PointEcran(t6.H);
        // The two attach lines G-E and H-F first, then the arrow C-D with a head at each end.
        ACanvas.Ligne(G, E);
        ACanvas.Ligne(H, F);
        ACanvas.Ligne(C, Dp);
        DessinerFleche(ACanvas, C, Dp, D.Style.ColorT);
        DessinerFleche(ACanvas, Dp, C, D.Style.ColorT);
        break;
    }
    }
}

}  // namespace

TColor CouleurGDIPlus(TColor AColor)
{
    // Example: 0x12345678 gives 0x345678; any negative value gives clBlack.
    return AColor < 0 ? clBlack : TColor(AColor & 0xFFFFFF);
}

void RemplirFormeDessin(TCanvas& ACanvas, int AForme, TPoint P1, TPoint P2, bool ACoinValide, int ACoin, TColor AColor,
                        TBrushStyle AStyle)
{
    const TRectPixel r = RectanglePixel(P1, P2);
    // A solid fill gives the pen the brush colour, so the edge of the fill shows no other colour;
    // AForme 2 without a valid corner, or any value other than 1 or 2, gives an ellipse.
    if (AStyle == bsSolid) {
        ACanvas.SetStyleStylo(psSolid);
        ACanvas.SetLargeurStylo(1);
        ACanvas.SetCouleurStylo(AColor);
        ACanvas.SetStylePinceau(bsSolid);
        ACanvas.SetCouleurPinceau(AColor);
        if (AForme == 1)
            ACanvas.Rectangle(r);
        else if (AForme == 2 && ACoinValide)
            ACanvas.RectangleArrondi(r, ACoin, ACoin);
        else
            ACanvas.Ellipse(r);
        return;
    }
    if (AStyle < bsHorizontal || AStyle > bsDiagCross)
        return;  // clear, or a style no hatch has
    ACanvas.SetStyleStylo(psSolid);
    ACanvas.SetLargeurStylo(LongueurEcran(10));
    ACanvas.SetCouleurStylo(AColor);
    ACanvas.SetStylePinceau(bsClear);
    // Corners too small to round are an ellipse, for the hatch as for the
    // fill and the outline.
    const int forme = (AForme == 2 && !ACoinValide) ? 3 : AForme;
    // With the clear brush only the hatch lines are drawn; no polygon points are passed, 0 and an
    // empty span.
    HachurerForme(ACanvas, forme, r, 0, {}, ACoin, LongueurEcran(200), AStyle);
}

void HachurerPolygone(TCanvas& ACanvas, int AForme, const TRectPixel& ARect, int ANbPoints,
                      std::span<const TPoint> APoints, TColor AColor, TBrushStyle AStyle)
{
    ACanvas.SetStyleStylo(psSolid);
    ACanvas.SetLargeurStylo(LongueurEcran(10));
    ACanvas.SetCouleurStylo(AColor);
    ACanvas.SetStylePinceau(bsClear);
    // The same pen as the hatch branch of RemplirFormeDessin, with the polygon points and a corner
    // size of 0.
    HachurerForme(ACanvas, AForme, ARect, ANbPoints, APoints, 0, LongueurEcran(200), AStyle);
}

void DessinerDessinDsT(TCanvas& ACanvas, const TDessinDsT& ADessin)
{
    const TTraitStyle& s = ADessin.Style;
    // An arc keeps its geometry in the fields, so it is drawn through TArc and DessinerArc rather
    // than from two screen points.
    if (ADessin.IsArc()) {
        TArc a;
        ADessin.VersArc(a);
        DessinerArc(ACanvas, a);
        return;
    }
    const TPoint P1 = PointEcran(ADessin.A1);
    const TPoint P2 = PointEcran(ADessin.A2);
    const int largeur = LongueurEcran(s.Width * ParamCanvas.FacteurTrait);
    const TColor fond = CouleurSelonMode(s.ColorInt);
    switch (ADessin.Tipe) {
    case dst_rect:
        ACanvas.SetCouleurPinceau(fond);
        RemplirFormeDessin(ACanvas, 1, P1, P2, true, 0, fond, s.BrushInt);
        StyloContour(ACanvas, s, largeur);
        ContourRectangle(ACanvas, s.StyleR, P1, P2);
        break;
    case dst_recA:
    case dst_cerc: {
        const bool rect = ADessin.Tipe == dst_recA;
        // The corner size follows the zoom: a zoom of 2 gives 8.
        const int coin = Round(ParamCanvas.Zoom * 4);
        // A rounded rectangle with a side under 400 (4 mm) is drawn as an ellipse in fill and
        // outline alike: 1000 by 300 fails the test.
        const bool arrondi = rect && ADessin.RadiusRoundRectValide(400);
        ACanvas.SetCouleurPinceau(fond);
        RemplirFormeDessin(ACanvas, rect ? 2 : 3, P1, P2, arrondi, coin, fond, s.BrushInt);
        // Dotted and dash-dot outlines of these shapes go through a stroked path with a dash
        // pattern instead of the canvas pen style.
        if (s.StyleR != psSolid) {
            ContourArrondi(ACanvas, s, largeur, P1, P2, arrondi, coin);
            break;
        }
        StyloContour(ACanvas, s, largeur);
        if (arrondi)
            ACanvas.RectangleArrondi(RectanglePixel(P1, P2), coin, coin);
        else
            ACanvas.Ellipse(RectanglePixel(P1, P2));
        break;
    }
    case dst_lign:
        // The brush colour is what shows between the dots of a dotted pen.
        ACanvas.SetCouleurPinceau(ParamCanvas.Mode == ngColor ? ParamCanvas.CouleurFond : clWhite);
        ACanvas.SetLargeurStylo(largeur);
        ACanvas.SetCouleurStylo(CouleurSelonMode(s.ColorT));
        ACanvas.SetStyleStylo(psSolid);
        // The three point patterns pass a spacing of 4, 8 or 12 to TracerPointille.
        switch (s.StyleL) {
        case pSolid:
            ACanvas.Ligne(P1, P2);
            break;
        case pPoint1:
            TracerPointille(ACanvas, P1, P2, 4);
            break;
        case pPoint2:
            TracerPointille(ACanvas, P1, P2, 8);
            break;
        case pPoint3:
            TracerPointille(ACanvas, P1, P2, 12);
            break;
        case pDot:
            // pDot switches to the canvas's own dotted pen, 1 pixel wide, and clears the brush set
            // above.
            ACanvas.SetLargeurStylo(1);
            ACanvas.SetStyleStylo(psDot);
            ACanvas.SetStylePinceau(bsClear);
            ACanvas.Ligne(P1, P2);
            break;
        case pDashDot:
            TracerTraitStyle(ACanvas, P1, P2, 30);
            break;
        default:
            break;  // the custom dashes are not drawn for drawings
        }
        break;
    default:
        break;
    }
}

void DessinerDessinDaT(TCanvas& ACanvas, const TDessinDaT& ADessin, int APartie)
{
    switch (APartie) {
    case 0:
        // The graphics first: a filled function box would otherwise cover
        // its own text.
        DessinerGraphiqueDaT(ACanvas, ADessin);
        DessinerTexteDaT(ACanvas, ADessin);
        break;
    case 1:
        DessinerTexteDaT(ACanvas, ADessin);
        break;
    case 2:
        // Parts 2 and 3 split the texts by IsTexteH, so a pass with each writes every text exactly
        // once.
        if (ADessin.IsTexteH())
            DessinerTexteDaT(ACanvas, ADessin);
        break;
    case 3:
        if (!ADessin.IsTexteH())
            DessinerTexteDaT(ACanvas, ADessin);
        break;
    case 4:
        DessinerGraphiqueDaT(ACanvas, ADessin);
        break;
    default:
        break;
    }
}
