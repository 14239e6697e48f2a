// What a move of wiring takes along and what its put-down may not cut,
// without a window: the document is changed as the move tool and the block
// move change it (a symbol moved, the wires on its pins dragged or
// stretched), the followers put back, and the links noted at the pick
// compared.

#include "reseauessai.h"
#include "schematic/suiveurs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

using reseau::TDoc;

namespace {

TEST(Suiveurs, PointSuivant)
{
    struct Cas
    {
        const char* nom;
        TPoint p, a1, a2, b1, b2, attendu;
    };
    const TPoint o(0, 0), e(1000, 0);
    const std::vector<Cas> cas = {
        {"un bout suit son bout", e, o, e, TPoint(0, 400), TPoint(1400, 800), TPoint(1400, 800)},
        {"segment deplace entier", TPoint(300, 0), o, e, TPoint(200, 400), TPoint(1200, 400), TPoint(500, 400)},
        {"horizontal deplace en travers", TPoint(300, 0), o, e, TPoint(0, 400), TPoint(1600, 400), TPoint(300, 400)},
        {"horizontal raccourci au-dela", TPoint(800, 0), o, e, o, TPoint(500, 0), TPoint(500, 0)},
        {"vertical raccourci au-dela", TPoint(0, 200), o, TPoint(0, 1000), TPoint(0, 600), TPoint(0, 1000),
         TPoint(0, 600)},
        {"de travers: sa part du chemin", TPoint(250, 0), o, e, o, TPoint(1000, 1000), TPoint(250, 250)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(PointSuivant(k.p, k.a1, k.a2, k.b1, k.b2), k.attendu);
    }
}

// A wire moved across takes along the label and the bus entry lying on it
// and the T joint in its span (the T's wire and junction); a label also
// lying on a wire that stays keeps its place.
TEST(Suiveurs, FilDeplaceEnTravers)
{
    TDoc d;
    TFilBus* w = d.Fil(TPoint(0, 0), TPoint(4000, 0));
    TLabele* l = d.Label(TPoint(1000, 0), QStringLiteral("OUT"));
    TFilBus* t = d.Fil(TPoint(2000, 0), TPoint(2000, 2000));
    TJonction* j = d.Jonction(TPoint(2000, 0));
    TEntreBus* e = d.Entree(TPoint(3000, 0), TPoint(3000, -1000), QStringLiteral("D0"));
    d.Fil(TPoint(3600, -1000), TPoint(3600, 1000));
    TLabele* croise = d.Label(TPoint(3600, 0), QStringLiteral("X"));
    const std::vector<TSuiveurFil> s = ChercherSuiveurs(d.S, {w}, {});
    EXPECT_EQ(s.size(), 3u) << "the node, the label and the entry";
    w->Deplacer(TPoint(0, 400));
    PlacerSuiveurs(d.S, s);
    EXPECT_EQ(l->Pos(), TPoint(1000, 400));
    EXPECT_EQ(t->A1, TPoint(2000, 400));
    EXPECT_EQ(t->A2, TPoint(2000, 2000));
    EXPECT_EQ(j->Pos(), TPoint(2000, 400));
    EXPECT_EQ(e->A1, TPoint(3000, 400));
    EXPECT_EQ(e->A2, TPoint(3000, -1000));
    EXPECT_EQ(croise->Pos(), TPoint(3600, 0));
}

// The links around a move, noted at the pick and compared once the document
// is changed as the move changes it: only what the moved wiring cannot keep
// is a cut. A pin (or supply) that merely touched a pin of the moving
// symbol is parted by the user, and a merge of nets cuts nothing.
TEST(Suiveurs, LiaisonCoupee)
{
    // R1, pins 1 at (0, 0) and 2 at (1200, 0); a ground supply on pin 2.
    struct Deplacement
    {
        std::vector<const TFilBus*> Fils;
        std::unordered_set<const TAncetre*> Bougent;
        std::function<void()> Faire;
    };
    struct Cas
    {
        const char* nom;
        std::function<Deplacement(TDoc&, TSymbole& R1, TSymbole& Masse)> preparer;
        bool coupee;
    };
    // The symbol and the far end of a vertical wire on its pin moved by D
    // (the wire keeps its direction), or its pin end alone (stretched).
    const auto porter = [](TSymbole& S, TFilBus* F, TPoint D, bool AEtirer) {
        return [&S, F, D, AEtirer] {
            S.Deplacer(D);
            if (!F)
                return;
            F->A2 = TPoint(F->A2.X + D.X, F->A2.Y + D.Y);
            if (!AEtirer)
                F->A1 = TPoint(F->A1.X + D.X, F->A1.Y);
        };
    };
    const std::vector<Cas> cas = {
        {"R1 ecarte de la masse",
         [&](TDoc&, TSymbole& r1, TSymbole&) {
             return Deplacement{{}, {&r1}, porter(r1, nullptr, TPoint(0, 800), false)};
         },
         false},
        {"la masse ecartee de R1",
         [&](TDoc&, TSymbole&, TSymbole& m) {
             return Deplacement{{}, {&m}, porter(m, nullptr, TPoint(800, 800), false)};
         },
         false},
        {"R1 ecarte avec le fil de la broche",
         [&](TDoc& d, TSymbole& r1, TSymbole&) {
             TFilBus* f = d.Fil(TPoint(1200, -2000), TPoint(1200, 0));
             d.Label(TPoint(1200, -2000), QStringLiteral("OUT"));
             return Deplacement{{f}, {&r1}, porter(r1, f, TPoint(800, 0), false)};
         },
         false},
        {"la masse ecartee avec le fil de la broche",
         [&](TDoc& d, TSymbole&, TSymbole& m) {
             TFilBus* f = d.Fil(TPoint(1200, -2000), TPoint(1200, 0));
             d.Label(TPoint(1200, -2000), QStringLiteral("OUT"));
             return Deplacement{{f}, {&m}, porter(m, f, TPoint(800, 0), false)};
         },
         false},
        {"fusion au bout du fil",
         [&](TDoc& d, TSymbole& r1, TSymbole&) {
             TFilBus* f = d.Fil(TPoint(1200, -2000), TPoint(1200, 0));
             d.Fil(TPoint(2000, -2000), TPoint(3000, -2000));
             return Deplacement{{f}, {&r1}, porter(r1, f, TPoint(800, 0), false)};
         },
         false},
        {"T sur un fil mis de travers",
         [&](TDoc& d, TSymbole& r1, TSymbole&) {
             // R1's pin 1 joined to R0's pin 2, which holds the far end.
             d.Dipole(QStringLiteral("R0"), TPoint(-3200, 0), TPoint(-2000, 0));
             TFilBus* f = d.Fil(TPoint(-2000, 0), TPoint(0, 0));
             d.Fil(TPoint(-1000, 0), TPoint(-1000, 2000));
             d.Jonction(TPoint(-1000, 0));
             d.Label(TPoint(-1000, 2000), QStringLiteral("OUT"));
             return Deplacement{{f}, {&r1}, porter(r1, f, TPoint(0, 400), true)};
         },
         true},
        {"le fil passe en travers de sa jonction",
         [&](TDoc& d, TSymbole& r1, TSymbole&) {
             // R1's wire up ends on a wire running across, at a junction:
             // carried along that wire it stays on it, carried past its end
             // it leaves it.
             TFilBus* f = d.Fil(TPoint(0, -2000), TPoint(0, 0));
             d.Fil(TPoint(-1000, -2000), TPoint(600, -2000));
             d.Jonction(TPoint(0, -2000));
             d.Label(TPoint(-1000, -2000), QStringLiteral("OUT"));
             return Deplacement{{f}, {&r1}, porter(r1, f, TPoint(800, 0), false)};
         },
         true},
        {"entree sur un bus raccourci",
         [&](TDoc& d, TSymbole& r1, TSymbole&) {
             // A bus taken by its end on R1's side, stretched down past
             // the entry (a block move's stretched bus).
             TFilBus* b = d.Bus(TPoint(400, 200), TPoint(400, 4000));
             TEntreBus* e = d.Entree(TPoint(2000, 900), TPoint(400, 1000), QStringLiteral("D0"));
             e->Sens = gauche;
             return Deplacement{{b}, {&r1}, [&r1, b] {
                                    r1.Deplacer(TPoint(0, 2000));
                                    b->A1 = TPoint(400, 2200);
                                }};
         },
         true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TDoc d;
        TSymbole* r1 = d.Dipole(QStringLiteral("R1"), TPoint(0, 0), TPoint(1200, 0));
        TSymbole* masse = d.Alim(QStringLiteral("GND"), TPoint(1200, 0));
        const Deplacement m = k.preparer(d, *r1, *masse);
        const std::vector<TSuiveurFil> suiveurs = ChercherSuiveurs(d.S, m.Fils, m.Bougent);
        const TLiaisonsFeuille prise = ReleverLiaisons(d.S, 0, m.Fils, suiveurs, m.Bougent);
        EXPECT_FALSE(LiaisonCoupee(d.S, prise)) << "nothing moved yet";
        m.Faire();
        PlacerSuiveurs(d.S, suiveurs);
        EXPECT_EQ(LiaisonCoupee(d.S, prise), k.coupee);
    }
}

// The links noted are those around the moved wiring: a sheet of many
// unrelated nets adds nothing to them.
TEST(Suiveurs, LiaisonsDuVoisinageSeul)
{
    TDoc d;
    TSymbole* r1 = d.Dipole(QStringLiteral("R1"), TPoint(0, 0), TPoint(1200, 0));
    TFilBus* f = d.Fil(TPoint(1200, -2000), TPoint(1200, 0));
    TFilBus* x = d.Fil(TPoint(600, -2000), TPoint(2000, -2000));
    for (int i = 0; i < 200; ++i) {
        const TPoint o(10000 + (i % 20) * 4000, (i / 20) * 4000);
        d.Dipole(QStringLiteral("R%1").arg(i + 2), o, TPoint(o.X + 1200, o.Y));
        d.Fil(TPoint(o.X + 1200, o.Y), TPoint(o.X + 2400, o.Y));
        d.Label(TPoint(o.X + 2400, o.Y), QStringLiteral("N%1").arg(i % 3));
    }
    const TLiaisonsFeuille prise = ReleverLiaisons(d.S, 0, {f}, {}, {r1});
    std::vector<int> fils;
    for (const TFilBus* g : {f, x})
        fils.push_back(d.S.ListF.IndexOf(g));
    std::sort(fils.begin(), fils.end());
    EXPECT_EQ(prise.Fils, fils);
    EXPECT_TRUE(prise.Labels.empty());
    EXPECT_TRUE(prise.Symboles.empty()) << "R1 moves on its own";
}

}  // namespace
