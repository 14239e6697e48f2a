#pragma once

#include "foundation/types.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TAncetre;
class TFilBus;
class TSchema;

// What a move of a sheet's wiring takes along, and what its put-down may not
// cut. The move tool (a symbol carried with its wires, a wire, bus, junction
// or label dragged) and the block move share these rules; they read and
// change the document alone.
//
// The followers: a label or bus entry lying on a wire or bus that a move
// changes goes with it, and so does a node (the ends of wires that stay and
// the junctions at one point inside the span of a horizontal or vertical
// moved wire), across with that wire. Where the rule cannot keep one (a T on
// a wire gone aslant, a bus entry on a bus shortened past it), the put-down
// of a carried symbol or of a moved block is refused: the links around the
// moved wiring are noted at the pick and traced again at the put-down. Only
// that neighbourhood is traced, so that a pick and a put-down cost what the
// moved wiring touches, not what the sheet holds. A pin (or supply) that
// merely touched a pin of a moving symbol is no link to keep: nothing
// follows a pin without a wire, so parting them is the user's own edit.

/// What lies on a wire or bus that a move changes and goes with it, so that
/// it stays on it: a label, a bus entry, or a node (the ends of other wires
/// and the junctions at one point inside the wire's span). Indexes into the
/// document's lists; the places at the pick.
struct TSuiveurFil
{
    enum TGenre {
        Label,   ///< in ListLa
        Entree,  ///< a bus entry, in ListE
        Noeud,
    };
    TGenre Genre = Label;
    /// The entry's end A2 lies on a bus; else its end A1 on a wire.
    bool SurBus = false;
    int Index = 0;
    /// The wire or bus it lies on, in ListF, and its ends at the pick.
    int Fil = 0;
    TPoint FilA1, FilA2;
    /// The point lying on the wire (the label's anchor, the entry's end, the
    /// node), and the entry's two ends.
    TPoint Point, A1, A2;
    /// A node's wires ending there (in ListF; true: by their end A2), its
    /// junctions (in ListJ), and the wires running through it that stay, on
    /// which it must still lie to follow.
    std::vector<std::pair<int, bool>> Bouts;
    std::vector<int> Jonctions;
    std::vector<int> Passants;
};

/// What lies on the wires and buses of AFils (all of one sheet): the nodes
/// where wires that stay end or junctions lie inside the span of a horizontal
/// or vertical one, then the labels and bus entries on those and on the
/// wires ending at the nodes, but on nothing the move leaves in place
/// (another wire or bus; for an entry, a pin). ASauf: the objects that move
/// on their own (symbols, junctions, labels, bus entries).
std::vector<TSuiveurFil> ChercherSuiveurs(const TSchema& S, const std::vector<const TFilBus*>& AFils,
                                          const std::unordered_set<const TAncetre*>& ASauf);

/// Each follower put back on its wire as the wire now lies; a node only where
/// it still lies on the wire and on the wires running through it, otherwise
/// at its place.
void PlacerSuiveurs(TSchema& S, const std::vector<TSuiveurFil>& ASuiveurs);

/// Where a point P lying on the segment A1-A2 goes when the segment becomes
/// B1-B2, so that it still lies on it: an end goes with its end; on a segment
/// moved whole, P moves with it; on one that stays horizontal (or vertical),
/// P follows its line across and keeps its place along it, or the nearer end
/// when the segment no longer reaches that far; otherwise P keeps its share
/// of the way from one end to the other.
TPoint PointSuivant(TPoint P, TPoint A1, TPoint A2, TPoint B1, TPoint B2);

/// The links on one sheet around the wiring a move changes, as they were at
/// the pick.
struct TLiaisonsFeuille
{
    int Folio = -1;
    /// The objects traced, by their indexes in the document's lists (ListF,
    /// ListJ, ListLa, ListE, ListS), in list order: the wires and buses the
    /// move changes and those that touch them or an object moving on its
    /// own, the junctions, labels and bus entries on those or moving, and
    /// the symbols that stay with a pin on them, unless a pin of theirs
    /// touches a moving symbol.
    std::vector<int> Fils, Jonctions, Labels, Entrees, Symboles;
    /// Each pin, wire, bus, bus entry and supply or terminal symbol (by
    /// address) and each name with the number of its net among those objects.
    std::unordered_map<std::uintptr_t, int> Objets;
    std::unordered_map<QString, int> Noms;
    /// The labels lying on a wire or bus and the bus entries ending on a
    /// horizontal or vertical bus, sorted.
    std::vector<std::uintptr_t> Poses;
};

/// The links around the move of AFils and of the objects ABougent that move
/// on their own (symbols, junctions, labels, bus entries) on sheet AFolio,
/// the wires whose ends follow the nodes of ASuiveurs included.
TLiaisonsFeuille ReleverLiaisons(const TSchema& S, int AFolio, const std::vector<const TFilBus*>& AFils,
                                 const std::vector<TSuiveurFil>& ASuiveurs,
                                 const std::unordered_set<const TAncetre*>& ABougent);

/// Something that was joined in AAvant is no longer (a net among its objects
/// split, a label off its wire, a bus entry off its bus); a merge of nets is
/// no split.
bool LiaisonCoupee(const TSchema& S, const TLiaisonsFeuille& AAvant);
