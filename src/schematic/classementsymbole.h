#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

// What a symbol is and the names it carries: the records of terminal
// designations (strips named as in French wiring practice: strip, separator,
// terminal number and an optional level), the numbering options, and the
// free procedures of naming. The questions themselves are operations of
// TSymbole, defined in classementsymbole.cpp.

/// How a terminal designation is written: strip, separator, terminal; or
/// strip, separator, terminal, separator, level.
enum TEcritureNomBorne : int32_t { enb_Simple, enb_AvecEtage };

/// A terminal designation taken apart.
struct TDesignBorne
{
    /// The separator character as a text ("#" for none).
    QString Separateur;
    /// The strip name.
    QString Bornier;
    /// The terminal number, as written.
    QString Borne;
    /// The level, 1 to 4.
    int Etage = 1;
    TEcritureNomBorne Ecriture = enb_Simple;

    friend bool operator==(const TDesignBorne&, const TDesignBorne&) = default;
};

/// The result of the analysis of a terminal designation.
enum TErreurBorne : int32_t {
    ebFR_OK,
    ebFR_PasSepara,        ///< no separator
    ebFR_PasNom,           ///< no strip name
    ebFR_PasNumBorne,      ///< no terminal number
    ebFR_NumBorneNegatif,  ///< negative terminal number
    ebFR_PasNumEtage,      ///< no level
    ebFR_EtageNonValide,   ///< level not in 1..4
    ebFR_TropSeparaIden,   ///< the same separator three times or more
    ebFR_TropSeparaDiff,   ///< different separators
    ebFR_ErreurAnalyse,    ///< cannot be analysed
};

/// The convention of designations; only the French one is analysed.
enum TPays : int32_t { pFR, pSU };

/// Index 0 "#" stands for a designation without separator (strip name
/// directly followed by the terminal number, as X12); 1 to 4 are the
/// separators a designation may use, tried in that order.
inline constexpr std::array<QChar, 5> SeparateursBorne{u'#', u'.', u'-', u':', u';'};

/// How a name, a strip or a number moves.
enum TTypeIncrement : int32_t { tiRien, tiInc, tiDec };

/// Symbols counted one by one, or grouped by product.
enum TModeGroupement : int32_t { mgSymbole, mgProduit };

/// The numbering options the numbering dialogs fill; composing a name uses
/// NbChiffre and Inverse.
struct TOptionCNom
{
    bool Actif = false;
    struct
    {
        /// Pad the number with "0" on the left up to Valeur characters.
        bool Imposer = false;
        int Valeur = 0;
    } NbChiffre;
    int Index = 0;
    int IndexSeparateur = 0;
    bool IncSiBorne = false;
    /// The number before the designator.
    bool Inverse = false;
    bool Autre = false;
};

/// The separator as a text; the empty text for "#".
QString TexteSeparateurBorne(QChar ASeparateur);

/// For a strip name of at least two characters starting with "X", its last
/// character one letter up (tiInc, from A..Y or a..y) or down (tiDec, from
/// B..Z or b..z); any other name or last character is kept.
QString IncrementerLettreBornier(const QString& ANomBornier, TTypeIncrement AInc);

/// ADesignator followed by AIndice, or AIndice followed by ADesignator when
/// Inverse; with NbChiffre.Imposer the number is padded with "0" on the left
/// up to NbChiffre.Valeur characters.
QString ComposerNomIndice(const QString& ADesignator, int AIndice, const TOptionCNom& ACNom);
