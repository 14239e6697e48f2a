#include "schematic/connexion.h"

#include "foundation/arith.h"
#include "foundation/geometrie.h"
#include "foundation/option.h"
#include "schematic/broche.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/indexgeometrie.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/listsym.h"
#include "schematic/symbole.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

namespace {

/// What the connection rule reads of an item, copied so that no test ever
/// touches the document's wires.
struct TVue
{
    /// The item has a wire with a place on its sheet.
    bool Place = false;
    int Folio = 0;
    TPoint A1;
    TPoint A2;
    QString L1;
    QString L2;

    bool Nomme() const { return !L1.isEmpty() && !L2.isEmpty(); }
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
    v.L1 = R.Label1;
    v.L2 = R.Label2;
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

bool NomsCommuns(const TVue& y, const TVue& x)
{
    return y.Nomme() && x.Nomme() && (y.L1 == x.L1 || y.L1 == x.L2 || y.L2 == x.L1 || y.L2 == x.L2);
}

template <class FJonction>
bool Relie(const TVue& y, const TVue& x, const FJonction& Jonction)
{
    return (y.Place && x.Place && BienRelie(y, x, Jonction)) || NomsCommuns(y, x);
}

struct THachageTexte
{
    size_t operator()(const QString& s) const noexcept { return qHash(s); }
};

/// Groups of item ids under a key, each visited once per search.
template <class Cle, class Table>
struct TGroupes
{
    Table Ids;
    std::vector<std::vector<int>> Membres;
    std::vector<uint32_t> Vu;

    void Ajouter(const Cle& ACle, int AId)
    {
        auto [it, nouveau] = Ids.try_emplace(ACle, int(Membres.size()));
        if (nouveau) {
            Membres.emplace_back();
            Vu.push_back(0);
        }
        std::vector<int>& m = Membres[size_t(it->second)];
        if (m.empty() || m.back() != AId)
            m.push_back(AId);
    }
    int Groupe(const Cle& ACle) const
    {
        const auto it = Ids.find(ACle);
        return it == Ids.end() ? -1 : it->second;
    }
};

} // namespace

// ---- the search index ---------------------------------------------------------

struct TIndexRech
{
    /// The list's entries when the index was built, in order: an item's id is
    /// its position then. Removing items keeps the order of the others.
    std::vector<TRech*> Items;
    std::unordered_map<const TRech*, int> Ids;
    std::vector<TVue> Vues;
    std::vector<char> Vivant;
    /// The list's count that this index describes.
    int Taille = 0;

    /// Placed items by shared end point (a clique of the rule).
    TGroupes<TCleFolioPoint, TTableFolioPoint<int>> Bouts;
    /// Named items by name (a clique of the rule).
    TGroupes<QString, std::unordered_map<QString, int, THachageTexte>> Noms;
    /// Junction points, and the horizontal or vertical placed items through
    /// each of them.
    TIndexPoints PointsJonction;
    TTableFolioPoint<int> Jonctions;
    std::vector<std::vector<int>> ParJonction;

    std::vector<uint32_t> Dans;
    uint32_t Tampon = 0;

    bool JonctionEn(int AFolio, TPoint AP) const { return Jonctions.count(TCleFolioPoint{AFolio, AP}) != 0; }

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
    TTableFolioPoint<std::vector<std::pair<int, TBroche*>>> Broches;
};

// ---- TRech ---------------------------------------------------------------------

TRech::TRech(bool ACreateFil)
{
    if (ACreateFil) {
        Fil = new TFilBus(0);
        Fil->Tipe = fil;
        FilCree = true;
    }
}

TRech::~TRech()
{
    if (FilCree)
        delete Fil;
}

bool TRech::RelieA(const TRech& Rx, const TListJon& LJ) const
{
    return Relie(VueDe(*this), VueDe(Rx),
                 [&LJ](int AFolio, TPoint AP) { return LJ.PointSurJonction(AP, AFolio); });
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
    for (int i = 0; i < n; ++i) {
        TRech* r = Rech(i);
        ix->Items.push_back(r);
        ix->Vues.push_back(r ? VueDe(*r) : TVue());
        ix->Vivant.push_back(r != nullptr);
        if (r)
            ix->Ids.emplace(r, i);
    }
    ix->Dans.assign(size_t(n), 0);

    if (LJonction)
        for (int k = 0; k < LJonction->Count(); ++k)
            if (const TJonction* j = LJonction->Jonction(k)) {
                const TCleFolioPoint c{j->GetFolio(), j->Pos()};
                if (ix->Jonctions.try_emplace(c, int(ix->ParJonction.size())).second) {
                    ix->PointsJonction.Ajouter(c.Folio, c.P, int(ix->ParJonction.size()));
                    ix->ParJonction.emplace_back();
                }
            }
    ix->PointsJonction.Finaliser();

    for (int i = 0; i < n; ++i) {
        const TVue& v = ix->Vues[size_t(i)];
        if (!ix->Vivant[size_t(i)])
            continue;
        if (v.Place) {
            ix->Bouts.Ajouter(TCleFolioPoint{v.Folio, v.A1}, i);
            if (v.A2 != v.A1)
                ix->Bouts.Ajouter(TCleFolioPoint{v.Folio, v.A2}, i);
            // Oblique segments make neither T nor X joints.
            if (OrientationDe(v) != niHniV && !ix->ParJonction.empty())
                ix->PointsJonction.SurSegment(v.Folio, v.A1, v.A2,
                                              [&](int g) { ix->ParJonction[size_t(g)].push_back(i); });
        }
        if (v.Nomme()) {
            ix->Noms.Ajouter(v.L1, i);
            if (v.L2 != v.L1)
                ix->Noms.Ajouter(v.L2, i);
        }
    }
    FIndex = std::move(ix);
    return *FIndex;
}

void TListRech::Parcourir(TIndexRech& AIndex, TRech* RechX, std::vector<TRech*>& AResultat) const
{
    TIndexRech& ix = AIndex;
    const uint32_t tampon = ix.NouveauTampon();
    const auto jonction = [&ix](int AFolio, TPoint AP) { return ix.JonctionEn(AFolio, AP); };

    AResultat.clear();
    AResultat.push_back(RechX);
    const auto itX = ix.Ids.find(RechX);
    const TVue vueX = itX == ix.Ids.end() ? VueDe(*RechX) : TVue();
    std::vector<int> ids;  // ids of AResultat after its first entry, in order
    if (itX != ix.Ids.end())
        ix.Dans[size_t(itX->second)] = tampon;

    std::vector<int> candidats;
    const auto retenir = [&](int j) {
        if (ix.Vivant[size_t(j)] && ix.Dans[size_t(j)] != tampon)
            candidats.push_back(j);
    };
    // A group of shared ends or of one name is visited once per search: every
    // live item in it joins the first visitor.
    const auto groupeBouts = [&](int AFolio, TPoint AP) {
        const int g = ix.Bouts.Groupe(TCleFolioPoint{AFolio, AP});
        if (g >= 0 && ix.Bouts.Vu[size_t(g)] != tampon) {
            ix.Bouts.Vu[size_t(g)] = tampon;
            for (int j : ix.Bouts.Membres[size_t(g)])
                retenir(j);
        }
    };
    const auto groupeNom = [&](const QString& ANom) {
        const int g = ix.Noms.Groupe(ANom);
        if (g >= 0 && ix.Noms.Vu[size_t(g)] != tampon) {
            ix.Noms.Vu[size_t(g)] = tampon;
            for (int j : ix.Noms.Membres[size_t(g)])
                retenir(j);
        }
    };
    for (size_t tete = 0; tete < AResultat.size(); ++tete) {
        const TVue* px = &vueX;
        if (tete > 0)
            px = &ix.Vues[size_t(ids[tete - 1])];
        else if (itX != ix.Ids.end())
            px = &ix.Vues[size_t(itX->second)];
        const TVue& x = *px;
        candidats.clear();
        if (x.Place) {
            groupeBouts(x.Folio, x.A1);
            if (x.A2 != x.A1)
                groupeBouts(x.Folio, x.A2);
            if (OrientationDe(x) != niHniV && !ix.ParJonction.empty())
                ix.PointsJonction.SurSegment(x.Folio, x.A1, x.A2, [&](int g) {
                    for (int j : ix.ParJonction[size_t(g)])
                        retenir(j);
                });
        }
        if (x.Nomme()) {
            groupeNom(x.L1);
            if (x.L2 != x.L1)
                groupeNom(x.L2);
        }
        std::sort(candidats.begin(), candidats.end());
        candidats.erase(std::unique(candidats.begin(), candidats.end()), candidats.end());
        for (int j : candidats)
            if (ix.Dans[size_t(j)] != tampon && Relie(ix.Vues[size_t(j)], x, jonction)) {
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
    Parcourir(IndexAJour(), RechX, net);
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
    std::unordered_set<TRech*> liberes;
    for (TRech* r : AItems) {
        if (!r || !liberes.insert(r).second)
            continue;
        if (FIndex) {
            const auto it = FIndex->Ids.find(r);
            if (it != FIndex->Ids.end() && FIndex->Vivant[size_t(it->second)])
                FIndex->Vivant[size_t(it->second)] = 0;
        }
    }
    if (FIndex)
        FIndex->Taille -= nbEnleves;
    // Only the items that were in this list are ours to free.
    for (TRech* r : liberes)
        if (!FIndex || FIndex->Ids.count(r))
            delete r;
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
    int rang = 0;
    for (int i = 0; i < nombre; ++i) {
        const TSymbole* s = LSymbole->GetSymbole(i);
        TPoint p;
        if (!s || s->IsAlim(p))
            continue;
        for (int k = 0; k < s->LBr.Count(); ++k) {
            TBroche* b = s->LBr.Broche(k);
            if (b && s->BrocheVisible(*b))
                ix->Broches[TCleFolioPoint{s->GetFolio(), b->Pos}].emplace_back(rang, b);
            ++rang;
        }
    }
    FIndexBroches = std::move(ix);
    return *FIndexBroches;
}

void TListRech::BrocheDuReseau(TListBro& LResultBroche) const
{
    if (!LSymbole)
        return;
    const TIndexBrochesRech& ix = IndexBrochesAJour();
    std::vector<std::pair<int, TBroche*>> trouvees;
    for (int i = 0; i < Count(); ++i) {
        const TRech* r = Rech(i);
        if (!r || !r->Fil || r->SansPosition)
            continue;
        for (const TPoint p : {r->Fil->A1, r->Fil->A2}) {
            const auto it = ix.Broches.find(TCleFolioPoint{r->Fil->GetFolio(), p});
            if (it != ix.Broches.end())
                trouvees.insert(trouvees.end(), it->second.begin(), it->second.end());
            if (r->Fil->A1 == r->Fil->A2)
                break;
        }
    }
    std::sort(trouvees.begin(), trouvees.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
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
        if (const TRech* r = Rech(i); r && !r->FilCree && r->Fil && r->Fil->Longueur() > double(ALongueur))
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
        if (r->Fil && !r->FilCree && deja.insert(r->Fil).second)
            LResultF.Add(r->Fil);
    }
}

void TListRech::ChercherReseauFil(const TFilBus* Fx, TListSym& LResultS, TListFBu& LResultF,
                                  TListEntB& LResultE) const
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
    int numero = 0;
    try {
        std::vector<TRech*> net;
        for (size_t i = 0; i < ix.Items.size(); ++i) {
            if (!ix.Vivant[i])
                continue;
            Parcourir(ix, ix.Items[i], net);
            for (TRech* r : net)
                ix.Vivant[size_t(ix.Ids.at(r))] = 0;
            TListRech reseau;
            reseau.LSymbole = LSymbole;
            reseau.LJonction = LJonction;
            reseau.FIndexBroches = FIndexBroches;
            for (TRech* r : net)
                reseau.Add(r);
            ++numero;
            AUtiliser(numero, reseau);
            // The nets share one pin index.
            if (reseau.FIndexBroches && reseau.FIndexBroches != FIndexBroches)
                FIndexBroches = reseau.FIndexBroches;
        }
    } catch (...) {
        FreeObjetPointe();
        IndexPerime();
        throw;
    }
    FreeObjetPointe();
    IndexPerime();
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
                     const TListObjet& LE0)
{
    LSymbole = &LS0;
    LJonction = &LJ0;
    IndexPerime();

    // 1. Wires and buses, named by the first two labels lying on them in
    // label-list order.
    TIndexPoints labels;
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

    // 2. The contacts of terminals and, while checking, of current probes:
    // every wire or bus holding a pin, ends included.
    std::unique_ptr<TIndexSegments> segments;
    for (int i = 0; i < LS0.Count(); ++i) {
        TSymbole* s = LS0.GetSymbole(i);
        if (!s)
            continue;
        const TSpecialDV sp = s->Divers.Special;
        if (!(sp == sBorne || (sp == sSondeI && OptionVRE.Mode < 2)))
            continue;
        if (!segments) {
            segments = std::make_unique<TIndexSegments>();
            for (int k = 0; k < LF0.Count(); ++k)
                if (const TFilBus* f = LF0.FilBus(k))
                    segments->Ajouter(f->GetFolio(), f->A1, f->A2, k);
            segments->Finaliser();
        }
        const QString nom = QStringLiteral("#Symbole") + QString::number(i);
        for (int k = 0; k < s->LBr.Count(); ++k) {
            const TBroche* b = s->LBr.Broche(k);
            if (!b)
                continue;
            for (int id : segments->IdsContenant(s->GetFolio(), b->Pos)) {
                auto* r = new TRech(false);
                r->Fil = LF0.FilBus(id);
                r->Label1 = nom;
                r->Label2 = nom;
                r->ObjetDV = s;
                Add(r);
            }
        }
    }

    // 3. Supplies, named by field 1, on a zero-length wire of their own at the
    // supply pin. The CMOS and TTL supply kinds give no pin: they join by name
    // alone.
    for (int i = 0; i < LS0.Count(); ++i) {
        TSymbole* s = LS0.GetSymbole(i);
        TPoint pos;
        if (!s || !s->IsAlim(pos))
            continue;
        auto* r = new TRech(true);
        if (s->IsAlimCMOS() || s->IsAlimTTL()) {
            r->SansPosition = true;
            pos = s->Origine;
        }
        r->Fil->A1 = pos;
        r->Fil->A2 = pos;
        r->Fil->SetFolio(s->GetFolio());
        r->Label1 = s->Champ[1].Text;
        r->Label2 = r->Label1;
        r->ObjetDV = s;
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
