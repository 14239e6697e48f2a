/*
 * Folio filtering for lists of folio-carrying objects. Each list method walks the entries through
 * ObjetAF and skips null results. Matching is either an exact folio or membership in a folio set,
 * and the set test goes through FolioMembreDuSet. Removals walk from the end so that deleting an
 * entry never shifts the ones still to visit.
 */
#include "model/avecfolio.h"

#include <algorithm>
#include <climits>

bool FolioMembreDuSet(int AFolio, const TSetFolio& ASet)
{
    // Folios outside 0..8191, negative ones included, never count as members, whatever the set
    // holds.
    return AFolio >= 0 && AFolio < 8192 && FolioDansSet(AFolio, ASet);
}

// ---- TAvecFolio -------------------------------------------------------------

void TAvecFolio::Assign(const TAncetre& Source)
{
    FFolio = TranstypageVerifie<TAvecFolio>(Source).FFolio;
}

// ---- TListObjetAF -----------------------------------------------------------

void TListObjetAF::GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const
{
    // Cleared first, so LResult holds only the matches of this call.
    LResult.Clear();
    for (int i = 0; i < Count(); ++i) {
        TAvecFolio* o = ObjetAF(i);
        if (o && FolioMembreDuSet(o->GetFolio(), ASetFolio))
            LResult.Add(o);
    }
}

void TListObjetAF::ChangerDeFolio(int AOldFolio, int ANewFolio)
{
    for (int i = 0; i < Count(); ++i) {
        TAvecFolio* o = ObjetAF(i);
        if (o && o->GetFolio() == AOldFolio)
            o->SetFolio(ANewFolio);
    }
}

void TListObjetAF::ChangerTousDeFolio(int ANewFolio)
{
    for (int i = 0; i < Count(); ++i)
        if (TAvecFolio* o = ObjetAF(i))
            o->SetFolio(ANewFolio);
}

int TListObjetAF::NombreObjet(int AFolio) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TAvecFolio* o = ObjetAF(i);
        if (o && o->GetFolio() == AFolio)
            ++n;
    }
    return n;
}

int TListObjetAF::EffacerFolio(int AFolioSource)
{
    int n = 0;
    // Walks backwards so that FreeDelete leaves the unvisited lower indices in place.
    for (int i = Count() - 1; i >= 0; --i) {
        const TAvecFolio* o = ObjetAF(i);
        if (o && o->GetFolio() == AFolioSource) {
            FreeDelete(i);
            ++n;
        }
    }
    return n;
}

int TListObjetAF::EffacerFolio(const TSetFolio& ASetFolioSource)
{
    int n = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        const TAvecFolio* o = ObjetAF(i);
        if (o && FolioMembreDuSet(o->GetFolio(), ASetFolioSource)) {
            FreeDelete(i);
            ++n;
        }
    }
    return n;
}

void TListObjetAF::GarderSelonFolio(const TSetFolio& ASetFolio)
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TAvecFolio* o = ObjetAF(i);
        if (o && !FolioMembreDuSet(o->GetFolio(), ASetFolio))
            Delete(i);
    }
}

int TListObjetAF::FolioMinimum() const
{
    // Returns INT_MAX when the list is empty or ObjetAF gives null for every entry.
    int m = INT_MAX;
    for (int i = 0; i < Count(); ++i)
        if (const TAvecFolio* o = ObjetAF(i))
            m = std::min(m, o->GetFolio());
    return m;
}

void TListObjetAF::IsolerFolio(TListObjet& LResult, int AFolio)
{
    // Walking backwards adds the matches to LResult in reverse list order, each one before Delete
    // removes it from this list.
    for (int i = Count() - 1; i >= 0; --i) {
        TAvecFolio* o = ObjetAF(i);
        if (o && o->GetFolio() == AFolio) {
            LResult.Add(o);
            Delete(i);
        }
    }
}
