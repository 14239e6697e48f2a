// The indexed net search against a literal pairwise search, on thousands of
// small random documents: the same items, the same nets in the same order,
// the same item order within each net, the same names and pins.

#include "generateurreseau.h"
#include "reseauessai.h"
#include "schematic/connexion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using reseau::TDoc;
using reseau::TGenerateur;

namespace {

// ---- the literal search --------------------------------------------------------------

/// One item of the literal search. Its wire is a copy: the wiring's
/// connection test orders the ends of the wires it compares.
struct TItemLitteral
{
    // Either a duplicate of a document wire or a zero-length wire built at one point for a power
    // symbol or a bus entry; the item owns it, so the wiring test may reorder its ends without
    // touching the document.
    std::unique_ptr<TFilBus> Fil;
    // Comparer uses this to choose its check: a non-null source must be the very pointer the index
    // holds, and a null one means the index must have created its own wire (FilCree).
    const TFilBus* Source = nullptr;  ///< the document wire, or null for an own wire
    // Set only for CMOS and TTL power symbols; such an item never joins by position and is skipped
    // when pins are matched, so it links only through its names.
    bool SansPosition = false;
    // Empty on both names means the item can join other items only by position.
    QString L1;
    QString L2;
    TAncetre* Objet = nullptr;
};

// The duplicate is taken over by the unique_ptr, so the document's wire is never handed to
// BienRelieA, which Comparer's before/after wire snapshot relies on.
std::unique_ptr<TFilBus> Copie(const TFilBus& F)
{
    return std::unique_ptr<TFilBus>(F.Dupliquer());
}

/// Building the items, object by object, with the lists' own queries.
std::vector<TItemLitteral> InitLitteral(const TSchema& S, int AMode)
{
    // Items go in four groups (wires, then pin items, then power symbols, then bus entries), and
    // Comparer matches them index by index against TListRech::Init, so this order has to stay the
    // same as the index's.
    std::vector<TItemLitteral> items;
    for (int i = 0; i < S.ListF.Count(); ++i) {
        TFilBus* f = S.ListF.FilBus(i);
        TLabele* l1 = nullptr;
        TLabele* l2 = nullptr;
        int nb = 0;
        // AvecLabel reports up to two labels and their count in nb; with one label both names take
        // its text, and with none they stay empty.
        f->AvecLabel(l1, l2, S.ListLa, nb);
        TItemLitteral it;
        it.Fil = Copie(*f);
        it.Source = f;
        it.Objet = f;
        if (nb >= 1) {
            it.L1 = l1->Text;
            it.L2 = nb >= 2 ? l2->Text : l1->Text;
        }
        items.push_back(std::move(it));
    }
    for (int i = 0; i < S.ListS.Count(); ++i) {
        TSymbole* s = S.ListS.GetSymbole(i);
        const TSpecialDV sp = s->Divers.Special;
        // A terminal always gives pin items; a probe gives them only in modes 0 and 1; any other
        // symbol gives none here.
        if (!(sp == sBorne || (sp == sSondeI && AMode < 2)))
            continue;
        for (int k = 0; k < s->LBr.Count(); ++k) {
            TListObjet fils;
            S.ListF.ChercherFilSurUneBroche(*s, *s->LBr.Broche(k), fils);
            for (TAncetre* o : fils) {
                TItemLitteral it;
                it.Fil = Copie(*static_cast<TFilBus*>(o));
                it.Source = static_cast<TFilBus*>(o);
                // All pin items of symbol i share one name, so they join each other by name;
                // symbol 3 gives "#Symbole3" to every wire on any of its pins.
                it.L1 = it.L2 = QStringLiteral("#Symbole") + QString::number(i);
                it.Objet = s;
                items.push_back(std::move(it));
            }
        }
    }
    for (int i = 0; i < S.ListS.Count(); ++i) {
        TSymbole* s = S.ListS.GetSymbole(i);
        TPoint p;
        if (!s->IsAlim(p))
            continue;
        TItemLitteral it;
        if (s->IsAlimCMOS() || s->IsAlimTTL()) {
            it.SansPosition = true;
            // The origin replaces the point from IsAlim only for these supplies, and since
            // SansPosition is set the point is never used to join.
            p = s->Origine;
        }
        // Source stays null, so Comparer expects the index to report a created wire with the same
        // ends and folio.
        it.Fil = std::make_unique<TFilBus>(p, p, fil, s->GetFolio());
        it.L1 = it.L2 = s->Champ[1].Text;
        it.Objet = s;
        items.push_back(std::move(it));
    }
    for (int i = 0; i < S.ListE.Count(); ++i) {
        TEntreBus* e = S.ListE.EntreBus(i);
        TItemLitteral it;
        // A point wire at A1, named by the entry's text.
        it.Fil = std::make_unique<TFilBus>(e->A1, e->A1, fil, e->GetFolio());
        it.L1 = it.L2 = e->Text;
        it.Objet = e;
        items.push_back(std::move(it));
    }
    return items;
}

// Two items link when both have positions and the wiring test joins their wires through the
// junction list, or when all four names are non-empty and any name of one equals any name of the
// other. The items are non-const because the wiring test may reorder the ends of the copies.
bool RelieALitteral(TItemLitteral& Y, TItemLitteral& X, const TListJon& LJ)
{
    if (!Y.SansPosition && !X.SansPosition && Y.Fil->BienRelieA(*X.Fil, LJ))
        return true;
    return !Y.L1.isEmpty() && !Y.L2.isEmpty() && !X.L1.isEmpty() && !X.L2.isEmpty()
           && (Y.L1 == X.L1 || Y.L1 == X.L2 || Y.L2 == X.L1 || Y.L2 == X.L2);
}

/// The fixed-point search: passes over the whole list until one adds nothing.
std::vector<int> ChercherReseauLitteral(std::vector<TItemLitteral>& Items, const std::vector<int>& Liste, int RechX,
                                        const TListJon& LJ)
{
    // Each pass scans only the n items present when it starts; items added in that pass are
    // scanned in the next one, and the loop ends on a pass that adds nothing. Start 0, item 0
    // linked to 2 and 5, item 2 linked to 4: the first pass gives {0,2,5}, the second {0,2,5,4},
    // and the third adds nothing.
    std::vector<int> res{RechX};
    bool ajout = true;
    while (ajout) {
        ajout = false;
        const size_t n = res.size();
        for (size_t k = 0; k < n; ++k) {
            const int x = res[k];
            for (int y : Liste)
                if (y != x && std::find(res.begin(), res.end(), y) == res.end()
                    && RelieALitteral(Items[size_t(y)], Items[size_t(x)], LJ)) {
                    res.push_back(y);
                    ajout = true;
                }
        }
    }
    return res;
}

std::vector<const TBroche*> BrochesLitterales(std::vector<TItemLitteral>& Items, const std::vector<int>& Net,
                                              const TListSym& LS)
{
    std::vector<const TBroche*> res;
    // Pins come out in symbol order, then pin order; power symbols and hidden pins are skipped.
    for (int i = 0; i < LS.Count(); ++i) {
        const TSymbole* s = LS.GetSymbole(i);
        if (s->IsAlim())
            continue;
        for (int k = 0; k < s->LBr.Count(); ++k) {
            const TBroche* b = s->LBr.Broche(k);
            if (!s->BrocheVisible(*b))
                continue;
            // A pin belongs to the net when any positioned item of the net lies on the same folio
            // and has either end exactly at the pin's position.
            const bool trouve = std::any_of(Net.begin(), Net.end(), [&](int x) {
                const TItemLitteral& it = Items[size_t(x)];
                return !it.SansPosition && it.Fil->GetFolio() == s->GetFolio()
                       && (it.Fil->A1 == b->Pos || it.Fil->A2 == b->Pos);
            });
            // The pointer check keeps each pin once, at its first place.
            if (trouve && std::find(res.begin(), res.end(), b) == res.end())
                res.push_back(b);
        }
    }
    return res;
}

QString NomLitteral(const std::vector<TItemLitteral>& Items, const std::vector<int>& Net)
{
    // The first non-empty name in net order, L1 before L2; an empty string if the net has no name
    // at all.
    for (int x : Net) {
        if (!Items[size_t(x)].L1.isEmpty())
            return Items[size_t(x)].L1;
        if (!Items[size_t(x)].L2.isEmpty())
            return Items[size_t(x)].L2;
    }
    return QString();
}

std::vector<const TBroche*> Broches(const TListBro& B)
{
    std::vector<const TBroche*> v;
    for (int i = 0; i < B.Count(); ++i)
        v.push_back(B.Broche(i));
    return v;
}

struct TEtatFil
{
    TPoint A1;
    TPoint A2;
    int Folio;
    // The defaulted comparison covers both ends, so a wire whose ends were swapped counts as
    // changed.
    friend bool operator==(const TEtatFil&, const TEtatFil&) = default;
};

std::vector<TEtatFil> EtatDesFils(const TSchema& S)
{
    std::vector<TEtatFil> v;
    for (int i = 0; i < S.ListF.Count(); ++i)
        v.push_back({S.ListF.FilBus(i)->A1, S.ListF.FilBus(i)->A2, S.ListF.FilBus(i)->GetFolio()});
    return v;
}

/// Compares the two searches on one document; returns false at the first
/// difference (reported through gtest).
bool Comparer(TDoc& D, uint32_t AGraine, int AMode)
{
    // Taken before any item or index is built, so anything that alters a wire during the test
    // shows up at the end.
    const std::vector<TEtatFil> avant = EtatDesFils(D.S);
    std::vector<TItemLitteral> lit = InitLitteral(D.S, AMode);

    TListRech rech;
    rech.Init(D.S.ListS, D.S.ListF, D.S.ListJ, D.S.ListLa, D.S.ListE, TModeVRE(AMode));
    EXPECT_EQ(rech.Count(), int(lit.size())) << "graine " << AGraine;
    // With different counts the item-by-item check below would read past one of the lists, so the
    // test stops here.
    if (rech.Count() != int(lit.size())) {
        rech.FreeObjetPointe();
        return false;
    }
    // Once every item has matched, the index's position of each item is its literal index, so nets
    // from both sides compare as plain index vectors.
    std::unordered_map<const TRech*, int> rang;
    for (int i = 0; i < rech.Count(); ++i) {
        const TRech* r = rech.Rech(i);
        const TItemLitteral& it = lit[size_t(i)];
        rang[r] = i;
        const bool memes = r->ObjetDV == it.Objet && r->Label1 == it.L1 && r->Label2 == it.L2
                           && r->SansPosition == it.SansPosition && r->FilCree() == (it.Source == nullptr)
                           && (it.Source ? r->Fil == it.Source
                                         : r->Fil->A1 == it.Fil->A1 && r->Fil->A2 == it.Fil->A2
                                               && r->Fil->GetFolio() == it.Fil->GetFolio());
        EXPECT_TRUE(memes) << "graine " << AGraine << ", item " << i;
        if (!memes) {
            rech.FreeObjetPointe();
            return false;
        }
    }

    // A search from any item, in the whole list.
    std::vector<int> tous(lit.size());
    for (size_t i = 0; i < tous.size(); ++i)
        tous[i] = int(i);
    bool ok = true;
    // Starts from every third item, stopping at the first mismatch; the whole net is compared,
    // order included, against the search over all items.
    for (size_t depart = 0; depart < lit.size() && ok; depart += 3) {
        const std::vector<int> attendu = ChercherReseauLitteral(lit, tous, int(depart), D.S.ListJ);
        TListRech net;
        rech.ChercherReseau(rech.Rech(int(depart)), net);
        std::vector<int> obtenu;
        for (int i = 0; i < net.Count(); ++i)
            obtenu.push_back(rang.at(net.Rech(i)));
        EXPECT_EQ(obtenu, attendu) << "graine " << AGraine << ", depuis l'item " << depart;
        ok = obtenu == attendu;
    }

    // The enumeration of every net, with its pins and name.
    std::vector<std::vector<int>> netsAttendus;
    std::vector<std::vector<const TBroche*>> brochesAttendues;
    std::vector<QString> nomsAttendus;
    // reste holds the items not yet in a net; each net starts from the first remaining item,
    // searches only among remaining items and is then removed. With nets {0,3} and {1,2,4}, the
    // first search starts at 0 and the next at 1.
    std::vector<int> reste = tous;
    while (!reste.empty()) {
        const std::vector<int> net = ChercherReseauLitteral(lit, reste, reste.front(), D.S.ListJ);
        netsAttendus.push_back(net);
        brochesAttendues.push_back(BrochesLitterales(lit, net, D.S.ListS));
        nomsAttendus.push_back(NomLitteral(lit, net));
        std::erase_if(reste, [&net](int x) { return std::find(net.begin(), net.end(), x) != net.end(); });
    }
    std::vector<std::vector<int>> nets;
    std::vector<std::vector<const TBroche*>> broches;
    std::vector<QString> noms;
    // The net number passed first is not used; the order of the calls gives the order of the nets.
    rech.PourChaqueReseau([&](int, TListRech& net) {
        std::vector<int> v;
        for (int i = 0; i < net.Count(); ++i)
            v.push_back(rang.at(net.Rech(i)));
        nets.push_back(v);
        TListBro b;
        net.BrocheDuReseau(b);
        broches.push_back(Broches(b));
        noms.push_back(net.LabelDuReseau());
    });
    EXPECT_EQ(nets, netsAttendus) << "graine " << AGraine;
    EXPECT_EQ(noms, nomsAttendus) << "graine " << AGraine;
    ok = ok && nets == netsAttendus && noms == nomsAttendus;
    // Pins are compared net by net only when both sides found as many nets; a different count has
    // already failed the net comparison.
    if (broches.size() == brochesAttendues.size())
        for (size_t i = 0; i < broches.size(); ++i) {
            EXPECT_EQ(broches[i], brochesAttendues[i]) << "graine " << AGraine << ", réseau " << i + 1;
            ok = ok && broches[i] == brochesAttendues[i];
        }

    // Tracing never changes the document's wires, not even their end order.
    EXPECT_EQ(EtatDesFils(D.S), avant) << "graine " << AGraine;
    return ok && EtatDesFils(D.S) == avant;
}

using ConnexionOracle = ::testing::Test;

}  // namespace

TEST_F(ConnexionOracle, DocumentsAleatoires)
{
    int compares = 0;
    for (uint32_t graine = 1; graine <= 4000; ++graine) {
        // Each seed fully fixes the generator, so a failing document can be rebuilt from the seed
        // in the report.
        TGenerateur g(graine);
        // The mode is drawn before the document is filled, so it comes from the same seeded
        // sequence.
        const int mode = g.Entier(0, 2);
        TDoc d;
        g.Remplir(d);
        // Stops at the first failing document; compares then counts the documents that passed.
        if (!Comparer(d, graine, mode))
            break;
        ++compares;
    }
    EXPECT_EQ(compares, 4000);
}

TEST_F(ConnexionOracle, BrocheUnReseauCommeLEnumeration)
{
    // The rule check's way through the nets: the first item, its pins, the net
    // taken out; the same pins as the enumeration.
    for (uint32_t graine = 5001; graine <= 5300; ++graine) {
        TGenerateur g(graine);
        TDoc d;
        g.Remplir(d);
        std::vector<std::vector<const TBroche*>> parEnumeration;
        {
            TListRech rech;
            rech.Init(d.S.ListS, d.S.ListF, d.S.ListJ, d.S.ListLa, d.S.ListE, TModeVRE::Transfert);
            // Built in its own scope with the same settings, so the one-by-one walk below starts
            // from a fresh index.
            rech.PourChaqueReseau([&](int, TListRech& net) {
                TListBro b;
                net.BrocheDuReseau(b);
                parEnumeration.push_back(Broches(b));
            });
        }
        std::vector<std::vector<const TBroche*>> unParUn;
        TListRech rech;
        rech.Init(d.S.ListS, d.S.ListF, d.S.ListJ, d.S.ListLa, d.S.ListE, TModeVRE::Transfert);
        TListBro b;
        // The loop ends only because each call takes the net of item 0 out of rech; b is reused
        // for every net.
        while (rech.Count() > 0) {
            rech.BrocheUnReseau(rech.Rech(0), b);
            unParUn.push_back(Broches(b));
        }
        ASSERT_EQ(unParUn, parEnumeration) << "graine " << graine;
    }
}
