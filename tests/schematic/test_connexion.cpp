#include "reseauessai.h"
#include "schematic/connexion.h"
#include "schematic/contextereseau.h"
#include "schematic/indexgeometrie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using reseau::TDoc;

namespace {

using Connexion = ::testing::Test;

/// One net as the tests look at it: the objects its items stand for, in
/// order, and its name.
struct TReseauVu
{
    std::vector<const TAncetre*> Objets;
    QString Nom;
    std::vector<const TBroche*> Broches;
};

/// The nets, traced in mode AMode (the check's by default).
std::vector<TReseauVu> Reseaux(const TSchema& S, TModeVRE AMode = TModeVRE::Transfert)
{
    TListRech rech;
    rech.Init(S.ListS, S.ListF, S.ListJ, S.ListLa, S.ListE, AMode);
    std::vector<TReseauVu> res;
    rech.PourChaqueReseau([&res](int n, TListRech& net) {
        EXPECT_EQ(n, int(res.size()) + 1);
        TReseauVu v;
        for (int i = 0; i < net.Count(); ++i)
            v.Objets.push_back(net.Rech(i)->ObjetDV);
        v.Nom = net.LabelDuReseau();
        TListBro b;
        net.BrocheDuReseau(b);
        for (int i = 0; i < b.Count(); ++i)
            v.Broches.push_back(b.Broche(i));
        res.push_back(v);
    });
    EXPECT_EQ(rech.Count(), 0);
    return res;
}

/// The number of the net holding the object (1-based); 0 when none.
int NumeroDe(const std::vector<TReseauVu>& R, const TAncetre* O)
{
    for (size_t i = 0; i < R.size(); ++i)
        for (const TAncetre* o : R[i].Objets)
            if (o == O)
                return int(i) + 1;
    return 0;
}

}  // namespace

// ---- building the items ------------------------------------------------------------

TEST_F(Connexion, LesItemsDansLOrdreQuiNumeroteLesReseaux)
{
    TDoc d;
    TFilBus* f1 = d.Fil({0, 0}, {1000, 0});
    TFilBus* f2 = d.Fil({0, 500}, {1000, 500});
    TFilBus* b = d.Bus({0, 900}, {1000, 900});
    d.Label({200, 0}, QStringLiteral("L1"));
    d.Label({300, 500}, QStringLiteral("X"));
    d.Label({400, 500}, QStringLiteral("Y"));
    d.Label({500, 500}, QStringLiteral("Z"));
    d.Label({600, 500}, QStringLiteral("autre"), 1);  // another sheet
    TSymbole* borne = d.Dipole(QStringLiteral("X1"), {1000, 0}, {500, 2000}, 0, sBorne);
    TSymbole* gnd = d.Alim(QStringLiteral("GND"), {0, 0});
    TSymbole* vdd = d.Symbole(QStringLiteral("VDD"), {7000, 7000}, 0, sAlimCMOS);
    TEntreBus* e = d.Entree({300, 700}, {400, 900}, QStringLiteral("D0"));

    TListRech rech;
    rech.Init(d.S.ListS, d.S.ListF, d.S.ListJ, d.S.ListLa, d.S.ListE, TModeVRE::Transfert);
    EXPECT_EQ(rech.LSymbole, &d.S.ListS);
    EXPECT_EQ(rech.LJonction, &d.S.ListJ);
    ASSERT_EQ(rech.Count(), 7);
    const struct
    {
        const TAncetre* Objet;
        const char16_t* L1;
        const char16_t* L2;
        bool FilCree;
    } attendus[] = {
        {f1, u"L1", u"L1", false},                   // one label: both names
        {f2, u"X", u"Y", false},                     // three labels: the first two
        {b, u"", u"", false},                        // none
        {borne, u"#Symbole0", u"#Symbole0", false},  // its pin 1 at the end of f1
        {gnd, u"GND", u"GND", true},
        {vdd, u"VDD", u"VDD", true},
        {e, u"D0", u"D0", true},
    };
    for (int i = 0; i < 7; ++i) {
        const TRech* r = rech.Rech(i);
        EXPECT_EQ(r->ObjetDV, attendus[i].Objet) << i;
        EXPECT_EQ(r->Label1, QString::fromUtf16(attendus[i].L1)) << i;
        EXPECT_EQ(r->Label2, QString::fromUtf16(attendus[i].L2)) << i;
        EXPECT_EQ(r->FilCree(), attendus[i].FilCree) << i;
    }
    EXPECT_EQ(rech.Rech(3)->Fil, f1);
    // The supply and the bus entry sit on zero-length wires of their own.
    EXPECT_EQ(rech.Rech(4)->Fil->A1, TPoint(0, 0));
    EXPECT_EQ(rech.Rech(4)->Fil->A2, TPoint(0, 0));
    EXPECT_EQ(rech.Rech(6)->Fil->A1, TPoint(300, 700));
    EXPECT_EQ(rech.Rech(6)->Fil->A2, TPoint(300, 700));
    EXPECT_FALSE(rech.Rech(4)->SansPosition);
    // A CMOS supply has no pin position: it joins by name only.
    EXPECT_TRUE(rech.Rech(5)->SansPosition);
    rech.FreeObjetPointe();
}

TEST_F(Connexion, UnItemCreeLibereSonFil)
{
    auto r = std::make_unique<TRech>(true);
    ASSERT_NE(r->Fil, nullptr);
    EXPECT_TRUE(r->FilCree());
    EXPECT_EQ(r->Fil->GetFolio(), 0);
    EXPECT_TRUE(r->Fil->IsFil());
    TRech sansFil;
    EXPECT_EQ(sansFil.Fil, nullptr);
    EXPECT_FALSE(sansFil.FilCree());
}

// ---- the connection rule -------------------------------------------------------------

TEST_F(Connexion, RegleDeConnexion)
{
    TDoc d;
    const auto rech = [](TFilBus* f, const QString& nom = QString()) {
        auto r = std::make_unique<TRech>();
        r->Fil = f;
        r->Label1 = r->Label2 = nom;
        return r;
    };
    TFilBus* h = d.Fil({0, 0}, {1000, 0});
    TFilBus* t = d.Fil({500, 0}, {500, 800});        // T on h at (500, 0)
    TFilBus* x = d.Fil({800, -500}, {800, 500});     // crosses h at (800, 0)
    TFilBus* suite = d.Fil({1000, 0}, {2000, 0});    // shares an end with h
    TFilBus* loin = d.Fil({1000, 0}, {2000, 0}, 1);  // same place, other sheet
    auto rh = rech(h), rt = rech(t), rx = rech(x), rs = rech(suite), rl = rech(loin);

    EXPECT_TRUE(rh->RelieA(*rs, d.S.ListJ));
    EXPECT_FALSE(rh->RelieA(*rl, d.S.ListJ));
    EXPECT_FALSE(rh->RelieA(*rt, d.S.ListJ));
    EXPECT_FALSE(rh->RelieA(*rx, d.S.ListJ));
    d.Jonction({500, 0});
    d.Jonction({800, 0}, 1);  // on another sheet: no help
    EXPECT_TRUE(rh->RelieA(*rt, d.S.ListJ));
    EXPECT_TRUE(rt->RelieA(*rh, d.S.ListJ));
    EXPECT_FALSE(rh->RelieA(*rx, d.S.ListJ));
    d.Jonction({800, 0});
    EXPECT_TRUE(rx->RelieA(*rh, d.S.ListJ));

    // Names join across sheets, case counted, only when all four are set.
    auto a = rech(nullptr, QStringLiteral("vcc"));
    auto b = rech(loin, QStringLiteral("vcc"));
    auto c = rech(h, QStringLiteral("VCC"));
    EXPECT_TRUE(a->RelieA(*b, d.S.ListJ));
    EXPECT_FALSE(b->RelieA(*c, d.S.ListJ));
    b->Label2.clear();
    EXPECT_FALSE(a->RelieA(*b, d.S.ListJ));

    // Nothing was reordered: the test works on copies of the ends.
    EXPECT_EQ(x->A1, TPoint(800, -500));
    EXPECT_EQ(t->A1, TPoint(500, 0));
}

// ---- cases of the tracing ------------------------------------------------------------------

TEST_F(Connexion, NomsSensiblesALaCasseEtFeuilles)
{
    TDoc d;
    TFilBus* f1 = d.Fil({0, 0}, {1000, 0});
    TFilBus* f2 = d.Fil({0, 500}, {1000, 500});
    TFilBus* f3 = d.Fil({0, 0}, {1000, 0}, 1);  // other sheet, same coordinates
    d.Label({100, 0}, QStringLiteral("vcc"));
    d.Label({100, 500}, QStringLiteral("VCC"));
    const auto r = Reseaux(d.S);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(NumeroDe(r, f1), 1);
    EXPECT_EQ(NumeroDe(r, f2), 2);
    EXPECT_EQ(NumeroDe(r, f3), 3);
    EXPECT_EQ(r[0].Nom, QStringLiteral("vcc"));
    EXPECT_EQ(r[1].Nom, QStringLiteral("VCC"));
    EXPECT_EQ(r[2].Nom, QString());

    // Named alike, the two sheets join.
    d.Label({100, 0}, QStringLiteral("vcc"), 1);
    const auto r2 = Reseaux(d.S);
    ASSERT_EQ(r2.size(), 2u);
    EXPECT_EQ(NumeroDe(r2, f3), 1);
}

TEST_F(Connexion, AlimentationNommeeCommeUnLabel)
{
    TDoc d;
    TFilBus* f = d.Fil({0, 0}, {1000, 0});
    d.Label({500, 0}, QStringLiteral("VCC"));
    TSymbole* vcc = d.Alim(QStringLiteral("VCC"), {5000, 5000}, 2);
    TSymbole* vdd = d.Symbole(QStringLiteral("VCC"), {0, 0}, 0, sAlimTTL);
    const auto r = Reseaux(d.S);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Objets, (std::vector<const TAncetre*>{f, vcc, vdd}));
}

TEST_F(Connexion, AlimentationCMOSNeJoinRienParPosition)
{
    TDoc d;
    // The CMOS supply's wire sits at its origin, on the end of this wire and
    // on a pin: neither joins it.
    TFilBus* f = d.Fil({0, 0}, {1000, 0});
    TSymbole* r1 = d.Dipole(QStringLiteral("R1"), {0, 0}, {0, 3000});
    TSymbole* vdd = d.Symbole(QStringLiteral("VDD"), {0, 0}, 0, sAlimCMOS);
    const auto r = Reseaux(d.S);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Objets, (std::vector<const TAncetre*>{f}));
    EXPECT_EQ(r[0].Broches, (std::vector<const TBroche*>{r1->LBr.Broche(0)}));
    EXPECT_EQ(r[1].Objets, (std::vector<const TAncetre*>{vdd}));
    EXPECT_TRUE(r[1].Broches.empty());
}

TEST_F(Connexion, EntreeDeBusEtLabelSurUneAutreFeuille)
{
    TDoc d;
    TFilBus* bus = d.Bus({0, 1000}, {5000, 1000});
    TFilBus* fil = d.Fil({1000, 0}, {1000, 800});  // ends at the entry's A1
    TEntreBus* e = d.Entree({1000, 800}, {1200, 1000}, QStringLiteral("D0"));
    TFilBus* autre = d.Fil({0, 0}, {500, 0}, 1);
    d.Label({0, 0}, QStringLiteral("D0"), 1);
    const auto r = Reseaux(d.S);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Objets, (std::vector<const TAncetre*>{bus}));
    EXPECT_EQ(r[1].Objets, (std::vector<const TAncetre*>{fil, e, autre}));
    EXPECT_EQ(r[1].Nom, QStringLiteral("D0"));
}

TEST_F(Connexion, BornesEtSondes)
{
    TDoc d;
    TFilBus* f1 = d.Fil({0, 0}, {1000, 0});
    TFilBus* f2 = d.Fil({2000, 0}, {3000, 0});
    TFilBus* f3 = d.Fil({0, 2000}, {1000, 2000});
    TFilBus* f4 = d.Fil({2000, 2000}, {3000, 2000});
    TSymbole* x1 = d.Dipole(QStringLiteral("X1"), {1000, 0}, {2000, 0}, 0, sBorne);
    TSymbole* x2 = d.Dipole(QStringLiteral("X2"), {3000, 0}, {3000, 2000}, 0, sBorne);
    TSymbole* i1 = d.Dipole(QStringLiteral("I1"), {1000, 2000}, {2000, 2000}, 0, sSondeI);

    // Each terminal joins its own wires; the two terminals join through f2
    // only, never through their names.
    // A net is grown breadth-first: f1, the terminal's two contacts, f2, ...
    auto r = Reseaux(d.S);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Objets, (std::vector<const TAncetre*>{f1, x1, x1, f2, x2, x2, f4, i1, i1, f3}));
    EXPECT_EQ(r[0].Nom, QStringLiteral("#Symbole0"));

    // Writing the SPICE netlist, the current probe no longer joins.
    r = Reseaux(d.S, TModeVRE::EcritureCIR);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Objets, (std::vector<const TAncetre*>{f1, x1, x1, f2, x2, x2, f4}));
    EXPECT_EQ(r[1].Objets, (std::vector<const TAncetre*>{f3}));
    EXPECT_EQ(NumeroDe(r, i1), 0);

    // Two separate terminals never join by their internal names.
    TDoc e;
    e.Fil({0, 0}, {1000, 0});
    e.Fil({0, 5000}, {1000, 5000});
    e.Dipole(QStringLiteral("X1"), {0, 0}, {9000, 9000}, 0, sBorne);
    e.Dipole(QStringLiteral("X2"), {0, 5000}, {9500, 9500}, 0, sBorne);
    EXPECT_EQ(Reseaux(e.S).size(), 2u);
}

TEST_F(Connexion, BrochesDUnReseau)
{
    TDoc d;
    TFilBus* f = d.Fil({0, 0}, {2000, 0});
    TSymbole* r1 = d.Dipole(QStringLiteral("R1"), {2000, 0}, {2000, 1000});
    TSymbole* r2 = d.Dipole(QStringLiteral("R2"), {1000, 0}, {1000, -1000});  // pin inside the span
    TSymbole* u1 = d.Symbole(QStringLiteral("U1"), {0, 0});
    TBroche* vccU1 = TDoc::Broche(u1, QStringLiteral("14"), {0, 0}, TGenreBroche::alim);
    TBroche* aU1 = TDoc::Broche(u1, QStringLiteral("1"), {0, 0});
    d.Alim(QStringLiteral("GND"), {2000, 0});  // supplies give no pin

    auto r = Reseaux(d.S);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Broches, (std::vector<const TBroche*>{r1->LBr.Broche(0), vccU1, aU1}));
    // A hidden supply pin is never part of a net.
    u1->Divers.AfficherAlim = false;
    r = Reseaux(d.S);
    EXPECT_EQ(r[0].Broches, (std::vector<const TBroche*>{r1->LBr.Broche(0), aU1}));

    TListRech rech;
    rech.Init(d.S.ListS, d.S.ListF, d.S.ListJ, d.S.ListLa, d.S.ListE, TModeVRE::Transfert);
    EXPECT_EQ(rech.BrocheRelieAuReseau(*r1, *r1->LBr.Broche(0)), rech.Rech(0));
    EXPECT_EQ(rech.BrocheRelieAuReseau(*r2, *r2->LBr.Broche(0)), nullptr);
    EXPECT_EQ(rech.BrocheRelieAuReseau(*u1, *vccU1), nullptr);
    EXPECT_EQ(rech.Rech(0)->Fil, f);

    // BrocheUnReseau takes the net out of the list and frees its items.
    TListBro broches;
    broches.Add(aU1);
    rech.BrocheUnReseau(rech.Rech(0), broches);
    EXPECT_EQ(broches.Count(), 2);  // cleared first; the hidden pin is left out
    EXPECT_EQ(rech.Count(), 0);
    rech.FreeObjetPointe();
}

TEST_F(Connexion, UnReseauCherchéDepuisUnReseauLaisseLaListeIntacte)
{
    // A search in a net list numbers the items again for that list: the
    // tracing list they come from must still find and free each of them.
    TDoc d;
    TFilBus* a = d.Fil({0, 0}, {1000, 0});
    TFilBus* b = d.Fil({1000, 0}, {2000, 0});
    TFilBus* c = d.Fil({5000, 0}, {6000, 0});
    d.Label({5500, 0}, QStringLiteral("X"));
    d.Label({500, 0}, QStringLiteral("X"));

    TListeProprio<TListRech> rech;
    rech.Init(d.S.ListS, d.S.ListF, d.S.ListJ, d.S.ListLa, d.S.ListE, TModeVRE::Transfert);
    TListRech net;
    rech.ChercherReseau(rech.Rech(1), net);
    ASSERT_EQ(net.Count(), 3);
    TListRech sousNet;
    net.ChercherReseau(net.Rech(2), sousNet);
    EXPECT_EQ(sousNet.Count(), 3);
    std::vector<std::vector<const TAncetre*>> vus;
    EXPECT_EQ(rech.PourChaqueReseau([&](int, TListRech& r) {
        std::vector<const TAncetre*> objets;
        for (int i = 0; i < r.Count(); ++i)
            objets.push_back(r.Rech(i)->ObjetDV);
        vus.push_back(objets);
    }),
              1);
    EXPECT_EQ(vus, (std::vector<std::vector<const TAncetre*>>{{a, b, c}}));
    EXPECT_EQ(rech.Count(), 0);
}

TEST(IndexGeometrie, PointsParFeuille)
{
    // Sheets near each other are bucketed, scattered ones sorted at once; a
    // point is found on its own sheet only, ids ascending whatever the order
    // they came in.
    for (const int loin : {3, 2000000000}) {
        TIndexAuPoint ix;
        ix.Ajouter(0, {10, 20}, 5);
        ix.Ajouter(loin, {10, 20}, 1);
        ix.Ajouter(0, {10, 20}, 2);
        ix.Ajouter(-4, {10, 20}, 3);
        ix.Ajouter(0, {20, 10}, 4);
        ix.Ajouter(0, {10, 20}, 2);
        ix.Finaliser();
        EXPECT_EQ(ix.Compte(0, {10, 20}), 3);
        EXPECT_EQ(ix.Compte(loin, {10, 20}), 1);
        EXPECT_EQ(ix.Compte(-4, {10, 20}), 1);
        EXPECT_EQ(ix.Compte(0, {20, 10}), 1);
        EXPECT_EQ(ix.Compte(1, {10, 20}), 0);
        EXPECT_EQ(ix.Compte(-5, {10, 20}), 0);
        EXPECT_EQ(ix.Compte(loin + 1, {10, 20}), 0);
        EXPECT_EQ(ix.Compte(0, {10, 21}), 0);
        std::vector<int> ids;
        ix.AuPoint(0, {10, 20}, [&ids](int id) { ids.push_back(id); });
        EXPECT_EQ(ids, (std::vector<int>{2, 2, 5}));
    }
    TTablePoints vide;
    vide.Finaliser();
    EXPECT_EQ(vide.Chercher({0, {0, 0}}), -1);
    TIndexAuPoint rien;
    EXPECT_EQ(rien.Compte(0, {0, 0}), 0);
}

TEST_F(Connexion, CheminsDuFilEtLongueurs)
{
    TDoc d;
    TFilBus* f1 = d.Fil({0, 0}, {3000, 0});
    TFilBus* f2 = d.Fil({3000, 0}, {3000, 1000});
    TFilBus* seul = d.Fil({0, 5000}, {100, 5000});
    TSymbole* x1 = d.Dipole(QStringLiteral("X1"), {0, 0}, {9000, 9000}, 0, sBorne);
    TEntreBus* e = d.Entree({3000, 1000}, {3200, 1200}, QStringLiteral("D1"));
    TSymbole* gnd = d.Alim(QStringLiteral("GND"), {3000, 1000});
    TFilBus absent({0, 0}, {1, 1}, fil, 0);

    TListRech rech;
    rech.Init(d.S.ListS, d.S.ListF, d.S.ListJ, d.S.ListLa, d.S.ListE, TModeVRE::Transfert);
    EXPECT_EQ(rech.RechDuFil(f2), rech.Rech(1));
    EXPECT_EQ(rech.RechDuFil(&absent), nullptr);

    TListFBu fils;
    fils.Add(f2);
    rech.ChercherReseauFil(f1, fils);
    // Only document wires, each once; the items' own wires are not handed
    // out (they die with the tracing list).
    EXPECT_EQ(std::vector<TAncetre*>(fils.begin(), fils.end()), (std::vector<TAncetre*>{f2, f1}));

    TListSym ls;
    TListFBu lf;
    TListEntB le;
    rech.ChercherReseauFil(f1, ls, lf, le);
    EXPECT_EQ(std::vector<TAncetre*>(ls.begin(), ls.end()), (std::vector<TAncetre*>{x1, gnd}));
    EXPECT_EQ(std::vector<TAncetre*>(lf.begin(), lf.end()), (std::vector<TAncetre*>{f1, f2}));
    EXPECT_EQ(std::vector<TAncetre*>(le.begin(), le.end()), (std::vector<TAncetre*>{e}));

    rech.ChercherReseauFil(&absent, ls, lf, le);
    rech.ChercherReseauFil(&absent, fils);
    EXPECT_EQ(ls.Count(), 2);
    EXPECT_EQ(lf.Count(), 2);
    EXPECT_EQ(le.Count(), 1);
    EXPECT_EQ(fils.Count(), 2);

    TListRech net;
    rech.ChercherReseau(rech.Rech(0), net);
    EXPECT_EQ(net.LSymbole, &d.S.ListS);
    // f1, f2 and the terminal's contact on f1; not the items' own wires.
    EXPECT_EQ(net.NbFilSupLongueur(999), 3);
    EXPECT_EQ(net.NbFilSupLongueur(1000), 2);  // strictly longer
    TListRech netSeul;
    rech.ChercherReseau(rech.RechDuFil(seul), netSeul);
    EXPECT_EQ(netSeul.Count(), 1);
    EXPECT_EQ(netSeul.LabelDuReseau(), QString());
    rech.FreeObjetPointe();
}

TEST_F(Connexion, NomDuReseauPremierNomRencontre)
{
    TListRech net;
    TRech a, b, c;
    b.Label2 = QStringLiteral("B2");
    c.Label1 = QStringLiteral("C1");
    net.Add(&a);
    net.Add(&b);
    net.Add(&c);
    EXPECT_EQ(net.LabelDuReseau(), QStringLiteral("B2"));
    net.Clear();
}

TEST_F(Connexion, RemplacerUnNomSansCasse)
{
    TDoc d;
    d.Fil({0, 0}, {100, 0});
    d.Fil({0, 500}, {100, 500});
    d.Label({0, 0}, QStringLiteral("gnd"));
    d.Alim(QStringLiteral("GND"), {0, 500});
    TListRech rech;
    rech.Init(d.S.ListS, d.S.ListF, d.S.ListJ, d.S.ListLa, d.S.ListE, TModeVRE::Transfert);
    // A first search builds the index; renaming refreshes it.
    TListRech net;
    rech.ChercherReseau(rech.Rech(0), net);
    EXPECT_EQ(net.Count(), 1);
    rech.RemplacerNomSansCasse(QStringLiteral("GND"), QStringLiteral("0"));
    EXPECT_EQ(rech.Rech(0)->Label1, QStringLiteral("0"));
    EXPECT_EQ(rech.Rech(2)->Label2, QStringLiteral("0"));
    rech.ChercherReseau(rech.Rech(0), net);
    EXPECT_EQ(net.Count(), 3);
    rech.FreeObjetPointe();
}

TEST_F(Connexion, UneExceptionDuConsommateurLibereTout)
{
    TDoc d;
    d.Fil({0, 0}, {100, 0});
    d.Fil({0, 500}, {100, 500});
    d.Entree({0, 0}, {200, 200}, QStringLiteral("D0"));
    TListRech rech;
    rech.Init(d.S.ListS, d.S.ListF, d.S.ListJ, d.S.ListLa, d.S.ListE, TModeVRE::Transfert);
    EXPECT_THROW(rech.PourChaqueReseau([](int, TListRech&) { throw ERangeError(); }), ERangeError);
    EXPECT_EQ(rech.Count(), 0);  // and the sanitizer finds no leak
}

TEST(IndexGeometrie, SegmentsEtPointsCommeUnParcours)
{
    // Random wiring on several sheets, near each other (searched within their
    // own sheet) and scattered (searched in the whole array): every question
    // gets the ids a scan of every object answers, and nothing of another
    // sheet.
    std::mt19937 hasard(53);
    const auto coord = [&hasard] { return int(hasard() % 12) * 100; };
    for (const std::vector<int>& feuilles : {std::vector<int>{0, 1, 2, 5}, std::vector<int>{-7, 3, 2000000000}}) {
        struct TSeg
        {
            int Folio;
            TPoint A1, A2;
        };
        std::vector<TSeg> segs;
        std::vector<std::pair<int, TPoint>> points;
        TIndexSegments ixSeg;
        TIndexPoints ixPts;
        ixPts.Reserver(10);
        for (int id = 0; id < 400; ++id) {
            const int fo = feuilles[hasard() % feuilles.size()];
            TPoint a(coord(), coord());
            TPoint b = a;
            switch (hasard() % 4) {
            case 0:
                b.X = coord();
                break;  // horizontal
            case 1:
                b.Y = coord();
                break;  // vertical
            case 2:
                b = TPoint(coord(), coord());
                break;  // oblique, mostly
            default:
                break;  // a point
            }
            segs.push_back({fo, a, b});
            ixSeg.Ajouter(fo, a, b, id);
            points.push_back({fo, a});
            ixPts.Ajouter(fo, a, id);
        }
        ixSeg.Finaliser();
        ixPts.Finaliser();
        // The ranks handed out while sorting are those a search finds.
        TTablePoints table;
        for (const auto& [fo, p] : points)
            table.Ajouter({fo, p});
        std::vector<int> rangs;
        table.Finaliser(rangs);
        ASSERT_EQ(rangs.size(), points.size());
        for (size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(rangs[k], table.Chercher({points[k].first, points[k].second}));
            EXPECT_EQ(table.Cle(rangs[k]), (TCleFolioPoint{points[k].first, points[k].second}));
        }
        const auto dans = [](TPoint p, TPoint a, TPoint b) {
            return p.X >= std::min(a.X, b.X) && p.X <= std::max(a.X, b.X) && p.Y >= std::min(a.Y, b.Y)
                   && p.Y <= std::max(a.Y, b.Y);
        };
        for (const int fo : {feuilles[0], feuilles[1], feuilles.back(), feuilles.back() - 1, 4})
            for (int k = 0; k < 60; ++k) {
                const TPoint p(coord(), coord());
                std::vector<int> attendus;
                for (size_t id = 0; id < segs.size(); ++id)
                    if (segs[id].Folio == fo && dans(p, segs[id].A1, segs[id].A2))
                        attendus.push_back(int(id));
                EXPECT_EQ(ixSeg.IdsContenant(fo, p), attendus) << fo << " " << p.X << "," << p.Y;

                const TSeg& s = segs[size_t(k) * 5];
                attendus.clear();
                for (size_t id = 0; id < points.size(); ++id)
                    if (points[id].first == fo && dans(points[id].second, s.A1, s.A2))
                        attendus.push_back(int(id));
                EXPECT_EQ(ixPts.IdsSurSegment(fo, s.A1, s.A2), attendus) << fo;
            }
    }
}
