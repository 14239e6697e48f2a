#pragma once

#include "model/ancetre.h"
#include "model/listobjet.h"
#include "model/setfolio.h"

/// A drawable object that lies on one sheet of a document, named by its
/// 0-based folio index (shown 1-based to the user).
///
/// Each class is made on its folio by its own constructor; code that must
/// create an object of a class chosen at run time holds a TClasseAvecFolio
/// (see CreerAvecFolio).
class TAvecFolio : public TVisible
{
public:
    explicit TAvecFolio(int AFolio = 0) : FFolio(AFolio) {}

    int GetFolio() const { return FFolio; }
    void SetFolio(int AFolio) { FFolio = AFolio; }
    int Folio() const { return FFolio; }

    /// Copies the folio; Source must be a TAvecFolio.
    void Assign(const TAncetre& Source) override;
    /// Copies of objects moved to another sheet do nothing more here.
    void DupliquerDans(int /*FCible*/) {}

protected:
    TAvecFolio(const TAvecFolio&) = default;
    TAvecFolio& operator=(const TAvecFolio&) = default;

private:
    int FFolio;
};

/// Creates an object of a folio-bound class on a given folio.
using TClasseAvecFolio = TAvecFolio* (*)(int AFolio);

/// The TClasseAvecFolio of class T: &CreerAvecFolio<TTexte>.
template <class T>
TAvecFolio* CreerAvecFolio(int AFolio)
{
    return new T(AFolio);
}

/// A list of folio-bound objects that filters, moves and deletes them by folio.
///
/// Only EffacerFolio frees objects. Null entries are skipped. An object whose
/// folio lies outside 0..8191 belongs to no set of folios.
///
/// Classes that override one of the virtual operations bring the other
/// overloads back with `using TListObjetAF::GarderSelonFolio;` and so on.
class TListObjetAF : public TListObjetV
{
public:
    /// Clears LResult, then appends, in list order, every object whose folio
    /// is in ASetFolio; they stay in this list too.
    virtual void GarderSelonFolio(TListObjet& LResult, const TSetFolio& ASetFolio) const;
    /// Every object on AOldFolio moves to ANewFolio.
    virtual void ChangerDeFolio(int AOldFolio, int ANewFolio);
    /// Every object moves to ANewFolio.
    virtual void ChangerTousDeFolio(int ANewFolio);
    virtual int NombreObjet(int AFolio) const;
    /// Frees and deletes every object on AFolioSource (scanning from the end);
    /// answers how many were removed.
    virtual int EffacerFolio(int AFolioSource);
    /// The same for every object whose folio is in the set.
    virtual int EffacerFolio(const TSetFolio& ASetFolioSource);

    /// Deletes from this list, without freeing, every object whose folio is
    /// not in ASetFolio.
    void GarderSelonFolio(const TSetFolio& ASetFolio);
    /// The smallest folio of the objects; 2147483647 for an empty list.
    int FolioMinimum() const;
    /// Moves every object on AFolio to the end of LResult, scanning from the
    /// end, so that LResult receives them in reverse list order.
    void IsolerFolio(TListObjet& LResult, int AFolio);

protected:
    /// The entry at Index as a folio-bound object: null for a null entry,
    /// EInvalidCast for an object of another kind.
    TAvecFolio* ObjetAF(int Index) const { return Objet<TAvecFolio>(Index); }
};

/// True when the folio is a valid index and belongs to the set; the lists use
/// it so that an odd folio read from a file never reaches the bit addressing.
bool FolioMembreDuSet(int AFolio, const TSetFolio& ASet);
