#include "schematic/indexgeometrie.h"

#include <algorithm>
#include <tuple>

// ---- points at a point ------------------------------------------------------------

void TIndexAuPoint::Finaliser()
{
    std::sort(FEntrees.begin(), FEntrees.end(), [](const TEntree& a, const TEntree& b) {
        if (a.Cle == b.Cle)
            return a.Id < b.Id;
        return a.Cle < b.Cle;
    });
}

std::pair<size_t, size_t> TIndexAuPoint::Plage(int AFolio, TPoint AP) const
{
    const TCleFolioPoint c{AFolio, AP};
    const auto d = std::lower_bound(FEntrees.begin(), FEntrees.end(), c,
                                    [](const TEntree& e, const TCleFolioPoint& k) { return e.Cle < k; });
    auto f = d;
    while (f != FEntrees.end() && f->Cle == c)
        ++f;
    return {size_t(d - FEntrees.begin()), size_t(f - FEntrees.begin())};
}

int TIndexAuPoint::Compte(int AFolio, TPoint AP) const
{
    const auto [d, f] = Plage(AFolio, AP);
    return int(f - d);
}

// ---- points on a segment ------------------------------------------------------------

void TIndexPoints::Ajouter(int AFolio, TPoint AP, int AId)
{
    FParY.push_back({AFolio, AP.Y, AP.X, AId});
    FParX.push_back({AFolio, AP.X, AP.Y, AId});
}

void TIndexPoints::Finaliser()
{
    const auto ordre = [](const TEntree& a, const TEntree& b) {
        return std::tie(a.Folio, a.Ligne, a.Long, a.Id) < std::tie(b.Folio, b.Ligne, b.Long, b.Id);
    };
    std::sort(FParY.begin(), FParY.end(), ordre);
    std::sort(FParX.begin(), FParX.end(), ordre);
}

size_t TIndexPoints::Debut(const std::vector<TEntree>& v, int AFolio, int ALigne, int ALong)
{
    const auto it = std::lower_bound(v.begin(), v.end(), std::tuple(AFolio, ALigne, ALong),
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
    std::sort(Intervalles.begin(), Intervalles.end(), [](const TIntervalle& a, const TIntervalle& b) {
        return std::tie(a.Folio, a.Ligne, a.Debut, a.Id) < std::tie(b.Folio, b.Ligne, b.Debut, b.Id);
    });
    FinMax.resize(Intervalles.size());
    for (size_t i = 0; i < Intervalles.size(); ++i) {
        const TIntervalle& v = Intervalles[i];
        const bool memeLigne = i > 0 && Intervalles[i - 1].Folio == v.Folio && Intervalles[i - 1].Ligne == v.Ligne;
        FinMax[i] = memeLigne ? std::max(FinMax[i - 1], v.Fin) : v.Fin;
    }
}

size_t TIndexSegments::TLignes::Apres(int AFolio, int ALigne, int ACoord) const
{
    const auto it = std::upper_bound(Intervalles.begin(), Intervalles.end(), std::tuple(AFolio, ALigne, ACoord),
                                     [](const std::tuple<int, int, int>& k, const TIntervalle& v) {
                                         return k < std::tie(v.Folio, v.Ligne, v.Debut);
                                     });
    return size_t(it - Intervalles.begin());
}

void TIndexSegments::Finaliser()
{
    FLignes.Finaliser();
    FColonnes.Finaliser();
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
    std::sort(ids.begin(), ids.end());
    return ids;
}
