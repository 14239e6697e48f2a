#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

/// The line list into which every reader loads a file and from which every
/// writer saves one. Each line remembers the line number it had in the file, so
/// that a reader can name the line of a malformed field after empty lines were
/// dropped.
///
/// Files are read whole (a UTF-8 or UTF-16 byte-order mark is honoured, else
/// Windows-1252) and split at CRLF, LF or a lone CR. They are written in
/// Windows-1252 with CRLF after every line, atomically.
class TStringListFile
{
public:
    TStringListFile() = default;

    qsizetype Count() const { return FLignes.size(); }
    bool IsEmpty() const { return FLignes.isEmpty(); }
    /// The line at `index`; EListError outside 0..Count-1.
    const QString& operator[](qsizetype index) const;
    const QString& Strings(qsizetype index) const { return (*this)[index]; }
    void SetStrings(qsizetype index, const QString& ligne);

    void Add(const QString& ligne, int numeroSource = 0);
    void Add(QString&& ligne, int numeroSource = 0);
    void Insert(qsizetype index, const QString& ligne);
    void Delete(qsizetype index);
    void Clear();
    /// Room for that many lines in all.
    void Reserver(qsizetype nombre);
    void AddStrings(const TStringListFile& autre);
    void AddStrings(const QStringList& lignes);
    qsizetype IndexOf(const QString& ligne) const { return FLignes.indexOf(ligne); }

    const QStringList& Lignes() const { return FLignes; }
    /// Line number in the source file (1-based), 0 for a line added in memory.
    int NumeroSource(qsizetype index) const;
    /// The file last loaded into or saved from this list, empty otherwise.
    const QString& NomFichier() const { return FNomFichier; }
    void SetNomFichier(const QString& nom) { FNomFichier = nom; }

    /// Replaces the content by the file's lines; EErreurFichier when the file
    /// cannot be read.
    void LoadFromFile(const QString& fichier);
    /// Replaces the content by the lines of a text already decoded.
    void SetText(const QString& texte);
    /// Every line followed by CRLF.
    QString Text() const;
    /// Writes the lines in Windows-1252 with CRLF, through a temporary file that
    /// replaces the target only once complete (EcrireFichierAtomique);
    /// EErreurFichier with the reason on failure, the old file left whole.
    void SaveToFile(const QString& fichier) const;

    /// True when a line has length 0.
    bool ContientLigneVide() const;
    /// Deletes every line of length 0 (a line of blanks stays); linear, and
    /// touches nothing when there is none.
    void SupprimerLigneVide();
    /// Deletes every line whose first character is "/"; the list must hold no
    /// empty line (EListError otherwise).
    void SupprimerCommentaire();
    /// SupprimerLigneVide, then SupprimerCommentaire.
    void Optimiser();

    /// An EErreurFichier for the line at `index` of this list.
    [[noreturn]] void ErreurLigne(qsizetype index, const QString& cause) const;

private:
    /// Replaces the content by the lines of Windows-1252 bytes, each decoded
    /// on its own (the file is never held decoded whole).
    void SetTextAnsi(QByteArrayView octets);

    QStringList FLignes;
    std::vector<int> FNumeros;
    QString FNomFichier;
};
