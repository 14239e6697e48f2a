/*
 * Holds a segment between two points, A1 and A2, and a list of such segments. Each geometric
 * change acts on both ends through the shared point helpers. The list's optimising passes free the
 * segments they drop: OptimiserAngle first removes zero-length and duplicate segments, then merges
 * aligned ones that touch. OptimiserUsinage then rebuilds the order into end-to-start chains,
 * reversing segments where needed.
 */
#include "model/customa1a2.h"

#include "foundation/champs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// ---- TCustomA1A2 ------------------------------------------------------------

void TCustomA1A2::Assign(const TAncetre& Source)
{
    // Only the two ends are copied; the TVisible part of this segment keeps its own values.
    const TCustomA1A2& s = TranstypageVerifie<TCustomA1A2>(Source);
    A1 = s.A1;
    A2 = s.A2;
}

void TCustomA1A2::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    EchellePointAxe(A1, Plus, AdirHV, Coef);
    EchellePointAxe(A2, Plus, AdirHV, Coef);
}

bool TCustomA1A2::DansRectangle(TPoint AA1, TPoint AA2) const
{
    return PointDansRectangle(A1, AA1, AA2) || PointDansRectangle(A2, AA1, AA2);
}

void TCustomA1A2::Deplacer(TPoint Dep)
{
    AjouterPoint(A1, Dep);
    AjouterPoint(A2, Dep);
}

void TCustomA1A2::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(A1, Paxe, Hori);
    MiroirPoint(A2, Paxe, Hori);
}

void TCustomA1A2::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
}

void TCustomA1A2::Permuter()
{
    EchangerPoints(A1, A2);
}

QString TCustomA1A2::TexteInfo() const
{
    return PointEnTexteCrochets(A1) + QStringLiteral(", ") + PointEnTexteCrochets(A2);
}

QString TCustomA1A2::EcrireFichier() const
{
    return PointEnTexte(A1) + PointEnTexte(A2);
}

void TCustomA1A2::CalculerTaille(TTaille& Taille) const
{
    TailleDepuisPoints(A1, A2, Taille);
}

double TCustomA1A2::Longueur() const
{
    return DistancePoints(A1, A2);
}

TPoint TCustomA1A2::Milieu() const
{
    TPoint m;
    MilieuPoints(A1, A2, m);
    return m;
}

bool TCustomA1A2::Is45() const
{
    // The differences are taken in 64 bits so ends far apart cannot overflow int; (0,0)-(3,-3) is
    // true, and so is a point, 0 == 0.
    const int64_t dx = int64_t(A2.X) - A1.X;
    const int64_t dy = int64_t(A2.Y) - A1.Y;
    return std::llabs(dx) == std::llabs(dy);
}

double TCustomA1A2::CoefDir() const
{
    // A vertical segment, or a point, answers the constant instead of dividing by zero; otherwise
    // (0,0)-(2,1) gives 1 / 2 = 0.5.
    if (IsVertical())
        return CoefDirVertical;
    return (double(A2.Y) - A1.Y) / (double(A2.X) - A1.X);
}

double TCustomA1A2::Alpha() const
{
    return AnglePoints(A1, A2);
}

double TCustomA1A2::Angle() const
{
    const double l = Longueur();
    if (l == 0)
        return 0;
    // Rounding can push dx / l slightly past ±1, where acos gives NaN. (0,0)-(0,5) gives 90, and
    // the sign of dy is ignored, so (1,1) and (1,-1) both give 45.
    const double c = std::clamp((double(A2.X) - A1.X) / l, -1.0, 1.0);
    return std::acos(c) * 180.0 / std::numbers::pi;
}

bool TCustomA1A2::SurLesPoints(TPoint P1, TPoint P2) const
{
    return (A1 == P1 && A2 == P2) || (A1 == P2 && A2 == P1);
}

bool TCustomA1A2::DuPoint(TPoint Pg, double& Dmini, TPositionSD& Pos) const
{
    return PointPresSegment(A1, A2, Pg, Pos, Dmini);
}

bool TCustomA1A2::IsSuivantDe_A2(const TCustomA1A2& ACx)
{
    if (A1 == ACx.A2)
        return true;
    if (A2 == ACx.A2) {
        Permuter();
        return true;
    }
    return false;
}

void TCustomA1A2::Ordonner()
{
    // Example: (5,0)-(2,3) becomes (2,3)-(5,0); vertical (0,0)-(0,10) becomes (0,10)-(0,0).
    if (A2.X < A1.X || (IsVertical() && A1.Y < A2.Y))
        Permuter();
}

void TCustomA1A2::Couper(TPoint AP)
{
    // Ordering first keeps the left end, or for a vertical segment the one with the larger Y, as
    // A1 before A2 is replaced.
    Ordonner();
    A2 = AP;
}

// ---- TListCustomA1A2 --------------------------------------------------------

namespace {

bool PartagentUnBout(const TCustomA1A2& a, const TCustomA1A2& b)
{
    return a.A1 == b.A1 || a.A1 == b.A2 || a.A2 == b.A1 || a.A2 == b.A2;
}

}  // namespace

void TListCustomA1A2::OptimiserNul()
{
    // Walking from the end keeps the indices still to visit valid when FreeDelete shifts the
    // entries above.
    for (int i = Count() - 1; i >= 0; --i) {
        const TCustomA1A2* c = Segment(i);
        if (c && c->IsPoint())
            FreeDelete(i);
    }
}

TCustomA1A2* TListCustomA1A2::ChercherIdentiqueA(const TCustomA1A2* Cx) const
{
    for (int i = 0; i < Count(); ++i) {
        TCustomA1A2* c = Segment(i);
        if (c && c != Cx && c->IdentiqueA(*Cx))
            return c;
    }
    return nullptr;
}

void TListCustomA1A2::OptimiserSuperpose()
{
    for (int i = 0; i < Count(); ++i) {
        const TCustomA1A2* c = Segment(i);
        if (!c)
            continue;
        // j runs down to i + 1, so a deletion never shifts c or the segments still to compare, and
        // c, the lowest index, is the copy kept.
        for (int j = Count() - 1; j > i; --j) {
            const TCustomA1A2* d = Segment(j);
            if (d && d != c && d->IdentiqueA(*c))
                FreeDelete(j);
        }
    }
}

TCustomA1A2* TListCustomA1A2::ChercherAligne(const TCustomA1A2* C, int& Ind) const
{
    const double coef = C->CoefDir();
    for (int i = 0; i < Count(); ++i) {
        TCustomA1A2* d = Segment(i);
        // Slopes are compared exactly; two vertical segments both carry CoefDirVertical and match.
        if (d && d != C && PartagentUnBout(*C, *d) && d->CoefDir() == coef) {
            Ind = i;
            return d;
        }
    }
    Ind = -1;
    return nullptr;
}

void TListCustomA1A2::OptimiserAngle()
{
    OptimiserNul();
    OptimiserSuperpose();
    // When the absorbed segment lay below C, C moves down one index, which is
    // the next one visited: it can then absorb further segments.
    for (int i = Count() - 1; i >= 0; --i) {
        TCustomA1A2* c = Segment(i);
        if (!c)
            continue;
        int j;
        TCustomA1A2* d = ChercherAligne(c, j);
        if (!d)
            continue;
        const int xmin = std::min({c->A1.X, c->A2.X, d->A1.X, d->A2.X});
        const int xmax = std::max({c->A1.X, c->A2.X, d->A1.X, d->A2.X});
        const int ymin = std::min({c->A1.Y, c->A2.Y, d->A1.Y, d->A2.Y});
        const int ymax = std::max({c->A1.Y, c->A2.Y, d->A1.Y, d->A2.Y});
        // The result spans the box of the four ends: (0,0)-(2,2) with (2,2)-(5,5) gives
        // (0,0)-(5,5); (0,4)-(2,2) with (2,2)-(4,0), slope -1, gives (4,0)-(0,4).
        if (c->CoefDir() >= 0) {
            c->A1 = TPoint(xmin, ymin);
            c->A2 = TPoint(xmax, ymax);
        } else {
            c->A1 = TPoint(xmax, ymin);
            c->A2 = TPoint(xmin, ymax);
        }
        FreeDelete(j);
    }
}

TCustomA1A2* TListCustomA1A2::ChercherContiguA2A1(const TCustomA1A2* C, int& Index) const
{
    for (int i = 0; i < Count(); ++i) {
        TCustomA1A2* d = Segment(i);
        if (d && d != C && (d->A1 == C->A2 || d->A2 == C->A2)) {
            Index = i;
            return d;
        }
    }
    Index = -1;
    return nullptr;
}

void TListCustomA1A2::OptimiserUsinage()
{
    // The remaining segments stay in this list, in their order, while the
    // chain is built aside; the list then takes the chain.
    std::vector<TAncetre*> chaine;
    chaine.reserve(FItems.size());
    TCustomA1A2* dernier = nullptr;
    while (!FItems.empty()) {
        int index = -1;
        // The next segment touches the chain's last A2; when none does, a new chain starts with
        // the first remaining one: [(0,0)-(1,0), (5,5)-(6,6), (2,0)-(1,0)] becomes [(0,0)-(1,0),
        // (1,0)-(2,0), (5,5)-(6,6)].
        TCustomA1A2* suivant = dernier ? ChercherContiguA2A1(dernier, index) : nullptr;
        if (suivant) {
            // A segment found by its A2 is reversed so it starts where the chain ends.
            if (suivant->A1 != dernier->A2)
                suivant->Permuter();
        } else {
            index = 0;
            suivant = Segment(0);
        }
        chaine.push_back(FItems[index]);
        FItems.erase(FItems.begin() + index);
        if (suivant)
            dernier = suivant;
    }
    FItems = std::move(chaine);
}

TCustomA1A2* TListCustomA1A2::Chercher(TPoint Pg, double Dmin, TPositionSD& Pos) const
{
    TCustomA1A2* trouve = nullptr;
    Pos = pNul;
    for (int i = 0; i < Count(); ++i) {
        TCustomA1A2* c = Segment(i);
        TPositionSD code;
        // DuPoint lowers the local Dmin at each hit, so a later segment wins only when accepted
        // against the distance already found.
        if (c && c->DuPoint(Pg, Dmin, code)) {
            trouve = c;
            Pos = code;
        }
    }
    return trouve;
}
