#pragma once

#include "schematic/oscommand.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QStringView>
#include <cstdint>
#include <tuple>
#include <type_traits>

// The table of the fourteen object lists of a document. Each entry says where
// the list is (in the document and in a TRecordListSch), what kind of object
// it holds, how it is stored in the document file and what role it plays.
// Every operation that concerns all the lists (reading, writing, copying,
// taking over a read, the sheet operations, the per-sheet record) walks this
// table, so a list is named here and in TListesSch only. The entries are in
// the order of the sections of the document file, which the reader and the
// writer follow; the other walks do not depend on the order.

/// What a list of the document holds, for the operations that treat the lists
/// by their role.
enum class TRoleListeSch : uint8_t {
    /// The sheets themselves.
    Feuilles,
    /// Objects drawn on a sheet: they turn, count for an empty sheet and are
    /// copied with their sheet.
    Objets,
    /// Simulation command lines: they belong to a sheet (they move with it and
    /// go with it) but are not drawn, turned or copied with a sheet.
    Commandes,
};

/// How a list is stored in the document file.
enum class TFormeSection : uint8_t {
    /// One section, one object per line.
    Lignes,
    /// A section holding the count, then one numbered block per object, each
    /// read and written by the object itself.
    Blocs,
};

/// One entry of the table: a list of class L holding objects of kind T, in
/// role RoleListe, stored in the file in form Forme. Kind, role and form are part of
/// the entry's type, so that a walk compiles for each list only what applies
/// to it.
template <class L, class T, TRoleListeSch RoleListe, TFormeSection Forme = TFormeSection::Lignes>
struct TListeSch
{
    using TListe = L;
    using TObjet = T;
    static constexpr TRoleListeSch Role = RoleListe;
    static constexpr bool EnBlocs = Forme == TFormeSection::Blocs;
    /// Every list but the sheets': its objects lie on a sheet.
    static constexpr bool SurFeuille = RoleListe != TRoleListeSch::Feuilles;

    /// The list in the document (it owns its objects).
    TListeProprio<L> TListesSch<TListeProprio>::*Document;
    /// The same list in a TRecordListSch.
    L TListesSch<TListeRef>::*Record;
    /// The file section: one object per line; for a list stored in numbered
    /// blocks, the section that holds their count.
    QStringView Section;
    /// For a list stored in blocks, the header of block i is this prefix
    /// followed by i; empty for a list of one object per line.
    QStringView PrefixeBloc;
    /// What the wait window says while the section is read.
    QStringView Action;
    /// The progress bar advances with every object read.
    bool Progression;

    TListeProprio<L>& Dans(TSchema& S) const { return S.*Document; }
    const TListeProprio<L>& Dans(const TSchema& S) const { return S.*Document; }
    L& Dans(TRecordListSch& R) const { return R.*Record; }
    const L& Dans(const TRecordListSch& R) const { return R.*Record; }
};

namespace listes_sch {
using D = TListesSch<TListeProprio>;
using R = TListesSch<TListeRef>;
constexpr auto Feuilles = TRoleListeSch::Feuilles;
constexpr auto Objets = TRoleListeSch::Objets;
constexpr auto Commandes = TRoleListeSch::Commandes;
constexpr auto Blocs = TFormeSection::Blocs;
}  // namespace listes_sch

/// The fourteen lists, in the order of the document file.
inline constexpr auto ListesSch = std::make_tuple(
    TListeSch<TListFolio, TFolio, listes_sch::Feuilles, listes_sch::Blocs>{&listes_sch::D::ListFo,
                                                                           &listes_sch::R::ListFo, u"#NombreFolio",
                                                                           u"#Folio\u00B7", u"#NombreFolio", false},
    TListeSch<TListSym, TSymbole, listes_sch::Objets, listes_sch::Blocs>{&listes_sch::D::ListS, &listes_sch::R::ListS,
                                                                         u"#NombreSymbole", u"#Symbole\u00B7",
                                                                         u"#NombreSymbole", false},
    TListeSch<TListFBu, TFilBus, listes_sch::Objets>{
        &listes_sch::D::ListF, &listes_sch::R::ListF, u"#FilBus", {}, u"#FilBus", false},
    TListeSch<TListJon, TJonction, listes_sch::Objets>{
        &listes_sch::D::ListJ, &listes_sch::R::ListJ, u"#Jonction", {}, u"#Jonction", false},
    TListeSch<TListLab, TLabele, listes_sch::Objets>{
        &listes_sch::D::ListLa, &listes_sch::R::ListLa, u"#Label", {}, u"#Label", false},
    TListeSch<TListEntB, TEntreBus, listes_sch::Objets>{
        &listes_sch::D::ListE, &listes_sch::R::ListE, u"#EntreBus", {}, u"#EntreBus", false},
    TListeSch<TListTexte, TTexte,
              listes_sch::Objets>{&listes_sch::D::ListT, &listes_sch::R::ListT, u"#Texte", {}, u"#Texte", false},
    TListeSch<TListZoneTexte, TZoneTexte, listes_sch::Objets>{
        &listes_sch::D::ListZt, &listes_sch::R::ListZt, u"#ZoneTexte", {}, u"#ZoneTexte", false},
    TListeSch<TListZoneNote, TZoneNote, listes_sch::Objets>{
        &listes_sch::D::ListZn, &listes_sch::R::ListZn, u"#ZoneNote", {}, u"#ZoneNote", false},
    TListeSch<TListDst, TDessinDsT, listes_sch::Objets>{
        &listes_sch::D::ListDst, &listes_sch::R::ListDst, u"#DSansTexte", {}, u"#DSansTexte", false},
    TListeSch<TListObjetAF, TDessinDaT, listes_sch::Objets>{
        &listes_sch::D::ListDat, &listes_sch::R::ListDat, u"#DAvecTexte", {}, u"#DAvecTexte", false},
    // The wait window names this section without its "#" and counts its curves.
    TListeSch<TListDessinCourbe, TDessinCourbe, listes_sch::Objets>{
        &listes_sch::D::ListDcb, &listes_sch::R::ListDcb, u"#Courbe", {}, u"Courbe", true},
    TListeSch<TListLogoDV, TLogoDV,
              listes_sch::Objets>{&listes_sch::D::ListLo, &listes_sch::R::ListLo, u"#Logo", {}, u"#Logo", false},
    TListeSch<TListObjetAF, TOSCommand, listes_sch::Commandes>{
        &listes_sch::D::ListWc, &listes_sch::R::ListWc, u"#OstruneCommand", {}, u"#OstruneCommand", false});

inline constexpr int NbListesSch = int(std::tuple_size_v<std::remove_const_t<decltype(ListesSch)>>);
static_assert(NbListesSch == 14);

/// Calls f on every entry of the table, in file order; f takes the entry
/// (a TListeSch, each of its own type) and reaches the list in a document or
/// a record through Dans.
template <class F>
void PourChaqueListeSch(F&& f)
{
    std::apply([&f](const auto&... liste) { (f(liste), ...); }, ListesSch);
}

/// The same for the lists whose objects lie on a sheet (every list but the
/// sheets').
template <class F>
void PourChaqueListeSurFeuille(F&& f)
{
    PourChaqueListeSch([&f](const auto& liste) {
        if constexpr (std::remove_cvref_t<decltype(liste)>::SurFeuille)
            f(liste);
    });
}

/// The same for the lists of drawn objects (role Objets).
template <class F>
void PourChaqueListeObjets(F&& f)
{
    PourChaqueListeSch([&f](const auto& liste) {
        if constexpr (std::remove_cvref_t<decltype(liste)>::Role == TRoleListeSch::Objets)
            f(liste);
    });
}
