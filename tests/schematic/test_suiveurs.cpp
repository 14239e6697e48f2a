// What a move of wiring takes along, without a window: the document is
// changed as the move tool and the block move change it, and the followers
// put back.

#include "reseauessai.h"
#include "schematic/suiveurs.h"

#include <gtest/gtest.h>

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

}  // namespace
