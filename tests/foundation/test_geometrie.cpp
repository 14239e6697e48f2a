/*
 * Tests the integer geometry helpers on TPoint and TTaille: rotation, mirroring, scaling, grid
 * snapping, distances, nearness to segments, rectangles and circles, bounding boxes, zoom steps
 * and text forms. Most tests are tables: each case copies its input, passes it by reference to the
 * helper and compares the result. The overflow cases tell the two errors apart. Exact integer
 * paths raise EIntOverflow, and results computed in floating point that fall out of range raise
 * ERangeError.
 */
#include "foundation/erreurs.h"
#include "foundation/geometrie.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <numbers>

TEST(TournerPoint, QuartsDeTourExactsEtAutresAngles)
{
    struct Cas
    {
        TPoint p;
        TPoint centre;
        int angle;
        TPoint attendu;
    };
    // Every case turns (500, 400), which lies 100 units right of the centre; a positive quarter
    // turn takes it towards positive Y.
    const TPoint c(400, 400);
    const Cas cas[] = {
        {{500, 400}, c, 90, {400, 500}},
        {{500, 400}, c, -270, {400, 500}},
        {{500, 400}, c, 270, {400, 300}},
        {{500, 400}, c, -90, {400, 300}},
        {{500, 400}, c, 180, {300, 400}},
        {{500, 400}, c, -180, {300, 400}},
        {{500, 400}, c, 45, {471, 471}},
        // Angle 0 goes through the general branch: the point's own angle is
        // rounded to 20 degrees first.
        {{500, 437}, c, 0, {500, 436}},
        // Below the x axis the own angle is negative: -45 + 45 = 0.
        {{500, 300}, c, 45, {541, 400}},
        // The centre itself does not move.
        {c, c, 45, c},
        // A full turn goes through the general branch too.
        {{-100, 0}, {0, 0}, 360, {-100, 0}},
    };
    // Worked angle-0 case: (500, 437) lies at about 20.3 degrees and 106.6 units from the centre,
    // and at 20 degrees 106.6 × cos 20 ≈ 100 and 106.6 × sin 20 ≈ 36.5, hence (500, 436).
    for (const Cas& k : cas) {
        TPoint p = k.p;
        TournerPoint(p, k.centre, k.angle);
        EXPECT_EQ(p, k.attendu) << "angle " << k.angle << " from (" << k.p.X << ", " << k.p.Y << ")";
    }
}

TEST(TournerPoint, UnResultatHorsDes32BitsEstUneErreur)
{
    TPoint p(INT_MAX, 0);
    // The half-turn path gives 2 × (-10) - INT_MAX = -2147483667, which is below INT_MIN.
    EXPECT_THROW(TournerPoint(p, TPoint(-10, 0), 180), EIntOverflow);
    TPoint q(INT_MAX, 0);
    // The radius is about 2 × INT_MAX, so at 45 degrees Y comes to about 1.41 × INT_MAX, which no
    // int holds.
    EXPECT_THROW(TournerPoint(q, TPoint(-INT_MAX, 0), 45), ERangeError);
}

TEST(Points, MiroirMilieuDifference)
{
    TPoint p(10, 20);
    // Mirroring about X = 100 gives 2 × 100 - 10 = 190; with false the point is mirrored about Y =
    // -5 instead, giving 2 × (-5) - 20 = -30.
    MiroirPoint(p, TPoint(100, 0), true);
    EXPECT_EQ(p, TPoint(190, 20));
    MiroirPoint(p, TPoint(0, -5), false);
    EXPECT_EQ(p, TPoint(190, -30));
    // 2 x C.X overflows on its own, the result fits.
    TPoint grand(100, 0);
    // C.X is 1073741833, so the result is 2 × 1073741833 - 100 = 2147483566.
    MiroirPoint(grand, TPoint(INT_MAX / 2 + 10, 0), true);
    EXPECT_EQ(grand.X, 2147483566);
    TPoint trop(-10, 0);
    EXPECT_THROW(MiroirPoint(trop, TPoint(INT_MAX, 0), true), EIntOverflow);

    TPoint m;
    // The halves (1.5, -0.5) are truncated towards zero, giving (1, 0); equal extreme points do
    // not overflow either.
    MilieuPoints(TPoint(1, 1), TPoint(2, -2), m);
    EXPECT_EQ(m, TPoint(1, 0));
    MilieuPoints(TPoint(INT_MAX, INT_MIN), TPoint(INT_MAX, INT_MIN), m);
    EXPECT_EQ(m, TPoint(INT_MAX, INT_MIN));

    TPoint r;
    // The result is the second point minus the first: (15 - 10, 5 - 20).
    DifferencePoints(TPoint(10, 20), TPoint(15, 5), r);
    EXPECT_EQ(r, TPoint(5, -15));
    EXPECT_THROW(DifferencePoints(TPoint(-1, 0), TPoint(INT_MAX, 0), r), EIntOverflow);
    TPoint a(1, 2);
    AjouterPoint(a, TPoint(3, 4));
    EXPECT_EQ(a, TPoint(4, 6));
    EXPECT_THROW(AjouterPoint(a, TPoint(INT_MAX, 0)), EIntOverflow);
}

TEST(Echelle, DeuxExactSinonArrondiPair)
{
    struct Cas
    {
        int v;
        bool multiplier;
        double coef;
        int attendu;
    };
    // A coefficient of 2 works exactly, truncating towards zero (7 / 2 = 3, not 4); every other
    // coefficient rounds half to even, so 10 / 4 = 2.5 gives 2.
    const Cas cas[] = {
        {7, false, 2, 3},                          // halved, truncated
        {-7, false, 2, -3},                        // toward zero
        {7, true, 2, 14},      {5, true, 0.5, 2},  // 2.5 ties to even
        {7, true, 0.5, 4},                         // 3.5 ties to even
        {10, false, 4, 2},                         // 2.5
        {100, true, 1.5, 150}, {100, false, 3, 33},
    };
    for (const Cas& k : cas) {
        int v = k.v;
        EchelleCoordonnee(v, k.multiplier, k.coef);
        EXPECT_EQ(v, k.attendu) << k.v << (k.multiplier ? " x " : " / ") << k.coef;
    }
    int grand = INT_MAX / 2 + 1;
    // grand is 1073741824, so doubling reaches 2^31 on the exact path, while tripling fails on the
    // rounded path.
    EXPECT_THROW(EchelleCoordonnee(grand, true, 2), EIntOverflow);
    EXPECT_THROW(EchelleCoordonnee(grand, true, 3), ERangeError);

    TPoint p(10, 10);
    // dirH scales only X, dirV only Y and dirHV both; dividing (20, 20) by 4 gives (5, 5).
    EchellePointAxe(p, true, dirH, 2);
    EXPECT_EQ(p, TPoint(20, 10));
    EchellePointAxe(p, true, dirV, 2);
    EXPECT_EQ(p, TPoint(20, 20));
    EchellePointAxe(p, false, dirHV, 4);
    EXPECT_EQ(p, TPoint(5, 5));
}

TEST(Grille, AlignementTronqueVersZero)
{
    struct Cas
    {
        int v;
        double pas;
        int attendu;
    };
    // Snapping keeps the multiple nearer zero: 799 and -799 go to 400 and -400, and 80 on a 12.5
    // step gives 6 × 12.5 = 75.
    const Cas cas[] = {
        {450, 400, 400}, {799, 400, 400}, {-450, 400, -400}, {800, 400, 800}, {-799, 400, -400},
        {149, 50, 100},  {0, 400, 0},     {75, 12.5, 75},    {80, 12.5, 75},
    };
    for (const Cas& k : cas) {
        int v = k.v;
        AlignerCoordonneeSurGrille(v, k.pas);
        EXPECT_EQ(v, k.attendu) << k.v << " step " << k.pas;
    }
    TPoint p(450, -799);
    AlignerSurGrille(p, 400);
    EXPECT_EQ(p, TPoint(400, -400));
}

TEST(Grille, TestsSurGrille)
{
    struct Cas
    {
        int v;
        double pas;
        bool attendu;
    };
    // With step 50 a value within 2 of a multiple counts (102, 98, -98) and 103 does not; with
    // step 100 even 102 fails, and a zero step is never on the grid.
    const Cas surGrille[] = {
        {102, 50, true},
        {98, 50, true},
        {103, 50, false},
        {-98, 50, true},
        {100, 50, true},
        {102, 100, false},
        {300, 100, true},
        {-300, 100, true},
        // 63.5 still takes the tolerant test, 64 the exact one.
        {65, 63.5, true},
        {66, 64, false},
        {5, 0, false},
    };
    for (const Cas& k : surGrille)
        EXPECT_EQ(SurGrille(k.v, k.pas), k.attendu) << k.v << " step " << k.pas;

    EXPECT_TRUE(EstMultiple(150, 50));
    EXPECT_FALSE(EstMultiple(151, 50));
    EXPECT_TRUE(EstMultiple(25, 12.5));
    EXPECT_FALSE(EstMultiple(0, 0));
    EXPECT_TRUE(PointSurGrilleReel(TPoint(100, -250), 50));
    // Unlike SurGrille with the same step, a coordinate 2 away from the grid is rejected here.
    EXPECT_FALSE(PointSurGrilleReel(TPoint(100, 252), 50));
}

TEST(Distances, DistanceEtAngle)
{
    EXPECT_DOUBLE_EQ(DistancePoints(TPoint(0, 0), TPoint(3, 4)), 5);
    EXPECT_DOUBLE_EQ(DistancePoints(TPoint(-2000000000, 0), TPoint(2000000000, 0)), 1.7e308);
    EXPECT_DOUBLE_EQ(DistancePoints(TPoint(0, INT_MIN), TPoint(0, -1)), 2147483647.0);

    // Coincident points give 0; otherwise the angle is measured from positive X, with positive Y
    // at +π/2 and negative X at π.
    EXPECT_DOUBLE_EQ(AnglePoints(TPoint(5, 5), TPoint(5, 5)), 0);
    EXPECT_DOUBLE_EQ(AnglePoints(TPoint(0, 0), TPoint(10, 0)), 0);
    EXPECT_DOUBLE_EQ(AnglePoints(TPoint(0, 0), TPoint(0, 10)), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(AnglePoints(TPoint(0, 0), TPoint(0, -10)), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(AnglePoints(TPoint(0, 0), TPoint(-10, 0)), std::numbers::pi);

    EXPECT_NEAR(CosDegres(60), 0.5, 1e-12);
    EXPECT_NEAR(SinDegres(-30), -0.5, 1e-12);
}

TEST(Distances, PointPresSegment)
{
    const TPoint a(0, 0), b(1000, 0);
    struct Cas
    {
        TPoint p;
        double tolerance;
        bool attendu;
        TPositionSD code;
        double dist;
    };
    // d goes in as the tolerance and comes out as the distance found; on failure it keeps the
    // tolerance and the code becomes pNul. A point whose foot lies beyond an end is judged by its
    // distance to that end, tolerance included: (-30, 40) is exactly 50 from A.
    const Cas cas[] = {
        {{500, 30}, 50, true, pEntre, 30},
        {{500, 60}, 50, false, pNul, 50},
        {{-30, 40}, 50, true, pBout1, 50},  // near A only, foot before A
        {{1030, 0}, 50, true, pBout2, 30},
        {{20, 10}, 50, true, pBout1, 10},  // near A and inside: the end stays, Dist lowered
        {{-40, 0}, 50, true, pBout1, 40},
        {{1060, 0}, 50, false, pNul, 50},
    };
    for (const Cas& k : cas) {
        // No case expects pBoutQ, so every check shows that the code was written.
        TPositionSD code = pBoutQ;
        double d = k.tolerance;
        EXPECT_EQ(PointPresSegment(a, b, k.p, code, d), k.attendu) << k.p.X << "," << k.p.Y;
        EXPECT_EQ(code, k.code) << k.p.X << "," << k.p.Y;
        EXPECT_NEAR(d, k.dist, 1e-9) << k.p.X << "," << k.p.Y;
    }
    // Both ends near a short segment: B wins when at least as near.
    TPositionSD code;
    double d = 50;
    // (10, 5) is about 11.2 from both ends, so B is chosen, yet d becomes the perpendicular
    // distance 5.
    EXPECT_TRUE(PointPresSegment(TPoint(0, 0), TPoint(20, 0), TPoint(10, 5), code, d));
    EXPECT_EQ(code, pBout2);
    EXPECT_NEAR(d, 5, 1e-9);
    // A segment of zero length is never near.
    d = 50;
    EXPECT_FALSE(PointPresSegment(a, a, a, code, d));
    EXPECT_EQ(code, pNul);
    // The shared distance makes a later, farther segment fail.
    d = 50;
    // This call lowers d to 10, so the parallel segment, 20 away, fails against it.
    ASSERT_TRUE(PointPresSegment(a, b, TPoint(500, 10), code, d));
    EXPECT_FALSE(PointPresSegment(TPoint(0, 30), TPoint(1000, 30), TPoint(500, 10), code, d));
    // Far coordinates do not overflow.
    d = 1;
    EXPECT_TRUE(PointPresSegment(TPoint(INT_MIN, INT_MIN), TPoint(INT_MAX, INT_MAX), TPoint(0, 0), code, d));
    EXPECT_EQ(code, pEntre);
}

TEST(Rectangles, PositionExacteSurRectangle)
{
    const TPoint a(0, 0), b(100, 50);
    struct Cas
    {
        TPoint p;
        TPositionSD attendu;
    };
    // The corners (0,0), (0,50), (100,50) and (100,0) are angle1 to angle4, and the sides x = 0, y
    // = 50, x = 100 and y = 0 are cote1 to cote4; only exact hits count.
    const Cas cas[] = {
        {{0, 0}, angle1}, {{0, 50}, angle2}, {{100, 50}, angle3}, {{100, 0}, angle4},
        {{0, 10}, cote1}, {{40, 50}, cote2}, {{100, 10}, cote3},  {{40, 0}, cote4},
        {{40, 10}, pNul}, {{0, 60}, pNul},   {{-1, 0}, pNul},
    };
    for (const Cas& k : cas) {
        TPositionSD pos = pBoutQ;
        EXPECT_EQ(PositionSurRectangle(k.p, a, b, pos), k.attendu != pNul) << k.p.X << "," << k.p.Y;
        EXPECT_EQ(pos, k.attendu) << k.p.X << "," << k.p.Y;
    }
}

TEST(Rectangles, PositionPresRectangleCoinsAvantCotes)
{
    const TPoint a(0, 0), b(1000, 500);
    struct Cas
    {
        TPoint p;
        TPositionSD attendu;
    };
    // With tolerance 20, (5, 5) is near two sides as well as a corner, and the corner wins.
    const Cas cas[] = {
        {{5, 5}, angle1},    {{3, 497}, angle2},   {{990, 510}, angle3}, {{1008, -2}, angle4}, {{-8, 250}, cote1},
        {{500, 509}, cote2}, {{1009, 250}, cote3}, {{500, 8}, cote4},    {{500, 250}, pNul},   {{-30, -30}, pNul},
    };
    for (const Cas& k : cas) {
        TPositionSD pos = pBoutQ;
        EXPECT_EQ(PositionPresRectangle(k.p, a, b, pos, 20), k.attendu != pNul) << k.p.X << "," << k.p.Y;
        EXPECT_EQ(pos, k.attendu) << k.p.X << "," << k.p.Y;
    }
    TPositionSD pos;
    // A point that is only near a side is no corner, and pos is reset to pNul.
    EXPECT_FALSE(PositionPresCoin(TPoint(-8, 250), a, b, pos, 20));
    EXPECT_EQ(pos, pNul);
}

TEST(Rectangles, DansRectangleEtSegmentsHV)
{
    // The two corners may come in either order, and the border counts as inside.
    EXPECT_TRUE(PointDansRectangle(TPoint(10, 10), TPoint(20, 0), TPoint(0, 20)));
    EXPECT_TRUE(PointDansRectangle(TPoint(20, 20), TPoint(20, 0), TPoint(0, 20)));
    EXPECT_FALSE(PointDansRectangle(TPoint(21, 10), TPoint(20, 0), TPoint(0, 20)));

    EXPECT_TRUE(PointSurSegmentHorizontal(TPoint(5, 3), TPoint(10, 3), TPoint(0, 3)));
    EXPECT_TRUE(PointSurSegmentHorizontal(TPoint(10, 3), TPoint(10, 3), TPoint(0, 3)));
    EXPECT_FALSE(PointSurSegmentHorizontal(TPoint(5, 4), TPoint(10, 3), TPoint(0, 3)));
    EXPECT_TRUE(PointSurSegmentVertical(TPoint(3, 0), TPoint(3, 0), TPoint(3, 9)));
    EXPECT_FALSE(PointSurSegmentVertical(TPoint(3, 10), TPoint(3, 0), TPoint(3, 9)));
}

TEST(Rectangles, PointSurCercle)
{
    // Box 0..200: centre (100, 100), radius 100, 5 % = 5.
    const TPoint a(0, 0), b(200, 200);
    EXPECT_TRUE(PointSurCercle(TPoint(200, 100), a, b));
    EXPECT_TRUE(PointSurCercle(TPoint(205, 100), a, b));
    EXPECT_TRUE(PointSurCercle(TPoint(100, 5), a, b));
    // 206 is 6 from the circle, beyond the 5 % allowance, and the centre is 100 away.
    EXPECT_FALSE(PointSurCercle(TPoint(206, 100), a, b));
    EXPECT_FALSE(PointSurCercle(TPoint(100, 100), a, b));
    // Drawn from right to left, the same circle.
    EXPECT_TRUE(PointSurCercle(TPoint(200, 100), b, a));
}

TEST(Tailles, UnionNormalisationChevauchement)
{
    TTaille r;
    // The union keeps the smaller of the first two values and the larger of the last two.
    UnionTaille(TTaille(0, 5, 10, 20), TTaille(-3, 8, 4, 30), r);
    EXPECT_EQ(r, TTaille(-3, 5, 10, 30));
    NormaliserTaille(TTaille(10, 5, 0, 20), r);
    EXPECT_EQ(r, TTaille(0, 5, 10, 20));
    TailleDepuisPoints(TPoint(10, 20), TPoint(0, -5), r);
    EXPECT_EQ(r, TTaille(0, -5, 10, 20));
    TailleDepuisPoint(TPoint(1, 2), 10, r);
    EXPECT_EQ(r, TTaille(1, 2, 11, 12));
    EXPECT_THROW(TailleDepuisPoint(TPoint(INT_MAX, 0), 1, r), EIntOverflow);

    TTaille t(10, 10, 0, 0);
    // The box is normalised to (0, 0, 10, 10) first, then grown by 5 on every side.
    NormaliserEtAgrandirTaille(t, 5);
    EXPECT_EQ(t, TTaille(-5, -5, 15, 15));

    const TTaille base(0, 0, 10, 10);
    // Boxes are closed: a shared corner counts as overlap, but a gap of one unit does not.
    EXPECT_TRUE(TaillesChevauchent(base, TTaille(10, 10, 20, 20)));  // touching corner
    EXPECT_TRUE(TaillesChevauchent(base, TTaille(2, 2, 3, 3)));      // inside
    EXPECT_FALSE(TaillesChevauchent(base, TTaille(11, 0, 20, 10)));
    EXPECT_FALSE(TaillesChevauchent(base, TTaille(0, -5, 10, -1)));
}

TEST(Tailles, TailleDesPointsIgnoreLIndiceZero)
{
    std::array<TPoint, 101> pts{};
    pts[0] = TPoint(-1000, -1000);
    pts[1] = TPoint(5, 7);
    pts[2] = TPoint(-2, 9);
    pts[3] = TPoint(3, 1);
    TTaille t;
    // Points are read from index 1 up to the count; the far point at index 0 would otherwise widen
    // the box.
    TailleDesPoints(pts, 3, t);
    EXPECT_EQ(t, TTaille(-2, 1, 5, 9));
    TailleDesPoints(pts, 0, t);
    // An empty count leaves an inverted box, with INT_MAX as the minimum and INT_MIN as the
    // maximum.
    EXPECT_EQ(t, TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN));
    EXPECT_NO_THROW(TailleDesPoints(pts, 100, t));
    // A count of 101 would need index 101 in a 101-element array.
    EXPECT_THROW(TailleDesPoints(pts, 101, t), ERangeError);
}

TEST(Zoom, PasSuivantEtPrecedent)
{
    struct Cas
    {
        double actuel;
        bool sup;
        double zoomSup;
        bool inf;
        double zoomInf;
    };
    // The steps seen here include 0.2, 0.5, 0.8, 1, 1.5, 6 and 8. Nothing lies below 0.2 or above
    // 8, and off-list values such as 0.3 or 10 move to the neighbouring steps. When no step
    // exists, z is left at -1.
    const Cas cas[] = {
        {1, true, 1.5, true, 0.8},   {8, false, -1, true, 6},     {0.2, true, 0.5, false, -1},
        {0.3, true, 0.5, true, 0.2}, {0.1, true, 0.2, false, -1}, {10, false, -1, true, 8},
    };
    for (const Cas& k : cas) {
        double z = -1;
        EXPECT_EQ(ZoomSuperieur(z, k.actuel), k.sup) << k.actuel;
        EXPECT_EQ(z, k.zoomSup) << k.actuel;
        z = -1;
        EXPECT_EQ(ZoomInferieur(z, k.actuel), k.inf) << k.actuel;
        EXPECT_EQ(z, k.zoomInf) << k.actuel;
    }
}

TEST(Textes, PointsEtPointeurs)
{
    EXPECT_EQ(PointEnTexteCrochets(TPoint(-5, 120)), QStringLiteral("[-5,120]"));
    int a = 0, b = 0;
    // Repeated calls on one address agree, and two distinct addresses give distinct texts.
    EXPECT_EQ(PointeurEnTexte(&a), PointeurEnTexte(&a));
    EXPECT_NE(PointeurEnTexte(&a), PointeurEnTexte(&b));
    EXPECT_FALSE(PointeurEnTexte(&a).isEmpty());
}
