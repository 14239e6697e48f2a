#pragma once

#include "foundation/types.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <utility>
#include <vector>

class TStringListFile;

// Primitives of the program's own text files: record lines whose fields are
// each followed by "·", section header lines "¤name¤", and the end section
// "#FIN". Nothing is escaped, so user texts may not hold the reserved
// characters "¤", "·", LF or CR.

/// The one program-wide list of fields that the splitters fill. Every split
/// clears it; a caller copies what it needs before the next split. Reading an
/// index the line did not have raises EListError.
///
/// A list made by DeLigne keeps the line and where its fields lie: a field
/// becomes a string of its own only when asked for as one, and Entier and
/// Booleen read the line itself, so that a record line of numbers costs no
/// string per field.
class TListeChamps
{
public:
    TListeChamps() = default;
    /// A list holding these fields (taken over, not copied).
    explicit TListeChamps(QStringList champs) : FChamps(std::move(champs)), FCount(FChamps.size()) {}
    /// The fields of a line cut at the separator, with the rules of Champs().
    static TListeChamps DeLigne(const QString& ligne, QChar separateur = QChar(0x00B7));
    /// A copy has fields of its own (a reference to a field stays valid as
    /// long as the list it came from).
    TListeChamps(const TListeChamps& autre);
    TListeChamps& operator=(const TListeChamps& autre);
    TListeChamps(TListeChamps&&) noexcept = default;
    TListeChamps& operator=(TListeChamps&&) noexcept = default;
    ~TListeChamps() = default;

    qsizetype Count() const { return FCount; }
    const QString& operator[](qsizetype index) const;
    const QString& Strings(qsizetype index) const { return (*this)[index]; }
    /// The field converted with the run time's integer conversion (EConvertError).
    int Entier(qsizetype index) const;
    /// The field read as a Boolean written 0 or 1 (any non-zero integer is true).
    bool Booleen(qsizetype index) const { return Entier(index) != 0; }
    /// The field converted as an invariant real (EConvertError).
    double Reel(qsizetype index) const;
    const QStringList& Champs() const;

    /// Empties the list and frees its slots (QList::clear would keep the
    /// capacity of the longest line ever split).
    void Clear() { *this = TListeChamps(); }
    /// Replaces the fields by these (taken over, not copied).
    void Remplacer(QStringList champs) { *this = TListeChamps(std::move(champs)); }
    void Add(const QString& champ);

private:
    /// The field's characters in the line (a list made by DeLigne).
    QStringView Vue(qsizetype index) const;
    /// Makes every field a string of its own.
    void Materialiser() const;

    /// The fields made so far; a null entry of a list made by DeLigne is one
    /// not made yet.
    mutable QStringList FChamps;
    qsizetype FCount = 0;
    /// The line (a list made by DeLigne) and where each field starts; the
    /// field ends one character before the next start.
    QString FLigne;
    std::vector<qsizetype> FDebuts;
};

extern TListeChamps ListeChamps;

/// Fills ListeChamps with the fields of the text cut at "·".
void DecouperChamps(const QString& texte);
/// Same with any separator.
void DecouperTexte(const QString& texte, QChar separateur);
/// The fields of a text cut at a separator, without touching ListeChamps; same
/// rules as DecouperTexte. Linear in the text; the list is sized once, so a
/// line of millions of fields costs one slot per field and no regrowth.
QStringList Champs(const QString& texte, QChar separateur = QChar(0x00B7));
/// Fills ListeChamps with lines made of the pieces of the text, joined by one
/// space while they fit the width.
void RepartirEnLignes(const QString& texte, QChar separateur, int largeur);

/// General splitter of separated lines with optional delimiter pairs; returns
/// the number of separators found outside delimiter pairs. EParserError when a
/// delimiter is also a separator or the delimiters are unbalanced.
int DecouperTexteDelimite(const QString& texte, QStringList& resultat, const QString& separateurs,
                          bool garderApresDelimiteur, bool garderSeparateurs, const QString& delimiteurs,
                          bool ignorerVides);

bool EstEnTeteSection(const QString& ligne);
QString EntreSymbolesSection(const QString& nom);
QString NomSection(const QString& ligne);
/// Finds the header of `nom` (exact comparison) and puts the section's lines
/// into `resultat`, up to the next header line.
bool LireSection(const QString& nom, const TStringListFile& liste, TStringListFile& resultat);
/// Finds the header of `nom` and puts every following line into `fichier` up to
/// the "#FIN" header (any case), then the header line "¤#FIN¤".
bool LireSectionJusquAFin(const QString& nom, const TStringListFile& liste, TStringListFile& fichier);

/// True when none of the reserved characters occurs.
bool TexteChampValide(const QString& texte);
QString TexteCaracteresInterdits();
void MessageCaracteresInterdits();
void MessageCaracteresInterditsPosition(const QString& texte, const QString& position);

/// "X·Y·"
QString PointEnTexte(TPoint p);

/// Shorthand for building record lines: the text followed by "·".
inline QString ChampTexte(const QString& texte)
{
    return texte + QChar(0x00B7);
}
/// The decimal digits of the value then "·", made at once: record lines are
/// mostly numbers, and a save writes millions of them.
QString ChampEntier(long long valeur);
inline QString ChampBool(bool valeur)
{
    return valeur ? QStringLiteral("1\u00B7") : QStringLiteral("0\u00B7");
}

/// The text with each reserved character ("¤", "·", LF, CR) replaced by a
/// space. Writers pass the texts they cannot vouch for through it (names and
/// texts set by code rather than by a dialog that refused those characters,
/// computed values, font names and paths taken from the system), so that a
/// line the program writes always reads back with the same number of fields.
QString TexteChampSur(const QString& texte);
/// ChampTexte of TexteChampSur.
inline QString ChampTexteSur(const QString& texte)
{
    return ChampTexte(TexteChampSur(texte));
}

/// While one lives, the texts that TexteChampSur and TLigneRecord::Texte
/// change (those holding a reserved character) are noted in it, each once, in
/// the order met: a document's save names them, as the user typed them, rather
/// than change them without a word. The one living before is put back when it
/// goes.
class TReleveTextesReserves
{
public:
    TReleveTextesReserves();
    ~TReleveTextesReserves();
    TReleveTextesReserves(const TReleveTextesReserves&) = delete;
    TReleveTextesReserves& operator=(const TReleveTextesReserves&) = delete;

    const QStringList& Textes() const { return FTextes; }
    /// Called by the writers for a text they change.
    static void Noter(const QString& texte);

private:
    TReleveTextesReserves* FPrecedent;
    QStringList FTextes;
    QSet<QString> FVus;
};

/// A record line made in one string: each field is appended in place, so a
/// line costs one allocation instead of one or two per field. Gives the same
/// text as the sum of the Champ* pieces.
class TLigneRecord
{
public:
    /// ChampEntier.
    TLigneRecord& Entier(long long valeur);
    /// ChampBool.
    TLigneRecord& Booleen(bool valeur);
    /// ChampTexteSur: reserved characters become blanks.
    TLigneRecord& Texte(const QString& texte);
    /// PointEnTexte.
    TLigneRecord& Point(TPoint p);
    /// Text already made of whole fields.
    TLigneRecord& Champs(const QString& champs);
    /// The line, in a string of its exact size.
    QString Fin() const { return QString(FTexte.constData(), FTexte.size()); }

private:
    void Latin1(const char* texte, qsizetype n);

    /// Built on the stack; a longer line moves to the heap.
    QVarLengthArray<QChar, 256> FTexte;
};
