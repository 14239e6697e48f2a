#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

/// One line of a parts list: the names of the symbols (field 1) that share a
/// grouping value.
struct TEnrNomenclature
{
    QStringList Nom;
    QString Valeur;

    /// The names joined by ", ".
    QString ListeDesNoms() const;
    /// With tabs: names, two tabs, count, " x ", value; without: names, ": ",
    /// count, " x ", value.
    QString Text(bool AUseTab) const;
    /// names, separator, count, separator, value, each field as every CSV
    /// file writes it (ChampCSV).
    QString ExportCVS(const QString& ASeparateur) const;
};

/// The lines of a parts list, in the order they were made.
class TListEnrNomenclature
{
public:
    int Count() const { return static_cast<int>(FListe.size()); }
    const TEnrNomenclature& Enr(int Index) const { return *FListe.at(static_cast<size_t>(Index)); }
    void Clear()
    {
        FListe.clear();
        FIndexValeur.clear();
    }

    /// The first line whose value is AValeur exactly (case counts); null when none.
    TEnrNomenclature* ValeurExiste(const QString& AValeur) const;
    /// The first line whose first name is ANom exactly; null when none.
    TEnrNomenclature* NomExiste(const QString& ANom) const;
    /// Adds the name to the line of its value (a name may repeat there), or
    /// appends a line.
    void AddNewSimple(const QString& ANom, const QString& AValeur);
    /// The same, but a name already in the line (case ignored) is not added
    /// again: the gates of one integrated circuit count once.
    void AddNewCIPorte(const QString& ANom, const QString& AValeur);
    QString Text(int Index, bool AUseTab) const;
    /// One ExportCVS(";") line per record appended to ASL.
    void ExportCSV(QStringList& ASL) const;
    /// The same lines written to a file as every CSV file is (OctetsListeTexte:
    /// Windows-1252 when every character fits, else UTF-8; CRLF), whole or
    /// not at all; EErreurFichier on failure.
    void ExportCSV(const QString& AFileName) const;

private:
    std::vector<std::unique_ptr<TEnrNomenclature>> FListe;
    /// The first line of each value: a list of thousands of distinct values
    /// is made in linear time.
    QHash<QString, TEnrNomenclature*> FIndexValeur;
};
