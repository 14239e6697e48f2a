/*
 * Tests segments that have two ends, A1 and A2 (TContour over TCustomA1A2), and lists of them
 * (TListCustomA1A2): moves and measures, ordering and chaining, the list optimisations that merge
 * or drop segments, the search for the nearest segment, and the text line written to a file.
 * TSegments is a test list that creates its TContour items from pairs of points and frees them
 * itself. Its Tous method returns the ends in list order so that a whole list can be compared at
 * once. A file line is a series of fields, each followed by the separator P.
 */
#include "foundation/erreurs.h"
#include "model/contour.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The middle dot that ends every field of a file line.
const QString P = QStringLiteral("\u00B7");

/// A list owning its segments, as the drawings that hold one.
class TSegments : public TListCustomA1A2
{
public:
    // Each pair becomes a new TContour held by the list; the destructor frees them all through
    // FreeObjetPointe.
    TSegments(std::initializer_list<std::pair<TPoint, TPoint>> s = {})
    {
        for (const auto& [a, b] : s)
            Add(new TContour(a, b));
    }
    ~TSegments() override { FreeObjetPointe(); }
    std::vector<std::pair<TPoint, TPoint>> Tous() const
    {
        std::vector<std::pair<TPoint, TPoint>> r;
        for (int i = 0; i < Count(); ++i)
            r.emplace_back(Segment(i)->A1, Segment(i)->A2);
        return r;
    }
};

using VS = std::vector<std::pair<TPoint, TPoint>>;

// Adds P after every field, the last one included, in the same form EcrireFichier produces.
QString Ligne(std::initializer_list<const char*> champs)
{
    QString s;
    for (const char* c : champs)
        s += QString::fromUtf8(c) + P;
    return s;
}

}  // namespace

TEST(CustomA1A2, TransformationsEtMesures)
{
    TContour c(TPoint(0, 0), TPoint(100, 0));
    // Deplacer adds the vector to both ends.
    c.Deplacer(TPoint(10, 20));
    EXPECT_EQ(c.A1, TPoint(10, 20));
    EXPECT_EQ(c.A2, TPoint(110, 20));
    // A 90° turn about A1 maps the vector (100,0) to (0,100), so A2 goes from (110,20) to
    // (10,120).
    c.Tourner(TPoint(10, 20), 90);
    EXPECT_EQ(c.A2, TPoint(10, 120));
    // Mirroring about the origin here negates y: (10,20) becomes (10,−20).
    c.Miroir2D(TPoint(0, 0), false);
    EXPECT_EQ(c.A1, TPoint(10, -20));
    EXPECT_EQ(c.A2, TPoint(10, -120));
    // Scaling by 2 vertically doubles both y values, taking A1 to (10,−40) and A2 to (10,−240).
    // Decaler by 40 towards bas then adds 40, giving 0 and −200.
    c.Agrandir(2, true, dirV);
    EXPECT_EQ(c.A2, TPoint(10, -240));
    c.Decaler(40, bas);
    EXPECT_EQ(c.A1, TPoint(10, 0));
    EXPECT_EQ(c.A2, TPoint(10, -200));

    TTaille t;
    c.CalculerTaille(t);
    EXPECT_EQ(t, TTaille(10, -200, 10, 0));
    EXPECT_TRUE(c.IsVertical());
    // A vertical segment has no finite slope, so CoefDir returns the constant CoefDirVertical.
    EXPECT_EQ(c.CoefDir(), CoefDirVertical);
    EXPECT_DOUBLE_EQ(c.Longueur(), 200);
    EXPECT_EQ(c.Milieu(), TPoint(10, -100));
    EXPECT_DOUBLE_EQ(c.Angle(), 90);
    EXPECT_TRUE(c.DansRectangle(TPoint(0, -10), TPoint(20, 10)));  // one end is enough
    EXPECT_FALSE(c.ToutDansRectangle(TPoint(0, -10), TPoint(20, 10)));

    TContour d(TPoint(0, 0), TPoint(-30, 30));
    EXPECT_TRUE(d.Is45());
    EXPECT_DOUBLE_EQ(d.CoefDir(), -1);
    EXPECT_DOUBLE_EQ(d.Angle(), 135);
    TContour point(TPoint(5, 5), TPoint(5, 5));
    EXPECT_TRUE(point.IsPoint());
    // A zero-length segment has angle 0.
    EXPECT_EQ(point.Angle(), 0);
    // SurLesPoints matches the two ends in either order.
    EXPECT_TRUE(d.SurLesPoints(TPoint(-30, 30), TPoint(0, 0)));
    EXPECT_EQ(d.TexteInfo(), QStringLiteral("[0,0], [-30,30], Epaisseur=0.2mm, Continu"));
}

TEST(CustomA1A2, OrdonnerCouperEtEnchainer)
{
    struct Cas
    {
        TPoint a1, a2, r1, r2;
    };
    const Cas cas[] = {
        {{10, 0}, {0, 0}, {0, 0}, {10, 0}},
        {{0, 0}, {0, 10}, {0, 10}, {0, 0}},  // vertical segments run upwards
        {{0, 10}, {0, 0}, {0, 10}, {0, 0}},
        {{0, 0}, {10, -5}, {0, 0}, {10, -5}},
    };
    for (const Cas& k : cas) {
        TContour c(k.a1, k.a2);
        // Ordonner swaps the ends so that A1 is the left one; on a vertical segment A1 is the one
        // with the larger y.
        c.Ordonner();
        EXPECT_EQ(c.A1, k.r1);
        EXPECT_EQ(c.A2, k.r2);
    }
    TContour c(TPoint(10, 0), TPoint(0, 0));
    // The segment is ordered first, so A1 stays (0,0) and A2 becomes the cut point.
    c.Couper(TPoint(5, 0));
    EXPECT_EQ(c.A1, TPoint(0, 0));
    EXPECT_EQ(c.A2, TPoint(5, 0));

    TContour premier(TPoint(0, 0), TPoint(10, 0));
    TContour suite(TPoint(20, 0), TPoint(10, 0));
    // A segment that touches premier's A2 with either end counts as its follower, and it is turned
    // round so that it starts there.
    EXPECT_TRUE(suite.IsSuivantDe_A2(premier));
    EXPECT_EQ(suite.A1, TPoint(10, 0));  // reversed
    TContour loin(TPoint(50, 0), TPoint(60, 0));
    EXPECT_FALSE(loin.IsSuivantDe_A2(premier));

    // dmin is both input and output: the distance 3, under 5, replaces it, and pEntre tells that
    // the nearest point lies between the ends.
    double dmin = 5;
    TPositionSD pos;
    EXPECT_TRUE(premier.DuPoint(TPoint(5, 3), dmin, pos));
    EXPECT_EQ(pos, pEntre);
    EXPECT_DOUBLE_EQ(dmin, 3);
}

TEST(ListCustomA1A2, Optimisations)
{
    {
        TSegments l{{{0, 0}, {10, 10}}, {{10, 10}, {20, 20}}};
        // Segments on the same line that share an end merge into one.
        l.OptimiserAngle();
        EXPECT_EQ(l.Tous(), (VS{{{0, 0}, {20, 20}}}));
    }
    {
        TSegments l{{{0, 10}, {10, 0}}, {{10, 0}, {20, -10}}};
        l.OptimiserAngle();
        EXPECT_EQ(l.Tous(), (VS{{{20, -10}, {0, 10}}}));
    }
    {
        // Three aligned pieces and a zero-length one: one segment is left.
        TSegments l{{{0, 0}, {10, 0}}, {{5, 5}, {5, 5}}, {{20, 0}, {30, 0}}, {{10, 0}, {20, 0}}};
        // The zero-length piece is dropped, and the aligned pieces merge whatever their order in
        // the list.
        l.OptimiserAngle();
        EXPECT_EQ(l.Tous(), (VS{{{0, 0}, {30, 0}}}));
    }
    {
        TSegments l{{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}, {{0, 0}, {10, 0}}, {{3, 3}, {4, 4}}};
        // Repeats are removed, reversed ones included. After that nothing is identical or aligned,
        // and ChercherAligne also sets ind to −1.
        l.OptimiserSuperpose();
        EXPECT_EQ(l.Tous(), (VS{{{0, 0}, {10, 0}}, {{3, 3}, {4, 4}}}));
        EXPECT_EQ(l.ChercherIdentiqueA(l.Segment(0)), nullptr);
        int ind = 7;
        EXPECT_EQ(l.ChercherAligne(l.Segment(0), ind), nullptr);
        EXPECT_EQ(ind, -1);
    }
    {
        TSegments l{{{0, 0}, {0, 0}}, {{1, 1}, {2, 2}}, {{3, 3}, {3, 3}}};
        // OptimiserNul removes only zero-length segments.
        l.OptimiserNul();
        EXPECT_EQ(l.Tous(), (VS{{{1, 1}, {2, 2}}}));
    }
}

TEST(ListCustomA1A2, UsinageEnChainesEtRecherche)
{
    TSegments l{{{0, 0}, {10, 0}}, {{50, 50}, {60, 50}}, {{20, 0}, {10, 0}}, {{20, 10}, {20, 0}}};
    // Segments are reordered and turned round into a chain running end to start, from (0,0) to
    // (20,10); the unconnected segment comes last.
    l.OptimiserUsinage();
    EXPECT_EQ(l.Tous(), (VS{{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{20, 0}, {20, 10}}, {{50, 50}, {60, 50}}}));

    TPositionSD pos = pEntre;
    // With no segment within 5, the search returns nullptr and resets pos to pNul.
    EXPECT_EQ(l.Chercher(TPoint(100, 100), 5, pos), nullptr);
    EXPECT_EQ(pos, pNul);
    // The nearest segment wins; on a shared end the later one.
    EXPECT_EQ(l.Chercher(TPoint(15, 2), 5, pos), l.Segment(1));
    EXPECT_EQ(pos, pEntre);
    EXPECT_EQ(l.Chercher(TPoint(10, 0), 5, pos), l.Segment(1));
    EXPECT_EQ(pos, pBout1);
}

TEST(Contour, LigneDeFichier)
{
    // The fields are A1 x and y, A2 x and y, width, style (5 is pDashDot) and colour; the eighth
    // field, 7, does not reach Gr, which stays 0 and is written back as 0.
    const QString ligne = Ligne({"-100", "200", "300", "400", "25", "5", "255", "7", "0"});
    TContour c(ligne);
    EXPECT_EQ(c.A1, TPoint(-100, 200));
    EXPECT_EQ(c.A2, TPoint(300, 400));
    EXPECT_EQ(c.Width, 25);
    EXPECT_EQ(c.Style, pDashDot);
    EXPECT_EQ(c.Color, 255);
    EXPECT_EQ(c.Gr, 0);
    EXPECT_EQ(c.EcrireFichier(), Ligne({"-100", "200", "300", "400", "25", "5", "255", "0", "0"}));
    std::unique_ptr<TContour> d(c.Dupliquer());
    EXPECT_EQ(d->EcrireFichier(), c.EcrireFichier());
    EXPECT_EQ(d->TexteInfo(), QStringLiteral("[-100,200], [300,400], Epaisseur=0.25mm, Pointillé axe"));

    // Seven fields are enough; the rest is ignored.
    EXPECT_EQ(TContour(Ligne({"1", "2", "3", "4", "5", "0", "6"})).Color, 6);
    // Six fields throw EListError; a field that is not a number throws EConvertError.
    EXPECT_THROW(TContour(Ligne({"1", "2", "3", "4", "5", "0"})), EListError);
    EXPECT_THROW(TContour(Ligne({"1", "2", "x", "4", "5", "0", "6"})), EConvertError);

    TContour cible{TPoint(), TPoint()};
    cible.Gr = 3;
    cible.Assign(c);
    EXPECT_EQ(cible.A2, c.A2);
    EXPECT_EQ(cible.Gr, 3);  // never copied
    // A new contour takes the colour 0xFF0000, which is clBlue as a TColor.
    EXPECT_EQ(TContour(TPoint(), TPoint()).Color, 0xFF0000);
    TCustomA1A2 nu(TPoint(1, 2), TPoint(3, 4));
    // The base class writes only its four coordinates, and assigning it to a TContour throws
    // EInvalidCast.
    EXPECT_EQ(nu.EcrireFichier(), Ligne({"1", "2", "3", "4"}));
    EXPECT_THROW(cible.Assign(nu), EInvalidCast);
}
