#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

/// When the writes of a TIniFile reach the disk.
enum class TEcritureIni {
    Immediate,  ///< every write saves the file at once
    Differee,   ///< writes stay in memory until UpdateFile()
};

/// A settings file in the INI form every settings file of the program family
/// is written in:
/// - sections and keys are compared without case; the first matching section
///   and the first matching key win;
/// - a key line is "key=value"; key and value are trimmed on reading, and a
///   value enclosed in a pair of double or single quotes loses them; nothing
///   else is interpreted (no escapes, no lists, a comma is a plain character);
/// - values are written as they are, with no quoting or escaping (a line
///   break becomes a space);
/// - a name that would forge or hide entries ("]" in a section's name, "=" in
///   a key's, a key starting with "[" or ";") is written with "_" in place of
///   those characters, and looked up the same way: it finds its own entry and
///   no other;
/// - a line whose first non-blank character is ";" is a comment;
/// - a new key goes at the end of its section, a new section at the end of the
///   file, so a new file has its sections and keys in the order written;
/// - the file is read in the encoding it was written in, and written back in
///   it: a file that starts with a UTF-8 or UTF-16 byte-order mark in that
///   encoding, mark included; a file without a mark whose bytes are valid
///   UTF-8 and hold characters past ASCII in UTF-8 without a mark (as Linux
///   editors and administrators write settings; Windows-1252 text with
///   accents is almost never valid UTF-8); any other in Windows-1252, with
///   CRLF line ends. A Windows-1252 file that must hold a character that
///   code page lacks (a path under a folder named in Greek or Cyrillic) is
///   written in UTF-8 behind its mark instead, and stays so: read again, it
///   is a file with a mark like any other. So no character written is lost,
///   and a file that needs no other stays as the Windows versions write it.
///
/// Writing one value rewrites only that key's line: the other sections, keys,
/// comments and blank lines stay as they were. Saves are atomic, and never
/// go through a link of another account than the running one and root (a
/// settings file lies in a folder of the user's, or one the family's
/// programs share: TLieuDerive::Reglages). A missing file reads as empty. A
/// file that cannot be read (another account's, a line past the reader's
/// limit) reads as empty too, is noted for the user (NoterReglagesIllisibles)
/// and is never written over: a write raises EErreurFichier saying why. A
/// file that cannot be written (read-only file, missing or read-only folder)
/// raises EErreurFichier from the write.
///
/// The content is read once, when the object is built; use a short-lived
/// object per operation, as the program does.
class TIniFile
{
public:
    /// The encoding the file was read in, kept for writing it back.
    enum class TEncodage { Ansi, Utf8, Utf8SansMarque, Utf16LE, Utf16BE };

    explicit TIniFile(const QString& fichier, TEcritureIni ecriture = TEcritureIni::Immediate);

    const QString& FileName() const { return FFichier; }

    /// The value of the key; the default only when the key is absent (an empty
    /// value reads as the empty text).
    QString ReadString(const QString& section, const QString& cle, const QString& defaut) const;
    /// Decimal, "$" or "0x" hexadecimal; the default when absent or malformed.
    int ReadInteger(const QString& section, const QString& cle, int defaut) const;
    /// An integer read with the default's ordinal; any non-zero integer is true.
    bool ReadBool(const QString& section, const QString& cle, bool defaut) const;
    /// A real with "," or "." as decimal point; the default when absent or malformed.
    double ReadFloat(const QString& section, const QString& cle, double defaut) const;

    void WriteString(const QString& section, const QString& cle, const QString& valeur);
    void WriteInteger(const QString& section, const QString& cle, int valeur);
    /// "1" or "0".
    void WriteBool(const QString& section, const QString& cle, bool valeur);
    /// In the user's locale format (TexteReelIni).
    void WriteFloat(const QString& section, const QString& cle, double valeur);

    /// True when the section holds at least one key (an empty section counts
    /// as absent).
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& cle) const;
    /// The key names of the section, in file order.
    QStringList ReadSection(const QString& section) const;
    /// The section names, in file order, each once.
    QStringList ReadSections() const;
    /// The "key=value" pairs of the section, in file order, values as read.
    QStringList ReadSectionValues(const QString& section) const;

    /// Removes the section's header and every line up to the next section.
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& cle);

    /// Drops the whole content: the next save replaces the old file by what
    /// is written from now on. A file that could not be read stays as it is
    /// (the save is refused) unless RemplacerIllisible() was called.
    void Vider();
    /// Lets the next save replace a file that could not be read (the user
    /// asked for every option afresh).
    void RemplacerIllisible() { FIllisible = false; }

    /// The file exists but could not be read: it reads as empty and is
    /// never written over. Why, in French.
    bool Illisible() const { return FIllisible; }
    const QString& RaisonIllisible() const { return FRaisonIllisible; }

    /// Saves pending changes (deferred writing); nothing to do when none.
    void UpdateFile();
    bool Modifie() const { return FModifie; }

    /// The file's lines as they would be saved (for inspection).
    const QStringList& Lignes() const { return FLignes; }

private:
    qsizetype ChercherSection(const QString& section) const;
    qsizetype FinSection(qsizetype entete) const;
    qsizetype ChercherCle(qsizetype entete, const QString& cle) const;
    /// The positions of the key lines of a section, in file order.
    QList<qsizetype> LignesCles(const QString& section) const;
    /// Reads the file into FLignes; EErreurFichier when it cannot.
    void Lire();
    /// EErreurFichier when the file exists but could not be read.
    void VerifierEcriture() const;
    /// Marks the lines changed and writes them when writes are immediate; a
    /// write that fails puts back the lines `avant` and rethrows.
    void Modifier(const QStringList& avant);

    QString FFichier;
    TEcritureIni FEcriture;
    TEncodage FEncodage = TEncodage::Ansi;
    QStringList FLignes;
    bool FModifie = false;
    bool FIllisible = false;  // exists but could not be read: never overwrite it
    QString FRaisonIllisible;
};

/// The text of a real as the INI files hold it: the locale's decimal point, no
/// group separator, the shortest form that reads back to the same value.
QString TexteReelIni(double valeur, const QLocale& locale = QLocale());

/// Reads a real written by TexteReelIni in any locale: "," or "." as decimal
/// point, optional exponent. False when the text is not a number.
bool LireReelIni(const QString& texte, double& valeur);
