#pragma once

#include <span>
#include <vector>

class TAncetre;
class TListObjet;

/// The positions, sheet by sheet, of the objects of one document list: what
/// the editor window asks at every mouse move (the objects of the active
/// sheet, in list order) answered without reading the objects of the other
/// sheets.
///
/// The index is made again whenever the list no longer holds the same
/// objects in the same order, or the document's sheet list changed: each use
/// compares the two lists' entries with the copies kept when it was made (a
/// sequential read of the references, where reading each object's sheet
/// would read every object). The objects given for a sheet are those that
/// were on it then; the caller checks each one's sheet again, so that an
/// object moved since to another sheet is passed over. An object is moved
/// onto a sheet only by the sheet operations (which change the sheet list)
/// or as a new object (which changes the list).
class TIndexFeuille
{
public:
    /// Makes the index of L again unless L and the document's sheet list
    /// Feuilles are as they were; FolioDe(o) gives an object's sheet.
    template <class FFolio>
    void Preparer(const TListObjet& L, const TListObjet& Feuilles, FFolio&& FolioDe);
    /// After Preparer: the positions in L, in increasing order, of the
    /// objects that lay on sheet Folio; empty for a sheet outside the sheet
    /// list.
    std::span<const int> Positions(int Folio) const;
    /// After Preparer: how many objects named no sheet of the sheet list.
    int HorsFeuilles() const { return FHorsFeuilles; }

    /// Forgets what was kept.
    void Oublier();

private:
    bool AJour(const TListObjet& L, const TListObjet& Feuilles) const;
    void Copier(const TListObjet& L, const TListObjet& Feuilles);

    std::vector<TAncetre*> FObjets;
    std::vector<TAncetre*> FFeuilles;
    /// The positions grouped by sheet: those of sheet f run from
    /// FDebuts[f] to FDebuts[f + 1].
    std::vector<int> FDebuts;
    std::vector<int> FPositions;
    int FHorsFeuilles = 0;
    bool FFait = false;
};

template <class FFolio>
void TIndexFeuille::Preparer(const TListObjet& L, const TListObjet& Feuilles, FFolio&& FolioDe)
{
    if (AJour(L, Feuilles))
        return;
    Copier(L, Feuilles);
    const int nbFeuilles = int(FFeuilles.size());
    std::vector<int> folios(FObjets.size(), -1);
    FDebuts.assign(size_t(nbFeuilles) + 1, 0);
    FHorsFeuilles = 0;
    for (size_t i = 0; i < FObjets.size(); ++i) {
        if (i + 16 < FObjets.size() && FObjets[i + 16])
            __builtin_prefetch(FObjets[i + 16]);
        if (!FObjets[i])
            continue;
        const int f = FolioDe(*FObjets[i]);
        if (f >= 0 && f < nbFeuilles) {
            folios[i] = f;
            ++FDebuts[size_t(f) + 1];
        } else {
            ++FHorsFeuilles;
        }
    }
    for (int f = 0; f < nbFeuilles; ++f)
        FDebuts[size_t(f) + 1] += FDebuts[size_t(f)];
    FPositions.assign(size_t(FDebuts.back()), 0);
    std::vector<int> suivant(FDebuts.begin(), FDebuts.end() - 1);
    for (size_t i = 0; i < folios.size(); ++i)
        if (folios[i] >= 0)
            FPositions[size_t(suivant[size_t(folios[i])]++)] = int(i);
    FFait = true;
}
