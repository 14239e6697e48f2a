/*
 * Tests TArc, covering bounding boxes, rotations and mirrors, hit testing, angles and points,
 * linearisation and the file line format. Arcs are built by the Arc helper from a centre, a radius
 * and start and end angles in degrees, with a width of 20. Sur places test points by angle and
 * distance with y growing downward, which is the orientation the expected boxes use. TPoints is a
 * point list that calls FreeObjetPointe when destroyed, and it receives the linearisation output.
 */
#include "foundation/erreurs.h"
#include "model/arc.h"
#include "model/listpoint.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>

namespace {

// The field separator of a file line; Ligne puts it after every field, including the last.
const QString P = QStringLiteral("\u00B7");

QString Ligne(std::initializer_list<const char*> champs)
{
    QString s;
    for (const char* c : champs)
        s += QString::fromUtf8(c) + P;
    return s;
}

TArc Arc(int debut, int fin, int rayon = 100, TArcStyle style = asExt, TPoint pos = TPoint(0, 0))
{
    // The width of 20 is what TexteInfo shows as 0.2mm.
    return TArc(pos, rayon, debut, fin, 20, style);
}

/// The point at `angle` degrees and `distance` from the centre of an arc.
TPoint Sur(const TArc& a, double angle, double distance)
{
    const double r = angle * std::numbers::pi / 180;
    // Y is subtracted, so 90 degrees lies above the centre on screen.
    return TPoint(int(std::lround(a.Pos.X + distance * std::cos(r))),
                  int(std::lround(a.Pos.Y - distance * std::sin(r))));
}

class TPoints : public TListPoint
{
public:
    ~TPoints() override { FreeObjetPointe(); }
};

}  // namespace

TEST(Arc, BoitesEnglobantes)
{
    struct Cas
    {
        int debut, fin;
        TArcStyle style;
        TTaille attendu;
    };
    const Cas cas[] = {
        {0, 90, asExt, {0, -100, 100, 0}},
        {0, 90, asCam, {0, -100, 100, 0}},
        {10, 80, asExt, {17, -98, 98, -17}},  // the centre is not in the box
        {10, 80, asPle, {0, -98, 98, 0}},     // filled: it is
        {0, 360, asExt, {-100, -100, 100, 100}},
        {270, 270, asExt, {-100, -100, 100, 100}},  // a full circle after a rotation
        {180, 180, asExt, {-100, -100, 100, 100}},
        {270, 90, asExt, {0, -100, 100, 100}},  // crossing 0 degrees
        {90, 180, asExt, {-100, -100, 0, 0}},
        {90, 360, asExt, {-100, -100, 100, 100}},  // passes left, bottom and right
        {-90, 90, asExt, {0, -100, 100, 100}},     // angles read from a file, taken modulo 360
    };
    // Worked case 10..80: 100·cos 10° = 98 and 100·sin 10° = 17, so the box runs 17..98 across and
    // -98..-17 down, and the centre is added only when the arc is filled.
    for (const Cas& c : cas) {
        TTaille t;
        Arc(c.debut, c.fin, 100, c.style).CalculerTaille(t);
        EXPECT_EQ(t, c.attendu) << c.debut << ".." << c.fin;
    }
    TTaille t;
    // The box moves with the centre: x 1000..1100 and y 1900..2000.
    Arc(0, 90, 100, asExt, TPoint(1000, 2000)).CalculerTaille(t);
    EXPECT_EQ(t, TTaille(1000, 1900, 1100, 2000));
    // A full circle whose right edge would go past INT_MAX throws EDravolin.
    EXPECT_THROW(Arc(0, 360, 100, asExt, TPoint(INT_MAX - 50, 0)).CalculerTaille(t), EDravolin);
}

TEST(Arc, RotationsEtMiroirsRestentDans0a360)
{
    struct Cas
    {
        int debut, fin;
        int op;  // 0 Tourner, 1 Miroir2D Hori, 2 Miroir2D vertical
        int angle;
        int debutAttendu, finAttendue;
    };
    const Cas cas[] = {
        {0, 90, 0, 90, 270, 360},   {0, 360, 0, 90, 270, 270},  {0, 90, 0, -90, 90, 180},  {0, 90, 0, 180, 180, 270},
        {30, 60, 0, 450, 300, 330}, {0, 90, 1, 0, 90, 180},     {0, 360, 1, 0, 180, 180},  {0, 360, 2, 0, 0, 360},
        {0, 90, 2, 0, 270, 360},    {180, 270, 1, 0, 270, 360}, {10, 350, 1, 0, 190, 170},
    };
    // Tourner takes the angle from both ends modulo 360, as 30..60 turned by 450 gives 300..330. A
    // horizontal mirror maps a..b to 180-b..180-a and a vertical one to -b..-a, and an end that
    // comes to 0 is kept as 360.
    for (const Cas& c : cas) {
        TArc a = Arc(c.debut, c.fin);
        if (c.op == 0)
            a.Tourner(TPoint(0, 0), c.angle);
        else
            a.Miroir2D(TPoint(0, 0), c.op == 1);
        EXPECT_EQ(a.Debut, c.debutAttendu) << c.debut << ".." << c.fin << " op " << c.op << " " << c.angle;
        EXPECT_EQ(a.Fin, c.finAttendue) << c.debut << ".." << c.fin << " op " << c.op << " " << c.angle;
    }

    // The mirrored full circle is still a full circle, boxed and hit as one.
    TArc cercle = Arc(0, 360);
    // The mirror gives 180..180, which IsCercle still treats as a full circle.
    cercle.Miroir2D(TPoint(0, 0), true);
    EXPECT_TRUE(cercle.IsCercle());
    TTaille t;
    cercle.CalculerTaille(t);
    EXPECT_EQ(t, TTaille(-100, -100, 100, 100));

    TArc a = Arc(0, 90, 100, asExt, TPoint(100, 0));
    a.Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(a.Pos, TPoint(0, 100));
    // The centre at (0,100) does not move under this scaling.
    a.Agrandir(2, true, dirH);
    EXPECT_EQ(a.Pos, TPoint(0, 100));
    EXPECT_EQ(a.Rayon, 200);  // the radius follows whatever the axes
}

TEST(Arc, TestDeProximite)
{
    const TArc quart = Arc(0, 90, 1000);
    struct Cas
    {
        double angle, distance;
        bool touche;
        TPositionSD pos;
    };
    const Cas cas[] = {
        {5, 1000, true, pBout1}, {45, 1000, true, pEntre},  {85, 1003, true, pBout2}, {180, 1000, false, pNul},
        {45, 1100, false, pNul}, {355, 1000, true, pBout1}, {270, 1000, false, pNul},
    };
    // dmin starts at 20 and must be lower after a hit; 355°, just before the start, still hits and
    // counts as the start end.
    for (const Cas& c : cas) {
        TPositionSD pos = pNul;
        double dmin = 20;
        EXPECT_EQ(quart.PointSurArc(Sur(quart, c.angle, c.distance), pos, dmin), c.touche) << c.angle;
        if (c.touche) {
            EXPECT_EQ(pos, c.pos) << c.angle;
            EXPECT_LT(dmin, 20);
        }
    }

    // An arc ending at 360 is hit at its end just past 0 degrees.
    const TArc finA360 = Arc(270, 360, 1000);
    TPositionSD pos;
    double dmin = 20;
    EXPECT_TRUE(finA360.PointSurArc(Sur(finA360, 0, 1000), pos, dmin));
    EXPECT_EQ(pos, pBout2);

    // A full circle turned by 90 degrees (270..270) is hit anywhere.
    TArc cercle = Arc(0, 360, 1000);
    // 0..360 turned by 90 becomes 270..270, a zero span that must still hit everywhere.
    cercle.Tourner(TPoint(0, 0), 90);
    for (double angle : {0.0, 100.0, 200.0, 300.0}) {
        dmin = 20;
        EXPECT_TRUE(cercle.PointSurArc(Sur(cercle, angle, 1000), pos, dmin)) << angle;
        EXPECT_EQ(pos, pEntre);
    }

    // Filled: anywhere in the disc, Dmin becomes the depth inside the edge.
    const TArc plein = Arc(0, 90, 1000, asPle);
    dmin = 20;
    // 200° lies outside the quarter's angles, yet the filled arc is still hit.
    EXPECT_TRUE(plein.PointSurArc(Sur(plein, 200, 500), pos, dmin));
    EXPECT_EQ(pos, pEntre);
    EXPECT_NEAR(dmin, 520, 1);

    // (3,4) is exactly 5 from the centre, so a limit of 5 includes it and 4.9 does not.
    EXPECT_TRUE(quart.PointSurCentre(TPoint(3, 4), 5));
    EXPECT_FALSE(quart.PointSurCentre(TPoint(3, 4), 4.9));
}

TEST(Arc, AnglesEtPoints)
{
    const TArc a = Arc(0, 90, 1000);
    // (0,500) lies below the centre because y grows downward, hence 270.
    EXPECT_EQ(a.Alpha(TPoint(0, 500)), 270);  // straight below the centre
    // For a point at 47°, Alpha returns 45, not the exact angle.
    EXPECT_EQ(a.Alpha(Sur(a, 47, 1000)), 45);
    // The centre itself gives 0.
    EXPECT_EQ(a.Alpha(TPoint(0, 0)), 0);
    EXPECT_EQ(a.PointDebut(), TPoint(1000, 0));
    EXPECT_EQ(a.PointFin(), TPoint(0, -1000));
    EXPECT_EQ(a.AngleCanvas(), 90);
    EXPECT_EQ(a.AngleBulge(), 90);
    // Bulge is the tangent of a quarter of the 90° span.
    EXPECT_NEAR(a.Bulge(), std::tan(22.5 * std::numbers::pi / 180), 1e-12);
    // A full circle has a bulge of 0.
    EXPECT_EQ(Arc(0, 360).Bulge(), 0);
    // 270..90 crosses 0°, a span of 180.
    EXPECT_EQ(Arc(270, 90).AngleBulge(), 180);

    // A negative radius and the reversed span 360..0 are put back as 0..360 with a radius of 50.
    TArc s = Arc(360, 0, -50);
    s.Simplifier();
    EXPECT_EQ(s.Debut, 0);
    EXPECT_EQ(s.Fin, 360);
    EXPECT_EQ(s.Rayon, 50);
    // The zero span 45..45 becomes the full circle 0..360.
    TArc e = Arc(45, 45);
    e.Simplifier();
    EXPECT_EQ(e.Debut, 0);
    EXPECT_EQ(e.Fin, 360);

    EXPECT_EQ(a.TexteInfo(), QStringLiteral("[0,0], Rayon=1000, Début=0°, Fin=90°, Epaisseur=0.2mm, Style=Extérieur"));
}

TEST(Arc, Linearisation)
{
    TPoints l;
    Arc(0, 90, 1000, asExt, TPoint(10, 10)).Lineariser(l, std::numbers::pi / 4, true);
    ASSERT_EQ(l.Count(), 5);  // 0, 45, 90, then one step past the end, then the centre
    EXPECT_EQ(l.GetPoint(0), TPoint(1010, 10));
    // 1000·cos 45° = 707, so x is 10+707 = 717 and y is 10-707 = -697.
    EXPECT_EQ(l.GetPoint(1), TPoint(717, -697));
    EXPECT_EQ(l.GetPoint(2), TPoint(10, -990));
    // This is the step past the end, at 135°.
    EXPECT_EQ(l.GetPoint(3), TPoint(-697, -697));
    EXPECT_EQ(l.GetPoint(4), TPoint(10, 10));

    TPoints cercle;
    // A full circle in quarter steps gives five points from 0 to 360 plus one past the end, 6 in
    // all, with no centre because the flag is false.
    Arc(270, 270, 100).Lineariser(cercle, std::numbers::pi / 2, false);
    EXPECT_EQ(cercle.Count(), 6);
    TPoints bizarre;  // a span of many turns read from a file is one turn
    // A span of 7200 degrees gives the same 6 points as a single turn.
    Arc(0, 7200, 100).Lineariser(bizarre, std::numbers::pi / 2, false);
    EXPECT_EQ(bizarre.Count(), 6);
    // A step of 0 throws ERangeError.
    EXPECT_THROW(Arc(0, 90).Lineariser(l, 0, false), ERangeError);
}

TEST(Arc, LigneDeFichier)
{
    // The fields are read in order as x, y, radius, start, end, width, style, colour, Gr and one
    // more; the radius -300 is read as 300, and Gr reads as 0 although the line holds 4.
    TArc a(Ligne({"100", "-200", "-300", "10", "80", "15", "2", "65280", "4", "0"}));
    EXPECT_EQ(a.Pos, TPoint(100, -200));
    EXPECT_EQ(a.Rayon, 300);
    EXPECT_EQ(a.Debut, 10);
    EXPECT_EQ(a.Fin, 80);
    EXPECT_EQ(a.Width, 15);
    EXPECT_EQ(a.Style, asPle);
    EXPECT_EQ(a.Color, 65280);
    EXPECT_EQ(a.Gr, 0);
    // Written back, the radius is positive and Gr is 0.
    EXPECT_EQ(a.EcrireFichier(), Ligne({"100", "-200", "300", "10", "80", "15", "2", "65280", "0", "0"}));
    std::unique_ptr<TArc> d(a.Dupliquer());
    EXPECT_EQ(d->EcrireFichier(), a.EcrireFichier());

    // Seven fields throw EListError and a non-number throws EConvertError; INT_MIN as the radius
    // throws EIntOverflow, since its absolute value does not fit an int.
    EXPECT_THROW(TArc(Ligne({"1", "2", "3", "4", "5", "6", "7"})), EListError);
    EXPECT_THROW(TArc(Ligne({"1", "2", "3", "4", "5", "6", "7", "z"})), EConvertError);
    EXPECT_THROW(TArc(Ligne({"1", "2", "-2147483648", "4", "5", "6", "7", "8"})), EIntOverflow);

    TArc defaut;
    EXPECT_EQ(defaut.Width, 20);
    EXPECT_EQ(defaut.Color, 0xFF0000);
    // AssignCarac copies the style but leaves the radius at 0.
    defaut.AssignCarac(a);
    EXPECT_EQ(defaut.Style, asPle);
    EXPECT_EQ(defaut.Rayon, 0);
}
