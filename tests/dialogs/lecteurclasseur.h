#pragma once

// Reads back a spreadsheet file with readers that owe nothing to our writer:
// openpyxl for a workbook, Python's csv module (";" between fields) for a CSV
// file. Both come with Debian (python3-openpyxl), installed by the scripts.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <vector>

/// A cell as the reader sees it: its kind ("n" number, "s" string, "f"
/// formula, "b" Boolean; an empty cell is "n" with a null value), its value
/// and its number format.
struct TCelluleLue
{
    QString Genre;
    QVariant Valeur;
    QString Format;
};

struct TFeuilleLue
{
    QString Titre;
    /// Each row up to its last cell holding a value.
    std::vector<std::vector<TCelluleLue>> Lignes;
};

/// The worksheets of the file (one for a CSV file, untitled); empty with a
/// test failure when the reader fails.
inline std::vector<TFeuilleLue> LireClasseur(const QString& fichier)
{
    static const char* script = R"(
import sys, json
chemin = sys.argv[1]
def couper(cellules):
    while cellules and cellules[-1]['v'] is None:
        cellules.pop()
    return cellules
if chemin.lower().endswith('.csv'):
    import csv
    with open(chemin, encoding='utf-8-sig', newline='') as f:
        lignes = [[{'t': 's', 'v': c, 'f': ''} for c in l] for l in csv.reader(f, delimiter=';')]
    print(json.dumps([{'titre': '', 'lignes': lignes}]))
else:
    import openpyxl
    classeur = openpyxl.load_workbook(chemin)
    feuilles = []
    for f in classeur.worksheets:
        lignes = [couper([{'t': c.data_type, 'v': c.value, 'f': c.number_format} for c in l]) for l in f.iter_rows()]
        feuilles.append({'titre': f.title, 'lignes': lignes})
    print(json.dumps(feuilles))
)";
    QProcess p;
    // Debian's interpreter, which holds the packaged openpyxl (a python3
    // earlier on the PATH may not).
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), fichier});
    std::vector<TFeuilleLue> r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "lecture de " << fichier.toStdString() << " : " << p.readAllStandardError().toStdString();
        return r;
    }
    const QJsonArray feuilles = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    for (const QJsonValue& f : feuilles) {
        TFeuilleLue feuille;
        feuille.Titre = f[QStringLiteral("titre")].toString();
        for (const QJsonValue& l : f[QStringLiteral("lignes")].toArray()) {
            std::vector<TCelluleLue>& ligne = feuille.Lignes.emplace_back();
            for (const QJsonValue& c : l.toArray())
                ligne.push_back({c[QStringLiteral("t")].toString(), c[QStringLiteral("v")].toVariant(),
                                 c[QStringLiteral("f")].toString()});
        }
        r.push_back(std::move(feuille));
    }
    return r;
}
