#pragma once

#include "model/ancetre.h"
#include "model/listobjet.h"

#include <QString>
#include <array>
#include <cstdint>

class TListeChamps;

// Contacts of cross references: what a master symbol (a relay coil, for
// instance) offers its slave symbols, and the texts of contact senses and
// kinds.

/// Sense of a contact: none, normally open, normally closed. A value read
/// from a file that names none is held and written back as it was.
enum TPosRefCroise : int32_t { pNone, pNO, pNC };

/// "Néant", "Contact N.O.", "Contact N.C."; the empty text for another value.
QString TextePosRefCroise(TPosRefCroise APos);

/// One kind of contact: its text and its abbreviation.
struct TTypeContact
{
    QString Texte;
    QString Abreviation;
};

/// Number of contact kinds (indexes 0 to 9).
inline constexpr int NbTypeContact = 10;
/// The contact kinds by index: "Néant" (no abbreviation), "Puissance" P,
/// "Temporisé" T, "Temporisé décalé" TD, "Temporisé Repos" TR, "Temporisé
/// Travail" TT, "Clignotant" C, "Décalé" D, "Autre" A, "Spécial" S.
const std::array<TTypeContact, NbTypeContact>& TabTypeContact();
/// The kind at AIndex; ERangeError outside 0..9 (a kind read from a file is
/// checked where its text is wanted).
const TTypeContact& TypeContact(int AIndex);

/// A contact: its sense, its terminal text, its kind (an index into
/// TabTypeContact) and its position text.
class TContact : public TAncetre
{
public:
    TContact() = default;
    TContact(TPosRefCroise ATypNoNc, const QString& ABorne, int ATypCta, const QString& APosition);
    /// A contact from its line (see EcrireFichier): EListError for fewer than
    /// four fields, EConvertError for a number that is not one.
    explicit TContact(const QString& LigneFichier);
    /// A contact from the four fields starting at ADebut of a line that holds
    /// several (the cross-reference line).
    TContact(const TListeChamps& AChamps, qsizetype ADebut);

    TPosRefCroise TypNoNc = pNone;
    QString Borne;
    int TypCta = 0;
    QString Position;

    /// "TypNoNc·Borne·TypCta·Position·0·"; the texts go through TexteChampSur.
    QString EcrireFichier() const;

    /// Every field; Source must be a TContact.
    void Assign(const TAncetre& Source) override;
    TContact* Dupliquer() const override;

    /// 0: "<sense> - <kind> - <terminal>"; 1: "NO/NC=<sense>, Type=<kind>,
    /// Borne=<terminal>, Pos.=<position>"; the empty text for another code.
    /// ERangeError when the kind is outside 0..9.
    QString TexteInfo(int ACode) const;

protected:
    TContact(const TContact&) = default;
    TContact& operator=(const TContact&) = default;
};

/// A list of contacts; a symbol or a cross reference holds its own in an
/// owning list (TListeProprio). Null entries are skipped.
class TListContact : public TListObjetV
{
public:
    /// The entry at Index as a contact; EListError outside 0..Count-1.
    TContact* Contact(int Index) const { return Objet<TContact>(Index); }

    /// 1 sorts by terminal text as numbered names (prefix, then trailing
    /// number), then by position text ignoring case; equal keys keep their
    /// order. Other codes leave the order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha = taIgnore) override;
};
