#include "schematic/connexion.h"

#include "foundation/arith.h"
#include "foundation/geometrie.h"
#include "schematic/broche.h"
#include "schematic/contextereseau.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/indexgeometrie.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/listsym.h"
#include "schematic/symbole.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace {

/// What the connection rule reads of an item's place, copied so that no
/// test ever touches the document's wires.
struct TVue
{
    /// The item has a wire with a place on its sheet.
    bool Place = false;
    /// Both names are non-empty.
    bool Nomme = false;
    int Folio = 0;
    TPoint A1;
    TPoint A2;
};

TVue VueDe(const TRech& R)
{
    TVue v;
    if (R.Fil && !R.SansPosition) {
        v.Place = true;
        v.Folio = R.Fil->GetFolio();
        v.A1 = R.Fil->A1;
        v.A2 = R.Fil->A2;
    }
    v.Nomme = R.Nomme();
    return v;
}

TOrientationHV OrientationDe(const TVue& v)
{
    if (v.A1.X == v.A2.X)
        return Verti;
    if (v.A1.Y == v.A2.Y)
        return Hori;
    return niHniV;
}

bool SurSegment(TPoint P, const TVue& v)
{
    return P == v.A1 || P == v.A2 || PointDansRectangle(P, v.A1, v.A2);
}

/// The wiring's connection test on copies: same sheet, then a shared end, a T
/// joint at a junction or an X crossing at a junction. The ends' order does not
/// matter to any of the three, so nothing needs ordering.
template <class FJonction>
bool BienRelie(const TVue& f, const TVue& g, const FJonction& Jonction)
{
    if (f.Folio != g.Folio)
        return false;
    if (f.A1 == g.A1 || f.A1 == g.A2 || f.A2 == g.A1 || f.A2 == g.A2)
        return true;
    const TOrientationHV o = OrientationDe(f);
    const TOrientationHV og = OrientationDe(g);
    if (!((o == Hori && og == Verti) || (o == Verti && og == Hori)))
        return false;
    // T joint: the first end of one lying on the other, tested in the wiring's
    // order.
    for (const auto& [p, seg] : {std::pair{f.A1, &g}, std::pair{f.A2, &g}, std::pair{g.A1, &f}, std::pair{g.A2, &f}})
        if (SurSegment(p, *seg)) {
            if (Jonction(f.Folio, p))
                return true;
            break;
        }
    // X crossing: where the two lines meet.
    const TPoint pi = f.A1.X == f.A2.X ? TPoint(f.A1.X, g.A1.Y) : TPoint(g.A1.X, f.A1.Y);
    return Jonction(f.Folio, pi) && SurSegment(pi, f) && SurSegment(pi, g);
}

bool NomsCommuns(const TRech& y, const TRech& x)
{
    return y.Nomme() && x.Nomme()
           && (y.Label1 == x.Label1 || y.Label1 == x.Label2 || y.Label2 == x.Label1 || y.Label2 == x.Label2);
}

/// An item's two names as their numbers in an index (-1: a name the index
/// does not hold, which no item of the index carries).
struct TNumerosNoms
{
    int N1 = -1;
    int N2 = -1;
};

/// The names compared by their numbers: the same answer as comparing the
/// texts, for Y an item of the index.
bool NomsCommuns(const TVue& y, const TNumerosNoms& ny, const TVue& x, const TNumerosNoms& nx)
{
    return y.Nomme && x.Nomme
           && ((nx.N1 >= 0 && (nx.N1 == ny.N1 || nx.N1 == ny.N2))
               || (nx.N2 >= 0 && (nx.N2 == ny.N1 || nx.N2 == ny.N2)));
}

/// Item ids grouped by a key: the members of group g are
/// Membres[Debuts[g] .. Debuts[g + 1]), ascending; each group is visited once
/// per search.
struct TGroupes
{
    std::vector<int> Debuts{0};
    std::vector<int> Membres;
    std::vector<uint32_t> Vu;

    int Nombre() const { return int(Debuts.size()) - 1; }

    /// Groups the pairs (group, id), given in ascending id order, in one
    /// pass; an id is listed once per group.
    void Construire(int ANombreGroupes, const std::vector<std::pair<int, int>>& APaires)
    {
        TGroupesIds g;
        g.Construire(ANombreGroupes, APaires);
        Debuts = std::move(g.Debuts);
        Membres = std::move(g.Ids);
        Vu.assign(size_t(Nombre()), 0);
    }
};

}  // namespace

// ---- the search index ---------------------------------------------------------

struct TIndexRech
{
    /// The list's entries when the index was built, in order: an item's id is
    /// its position then. Removing items keeps the order of the others.
    std::vector<TRech*> Items;
    std::vector<TVue> Vues;
    std::vector<char> Vivant;
    /// The list's count that this index describes.
    int Taille = 0;

    /// Placed items by shared end point (a clique of the rule), and the
    /// groups of each item's two ends (-1: none).
    TGroupes Bouts;
    TTablePoints PointsBouts;  ///< the point of each end group
    std::vector<int> BoutsDe;
    /// Named items by name (a clique of the rule), and each item's two name
    /// groups.
    TGroupes Noms;
    QHash<QString, int> NumerosNoms;
    std::vector<int> NomsDe;
    /// Junction points (one per point, numbered by their rank in
    /// TableJonctions), and the horizontal or vertical placed items through
    /// each of them.
    std::vector<TCleFolioPoint> Jonctions;
    TTablePoints TableJonctions;
    TIndexPoints PointsJonction;
    TGroupes ParJonction;

    std::vector<uint32_t> Dans;
    uint32_t Tampon = 0;

    /// (item, id) sorted by address, made only when an item was numbered
    /// since by another index (an item searched from two lists).
    mutable std::vector<std::pair<const TRech*, int>> Ids;

    void Numeroter(TRech* R, int AId) const
    {
        R->FIndex = this;
        R->FId = AId;
    }
    /// The id of an item of the index still held (freed items are nulled in
    /// Items, so that a new item at a reused address is not taken for one).
    /// R must be a live item.
    int IdDe(const TRech* R) const
    {
        if (R->FIndex == this && R->FId >= 0 && size_t(R->FId) < Items.size() && Items[size_t(R->FId)] == R)
            return R->FId;
        if (Ids.empty()) {
            for (size_t i = 0; i < Items.size(); ++i)
                if (Items[i])
                    Ids.emplace_back(Items[i], int(i));
            std::sort(Ids.begin(), Ids.end());
        }
        const auto it = std::lower_bound(Ids.begin(), Ids.end(), std::pair<const TRech*, int>(R, -1));
        return it != Ids.end() && it->first == R && Items[size_t(it->second)] == R ? it->second : -1;
    }
    bool JonctionEn(int AFolio, TPoint AP) const { return TableJonctions.Chercher({AFolio, AP}) >= 0; }
    int GroupeBout(int AFolio, TPoint AP) const { return PointsBouts.Chercher({AFolio, AP}); }
    int GroupeNom(const QString& ANom) const { return NumerosNoms.value(ANom, -1); }
    /// The name numbers of item AId (both set when it is named).
    TNumerosNoms NomsDeId(int AId) const
    {
        const int n1 = NomsDe[size_t(AId) * 2];
        const int n2 = NomsDe[size_t(AId) * 2 + 1];
        return {n1, n2 >= 0 ? n2 : n1};
    }

    uint32_t NouveauTampon()
    {
        if (++Tampon == 0) {
            std::fill(Dans.begin(), Dans.end(), 0);
            std::fill(Bouts.Vu.begin(), Bouts.Vu.end(), 0);
            std::fill(Noms.Vu.begin(), Noms.Vu.end(), 0);
            Tampon = 1;
        }
        return Tampon;
    }
};

/// The drawn pins of the non-supply symbols by sheet point, ranked by symbol
/// then pin order.
struct TIndexBrochesRech
{
    const TListSym* Symboles = nullptr;
    int Nombre = -1;
    struct TEntree
    {
        int Rang;
        TBroche* Broche;
    };
    /// The pins in rank order.
    std::vector<TEntree> Broches;
    /// The pins of each point, in rank order.
    TTablePoints Points;
    TGroupesIds ParPoint;
};

// ---- TRech ---------------------------------------------------------------------

TRech::TRech(bool ACreateFil)
{
    if (ACreateFil) {
        FFilPropre = std::make_unique<TFilBus>(0);
        FFilPropre->Tipe = fil;
        Fil = FFilPropre.get();
    }
}

TRech::~TRech() = default;

bool TRech::RelieA(const TRech& Rx, const TListJon& LJ) const
{
    const TVue y = VueDe(*this);
    const TVue x = VueDe(Rx);
    return (y.Place && x.Place
            && BienRelie(y, x, [&LJ](int AFolio, TPoint AP) { return LJ.PointSurJonction(AP, AFolio); }))
           || NomsCommuns(*this, Rx);
}

// ---- TListRech -----------------------------------------------------------------

TListRech::TListRech() = default;
TListRech::~TListRech() = default;

void TListRech::IndexPerime() const
{
    FIndex.reset();
    FIndexBroches.reset();
}

TIndexRech& TListRech::IndexAJour() const
{
    if (FIndex && FIndex->Taille == Count())
        return *FIndex;
    auto ix = std::make_shared<TIndexRech>();
    const int n = Count();
    ix->Taille = n;
    ix->Items.reserve(size_t(n));
    ix->Vues.reserve(size_t(n));
    ix->Vivant.reserve(size_t(n));
    ix->NumerosNoms.reserve(n);
    for (int i = 0; i < n; ++i) {
        TRech* r = Rech(i);
        ix->Items.push_back(r);
        ix->Vues.push_back(r ? VueDe(*r) : TVue());
        ix->Vivant.push_back(r != nullptr);
    }
    // An item listed twice keeps its first id.
    for (int i = n - 1; i >= 0; --i)
        if (TRech* r = ix->Items[size_t(i)])
            ix->Numeroter(r, i);
    ix->Dans.assign(size_t(n), 0);

    // Shared ends: the groups are the points, found sheet by sheet; each
    // group lists its items in id order.
    ix->PointsBouts.Reserver(size_t(n) * 2);
    for (int i = 0; i < n; ++i) {
        const TVue& v = ix->Vues[size_t(i)];
        if (ix->Vivant[size_t(i)] && v.Place) {
            ix->PointsBouts.Ajouter({v.Folio, v.A1});
            ix->PointsBouts.Ajouter({v.Folio, v.A2});
        }
    }
    std::vector<int> rangs;
    ix->PointsBouts.Finaliser(rangs);
    std::vector<std::pair<int, int>> paires;
    paires.reserve(size_t(n) * 2);
    ix->BoutsDe.assign(size_t(n) * 2, -1);
    size_t bout = 0;
    for (int i = 0; i < n; ++i) {
        const TVue& v = ix->Vues[size_t(i)];
        if (!ix->Vivant[size_t(i)] || !v.Place)
            continue;
        // The two ends were added in this order.
        const int g1 = rangs[bout++];
        const int g2 = rangs[bout++];
        ix->BoutsDe[size_t(i) * 2] = g1;
        paires.emplace_back(g1, i);
        if (v.A2 != v.A1) {
            ix->BoutsDe[size_t(i) * 2 + 1] = g2;
            paires.emplace_back(g2, i);
        }
    }
    ix->Bouts.Construire(ix->PointsBouts.Nombre(), paires);

    // Names: numbered by hashing, each group in id order.
    paires.clear();
    ix->NomsDe.assign(size_t(n) * 2, -1);
    const auto numeroNom = [&ix](const QString& ANom) {
        const auto it = ix->NumerosNoms.constFind(ANom);
        if (it != ix->NumerosNoms.constEnd())
            return *it;
        const int g = int(ix->NumerosNoms.size());
        ix->NumerosNoms.insert(ANom, g);
        return g;
    };
    for (int i = 0; i < n; ++i) {
        const TVue& v = ix->Vues[size_t(i)];
        if (!ix->Vivant[size_t(i)] || !v.Nomme)
            continue;
        const TRech& r = *ix->Items[size_t(i)];
        const int g1 = numeroNom(r.Label1);
        ix->NomsDe[size_t(i) * 2] = g1;
        paires.emplace_back(g1, i);
        if (r.Label2 != r.Label1) {
            const int g2 = numeroNom(r.Label2);
            ix->NomsDe[size_t(i) * 2 + 1] = g2;
            paires.emplace_back(g2, i);
        }
    }
    ix->Noms.Construire(int(ix->NumerosNoms.size()), paires);

    // Junctions, and the items through each.
    if (LJonction)
        for (int k = 0; k < LJonction->Count(); ++k)
            if (const TJonction* j = LJonction->Jonction(k))
                ix->TableJonctions.Ajouter({j->GetFolio(), j->Pos()});
    ix->TableJonctions.Finaliser();
    for (int g = 0; g < ix->TableJonctions.Nombre(); ++g)
        ix->Jonctions.push_back(ix->TableJonctions.Cle(g));
    for (size_t g = 0; g < ix->Jonctions.size(); ++g)
        ix->PointsJonction.Ajouter(ix->Jonctions[g].Folio, ix->Jonctions[g].P, int(g));
    ix->PointsJonction.Finaliser();
    paires.clear();
    if (!ix->Jonctions.empty())
        for (int i = 0; i < n; ++i) {
            const TVue& v = ix->Vues[size_t(i)];
            // Oblique segments make neither T nor X joints.
            if (ix->Vivant[size_t(i)] && v.Place && OrientationDe(v) != niHniV)
                ix->PointsJonction.SurSegment(v.Folio, v.A1, v.A2, [&](int g) { paires.emplace_back(g, i); });
        }
    // Each junction's items stay in list order.
    ix->ParJonction.Construire(int(ix->Jonctions.size()), paires);
    FIndex = std::move(ix);
    return *FIndex;
}

namespace {

/// The connection rule between item AId of the index and X (with its name
/// numbers NX).
template <class FJonction>
bool Relie(const TIndexRech& AIndex, int AId, const TVue& x, const TNumerosNoms& nx, const FJonction& Jonction)
{
    const TVue& y = AIndex.Vues[size_t(AId)];
    return (y.Place && x.Place && BienRelie(y, x, Jonction)) || NomsCommuns(y, AIndex.NomsDeId(AId), x, nx);
}

}  // namespace

void TListRech::Parcourir(TIndexRech& AIndex, TRech* RechX, std::vector<TRech*>& AResultat,
                          std::vector<int>& AIds) const
{
    TIndexRech& ix = AIndex;
    const uint32_t tampon = ix.NouveauTampon();
    const auto jonction = [&ix](int AFolio, TPoint AP) { return ix.JonctionEn(AFolio, AP); };

    AResultat.clear();
    AResultat.push_back(RechX);
    // The visited items by id; -1 stands for RechX when it is not in the index.
    std::vector<int>& ids = AIds;
    ids.assign(1, ix.IdDe(RechX));
    const TVue vueX = ids[0] < 0 ? VueDe(*RechX) : TVue();
    // An item outside the index has its names looked up once.
    const TNumerosNoms nomsX = ids[0] < 0 && vueX.Nomme
                                   ? TNumerosNoms{ix.GroupeNom(RechX->Label1), ix.GroupeNom(RechX->Label2)}
                                   : TNumerosNoms();
    if (ids[0] >= 0)
        ix.Dans[size_t(ids[0])] = tampon;

    std::vector<int> candidats;
    const auto retenir = [&](int j) {
        if (ix.Vivant[size_t(j)] && ix.Dans[size_t(j)] != tampon)
            candidats.push_back(j);
    };
    // A group of shared ends or of one name is visited once per search: every
    // live item in it joins the first visitor.
    const auto groupe = [&](TGroupes& G, int g) {
        if (g < 0 || G.Vu[size_t(g)] == tampon)
            return;
        G.Vu[size_t(g)] = tampon;
        for (int m = G.Debuts[size_t(g)]; m < G.Debuts[size_t(g) + 1]; ++m)
            retenir(G.Membres[size_t(m)]);
    };
    for (size_t tete = 0; tete < ids.size(); ++tete) {
        const int id = ids[tete];
        const TVue& x = id >= 0 ? ix.Vues[size_t(id)] : vueX;
        const TNumerosNoms nx = id >= 0 ? (x.Nomme ? ix.NomsDeId(id) : TNumerosNoms()) : nomsX;
        candidats.clear();
        if (x.Place) {
            groupe(ix.Bouts, id >= 0 ? ix.BoutsDe[size_t(id) * 2] : ix.GroupeBout(x.Folio, x.A1));
            if (x.A2 != x.A1)
                groupe(ix.Bouts, id >= 0 ? ix.BoutsDe[size_t(id) * 2 + 1] : ix.GroupeBout(x.Folio, x.A2));
            if (OrientationDe(x) != niHniV && !ix.Jonctions.empty())
                ix.PointsJonction.SurSegment(x.Folio, x.A1, x.A2, [&](int g) {
                    const TGroupes& pj = ix.ParJonction;
                    for (int m = pj.Debuts[size_t(g)]; m < pj.Debuts[size_t(g) + 1]; ++m)
                        retenir(pj.Membres[size_t(m)]);
                });
        }
        if (x.Nomme) {
            groupe(ix.Noms, nx.N1);
            if (nx.N2 != nx.N1)
                groupe(ix.Noms, nx.N2);
        }
        if (candidats.size() > 1) {
            std::sort(candidats.begin(), candidats.end());
            candidats.erase(std::unique(candidats.begin(), candidats.end()), candidats.end());
        }
        for (int j : candidats)
            if (ix.Dans[size_t(j)] != tampon && Relie(ix, j, x, nx, jonction)) {
                ix.Dans[size_t(j)] = tampon;
                ids.push_back(j);
                AResultat.push_back(ix.Items[size_t(j)]);
            }
    }
}

void TListRech::ChercherReseau(TRech* RechX, TListRech& LResultR) const
{
    LResultR.Clear();
    LResultR.IndexPerime();
    LResultR.LSymbole = LSymbole;
    LResultR.LJonction = LJonction;
    LResultR.FIndexBroches = FIndexBroches;
    if (!RechX)
        return;
    std::vector<TRech*> net;
    std::vector<int> ids;
    Parcourir(IndexAJour(), RechX, net, ids);
    for (TRech* r : net)
        LResultR.Add(r);
}

void TListRech::EnleverEtLiberer(const std::vector<TRech*>& AItems)
{
    std::unordered_set<const TAncetre*> enlever(AItems.begin(), AItems.end());
    const auto fin = std::remove_if(FItems.begin(), FItems.end(),
                                    [&enlever](const TAncetre* o) { return o && enlever.count(o); });
    const int nbEnleves = int(FItems.end() - fin);
    FItems.erase(fin, FItems.end());
    // Only the items that were in this list are ours to free.
    std::unordered_set<TRech*> liberes;
    for (TRech* r : AItems) {
        // An item given twice is freed once, and never looked at again.
        if (!r || !FIndex || !liberes.insert(r).second)
            continue;
        const int id = FIndex->IdDe(r);
        if (id < 0)
            continue;
        FIndex->Vivant[size_t(id)] = 0;
        FIndex->Items[size_t(id)] = nullptr;
        delete r;
    }
    if (FIndex)
        FIndex->Taille -= nbEnleves;
}

void TListRech::BrocheUnReseau(TRech* RechX, TListBro& LResultBroche)
{
    LResultBroche.Clear();
    if (!RechX)
        return;
    TListRech net;
    ChercherReseau(RechX, net);
    net.BrocheDuReseau(LResultBroche);
    std::vector<TRech*> items;
    for (int i = 0; i < net.Count(); ++i)
        items.push_back(net.Rech(i));
    EnleverEtLiberer(items);
}

const TIndexBrochesRech& TListRech::IndexBrochesAJour() const
{
    const int nombre = LSymbole ? LSymbole->Count() : 0;
    if (FIndexBroches && FIndexBroches->Symboles == LSymbole && FIndexBroches->Nombre == nombre)
        return *FIndexBroches;
    auto ix = std::make_shared<TIndexBrochesRech>();
    ix->Symboles = LSymbole;
    ix->Nombre = nombre;
    // Most symbols have two pins or more: room for two each at first.
    ix->Points.Reserver(size_t(nombre) * 2);
    ix->Broches.reserve(size_t(nombre) * 2);
    int rang = 0;
    for (int i = 0; i < nombre; ++i) {
        const TSymbole* s = LSymbole->GetSymbole(i);
        if (!s || s->IsAlim())
            continue;
        for (int k = 0; k < s->LBr.Count(); ++k) {
            TBroche* b = s->LBr.Broche(k);
            if (b && s->BrocheVisible(*b)) {
                ix->Points.Ajouter({s->GetFolio(), b->Pos});
                ix->Broches.push_back({rang, b});
            }
            ++rang;
        }
    }
    std::vector<int> rangs;
    ix->Points.Finaliser(rangs);
    std::vector<std::pair<int, int>> paires;
    paires.reserve(rangs.size());
    for (size_t k = 0; k < rangs.size(); ++k)
        paires.emplace_back(rangs[k], int(k));
    ix->ParPoint.Construire(ix->Points.Nombre(), paires);
    FIndexBroches = std::move(ix);
    return *FIndexBroches;
}

void TListRech::BrocheDuReseau(TListBro& LResultBroche) const
{
    if (!LSymbole)
        return;
    const TIndexBrochesRech& ix = IndexBrochesAJour();
    std::vector<std::pair<int, TBroche*>> trouvees;
    const auto chercher = [&](int AFolio, TPoint AP) {
        const int g = ix.Points.Chercher({AFolio, AP});
        if (g < 0)
            return;
        for (int k = ix.ParPoint.Debuts[size_t(g)]; k < ix.ParPoint.Debuts[size_t(g) + 1]; ++k) {
            const TIndexBrochesRech::TEntree& e = ix.Broches[size_t(ix.ParPoint.Ids[size_t(k)])];
            trouvees.emplace_back(e.Rang, e.Broche);
        }
    };
    for (int i = 0; i < Count(); ++i) {
        const TRech* r = Rech(i);
        if (!r || !r->Fil || r->SansPosition)
            continue;
        chercher(r->Fil->GetFolio(), r->Fil->A1);
        if (r->Fil->A2 != r->Fil->A1)
            chercher(r->Fil->GetFolio(), r->Fil->A2);
    }
    std::sort(trouvees.begin(), trouvees.end());
    // A pin found from two items: its copies are neighbours once sorted.
    trouvees.erase(std::unique(trouvees.begin(), trouvees.end()), trouvees.end());
    if (LResultBroche.IsVide() && trouvees.size() <= 16) {
        // Few pins (most nets): each compared with those kept before it,
        // without a table.
        const int debut = LResultBroche.Count();
        for (const auto& [rang, b] : trouvees) {
            bool vu = false;
            for (int k = debut; k < LResultBroche.Count() && !vu; ++k)
                vu = LResultBroche[k] == b;
            if (!vu)
                LResultBroche.Add(b);
        }
        return;
    }
    std::unordered_set<const TAncetre*> deja(LResultBroche.begin(), LResultBroche.end());
    for (const auto& [rang, b] : trouvees)
        if (deja.insert(b).second)
            LResultBroche.Add(b);
}

TRech* TListRech::BrocheRelieAuReseau(const TSymbole& S, const TBroche& B) const
{
    if (!S.BrocheVisible(B))
        return nullptr;
    for (int i = 0; i < Count(); ++i) {
        TRech* r = Rech(i);
        if (r && r->Fil && !r->SansPosition && r->Fil->GetFolio() == S.GetFolio()
            && (r->Fil->A1 == B.Pos || r->Fil->A2 == B.Pos))
            return r;
    }
    return nullptr;
}

QString TListRech::LabelDuReseau() const
{
    for (int i = 0; i < Count(); ++i)
        if (const TRech* r = Rech(i)) {
            if (!r->Label1.isEmpty())
                return r->Label1;
            if (!r->Label2.isEmpty())
                return r->Label2;
        }
    return QString();
}

int TListRech::NbFilSupLongueur(int ALongueur) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TRech* r = Rech(i); r && !r->FilCree() && r->Fil && r->Fil->Longueur() > double(ALongueur))
            ++n;
    return n;
}

TRech* TListRech::RechDuFil(const TFilBus* Fx) const
{
    for (int i = 0; i < Count(); ++i)
        if (TRech* r = Rech(i); r && r->Fil == Fx)
            return r;
    return nullptr;
}

void TListRech::ChercherReseauFil(const TFilBus* Fx, TListFBu& LResultF) const
{
    TRech* rx = RechDuFil(Fx);
    if (!rx)
        return;
    TListRech net;
    ChercherReseau(rx, net);
    std::unordered_set<const TAncetre*> deja(LResultF.begin(), LResultF.end());
    for (int i = 0; i < net.Count(); ++i) {
        const TRech* r = net.Rech(i);
        // The items' own wires die with the tracing list: only document wires
        // are handed out.
        if (r->Fil && !r->FilCree() && deja.insert(r->Fil).second)
            LResultF.Add(r->Fil);
    }
}

void TListRech::ChercherReseauFil(const TFilBus* Fx, TListSym& LResultS, TListFBu& LResultF, TListEntB& LResultE) const
{
    TRech* rx = RechDuFil(Fx);
    if (!rx)
        return;
    TListRech net;
    ChercherReseau(rx, net);
    std::unordered_set<const TAncetre*> deja;
    deja.insert(LResultS.begin(), LResultS.end());
    deja.insert(LResultF.begin(), LResultF.end());
    deja.insert(LResultE.begin(), LResultE.end());
    for (int i = 0; i < net.Count(); ++i) {
        TAncetre* o = net.Rech(i)->ObjetDV;
        if (!o || deja.count(o))
            continue;
        if (dynamic_cast<TSymbole*>(o))
            LResultS.Add(o);
        else if (dynamic_cast<TFilBus*>(o))
            LResultF.Add(o);
        else if (dynamic_cast<TEntreBus*>(o))
            LResultE.Add(o);
        else
            continue;
        deja.insert(o);
    }
}

int TListRech::PourChaqueReseau(const std::function<void(int ANumero, TListRech& AReseau)>& AUtiliser)
{
    TIndexRech& ix = IndexAJour();
    // Keeps the index alive whatever AUtiliser does to the caches.
    const std::shared_ptr<TIndexRech> garde = FIndex;
    // The items are freed here: the index knows each once.
    const auto liberer = [this, &ix] {
        FItems.clear();
        // An item listed twice is freed at its first id; every item is looked
        // at before any is freed.
        std::vector<TRech*> items;
        items.reserve(ix.Items.size());
        for (size_t i = 0; i < ix.Items.size(); ++i)
            if (TRech* r = ix.Items[i]; r && size_t(ix.IdDe(r)) == i)
                items.push_back(r);
        ix.Items.clear();
        for (TRech* r : items)
            delete r;
        IndexPerime();
    };
    int numero = 0;
    try {
        std::vector<TRech*> net;
        std::vector<int> ids;
        TListRech reseau;
        reseau.LSymbole = LSymbole;
        reseau.LJonction = LJonction;
        for (size_t i = 0; i < ix.Items.size(); ++i) {
            if (!ix.Vivant[i])
                continue;
            Parcourir(ix, ix.Items[i], net, ids);
            for (TRech* r : net)
                ix.Vivant[size_t(ix.IdDe(r))] = 0;
            reseau.Clear();
            reseau.FIndex.reset();
            reseau.FIndexBroches = FIndexBroches;
            for (TRech* r : net)
                reseau.Add(r);
            ++numero;
            AUtiliser(numero, reseau);
            // The nets share one pin index.
            if (reseau.FIndexBroches && reseau.FIndexBroches != FIndexBroches)
                FIndexBroches = reseau.FIndexBroches;
        }
        reseau.Clear();
    } catch (...) {
        liberer();
        throw;
    }
    liberer();
    return numero;
}

void TListRech::RemplacerNomSansCasse(const QString& AAncien, const QString& ANouveau)
{
    for (int i = 0; i < Count(); ++i)
        if (TRech* r = Rech(i)) {
            if (SameText(r->Label1, AAncien))
                r->Label1 = ANouveau;
            if (SameText(r->Label2, AAncien))
                r->Label2 = ANouveau;
        }
    IndexPerime();
}

// ---- building the items ----------------------------------------------------------

void TListRech::Init(const TListSym& LS0, const TListFBu& LF0, const TListJon& LJ0, const TListObjet& LL0,
                     const TListObjet& LE0, TModeVRE AMode)
{
    LSymbole = &LS0;
    LJonction = &LJ0;
    IndexPerime();

    // 1. Wires and buses, named by the first two labels lying on them in
    // label-list order.
    TIndexPoints labels;
    labels.Reserver(size_t(LL0.Count()));
    std::vector<const TLabele*> lesLabels(size_t(LL0.Count()), nullptr);
    for (int k = 0; k < LL0.Count(); ++k)
        if (const TLabele* l = dynamic_cast<const TLabele*>(LL0[k])) {
            lesLabels[size_t(k)] = l;
            labels.Ajouter(l->GetFolio(), l->Pos(), k);
        }
    labels.Finaliser();
    for (int i = 0; i < LF0.Count(); ++i) {
        TFilBus* f = LF0.FilBus(i);
        if (!f)
            continue;
        int premier = INT_MAX;
        int second = INT_MAX;
        if (!labels.IsVide())
            labels.SurSegment(f->GetFolio(), f->A1, f->A2, [&](int k) {
                if (k < premier) {
                    second = premier;
                    premier = k;
                } else if (k < second)
                    second = k;
            });
        auto* r = new TRech(false);
        r->Fil = f;
        r->ObjetDV = f;
        if (premier != INT_MAX) {
            r->Label1 = lesLabels[size_t(premier)]->Text;
            r->Label2 = second != INT_MAX ? lesLabels[size_t(second)]->Text : r->Label1;
        }
        Add(r);
    }

    // One walk over the symbols finds the terminals and probes, and the
    // supplies.
    struct TAlim
    {
        TSymbole* S;
        TPoint Pos;
        bool SansPosition;
    };
    std::vector<std::pair<int, TSymbole*>> bornes;
    std::vector<TAlim> alims;
    for (int i = 0; i < LS0.Count(); ++i) {
        TSymbole* s = LS0.GetSymbole(i);
        if (!s)
            continue;
        const TSpecialDV sp = s->Divers.Special;
        if (sp == sBorne || (sp == sSondeI && SondesIReliees(AMode)))
            bornes.emplace_back(i, s);
        TPoint pos;
        if (s->IsAlim(pos)) {
            const bool sansPosition = s->IsAlimCMOS() || s->IsAlimTTL();
            alims.push_back({s, sansPosition ? s->Origine : pos, sansPosition});
        }
    }

    // 2. The contacts of terminals and, while checking, of current probes:
    // every wire or bus holding a pin, ends included.
    if (!bornes.empty()) {
        TIndexSegments segments;
        for (int k = 0; k < LF0.Count(); ++k)
            if (const TFilBus* f = LF0.FilBus(k))
                segments.Ajouter(f->GetFolio(), f->A1, f->A2, k);
        segments.Finaliser();
        for (const auto& [i, s] : bornes) {
            const QString nom = QStringLiteral("#Symbole") + QString::number(i);
            for (int k = 0; k < s->LBr.Count(); ++k) {
                const TBroche* b = s->LBr.Broche(k);
                if (!b)
                    continue;
                for (int id : segments.IdsContenant(s->GetFolio(), b->Pos)) {
                    auto* r = new TRech(false);
                    r->Fil = LF0.FilBus(id);
                    r->Label1 = nom;
                    r->Label2 = nom;
                    r->ObjetDV = s;
                    Add(r);
                }
            }
        }
    }

    // 3. Supplies, named by field 1, on a zero-length wire of their own at the
    // supply pin. The CMOS and TTL supply kinds give no pin: they join by name
    // alone.
    for (const TAlim& a : alims) {
        auto* r = new TRech(true);
        r->SansPosition = a.SansPosition;
        r->Fil->A1 = a.Pos;
        r->Fil->A2 = a.Pos;
        r->Fil->SetFolio(a.S->GetFolio());
        r->Label1 = a.S->Champ[1].Text;
        r->Label2 = r->Label1;
        r->ObjetDV = a.S;
        Add(r);
    }

    // 4. Bus entries, named by their text, on a zero-length wire at their end
    // away from the bus.
    for (int k = 0; k < LE0.Count(); ++k) {
        TEntreBus* e = dynamic_cast<TEntreBus*>(LE0[k]);
        if (!e)
            continue;
        auto* r = new TRech(true);
        r->Fil->A1 = e->A1;
        r->Fil->A2 = e->A1;
        r->Fil->SetFolio(e->GetFolio());
        r->Label1 = e->Text;
        r->Label2 = e->Text;
        r->ObjetDV = e;
        Add(r);
    }
}
