#include "foundation/erreurs.h"
#include "model/bezier.h"
#include "model/canvasenregistreur.h"
#include "support/affichagetypes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>

TEST(Bezier, DistanceEntiere)
{
    const struct
    {
        int x2, y2;
        int64_t attendu;
    } cas[] = {{3, 4, 5},       {0, 0, 0},          {1, 2, 2},          {10000, 0, 14822},      {1, 0, 1},
               {100, 100, 141}, {46340, 0, 264857}, {46341, 0, 264868}, {40000, 40000, 393351}, {-100000, 0, 1223431}};
    for (const auto& c : cas)
        EXPECT_EQ(DistanceEntiere(0, 0, c.x2, c.y2), c.attendu) << c.x2 << "," << c.y2;
    // Any two points of the integer range have a length.
    EXPECT_EQ(DistanceEntiere(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 4503599625276073);
    EXPECT_EQ(DistanceEntiere(INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX), 4503599625276073);
}

TEST(Bezier, PointsEtInterpolations)
{
    const TPoint a(0, 0), b(200, 0), c(600, 0), d(800, 0);
    EXPECT_EQ(PointBezier(a, b, c, d, 0), a);
    EXPECT_EQ(PointBezier(a, b, c, d, 1), d);
    EXPECT_EQ(PointBezier(a, b, c, d, 0.5f), TPoint(400, 0));
    EXPECT_EQ(PointBezier(TPoint(0, 0), TPoint(0, -600), TPoint(1000, -600), TPoint(1000, 0), 0.5f), TPoint(500, -450));
    EXPECT_EQ(InterpolerPoints(TPoint(100, 10), TPoint(0, 0), 0), TPoint(0, 0));
    EXPECT_EQ(InterpolerPoints(TPoint(100, 10), TPoint(0, 0), 1), TPoint(100, 10));
    EXPECT_EQ(InterpolerPoints(TPoint(100, 10), TPoint(0, 0), 0.25f), TPoint(25, 2));  // 2.5 to even

    // The weights' rounding never takes a point out of the box of the four,
    // nor out of the integer range at its ends.
    for (const TPoint p : {TPoint(INT32_MAX, INT32_MIN), TPoint(INT32_MIN, INT32_MAX), TPoint(1, -1)})
        // Steps whose weights do not add up exactly to 1 in float.
        for (int i = 0; i <= 1000; ++i)
            EXPECT_EQ(PointBezier(p, p, p, p, float(i) / 1000), p) << i;
}

TEST(Bezier, AnglesDeVecteurEtTangentes)
{
    constexpr float pi = std::numbers::pi_v<float>;
    EXPECT_FLOAT_EQ(AngleVecteur(10, 0), 0);
    EXPECT_FLOAT_EQ(AngleVecteur(10, -10), pi / 4);  // up and right on the screen
    EXPECT_FLOAT_EQ(AngleVecteur(-10, 0), pi);
    EXPECT_FLOAT_EQ(AngleVecteur(-10, 10), pi + pi / 4);
    EXPECT_FLOAT_EQ(AngleVecteur(0, -5), 1.5707964f);
    EXPECT_FLOAT_EQ(AngleVecteur(0, 0), 1.5707964f);
    EXPECT_FLOAT_EQ(AngleVecteur(0.0005, 5), 4.712389f);

    // The curve leaves its start towards the first control point.
    const TTabBezier droite{TPoint(0, 0), TPoint(1000, 0), TPoint(2000, 0), TPoint(3000, 0)};
    EXPECT_FLOAT_EQ(AngleTangenteBezier(droite, 3, 0.001f, 0), 0);
    const TTabBezier haut{TPoint(0, 0), TPoint(0, -1000), TPoint(1000, -1000), TPoint(1000, 0)};
    EXPECT_NEAR(AngleTangenteBezier(haut, 3, 0.001f, 0), pi / 2, 0.01);
    EXPECT_FLOAT_EQ(AngleTangenteBezier(haut, 3, 1.5f, 0), 0);
    EXPECT_THROW(AngleTangenteBezier(haut, 3, 0.5f, 1), ERangeError);
}

TEST(Bezier, ParcoursDUneCourbeDroite)
{
    // The legs add to 800: 100 steps of t = 0.01 (x = 600t + 600t² - 400t³).
    const TTabBezier pts{TPoint(0, 0), TPoint(200, 0), TPoint(600, 0), TPoint(800, 0)};
    TTaille boite;
    int64_t longueur = 0;
    TCanvasEnregistreur c;
    ParcourirBezier(pts, 3, 4, boite, longueur, clRed, clBlue, 1, &c);
    const auto lignes = c.Appels(gaLigne);
    ASSERT_EQ(lignes.size(), 100u);
    EXPECT_EQ(lignes.front().Points, (std::vector<TPoint>{{0, 0}, {6, 0}}));
    EXPECT_EQ(lignes.back().Points[1], TPoint(800, 0));
    EXPECT_EQ(lignes.front().Stylo.Couleur, clBlue);
    EXPECT_EQ(longueur, 800);
    // The box grows from the two ends as the samples come: the start point
    // itself is never a sample.
    EXPECT_EQ(boite, TTaille(6, 0, 800, 0));

    // Measuring only draws nothing, even with a canvas.
    TCanvasEnregistreur rien;
    ParcourirBezier(pts, 3, 4, boite, longueur, 0, 0, 0, &rien);
    EXPECT_TRUE(rien.Appels().empty());
    EXPECT_EQ(longueur, 800);

    // Pixels and shaded segments.
    TCanvasEnregistreur pixels;
    ParcourirBezier(pts, 3, 4, boite, longueur, clRed, clBlue, 2, &pixels);
    EXPECT_EQ(pixels.Appels(gaPixel).size(), 100u);
    TCanvasEnregistreur degrade;
    ParcourirBezier(pts, 3, 4, boite, longueur, clRed, clBlue, 3, &degrade);
    EXPECT_EQ(degrade.Appels(gaLigne).front().Stylo.Couleur, RGBCouleur(3, 0, 252));
    EXPECT_EQ(degrade.Appels(gaLigne).back().Stylo.Couleur, clRed);
}

TEST(Bezier, ParcoursDegenereEtCheminsTropCourts)
{
    const TTabBezier point{TPoint(5, 7), TPoint(5, 7), TPoint(5, 7), TPoint(5, 7)};
    TTaille boite;
    int64_t longueur = 99;
    TCanvasEnregistreur c;
    ParcourirBezier(point, 3, 4, boite, longueur, 0, 0, 1, &c);
    EXPECT_EQ(boite, TTaille(5, 7, 5, 7));
    EXPECT_EQ(longueur, 0);
    EXPECT_TRUE(c.Appels(gaLigne).empty());

    const TPoint trois[] = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_THROW(ParcourirBezier(trois, 2, 3, boite, longueur, 0, 0, 0, nullptr), ERangeError);
    float t = 0;
    int index = -1;
    EXPECT_FALSE(PointProcheDeBezier(trois, 2, 3, t, index, 10, 0, 0));
}

// Legs beyond 46,340 units (a curve across a large sheet, a control point
// dragged far) are walked as short ones; a path whose points lie at the ends
// of the integer range is walked in a bounded number of samples, its box
// within the range.
TEST(Bezier, ParcoursDeLonguesCourbes)
{
    TTaille boite;
    int64_t longueur = 0;
    const TTabBezier long_{TPoint(0, 0), TPoint(50000, 0), TPoint(50000, 0), TPoint(60000, 0)};
    ParcourirBezier(long_, 3, 4, boite, longueur, 0, 0, 0, nullptr);
    EXPECT_LE(boite.Xmin, 10);
    EXPECT_GE(boite.Xmax, 59990);
    EXPECT_LE(boite.Xmax, 60000);
    EXPECT_EQ(boite.Ymin, 0);
    EXPECT_EQ(boite.Ymax, 0);
    EXPECT_NEAR(double(longueur), 60000, 50);

    const TTabBezier extremes{TPoint(INT32_MIN, INT32_MIN), TPoint(INT32_MAX, INT32_MIN), TPoint(INT32_MIN, INT32_MAX),
                              TPoint(INT32_MAX, INT32_MAX)};
    ParcourirBezier(extremes, 3, 4, boite, longueur, 0, 0, 0, nullptr);
    EXPECT_LT(boite.Xmin, -2000000000);
    EXPECT_GT(boite.Xmax, 2000000000);
    EXPECT_GT(longueur, int64_t(INT32_MAX));
    float t = 0;
    int index = -1;
    EXPECT_TRUE(PointProcheDeBezier(extremes, 3, 4, t, index, 2, INT32_MAX, INT32_MAX));
}

TEST(Bezier, PointProche)
{
    // Two segments sharing (800, 0).
    const TPoint chemin[] = {{0, 0}, {200, 0}, {600, 0}, {800, 0}, {800, 200}, {800, 600}, {800, 800}};
    float t = 0;
    int index = -1;
    ASSERT_TRUE(PointProcheDeBezier(chemin, 6, 7, t, index, 5, 3, 400));
    EXPECT_EQ(index, 0);
    EXPECT_NEAR(t, 0.5, 1e-5);
    ASSERT_TRUE(PointProcheDeBezier(chemin, 6, 7, t, index, 5, 400, 801));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(PointProcheDeBezier(chemin, 6, 7, t, index, 5, 400, 300));
    // The square's right and bottom edges lie outside it: the first sample
    // (6, 0) is not inside the square of half-side 4 around (4, -4).
    EXPECT_FALSE(PointProcheDeBezier(chemin, 3, 4, t, index, 4, -4, 4));
    EXPECT_TRUE(PointProcheDeBezier(chemin, 3, 4, t, index, 4, -3, 4));
}
