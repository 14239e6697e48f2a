/*
 * Keeps a set of sheet indexes as bits in the words 0 to 255 of Mots and turns it into display
 * texts, into a stored text and back. Adresse maps an index to a word counted from the end of the
 * array and a bit in it; every single-sheet operation goes through it and so throws ERangeError
 * for an index outside. The scans for first, last, next, previous and the texts visit 0 to
 * FolioMaxParcouru only. Stored indexes are zero-based, displayed numbers one-based;
 * LireSetFolioCle reads a stored set from an INI file with a default.
 */
#include "model/setfolio.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "foundation/nombres.h"
#include "foundation/textes.h"

#include <algorithm>
#include <bit>

namespace {

/// The word and bit of a folio; ERangeError when the word lies outside the set.
void Adresse(int AFolio, int& mot, uint32_t& masque)
{
    // Example: sheet 0 is word 255 bit 0, sheet 33 word 254 bit 1, sheet 8191 word 0; sheet 8192
    // gives word -1 and throws.
    mot = 255 - AFolio / 32;  // C++ division truncates toward zero, as the stored layout expects
    if (mot < 0 || mot > 255)
        throw ERangeError();
    masque = uint32_t(1) << (AFolio & 31);
}

}  // namespace

void ViderSetFolio(TSetFolio& ASet)
{
    ASet.Mots.fill(0);
}

void InitSetFolio(int AFolio, TSetFolio& ASet)
{
    // The set is emptied first, so when the index is out of range it is left empty as the
    // exception leaves.
    ViderSetFolio(ASet);
    AjouterFolioAuSet(AFolio, ASet);
}

void AjouterFolioAuSet(int AFolio, TSetFolio& ASet)
{
    int mot;
    uint32_t masque;
    Adresse(AFolio, mot, masque);
    ASet.Mots[mot] |= masque;
}

void EnleverFolioDuSet(int AFolio, TSetFolio& ASet)
{
    int mot;
    uint32_t masque;
    Adresse(AFolio, mot, masque);
    ASet.Mots[mot] &= ~masque;
}

bool FolioDansSet(int AFolio, const TSetFolio& ASet)
{
    int mot;
    uint32_t masque;
    Adresse(AFolio, mot, masque);
    return (ASet.Mots[mot] & masque) != 0;
}

int NbFolioDansSet(const TSetFolio& ASet)
{
    int n = 0;
    // Every word is counted, including indexes above FolioMaxParcouru that the scans never visit.
    for (uint32_t m : ASet.Mots)
        n += std::popcount(m);
    return n;
}

int PremierFolioDuSet(const TSetFolio& ASet)
{
    // An empty set also gives 0, the same as a set whose first sheet is 0.
    for (int i = 0; i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(i, ASet))
            return i;
    return 0;
}

int DernierFolioDuSet(const TSetFolio& ASet)
{
    for (int i = FolioMaxParcouru; i >= 0; --i)
        if (FolioDansSet(i, ASet))
            return i;
    return 0;
}

int FolioSuivantDuSet(const TSetFolio& ASet, int AFolio)
{
    // -1 for an empty set; with no later sheet AFolio itself comes back. Example: {2, 5} gives 5
    // for 3 and 5 for 5. The start is in 64 bits so INT_MAX does not overflow, and a negative
    // AFolio starts at 0.
    if (NbFolioDansSet(ASet) == 0)
        return -1;
    for (int64_t i = std::max<int64_t>(int64_t(AFolio) + 1, 0); i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(int(i), ASet))
            return int(i);
    return AFolio;
}

int FolioPrecedentDuSet(const TSetFolio& ASet, int AFolio)
{
    if (NbFolioDansSet(ASet) == 0)
        return -1;
    // As FolioSuivantDuSet backwards: the start is capped at FolioMaxParcouru and INT_MIN cannot
    // overflow.
    for (int64_t i = std::min<int64_t>(int64_t(AFolio) - 1, FolioMaxParcouru); i >= 0; --i)
        if (FolioDansSet(int(i), ASet))
            return int(i);
    return AFolio;
}

bool SetFolioEgaux(const TSetFolio& ASet1, const TSetFolio& ASet2)
{
    // Every word is compared, including those above the scanned range.
    return ASet1 == ASet2;
}

bool SetFolioDifferents(const TSetFolio& ASet1, const TSetFolio& ASet2)
{
    return !SetFolioEgaux(ASet1, ASet2);
}

QString TexteNumerosDuSet(const TSetFolio& ASet, const QString& ASeparateur, bool APoint)
{
    QString texte;
    // Example: {0, 2} with ", " gives "1, 3, ", the trailing separator goes with the characters "
    // +,.", and APoint adds the point: "1, 3.".
    for (int i = 0; i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(i, ASet))
            texte += QString::number(i + 1) + ASeparateur;
    // An empty set gives an empty text and no point; a single one-digit number with an empty
    // separator is also left without trimming or point.
    if (texte.size() >= 2) {
        texte = SupprimerFinJeuCaracteres(texte, QStringLiteral(" +,."));
        if (APoint)
            texte += QLatin1Char('.');
    }
    return texte;
}

QString TexteSetFolio(const TSetFolio& ASet, int AMode, int ANbFolio)
{
    const int n = NbFolioDansSet(ASet);
    // Mode 2 tests n <= 4 before n == ANbFolio: all 3 sheets of 3 give "3/3 : Feuilles 1+2+3", not
    // "Toutes". Any other mode gives an empty text.
    switch (AMode) {
    case 0:
        return TexteNumerosDuSet(ASet, QStringLiteral(", "), true);
    case 1:
        if (n == 0)
            return QStringLiteral("[Aucune]");
        if (n == ANbFolio)
            return QStringLiteral("Toutes");
        return TexteNumerosDuSet(ASet, QStringLiteral(", "), true);
    case 2: {
        QString texte = QString::number(n) + QLatin1Char('/') + QString::number(ANbFolio) + QStringLiteral(" : ");
        if (n == 0)
            texte += QStringLiteral("Aucune");
        else if (n == 1)
            texte += QStringLiteral("Feuille ") + TexteNumerosDuSet(ASet, QString(), false);
        else if (n <= 4)
            texte += QStringLiteral("Feuilles ") + TexteNumerosDuSet(ASet, QStringLiteral("+"), false);
        else if (n == ANbFolio)
            texte += QStringLiteral("Toutes");
        else
            texte += QStringLiteral("[Sélection]");
        return texte;
    }
    default:
        return QString();
    }
}

QString TexteSetFolioSuffixe(const QString& AText, const TSetFolio& ASet)
{
    // Mode 0 does not use the sheet count, hence 0.
    return AText + QStringLiteral(" / Feuille: ") + TexteSetFolio(ASet, 0, 0);
}

QString TexteFolio(int AIndex, int AStyle)
{
    // A zero-based index shown one-based: index 4 in style 3 gives "F=5".
    const int n = AIndex + 1;
    const QString numero = QString::number(n);
    switch (AStyle) {
    case 0:
        return EntierDeuxChiffres(n);
    case 1:
        return QStringLiteral("Folio ") + numero;
    case 2:
        return QStringLiteral("Folio: ") + numero;
    case 3:
        return QStringLiteral("F=") + numero;
    case 4:
        return QStringLiteral("F") + numero;
    case 5:
        return QStringLiteral("Fe=") + numero;
    case 6:
        return QStringLiteral("Feuille ") + numero;
    case 7:
        return QStringLiteral("( Feuille ") + numero + QStringLiteral(" )");
    default:
        return QString();
    }
}

QString SetFolioVersTexte(const TSetFolio& ASet)
{
    // Only the bits that are set are visited: every document save writes a set.
    QString texte;
    // Each pass covers a block of 32 indexes: bits &= bits - 1 clears the lowest set bit and
    // countr_zero gives its position, so the indexes come out ascending and indexes above
    // FolioMaxParcouru end the block.
    for (int debut = 0; debut <= FolioMaxParcouru; debut += 32) {
        for (uint32_t bits = ASet.Mots[std::size_t(255 - debut / 32)]; bits != 0; bits &= bits - 1) {
            const int i = debut + std::countr_zero(bits);
            if (i > FolioMaxParcouru)
                break;
            texte += ChampEntier(i);
        }
    }
    return texte;
}

void TexteVersSetFolio(const QString& AText, TSetFolio& ASet)
{
    ViderSetFolio(ASet);
    // The splitter turns an empty text into one empty field, which is not an
    // index: an empty stored set reads back empty.
    if (AText.isEmpty())
        return;
    // StrToInt may throw EConvertError and AjouterFolioAuSet ERangeError; the set then holds the
    // indexes read before the bad field.
    for (const QString& champ : Champs(AText))
        AjouterFolioAuSet(StrToInt(champ), ASet);
}

void LireSetFolioCle(const QString& ASection, const QString& AFichierIni, const QString& ACle, TSetFolio& ASet,
                     int ADefaut)
{
    // A missing key and an empty value both lead to the default.
    const QString valeur = TIniFile(AFichierIni).ReadString(ASection, ACle, QString());
    if (!valeur.isEmpty()) {
        // A damaged settings file must not keep a dialog from opening: a value
        // that is not a list of sheet indexes falls back on the default.
        try {
            TexteVersSetFolio(valeur, ASet);
            return;
        } catch (const EConvertError&) {
        } catch (const ERangeError&) {
        }
    }
    // Also reached after a failed parse: InitSetFolio empties the partly filled set before adding
    // ADefaut.
    InitSetFolio(ADefaut, ASet);
}

void LireSetFolio(const QString& ASection, const QString& AFichierIni, int ADefaut, TSetFolio& ASet)
{
    // The sheet set of a section is stored under the key "setfolio".
    LireSetFolioCle(ASection, AFichierIni, QStringLiteral("setfolio"), ASet, ADefaut);
}
