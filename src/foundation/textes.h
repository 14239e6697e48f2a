#pragma once

#include "foundation/dates.h"
#include "foundation/types.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>

// Small text procedures shared by every layer: last characters, padding,
// trimming, counting, comparing, numbered names ("R12"), plurals, dates,
// Booleans, and the French names of alignments and pin kinds. Positions are
// 1-based where a procedure returns one (0 for "not found"), as the program has
// always counted them.

/// Horizontal alignment codes shared by texts and fields.
inline constexpr int AlignGauche = 0;
inline constexpr int AlignDroite = 2;
inline constexpr int AlignCentre = 6;

/// Kind of a symbol pin (scoped: "clock" is also the C library's). A value
/// read from a file outside the five kinds is held as it was.
enum class TGenreBroche : int32_t { simpl = 0, negat = 1, clock = 2, neglc = 3, alim = 4 };

/// Warnings and labels of what is out of date (journal summary, update window).
inline constexpr TColor CouleurAlerte = 0x0042C7;
/// Highlighted panels of the dialogs.
inline constexpr TColor CouleurSurlignage = 0x00AAFF;

QString DernierCaractere(const QString& texte);
/// A space for an empty text.
QChar DernierCaractereOuEspace(const QString& texte);
QString SupprimerDernierCaractere(const QString& texte);
/// The text without its trailing characters that belong to `jeu`.
QString SupprimerFinJeuCaracteres(const QString& texte, const QString& jeu);
/// 1-based position of the last `c`; 0 when absent.
int DernierePosition(QChar c, const QString& texte);
/// 1-based position of the last occurrence of `sous`; 0 when absent.
int DernierePositionTexte(const QString& sous, const QString& texte);
/// Removes leading `c` while the text is longer than one character.
void SupprimerDebutCaractere(QString& texte, QChar c);
/// The text followed by spaces up to n + 1 characters when it is at most n long.
QString CompleterADroite(const QString& texte, int n);
QString RepeterCaractere(QChar c, int n);
/// The first n characters and "..." when the text is longer than n.
QString TronquerTexte(const QString& texte, int n);
/// Equality, ignoring case (locale-aware) when asked.
bool ComparerTextes(const QString& a, const QString& b, bool ignorerCasse);
int CompterCaractere(QChar c, const QString& texte);
/// Characters of the text that belong to `jeu`.
int CompterCaracteresJeu(const QString& jeu, const QString& texte);
/// True when the text holds neither "*" nor "?".
bool TexteSansJoker(const QString& texte);
void MessageJokerInterdit();
bool TexteNonVide(const QString& texte);
/// True when empty or made only of spaces.
bool TexteVide(const QString& texte);
QString PremiereLettreMajuscule(const QString& texte);
QString Pluriel(const QString& mot, int n);
/// True when the first occurrence of `fin` ends at the end of the text.
bool TexteFinitPar(const QString& fin, const QString& texte, bool ignorerCasse);
bool ContientTexte(const QString& sous, const QString& texte, bool ignorerCasse);
inline void EchangerTextes(QString& a, QString& b)
{
    std::swap(a, b);
}
/// Adds the text unless the list holds it; like the program's string lists,
/// the comparison ignores case unless told otherwise.
void AjouterSansDoublon(QStringList& liste, const QString& texte, Qt::CaseSensitivity casse = Qt::CaseInsensitive);
template <class T>
bool ObjetAssigne(const T* objet)
{
    return objet != nullptr;
}
template <class T>
bool ObjetNonAssigne(const T* objet)
{
    return objet == nullptr;
}

/// Style 1 "vrai"/"faux", 2 "O"/"N", 3 "oui"/"non"; the empty text otherwise.
QString BooleenEnTexte(bool b, int style);
/// texte + ":" + n; the empty text when n is 0.
QString TexteEtNombre(int n, const QString& texte);
/// "gauche", "droit", "centré"; the empty text for other codes.
QString NomAlignement(int code);
QString NomGenreBroche(TGenreBroche genre);

/// Cuts a numbered name such as "R12" into its prefix and its number (algorithm
/// of the program's numbered names: the number starts at the first "-" or
/// digit and must run to the end).
bool SeparerNomNumero(const QString& nom, QString& prefixe, int& numero);
QString IncrementerNumero(const QString& nom);
QString DecrementerNumero(const QString& nom);
/// -1, 0, 1: same prefixes compare by number, anything else as texts ignoring
/// case.
int ComparerNomsNumerotes(const QString& a, const QString& b);

/// Finds a web address ("http://..." or "www...") in a text; `lien` receives
/// it with its case kept.
bool EstAdresseWeb(const QString& texte, QString& lien);

/// Day name, the date in `format` (the program's notation) and " à " the time.
QString TexteDateHeure(const QString& format, const QDateTime& quand = MaintenantProgramme());
QString TexteDateCreation(const QString& format, const QDateTime& quand = MaintenantProgramme());
/// Compares two dates written day, month, year; 0 with `invalide` set when one
/// of them is not three integers.
int ComparerDates(const QString& date1, const QString& date2, QChar separateur, bool& invalide);

/// Display text of a stored scrambled text (reversed, each code shifted).
QString DecoderTexteCache(const QString& texte);
/// The stored form of a display text; DecoderTexteCache undoes it.
QString EncoderTexteCache(const QString& texte);
