/*
 * The window's search methods hand each hit test to one TRecherche, created on first use and kept
 * in FRecherche. Most calls pass the document and a TVueRecherche snapshot of zoom, PasReal,
 * scroll position and Accro, built anew at each call. The cadre, graphisme, entre-bus, label,
 * jonction and wire-count searches take only the document and the point. ChercherSymbole also
 * records the found symbol's index in Ind1.
 */
#include "editor/child.h"

#include "editor/recherche.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/schema.h"

// The window's searches: its view and document handed to the searches of
// recherche.h, which keep their measures between calls.

TRecherche& TChild::Recherche()
{
    // Built on the first search and reused by every later one, so what it keeps between calls
    // survives for the window's life.
    if (!FRecherche)
        FRecherche = std::make_shared<TRecherche>();
    return *FRecherche;
}

TVueRecherche TChild::VueRecherche() const
{
    // Rebuilt at every call rather than stored, so a search after a zoom or a scroll always
    // measures with the current view.
    TVueRecherche v;
    v.Zoom = Zoom;
    v.PasReal = PasReal;
    v.PositionH = PositionH();
    v.PositionV = PositionV();
    v.Accro = Accro;
    return v;
}

TBroche* TChild::ChercherBroche(TPoint Pg, int& IndSym, bool SurTrait, int& IndBro)
{
    return Recherche().ChercherBroche(*Sch, VueRecherche(), Pg, IndSym, SurTrait, IndBro);
}

TBroche* TChild::ChercherNomBroche(TPoint Pe, TSymbole*& Sym)
{
    return Recherche().ChercherNomBroche(*Sch, VueRecherche(), Pe, Sym);
}

TBroche* TChild::ChercherNumBroche(TPoint Pe, TSymbole*& Sym)
{
    return Recherche().ChercherNumBroche(*Sch, VueRecherche(), Pe, Sym);
}

TSymbole* TChild::ChercherChamp(TPoint Pe, int& NumChamp)
{
    return Recherche().ChercherChamp(*Sch, VueRecherche(), Pe, NumChamp);
}

TSymbole* TChild::ChercherCadreSymbole(TPoint Pg)
{
    return Recherche().ChercherCadreSymbole(*Sch, Pg);
}

TSymbole* TChild::ChercherGraphismeSymbole(TPoint Pg)
{
    return Recherche().ChercherGraphismeSymbole(*Sch, Pg);
}

TSymbole* TChild::ChercherImageSymbole(TPoint Pe)
{
    return Recherche().ChercherImageSymbole(*Sch, VueRecherche(), Pe);
}

TSymbole* TChild::ChercherSymbole(TPoint Pg, TPoint Pe, int& IndBro, int& NumChamp, bool AvecTextes)
{
    // -1 means no index came back: Ind1 changes only on an index of 0 or more, so a miss leaves
    // the previous Ind1 in place.
    int indSym = -1;
    TSymbole* s = Recherche().ChercherSymbole(*Sch, VueRecherche(), Pg, Pe, indSym, IndBro, NumChamp, AvecTextes);
    if (indSym >= 0)
        Ind1 = indSym;
    return s;
}

TDessinDaT* TChild::ChercherDat(TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre)
{
    return Recherche().ChercherDat(*Sch, VueRecherche(), Pg, Pe, Pos, Genre);
}

bool TChild::PointSurDat(TPoint Pe, const TDessinDaT& D)
{
    return Recherche().PointSurDat(VueRecherche(), Pe, D);
}

TDessinDsT* TChild::ChercherDst(TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre)
{
    return Recherche().ChercherDst(*Sch, VueRecherche(), Pg, Pe, Pos, Genre);
}

bool TChild::PointSurDst(TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre, const TDessinDsT& D)
{
    return Recherche().PointSurDst(VueRecherche(), Pg, Pe, Pos, Genre, D);
}

TDessinDsT* TChild::ChercherDstCartouche(TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre)
{
    return Recherche().ChercherDstCartouche(*Sch, VueRecherche(), Pg, Pe, Pos, Genre);
}

TCustomCourbe* TChild::ChercherCourbe(TPoint Pg, TPositionSD& Pos)
{
    return Recherche().ChercherCourbe(*Sch, VueRecherche(), Pg, Pos);
}

bool TChild::PointSurCourbe(TPoint Pg, const TCustomCourbe& C, TPositionSD& Pos) const
{
    // A static call on the class, so it needs no searcher instance and does not create one, which
    // lets this method stay const.
    return TRecherche::PointSurCourbe(VueRecherche(), Pg, C, Pos);
}

TFilBus* TChild::ChercherBus(TPoint Pg, TPositionSD& Pos)
{
    return Recherche().ChercherBus(*Sch, VueRecherche(), Pg, Pos);
}

TFilBus* TChild::ChercherFil(TPoint Pg, TPositionSD& Pos)
{
    return Recherche().ChercherFil(*Sch, VueRecherche(), Pg, Pos);
}

TEntreBus* TChild::ChercherEntreBus(TPoint Pg, TPositionSD& Pos)
{
    return Recherche().ChercherEntreBus(*Sch, Pg, Pos);
}

int TChild::NombreFilsAuPoint(TPoint Pg)
{
    return Recherche().NombreFilsAuPoint(*Sch, Pg);
}

TLabele* TChild::ChercherLabel(TPoint Pg)
{
    return Recherche().ChercherLabel(*Sch, Pg);
}

TJonction* TChild::ChercherJonction(TPoint Pg)
{
    return Recherche().ChercherJonction(*Sch, Pg);
}
