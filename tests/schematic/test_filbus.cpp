/*
 * Exercises wire and bus segments (TFilBus), their list TListFBu, junctions (TJonction, TListJon)
 * and labels lying on wires, using GoogleTest. A TCablage fixture owns the wires, junctions and
 * labels of a small wiring in three lists and frees them on destruction. Each test builds a
 * wiring, calls geometry, joint or search methods, then checks end order, counts and the order of
 * found elements. Most tests are tables of cases run in a loop, with SCOPED_TRACE naming the
 * failing case. The last test checks the sheet-wide searches against plain repeated scans over
 * seeded random wiring.
 */
#include "cablagetest.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Segment = std::pair<TPoint, TPoint>;

/// The wiring of a few sheets, owning its objects as a document does.
struct TCablage
{
    // Wires and buses in insertion order; tests read them back with FilBus(i), so the order of Fil
    // and Bus calls decides the indexes they expect.
    TListFBu F;
    TListJon J;
    TListLab L;

    TCablage() = default;
    // Adds all segments first, then all junctions, every one on folio 0; brace initialisation in
    // the tests passes only the segment list.
    TCablage(std::initializer_list<Segment> fils, std::initializer_list<TPoint> jonctions = {})
    {
        for (const auto& [a, b] : fils)
            Fil(a, b);
        for (TPoint p : jonctions)
            Jon(p);
    }
    // Each list frees the objects it points to, so every pointer handed out by Fil, Bus, Jon or
    // Lab dies with the fixture.
    ~TCablage()
    {
        F.FreeObjetPointe();
        J.FreeObjetPointe();
        L.FreeObjetPointe();
    }
    // Copying is deleted because two copies would free the same objects twice.
    TCablage(const TCablage&) = delete;
    TCablage& operator=(const TCablage&) = delete;

    // Builds a segment of type fil; folio 0 is the default because it is the sheet most searches
    // below ask for. The returned pointer stays owned by F.
    TFilBus* Fil(TPoint a, TPoint b, int folio = 0)
    {
        auto* f = new TFilBus(a, b, fil, folio);
        F.Add(f);
        return f;
    }
    TFilBus* Bus(TPoint a, TPoint b, int folio = 0)
    {
        auto* f = new TFilBus(a, b, bus, folio);
        F.Add(f);
        return f;
    }
    // The constructor takes only the position, so the folio is set afterwards.
    TJonction* Jon(TPoint p, int folio = 0)
    {
        auto* j = new TJonction(p);
        j->SetFolio(folio);
        J.Add(j);
        return j;
    }
    TLabele* Lab(TPoint p, const QString& texte, int folio = 0)
    {
        // Labels are built with la_sim and 300 for every case; only position, text and folio vary
        // between tests.
        auto* l = new TLabele(p, texte, la_sim, 300);
        l->SetFolio(folio);
        L.Add(l);
        return l;
    }
};

// Keeps the stored order, A1 first, so comparing against a Segment also checks which end is which.
Segment Ends(const TFilBus* f)
{
    return {f->A1, f->A2};
}

/// Frees what a search handed to the caller.
struct TListeLiberee : TListObjet
{
    // Searches that create objects (junctions, records) add them here, and this destructor frees
    // them when the test ends.
    ~TListeLiberee() override { FreeObjetPointe(); }
};

}  // namespace

// ---- The segment itself ----------------------------------------------------------

TEST(FilBus, TexteInfoEtMesures)
{
    TFilBus f(TPoint(100, 200), TPoint(900, 200), fil, 0);
    // TexteInfo shows the folio plus one: folio 0 prints "Folio: 1" and folio 2 prints "Folio: 3".
    EXPECT_EQ(f.TexteInfo(), QStringLiteral("Folio: 1, Type=Fil, [100,200], [900,200]"));
    EXPECT_EQ(TFilBus(TPoint(0, 0), TPoint(0, 5), bus, 2).TexteInfo(),
              QStringLiteral("Folio: 3, Type=Bus, [0,0], [0,5]"));
    // The middle is the mean of the ends: (100+900)/2 = 500 on X, Y stays 200.
    EXPECT_EQ(f.PointMilieu(), TPoint(500, 200));
    EXPECT_DOUBLE_EQ(f.Longueur(), 800.0);
    TTaille t;
    // Ends given in reverse order still yield the smaller corner first: (100,200) to (900,700).
    TFilBus(TPoint(900, 700), TPoint(100, 200), fil, 0).CalculerTaille(t);
    EXPECT_EQ(t, TTaille(100, 200, 900, 700));
}

TEST(FilBus, Transformations)
{
    TFilBus f(TPoint(100, 0), TPoint(300, 0), bus, 4);
    // The offset is added to both ends: (100,0)+(100,50) = (200,50) and (300,0)+(100,50) =
    // (400,50).
    f.Deplacer(TPoint(100, 50));
    EXPECT_EQ(Ends(&f), Segment(TPoint(200, 50), TPoint(400, 50)));
    // Rotating by 90 about A1 leaves A1 in place and turns the horizontal bus vertical.
    f.Tourner(TPoint(200, 50), 90);
    EXPECT_TRUE(f.IsVertical());
    EXPECT_EQ(f.A1, TPoint(200, 50));
    // With false the mirror flips Y about the origin, so 50 becomes -50 while X stays 200.
    f.Miroir2D(TPoint(0, 0), false);
    EXPECT_EQ(f.A1, TPoint(200, -50));
    // Both axes are scaled whatever axis is asked.
    f.Agrandir(2, true, dirH);
    // Doubling (200,-50) gives (400,-100): X changes too although dirH was asked.
    EXPECT_EQ(f.A1, TPoint(400, -100));
    // A rectangle never takes a segment on its own.
    EXPECT_FALSE(f.DansRectangle(TPoint(-100000, -100000), TPoint(100000, 100000)));

    // Dupliquer returns a new segment that the caller owns; the copy keeps ends, type and folio.
    std::unique_ptr<TFilBus> c(f.Dupliquer());
    EXPECT_EQ(Ends(c.get()), Ends(&f));
    EXPECT_EQ(c->Tipe, bus);
    EXPECT_EQ(c->GetFolio(), 4);
}

TEST(FilBus, OrdonnerEtOrientation)
{
    struct Cas
    {
        Segment s;
        Segment ordonne;
        TOrientationHV orientation;
        bool h, v, hv45;
    };
    // Ordonner puts the smaller X first on horizontal and oblique segments and the larger Y first
    // on vertical ones; (0,0) to (100,-100) has equal X and Y spans, so it counts as 45 degrees.
    const std::vector<Cas> cas{
        {{{1000, 500}, {200, 500}}, {{200, 500}, {1000, 500}}, Hori, true, false, true},
        {{{300, 100}, {300, 900}}, {{300, 900}, {300, 100}}, Verti, false, true, true},
        {{{300, 900}, {300, 100}}, {{300, 900}, {300, 100}}, Verti, false, true, true},
        {{{400, 0}, {0, 300}}, {{0, 300}, {400, 0}}, niHniV, false, false, false},
        {{{0, 0}, {100, -100}}, {{0, 0}, {100, -100}}, niHniV, false, false, true},
        // A zero-length segment is vertical for Orientation and both for the tests.
        {{{70, 70}, {70, 70}}, {{70, 70}, {70, 70}}, Verti, true, true, true},
    };
    // Orientation queries run before Ordonner because Ordonner may swap the ends.
    for (const Cas& c : cas) {
        TFilBus f(c.s.first, c.s.second, fil, 0);
        EXPECT_EQ(f.Orientation(), c.orientation);
        EXPECT_EQ(f.IsHorizontal(), c.h);
        EXPECT_EQ(f.IsVertical(), c.v);
        // A segment is oblique exactly when it is neither horizontal nor vertical, so the
        // zero-length case is not oblique.
        EXPECT_EQ(f.IsOblique(), !c.h && !c.v);
        EXPECT_EQ(f.HoriVerti45(), c.hv45);
        f.Ordonner();
        EXPECT_EQ(Ends(&f), c.ordonne);
    }
}

TEST(FilBus, PointSurHV)
{
    const TFilBus f(TPoint(200, 500), TPoint(1000, 500), fil, 0);
    TPositionSD pos = pNul;
    // Either end is reported as pBout1, never pBout2.
    EXPECT_TRUE(f.PointSurHV(TPoint(1000, 500), pos));
    EXPECT_EQ(pos, pBout1);  // either end is reported as the first
    EXPECT_TRUE(f.PointSurHV(TPoint(200, 500), pos));
    EXPECT_EQ(pos, pBout1);
    EXPECT_TRUE(f.PointSurHV(TPoint(600, 500), pos));
    EXPECT_EQ(pos, pEntre);
    // One unit off the line fails, and pos keeps the pEntre left by the previous call.
    EXPECT_FALSE(f.PointSurHV(TPoint(600, 501), pos));
    EXPECT_EQ(pos, pEntre);
    // Strictly between excludes the ends: X 201 is inside, X 200 is A1.
    EXPECT_TRUE(f.PointStrictementEntre(TPoint(201, 500)));
    EXPECT_FALSE(f.PointStrictementEntre(TPoint(200, 500)));
}

TEST(FilBus, Couper)
{
    struct Cas
    {
        Segment s;
        TPoint p;
        Segment attendu;
    };
    // Couper orders the segment, then moves the end nearer to the point along the wire's axis.
    // Example: (1000,500) to (200,500) with point (900,500) is ordered to 200..1000, 900 is nearer
    // 1000, so A2 becomes (900,500).
    const std::vector<Cas> cas{
        // At the exact middle A1 moves.
        {{{200, 500}, {1000, 500}}, {600, 500}, {{600, 500}, {1000, 500}}},
        {{{1000, 500}, {200, 500}}, {900, 500}, {{200, 500}, {900, 500}}},
        // A point off the line keeps the wire horizontal: only X moves.
        {{{200, 500}, {1000, 500}}, {300, 800}, {{300, 500}, {1000, 500}}},
        {{{200, 500}, {1000, 500}}, {800, 100}, {{200, 500}, {800, 500}}},
        // Vertical: ordered with the larger Y first.
        {{{300, 100}, {300, 900}}, {300, 800}, {{300, 800}, {300, 100}}},
        {{{300, 100}, {300, 900}}, {0, 300}, {{300, 900}, {300, 300}}},
        // Zero length: horizontal and vertical, the vertical rule wins.
        {{{100, 100}, {100, 100}}, {400, 700}, {{100, 700}, {100, 100}}},
        // Oblique: the moved end goes to the point itself.
        {{{0, 0}, {400, 300}}, {390, 290}, {{0, 0}, {390, 290}}},
    };
    // Each case starts from a fresh segment so moves do not accumulate.
    for (const Cas& c : cas) {
        TFilBus f(c.s.first, c.s.second, fil, 0);
        f.Couper(c.p);
        // The point is streamed so a failure shows which case broke.
        EXPECT_EQ(Ends(&f), c.attendu) << c.p.X << "," << c.p.Y;
    }

    TFilBus h(TPoint(1000, 500), TPoint(200, 500), fil, 0);
    // The reversed wire is ordered first (200..1000), then A1 takes X 300 while Y stays 500,
    // ignoring the 999.
    h.CouperEnA1(TPoint(300, 999));
    EXPECT_EQ(Ends(&h), Segment(TPoint(300, 500), TPoint(1000, 500)));
    // A2 takes X 700 and keeps Y 500, ignoring -5.
    h.CouperEnA2(TPoint(700, -5));
    EXPECT_EQ(Ends(&h), Segment(TPoint(300, 500), TPoint(700, 500)));
    TFilBus z(TPoint(5, 5), TPoint(5, 5), fil, 0);
    // On a zero-length segment CouperEnA2 moves A2 to the point itself, (40,60), with no axis
    // kept.
    z.CouperEnA2(TPoint(40, 60));
    EXPECT_EQ(Ends(&z), Segment(TPoint(5, 5), TPoint(40, 60)));
}

TEST(FilBus, Scinder)
{
    struct Cas
    {
        Segment s;
        TPoint p;
        bool scinde;
        Segment reste;
        Segment piece;
    };
    // Scinder projects the point on the wire, shortens the wire to A1..point and appends a new
    // piece point..A2 with the same type and folio. At an end it returns nullptr and changes
    // nothing.
    const std::vector<Cas> cas{
        {{{200, 500}, {1000, 500}}, {600, 500}, true, {{200, 500}, {600, 500}}, {{600, 500}, {1000, 500}}},
        // At an end nothing changes, not even the end order.
        {{{1000, 500}, {200, 500}}, {200, 500}, false, {{1000, 500}, {200, 500}}, {}},
        {{{1000, 500}, {200, 500}}, {1000, 500}, false, {{1000, 500}, {200, 500}}, {}},
        {{{300, 100}, {300, 900}}, {300, 400}, true, {{300, 900}, {300, 400}}, {{300, 400}, {300, 100}}},
        // The point is projected on the wire's line.
        {{{200, 500}, {1000, 500}}, {600, 700}, true, {{200, 500}, {600, 500}}, {{600, 500}, {1000, 500}}},
        // An oblique wire keeps its ends; the new piece has zero length.
        {{{0, 0}, {400, 300}}, {200, 150}, true, {{0, 0}, {400, 300}}, {{400, 300}, {400, 300}}},
    };
    // A fresh wiring per case, so the count is 1 before splitting and 2 after.
    for (const Cas& c : cas) {
        TCablage w;
        TFilBus* f = w.Bus(c.s.first, c.s.second, 3);
        // The bus is on folio 3 so the test can see that the new piece copies the folio.
        TFilBus* piece = w.F.Scinder(f, c.p);
        EXPECT_EQ(Ends(f), c.reste);
        ASSERT_EQ(piece != nullptr, c.scinde);
        EXPECT_EQ(w.F.Count(), c.scinde ? 2 : 1);
        if (piece) {
            // The new piece is appended at the end of the list.
            EXPECT_EQ(w.F.Last(), piece);
            EXPECT_EQ(Ends(piece), c.piece);
            EXPECT_EQ(piece->Tipe, bus);
            EXPECT_EQ(piece->GetFolio(), 3);
        }
    }
}

// ---- Joints ---------------------------------------------------------------------

TEST(FilBus, Jonctions_T_I_X)
{
    struct Cas
    {
        const char* nom;
        Segment f, fx;
        int folioFx;
        std::vector<std::pair<TPoint, int>> jonctions;
        bool t, i, x, relie;
        TPoint pi;  // joint of the first test that holds
    };
    const std::vector<Cas> cas{
        {"T sans jonction",
         {{500, 0}, {500, 500}},
         {{0, 500}, {1000, 500}},
         0,
         {},
         true,
         false,
         false,
         false,
         {500, 500}},
        {"T avec jonction",
         {{500, 0}, {500, 500}},
         {{0, 500}, {1000, 500}},
         0,
         {{{500, 500}, 0}},
         true,
         false,
         true,
         true,
         {500, 500}},
        {"T, jonction d'un autre folio",
         {{500, 0}, {500, 500}},
         {{0, 500}, {1000, 500}},
         0,
         {{{500, 500}, 1}},
         true,
         false,
         false,
         false,
         {500, 500}},
        {"X sans jonction", {{500, 0}, {500, 1000}}, {{0, 500}, {1000, 500}}, 0, {}, false, false, false, false, {}},
        {"X avec jonction",
         {{500, 0}, {500, 1000}},
         {{0, 500}, {1000, 500}},
         0,
         {{{500, 500}, 0}},
         false,
         false,
         true,
         true,
         {500, 500}},
        {"X, jonction hors du croisement",
         {{500, 0}, {500, 1000}},
         {{0, 500}, {1000, 500}},
         0,
         {{{500, 600}, 0}},
         false,
         false,
         false,
         false,
         {}},
        {"bout commun", {{0, 0}, {500, 0}}, {{500, 0}, {500, 500}}, 0, {}, false, false, false, true, {}},
        {"bout commun, autre folio", {{0, 0}, {500, 0}}, {{500, 0}, {500, 500}}, 1, {}, false, false, false, false, {}},
        // Overlapping collinear wires make an I joint, which does not connect.
        {"I", {{0, 0}, {600, 0}}, {{400, 0}, {1000, 0}}, 0, {}, false, true, false, false, {600, 0}},
        {"I, autre folio", {{0, 0}, {600, 0}}, {{400, 0}, {1000, 0}}, 1, {}, false, true, false, false, {600, 0}},
        {"parallèles", {{0, 0}, {600, 0}}, {{0, 100}, {600, 100}}, 0, {}, false, false, false, false, {}},
        {"oblique", {{0, 0}, {600, 600}}, {{0, 300}, {600, 300}}, 0, {{{300, 300}, 0}}, false, false, false, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TCablage w;
        // Junctions go in before the wires; CoupantEnXAvec and BienRelieA search w.J by position.
        for (const auto& [p, folio] : c.jonctions)
            w.Jon(p, folio);
        TFilBus* f = w.Fil(c.f.first, c.f.second);
        TFilBus* fx = w.Fil(c.fx.first, c.fx.second, c.folioFx);
        // Points start at (-1,-1) so a test that reports a joint without writing its point would
        // show.
        TPoint pt(-1, -1), pi(-1, -1), px(-1, -1);
        EXPECT_EQ(f->CoupantEnTAvec(*fx, pt), c.t);
        EXPECT_EQ(f->CoupantEnIAvec(*fx, pi), c.i);
        EXPECT_EQ(f->CoupantEnXAvec(*fx, w.J, px), c.x);
        EXPECT_EQ(f->BienRelieA(*fx, w.J), c.relie);
        // The relation is checked both ways since BienRelieA must not depend on which wire asks.
        EXPECT_EQ(fx->BienRelieA(*f, w.J), c.relie);
        if (c.t) {
            EXPECT_EQ(pt, c.pi);
        }
        if (c.i) {
            EXPECT_EQ(pi, c.pi);
        }
        if (c.x) {
            EXPECT_EQ(px, c.pi);
        }
    }
}

TEST(FilBus, LiaisonFilParBoutDansLOrdre)
{
    // F.A1 on Fx is found before Fx's ends on F.
    const TFilBus f(TPoint(0, 0), TPoint(0, 500), fil, 0);
    const TFilBus fx(TPoint(0, 0), TPoint(0, 200), fil, 0);
    TPoint p;
    // f's A1 (0,0) lies on fx, so it is found first. For g, f's A1 is not on g but f's A2 (0,500)
    // is, and it wins over g's A1 (0,100) lying on f, so f's ends are tried before the other
    // wire's ends.
    ASSERT_TRUE(f.LiaisonFilParBout(fx, p));
    EXPECT_EQ(p, TPoint(0, 0));
    ASSERT_TRUE(fx.LiaisonFilParBout(f, p));
    EXPECT_EQ(p, TPoint(0, 0));
    const TFilBus g(TPoint(0, 100), TPoint(0, 900), fil, 0);
    ASSERT_TRUE(f.LiaisonFilParBout(g, p));
    EXPECT_EQ(p, TPoint(0, 500));
}

TEST(ListFBu, JonctionUtile)
{
    const TPoint p(500, 500);
    struct Cas
    {
        const char* nom;
        std::vector<Segment> fils;
        std::vector<Segment> bus;
        int folio;
        bool utile;
    };
    // A junction at p is useful with three wire ends there, with a passing wire plus one end, or
    // with two passing wires. Buses, other folios and oblique wires do not count.
    const std::vector<Cas> cas{
        {"trois bouts", {{{0, 500}, p}, {p, {1000, 500}}, {{500, 0}, p}}, {}, 0, true},
        {"deux bouts", {{{0, 500}, p}, {p, {1000, 500}}}, {}, 0, false},
        {"un passant, un bout", {{{0, 500}, {1000, 500}}, {{500, 0}, p}}, {}, 0, true},
        {"un passant seul", {{{0, 500}, {1000, 500}}}, {}, 0, false},
        {"deux passants", {{{0, 500}, {1000, 500}}, {{500, 0}, {500, 1000}}}, {}, 0, true},
        {"un bout seul", {{{0, 500}, p}}, {}, 0, false},
        {"trois bouts de bus", {}, {{{0, 500}, p}, {p, {1000, 500}}, {{500, 0}, p}}, 0, false},
        {"trois bouts sur un autre folio", {{{0, 500}, p}, {p, {1000, 500}}, {{500, 0}, p}}, {}, 1, false},
        // An oblique wire through the point does not count as passing.
        {"oblique et un bout", {{{0, 0}, {1000, 1000}}, {{500, 0}, p}}, {}, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TCablage w;
        for (const auto& [a, b] : c.fils)
            w.Fil(a, b, c.folio);
        for (const auto& [a, b] : c.bus)
            w.Bus(a, b, c.folio);
        // The point-and-folio overload and the junction overload must agree; the junction is on
        // folio 0 by default.
        EXPECT_EQ(w.F.JonctionUtile(p, 0), c.utile);
        TJonction j(p);
        EXPECT_EQ(w.F.JonctionUtile(j), c.utile);
    }
}

TEST(ListFBu, CompteursEtPointsSurFils)
{
    // Four wires on folio 0: a horizontal through (500,500), two verticals ending there, and an
    // oblique one through it.
    TCablage w{{{{0, 500}, {1000, 500}}, {{500, 0}, {500, 500}}, {{500, 500}, {500, 900}}, {{0, 0}, {1000, 1000}}}};
    w.Bus(TPoint(0, 700), TPoint(1000, 700));
    w.Fil(TPoint(500, 500), TPoint(500, 100), 1);
    // Only the two vertical wires end at (500,500) on folio 0; the folio-1 wire added above is
    // counted only when folio 1 is asked.
    EXPECT_EQ(w.F.NombreDeFil_Bout(TPoint(500, 500), 0), 2);
    EXPECT_EQ(w.F.NombreDeFil_Bout(TPoint(500, 500), 1), 1);
    // The oblique wire's box holds the point but it is not counted.
    EXPECT_EQ(w.F.NombreDeFil_Entre(TPoint(500, 500), 0), 1);
    TPositionSD pos = pNul;
    // Two wires end at (500,500) and one passes; the result is pEntre.
    EXPECT_TRUE(w.F.PointSurFilHV(TPoint(500, 500), 0, pos));
    EXPECT_EQ(pos, pEntre);
    EXPECT_TRUE(w.F.PointSurFilHV(TPoint(0, 500), 0, pos));
    EXPECT_EQ(pos, pBout1);
    // The list version resets pos to pNul when nothing is found, unlike TFilBus::PointSurHV above.
    EXPECT_FALSE(w.F.PointSurFilHV(TPoint(300, 300), 0, pos));
    EXPECT_EQ(pos, pNul);
    // (200,700) lies only on the bus, so the wire search fails while the bus search succeeds;
    // asking folio 1 fails because the bus is on folio 0.
    EXPECT_FALSE(w.F.PointSurFilHV(TPoint(200, 700), 0, pos));  // on the bus only
    EXPECT_TRUE(w.F.PointSurBusHV(TPoint(200, 700), 0));
    EXPECT_FALSE(w.F.PointSurBusHV(TPoint(500, 500), 0));
    EXPECT_FALSE(w.F.PointSurBusHV(TPoint(200, 700), 1));
}

TEST(ListFBu, CroisementFilAuPoint)
{
    TCablage w{{{{0, 500}, {1000, 500}}, {{500, 0}, {500, 1000}}, {{800, 0}, {800, 500}}}};
    // Two wires pass through (500,500) with no junction, which is a crossing on folio 0 but not on
    // folio 1.
    EXPECT_TRUE(w.F.CroisementFilAuPoint(TPoint(500, 500), w.J, 0));
    EXPECT_FALSE(w.F.CroisementFilAuPoint(TPoint(500, 500), w.J, 1));
    // A T joint is not a crossing.
    EXPECT_FALSE(w.F.CroisementFilAuPoint(TPoint(800, 500), w.J, 0));
    // A junction on folio 1 does not cancel the crossing on folio 0; one on folio 0 does.
    w.Jon(TPoint(500, 500), 1);
    EXPECT_TRUE(w.F.CroisementFilAuPoint(TPoint(500, 500), w.J, 0));
    w.Jon(TPoint(500, 500));
    EXPECT_FALSE(w.F.CroisementFilAuPoint(TPoint(500, 500), w.J, 0));
}

TEST(ListFBu, PlacerJonctionSiFilEnT)
{
    struct Cas
    {
        const char* nom;
        std::vector<Segment> fils;
        std::vector<std::pair<TPoint, int>> jonctions;
        std::vector<TPoint> nouvelles;
    };
    // Each T joint on folio 0 without a junction of that folio gets one; an X or an L gets none. A
    // point already given a junction in this call is not given a second one.
    const std::vector<Cas> cas{
        {"T", {{{0, 500}, {1000, 500}}, {{500, 0}, {500, 500}}}, {}, {{500, 500}}},
        {"T déjà joint", {{{0, 500}, {1000, 500}}, {{500, 0}, {500, 500}}}, {{{500, 500}, 0}}, {}},
        {"T joint sur un autre folio",
         {{{0, 500}, {1000, 500}}, {{500, 0}, {500, 500}}},
         {{{500, 500}, 1}},
         {{500, 500}}},
        // Two T joints at one point make one junction.
        {"croix de trois fils",
         {{{0, 500}, {1000, 500}}, {{500, 0}, {500, 500}}, {{500, 500}, {500, 1000}}},
         {},
         {{500, 500}}},
        {"X", {{{0, 500}, {1000, 500}}, {{500, 0}, {500, 1000}}}, {}, {}},
        {"L", {{{0, 500}, {500, 500}}, {{500, 0}, {500, 500}}}, {}, {}},
        // The horizontal wire gets a junction at its first T only; the second T
        // gets one from the other wire.
        {"deux T sur un fil",
         {{{0, 500}, {1000, 500}}, {{200, 0}, {200, 500}}, {{700, 500}, {700, 900}}},
         {},
         {{200, 500}, {700, 500}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TCablage w;
        for (const auto& [a, b] : c.fils)
            w.Fil(a, b);
        // A T on folio 1 added to every case; it must never yield a junction, since only folio 0
        // is asked.
        w.Fil(TPoint(0, 500), TPoint(1000, 500), 1);  // a T on another sheet
        w.Fil(TPoint(300, 0), TPoint(300, 500), 1);
        for (const auto& [p, folio] : c.jonctions)
            w.Jon(p, folio);
        // The new junctions go only into the output list; w.J is left unchanged, so the caller
        // decides whether to add them.
        const int avant = w.J.Count();
        TListeLiberee nouvelles;
        w.F.PlacerJonctionSiFilEnT(0, w.J, nouvelles);
        EXPECT_EQ(w.J.Count(), avant);
        ASSERT_EQ(nouvelles.Count(), int(c.nouvelles.size()));
        for (int i = 0; i < nouvelles.Count(); ++i) {
            auto* j = nouvelles.Objet<TJonction>(i);
            // Junctions come out in the order the expected list gives, each on the asked folio.
            EXPECT_EQ(j->Pos(), c.nouvelles[i]);
            EXPECT_EQ(j->GetFolio(), 0);
        }
    }
    TCablage b;
    b.Bus(TPoint(0, 500), TPoint(1000, 500));
    b.Bus(TPoint(500, 0), TPoint(500, 500));
    TListeLiberee rien;
    // Buses meeting in a T never get a junction.
    b.F.PlacerJonctionSiFilEnT(0, b.J, rien);
    EXPECT_TRUE(rien.IsVide());
}

TEST(ListFBu, FilEnIEtTSansJonction)
{
    TCablage w;
    TFilBus* h = w.Fil(TPoint(0, 500), TPoint(1000, 500));
    w.Fil(TPoint(500, 0), TPoint(500, 500));
    TPoint p;
    EXPECT_TRUE(w.F.FilEnTSansJonction(*h, w.J, p));
    EXPECT_EQ(p, TPoint(500, 500));
    EXPECT_FALSE(w.F.FilEnI(*h, p));
    w.Jon(TPoint(500, 500));
    // Once a junction sits at the T, the T no longer counts as without junction.
    EXPECT_FALSE(w.F.FilEnTSansJonction(*h, w.J, p));
    w.Fil(TPoint(900, 500), TPoint(1500, 500));
    EXPECT_TRUE(w.F.FilEnI(*h, p));
    EXPECT_EQ(p, TPoint(1000, 500));
}

TEST(ListFBu, ChercherReseau)
{
    TCablage w;
    TFilBus* w1 = w.Fil(TPoint(0, 0), TPoint(1000, 0));
    TFilBus* w2 = w.Fil(TPoint(1000, 0), TPoint(1000, 1000));     // shares an end with w1
    w.Fil(TPoint(500, 0), TPoint(500, -500));                     // T on w1 without junction
    TFilBus* w4 = w.Fil(TPoint(200, -300), TPoint(200, 300));     // crosses w1 at a junction
    w.Fil(TPoint(2000, 0), TPoint(3000, 0));                      // apart
    TFilBus* b1 = w.Bus(TPoint(1000, 1000), TPoint(2000, 1000));  // a bus at w2's end
    w.Fil(TPoint(1000, 1000), TPoint(1000, 2000), 1);             // the same place on another sheet
    TFilBus* w7 = w.Fil(TPoint(600, 300), TPoint(200, 300));      // at w4's end, found in a second pass
    TJonction* j1 = w.Jon(TPoint(200, 0));
    w.Jon(TPoint(3000, 0));
    w.Jon(TPoint(200, 0), 1);

    TListFBu reseau;
    TListObjet jonctions;
    // From w1: w2 by the shared end, w4 through the junction j1, then w7 at w4's end. The bare T
    // at (500,0), the distant wire, the bus and the folio-1 wire stay out. Only junctions on the
    // net and its folio are reported, so (3000,0) and the folio-1 junction at (200,0) are not.
    w.F.ChercherReseau(w1, fil, 0, w.J, jonctions, reseau);
    // Elements come in the order they were reached, so w7, found from w4, comes last.
    EXPECT_EQ(reseau.Elements(), (std::vector<TAncetre*>{w1, w2, w4, w7}));
    EXPECT_EQ(jonctions.Elements(), (std::vector<TAncetre*>{j1}));

    TListFBu reseauBus;
    TListObjet aucune;
    // A bus net takes only buses, so the wires meeting b1's end are left out and no junction is
    // reported.
    w.F.ChercherReseau(b1, bus, 0, w.J, aucune, reseauBus);
    EXPECT_EQ(reseauBus.Elements(), (std::vector<TAncetre*>{b1}));
    EXPECT_TRUE(aucune.IsVide());
}

TEST(ListFBu, RecherchesAuxBouts)
{
    TCablage w;
    TFilBus* f = w.Fil(TPoint(0, 0), TPoint(1000, 0));
    TFilBus* a = w.Fil(TPoint(1000, 0), TPoint(1000, 800));  // A1 at the point: turned
    TFilBus* b = w.Fil(TPoint(1000, -900), TPoint(1000, 0));
    TFilBus* c = w.Bus(TPoint(1000, 0), TPoint(2000, 0));
    w.Fil(TPoint(1000, 0), TPoint(1000, 500), 1);
    TFilBus* d = w.Fil(TPoint(-300, 0), TPoint(0, 0));

    TListObjet r;
    // Finds wires other than f with an end at the point on folio 0, skipping buses and other
    // folios, and turns each so A2 lies on the point.
    w.F.ChercherFilSur1Point(0, f, TPoint(1000, 0), r);
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{a, b}));
    EXPECT_EQ(Ends(a), Segment(TPoint(1000, 800), TPoint(1000, 0)));
    r.Clear();
    // The bus version finds only c, turned or kept so that A2 is at the point.
    w.F.ChercherBusSur1Point(0, f, TPoint(1000, 0), r);
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{c}));
    EXPECT_EQ(c->A2, TPoint(1000, 0));

    // The pointer overload returns the first wire other than the one given with an end at the
    // point, turned the same way, or nullptr when there is none.
    EXPECT_EQ(w.F.ChercherFilSur1Point(TPoint(1000, 0), a, 0), f);
    EXPECT_EQ(f->A2, TPoint(1000, 0));
    EXPECT_EQ(w.F.ChercherFilSur1Point(TPoint(5, 5), nullptr, 0), nullptr);

    // c is added first to show that the next search replaces the list contents rather than
    // appending.
    r.Add(c);
    w.F.ChercherFilSur2Bout(f, r);
    // d touches f's A1 and comes before a and b, which touch f's A2.
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{d, a, b}));
    w.F.ChercherBusSur2Bout(f, r);
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{c}));

    // A test symbol with four pins: on b's end, on the bus end, on the folio-1 wire's end, and on
    // the bus's middle.
    const std::unique_ptr<TSymbole> s = SymboleTest(
        {{TPoint(1000, -900), bas}, {TPoint(2000, 0), gauche}, {TPoint(1000, 500), gauche}, {TPoint(1500, 0), haut}});
    // BrocheToFil needs a wire end on the pin: wire a passes through (1000,500) without ending
    // there, so folio 0 gives nullptr while folio 1 finds the folio-1 wire, index 4.
    EXPECT_EQ(w.F.BrocheToFil(*s->LBr.Broche(0), 0), b);
    EXPECT_EQ(w.F.BrocheToFil(*s->LBr.Broche(1), 0), nullptr);  // a bus
    EXPECT_EQ(w.F.BrocheToFil(*s->LBr.Broche(2), 0), nullptr);
    EXPECT_EQ(w.F.BrocheToFil(*s->LBr.Broche(2), 1), w.F.FilBus(4));
    r.Clear();
    // Unlike BrocheToFil, a segment passing over the pin is found here, including a bus.
    w.F.ChercherFilSurUneBroche(*s, *s->LBr.Broche(3), r);  // wires and buses passing
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{c}));
    // The symbol's folio decides which sheet is searched: on folio 1, pin 2 finds the folio-1
    // wire.
    s->SetFolio(1);
    r.Clear();
    w.F.ChercherFilSurUneBroche(*s, *s->LBr.Broche(2), r);
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{w.F.FilBus(4)}));
}

TEST(ListFBu, VerifierValiditeEtFeuille)
{
    TCablage w;
    TFilBus* a = w.Fil(TPoint(0, 0), TPoint(0, 0));
    TFilBus* b = w.Fil(TPoint(0, 0), TPoint(10, 0));
    TFilBus* c = w.Bus(TPoint(5, 5), TPoint(5, 5));
    TListObjet enleves;
    // Removes the zero-length wire a and bus c, returns how many went and moves them into the
    // given list; the test expects them in reverse list order.
    EXPECT_EQ(w.F.VerifierValidite(&enleves), 2);
    EXPECT_EQ(w.F.Elements(), (std::vector<TAncetre*>{b}));
    EXPECT_EQ(enleves.Elements(), (std::vector<TAncetre*>{c, a}));
    enleves.FreeObjetPointe();
    w.Fil(TPoint(1, 1), TPoint(1, 1));
    // Without a list the removed segment is freed right away.
    EXPECT_EQ(w.F.VerifierValidite(), 1);  // freed at once
    EXPECT_EQ(w.F.Count(), 1);

    // An empty list counts as on one sheet; a wire on folio 2 among folio-0 wires makes it false.
    EXPECT_TRUE(TListFBu().FilSurMemeFeuille());
    EXPECT_TRUE(w.F.FilSurMemeFeuille());
    w.Fil(TPoint(0, 0), TPoint(1, 0), 2);
    EXPECT_FALSE(w.F.FilSurMemeFeuille());
}

// ---- Junctions and labels on wires ---------------------------------------------

TEST(Jonction, LigneEtGeometrie)
{
    TJonction j(TPoint(100, 200));
    EXPECT_EQ(j.GetFolio(), 0);
    j.SetFolio(1);
    // As for wires, the folio shown is the stored one plus one.
    EXPECT_EQ(j.TexteInfo(), QStringLiteral("Folio: 2, [100,200]"));
    TTaille t;
    j.CalculerTaille(t);
    // The box runs from the position to 10 more on each axis: (100,200) to (110,210).
    EXPECT_EQ(t, TTaille(100, 200, 110, 210));
    j.Tourner(TPoint(0, 0), 90);
    // Rotating (100,200) by 90 about the origin gives (-200,100).
    EXPECT_EQ(j.Pos(), TPoint(-200, 100));
    j.Miroir2D(TPoint(0, 0), true);
    j.Agrandir(2, true, dirV);  // the position base scales only the axis asked
    // Mirroring with true flips X, giving (200,100); doubling only Y then gives (200,200).
    EXPECT_EQ(j.Pos(), TPoint(200, 200));
    // The corners may be given in either order; a point on the border counts as inside.
    EXPECT_TRUE(j.DansRectangle(TPoint(300, 300), TPoint(200, 200)));
    std::unique_ptr<TJonction> c(j.Dupliquer());
    EXPECT_EQ(c->Pos(), j.Pos());
    EXPECT_EQ(c->GetFolio(), 1);
    // Assigning a wire to a junction throws EInvalidCast rather than copying.
    EXPECT_THROW(c->Assign(TFilBus(0)), EInvalidCast);

    const TFilBus f(TPoint(0, 200), TPoint(500, 200), fil, 1);
    // A junction is on a wire only when the folios match as well as the position.
    EXPECT_TRUE(j.IsSurFil(f));
    EXPECT_FALSE(j.IsSurFil(TFilBus(TPoint(0, 200), TPoint(500, 200), fil, 0)));
}

TEST(ListJon, RecherchesEtAjout)
{
    TCablage w;
    const TFilBus* f = w.Fil(TPoint(0, 0), TPoint(1000, 0));
    TJonction* loin = w.Jon(TPoint(900, 0));
    TJonction* a = w.Jon(TPoint(300, 0));
    TJonction* b = w.Jon(TPoint(700, 0));
    w.Jon(TPoint(500, 10));                                    // off the wire
    w.Jon(TPoint(500, 0), 1);                                  // another sheet
    // From (500,0), a and b are both 200 away and a, earlier in the list, wins. From (800,0), loin
    // and b are both 100 away and loin is earlier. The junction off the wire and the folio-1 one
    // never count.
    EXPECT_EQ(w.J.LaPlusProcheSurFil(TPoint(500, 0), *f), a);  // equal distances: the earlier
    EXPECT_EQ(w.J.LaPlusProcheSurFil(TPoint(800, 0), *f), loin);
    // No junction lies on a wire at Y 50, so the result is nullptr.
    EXPECT_EQ(w.J.LaPlusProcheSurFil(TPoint(0, 0), TFilBus(TPoint(0, 50), TPoint(9, 50), fil, 0)), nullptr);

    int ind = -1;
    // b is the third junction added, index 2; on failure the index keeps its last value.
    EXPECT_TRUE(w.J.PointSurJonction(TPoint(700, 0), ind, 0));
    EXPECT_EQ(ind, 2);
    EXPECT_FALSE(w.J.PointSurJonction(TPoint(500, 0), ind, 0));
    EXPECT_EQ(ind, 2);
    // The overload without an index finds the folio-1 junction at (500,0).
    EXPECT_TRUE(w.J.PointSurJonction(TPoint(500, 0), 1));

    TListObjet sur;
    w.J.ChercherJonctionSurFil(*f, sur);
    // Junctions on the wire come in list order; the off-wire and folio-1 ones are left out.
    EXPECT_EQ(sur.Elements(), (std::vector<TAncetre*>{loin, a, b}));
    sur.Clear();
    w.F.ChercherJonctionSurLesFil(w.J, sur);
    EXPECT_EQ(sur.Elements(), (std::vector<TAncetre*>{loin, a, b}));
    EXPECT_TRUE(w.F.JonctionSurFil(*a));

    auto doublon = std::make_unique<TJonction>(TPoint(300, 0));
    // A junction at the same position and folio as a is refused; the unique_ptr still owns it, so
    // the list count stays 5.
    EXPECT_FALSE(w.J.AddNew(doublon.get()));
    EXPECT_EQ(w.J.Count(), 5);
    doublon->SetFolio(1);
    // On another folio the same position is accepted, and ownership passes to the list through
    // release.
    EXPECT_TRUE(w.J.AddNew(doublon.release()));
    EXPECT_EQ(w.J.Count(), 6);
}

TEST(FilBus, LabelsSurLeFil)
{
    TCablage w;
    const TFilBus* f = w.Fil(TPoint(0, 500), TPoint(1000, 500));
    TLabele* l1 = w.Lab(TPoint(300, 500), QStringLiteral("A"));
    w.Lab(TPoint(400, 500), QStringLiteral("B"), 1);
    w.Lab(TPoint(300, 600), QStringLiteral("C"));
    TLabele* l2 = w.Lab(TPoint(1000, 500), QStringLiteral("D"));
    TLabele* l3 = w.Lab(TPoint(800, 500), QStringLiteral("E"));
    TLabele *a = nullptr, *b = nullptr;
    int nb = -1;
    // Labels on the wire and its folio are A, D and E, so nb is 3; a and b get the first two in
    // list order, A and D.
    EXPECT_TRUE(f->AvecLabel(a, b, w.L, nb));
    EXPECT_EQ(nb, 3);
    EXPECT_EQ(a, l1);
    EXPECT_EQ(b, l2);
    // With no label on the wire the call returns false, sets nb to 0 and a to nullptr.
    EXPECT_FALSE(TFilBus(TPoint(0, 0), TPoint(9, 0), fil, 0).AvecLabel(a, b, w.L, nb));
    EXPECT_EQ(nb, 0);
    EXPECT_EQ(a, nullptr);

    // Any object with a wiring position counts, junctions too.
    TJonction* j = w.Jon(TPoint(600, 500));
    TListObjet mixte;
    // Ajouter appends every label of w.L, then the junction follows.
    mixte.Ajouter(w.L);
    mixte.Add(j);
    TListLab sur;
    // The folio-1 label B and the off-wire label C are left out; the junction at (600,500) is
    // counted, giving 4.
    EXPECT_EQ(f->LabelSurLeFil(mixte, sur), 4);
    EXPECT_EQ(sur.Elements(), (std::vector<TAncetre*>{l1, l2, l3, j}));

    TListObjet r;
    // Only labels, in list order.
    w.F.ChercherLabelSurLesFil(w.L, r);
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{l1, l2, l3}));
    EXPECT_TRUE(w.F.LabelSurFil(*l1));
}

// ---- Wiring on symbols ----------------------------------------------------------

TEST(ListFBu, CouperFilSousSymbole)
{
    struct Cas
    {
        const char* nom;
        std::unique_ptr<TSymbole> s;
        Segment fil;
        std::vector<Segment> attendus;
    };
    std::vector<Cas> cas;
    // Judging by the expected pieces, the resistance's pins sit at (1000,500) and (1400,500); a
    // wire across both is ordered, then cut so the span between the pins is removed.
    cas.push_back({"horizontal",
                   Resistance(),
                   {{2000, 500}, {200, 500}},
                   {{{200, 500}, {1000, 500}}, {{1400, 500}, {2000, 500}}}});
    // Pins at (500,1400) and (500,1000); the vertical wire is ordered with the larger Y first
    // before cutting.
    cas.push_back({"vertical",
                   SymboleTest({{TPoint(500, 1400), bas}, {TPoint(500, 1000), haut}}),
                   {{500, 200}, {500, 2000}},
                   {{{500, 2000}, {500, 1400}}, {{500, 1000}, {500, 200}}}});
    // A wire ending on a pin is not cut.
    cas.push_back({"bout sur une broche", Resistance(), {{200, 500}, {1000, 500}}, {{{200, 500}, {1000, 500}}}});
    // Resistance(1) is on folio 1, so the folio-0 wire is left whole.
    cas.push_back({"autre folio", Resistance(1), {{200, 500}, {2000, 500}}, {{{200, 500}, {2000, 500}}}});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TCablage w;
        w.Fil(c.fil.first, c.fil.second);
        TListObjet sous;
        // A wire is reported under the symbol only when it is cut in two.
        EXPECT_EQ(w.F.ChercherFilSousSymbole(*c.s, sous), c.attendus.size() == 2);
        EXPECT_EQ(sous.Count(), c.attendus.size() == 2 ? 1 : 0);  // once although two pairs hold
        w.F.CouperFilSousSymbole(*c.s);
        // Pieces are compared by index: the shortened wire first, the appended piece second.
        ASSERT_EQ(w.F.Count(), int(c.attendus.size()));
        for (int i = 0; i < w.F.Count(); ++i)
            EXPECT_EQ(Ends(w.F.FilBus(i)), c.attendus[i]);
    }
    TCablage b;
    b.Bus(TPoint(200, 500), TPoint(2000, 500));
    // Buses under a symbol are never cut.
    b.F.CouperFilSousSymbole(*Resistance());
    EXPECT_EQ(b.F.Count(), 1);

    const auto r = Resistance();
    TBroche* g = r->LBr.Broche(0);
    TBroche* d = r->LBr.Broche(1);
    TFilBus f(TPoint(0, 500), TPoint(2000, 500), fil, 2);
    // A wire through both pins holds the pair whatever order the pins are given in; a bus never
    // does.
    EXPECT_TRUE(f.CoupleBrSurFil(T2Broche{d, g}));
    EXPECT_FALSE(TFilBus(TPoint(0, 500), TPoint(2000, 500), bus, 2).CoupleBrSurFil(T2Broche{d, g}));
    // Returns the far piece (1400..2000) on the wire's folio and leaves the original as 0..1000;
    // the caller owns the piece.
    std::unique_ptr<TFilBus> piece(f.CouperFilAvec2Br(T2Broche{d, g}));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->GetFolio(), 2);
    EXPECT_EQ(Ends(piece.get()), Segment(TPoint(1400, 500), TPoint(2000, 500)));
    EXPECT_EQ(Ends(&f), Segment(TPoint(0, 500), TPoint(1000, 500)));
    // A pair made of one pin twice cuts nothing and returns nullptr.
    EXPECT_EQ(f.CouperFilAvec2Br(T2Broche{g, g}), nullptr);
}

TEST(ListFBu, ChercherFilSurSymbole_Enregistrements)
{
    TCablage w;
    TFilBus* a = w.Fil(TPoint(1000, 500), TPoint(200, 500));   // A1 on a pin: turned
    TFilBus* b = w.Fil(TPoint(1000, 500), TPoint(1400, 500));  // both ends on pins
    TFilBus* c = w.Fil(TPoint(2000, 500), TPoint(1400, 500));
    w.Bus(TPoint(1000, 500), TPoint(1000, 0));
    w.Fil(TPoint(1000, 500), TPoint(1000, 900), 1);
    w.Fil(TPoint(1400, 0), TPoint(1400, 900));  // passes over a pin
    TListeLiberee r;
    // Records are made for wires on folio 0 with an end on a pin; the bus, the folio-1 wire and
    // the wire passing over pin (1400,500) get none.
    w.F.ChercherFilSurSymbole(*Resistance(), r);
    ASSERT_EQ(r.Count(), 3);
    // Only b, with both ends on the pins, is marked AutoConnect.
    const std::vector<std::pair<TFilBus*, bool>> attendus{{a, false}, {b, true}, {c, false}};
    for (int i = 0; i < 3; ++i) {
        auto* d = r.Objet<TDeleteF>(i);
        EXPECT_EQ(d->F, attendus[i].first);
        EXPECT_EQ(d->AutoConnect, attendus[i].second);
        // The records point at wires still owned by w.F and do not own them.
        EXPECT_FALSE(d->ProprietaireF());
    }
    // a is turned so A2 sits on the pin; c already had A2 there and b is left as it was.
    EXPECT_EQ(Ends(a), Segment(TPoint(200, 500), TPoint(1000, 500)));
    EXPECT_EQ(Ends(b), Segment(TPoint(1000, 500), TPoint(1400, 500)));
    EXPECT_EQ(Ends(c), Segment(TPoint(2000, 500), TPoint(1400, 500)));

    // A copy of a record holds a wire of its own.
    std::unique_ptr<TDeleteF> copie(r.Objet<TDeleteF>(0)->Dupliquer());
    EXPECT_NE(copie->F, a);
    EXPECT_TRUE(copie->ProprietaireF());
    EXPECT_EQ(Ends(copie->F), Ends(a));
    // DupliquerDans copies the record into copie, replacing its wire and its AutoConnect flag.
    r.Objet<TDeleteF>(1)->DupliquerDans(*copie);  // the previous copy is freed
    EXPECT_TRUE(copie->AutoConnect);
    EXPECT_EQ(Ends(copie->F), Ends(b));
}

TEST(ListFBu, ChercherFilSurSymbole_Liaisons)
{
    const TPoint pg(2000, 500);
    struct Cas
    {
        const char* nom;
        std::vector<Segment> autres;
        std::vector<TPoint> jonctions;
        bool f2, j1;
        Segment f1;      // F1 afterwards
        Segment autre0;  // the first other wire afterwards
    };
    // f1 runs from the pin at (1400,500) to pg. A single continuation at pg becomes F2 and f1 is
    // turned to end on the pin. A collinear one is merged into f1 and left at zero length; with
    // three ends or a junction at pg no continuation is taken, and a T is only recorded through
    // its junction in J1.
    const std::vector<Cas> cas{
        // A collinear continuation is merged and left as a zero-length wire.
        {"fusion", {{pg, {3000, 500}}}, {}, true, false, {{3000, 500}, {1400, 500}}, {{3000, 500}, {3000, 500}}},
        {"coin", {{pg, {2000, 1500}}}, {}, true, false, {pg, {1400, 500}}, {{2000, 1500}, pg}},
        // Three ends at the far end: no continuation is taken.
        {"trois bouts", {{pg, {2000, 1500}}, {pg, {2000, 0}}}, {}, false, false, {pg, {1400, 500}}, {pg, {2000, 1500}}},
        {"T joint", {{{2000, 0}, {2000, 1000}}}, {pg}, false, true, {pg, {1400, 500}}, {{2000, 0}, {2000, 1000}}},
        {"T sans jonction",
         {{{2000, 0}, {2000, 1000}}},
         {},
         false,
         false,
         {pg, {1400, 500}},
         {{2000, 0}, {2000, 1000}}},
        // A continuation in line across a junction is neither merged nor kept.
        {"suite alignée à une jonction",
         {{pg, {3000, 500}}, {{2000, 0}, {2000, 1000}}},
         {pg},
         false,
         false,
         {pg, {1400, 500}},
         {{3000, 500}, pg}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TCablage w;
        // f1 is added first, so the first other wire has index 1 in every case.
        TFilBus* f1 = w.Fil(TPoint(1400, 500), pg);
        for (const auto& [a, b] : c.autres)
            w.Fil(a, b);
        for (TPoint p : c.jonctions)
            w.Jon(p);
        TListLiaisonFS liens;
        w.F.ChercherFilSurSymbole(*Resistance(), w.J, liens);
        ASSERT_EQ(liens.size(), 1u);
        const TLiaisonFS& l = *liens[0];
        EXPECT_EQ(l.F1, f1);
        EXPECT_FALSE(l.AutoConnect);
        // f1 is horizontal, hence F1H true and F1V false.
        EXPECT_TRUE(l.F1H);
        EXPECT_FALSE(l.F1V);
        EXPECT_EQ(l.F2 != nullptr, c.f2);
        if (l.F2) {
            // When a continuation is taken, F2 is the first other wire.
            EXPECT_EQ(l.F2, w.F.FilBus(1));
        }
        EXPECT_EQ(l.J1 != nullptr, c.j1);
        if (l.J1) {
            EXPECT_EQ(l.J1, w.J.Jonction(0));
        }
        EXPECT_EQ(Ends(f1), c.f1);
        EXPECT_EQ(Ends(w.F.FilBus(1)), c.autre0);
    }
}

TEST(ListFBu, ChercherFilSurSymbole_AutoConnect)
{
    TCablage w;
    // A wire joining the two pins is marked AutoConnect, keeps its ends and gets no F2.
    TFilBus* f = w.Fil(TPoint(1400, 500), TPoint(1000, 500));
    TListLiaisonFS liens;
    w.F.ChercherFilSurSymbole(*Resistance(), w.J, liens);
    ASSERT_EQ(liens.size(), 1u);
    EXPECT_TRUE(liens[0]->AutoConnect);
    EXPECT_EQ(Ends(f), Segment(TPoint(1400, 500), TPoint(1000, 500)));
    EXPECT_EQ(liens[0]->F2, nullptr);
}

// ---- Sheet-wide searches against plain full scans ----------------------------------

namespace {

/// Random horizontal and vertical wiring on a coarse grid, so that wires meet
/// often, with a few very long wires and buses.
void CablageAleatoire(TCablage& w, unsigned graine)
{
    // A fixed seed makes every run build the same wiring.
    std::mt19937 gen(graine);
    // gen() % 13 gives 0..12, so coordinates run from -8000 to 16000 in steps of 2000: 0 gives
    // -8000, 12 gives 16000. The coarse grid makes ends and crossings coincide often.
    auto coord = [&] { return int(gen() % 13) * 2000 - 8000; };
    for (int i = 0; i < 120; ++i) {
        // l comes from the same range, so it can be negative (reversed wire) or zero (zero-length
        // wire).
        const int x = coord(), y = coord(), l = coord();
        const bool horizontal = gen() % 2;
        // Only one axis varies, so every random segment is horizontal or vertical.
        const TPoint b = horizontal ? TPoint(x + l, y) : TPoint(x, y + l);
        // About one segment in eight is a bus; about one wire in ten goes on folio 1.
        if (gen() % 8 == 0)
            w.Bus(TPoint(x, y), b);
        else
            w.Fil(TPoint(x, y), b, gen() % 10 == 0 ? 1 : 0);
    }
    // Two wires spanning far beyond the grid, so many others touch or cross them.
    w.Fil(TPoint(-900000, 0), TPoint(900000, 0));
    w.Fil(TPoint(2000, -700000), TPoint(2000, 700000));
    // Junctions on grid points, about one in six on folio 1.
    for (int i = 0; i < 40; ++i)
        w.Jon(TPoint(coord(), coord()), gen() % 6 == 0 ? 1 : 0);
}

/// The junctions of one sheet, as a working list.
void JonctionsDuFolio(const TListJon& LJ, int Folio, TListJon& R)
{
    // R only refers to the junctions; they stay owned by LJ.
    R.Clear();
    for (int i = 0; i < LJ.Count(); ++i)
        if (LJ.Jonction(i)->GetFolio() == Folio)
            R.Add(LJ.Jonction(i));
}

/// The net as plain passes over the whole list find it.
std::vector<TAncetre*> ReseauParPasses(TListFBu& F, TFilBus* Fx, const TListJon& Jonctions)
{
    TListFBu r;
    r.Add(Fx);
    // Lookup set so that no wire is added twice.
    std::set<const TAncetre*> dans{Fx};
    bool ajout = true;
    // Passes stop when one adds nothing, so the result is every wire reachable from Fx.
    while (ajout) {
        ajout = false;
        // The net size is taken at the start of a pass, so wires added during a pass are only
        // searched from in the next one.
        const int n = r.Count();
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < F.Count(); ++k) {
                TFilBus* c = F.FilBus(k);
                if (c->GetFolio() == Fx->GetFolio() && c->Tipe == Fx->Tipe && !dans.count(c)
                    && r.FilBus(i)->BienRelieA(*c, Jonctions)) {
                    r.Add(c);
                    dans.insert(c);
                    ajout = true;
                }
            }
    }
    return r.Elements();
}

}  // namespace

TEST(ListFBu, RecherchesDeFeuilleCommeUnParcoursComplet)
{
    // Four seeds give four wirings; each iteration builds its own fixture.
    for (unsigned graine = 1; graine <= 4; ++graine) {
        SCOPED_TRACE(graine);
        TCablage w;
        CablageAleatoire(w, graine);
        size_t plusGrand = 0;
        TListJon jonctionsFolio;
        // Every 29th segment is a start point, wires and buses alike, on either folio.
        for (int k = 0; k < w.F.Count(); k += 29) {
            TFilBus* fx = w.F.FilBus(k);
            JonctionsDuFolio(w.J, fx->GetFolio(), jonctionsFolio);
            // The reference gets only the start's folio junctions, as ChercherReseau should filter
            // by folio itself.
            const std::vector<TAncetre*> attendu = ReseauParPasses(w.F, fx, jonctionsFolio);
            TListFBu reseau;
            TListObjet jonctions;
            // The net must match the reference wire for wire and in the same order.
            w.F.ChercherReseau(fx, fx->Tipe, fx->GetFolio(), w.J, jonctions, reseau);
            EXPECT_EQ(reseau.Elements(), attendu);
            TListObjet jonctionsAttendues;
            // The expected junctions are those of the folio that lie on the net's segments, in the
            // order that search gives.
            reseau.ChercherJonctionSurLesFil(jonctionsFolio, jonctionsAttendues);
            EXPECT_EQ(jonctions.Elements(), jonctionsAttendues.Elements());
            plusGrand = std::max(plusGrand, attendu.size());
        }
        // At least one net of more than ten segments keeps the comparison from passing on trivial
        // nets.
        EXPECT_GT(plusGrand, 10u);

        // Automatic junctions: each wire's first T joint without junction,
        // against the junctions of the sheet and those made before.
        JonctionsDuFolio(w.J, 0, jonctionsFolio);
        // feuille only refers to the folio-0 segments, so FilEnTSansJonction sees that sheet
        // alone.
        TListFBu feuille;
        for (int i = 0; i < w.F.Count(); ++i)
            if (w.F.FilBus(i)->GetFolio() == 0)
                feuille.Add(w.F.FilBus(i));
        std::vector<TPoint> attendues;
        TListeLiberee faites;
        for (int i = 0; i < feuille.Count(); ++i) {
            TPoint pi;
            // Buses are skipped, as PlacerJonctionSiFilEnT gives them no junction.
            if (feuille.FilBus(i)->IsFil() && feuille.FilEnTSansJonction(*feuille.FilBus(i), jonctionsFolio, pi)) {
                attendues.push_back(pi);
                auto* j = new TJonction(pi);
                // faites frees the reference junctions; jonctionsFolio only points at them so
                // later wires see them and no point gets two.
                faites.Add(j);
                jonctionsFolio.Add(j);
            }
        }
        TListeLiberee nouvelles;
        // The real search runs on the whole list with folio 0 and must give the same points in the
        // same order.
        w.F.PlacerJonctionSiFilEnT(0, w.J, nouvelles);
        std::vector<TPoint> obtenues;
        for (int i = 0; i < nouvelles.Count(); ++i)
            obtenues.push_back(nouvelles.Objet<TJonction>(i)->Pos());
        EXPECT_EQ(obtenues, attendues);
        // The seeds must produce at least one T on folio 0, or the comparison would prove nothing.
        EXPECT_FALSE(attendues.empty());
    }
}
