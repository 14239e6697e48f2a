#pragma once

#include "foundation/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Indexes of sheet points and segments, so that the wiring questions asked of
// a whole document ("which labels lie on this wire", "which wires hold this
// pin", "how many wire ends meet here") cost a binary search instead of a scan
// of every object. Net tracing and the rule check build them once per
// operation from the lists they were given; they answer exactly what the
// closed-box tests of the wiring (TFilBus::PointSurHV) answer, and leave
// ordering to the caller: results come by position, callers sort the ids when
// list order matters.
//
// Every index is a few flat sorted arrays (no hashing, no node per entry), so
// that large documents stay cache-friendly and the cost grows linearly.

/// A point of one sheet.
struct TCleFolioPoint
{
    int Folio = 0;
    TPoint P;

    friend bool operator==(const TCleFolioPoint& a, const TCleFolioPoint& b)
    {
        return a.Folio == b.Folio && a.P == b.P;
    }
    friend bool operator<(const TCleFolioPoint& a, const TCleFolioPoint& b)
    {
        if (a.Folio != b.Folio)
            return a.Folio < b.Folio;
        if (a.P.X != b.P.X)
            return a.P.X < b.P.X;
        return a.P.Y < b.P.Y;
    }
};

/// A set of sheet points, each numbered by its rank once the set is sorted.
/// The points are sorted sheet by sheet (the sheets bucketed in one pass,
/// then each sheet's points sorted on their own), and a point is found by a
/// search within its sheet only: the questions a check or a netlist asks come
/// sheet after sheet, so each sheet's points stay in the processor's cache
/// while they are asked about, whatever the size of the document.
class TTablePoints
{
public:
    void Ajouter(const TCleFolioPoint& ACle) { FCles.push_back(ACle); }
    /// Room for ANombre points.
    void Reserver(size_t ANombre) { FCles.reserve(ANombre); }
    /// Sorts the points, one entry per point; Ajouter after it needs another
    /// Finaliser.
    void Finaliser();
    /// The same, and ARangs[k] receives the rank of the k-th point added (as
    /// Chercher would answer it, without a search per point).
    void Finaliser(std::vector<int>& ARangs);
    /// The rank of the point, 0 .. Nombre() - 1; -1 when it is not in the
    /// set.
    int Chercher(const TCleFolioPoint& ACle) const;
    int Nombre() const { return int(FCles.size()); }
    /// The point of rank ARang, once sorted.
    const TCleFolioPoint& Cle(int ARang) const { return FCles[size_t(ARang)]; }

private:
    std::vector<TCleFolioPoint> FCles;
    /// The points of sheet FFolioMin + k are FCles[FDebuts[k] .. FDebuts[k + 1]).
    int FFolioMin = 0;
    std::vector<int> FDebuts;
};

/// Where each sheet's entries lie in an array sorted sheet first: the
/// searches of an index look within the sheet's own entries, so their cost
/// does not grow with the number of sheets. Sheet numbers too scattered for a
/// table leave it empty, and every search covers the whole array.
class TPlagesFeuilles
{
public:
    /// Sorts AEntrees by sheet then by AOrdre (which must order by sheet
    /// first), the sheets bucketed in one pass and each sheet sorted on its
    /// own, and records each sheet's range.
    template <class T, class FFolio, class FOrdre>
    void Trier(std::vector<T>& AEntrees, FFolio AFolio, FOrdre AOrdre);
    /// The range [first, second) of sheet AFolio's entries in an array of
    /// ANombre entries.
    std::pair<size_t, size_t> Plage(int AFolio, size_t ANombre) const
    {
        if (FDebuts.empty())
            return {0, ANombre};
        const long long k = (long long)AFolio - FFolioMin;
        if (k < 0 || k + 1 >= (long long)FDebuts.size())
            return {0, 0};
        return {size_t(FDebuts[size_t(k)]), size_t(FDebuts[size_t(k) + 1])};
    }

private:
    int FFolioMin = 0;
    std::vector<int> FDebuts;
};

template <class T, class FFolio, class FOrdre>
void TPlagesFeuilles::Trier(std::vector<T>& AEntrees, FFolio AFolio, FOrdre AOrdre)
{
    FDebuts.clear();
    FFolioMin = 0;
    if (AEntrees.empty())
        return;
    int fmin = AFolio(AEntrees.front());
    int fmax = fmin;
    for (const T& e : AEntrees) {
        const int f = AFolio(e);
        fmin = f < fmin ? f : fmin;
        fmax = f > fmax ? f : fmax;
    }
    const long long etendue = (long long)fmax - fmin + 1;
    if (etendue > (long long)AEntrees.size() + 65536) {
        std::sort(AEntrees.begin(), AEntrees.end(), AOrdre);
        return;
    }
    FFolioMin = fmin;
    FDebuts.assign(size_t(etendue) + 1, 0);
    for (const T& e : AEntrees)
        ++FDebuts[size_t(AFolio(e) - fmin) + 1];
    for (size_t k = 1; k < FDebuts.size(); ++k)
        FDebuts[k] += FDebuts[k - 1];
    std::vector<T> tries(AEntrees.size());
    std::vector<int> place(FDebuts.begin(), FDebuts.end() - 1);
    for (const T& e : AEntrees)
        tries[size_t(place[size_t(AFolio(e) - fmin)]++)] = e;
    for (size_t k = 0; k + 1 < FDebuts.size(); ++k)
        if (FDebuts[k + 1] - FDebuts[k] > 1)
            std::sort(tries.begin() + FDebuts[k], tries.begin() + FDebuts[k + 1], AOrdre);
    AEntrees = std::move(tries);
}

/// Ids grouped by a dense group number: the ids of group g are
/// Ids[Debuts[g] .. Debuts[g + 1]), in the order they were given.
struct TGroupesIds
{
    std::vector<int> Debuts{0};
    std::vector<int> Ids;

    /// Groups the pairs (group, id) in one pass (a counting sort, stable).
    void Construire(int ANombreGroupes, const std::vector<std::pair<int, int>>& APaires);
    int Nombre() const { return int(Debuts.size()) - 1; }
    int Taille(int AGroupe) const { return Debuts[size_t(AGroupe) + 1] - Debuts[size_t(AGroupe)]; }
};

/// Sheet points with ids, found by the point (several ids per point).
class TIndexAuPoint
{
public:
    void Ajouter(int AFolio, TPoint AP, int AId) { FEntrees.push_back({{AFolio, AP}, AId}); }
    /// Room for ANombre entries.
    void Reserver(size_t ANombre) { FEntrees.reserve(ANombre); }
    /// Groups the entries by point, ids ascending within a point.
    void Finaliser();

    /// The number of entries at the point.
    int Compte(int AFolio, TPoint AP) const;
    bool Contient(int AFolio, TPoint AP) const { return Compte(AFolio, AP) > 0; }
    /// Calls AVisiter(id) for each entry at the point, ids ascending.
    template <class F>
    void AuPoint(int AFolio, TPoint AP, F&& AVisiter) const
    {
        const int g = FPoints.Chercher({AFolio, AP});
        if (g < 0)
            return;
        for (int k = FGroupes.Debuts[size_t(g)]; k < FGroupes.Debuts[size_t(g) + 1]; ++k)
            AVisiter(FGroupes.Ids[size_t(k)]);
    }

private:
    struct TEntree
    {
        TCleFolioPoint Cle;
        int Id;
    };
    std::vector<TEntree> FEntrees;
    TTablePoints FPoints;
    TGroupesIds FGroupes;
};

/// Points of sheets, each with an id, found by the segment they lie on.
class TIndexPoints
{
public:
    void Ajouter(int AFolio, TPoint AP, int AId);
    /// Room for ANombre points.
    void Reserver(size_t ANombre)
    {
        FParY.reserve(ANombre);
        FParX.reserve(ANombre);
    }
    /// Sorts what was added; Ajouter after it needs another Finaliser.
    void Finaliser();
    bool IsVide() const { return FParX.empty(); }

    /// Calls AVisiter(id) for every point of sheet AFolio lying in the closed
    /// box of A1 and A2 (for a horizontal or vertical segment: on it).
    template <class F>
    void SurSegment(int AFolio, TPoint A1, TPoint A2, F&& AVisiter) const
    {
        const int xmin = A1.X < A2.X ? A1.X : A2.X;
        const int xmax = A1.X < A2.X ? A2.X : A1.X;
        const int ymin = A1.Y < A2.Y ? A1.Y : A2.Y;
        const int ymax = A1.Y < A2.Y ? A2.Y : A1.Y;
        if (A1.Y == A2.Y && A1.X != A2.X) {
            // A row: sorted by (sheet, Y, X).
            const auto [d, f] = FPlagesY.Plage(AFolio, FParY.size());
            for (size_t i = Debut(FParY, d, f, AFolio, A1.Y, xmin); i < f; ++i) {
                const TEntree& e = FParY[i];
                if (e.Folio != AFolio || e.Ligne != A1.Y || e.Long > xmax)
                    break;
                AVisiter(e.Id);
            }
            return;
        }
        // A column, a point, or the box of an oblique segment: sorted by
        // (sheet, X, Y).
        const auto [d, f] = FPlagesX.Plage(AFolio, FParX.size());
        for (size_t i = Debut(FParX, d, f, AFolio, xmin, ymin); i < f; ++i) {
            const TEntree& e = FParX[i];
            if (e.Folio != AFolio || e.Ligne > xmax)
                break;
            if (e.Long > ymax) {
                // A column ends here; a box goes on with its next column.
                if (xmin == xmax)
                    break;
                continue;
            }
            if (e.Long >= ymin)
                AVisiter(e.Id);
        }
    }
    /// The ids of the points lying on the segment, ascending.
    std::vector<int> IdsSurSegment(int AFolio, TPoint A1, TPoint A2) const;

private:
    struct TEntree
    {
        int Folio;
        int Ligne;  ///< the coordinate the array is grouped by
        int Long;   ///< the other one
        int Id;
    };
    /// The first entry of v[ADebut .. AFin) not before (AFolio, ALigne,
    /// ALong).
    static size_t Debut(const std::vector<TEntree>& v, size_t ADebut, size_t AFin, int AFolio, int ALigne, int ALong);
    std::vector<TEntree> FParY;  ///< (sheet, Y, X)
    std::vector<TEntree> FParX;  ///< (sheet, X, Y)
    TPlagesFeuilles FPlagesY;
    TPlagesFeuilles FPlagesX;
};

/// Segments of sheets, each with an id, found by a point they hold.
class TIndexSegments
{
public:
    void Ajouter(int AFolio, TPoint A1, TPoint A2, int AId);
    void Finaliser();

    /// Calls AVisiter(id) for every segment of sheet AFolio whose closed box
    /// holds AP, ends included.
    template <class F>
    void Contenant(int AFolio, TPoint AP, F&& AVisiter) const
    {
        FLignes.Contenant(AFolio, AP.Y, AP.X, AVisiter);
        FColonnes.Contenant(AFolio, AP.X, AP.Y, AVisiter);
        for (size_t i = DebutOblique(AFolio); i < FObliques.size() && FObliques[i].Folio == AFolio; ++i) {
            const TOblique& o = FObliques[i];
            if (AP.X >= o.Min.X && AP.X <= o.Max.X && AP.Y >= o.Min.Y && AP.Y <= o.Max.Y)
                AVisiter(o.Id);
        }
    }
    /// The ids of those segments, ascending.
    std::vector<int> IdsContenant(int AFolio, TPoint AP) const;

private:
    struct TIntervalle
    {
        int Folio;
        int Ligne;
        int Debut;
        int Fin;
        int Id;
    };
    /// Intervals of every line, sorted by (sheet, line, start), with the
    /// running maximum of the ends within each line, so that a stabbing query
    /// stops as soon as no earlier interval of the line can reach the point.
    struct TLignes
    {
        std::vector<TIntervalle> Intervalles;
        std::vector<int> FinMax;
        void Finaliser();
        template <class F>
        void Contenant(int AFolio, int ALigne, int ACoord, F&& AVisiter) const
        {
            // The last interval of the line starting at or before ACoord,
            // then back while the line's running maximum reaches ACoord.
            const auto [d, f] = Plages.Plage(AFolio, Intervalles.size());
            size_t n = Apres(d, f, AFolio, ALigne, ACoord);
            while (n > d) {
                const TIntervalle& v = Intervalles[n - 1];
                if (v.Folio != AFolio || v.Ligne != ALigne || FinMax[n - 1] < ACoord)
                    break;
                if (v.Fin >= ACoord)
                    AVisiter(v.Id);
                --n;
            }
        }
        /// The first interval of Intervalles[ADebut .. AFin) after
        /// (AFolio, ALigne, ACoord) by start.
        size_t Apres(size_t ADebut, size_t AFin, int AFolio, int ALigne, int ACoord) const;
        TPlagesFeuilles Plages;
    };
    struct TOblique
    {
        int Folio;
        TPoint Min;
        TPoint Max;
        int Id;
    };
    size_t DebutOblique(int AFolio) const;

    /// Horizontal segments (zero-length ones included) by their Y; vertical
    /// ones by their X; the others by sheet.
    TLignes FLignes;
    TLignes FColonnes;
    std::vector<TOblique> FObliques;
};
