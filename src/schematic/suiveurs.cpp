#include "schematic/suiveurs.h"

#include "schematic/broche.h"
#include "schematic/connexion.h"
#include "schematic/contextereseau.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/indexgeometrie.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/netlistcommun.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// The element of a document list at AIndex, or null outside the list (an
/// index noted at a pick is read again at the put-down).
template <class L, class T>
T* Element(const L& AListe, int AIndex, T* (L::*AAcces)(int) const)
{
    return AIndex >= 0 && AIndex < AListe.Count() ? (AListe.*AAcces)(AIndex) : nullptr;
}

TFilBus* FilBusDe(const TSchema& S, int i)
{
    return Element<TListFBu>(S.ListF, i, &TListFBu::FilBus);
}

/// The box around some points, empty at first: what lies outside the box of
/// the moved wiring is passed over by a comparison, before any search.
struct TBoite
{
    int Xmin = std::numeric_limits<int>::max();
    int Ymin = std::numeric_limits<int>::max();
    int Xmax = std::numeric_limits<int>::min();
    int Ymax = std::numeric_limits<int>::min();

    void Ajouter(TPoint P)
    {
        Xmin = std::min(Xmin, P.X);
        Ymin = std::min(Ymin, P.Y);
        Xmax = std::max(Xmax, P.X);
        Ymax = std::max(Ymax, P.Y);
    }
    bool Contient(TPoint P) const { return P.X >= Xmin && P.X <= Xmax && P.Y >= Ymin && P.Y <= Ymax; }
    /// The closed box of A and B meets this one.
    bool Croise(TPoint A, TPoint B) const
    {
        return std::max(A.X, B.X) >= Xmin && std::min(A.X, B.X) <= Xmax && std::max(A.Y, B.Y) >= Ymin
               && std::min(A.Y, B.Y) <= Ymax;
    }
};

}  // namespace

// ---- what lies on moved wires ----

std::vector<TSuiveurFil> ChercherSuiveurs(const TSchema& S, const std::vector<const TFilBus*>& AFils,
                                          const std::unordered_set<const TAncetre*>& ASauf)
{
    std::vector<TSuiveurFil> r;
    if (AFils.empty())
        return r;
    const int fe = AFils.front()->GetFolio();
    const std::unordered_set<const TFilBus*> deplaces(AFils.begin(), AFils.end());
    // The sheet's wires and buses, with their indexes in ListF.
    std::vector<std::pair<int, const TFilBus*>> feuille;
    for (int i = 0; i < S.ListF.Count(); ++i)
        if (const TFilBus* f = S.ListF.FilBus(i); f && f->GetFolio() == fe)
            feuille.emplace_back(i, f);

    // Nodes. A T joint (or a junction) on a horizontal or vertical wire that
    // moves: the wires that stay and end there are perpendicular to it, so
    // that they stay straight as their end follows the wire across. A point
    // where another moved wire ends or passes, a junction that moves on its
    // own or a wire that could not stay straight keeps the node in place.
    TIndexSegments porteurs;
    TBoite boite;
    for (const auto& [i, f] : feuille)
        if (deplaces.count(f) && f->HoriVerti() && f->A1 != f->A2) {
            porteurs.Ajouter(fe, f->A1, f->A2, i);
            boite.Ajouter(f->A1);
            boite.Ajouter(f->A2);
        }
    porteurs.Finaliser();
    const auto porteurDe = [&](TPoint P) {
        int k = -1;
        if (!boite.Contient(P))
            return k;
        porteurs.Contenant(fe, P, [&](int i) {
            const TFilBus* f = S.ListF.FilBus(i);
            if (k < 0 && f->A1 != P && f->A2 != P)
                k = i;
        });
        return k;
    };
    std::unordered_map<TPoint, TSuiveurFil, HachagePoint> noeuds;
    std::vector<TPoint> ordre;
    const auto noeud = [&](TPoint P) -> TSuiveurFil* {
        if (const auto it = noeuds.find(P); it != noeuds.end())
            return &it->second;
        const int k = porteurDe(P);
        if (k < 0)
            return nullptr;
        TSuiveurFil n;
        n.Genre = TSuiveurFil::Noeud;
        n.Fil = k;
        n.FilA1 = S.ListF.FilBus(k)->A1;
        n.FilA2 = S.ListF.FilBus(k)->A2;
        n.Point = P;
        ordre.push_back(P);
        return &noeuds.emplace(P, n).first->second;
    };
    for (const auto& [i, f] : feuille) {
        if (!deplaces.count(f))
            for (const bool a2 : {false, true})
                if (TSuiveurFil* n = noeud(a2 ? f->A2 : f->A1))
                    n->Bouts.emplace_back(i, a2);
    }
    std::unordered_set<TPoint, HachagePoint> figes;
    for (int i = 0; i < S.ListJ.Count(); ++i)
        if (const TJonction* j = S.ListJ.Jonction(i); j && j->GetFolio() == fe)
            if (TSuiveurFil* n = noeud(j->Pos())) {
                n->Jonctions.push_back(i);
                if (ASauf.count(j))
                    figes.insert(j->Pos());
            }
    for (const TPoint p : ordre) {
        TSuiveurFil& n = noeuds.at(p);
        const TFilBus* c = S.ListF.FilBus(n.Fil);
        bool suit = !figes.count(p);
        for (const auto& [i, a2] : n.Bouts) {
            const TFilBus* f = S.ListF.FilBus(i);
            suit = suit && f->A1 != f->A2 && (c->IsHorizontal() ? f->IsVertical() : f->IsHorizontal());
        }
        for (std::size_t k = 0; k < feuille.size() && suit; ++k) {
            const TFilBus* f = feuille[k].second;
            const bool passe = f->HoriVerti() && f->PointStrictementEntre(p);
            if (f == c || !(passe || f->A1 == p || f->A2 == p))
                continue;
            if (deplaces.count(f))
                suit = false;
            else if (passe)
                n.Passants.push_back(feuille[k].first);
        }
        if (suit)
            r.push_back(std::move(n));
    }
    // The wires whose ends follow nodes change too.
    std::unordered_set<const TFilBus*> changes = deplaces;
    for (const TSuiveurFil& n : r)
        for (const auto& [i, a2] : n.Bouts)
            changes.insert(S.ListF.FilBus(i));

    std::vector<std::pair<const TFilBus*, int>> bouges;
    std::vector<const TFilBus*> restent;
    for (const auto& [i, f] : feuille) {
        if (changes.count(f))
            bouges.emplace_back(f, i);
        else
            restent.push_back(f);
    }
    // The first changed wire (or bus) that holds P; -1 when none, or when P
    // also lies on one that stays, which keeps it where it is.
    const auto porteur = [&](TPoint P, bool AFil, bool ABus) {
        int k = -1;
        for (std::size_t i = 0; i < bouges.size() && k < 0; ++i) {
            const TFilBus* f = bouges[i].first;
            if ((f->Tipe == fil ? AFil : ABus) && f->PointSurHV(P))
                k = int(i);
        }
        if (k >= 0)
            for (const TFilBus* f : restent)
                if ((f->Tipe == fil ? AFil : ABus) && f->PointSurHV(P))
                    return -1;
        return k;
    };
    const auto ajouter = [&](TSuiveurFil s, int k) {
        s.Fil = bouges[std::size_t(k)].second;
        s.FilA1 = bouges[std::size_t(k)].first->A1;
        s.FilA2 = bouges[std::size_t(k)].first->A2;
        r.push_back(s);
    };
    // A label names wires and buses alike.
    for (int i = 0; i < S.ListLa.Count(); ++i) {
        const TLabele* l = S.ListLa.Label(i);
        if (!l || ASauf.count(l) || l->GetFolio() != fe)
            continue;
        if (const int k = porteur(l->Pos(), true, true); k >= 0) {
            TSuiveurFil a;
            a.Index = i;
            a.Point = l->Pos();
            ajouter(a, k);
        }
    }
    // A bus entry starts on a wire (or a pin, which holds it) and ends on a
    // bus.
    const auto surBroche = [&](TPoint P) {
        for (int i = 0; i < S.ListS.Count(); ++i)
            if (const TSymbole* s = S.ListS.GetSymbole(i); s && !ASauf.count(s) && s->GetFolio() == fe)
                for (int b = 0; b < s->LBr.Count(); ++b)
                    if (const TBroche* x = s->LBr.Broche(b); x && x->Pos == P)
                        return true;
        return false;
    };
    for (int i = 0; i < S.ListE.Count(); ++i) {
        const TEntreBus* e = S.ListE.EntreBus(i);
        if (!e || e->GetFolio() != fe || ASauf.count(e))
            continue;
        TSuiveurFil a;
        a.Genre = TSuiveurFil::Entree;
        a.Index = i;
        a.A1 = e->A1;
        a.A2 = e->A2;
        if (const int k = porteur(e->A1, true, false); k >= 0 && !surBroche(e->A1)) {
            a.Point = e->A1;
            ajouter(a, k);
        } else if (const int kb = porteur(e->A2, false, true); kb >= 0) {
            a.SurBus = true;
            a.Point = e->A2;
            ajouter(a, kb);
        }
    }
    return r;
}

TPoint PointSuivant(TPoint P, TPoint A1, TPoint A2, TPoint B1, TPoint B2)
{
    if (P == A1)
        return B1;
    if (P == A2)
        return B2;
    const int64_t d1x = int64_t(B1.X) - A1.X, d1y = int64_t(B1.Y) - A1.Y;
    if (d1x == int64_t(B2.X) - A2.X && d1y == int64_t(B2.Y) - A2.Y)
        return TPoint(int(P.X + d1x), int(P.Y + d1y));  // within the new segment's box
    if (B1 != B2) {
        if (A1.Y == A2.Y && B1.Y == B2.Y)
            return TPoint(std::clamp(P.X, std::min(B1.X, B2.X), std::max(B1.X, B2.X)), B1.Y);
        if (A1.X == A2.X && B1.X == B2.X)
            return TPoint(B1.X, std::clamp(P.Y, std::min(B1.Y, B2.Y), std::max(B1.Y, B2.Y)));
    }
    const double ax = double(A2.X) - A1.X, ay = double(A2.Y) - A1.Y;
    if (ax == 0 && ay == 0)
        return B1;
    const double t = std::clamp(((double(P.X) - A1.X) * ax + (double(P.Y) - A1.Y) * ay) / (ax * ax + ay * ay), 0.0,
                                1.0);
    // Between B1 and B2, so within int.
    return TPoint(int(B1.X + std::lrint(t * (double(B2.X) - B1.X))), int(B1.Y + std::lrint(t * (double(B2.Y) - B1.Y))));
}

void PlacerSuiveurs(TSchema& S, const std::vector<TSuiveurFil>& ASuiveurs)
{
    // The nodes come first: the labels on the wires ending at them follow
    // those wires as they then lie.
    for (const TSuiveurFil& s : ASuiveurs) {
        const TFilBus* f = FilBusDe(S, s.Fil);
        if (!f)
            continue;
        if (s.Genre == TSuiveurFil::Noeud) {
            // Across the wire, at the same place along it.
            TPoint p = s.Point;
            bool suit = false;
            if (s.FilA1.Y == s.FilA2.Y && f->IsHorizontal()) {
                p.Y = f->A1.Y;
                suit = p.X >= std::min(f->A1.X, f->A2.X) && p.X <= std::max(f->A1.X, f->A2.X);
            } else if (s.FilA1.X == s.FilA2.X && f->IsVertical()) {
                p.X = f->A1.X;
                suit = p.Y >= std::min(f->A1.Y, f->A2.Y) && p.Y <= std::max(f->A1.Y, f->A2.Y);
            }
            for (const int i : s.Passants)
                if (const TFilBus* x = FilBusDe(S, i); suit && x && !x->PointSurHV(p))
                    suit = false;
            if (!suit)
                p = s.Point;
            for (const auto& [i, a2] : s.Bouts)
                if (TFilBus* x = FilBusDe(S, i))
                    (a2 ? x->A2 : x->A1) = p;
            for (const int i : s.Jonctions)
                if (TJonction* j = Element<TListJon>(S.ListJ, i, &TListJon::Jonction))
                    j->SetPos(p);
            continue;
        }
        const TPoint p = PointSuivant(s.Point, s.FilA1, s.FilA2, f->A1, f->A2);
        if (s.Genre == TSuiveurFil::Label) {
            if (TLabele* l = Element<TListLab>(S.ListLa, s.Index, &TListLab::Label))
                l->SetPos(p);
            continue;
        }
        TEntreBus* e = Element<TListEntB>(S.ListE, s.Index, &TListEntB::EntreBus);
        if (!e)
            continue;
        // From its place at the pick: the end on the wire slides with it and
        // the entry keeps its shape (its other end stays on its bus, or on
        // the pin or wire it starts from).
        e->A1 = s.A1;
        e->A2 = s.A2;
        const TPoint dep(p.X - s.Point.X, p.Y - s.Point.Y);
        if (s.SurBus)
            e->DeplacerA2(dep);
        else
            e->DeplacerA1(dep);
    }
}

// ---- links a put-down may not cut ----

namespace {

/// The objects noted in AListe, as the netlists keep them (wires without
/// length left out: they link nothing, and the one merged into a carried
/// wire at the pick is taken out at the put-down).
void Rassembler(const TSchema& S, const TLiaisonsFeuille& AListe, TObjetsNetlist& AObjets)
{
    const int fe = AListe.Folio;
    const auto garder = [fe](TListObjet& ADans, auto* o) {
        if (o && o->GetFolio() == fe)
            ADans.Add(o);
    };
    for (const int i : AListe.Symboles)
        garder(AObjets.LS, Element<TListSym>(S.ListS, i, &TListSym::GetSymbole));
    for (const int i : AListe.Fils)
        garder(AObjets.LF, FilBusDe(S, i));
    for (const int i : AListe.Jonctions)
        garder(AObjets.LJ, Element<TListJon>(S.ListJ, i, &TListJon::Jonction));
    for (const int i : AListe.Labels)
        garder(AObjets.LL, Element<TListLab>(S.ListLa, i, &TListLab::Label));
    for (const int i : AListe.Entrees)
        garder(AObjets.LE, Element<TListEntB>(S.ListE, i, &TListEntB::EntreBus));
    AObjets.EnleverFilNul();
}

/// Traces AObjets and notes in AListe how they are joined.
void NoterReseaux(TObjetsNetlist& AObjets, TLiaisonsFeuille& AListe)
{
    const int fe = AListe.Folio;
    AObjets.Tracer(TModeVRE::Transfert);
    // Where the items of each net lie: a pin there is on that net.
    std::unordered_map<TPoint, int, HachagePoint> points;
    AObjets.LR.PourChaqueReseau([&](int ANumero, TListRech& net) {
        for (int i = 0; i < net.Count(); ++i) {
            const TRech* x = net.Rech(i);
            if (!x)
                continue;
            if (x->ObjetDV)
                AListe.Objets[reinterpret_cast<std::uintptr_t>(x->ObjetDV)] = ANumero;
            for (const QString& nom : {x->Label1, x->Label2})
                if (!nom.isEmpty())
                    AListe.Noms[nom] = ANumero;
            if (x->Fil && !x->SansPosition) {
                points[x->Fil->A1] = ANumero;
                points[x->Fil->A2] = ANumero;
            }
        }
    });
    for (int i = 0; i < AObjets.LS.Count(); ++i)
        if (const TSymbole* s = AObjets.LS.GetSymbole(i))
            for (int k = 0; k < s->LBr.Count(); ++k)
                if (const TBroche* b = s->LBr.Broche(k); b && s->BrocheVisible(*b))
                    if (const auto it = points.find(b->Pos); it != points.end())
                        AListe.Objets[reinterpret_cast<std::uintptr_t>(b)] = it->second;
    // A label names the wires and buses it lies on; a bus entry ends on a
    // horizontal or vertical bus.
    TIndexSegments segments;
    TIndexSegments busHV;
    for (int i = 0; i < AObjets.LF.Count(); ++i)
        if (const TFilBus* f = AObjets.LF.FilBus(i)) {
            segments.Ajouter(fe, f->A1, f->A2, i);
            if (f->Tipe == bus && f->HoriVerti())
                busHV.Ajouter(fe, f->A1, f->A2, i);
        }
    segments.Finaliser();
    busHV.Finaliser();
    for (const TAncetre* o : AObjets.LL) {
        bool pose = false;
        segments.Contenant(fe, static_cast<const TLabele*>(o)->Pos(), [&](int) { pose = true; });
        if (pose)
            AListe.Poses.push_back(reinterpret_cast<std::uintptr_t>(o));
    }
    for (const TAncetre* o : AObjets.LE) {
        bool pose = false;
        busHV.Contenant(fe, static_cast<const TEntreBus*>(o)->A2, [&](int) { pose = true; });
        if (pose)
            AListe.Poses.push_back(reinterpret_cast<std::uintptr_t>(o));
    }
    std::sort(AListe.Poses.begin(), AListe.Poses.end());
}

/// Some point of AIndex lies in the closed box of a segment, or holds.
bool Touche(const TIndexSegments& ASegments, const TIndexPoints& APoints, int AFolio, const TFilBus& F)
{
    bool r = false;
    const auto oui = [&](int) { r = true; };
    ASegments.Contenant(AFolio, F.A1, oui);
    if (!r)
        ASegments.Contenant(AFolio, F.A2, oui);
    if (!r && !APoints.IsVide())
        APoints.SurSegment(AFolio, F.A1, F.A2, oui);
    return r;
}

}  // namespace

TLiaisonsFeuille ReleverLiaisons(const TSchema& S, int AFolio, const std::vector<const TFilBus*>& AFils,
                                 const std::vector<TSuiveurFil>& ASuiveurs,
                                 const std::unordered_set<const TAncetre*>& ABougent)
{
    TLiaisonsFeuille r;
    r.Folio = AFolio;
    const int fe = AFolio;
    // The wiring the move changes: the wires it drags or stretches and those
    // whose ends follow nodes. Its segments, and the points a wire touching
    // it may hold without ending on it: its ends, the junctions on it (an X
    // crossing), the places of the objects moving on their own.
    std::unordered_set<const TFilBus*> changes;
    for (const TFilBus* f : AFils)
        if (f && f->GetFolio() == fe)
            changes.insert(f);
    for (const TSuiveurFil& s : ASuiveurs)
        for (const auto& b : s.Bouts)
            if (const TFilBus* f = FilBusDe(S, b.first); f && f->GetFolio() == fe)
                changes.insert(f);
    TIndexSegments segments;
    TIndexPoints points;
    TBoite boite;
    const auto point = [&](TPoint P) {
        points.Ajouter(fe, P, 0);
        boite.Ajouter(P);
    };
    for (const TFilBus* f : changes) {
        segments.Ajouter(fe, f->A1, f->A2, 0);
        point(f->A1);
        point(f->A2);
    }
    segments.Finaliser();
    // Where the pins of the moving symbols lie: what touches them there is
    // the user's to part.
    std::unordered_set<TPoint, HachagePoint> brochesMobiles;
    for (const TAncetre* o : ABougent) {
        if (const auto* s = dynamic_cast<const TSymbole*>(o); s && s->GetFolio() == fe) {
            for (int k = 0; k < s->LBr.Count(); ++k)
                if (const TBroche* b = s->LBr.Broche(k))
                    brochesMobiles.insert(b->Pos);
        } else if (const auto* j = dynamic_cast<const TJonction*>(o); j && j->GetFolio() == fe) {
            point(j->Pos());
        } else if (const auto* l = dynamic_cast<const TLabele*>(o); l && l->GetFolio() == fe) {
            point(l->Pos());
        } else if (const auto* e = dynamic_cast<const TEntreBus*>(o); e && e->GetFolio() == fe) {
            point(e->A1);
            point(e->A2);
        }
    }
    for (int i = 0; i < S.ListJ.Count(); ++i)
        if (const TJonction* j = S.ListJ.Jonction(i); j && j->GetFolio() == fe && boite.Contient(j->Pos()))
            segments.Contenant(fe, j->Pos(), [&](int) { points.Ajouter(fe, j->Pos(), 0); });
    points.Finaliser();

    // The wires and buses around: those the move changes and those touching
    // them or an object moving on its own.
    TIndexSegments autour;
    TBoite boiteAutour;
    for (int i = 0; i < S.ListF.Count(); ++i)
        if (const TFilBus* f = S.ListF.FilBus(i); f && f->GetFolio() == fe && boite.Croise(f->A1, f->A2))
            if (changes.count(f) || Touche(segments, points, fe, *f)) {
                r.Fils.push_back(i);
                autour.Ajouter(fe, f->A1, f->A2, i);
                boiteAutour.Ajouter(f->A1);
                boiteAutour.Ajouter(f->A2);
            }
    autour.Finaliser();
    const auto surFil = [&](TPoint P) {
        bool x = false;
        if (boiteAutour.Contient(P))
            autour.Contenant(fe, P, [&](int) { x = true; });
        return x;
    };
    for (int i = 0; i < S.ListJ.Count(); ++i)
        if (const TJonction* j = S.ListJ.Jonction(i);
            j && j->GetFolio() == fe && (ABougent.count(j) || surFil(j->Pos())))
            r.Jonctions.push_back(i);
    for (int i = 0; i < S.ListLa.Count(); ++i)
        if (const TLabele* l = S.ListLa.Label(i); l && l->GetFolio() == fe && (ABougent.count(l) || surFil(l->Pos())))
            r.Labels.push_back(i);
    std::unordered_set<TPoint, HachagePoint> entrees;
    for (int i = 0; i < S.ListE.Count(); ++i)
        if (const TEntreBus* e = S.ListE.EntreBus(i);
            e && e->GetFolio() == fe && (ABougent.count(e) || surFil(e->A1) || surFil(e->A2))) {
            r.Entrees.push_back(i);
            entrees.insert(e->A1);
        }
    // The symbols that stay with a pin on those wires or at those entries,
    // but none that touched a moving symbol's pin: a pin or supply there
    // would tie the moving symbol to a contact its move parts.
    for (int i = 0; i < S.ListS.Count(); ++i) {
        const TSymbole* s = S.ListS.GetSymbole(i);
        if (!s || s->GetFolio() != fe || ABougent.count(s))
            continue;
        const auto uneBroche = [&](const auto& ATest) {
            for (int k = 0; k < s->LBr.Count(); ++k)
                if (const TBroche* b = s->LBr.Broche(k); b && ATest(b->Pos))
                    return true;
            return false;
        };
        if (uneBroche([&](TPoint P) { return (!entrees.empty() && entrees.count(P)) || surFil(P); })
            && !uneBroche([&](TPoint P) { return brochesMobiles.count(P) > 0; }))
            r.Symboles.push_back(i);
    }

    TObjetsNetlist objets;
    Rassembler(S, r, objets);
    NoterReseaux(objets, r);
    return r;
}

bool LiaisonCoupee(const TSchema& S, const TLiaisonsFeuille& AAvant)
{
    if (AAvant.Folio < 0)
        return false;
    // The same objects, traced as they now lie.
    TLiaisonsFeuille apres = AAvant;
    apres.Objets.clear();
    apres.Noms.clear();
    apres.Poses.clear();
    TObjetsNetlist objets;
    Rassembler(S, apres, objets);
    NoterReseaux(objets, apres);
    // Each net of before must lie within one net of after.
    std::unordered_map<int, int> dans;
    const auto garde = [&](int AAvantNet, const auto& AApres, const auto& ACle) {
        const auto it = AApres.find(ACle);
        if (it == AApres.end())
            return false;
        return dans.emplace(AAvantNet, it->second).first->second == it->second;
    };
    for (const auto& [cle, n] : AAvant.Objets)
        if (!garde(n, apres.Objets, cle))
            return true;
    for (const auto& [nom, n] : AAvant.Noms)
        if (!garde(n, apres.Noms, nom))
            return true;
    return !std::ranges::includes(apres.Poses, AAvant.Poses);
}
