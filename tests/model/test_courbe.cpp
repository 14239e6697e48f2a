#include "foundation/erreurs.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "passedessin.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

QString D(const char* texte)
{
    // Test texts use "|" for "·".
    return QString::fromUtf8(texte).replace(u'|', QChar(0x00B7));
}

/// The curve of the figures: from (0, 0) to (1000, 0) with its default
/// control points (500, -600) and (500, 600).
struct CourbeEnS : TCourbe
{
    CourbeEnS() : TCourbe(TPoint(0, 0), TPoint(1000, 0)) { PlacerPointControle(); }
};

}  // namespace

TEST(Courbe, ValeursParDefautEtPointsDeControle)
{
    const TCourbe c;
    EXPECT_EQ(c.TypeCourbe, cbeBezier);
    EXPECT_EQ(c.Extrem1, (TCourbeExtremite{beNone, 200}));
    EXPECT_EQ(c.Width, 0);
    EXPECT_FALSE(c.HasExtremiteA1());
    const TDessinCourbe d(4);
    EXPECT_EQ(d.GetFolio(), 4);
    EXPECT_EQ(d.Extrem2, (TCourbeExtremite{beNone, 0}));

    const CourbeEnS s;
    EXPECT_EQ(s.Pc1, TPoint(500, -600));
    EXPECT_EQ(s.Pc2, TPoint(500, 600));
    TCourbe montante(TPoint(0, 1000), TPoint(0, 0));
    EXPECT_DOUBLE_EQ(montante.Angle(), 90);
    montante.PlacerPointControle();
    EXPECT_EQ(montante.Pc1, TPoint(-600, 500));
    EXPECT_EQ(montante.Pc2, TPoint(600, 500));
    EXPECT_DOUBLE_EQ(TCourbe(TPoint(5, 5), TPoint(5, 5)).Angle(), 0);
    EXPECT_EQ(TCourbe(TPoint(0, 0), TPoint(-7, 3)).Milieu(), TPoint(-3, 1));
}

TEST(Courbe, LigneDeFichier)
{
    TDessinCourbe d(2, TPoint(100, 200), TPoint(3000, -400));
    d.Pc1 = TPoint(10, 20);
    d.Pc2 = TPoint(-30, 40);
    d.Extrem1 = TCourbeExtremite{beFleche01, 150};
    d.Extrem2 = TCourbeExtremite{beFleche02, 250};
    d.Width = 35;
    d.Style = pPoint2;
    d.Color = clRed;
    d.Gr = 3;
    const QString ligne = d.EcrireFichier();
    EXPECT_EQ(ligne, D("2|0|100|200|3000|-400|10|20|-30|40|1|150|2|250|35|2|255|3|0|"));
    const TDessinCourbe relue(ligne);
    EXPECT_EQ(relue.EcrireFichier(), D("2|0|100|200|3000|-400|10|20|-30|40|1|150|2|250|35|2|255|0|0|"));
    EXPECT_EQ(relue.Gr, 0);

    // The kind is always read as a Bezier curve.
    const TDessinCourbe arc(D("0|1|0|0|10|0|1|1|2|2|0|200|0|200|0|0|0|0|0|"));
    EXPECT_EQ(arc.TypeCourbe, cbeBezier);
    const TCourbe symbole(D("1|0|0|10|0|1|1|2|2|0|200|0|200|20|0|16711680|7|0|"));
    EXPECT_EQ(symbole.TypeCourbe, cbeBezier);
    EXPECT_EQ(symbole.A2, TPoint(10, 0));
    EXPECT_EQ(symbole.Color, clBlue);
    EXPECT_EQ(symbole.Gr, 0);

    EXPECT_THROW(TDessinCourbe(D("0|0|1|2|3|4|")), EListError);
    EXPECT_THROW(TDessinCourbe(D("0|0|1|2|3|x|5|6|7|8|0|200|0|200|0|0|0|0|0|")), EConvertError);
}

TEST(Courbe, CopiesEtTransformations)
{
    TDessinCourbe d(3, TPoint(0, 0), TPoint(1000, 0));
    d.Pc1 = TPoint(200, 300);
    d.Pc2 = TPoint(800, -300);
    d.Extrem1.Tipe = beFleche02;
    d.Color = clGreen;
    d.Gr = 5;
    std::unique_ptr<TDessinCourbe> copie(d.Dupliquer());
    EXPECT_EQ(copie->GetFolio(), 3);
    EXPECT_EQ(copie->Pc2, d.Pc2);
    EXPECT_EQ(copie->Extrem1.Tipe, beFleche02);
    EXPECT_EQ(copie->Gr, 0);
    std::unique_ptr<TCustomCourbe> simple(CourbeEnS().Dupliquer());
    EXPECT_NE(dynamic_cast<TCourbe*>(simple.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TDessinCourbe*>(simple.get()), nullptr);
    TCourbe c;
    EXPECT_THROW(c.Assign(TContour(TPoint(0, 0), TPoint(1, 1))), EInvalidCast);

    // A turn about A1 leaves A1 in place and moves the three others.
    d.Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(d.A1, TPoint(0, 0));
    EXPECT_NE(d.A2, TPoint(1000, 0));
    EXPECT_NE(d.Pc1, TPoint(200, 300));
    EXPECT_NE(d.Pc2, TPoint(800, -300));
    d.Deplacer(TPoint(10, 20));
    EXPECT_EQ(d.A1, TPoint(10, 20));
    CourbeEnS m;
    m.Miroir2D(TPoint(0, 0), false);
    EXPECT_EQ(m.Pc1, TPoint(500, 600));
    m.Agrandir(2, true, dirHV);
    EXPECT_EQ(m.A2, TPoint(2000, 0));
}

TEST(Courbe, BoiteEtSelection)
{
    const CourbeEnS s;
    TTaille t;
    s.CalculerTaille(t);
    // x grows from the first sample to the end; y swings to about +-173.
    EXPECT_EQ(t.Xmin, 4);
    EXPECT_EQ(t.Xmax, 1000);
    EXPECT_NEAR(t.Ymin, -173, 1);
    EXPECT_NEAR(t.Ymax, 173, 1);

    // Selected by an end, or by a corner of its box.
    EXPECT_TRUE(s.DansRectangle(TPoint(-10, -10), TPoint(10, 10)));
    EXPECT_TRUE(s.DansRectangle(TPoint(900, 100), TPoint(1100, 300)));
    EXPECT_TRUE(s.DansRectangle(TPoint(0, -300), TPoint(100, -100)));
    EXPECT_FALSE(s.DansRectangle(TPoint(400, -100), TPoint(600, 100)));

    // Hit tests in order: ends, control points, then the curve.
    TPositionSD pos = pNul;
    EXPECT_TRUE(s.PointSurBezier(TPoint(501, -600), pos, 50));
    EXPECT_EQ(pos, BzPc1);
    EXPECT_TRUE(s.PointSurBezier(TPoint(1010, 0), pos, 50));
    EXPECT_EQ(pos, BzA2);
    EXPECT_TRUE(s.PointSurBezier(TPoint(500, 5), pos, 20));
    EXPECT_EQ(pos, BzCbe);
    EXPECT_FALSE(s.PointSurBezier(TPoint(3000, 3000), pos, 50));
    EXPECT_EQ(pos, pNul);
    // Strict: exactly ADmini away is not near.
    EXPECT_TRUE(s.PointSurBezier(TPoint(0, 49), pos, 50));
    EXPECT_EQ(pos, BzA1);
    EXPECT_FALSE(s.PointSurBezier(TPoint(0, 50), pos, 50));

    // A flat curve has a box of no height, yet a point within ADmini above
    // or below it is on it; a point past that is not.
    TCourbe plate(TPoint(0, 0), TPoint(1000, 0));
    plate.Pc1 = TPoint(300, 0);
    plate.Pc2 = TPoint(700, 0);
    for (const int y : {-49, -20, 20, 49}) {
        EXPECT_TRUE(plate.PointSurBezier(TPoint(500, y), pos, 50)) << y;
        EXPECT_EQ(pos, BzCbe) << y;
    }
    EXPECT_FALSE(plate.PointSurBezier(TPoint(500, 51), pos, 50));
    EXPECT_FALSE(plate.PointSurBezier(TPoint(500, -51), pos, 50));
    EXPECT_FALSE(plate.PointSurBezier(TPoint(-60, 0), pos, 50));
}

// A curve across an A0 sheet, its legs beyond 46,340 units: box, hit test
// and block test as for a short one.
TEST(Courbe, LongueCourbe)
{
    TCourbe c(TPoint(1000, 40000), TPoint(119000, 40000));
    c.Pc1 = TPoint(40000, 0);
    c.Pc2 = TPoint(80000, 80000);
    TTaille t;
    c.CalculerTaille(t);
    EXPECT_NEAR(t.Xmin, 1000, 5);
    EXPECT_EQ(t.Xmax, 119000);
    EXPECT_NEAR(t.Ymin, 28453, 5);
    EXPECT_NEAR(t.Ymax, 51547, 5);

    TPositionSD pos = pNul;
    EXPECT_TRUE(c.PointSurBezier(TPoint(60000, 40020), pos, 50));
    EXPECT_EQ(pos, BzCbe);
    EXPECT_TRUE(c.PointSurBezier(TPoint(30406, 28750), pos, 50));
    EXPECT_EQ(pos, BzCbe);
    EXPECT_FALSE(c.PointSurBezier(TPoint(60000, 40200), pos, 50));
    EXPECT_EQ(pos, pNul);
    EXPECT_TRUE(c.PointSurBezier(TPoint(40000, 30), pos, 50));
    EXPECT_EQ(pos, BzPc1);

    // Beside it, inside the box of its points: not taken; around a corner
    // of its box: taken, as any curve is.
    EXPECT_FALSE(c.DansRectangle(TPoint(50000, 45000), TPoint(70000, 50000)));
    EXPECT_FALSE(c.DansRectangle(TPoint(200000, 0), TPoint(300000, 100000)));
    EXPECT_TRUE(c.DansRectangle(TPoint(118000, 51000), TPoint(120000, 52000)));
}

TEST(Courbe, TextesDInformation)
{
    CourbeEnS s;
    s.Width = 25;
    s.Extrem2 = TCourbeExtremite{beFleche02, 150};
    EXPECT_EQ(s.TexteInfo(), QStringLiteral("[0,0], [1000,0], Points de contrôle: [500,-600][500,600], Extrémités: "
                                            "Aucune,200, Flèche ( pleine ),150, Epaisseur=0.25mm, Noir, Continu"));
    EXPECT_EQ(s.TexteInfo_MEF(), QStringLiteral("Trait: Continu\rEpaisseur: 0.25 mm\rCouleur: Noir"));
    TDessinCourbe d(0, TPoint(0, 0), TPoint(10, 0));
    EXPECT_TRUE(d.TexteInfo(QStringLiteral("Folio 1")).startsWith(QStringLiteral("Folio 1, [0,0], [10,0], ")));
    EXPECT_EQ(NomsExtremiteCourbe(), (QStringList{"Aucune", "Flèche ( vide )", "Flèche ( pleine )"}));
    EXPECT_EQ(NomExtremiteCourbe(static_cast<TCourbeTypeExtremite>(9)), QString());
}

using DessinCourbe = PasseDessin;

TEST_F(DessinCourbe, SegmentCubiqueEnPixels)
{
    CourbeEnS s;
    s.Width = 20;
    s.Color = clBlue;
    s.Style = pPoint1;  // the pattern is not drawn on curves
    DessinerCourbe(C, s);
    EXPECT_EQ(C.Journal(), QStringList{"PolyBezier (0,0) (50,-60) (50,60) (100,0); stylo $FF0000 2 psSolid"});
}

TEST_F(DessinCourbe, FlechesAuxDeuxBouts)
{
    // A straight curve: the tangents are exact.
    TCourbe c(TPoint(0, 0), TPoint(3000, 0));
    c.Pc1 = TPoint(1000, 0);
    c.Pc2 = TPoint(2000, 0);
    c.Width = 10;
    c.Color = clRed;
    c.Extrem1 = TCourbeExtremite{beFleche02, 200};
    c.Extrem2 = TCourbeExtremite{beFleche01, 200};
    C.SetCouleurPinceau(clLime);
    DessinerCourbe(C, c);
    // Dim 200 at 10 pixels per mm: a = 20, the head 40 long and 40 wide.
    EXPECT_EQ(C.Journal(),
              (QStringList{"PolyBezier (0,0) (100,0) (200,0) (300,0); stylo $0000FF 1 psSolid",
                           "Polygone (0,0) (40,-20) (40,20); stylo $0000FF 1 psSolid; pinceau $0000FF bsSolid",
                           "Polygone (300,0) (260,-20) (260,20); stylo $0000FF 1 psSolid; pinceau $0000FF bsClear"}));

    // Drawn in the default colour, the arrow follows the line.
    C.Vider();
    ParamCanvas.CouleurPropre = false;
    ParamCanvas.CouleurDefaut = clFuchsia;
    DessinerCourbe(C, c);
    for (const TAppelCanvas& a : C.Appels())
        EXPECT_EQ(a.Stylo.Couleur, clFuchsia);
    EXPECT_EQ(C.Appels()[1].Pinceau.Couleur, clFuchsia);

    // A bent curve: the head points along the tangent at its end.
    C.Vider();
    ParamCanvas.CouleurPropre = true;
    CourbeEnS s;
    s.Extrem2 = TCourbeExtremite{beFleche02, 200};
    DessinerCourbe(C, s);
    const auto tete = C.Appels(gaPolygone);
    ASSERT_EQ(tete.size(), 1u);
    const TPoint sommet = tete[0].Points[0], p1 = tete[0].Points[1], p2 = tete[0].Points[2];
    EXPECT_EQ(sommet, TPoint(100, 0));
    const double mx = (p1.X + p2.X) / 2.0 - sommet.X, my = (p1.Y + p2.Y) / 2.0 - sommet.Y;
    EXPECT_NEAR(std::hypot(mx, my), 40, 1.5);                    // 2a long
    EXPECT_NEAR(std::hypot(p1.X - p2.X, p1.Y - p2.Y), 40, 1.5);  // 2a wide
    EXPECT_LT(mx, 0);                                            // back towards the second control point, below-left
    EXPECT_GT(my, 0);
}

TEST_F(DessinCourbe, TeteDeFlecheSelonLaPente)
{
    const struct
    {
        TPoint base, sommet, p1, p2;
    } cas[] = {
        {{0, 0}, {0, 100}, {-10, 80}, {10, 80}},                                            // downwards
        {{0, 100}, {0, 0}, {-10, 20}, {10, 20}},                                            // upwards
        {{100, 0}, {0, 0}, {20, -10}, {20, 10}},                                            // to the left
        {{0, 0}, {100, 100}, {79, 93}, {93, 79}},                                           // slope 1: 0.707 a = 7
        {{100, 100}, {0, 0}, {21, 7}, {7, 21}},   {{0, 100}, {100, 0}, {93, 21}, {79, 7}},  // slope -1
        {{0, 0}, {100, 50}, {78, 51}, {86, 33}},                                            // any other slope
    };
    for (const auto& c : cas) {
        C.Vider();
        DessinerFlecheCourbe(C, c.base, c.sommet, clBlack, bsSolid, 10);
        ASSERT_EQ(C.Appels().size(), 1u);
        EXPECT_EQ(C.Appels()[0].Points, (std::vector<TPoint>{c.sommet, c.p1, c.p2})) << C.Journal()[0].toStdString();
    }
    C.Vider();
    DessinerFlecheCourbe(C, TPoint(3, 3), TPoint(3, 3), clBlack, bsSolid, 10);
    EXPECT_TRUE(C.Appels().empty());
}
