#pragma once

#include "foundation/police.h"
#include "foundation/soft.h"
#include "model/avecfolio.h"
#include "model/custompf.h"
#include "model/natureobjet.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class TListeChamps;

/// The nature of a text hidden by the wiring-diagram program.
inline constexpr TNatureObjet noBZ_TexteInvisible = TNatureObjet(1);

// Single-line texts of a sheet or a title block, their common base with the
// text zones, their list, and the services that go with texts: the
// title-block field captions, the remembered texts of the text dialog and the
// duration text.

/// How a text shows: visible, or one of three invisible forms. Stored as its
/// ordinal; a value read from a file that this program does not name is kept.
enum TAttributTexte : int32_t {
    atVisible = 0,
    atInvisible_E = 1,  ///< shown framed on screen
    atInvisible_G = 2,  ///< shown greyed on screen
    atInvisible_C = 3,  ///< not shown
};

/// "Visible", "Invisible [Encadré]", "Invisible [Grisé]", "Invisible [Caché]";
/// the empty text for a value outside the four.
QString NomAttributTexte(TAttributTexte AValeur);

/// The visibility attribute of a text, with an identifier shared by related
/// texts (empty when none).
struct TRecordAttributTexte
{
    TAttributTexte Valeur = atVisible;
    QString ID;

    friend bool operator==(const TRecordAttributTexte&, const TRecordAttributTexte&) = default;
};

/// Drawing of a terminal, kept in text lines for the family's other programs.
enum TDessinBorne_NU : int32_t { dbAucun, dbTerre, dbCroixX1, dbCroixX2, dbCroixP1, dbCroixP2 };

/// Terminal information of a text: written to the file, cleared on reading,
/// used by nothing here.
struct TBorne_NU
{
    TDessinBorne_NU Dessin_NU = dbAucun;
    QString InfoSurFil_NU;

    friend bool operator==(const TBorne_NU&, const TBorne_NU&) = default;
};

/// Reads the five font fields starting at field `debut` of a record line (Nom,
/// Haut, Angle, Color, Style, as PoliceEnTexte writes them); only the four
/// style bits are kept. EListError for a short line, EConvertError for a
/// number that is not one.
TPolice LirePoliceChamps(const TListeChamps& AChamps, qsizetype debut);
/// PoliceEnTexte of the font, its name made safe for a field (TexteChampSur).
QString PoliceEnTexteSur(const TPolice& APolice);

/// The base of single-line texts and text zones: one font, one horizontal
/// alignment (0 left, 2 right, 6 centre; the position is the top of the first
/// line at that side) and the visibility attribute.
class TCustomTexte : public TCustomPF
{
public:
    explicit TCustomTexte(int AFolio = 0) : TCustomPF(AFolio) {}

    TPolice Police;
    int AlignH = 0;
    TRecordAttributTexte Attribut;

    /// The folio, Pos, the font, the alignment and the attribute; Source must
    /// be a TCustomTexte.
    void Assign(const TAncetre& Source) override;

    /// Visible, empty ID.
    void InitAttribut() { Attribut = TRecordAttributTexte(); }
    bool IsAttributVisible() const { return Attribut.Valeur == atVisible; }
    bool IsAttributInvisible_E() const { return Attribut.Valeur == atInvisible_E; }
    bool IsAttributInvisible_G() const { return Attribut.Valeur == atInvisible_G; }
    bool IsAttributInvisible_C() const { return Attribut.Valeur == atInvisible_C; }
    /// Shown on screen: every attribute below atInvisible_C.
    bool IsVisibleEcran() const { return Attribut.Valeur < atInvisible_C; }
    bool IDValide() const { return !Attribut.ID.isEmpty(); }
    /// The ID equals AID exactly.
    bool HasID(const QString& AID) const { return Attribut.ID == AID; }
    /// "Attribut: <name>, ID: <ID>"
    QString TexteAttribut() const;

    /// Adds the font name to the list unless it holds it (any case).
    void AddPolice(QStringList& AListePolice) const;
    /// When the font is not installed, its name becomes ANewPolice.
    void RemplacerPoliceAbs(const QString& ANewPolice);

    /// The width of one line of text in this font, in document units: the text
    /// measured at a pixel height of Haut, scaled back to Haut; 0 when
    /// nothing can be measured.
    int LargeurLigne(const QString& ALigne) const;

protected:
    TCustomTexte(const TCustomTexte&) = default;
    TCustomTexte& operator=(const TCustomTexte&) = default;
};

/// A single-line text on a sheet or in a title block. Text[0] is the text
/// shown; Text[1] the title-block variant (a field's label or template). A
/// title-block field has IndexChamp 0 to 41 and its shown value is computed by
/// the document; an ordinary text has -1.
class TTexte : public TCustomTexte
{
public:
    /// On folio AFolio at (0, 0): the distributor's name, the default font at
    /// height 400, left-aligned, not a field, ordinary, visible.
    explicit TTexte(int AFolio = 0);
    /// Those values; not a field, ordinary, visible.
    TTexte(int AFolio, TPoint APos, const QString& AText0, const QString& AText1, int AAlign, const TPolice& APolice);
    /// Folio 0, then Lire.
    explicit TTexte(const QString& LigneFichier);

    std::array<QString, 2> Text;
    int IndexChamp = -1;
    TNatureObjet NatureObjet = noNone;
    TBorne_NU Borne_NU;

    /// Reads a record line (see EcrireFichier). Lines of 13 to 17 fields,
    /// written before the attribute existed, read as visible with an empty
    /// ID. The terminal information is cleared whatever the line holds.
    /// EListError for fewer than 13 fields, EConvertError for a number that is
    /// not one; the text is unchanged then.
    void Lire(const QString& ALigneFichier);
    /// "X·Y·Text0·Text1·folio·AlignH·Nom·Haut·Angle·Color·Style·IndexChamp·
    /// Nature·Dessin_NU·InfoSurFil_NU·Attribut·ID·0·". The texts, the ID and
    /// the font name are written through TexteChampSur, so the line always
    /// reads back as one text. The nature is read as its low byte.
    QString EcrireFichier() const;

    /// Every field; Source must be a TTexte.
    void Assign(const TAncetre& Source) override;
    TTexte* Dupliquer() const override;
    /// Scales the position, then the font height.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// Turns the position about Paxe; the font angle turns with it
    /// (Angle - Angle of the turn, reduced modulo 360).
    void Tourner(TPoint Paxe, int Angle) override;
    /// Turns the text by 45 degrees clockwise about its own position.
    void Tourner45();

    bool IsHorizontal() const { return Police.Angle == 0; }
    bool IsVertical() const { return Police.Angle == 90; }
    bool IsChamp() const { return IndexChamp != -1; }
    /// Text[0] is empty or made only of blanks.
    bool IsVide() const;
    bool IsInvisible() const { return NatureObjet == noBZ_TexteInvisible; }
    bool IsVisible() const { return NatureObjet == noNone; }
    void ModifierInvisible(bool AInvisible) { NatureObjet = AInvisible ? noBZ_TexteInvisible : noNone; }

    /// Text[1] = Text[0].
    void ConvertirEnCartouche() { Text[1] = Text[0]; }
    void CopierT0DansT1() { Text[1] = Text[0]; }
    void ViderT1() { Text[1].clear(); }
    /// Exchanges both texts with those of T.
    void PermuterTexte(TTexte& T);

    /// The whole font and the alignment.
    void ModifierPolice(const TPolice& ANewPolice, int ANewAlign);
    /// The font name and the alignment only.
    void ModifierPolice_Nom_Align(const TPolice& ANewPolice, int ANewAlign);
    /// Height, angle, colour and style; not the name.
    void ModifierPolice_Autre(const TPolice& ANewPolice);

    /// The width of Text[0] in document units.
    int TailleX() const;
    /// The box of the text: Haut high below the position and TailleX long on
    /// the side of the alignment; a vertical text (angle 90) the same turned,
    /// reading upwards. An alignment other than 0, 2 and 6 leaves the start
    /// coordinate (Xmin, or Ymin for a vertical text) as the caller passed it.
    /// EIntOverflow when a side does not fit.
    void CalculerTaille(TTaille& Taille) const;

    /// "{caption}" of the text's field: for QV the 42-row table, an index above
    /// 999 or negative giving "{Folio: Nom du folio <ATexteFolio>}"; for DV the
    /// 21-row table; the empty text for other products. ERangeError for an
    /// index outside the table.
    QString TexteChamp(const QString& ATexteFolio, TSoft ASoft) const;
    /// The information line of the text.
    QString TexteInfo(const QString& ATexteFolio) const;

protected:
    TTexte(const TTexte&) = default;
    TTexte& operator=(const TTexte&) = default;
};

/// The texts of a document, of a title block or of a reference frame, each of
/// which holds them in an owning list (TListeProprio). Null entries are
/// skipped everywhere.
class TListTexte : public TListObjetAF
{
public:
    using TListObjet::FreeDelete;

    TTexte* Texte(int Index) const { return Objet<TTexte>(Index); }

    /// ConvertirEnCartouche of every ordinary text (noNone) on AFolio.
    void ConvertirTexteEnCartouche(int AFolio);
    void CopierT0DansT1();
    void ViderT1();
    /// The texts on AFolio with that nature.
    int NbObjet(int AFolio, TNatureObjet ANatureObjet) const;
    /// Frees and removes, from the end, every text of that nature.
    void FreeDelete(TNatureObjet ANatureObjet);
    /// Fields 18 to 20 (revision dates).
    int NbChampDateActualisable() const;
    /// Fields 14 to 16 (creation dates).
    int NbChampDateDeCreation() const;
    /// Texts on a folio of the set whose ID is AID.
    int NbID(const TSetFolio& ASetFolio, const QString& AID) const;
    /// The first text whose Text[0] is the integer ANumero; null when none.
    TTexte* NumeroPresent(int ANumero) const;

    /// Appends to LCible the texts whose attribute is AAttribut (ASelection
    /// 1) or whose ID is AID (ASelection 2); nothing for another selection.
    void SelectionnerAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID, TListObjet& LCible) const;
    /// Sets the attribute (ASelection 1) or the ID (2) of every text.
    void ModifierAttribut(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID);

    void ModifierPolice(const TPolice& ANewPolice, int ANewAlign);
    void ModifierPolice_Nom_Align(const TPolice& ANewPolice, int ANewAlign);
    void ModifierPolice_Autre(const TPolice& ANewPolice);
    void ModifierCouleur(TColor ANewColor);
    void ModifierInvisible(bool AInvisible);

    /// The font names of the texts on a folio of the set, each once.
    void AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const;
    void RemplacerPoliceAbs(const QString& ANewPolice);
    /// One entry of ListePoliceAbsente per text whose font is not installed.
    void VerifierPoliceAbs() const;

    /// 1 Pos.Y, 2 Text[0], 3 Text[1], 4 Text[0] as numbered names, 5 folio,
    /// 6 font name, 7 attribute, 8 ID (texts ignoring case); equal keys keep
    /// their order, null entries come first; other codes change nothing.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
};

// ---- Title-block fields ----------------------------------------------------

/// Number of title-block fields a text may be (IndexChamp 0 to 41).
inline constexpr int NbChampCartouche = 42;
/// The captions of the 42 title-block fields, by IndexChamp.
const std::array<QString, 42>& NomsChampsCartouche();
/// The 21 sheet-wording captions offered by the field-insertion dialog.
const std::array<QString, 21>& NomsChampsCartoucheFeuille();

// ---- Remembered texts of the text dialog -----------------------------------

/// The 15 remembered texts, entry 1 (the most recent) at index 0; all empty
/// at start.
extern std::array<QString, 15> TextesMemorises;

/// Puts AText first unless an entry equals it ignoring case; the oldest entry
/// is lost.
void MemoriserTexte(const QString& AText);
/// Writes each non-empty entry i under the key "tmt" + (i - 1) of the section;
/// the keys of empty entries are neither written nor removed.
void SauverTextesMemorises(const QString& AFichierIni, const QString& ASection);
/// When the file exists, each entry takes its key's value (empty when absent).
void ChargerTextesMemorises(const QString& AFichierIni, const QString& ASection);
/// Appends the non-empty entries, in order, to the items of a combo box; the
/// caller puts back the text its combo box showed.
void RemplirComboTextesMemorises(QStringList& AItems);

/// "<h>h <m>mn <s>s": 3725 gives "1h 2mn 5s".
QString TexteDuree(int ASecondes);
