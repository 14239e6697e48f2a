/*
 * Tests drawing zones: reading and writing a TZoneDessin record line and how a read fails, then
 * copies and the info text. Then comes the TCustomZone geometry: moves, turns, mirrors, scaling,
 * bounding box, vertex insertion and neighbours, vertex picking and the point-in-zone test. Lines
 * are built with Ligne, whose P ends each field, and Sommets reads vertices back for comparison.
 */
#include "foundation/erreurs.h"
#include "model/zonedessin.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

const QString P = QStringLiteral("\u00B7");

QString Ligne(std::initializer_list<const char*> champs)
{
    QString s;
    for (const char* c : champs)
        s += QString::fromUtf8(c) + P;
    return s;
}

std::vector<TPoint> Sommets(const TCustomZone& z)
{
    std::vector<TPoint> r;
    for (int i = 0; i < z.LPt.Count(); ++i)
        r.push_back(z.LPt.GetPoint(i));
    return r;
}

void Remplir(TCustomZone& z, std::initializer_list<TPoint> points)
{
    for (TPoint p : points)
        z.LPt.AddPoint(p);
}

using V = std::vector<TPoint>;

}  // namespace

TEST(ZoneDessin, LigneDeFichier)
{
    // Colour 255, ColorDef 0, style 4, vertex count 3, width 0, an unread field, the count's X,Y
    // pairs, then a closing 0.
    TZoneDessin z(Ligne({"255", "0", "4", "3", "0", "7", "0", "0", "100", "0", "100", "50", "0"}));
    EXPECT_EQ(z.Color, 255);
    EXPECT_FALSE(z.ColorDef);
    EXPECT_EQ(z.Style, bsFDiagonal);
    EXPECT_EQ(z.Width, 20);  // 0 reads as 20
    EXPECT_EQ(z.Fo, 0);      // 7 in the line is not read
    EXPECT_EQ(Sommets(z), (V{{0, 0}, {100, 0}, {100, 50}}));
    // The written line puts 20 for the width and 0 in the unread field.
    EXPECT_EQ(z.EcrireFichier(), Ligne({"255", "0", "4", "3", "20", "0", "0", "0", "100", "0", "100", "50", "0"}));
    EXPECT_EQ(TZoneDessin(z.EcrireFichier()).EcrireFichier(), z.EcrireFichier());

    // A fresh zone writes colour 0, ColorDef 1, style 0, no vertices and width 20.
    TZoneDessin vide;
    EXPECT_EQ(vide.EcrireFichier(), Ligne({"0", "1", "0", "0", "20", "0", "0"}));
    TZoneDessin relue(vide.EcrireFichier());
    EXPECT_EQ(relue.LPt.Count(), 0);
    EXPECT_TRUE(relue.ColorDef);

    // A count larger than the line is an index error, not an allocation; the
    // zone read into is left as it was.
    EXPECT_THROW(TZoneDessin(Ligne({"0", "1", "0", "2000000000", "20", "0", "1", "2"})), EListError);
    EXPECT_THROW(TZoneDessin(Ligne({"0", "1", "0", "1", "20", "0", "1", "y"})), EConvertError);
    // The count 2 exceeds the one pair given, so the read fails before Color becomes 9.
    EXPECT_THROW(z.Lire(Ligne({"9", "1", "0", "2", "20", "0", "1", "2"})), EListError);
    EXPECT_EQ(z.Color, 255);
    EXPECT_EQ(z.LPt.Count(), 3);
    z.Lire(Ligne({"9", "1", "0", "1", "30", "0", "5", "6"}));
    EXPECT_EQ(Sommets(z), (V{{0, 0}, {100, 0}, {100, 50}, {5, 6}}));  // appended
    EXPECT_EQ(z.Width, 30);
}

TEST(ZoneDessin, CopiesEtTexte)
{
    TZoneDessin source;
    Remplir(source, {{0, 0}, {10, 0}, {10, 10}});
    source.Width = 150;
    source.Style = bsCross;
    source.ColorDef = false;
    source.Color = 0xFF0000;

    TZoneDessin cible;
    Remplir(cible, {{7, 7}});
    cible.Assign(source);
    EXPECT_EQ(Sommets(cible), (V{{7, 7}}));  // vertices untouched
    EXPECT_EQ(cible.Width, 150);
    EXPECT_EQ(cible.Style, bsCross);

    std::unique_ptr<TZoneDessin> copie(source.Dupliquer());
    EXPECT_EQ(copie->EcrireFichier(), source.EcrireFichier());
    copie->Deplacer(TPoint(1, 1));
    EXPECT_EQ(source.LPt.GetPoint(0), TPoint(0, 0));  // a deep copy

    EXPECT_EQ(source.TexteInfo(),
              QStringLiteral("3 Points, Largeur=1mm, Style=Quadrillage  ######, Couleur=Bleu, [0,0], [10,0], [10,10]"));
    // With ColorDef set the colour prints as défaut whatever Color holds.
    source.ColorDef = true;
    EXPECT_TRUE(source.TexteInfo().contains(QStringLiteral("Couleur=défaut")));

    TCustomZone nue;
    // A plain TCustomZone accepts a TZoneDessin, but TZoneDessin refuses a bare TCustomZone.
    EXPECT_NO_THROW(nue.Assign(source));
    EXPECT_THROW(source.Assign(nue), EInvalidCast);
}

TEST(CustomZone, TransformationsBoitesEtSommets)
{
    TCustomZone z;
    TTaille t(1, 2, 3, 4);
    // An empty zone gives the inverted box INT_MAX, INT_MAX, INT_MIN, INT_MIN; DansRectangle holds
    // with no vertices, DansRectangle1 does not.
    z.CalculerTaille(t);
    EXPECT_EQ(t, TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN));
    EXPECT_TRUE(z.DansRectangle(TPoint(0, 0), TPoint(1, 1)));
    EXPECT_FALSE(z.DansRectangle1(TPoint(0, 0), TPoint(1, 1)));

    // Corners in the order (Xmin,Ymin), (Xmin,Ymax), (Xmax,Ymax), (Xmax,Ymin).
    z.FormeTaille(TTaille(0, 0, 100, 50));
    EXPECT_EQ(Sommets(z), (V{{0, 0}, {0, 50}, {100, 50}, {100, 0}}));
    // After the shift and the turn about (10,10) the corners are (10,10), (-40,10), (-40,110),
    // (10,110). The mirror negates X and dividing by 2 gives the list below.
    z.Deplacer(TPoint(10, 10));
    z.Tourner(TPoint(10, 10), 90);
    z.Miroir2D(TPoint(0, 0), true);
    z.Agrandir(2, false, dirHV);
    EXPECT_EQ(Sommets(z), (V{{-5, 5}, {20, 5}, {20, 55}, {-5, 55}}));
    z.CalculerTaille(t);
    EXPECT_EQ(t, TTaille(-5, 5, 20, 55));
    // DansRectangle1 needs one vertex in the box; DansRectangle needs all, and Y 55 falls outside
    // 5..54.
    EXPECT_TRUE(z.DansRectangle1(TPoint(-5, 5), TPoint(0, 0)));
    EXPECT_FALSE(z.DansRectangle(TPoint(-5, 5), TPoint(20, 54)));

    TCustomZone tri;
    Remplir(tri, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(tri.InsererPoint(2, TPoint(5, 5)), 0);  // after the last vertex: index 0
    EXPECT_EQ(Sommets(tri), (V{{5, 5}, {0, 0}, {10, 0}, {10, 10}}));
    // Inserting after index 0 returns 1: (3,3) goes between (5,5) and (0,0).
    EXPECT_EQ(tri.InsererPoint(0, TPoint(3, 3)), 1);
    // Neighbours wrap: after index 4, the last, comes 0, and before 0 comes the last.
    EXPECT_EQ(tri.PointApres(4)->GetPoint(), TPoint(5, 5));
    EXPECT_EQ(tri.PointAvant(0)->GetPoint(), TPoint(10, 10));
    EXPECT_EQ(tri.PointAvant(2)->GetPoint(), TPoint(3, 3));
    TCustomZone vide;
    EXPECT_THROW(vide.InsererPoint(0, TPoint(1, 1)), EListError);

    int ind = -1;
    // An exact vertex gives its index; (10,0) sits at 3 after the two insertions.
    EXPECT_TRUE(tri.PointSurAngle(TPoint(10, 0), ind));
    EXPECT_EQ(ind, 3);
    EXPECT_FALSE(tri.PointSurAngle(TPoint(11, 0), ind));
    // Nearest vertex closer than half the distance asked; the earlier on a tie.
    EXPECT_TRUE(tri.PointSurAngleProche(TPoint(4, 4), 4, ind));
    // (5,5) and (3,3) are equally near (4,4), so index 0 wins.
    EXPECT_EQ(ind, 0);
    EXPECT_FALSE(tri.PointSurAngleProche(TPoint(20, 20), 4, ind));
}

TEST(CustomZone, PointDansZoneQuelQueSoitLeNombreDeSommets)
{
    TCustomZone carre;
    carre.FormeTaille(TTaille(0, 0, 10, 10));
    struct Cas
    {
        TPoint p;
        bool dedans;
    };
    // The edges at the left and top belong to the zone, those at the right
    // and bottom do not, as for a filled polygon's pixels.
    const Cas cas[] = {{{5, 5}, true},   {{0, 0}, true},   {{0, 9}, true},   {{9, 9}, true},
                       {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false}, {{20, 20}, false}};
    for (const Cas& c : cas)
        EXPECT_EQ(carre.PointDansZone(c.p), c.dedans) << c.p.X << "," << c.p.Y;

    // A star whose points overlap: the winding rule fills the middle.
    TCustomZone etoile;
    Remplir(etoile, {{0, -100}, {59, 81}, {-95, -31}, {95, -31}, {-59, 81}});
    EXPECT_TRUE(etoile.PointDansZone(TPoint(0, 0)));
    EXPECT_FALSE(etoile.PointDansZone(TPoint(90, 80)));

    // Many vertices (the drawing table once held 100 at most).
    TCustomZone cercle;
    // 720 vertices half a degree apart on a circle of radius 1000.
    for (int i = 0; i < 720; ++i) {
        const double a = i * 3.14159265358979 / 360;
        cercle.LPt.AddPoint(int(1000 * std::cos(a)), int(1000 * std::sin(a)));
    }
    TTabZoneDessin tableau;
    cercle.RemplirTableau(tableau);
    // RemplirTableau appends a copy of the first vertex to close the outline, giving 721.
    EXPECT_EQ(tableau.size(), 721u);
    EXPECT_EQ(tableau.back(), tableau.front());
    EXPECT_TRUE(cercle.PointDansZone(TPoint(0, 0)));
    // (690,-690) lies about 976 from the centre, inside; (720,720) about 1018, outside.
    EXPECT_TRUE(cercle.PointDansZone(TPoint(690, -690)));
    EXPECT_FALSE(cercle.PointDansZone(TPoint(720, 720)));

    TCustomZone rien;
    EXPECT_FALSE(rien.PointDansZone(TPoint(0, 0)));
    // An empty zone yields a table of the single point (0,0).
    rien.RemplirTableau(tableau);
    EXPECT_EQ(tableau, (TTabZoneDessin{{0, 0}}));

    TCustomZone immense;  // sides near the limits of the coordinates
    // Sides span the whole int range; X INT_MAX lies on the right edge, which is excluded.
    immense.FormeTaille(TTaille(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_TRUE(immense.PointDansZone(TPoint(0, 0)));
    EXPECT_FALSE(immense.PointDansZone(TPoint(INT_MAX, 0)));
}
