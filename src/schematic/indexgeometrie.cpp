#include "schematic/indexgeometrie.h"

#include <algorithm>

namespace {

template <class E>
void TrierParCoord(std::vector<E>& v)
{
    std::sort(v.begin(), v.end(), [](const E& a, const E& b) { return a.Coord != b.Coord ? a.Coord < b.Coord : a.Id < b.Id; });
}

} // namespace

// ---- points --------------------------------------------------------------------

void TIndexPoints::Ajouter(int AFolio, TPoint AP, int AId)
{
    FLignes[Cle(AFolio, AP.Y)].push_back({AP.X, AP.Y, AId});
    FColonnes[Cle(AFolio, AP.X)].push_back({AP.Y, AP.X, AId});
    FFolios[AFolio].push_back({AP.X, AP.Y, AId});
    ++FNombre;
}

void TIndexPoints::Finaliser()
{
    for (auto& [cle, v] : FLignes)
        TrierParCoord(v);
    for (auto& [cle, v] : FColonnes)
        TrierParCoord(v);
    for (auto& [cle, v] : FFolios)
        TrierParCoord(v);
}

void TIndexPoints::SurSegment(int AFolio, TPoint A1, TPoint A2, const std::function<void(int)>& AVisiter) const
{
    const auto parcourir = [&](const std::vector<TEntree>& v, int debut, int fin, bool filtrer, int autreMin,
                               int autreMax) {
        auto it = std::lower_bound(v.begin(), v.end(), debut, [](const TEntree& e, int c) { return e.Coord < c; });
        for (; it != v.end() && it->Coord <= fin; ++it)
            if (!filtrer || (it->Autre >= autreMin && it->Autre <= autreMax))
                AVisiter(it->Id);
    };
    if (A1.Y == A2.Y) {
        const auto it = FLignes.find(Cle(AFolio, A1.Y));
        if (it != FLignes.end())
            parcourir(it->second, std::min(A1.X, A2.X), std::max(A1.X, A2.X), false, 0, 0);
    } else if (A1.X == A2.X) {
        const auto it = FColonnes.find(Cle(AFolio, A1.X));
        if (it != FColonnes.end())
            parcourir(it->second, std::min(A1.Y, A2.Y), std::max(A1.Y, A2.Y), false, 0, 0);
    } else {
        const auto it = FFolios.find(AFolio);
        if (it != FFolios.end())
            parcourir(it->second, std::min(A1.X, A2.X), std::max(A1.X, A2.X), true, std::min(A1.Y, A2.Y),
                      std::max(A1.Y, A2.Y));
    }
}

std::vector<int> TIndexPoints::IdsSurSegment(int AFolio, TPoint A1, TPoint A2) const
{
    std::vector<int> ids;
    SurSegment(AFolio, A1, A2, [&ids](int id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ---- segments ------------------------------------------------------------------

void TIndexSegments::Ajouter(int AFolio, TPoint A1, TPoint A2, int AId)
{
    if (A1.Y == A2.Y)
        FLignes[Cle(AFolio, A1.Y)].Intervalles.push_back({std::min(A1.X, A2.X), std::max(A1.X, A2.X), AId});
    else if (A1.X == A2.X)
        FColonnes[Cle(AFolio, A1.X)].Intervalles.push_back({std::min(A1.Y, A2.Y), std::max(A1.Y, A2.Y), AId});
    else
        FObliques[AFolio].push_back({TPoint(std::min(A1.X, A2.X), std::min(A1.Y, A2.Y)),
                                     TPoint(std::max(A1.X, A2.X), std::max(A1.Y, A2.Y)), AId});
}

void TIndexSegments::TLigne::Finaliser()
{
    std::sort(Intervalles.begin(), Intervalles.end(), [](const TIntervalle& a, const TIntervalle& b) {
        return a.Debut != b.Debut ? a.Debut < b.Debut : a.Id < b.Id;
    });
    FinMax.resize(Intervalles.size());
    int m = 0;
    for (size_t i = 0; i < Intervalles.size(); ++i) {
        m = i == 0 ? Intervalles[i].Fin : std::max(m, Intervalles[i].Fin);
        FinMax[i] = m;
    }
}

void TIndexSegments::TLigne::Contenant(int ACoord, const std::function<void(int)>& AVisiter) const
{
    // The intervals starting at or before ACoord, walked back from the last
    // one until none before can reach ACoord.
    auto it = std::upper_bound(Intervalles.begin(), Intervalles.end(), ACoord,
                               [](int c, const TIntervalle& e) { return c < e.Debut; });
    for (ptrdiff_t i = (it - Intervalles.begin()) - 1; i >= 0 && FinMax[size_t(i)] >= ACoord; --i)
        if (Intervalles[size_t(i)].Fin >= ACoord)
            AVisiter(Intervalles[size_t(i)].Id);
}

void TIndexSegments::Finaliser()
{
    for (auto& [cle, l] : FLignes)
        l.Finaliser();
    for (auto& [cle, l] : FColonnes)
        l.Finaliser();
}

void TIndexSegments::Contenant(int AFolio, TPoint AP, const std::function<void(int)>& AVisiter) const
{
    if (const auto it = FLignes.find(Cle(AFolio, AP.Y)); it != FLignes.end())
        it->second.Contenant(AP.X, AVisiter);
    if (const auto it = FColonnes.find(Cle(AFolio, AP.X)); it != FColonnes.end())
        it->second.Contenant(AP.Y, AVisiter);
    if (const auto it = FObliques.find(AFolio); it != FObliques.end())
        for (const TOblique& o : it->second)
            if (AP.X >= o.Min.X && AP.X <= o.Max.X && AP.Y >= o.Min.Y && AP.Y <= o.Max.Y)
                AVisiter(o.Id);
}

std::vector<int> TIndexSegments::IdsContenant(int AFolio, TPoint AP) const
{
    std::vector<int> ids;
    Contenant(AFolio, AP, [&ids](int id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}
