#include "schematic/filbus.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "model/champsligne.h"
#include "schematic/broche.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/symbole.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

// ---- TFilBus ------------------------------------------------------------------

TFilBus::TFilBus(TPoint AA1, TPoint AA2, TTipeBusFil ATipe, int AFeuille)
    : TAvecFolio(AFeuille), A1(AA1), A2(AA2), Tipe(ATipe)
{
}

TFilBus::TFilBus(const QString& LigneFichier)
{
    // Only fields 0 to 5 are read; the trailing 0 that EcrireFichier writes as field 6 is ignored
    // here.
    const TListeChamps f = ChampsLigne(LigneFichier);
    A1 = TPoint(f.Entier(0), f.Entier(1));
    A2 = TPoint(f.Entier(2), f.Entier(3));
    SetFolio(f.Entier(4));
    // The integer is cast without a range check, so an unknown kind is kept and written back
    // unchanged.
    Tipe = TTipeBusFil(f.Entier(5));
}

void TFilBus::Assign(const TAncetre& Source)
{
    // Source must be a TFilBus; the base part (the folio) is copied before the ends and the kind.
    const TFilBus& s = TranstypageVerifie<TFilBus>(Source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Tipe = s.Tipe;
}

TFilBus* TFilBus::Dupliquer() const
{
    // The folio passed here is set again by Assign, which copies every field.
    TFilBus* f = new TFilBus(GetFolio());
    f->Assign(*this);
    return f;
}

void TFilBus::Agrandir(double Coef, bool Plus, TDirHV /*AdirHV*/)
{
    EchellePoint(A1, Plus, Coef);
    EchellePoint(A2, Plus, Coef);
}

bool TFilBus::DansRectangle(TPoint /*AA1*/, TPoint /*AA2*/) const
{
    // Always false: a segment alone is never picked by a selection rectangle.
    return false;
}

void TFilBus::Deplacer(TPoint Dep)
{
    AjouterPoint(A1, Dep);
    AjouterPoint(A2, Dep);
}

void TFilBus::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(A1, Paxe, Hori);
    MiroirPoint(A2, Paxe, Hori);
}

void TFilBus::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
}

QString TFilBus::EcrireFichier() const
{
    // The final 0 keeps the record at seven fields; the reading constructor skips it.
    return PointEnTexte(A1) + PointEnTexte(A2) + ChampEntier(GetFolio()) + ChampEntier(Tipe) + ChampEntier(0);
}

QString TFilBus::TexteInfo() const
{
    // Any Tipe other than bus reads "Fil", including an out-of-range value.
    return TexteFolio(GetFolio(), 2) + QStringLiteral(", Type=")
           + (Tipe == bus ? QStringLiteral("Bus") : QStringLiteral("Fil")) + QStringLiteral(", ")
           + PointEnTexteCrochets(A1) + QStringLiteral(", ") + PointEnTexteCrochets(A2);
}

TPoint TFilBus::PointMilieu() const
{
    TPoint m;
    MilieuPoints(A1, A2, m);
    return m;
}

double TFilBus::Longueur() const
{
    return DistancePoints(A1, A2);
}

void TFilBus::CalculerTaille(TTaille& Taille) const
{
    TailleDepuisPoints(A1, A2, Taille);
}

void TFilBus::Permuter()
{
    std::swap(A1, A2);
}

void TFilBus::Ordonner()
{
    // Worked example: A1=(5,0) and A2=(0,0) are swapped, and so is the vertical A1=(0,0),
    // A2=(0,10), which leaves the larger Y in A1.
    if (A2.X < A1.X || (A1.X == A2.X && A1.Y < A2.Y))
        Permuter();
}

bool TFilBus::HoriVerti45() const
{
    if (HoriVerti())
        return true;
    // The differences are taken in 64 bits, so ends far apart cannot overflow int; for
    // (0,0)-(30,-30), dx = dy = 30 gives true.
    const int64_t dx = std::llabs(int64_t(A2.X) - A1.X);
    const int64_t dy = std::llabs(int64_t(A2.Y) - A1.Y);
    return dx == dy;
}

TOrientationHV TFilBus::Orientation() const
{
    // The X test comes first, so a zero-length segment reports Verti.
    if (A1.X == A2.X)
        return Verti;
    if (A1.Y == A2.Y)
        return Hori;
    return niHniV;
}

bool TFilBus::PointSurHV(TPoint Pg, TPositionSD& Pos) const
{
    // Both ends report pBout1; callers cannot tell which end was hit.
    if (Pg == A1 || Pg == A2) {
        Pos = pBout1;
        return true;
    }
    Pos = pEntre;
    // This is a box test, so it means "on the segment" only for horizontal or vertical segments.
    return PointDansRectangle(Pg, A1, A2);
}

bool TFilBus::PointSurHV(TPoint Pg) const
{
    TPositionSD pos;
    return PointSurHV(Pg, pos);
}

bool TFilBus::PointStrictementEntre(TPoint Pg) const
{
    TPositionSD pos;
    return PointSurHV(Pg, pos) && pos == pEntre;
}

void TFilBus::Couper(TPoint AP)
{
    // Ordering first lets the distance test below pick which end moves. h and v are captured
    // before any end changes.
    Ordonner();
    const bool h = IsHorizontal();
    const bool v = IsVertical();
    // The end nearer AP moves to it. For (0,0)-(100,0) and AP=(80,5), A2 is nearer, so A2 becomes
    // (80,0), projected onto the line.
    if (DistancePoints(AP, A1) > DistancePoints(AP, A2)) {
        A2 = AP;
        if (h)
            A2 = TPoint(AP.X, A1.Y);
        if (v)
            A2 = TPoint(A1.X, AP.Y);
    } else {
        A1 = AP;
        if (h)
            A1 = TPoint(AP.X, A2.Y);
        if (v)
            A1 = TPoint(A2.X, AP.Y);
    }
}

void TFilBus::CouperEnA1(TPoint AP)
{
    Ordonner();
    const bool h = IsHorizontal();
    const bool v = IsVertical();
    // Only the coordinate along the segment changes; an oblique segment is only ordered.
    if (h)
        A1.X = AP.X;
    if (v)
        A1.Y = AP.Y;
}

void TFilBus::CouperEnA2(TPoint AP)
{
    Ordonner();
    const bool h = IsHorizontal();
    const bool v = IsVertical();
    if (h)
        A2.X = AP.X;
    if (v)
        A2.Y = AP.Y;
}

bool TFilBus::LiaisonFilParBout(const TFilBus& Fx, TPoint& Pi) const
{
    // The order is this segment's ends on Fx, then Fx's ends on this segment, and the first hit is
    // returned in Pi.
    for (const auto& [p, seg] :
         {std::pair{A1, &Fx}, std::pair{A2, &Fx}, std::pair{Fx.A1, this}, std::pair{Fx.A2, this}})
        if (seg->PointSurHV(p)) {
            Pi = p;
            return true;
        }
    return false;
}

namespace {

bool BoutCommun(const TFilBus& F, const TFilBus& Fx)
{
    return F.A1 == Fx.A1 || F.A1 == Fx.A2 || F.A2 == Fx.A1 || F.A2 == Fx.A2;
}

bool HoriEtVerti(const TFilBus& F, const TFilBus& Fx)
{
    const TOrientationHV o = F.Orientation();
    const TOrientationHV ox = Fx.Orientation();
    // A zero-length segment counts as Verti, so it can pair with a horizontal one.
    return (o == Hori && ox == Verti) || (o == Verti && ox == Hori);
}

}  // namespace

bool TFilBus::CoupantEnTAvec(const TFilBus& Fx, TPoint& Pi) const
{
    // A shared end is the plain end-to-end connection, so it is never reported as a T joint.
    if (GetFolio() != Fx.GetFolio() || BoutCommun(*this, Fx) || !HoriEtVerti(*this, Fx))
        return false;
    return LiaisonFilParBout(Fx, Pi);
}

bool TFilBus::CoupantEnIAvec(const TFilBus& Fx, TPoint& Pi) const
{
    if (BoutCommun(*this, Fx))
        return false;
    const TOrientationHV o = Orientation();
    // Oblique segments (niHniV) are excluded; the two folios are not compared here.
    if (!((o == Hori || o == Verti) && o == Fx.Orientation()))
        return false;
    return LiaisonFilParBout(Fx, Pi);
}

namespace {

/// The X crossing of CoupantEnXAvec, the junction test given as a callable.
template <class FJonction>
bool CroisementEnX(TFilBus& F, TFilBus& Fx, const FJonction& JonctionEn, TPoint& Pi)
{
    if (!HoriEtVerti(F, Fx))
        return false;
    // Both segments are reordered in place, which is why they are taken by non-const reference.
    F.Ordonner();
    Fx.Ordonner();
    // Each segment supplies its constant coordinate. For F vertical at x=50 and Fx horizontal at
    // y=40, Pi is (50,40).
    Pi = F.IsVertical() ? TPoint(F.A1.X, Fx.A1.Y) : TPoint(Fx.A1.X, F.A1.Y);
    // The cheap geometric tests first: most pairs do not cross at all.
    return F.PointSurHV(Pi) && Fx.PointSurHV(Pi) && JonctionEn(Pi);
}

/// BienRelieA, the junction test given as a callable.
template <class FJonction>
bool Relies(TFilBus& F, TFilBus& Fx, const FJonction& JonctionEn)
{
    if (F.GetFolio() != Fx.GetFolio())
        return false;
    // A shared end connects without any junction.
    if (BoutCommun(F, Fx))
        return true;
    TPoint pi;
    // Only the first end found by LiaisonFilParBout is checked for a junction; if none lies there,
    // the X test still runs.
    if (F.CoupantEnTAvec(Fx, pi) && JonctionEn(pi))
        return true;
    return CroisementEnX(F, Fx, JonctionEn, pi);
}

}  // namespace

bool TFilBus::CoupantEnXAvec(TFilBus& Fx, const TListJon& LJ, TPoint& Pi)
{
    const int folio = GetFolio();
    // The callable looks up a junction of LJ at p on this segment's folio.
    return CroisementEnX(
        *this, Fx, [&](TPoint p) { return LJ.PointSurJonction(p, folio); }, Pi);
}

bool TFilBus::BienRelieA(TFilBus& Fx, const TListJon& LJ)
{
    const int folio = GetFolio();
    return Relies(*this, Fx, [&](TPoint p) { return LJ.PointSurJonction(p, folio); });
}

bool TFilBus::AvecLabel(TLabele*& L1, TLabele*& L2, const TListObjet& LL, int& Nb) const
{
    L1 = nullptr;
    L2 = nullptr;
    Nb = 0;
    for (TAncetre* o : LL) {
        // Entries that are not labels, or that lie on another sheet or off the segment, are
        // skipped.
        TLabele* l = dynamic_cast<TLabele*>(o);
        if (!l || l->GetFolio() != GetFolio() || !PointSurHV(l->Pos()))
            continue;
        // Every matching label is counted, but only the first two are kept in L1 and L2.
        ++Nb;
        if (Nb == 1)
            L1 = l;
        else if (Nb == 2)
            L2 = l;
    }
    return Nb > 0;
}

int TFilBus::LabelSurLeFil(const TListObjet& LL, TListLab& LResult) const
{
    for (TAncetre* o : LL) {
        // Any TCustomPFSch entry is accepted. LResult is not emptied first, so the count returned
        // includes what it already held.
        TCustomPFSch* p = dynamic_cast<TCustomPFSch*>(o);
        if (p && p->GetFolio() == GetFolio() && PointSurHV(p->Pos()))
            LResult.Add(p);
    }
    return LResult.Count();
}

bool TFilBus::CoupleBrSurFil(const T2Broche& T2Bx) const
{
    // Pins at an end of the wire do not count; both must lie strictly inside it.
    return Tipe == fil && T2Bx.B1 && T2Bx.B2 && PointStrictementEntre(T2Bx.B1->Pos)
           && PointStrictementEntre(T2Bx.B2->Pos);
}

TFilBus* TFilBus::CouperFilAvec2Br(const T2Broche& T2Bx)
{
    // The segment is ordered even when the function then returns null.
    Ordonner();
    if (!T2Bx.B1 || !T2Bx.B2)
        return nullptr;
    const TSens s1 = T2Bx.B1->Sens;
    const TSens s2 = T2Bx.B2->Sens;
    const TBroche* premiere;
    const TBroche* seconde;
    // The pin senses choose which pin closes this segment. On (0,0)-(100,0), with B1 gauche at
    // (30,0) and B2 droite at (70,0), this becomes (0,0)-(30,0) and the piece runs (70,0)-(100,0).
    if ((s1 == gauche && s2 == droite) || (s1 == bas && s2 == haut)) {
        premiere = T2Bx.B1;
        seconde = T2Bx.B2;
    } else if ((s1 == droite && s2 == gauche) || (s1 == haut && s2 == bas)) {
        premiere = T2Bx.B2;
        seconde = T2Bx.B1;
    } else {
        return nullptr;
    }
    // The piece is built from the old A2 before A2 is overwritten on the next line.
    TFilBus* piece = new TFilBus(seconde->Pos, A2, Tipe, GetFolio());
    A2 = premiere->Pos;
    return piece;
}

// ---- TDeleteF and TLiaisonFS ----------------------------------------------------

TDeleteF::~TDeleteF() = default;

void TDeleteF::DupliquerDans(TDeleteF& Cible) const
{
    // The copy is made before Cible.FCopie is replaced, so even when Cible is this record, the
    // wire is duplicated before its old copy is freed.
    std::unique_ptr<TFilBus> copie(F ? F->Dupliquer() : nullptr);
    Cible.FCopie = std::move(copie);
    Cible.F = Cible.FCopie.get();
    Cible.AutoConnect = AutoConnect;
}

TDeleteF* TDeleteF::Dupliquer() const
{
    // The record starts with a null F, and DupliquerDans then installs the owned copy.
    TDeleteF* r = new TDeleteF(AutoConnect, nullptr);
    DupliquerDans(*r);
    return r;
}

TLiaisonFS::TLiaisonFS(bool AAutoConnect, TFilBus* AF1) : AutoConnect(AAutoConnect), F1(AF1)
{
    CalculerChamp();
}

void TLiaisonFS::CalculerChamp()
{
    // A null F1 gives both flags false, and a zero-length F1 gives both true. The flags reflect F1
    // only as of the last call.
    F1H = F1 && F1->IsHorizontal();
    F1V = F1 && F1->IsVertical();
}

// ---- Search helpers of the sheet-wide operations ---------------------------------

namespace {

uint64_t ClePoint(TPoint P)
{
    // X fills the high 32 bits and Y the low 32 bits, both cast through uint32_t, so negative
    // coordinates still give distinct keys.
    return (uint64_t(uint32_t(P.X)) << 32) | uint32_t(P.Y);
}

/// The positions of a set of junctions, for an answer in constant time.
class TPositionsJonctions
{
public:
    void Ajouter(TPoint P) { FCles.insert(ClePoint(P)); }
    bool Contient(TPoint P) const { return FCles.count(ClePoint(P)) != 0; }

private:
    std::unordered_set<uint64_t> FCles;
};

TTaille BoiteSegment(const TFilBus& F)
{
    TTaille t;
    F.CalculerTaille(t);
    return t;
}

/// The boxes of some segments, bucketed in a square grid, to find the few that
/// may touch a given box. Segments meet only where their boxes touch (a shared
/// end, an end on the other, a crossing), so the sheet-wide searches test only
/// those, in the order of their list, and find what a full scan finds.
class TGrilleSegments
{
public:
    // FMarques has one stamp per segment, all starting at 0. FTour is raised before each query, so
    // no stale stamp matches.
    explicit TGrilleSegments(const std::vector<TFilBus*>& Segments) : FMarques(Segments.size(), 0)
    {
        FBoites.reserve(Segments.size());
        for (const TFilBus* s : Segments)
            FBoites.push_back(BoiteSegment(*s));
        for (int i = 0; i < int(FBoites.size()); ++i) {
            const TTaille& b = FBoites[i];
            const int64_t x0 = Case(b.Xmin), x1 = Case(b.Xmax), y0 = Case(b.Ymin), y1 = Case(b.Ymax);
            // A box spanning more than CasesMax cells goes into FGrands instead of being entered
            // cell by cell.
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > CasesMax) {
                FGrands.push_back(i);  // a very long segment is tested for every query
                continue;
            }
            // Indexes are entered in ascending order, so each cell's list is ascending.
            for (int64_t x = x0; x <= x1; ++x)
                for (int64_t y = y0; y <= y1; ++y)
                    FCases[Cle(x, y)].push_back(i);
        }
    }

    /// The indexes, ascending, of the segments whose box touches T.
    void Chercher(const TTaille& T, std::vector<int>& R) const
    {
        R.clear();
        // Stamping with FTour avoids clearing the marks for each query. A segment found in several
        // cells is kept once.
        ++FTour;
        auto retenir = [&](int i) {
            // Sharing a cell is not enough: the boxes themselves must overlap.
            if (FMarques[i] != FTour && TaillesChevauchent(FBoites[i], T)) {
                FMarques[i] = FTour;
                R.push_back(i);
            }
        };
        const int64_t x0 = Case(T.Xmin), x1 = Case(T.Xmax), y0 = Case(T.Ymin), y1 = Case(T.Ymax);
        // For a very large query box, every segment is tested in list order, which is already
        // ascending, so no sort is needed.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > CasesMax) {
            for (int i = 0; i < int(FBoites.size()); ++i)
                retenir(i);
            return;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                const auto c = FCases.find(Cle(x, y));
                if (c != FCases.end())
                    for (int i : c->second)
                        retenir(i);
            }
        for (int i : FGrands)
            retenir(i);
        // Candidates are gathered cell by cell, so sorting restores list order; callers depend on
        // this to match a full scan.
        std::sort(R.begin(), R.end());
    }

private:
    /// 20.48 mm cells: most wires of a sheet lie in one or two.
    static int64_t Case(int V) { return int64_t(V) >> 11; }
    // Cells are 2048 units wide, and the shift rounds down, so Case(4095)=1 and Case(-1)=-1. Cell
    // coordinates fit in 32 bits, so every cell gets its own key.
    static uint64_t Cle(int64_t X, int64_t Y) { return (uint64_t(X) << 32) ^ uint64_t(uint32_t(Y)); }
    // CasesMax is the cell-count limit past which a box is handled by a linear scan.
    static constexpr int64_t CasesMax = 256;

    // FBoites holds the box of each segment, indexed like the constructor's list.
    std::vector<TTaille> FBoites;
    // FCases maps each cell key to the ascending indexes of the boxes entered in that cell.
    std::unordered_map<uint64_t, std::vector<int>> FCases;
    // FGrands holds the segments too long to enter cell by cell; they are tested on every query.
    std::vector<int> FGrands;
    mutable std::vector<unsigned> FMarques;
    mutable unsigned FTour = 0;
};

}  // namespace

// ---- TListFBu -----------------------------------------------------------------

int TListFBu::VerifierValidite(TListObjet* AEnleves)
{
    // One pass, then the wires taken out handed over from the last to the
    // first.
    std::vector<TFilBus*> nuls;
    // Only zero-length items are taken out; null entries stay in the list.
    EnleverSi([this, &nuls](int i) {
        TFilBus* f = FilBus(i);
        if (!f || f->A1 != f->A2)
            return false;
        nuls.push_back(f);
        return true;
    });
    // The items are handed over in the reverse of their list order.
    for (auto it = nuls.rbegin(); it != nuls.rend(); ++it)
        if (AEnleves)
            AEnleves->Add(*it);
        else
            delete *it;
    return int(nuls.size());
}

void TListFBu::Couper(TFilBus* AF, TPoint AP)
{
    AF->Couper(AP);
}

TFilBus* TListFBu::Scinder(TFilBus* AF, TPoint AP)
{
    // AP is not checked to lie on AF; only its ends are excluded.
    if (AP == AF->A1 || AP == AF->A2)
        return nullptr;
    AF->Ordonner();
    // The old end is saved after ordering, because CouperEnA2 overwrites A2.
    const TPoint ancienA2 = AF->A2;
    AF->CouperEnA2(AP);
    TFilBus* piece = new TFilBus(AF->GetFolio());
    piece->Assign(*AF);
    // The piece starts at AF's new end, which is projected, not at AP. For (0,0)-(100,0) and
    // AP=(40,7), the two parts are (0,0)-(40,0) and (40,0)-(100,0).
    piece->A1 = AF->A2;
    piece->A2 = ancienA2;
    // The piece joins this list; the returned pointer is the same object.
    Add(piece);
    return piece;
}

void TListFBu::CouperFilSousSymbole(const TSymbole& Sx)
{
    std::vector<T2Broche> paires;
    Sx.LBr.Chercher2BrFaceAFace(paires);
    std::vector<TFilBus*> pieces;
    // New pieces are held back until the scan ends, so they are neither scanned nor cut again in
    // this pass.
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (!f || f->GetFolio() != Sx.GetFolio())
            continue;
        // A cut shortens f, so each later pair is tested against the shortened wire.
        for (const T2Broche& p : paires)
            if (f->CoupleBrSurFil(p))
                if (TFilBus* piece = f->CouperFilAvec2Br(p))
                    pieces.push_back(piece);
    }
    for (TFilBus* p : pieces)
        Add(p);
}

bool TListFBu::ChercherFilSousSymbole(const TSymbole& Sx, TListObjet& LResult) const
{
    std::vector<T2Broche> paires;
    Sx.LBr.Chercher2BrFaceAFace(paires);
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (!f || f->GetFolio() != Sx.GetFolio())
            continue;
        for (const T2Broche& p : paires)
            if (f->CoupleBrSurFil(p)) {
                // One matching pair is enough, and AddSiNouveau keeps each wire once in LResult.
                LResult.AddSiNouveau(f);
                break;
            }
    }
    return LResult.IsNotVide();
}

bool TListFBu::CroisementFilAuPoint(TPoint Pg, const TListJon& LJ, int Fe) const
{
    // A junction at Pg makes the meeting a connection rather than a crossing.
    if (LJ.PointSurJonction(Pg, Fe))
        return false;
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        // n increases only when every earlier test passes, and the scan stops at the second wire
        // found.
        if (f && f->IsFil() && f->GetFolio() == Fe && f->PointStrictementEntre(Pg) && ++n >= 2)
            return true;
    }
    return false;
}

void TListFBu::ChercherJonctionSurLesFil(const TListJon& LJ, TListObjet& LResult) const
{
    for (int i = 0; i < LJ.Count(); ++i) {
        TJonction* j = LJ.Jonction(i);
        if (j && JonctionSurFil(*j))
            LResult.Add(j);
    }
}

void TListFBu::ChercherLabelSurLesFil(const TListLab& LL, TListObjet& LResult) const
{
    for (int i = 0; i < LL.Count(); ++i) {
        TLabele* l = LL.Label(i);
        if (l && LabelSurFil(*l))
            LResult.Add(l);
    }
}

namespace {

/// The wire's end on a pin becomes A2, unless both ends are on pins; answers
/// whether the wire is attached to the symbol at all, and AutoConnect.
bool OrienterVersBroche(TFilBus& F, const TSymbole& S, bool& AutoConnect)
{
    // Example: with only A1 on a pin, the ends are swapped so that the pin end becomes A2. With
    // both ends on pins, nothing is turned.
    const bool surA1 = S.PointSur(F.A1);
    const bool surA2 = S.PointSur(F.A2);
    if (!surA1 && !surA2)
        return false;
    AutoConnect = surA1 && surA2;
    if (!AutoConnect && surA1)
        F.Permuter();
    return true;
}

}  // namespace

void TListFBu::ChercherFilSurSymbole(const TSymbole& S, TListObjet& LResult)
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        bool auto_ = false;
        if (f && f->IsFil() && f->GetFolio() == S.GetFolio() && OrienterVersBroche(*f, S, auto_))
            LResult.Add(new TDeleteF(auto_, f));
    }
}

void TListFBu::ChercherFilSurSymbole(const TSymbole& S, const TListJon& LJ, TListLiaisonFS& LResult)
{
    // Wires already merged into a dragged one: they follow that link only.
    std::vector<const TFilBus*> fondus;
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        bool auto_ = false;
        // A wire already merged into an earlier link is skipped, so it does not get a link of its
        // own.
        if (!f || !f->IsFil() || f->GetFolio() != S.GetFolio() || std::ranges::find(fondus, f) != fondus.end()
            || !OrienterVersBroche(*f, S, auto_))
            continue;
        auto liaison = std::make_unique<TLiaisonFS>(auto_, f);
        // After orientation, A1 is the wire's far end, away from the pin.
        const TPoint pg = f->A1;
        const int fe = f->GetFolio();
        // A continuation is looked for only when at most two wire ends meet there (f and one
        // other). The wire found is turned so that its end at pg is A2.
        if (NombreDeFil_Bout(pg, fe) <= 2)
            liaison->F2 = ChercherFilSur1Point(pg, f, fe);
        int ind = -1;
        // A junction is taken only when exactly one wire passes strictly through pg.
        if (NombreDeFil_Entre(pg, fe) == 1 && LJ.PointSurJonction(pg, ind, fe))
            liaison->J1 = LJ.Jonction(ind);
        TFilBus* f2 = liaison->F2;
        if (f2 && f->Orientation() == f2->Orientation() && f->Orientation() != niHniV) {
            if (liaison->J1) {
                // A junction at a collinear continuation keeps that wire separate, so both the
                // continuation and the junction are dropped from the link.
                liaison->F2 = nullptr;
                liaison->J1 = nullptr;
            } else {
                // The collinear continuation becomes part of the dragged wire.
                // When it ran to another pin of the symbol, the wire now joins
                // two pins and moves whole with it.
                f->A1 = f2->A1;
                f2->A2 = f2->A1;
                fondus.push_back(f2);
                // AutoConnect is recomputed because the new far end may lie on another pin of S.
                liaison->AutoConnect = S.PointSur(f->A1);
            }
        }
        LResult.push_back(std::move(liaison));
    }
}

void TListFBu::ChercherFilSurUneBroche(const TSymbole& Sx, const TBroche& Bx, TListObjet& LResult) const
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        // Unlike most searches here, buses are included.
        if (f && f->GetFolio() == Sx.GetFolio() && f->PointSurHV(Bx.Pos))
            LResult.Add(f);
    }
}

void TListFBu::ChercherSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult, TTipeBusFil ATipe)
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (!f || f == F || f->Tipe != ATipe || f->GetFolio() != Fact || (f->A1 != Ptx && f->A2 != Ptx))
            continue;
        // Turned so that Ptx becomes A2; ends must match exactly.
        if (f->A1 == Ptx)
            f->Permuter();
        LResult.Add(f);
    }
}

void TListFBu::ChercherFilSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult)
{
    ChercherSur1Point(Fact, F, Ptx, LResult, fil);
}

void TListFBu::ChercherBusSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult)
{
    ChercherSur1Point(Fact, F, Ptx, LResult, bus);
}

TFilBus* TListFBu::ChercherFilSur1Point(TPoint Ptx, const TFilBus* SaufFil, int Fo)
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (!f || f == SaufFil || !f->IsFil() || f->GetFolio() != Fo || (f->A1 != Ptx && f->A2 != Ptx))
            continue;
        if (f->A1 == Ptx)
            f->Permuter();
        // Only the first match in list order is returned.
        return f;
    }
    return nullptr;
}

void TListFBu::ChercherFilSur2Bout(const TFilBus* F, TListObjet& LResult)
{
    LResult.Clear();
    // A wire with ends at both of F's ends is appended twice and, after both passes, has F.A2 as
    // its A2.
    ChercherFilSur1Point(F->GetFolio(), F, F->A1, LResult);
    ChercherFilSur1Point(F->GetFolio(), F, F->A2, LResult);
}

void TListFBu::ChercherBusSur2Bout(const TFilBus* F, TListObjet& LResult)
{
    LResult.Clear();
    ChercherBusSur1Point(F->GetFolio(), F, F->A1, LResult);
    ChercherBusSur1Point(F->GetFolio(), F, F->A2, LResult);
}

bool TListFBu::PointSurFilHV(TPoint Pg, int Fe, TPositionSD& Pos) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        // PointSurHV writes Pos even when it fails, so Pos is reset below when no wire holds Pg.
        if (f && f->IsFil() && f->GetFolio() == Fe && f->HoriVerti() && f->PointSurHV(Pg, Pos))
            return true;
    }
    Pos = pNul;
    return false;
}

bool TListFBu::PointSurBusHV(TPoint Pg, int Fe) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsBus() && f->GetFolio() == Fe && f->HoriVerti() && f->PointSurHV(Pg))
            return true;
    }
    return false;
}

int TListFBu::NombreDeFil_Bout(TPoint Pg, int Fe) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Fe && (f->A1 == Pg || f->A2 == Pg))
            ++n;
    }
    return n;
}

int TListFBu::NombreDeFil_Entre(TPoint Pg, int Fe) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Fe && f->HoriVerti() && f->PointStrictementEntre(Pg))
            ++n;
    }
    return n;
}

bool TListFBu::FilSurMemeFeuille() const
{
    // The reference sheet is that of the first non-null item.
    const TFilBus* premier = nullptr;
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (!f)
            continue;
        if (!premier)
            premier = f;
        else if (f->GetFolio() != premier->GetFolio())
            return false;
    }
    return true;
}

bool TListFBu::FilEnI(const TFilBus& F, TPoint& Pi) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f != &F && f->IsFil() && f->GetFolio() == F.GetFolio() && F.CoupantEnIAvec(*f, Pi))
            return true;
    }
    return false;
}

bool TListFBu::FilEnTSansJonction(const TFilBus& F, const TListJon& LJ, TPoint& Pi) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        TPoint p;
        // The T point goes into a local, so Pi is written only on success.
        if (f && f != &F && f->IsFil() && f->GetFolio() == F.GetFolio() && F.CoupantEnTAvec(*f, p)
            && !LJ.PointSurJonction(p, F.GetFolio())) {
            Pi = p;
            return true;
        }
    }
    return false;
}

void TListFBu::PlacerJonctionSiFilEnT(int Fe, const TListJon& ListJ, TListObjet& LResultJ) const
{
    // Buses of the sheet enter the grid too, but only wires are tested below.
    std::vector<TFilBus*> fils;
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (f && f->GetFolio() == Fe)
            fils.push_back(f);
    }
    // The junctions of the sheet and those made here, so that a joint shared
    // by two wires gets one junction.
    TPositionsJonctions jonctions;
    for (int i = 0; i < ListJ.Count(); ++i) {
        const TJonction* j = ListJ.Jonction(i);
        if (j && j->GetFolio() == Fe)
            jonctions.Ajouter(j->Pos());
    }
    // For each wire, the first wire of the sheet making a T joint with it
    // where no junction lies (FilEnTSansJonction, searched among neighbours).
    const TGrilleSegments grille(fils);
    std::vector<int> voisins;
    for (const TFilBus* f : fils) {
        if (!f->IsFil())
            continue;
        grille.Chercher(BoiteSegment(*f), voisins);
        for (int v : voisins) {
            const TFilBus* g = fils[v];
            TPoint pi;
            // Every junction placed here is recorded at once, so a joint reached from a second
            // wire does not get a second junction.
            if (g != f && g->IsFil() && f->CoupantEnTAvec(*g, pi) && !jonctions.Contient(pi)) {
                TJonction* j = new TJonction(pi);
                j->SetFolio(Fe);
                jonctions.Ajouter(pi);
                LResultJ.Add(j);
                // At most one junction is placed per wire: the first T joint it makes with a
                // neighbour.
                break;
            }
        }
    }
}

bool TListFBu::JonctionSurFil(const TJonction& J) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == J.GetFolio() && f->PointSurHV(J.Pos()))
            return true;
    }
    return false;
}

bool TListFBu::JonctionUtile(TPoint Pg, int Fo) const
{
    const int a = NombreDeFil_Bout(Pg, Fo);
    const int b = NombreDeFil_Entre(Pg, Fo);
    // b counts wires passing through Pg, and two of them form a crossing.
    if (b >= 2)
        return true;
    // One wire passing and one ending there form a T joint.
    if (b == 1)
        return a >= 1;
    // Only ends: three or more need a junction, while a=2 is a plain corner. For example, a=2 and
    // b=0 gives false.
    return a >= 3;
}

bool TListFBu::JonctionUtile(const TJonction& AJ) const
{
    return JonctionUtile(AJ.Pos(), AJ.GetFolio());
}

bool TListFBu::LabelSurFil(const TLabele& L) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == L.GetFolio() && f->PointSurHV(L.Pos()))
            return true;
    }
    return false;
}

TFilBus* TListFBu::BrocheToFil(const TBroche& B, int Fe) const
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Fe && (f->A1 == B.Pos || f->A2 == B.Pos))
            return f;
    }
    return nullptr;
}

void TListFBu::ChercherReseau(TFilBus* Fx, TTipeBusFil ATipe, int Feuille, const TListJon& LJ, TListObjet& LResultJ,
                              TListFBu& LResultF) const
{
    // Fx itself may be a candidate; it is already in trouves, so it is not added twice.
    std::vector<TFilBus*> candidats;
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (f && f->GetFolio() == Feuille && f->Tipe == ATipe)
            candidats.push_back(f);
    }
    std::vector<TJonction*> jonctions;
    TPositionsJonctions positions;
    for (int i = 0; i < LJ.Count(); ++i) {
        TJonction* j = LJ.Jonction(i);
        if (j && j->GetFolio() == Feuille) {
            jonctions.push_back(j);
            positions.Ajouter(j->Pos());
        }
    }
    // The hash set stands in for LJ.PointSurJonction, giving constant-time lookups.
    const auto jonctionEn = [&](TPoint p) { return positions.Contient(p); };

    LResultF.Add(Fx);
    // Every entry already in LResultF counts as found and is never appended again.
    std::unordered_set<const TAncetre*> trouves(LResultF.begin(), LResultF.end());
    // Each pass scans what the previous one added (the first pass everything
    // held): an item scanned once has had all its neighbours added, so scanning
    // it again could add nothing, and the order of the result is that of full
    // passes over the list.
    const TGrilleSegments grille(candidats);
    std::vector<int> voisins;
    int debut = 0;
    while (debut < LResultF.Count()) {
        const int fin = LResultF.Count();
        for (int i = debut; i < fin; ++i) {
            TFilBus* f = LResultF.FilBus(i);
            if (!f)
                continue;
            grille.Chercher(BoiteSegment(*f), voisins);
            for (int v : voisins) {
                TFilBus* c = candidats[v];
                // Relies may reorder the ends of both f and c.
                if (!trouves.count(c) && Relies(*f, *c, jonctionEn)) {
                    LResultF.Add(c);
                    trouves.insert(c);
                }
            }
        }
        debut = fin;
    }

    // The junctions lying on a wire of the net (ChercherJonctionSurLesFil).
    std::vector<TFilBus*> filsDuReseau;
    // Only wires of the sheet count here, even when the net traced is a bus net.
    for (int i = 0; i < LResultF.Count(); ++i) {
        TFilBus* f = LResultF.FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Feuille)
            filsDuReseau.push_back(f);
    }
    const TGrilleSegments grilleReseau(filsDuReseau);
    for (TJonction* j : jonctions) {
        // A point box touches a segment's box exactly when PointSurHV's closed box holds the
        // junction, so this matches ChercherJonctionSurLesFil.
        grilleReseau.Chercher(TTaille(j->Pos().X, j->Pos().Y, j->Pos().X, j->Pos().Y), voisins);
        if (!voisins.empty())
            LResultJ.Add(j);
    }
}
