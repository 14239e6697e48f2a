#pragma once

#include "foundation/types.h"
#include "model/listobjet.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TBroche;
class TFilBus;
class TListBro;
class TListEntB;
class TListFBu;
class TListJon;
class TListSym;
class TSymbole;
struct TIndexRech;
enum class TModeVRE : uint8_t;

// Net tracing: how the nets of a document are found.
//
// Every object that can carry a connection becomes a tracing item (TRech): a
// wire or bus, each pin contact of a terminal or current probe, a supply and a
// bus entry. Items are made by TListRech::Init in a fixed order (wires and
// buses in list order, then terminals and probes, supplies, bus entries), and
// two items are joined by TRech::RelieA: their wires are connected (a shared
// end, or a T or X joint at a junction), or both carry names and share one.
// A net is the closure of that rule from one item, in order of discovery: the
// item, then the items it joins in list order, then those joined to each of
// them in turn, and so on (a breadth-first walk). Nets are taken one after the
// other from the first remaining item, and numbered 1, 2, 3... in that order,
// so numbers and names are the same on every run.
//
// The search is indexed rather than pairwise: the items are grouped once by
// shared end point (same sheet), by junction point lying on their wire, and by
// net name; growing a net looks only at the groups of the item being visited,
// sorts those candidates by list position and applies the exact rule to each.
// Every pair the rule can join shares one of these groups (a shared end; a T
// or X joint only counts where a junction lies, on both wires), so the
// candidates always include every item the rule accepts and the nets, their
// order, numbers and names are exactly those of a pairwise fixed-point search,
// at a cost close to linear in the size of the document. A group of shared
// ends or of one name is a clique of the rule: once visited it is done for the
// whole net, which keeps a net of thousands of same-named items linear too.
//
// Tracing never changes the document: the connection tests work on copies of
// the wire ends, never by reordering the wires of the document.

/// One tracing item: a wire, bus, terminal or probe contact, supply or bus
/// entry, with the net names it carries.
///
/// An item either carries both names or none that joins: two items join by
/// name only when all four names are non-empty.
class TRech : public TAncetre
{
public:
    /// With ACreateFil a new zero-length wire of sheet 0 is made for the item
    /// (FilCree), the caller setting its ends and sheet.
    explicit TRech(bool ACreateFil = false);
    ~TRech() override;
    TRech(const TRech&) = delete;
    TRech& operator=(const TRech&) = delete;

    /// Fil is the item's own wire.
    bool FilCree() const { return FFilPropre && Fil == FFilPropre.get(); }
    /// The segment that places the item: a document wire or bus (referenced),
    /// or the item's own zero-length wire.
    TFilBus* Fil = nullptr;
    QString Label1;
    QString Label2;
    /// The document object the item stands for (wire or bus, symbol, bus
    /// entry); referenced.
    TAncetre* ObjetDV = nullptr;
    /// The item has no place on its sheet: it joins by name only and never
    /// touches a pin (the CMOS and TTL supplies, whose kind gives no pin
    /// position; their wire sits at the symbol's origin for the consumers
    /// that ask a net for its sheet).
    bool SansPosition = false;

    /// Both names are non-empty.
    bool Nomme() const { return !Label1.isEmpty() && !Label2.isEmpty(); }
    /// The connection rule: both items have a placed wire and they are
    /// connected (same sheet; a shared end, or a T or X joint at a junction of
    /// LJ), or all four names are non-empty and one of this item's names
    /// equals one of Rx's, case counted. Nothing is reordered.
    bool RelieA(const TRech& Rx, const TListJon& LJ) const;

private:
    friend struct TIndexRech;
    /// The item's own wire, freed with it.
    std::unique_ptr<TFilBus> FFilPropre;
    /// The search index that last numbered the item, and its id there.
    mutable const TIndexRech* FIndex = nullptr;
    mutable int FId = -1;
};

struct TIndexBrochesRech;

/// A list of tracing items: the tracing list built by Init, or a net taken
/// from it.
///
/// Ownership follows the object lists: the list filled by Init owns its
/// items (its builder holds it as a TListeProprio, which frees those that
/// PourChaqueReseau or BrocheUnReseau did not consume); a net list only
/// references items.
///
/// The search index is built at the first search and kept while the list is
/// changed only through the operations of this class. A caller that renames
/// items or changes the list through the base operations after a search calls
/// IndexPerime (the base count is checked, so adding or removing items is
/// noticed anyway).
class TListRech : public TListObjet
{
public:
    TListRech();
    ~TListRech() override;

    /// The symbols given to Init (referenced): the pins of a net are found
    /// among them.
    const TListSym* LSymbole = nullptr;
    /// The junctions given to Init (referenced).
    const TListJon* LJonction = nullptr;

    /// The item at Index (EListError outside the list).
    TRech* Rech(int Index) const { return Objet<TRech>(Index); }

    /// Builds the items, appended to the list in the order that numbers the
    /// nets: wires and buses of LF0 (named by the first two labels of LL0 on
    /// them), the contacts of terminals and, while checking (SondesIReliees
    /// of AMode), of current probes (named "#Symbole" + their index in LS0),
    /// the supplies (named by field 1) and the bus entries of LE0 (named by
    /// their text). The mode is all tracing reads besides its lists.
    void Init(const TListSym& LS0, const TListFBu& LF0, const TListJon& LJ0, const TListObjet& LL0,
              const TListObjet& LE0, TModeVRE AMode);

    /// Clears LResultR and fills it with the net of RechX, RechX first, in
    /// order of discovery among the items of this list. LResultR takes this
    /// list's symbols and junctions and references the items.
    void ChercherReseau(TRech* RechX, TListRech& LResultR) const;
    /// Clears LResultBroche, grows the net of RechX, appends its pins
    /// (BrocheDuReseau), then takes the net's items out of this list and frees
    /// them.
    void BrocheUnReseau(TRech* RechX, TListBro& LResultBroche);
    /// Called on a net: appends to LResultBroche, once each, every drawn pin of
    /// a non-supply symbol of LSymbole lying at an end of a placed wire of the
    /// net on the symbol's sheet; symbols in LSymbole order, pins in pin
    /// order. LResultBroche is not cleared.
    void BrocheDuReseau(TListBro& LResultBroche) const;
    /// Null when B is not drawn; else the first item whose placed wire lies on
    /// S's sheet with an end at B's position (a pin inside a wire's span does
    /// not count); null when none.
    TRech* BrocheRelieAuReseau(const TSymbole& S, const TBroche& B) const;
    /// The first non-empty name in list order, Label1 before Label2; empty when
    /// none.
    QString LabelDuReseau() const;
    /// The items with a document wire (not their own) strictly longer than
    /// ALongueur.
    int NbFilSupLongueur(int ALongueur) const;
    /// The first item whose Fil is Fx; null when none.
    TRech* RechDuFil(const TFilBus* Fx) const;
    /// Appends to LResultF the document wires and buses of the net of Fx's
    /// item that it does not hold yet; nothing for a wire without an item.
    void ChercherReseauFil(const TFilBus* Fx, TListFBu& LResultF) const;
    /// The same, sorting the document objects of the net by kind into the
    /// three lists (symbols, wires and buses, bus entries), each once.
    void ChercherReseauFil(const TFilBus* Fx, TListSym& LResultS, TListFBu& LResultF, TListEntB& LResultE) const;

    /// Enumerates every net in order: while items remain, the first one's net
    /// is grown, numbered (1, 2, 3, ...) and handed to AUtiliser, then taken
    /// out of the list and its items freed. The net list handed over
    /// references the items, has this list's symbols and junctions, and must
    /// not outlive the call; AUtiliser must not change this list. Answers the
    /// number of nets; the list is empty afterwards (also when AUtiliser
    /// throws: the nets not yet handed over are freed too).
    int PourChaqueReseau(const std::function<void(int ANumero, TListRech& AReseau)>& AUtiliser);

    /// Every item name equal to AAncien, case ignored, becomes ANouveau.
    void RemplacerNomSansCasse(const QString& AAncien, const QString& ANouveau);
    /// Drops the search indexes; the next search rebuilds them.
    void IndexPerime() const;

private:
    TIndexRech& IndexAJour() const;
    const TIndexBrochesRech& IndexBrochesAJour() const;
    /// The search from RechX among the live items of AIndex: the items found,
    /// RechX first, and their ids (-1 for RechX when it is not in the index).
    void Parcourir(TIndexRech& AIndex, TRech* RechX, std::vector<TRech*>& AResultat, std::vector<int>& AIds) const;
    /// Takes the items out of the list (one pass) and frees them.
    void EnleverEtLiberer(const std::vector<TRech*>& AItems);

    mutable std::shared_ptr<TIndexRech> FIndex;
    mutable std::shared_ptr<TIndexBrochesRech> FIndexBroches;
};
