/*
 * Builds and queries flat sorted indexes of sheet points and segments. Each index is filled with
 * Ajouter, then sorted by Finaliser before it is queried. Entries are bucketed by sheet with a
 * counting sort when the sheet numbers span at most the entry count plus 65536; otherwise one sort
 * covers the whole array. The recorded per-sheet ranges let each binary search stay within one
 * sheet.
 */
#include "schematic/indexgeometrie.h"

#include <algorithm>
#include <tuple>

// ---- the table of points -------------------------------------------------------------

void TTablePoints::Finaliser()
{
    FDebuts.clear();
    FFolioMin = 0;
    if (FCles.empty())
        return;
    const auto [pmin, pmax] = std::minmax_element(FCles.begin(), FCles.end(),
                                                  [](const auto& a, const auto& b) { return a.Folio < b.Folio; });
    const long long etendue = (long long)pmax->Folio - pmin->Folio + 1;
    const auto parPoint = [](const TCleFolioPoint& a, const TCleFolioPoint& b) {
        return a.P.X != b.P.X ? a.P.X < b.P.X : a.P.Y < b.P.Y;
    };
    if (etendue > (long long)FCles.size() + 65536) {
        // Sheet numbers too scattered for buckets: one sort.
        std::sort(FCles.begin(), FCles.end());
        // operator< orders by sheet, X, Y, the same order as the bucketed path, so Chercher's
        // search over the whole array still works with FDebuts empty.
        FCles.erase(std::unique(FCles.begin(), FCles.end()), FCles.end());
        FFolioMin = 0;
        FDebuts.clear();
        return;
    }
    // Bucket by sheet (a counting sort), then sort each sheet's points.
    FFolioMin = pmin->Folio;
    // debuts[k + 1] counts sheet FFolioMin + k, and the prefix sums turn counts into starts. For
    // example, folios 3, 5, 3 give counts [0, 2, 0, 1] and starts [0, 2, 2, 3], so sheet 3 is [0,
    // 2), sheet 4 is empty and sheet 5 is [2, 3).
    std::vector<int> debuts(size_t(etendue) + 1, 0);
    for (const TCleFolioPoint& c : FCles)
        ++debuts[size_t(c.Folio - FFolioMin) + 1];
    for (size_t k = 1; k < debuts.size(); ++k)
        debuts[k] += debuts[k - 1];
    std::vector<TCleFolioPoint> tries(FCles.size());
    // place holds each sheet's next free slot, so the scatter keeps the added order within a
    // sheet.
    std::vector<int> place(debuts.begin(), debuts.end() - 1);
    for (const TCleFolioPoint& c : FCles)
        tries[size_t(place[size_t(c.Folio - FFolioMin)]++)] = c;
    // Each sheet sorted and made unique, packed to the front.
    FDebuts.assign(debuts.size(), 0);
    size_t fin = 0;
    for (size_t k = 0; k + 1 < debuts.size(); ++k) {
        const auto d = tries.begin() + debuts[k];
        const auto f = tries.begin() + debuts[k + 1];
        std::sort(d, f, parPoint);
        const auto u = std::unique(d, f);
        // Duplicates removed inside a sheet shift later sheets down, so the start recorded is the
        // packed position fin, not debuts[k].
        FDebuts[k] = int(fin);
        fin = size_t(std::move(d, u, tries.begin() + ptrdiff_t(fin)) - tries.begin());
    }
    FDebuts.back() = int(fin);
    tries.resize(fin);
    FCles = std::move(tries);
}

void TTablePoints::Finaliser(std::vector<int>& ARangs)
{
    const size_t n = FCles.size();
    ARangs.assign(n, -1);
    FDebuts.clear();
    FFolioMin = 0;
    if (n == 0)
        return;
    struct TEntree
    {
        TCleFolioPoint Cle;
        int Origine;
    };
    // Each key carries its position in FCles so that its rank can be written back after the sort
    // moves it.
    std::vector<TEntree> entrees(n);
    for (size_t k = 0; k < n; ++k)
        entrees[k] = {FCles[k], int(k)};
    // A temporary TPlagesFeuilles does the bucketed sort by (sheet, X, Y). Only the sorted order
    // is kept; the sheet ranges are rebuilt below from the deduplicated keys.
    TPlagesFeuilles().Trier(
        entrees, [](const TEntree& e) { return e.Cle.Folio; },
        [](const TEntree& a, const TEntree& b) { return a.Cle < b.Cle; });
    FCles.clear();
    for (const TEntree& e : entrees) {
        // Equal keys are adjacent after the sort, so each key is pushed once and duplicates share
        // its rank. For example, keys A, B, A added (A before B) give ranks 0, 1, 0.
        if (FCles.empty() || !(FCles.back() == e.Cle))
            FCles.push_back(e.Cle);
        ARangs[size_t(e.Origine)] = int(FCles.size()) - 1;
    }
    // The sheets' ranges, as Finaliser makes them.
    const long long etendue = (long long)FCles.back().Folio - FCles.front().Folio + 1;
    // Sheets that are too scattered leave FDebuts empty, and Chercher then searches all keys.
    if (etendue > (long long)n + 65536)
        return;
    FFolioMin = FCles.front().Folio;
    FDebuts.assign(size_t(etendue) + 1, 0);
    for (const TCleFolioPoint& c : FCles)
        ++FDebuts[size_t(c.Folio - FFolioMin) + 1];
    for (size_t k = 1; k < FDebuts.size(); ++k)
        FDebuts[k] += FDebuts[k - 1];
}

int TTablePoints::Chercher(const TCleFolioPoint& ACle) const
{
    size_t d = 0;
    size_t f = FCles.size();
    if (!FDebuts.empty()) {
        const long long k = (long long)ACle.Folio - FFolioMin;
        if (k < 0 || k + 1 >= (long long)FDebuts.size())
            return -1;
        d = size_t(FDebuts[size_t(k)]);
        f = size_t(FDebuts[size_t(k) + 1]);
    }
    const auto it = std::lower_bound(FCles.begin() + ptrdiff_t(d), FCles.begin() + ptrdiff_t(f), ACle);
    return it != FCles.begin() + ptrdiff_t(f) && *it == ACle ? int(it - FCles.begin()) : -1;
}

void TGroupesIds::Construire(int ANombreGroupes, const std::vector<std::pair<int, int>>& APaires)
{
    // Debuts[g + 1] counts group g, prefix sums make the starts, and place scatters each id in
    // input order. Each g must lie in 0 .. ANombreGroupes - 1.
    Debuts.assign(size_t(ANombreGroupes) + 1, 0);
    for (const auto& [g, id] : APaires)
        ++Debuts[size_t(g) + 1];
    for (size_t g = 1; g < Debuts.size(); ++g)
        Debuts[g] += Debuts[g - 1];
    Ids.resize(APaires.size());
    std::vector<int> place(Debuts.begin(), Debuts.end() - 1);
    for (const auto& [g, id] : APaires)
        Ids[size_t(place[size_t(g)]++)] = id;
}

// ---- points at a point ------------------------------------------------------------

void TIndexAuPoint::Finaliser()
{
    FPoints = TTablePoints();
    FPoints.Reserver(FEntrees.size());
    for (const TEntree& e : FEntrees)
        FPoints.Ajouter(e.Cle);
    std::vector<int> rangs;
    FPoints.Finaliser(rangs);
    std::vector<std::pair<int, int>> paires;
    paires.reserve(FEntrees.size());
    // enOrdre records whether ids were added non-decreasing. If so, the stable grouping already
    // leaves them ascending within each point, and the per-group sorts are skipped.
    bool enOrdre = true;
    for (size_t k = 0; k < FEntrees.size(); ++k) {
        enOrdre = enOrdre && (k == 0 || FEntrees[k - 1].Id <= FEntrees[k].Id);
        paires.emplace_back(rangs[k], FEntrees[k].Id);
    }
    FGroupes.Construire(FPoints.Nombre(), paires);
    // Entries given out of id order are put in order within each point.
    if (!enOrdre)
        for (int g = 0; g < FGroupes.Nombre(); ++g)
            std::sort(FGroupes.Ids.begin() + FGroupes.Debuts[size_t(g)],
                      FGroupes.Ids.begin() + FGroupes.Debuts[size_t(g) + 1]);
}

int TIndexAuPoint::Compte(int AFolio, TPoint AP) const
{
    const int g = FPoints.Chercher({AFolio, AP});
    return g < 0 ? 0 : FGroupes.Taille(g);
}

// ---- points on a segment ------------------------------------------------------------

void TIndexPoints::Ajouter(int AFolio, TPoint AP, int AId)
{
    // Each point goes into both arrays: FParY serves row queries, and FParX serves columns, single
    // points and boxes.
    FParY.push_back({AFolio, AP.Y, AP.X, AId});
    FParX.push_back({AFolio, AP.X, AP.Y, AId});
}

void TIndexPoints::Finaliser()
{
    const auto ordre = [](const TEntree& a, const TEntree& b) {
        // Id as the last key makes equal positions come out in id order, so visits follow a fixed
        // order.
        return std::tie(a.Folio, a.Ligne, a.Long, a.Id) < std::tie(b.Folio, b.Ligne, b.Long, b.Id);
    };
    const auto folio = [](const TEntree& e) { return e.Folio; };
    FPlagesY.Trier(FParY, folio, ordre);
    FPlagesX.Trier(FParX, folio, ordre);
}

size_t TIndexPoints::Debut(const std::vector<TEntree>& v, size_t ADebut, size_t AFin, int AFolio, int ALigne, int ALong)
{
    const auto it = std::lower_bound(v.begin() + ptrdiff_t(ADebut), v.begin() + ptrdiff_t(AFin),
                                     std::tuple(AFolio, ALigne, ALong),
                                     [](const TEntree& e, const std::tuple<int, int, int>& k) {
                                         return std::tie(e.Folio, e.Ligne, e.Long) < k;
                                     });
    return size_t(it - v.begin());
}

std::vector<int> TIndexPoints::IdsSurSegment(int AFolio, TPoint A1, TPoint A2) const
{
    std::vector<int> ids;
    SurSegment(AFolio, A1, A2, [&ids](int id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ---- segments through a point ---------------------------------------------------------

void TIndexSegments::Ajouter(int AFolio, TPoint A1, TPoint A2, int AId)
{
    // A zero-length segment has equal Y and goes to FLignes only, so each segment sits in exactly
    // one list and is visited at most once per query.
    if (A1.Y == A2.Y)
        FLignes.Intervalles.push_back({AFolio, A1.Y, std::min(A1.X, A2.X), std::max(A1.X, A2.X), AId});
    else if (A1.X == A2.X)
        FColonnes.Intervalles.push_back({AFolio, A1.X, std::min(A1.Y, A2.Y), std::max(A1.Y, A2.Y), AId});
    else
        FObliques.push_back({AFolio, TPoint(std::min(A1.X, A2.X), std::min(A1.Y, A2.Y)),
                             TPoint(std::max(A1.X, A2.X), std::max(A1.Y, A2.Y)), AId});
}

void TIndexSegments::TLignes::Finaliser()
{
    Plages.Trier(
        Intervalles, [](const TIntervalle& v) { return v.Folio; },
        [](const TIntervalle& a, const TIntervalle& b) {
            return std::tie(a.Folio, a.Ligne, a.Debut, a.Id) < std::tie(b.Folio, b.Ligne, b.Debut, b.Id);
        });
    FinMax.resize(Intervalles.size());
    // FinMax restarts at each new (sheet, line). For example, intervals 0..10, 2..4 and 5..6 give
    // FinMax 10, 10, 10. A query at 8 walks back from 5..6, skips 5..6 and 2..4, and visits 0..10.
    for (size_t i = 0; i < Intervalles.size(); ++i) {
        const TIntervalle& v = Intervalles[i];
        const bool memeLigne = i > 0 && Intervalles[i - 1].Folio == v.Folio && Intervalles[i - 1].Ligne == v.Ligne;
        FinMax[i] = memeLigne ? std::max(FinMax[i - 1], v.Fin) : v.Fin;
    }
}

size_t TIndexSegments::TLignes::Apres(size_t ADebut, size_t AFin, int AFolio, int ALigne, int ACoord) const
{
    // upper_bound returns the first interval starting after ACoord, so intervals starting exactly
    // at ACoord fall before n and are checked.
    const auto it = std::upper_bound(Intervalles.begin() + ptrdiff_t(ADebut), Intervalles.begin() + ptrdiff_t(AFin),
                                     std::tuple(AFolio, ALigne, ACoord),
                                     [](const std::tuple<int, int, int>& k, const TIntervalle& v) {
                                         return k < std::tie(v.Folio, v.Ligne, v.Debut);
                                     });
    return size_t(it - Intervalles.begin());
}

void TIndexSegments::Finaliser()
{
    FLignes.Finaliser();
    FColonnes.Finaliser();
    // DebutOblique's binary search needs the obliques sorted by sheet. The stable sort keeps the
    // added order within a sheet.
    std::stable_sort(FObliques.begin(), FObliques.end(),
                     [](const TOblique& a, const TOblique& b) { return a.Folio < b.Folio; });
}

size_t TIndexSegments::DebutOblique(int AFolio) const
{
    const auto it = std::lower_bound(FObliques.begin(), FObliques.end(), AFolio,
                                     [](const TOblique& o, int f) { return o.Folio < f; });
    return size_t(it - FObliques.begin());
}

std::vector<int> TIndexSegments::IdsContenant(int AFolio, TPoint AP) const
{
    std::vector<int> ids;
    Contenant(AFolio, AP, [&ids](int id) { ids.push_back(id); });
    // Contenant yields the line ids, then the column ids, then the oblique ids, so the ids are
    // sorted here.
    std::sort(ids.begin(), ids.end());
    return ids;
}
