#pragma once

#include <QString>
#include <array>
#include <cstdint>

/// A set of sheet (folio) indexes, 0 to 8191, passed by value.
///
/// The layout is the one the program has always kept in memory: 256 words of
/// 32 bits, folio i being bit (i mod 32) of word 255 - (i div 32). Word 255
/// holds folios 0 to 31, word 0 folios 8160 to 8191. An index from -31 to -1
/// lands in word 255 at bit 32 + i (the bit of folio 32 + i); any index whose
/// word falls outside the array raises ERangeError.
///
/// The helpers that walk or list members look at folios 0 to 3000 only (no
/// document has more sheets); the counter and the comparison look at all 8192.
struct TSetFolio
{
    std::array<uint32_t, 256> Mots{};

    friend bool operator==(const TSetFolio&, const TSetFolio&) = default;
};

/// The highest folio index the walking helpers consider.
inline constexpr int FolioMaxParcouru = 3000;

void ViderSetFolio(TSetFolio& ASet);
/// Empties the set, then puts AFolio in it.
void InitSetFolio(int AFolio, TSetFolio& ASet);
void AjouterFolioAuSet(int AFolio, TSetFolio& ASet);
void EnleverFolioDuSet(int AFolio, TSetFolio& ASet);
bool FolioDansSet(int AFolio, const TSetFolio& ASet);
/// Members among all 8192 bits.
int NbFolioDansSet(const TSetFolio& ASet);
/// The lowest member in 0..3000; 0 when none.
int PremierFolioDuSet(const TSetFolio& ASet);
/// The highest member in 0..3000; 0 when none.
int DernierFolioDuSet(const TSetFolio& ASet);
/// -1 for an empty set; else the first member after AFolio (up to 3000), or
/// AFolio itself when none follows.
int FolioSuivantDuSet(const TSetFolio& ASet, int AFolio);
/// -1 for an empty set; else the first member before AFolio (down to 0), or
/// AFolio itself when none precedes.
int FolioPrecedentDuSet(const TSetFolio& ASet, int AFolio);
bool SetFolioEgaux(const TSetFolio& ASet1, const TSetFolio& ASet2);
bool SetFolioDifferents(const TSetFolio& ASet1, const TSetFolio& ASet2);

/// The 1-based numbers of the members 0..3000, ascending, each followed by
/// ASeparateur. A text of two characters or more then loses its trailing
/// blanks, "+", "," and "." and, with APoint, gets a final ".". An empty set
/// gives an empty text.
QString TexteNumerosDuSet(const TSetFolio& ASet, const QString& ASeparateur, bool APoint);
/// The set as shown to the user. Mode 0: "1, 3, 4."; mode 1: "[Aucune]",
/// "Toutes" or mode 0; mode 2: "n/total : ..." (see the .cpp); other modes: "".
/// ANbFolio is the number of sheets of the document.
QString TexteSetFolio(const TSetFolio& ASet, int AMode, int ANbFolio);
/// AText + " / Feuille: " + TexteSetFolio(ASet, 0, 0).
QString TexteSetFolioSuffixe(const QString& AText, const TSetFolio& ASet);
/// The label of folio AIndex (0-based) in one of eight styles, 0 to 7; any
/// other style gives an empty text.
QString TexteFolio(int AIndex, int AStyle);

/// The stored form: each member 0..3000 as a 0-based index followed by "·".
QString SetFolioVersTexte(const TSetFolio& ASet);
/// Empties the set and puts in it every field of AText cut at "·", read with
/// the run time's integer conversion (EConvertError, ERangeError for an index
/// outside the set). An empty text gives an empty set.
void TexteVersSetFolio(const QString& AText, TSetFolio& ASet);

/// Reads the set stored under key ACle of section ASection (the dialog's name)
/// in the settings file AFichierIni. An empty, absent or unreadable value
/// gives the set holding only ADefaut.
void LireSetFolioCle(const QString& ASection, const QString& AFichierIni, const QString& ACle, TSetFolio& ASet,
                     int ADefaut);
/// LireSetFolioCle with the key "setfolio".
void LireSetFolio(const QString& ASection, const QString& AFichierIni, int ADefaut, TSetFolio& ASet);
