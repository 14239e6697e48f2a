/*
 * TIndexFeuille keeps object positions grouped by sheet, with FDebuts[f] marking where sheet f's
 * positions begin in FPositions. AJour trusts the index only while the stored lists still match
 * the current ones.
 */
#include "editor/indexfeuille.h"

#include "model/listobjet.h"

void TIndexFeuille::Oublier()
{
    FObjets.clear();
    FFeuilles.clear();
    FDebuts.clear();
    FPositions.clear();
    FHorsFeuilles = 0;
    FFait = false;
}

bool TIndexFeuille::AJour(const TListObjet& L, const TListObjet& Feuilles) const
{
    return FFait && L.Elements() == FObjets && Feuilles.Elements() == FFeuilles;
}

void TIndexFeuille::Copier(const TListObjet& L, const TListObjet& Feuilles)
{
    FObjets = L.Elements();
    FFeuilles = Feuilles.Elements();
}

std::span<const int> TIndexFeuille::Positions(int Folio) const
{
    // A negative folio, or one beyond the table, gets an empty span.
    if (Folio < 0 || size_t(Folio) + 1 >= FDebuts.size())
        return {};
    const int debut = FDebuts[size_t(Folio)];
    const int fin = FDebuts[size_t(Folio) + 1];
    return std::span<const int>(FPositions.data() + debut, size_t(fin - debut));
}
