#include "dialogs/exportxls.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/ui/caogrid.h"

#include "lecteurclasseur.h"
#include "support/dossierstemporaires.h"
#include "support/echecsecriture.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/gardevaleur.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/// The cell texts every format must keep apart.
const QStringList LignesEssai = {
    QStringLiteral("12;-3;1.5;2,5;A1"),           QStringLiteral("a;;b;;"),       QStringLiteral("=1+1;@x;-abc;+;\tt"),
    QStringLiteral("x;y\"z;a;b;Ligne\nsuivante"), QStringLiteral("Résistance Ω"), QString(),
};

QString Texte(const TCelluleLue& c)
{
    return c.Valeur.toString();
}

/// A grid of two data rows: a text column, a number column and a check-box
/// column, with the row titles in column 0.
class GrilleEssai
{
public:
    GrilleEssai()
    {
        G.SetColCount(4);
        G.SetRowCount(3);
        G.SetNombreColonne(4);
        G.SetColonne(3, ncBool);
        G.InitBoolCell();
        const char* textes[3][3] = {{"Nom", "Valeur", "Monté"}, {"R1", "10", ""}, {"C2", "4.7", ""}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                G.SetCells(c + 1, r, QString::fromUtf8(textes[r][c]));
        G.SetCells(0, 1, QStringLiteral("1"));
        G.SetCells(0, 2, QStringLiteral("2"));
        G.SetBoolCells(3, 1, true);
    }
    TCAOGrid G;
};

/// Files go to a temporary folder; the save dialog answers Reponse and
/// records what it was asked.
class ExportXLS : public TEtatProgrammeTest
{
protected:
    QString Chemin(const QString& nom) const { return Temp.filePath(nom); }

    TDossiersTemporaires Dossiers;
    QTemporaryDir Temp;
    QString Reponse;
    QStringList Noms;
    QStringList DossiersProposes;
    TEnregistreurMessages Messages;

private:
    TGardeService<QString(QWidget*, const QString&, const QString&)> FChoix{ServiceChoixFichierExport(),
                                                                            [this](QWidget*, const QString& dossier,
                                                                                   const QString& nom) {
                                                                                DossiersProposes << dossier;
                                                                                Noms << nom;
                                                                                return Reponse;
                                                                            }};
};

}  // namespace

TEST(AjouterCelluleXLS, IntegersRealsWithAPointAndTexts)
{
    struct Cas
    {
        const char* Texte;
        bool Nombre;
        double Valeur;
        int Decimales;
    };
    const Cas cas[] = {
        {"12", true, 12, 0},
        {"-3", true, -3, 0},
        {"1.5", true, 1.5, 2},
        {"2,5", false, 0, 0},
        {"A1", false, 0, 0},
        {"=1+1", false, 0, 0},
        {"", false, 0, 0},
        {"-", false, 0, 0},
        {"1e999", false, 0, 0},
        {"nan", false, 0, 0},
        {"2.5e3", true, 2500, 2},
        {"99999999999", true, 99999999999.0, 2},
        // A number that would lose what was typed stays a text: a zero before
        // another digit (a footprint), a "+".
        {"0805", false, 0, 0},
        {"0603", false, 0, 0},
        {"007", false, 0, 0},
        {"-05", false, 0, 0},
        {"00.5", false, 0, 0},
        {"0x1F", false, 0, 0},
        {"+5", false, 0, 0},
        {"+1.5", false, 0, 0},
        {"805", true, 805, 0},
        {"1206", true, 1206, 0},
        {"0", true, 0, 0},
        {"0.5", true, 0.5, 2},
        {"-0.5", true, -0.5, 2},
        {"12.5", true, 12.5, 2},
    };
    for (const Cas& c : cas) {
        TLigneXLS ligne;
        AjouterCelluleXLS(ligne, QString::fromUtf8(c.Texte), false);
        ASSERT_EQ(ligne.Cellules.size(), 1u);
        const TCelluleXLS& cellule = ligne.Cellules[0];
        EXPECT_EQ(cellule.Nombre, c.Nombre) << c.Texte;
        if (c.Nombre) {
            EXPECT_EQ(cellule.Valeur, c.Valeur) << c.Texte;
            EXPECT_EQ(cellule.Decimales, c.Decimales) << c.Texte;
        } else {
            EXPECT_EQ(cellule.Texte, QString::fromUtf8(c.Texte));
        }
        // Forced, every text stays a text.
        AjouterCelluleXLS(ligne, QString::fromUtf8(c.Texte), true);
        EXPECT_EQ(ligne.Cellules[1], (TCelluleXLS{false, QString::fromUtf8(c.Texte), 0, 0})) << c.Texte;
    }
}

TEST(ExporterXLS, ListAndGridWorksheets)
{
    TExportXLS classeur;
    ExporterListeXLS(classeur, {QStringLiteral("a;;b;;"), QStringLiteral(";;"), QStringLiteral("7")}, false);
    ASSERT_EQ(classeur.Feuilles.size(), 1u);
    const TFeuilleXLS& liste = classeur.Feuilles[0];
    EXPECT_EQ(liste.Titre, u"Feuille 1");
    ASSERT_EQ(liste.Lignes.size(), 3u);
    ASSERT_EQ(liste.Lignes[0].Cellules.size(), 3u);
    EXPECT_EQ(liste.Lignes[0].Cellules[1].Texte, QString());
    EXPECT_EQ(liste.Lignes[0].Cellules[2].Texte, u"b");
    EXPECT_TRUE(liste.Lignes[1].Cellules.empty());
    EXPECT_TRUE(liste.Lignes[2].Cellules[0].Nombre);

    GrilleEssai g;
    ExporterGrilleXLS(classeur, g.G, true);
    ASSERT_EQ(classeur.Feuilles.size(), 2u);
    const TFeuilleXLS& grille = classeur.Feuilles[1];
    EXPECT_EQ(grille.Titre, u"Feuille 2");
    ASSERT_EQ(grille.Lignes.size(), 3u);
    QStringList textes;
    for (const TLigneXLS& l : grille.Lignes) {
        ASSERT_EQ(l.Cellules.size(), 4u);
        for (const TCelluleXLS& c : l.Cellules) {
            EXPECT_FALSE(c.Nombre);
            textes << c.Texte;
        }
    }
    // The header row keeps its title in the check-box column.
    EXPECT_EQ(textes, QStringList({"", "Nom", "Valeur", "Monté", "1", "R1", "10", "O", "2", "C2", "4.7", "N"}));
}

TEST_F(ExportXLS, WorkbookReadBackTypedCells)
{
    TExportXLS classeur;
    ExporterListeXLS(classeur, LignesEssai, false);
    GrilleEssai g;
    ExporterGrilleXLS(classeur, g.G, false);
    const QString fichier = Chemin(QStringLiteral("essai.xlsx"));
    EcrireExportXLS(classeur, fichier, feXLSX);

    const std::vector<TFeuilleLue> lu = LireClasseur(fichier);
    ASSERT_EQ(lu.size(), 2u);
    EXPECT_EQ(lu[0].Titre, u"Feuille 1");
    EXPECT_EQ(lu[1].Titre, u"Feuille 2");
    const auto& l = lu[0].Lignes;
    ASSERT_GE(l.size(), 5u);
    ASSERT_EQ(l[0].size(), 5u);
    // 12 and -3 integers, 1.5 a number shown with two decimals, "2,5" and
    // "A1" texts.
    EXPECT_EQ(l[0][0].Genre, u"n");
    EXPECT_EQ(l[0][0].Valeur.toDouble(), 12);
    EXPECT_EQ(l[0][0].Format, u"0");
    EXPECT_EQ(l[0][1].Valeur.toDouble(), -3);
    EXPECT_EQ(l[0][1].Format, u"0");
    EXPECT_EQ(l[0][2].Genre, u"n");
    EXPECT_EQ(l[0][2].Valeur.toDouble(), 1.5);
    EXPECT_EQ(l[0][2].Format, u"0.00");
    EXPECT_EQ(l[0][3].Genre, u"s");
    EXPECT_EQ(Texte(l[0][3]), u"2,5");
    EXPECT_EQ(l[0][4].Genre, u"s");
    EXPECT_EQ(Texte(l[0][4]), u"A1");
    // "a;;b;;": three cells, the middle one empty.
    ASSERT_EQ(l[1].size(), 3u);
    EXPECT_EQ(Texte(l[1][0]), u"a");
    EXPECT_TRUE(l[1][1].Valeur.isNull());
    EXPECT_EQ(Texte(l[1][2]), u"b");
    // Formula-like texts are strings, never formulas.
    ASSERT_EQ(l[2].size(), 5u);
    for (const TCelluleLue& c : l[2])
        EXPECT_EQ(c.Genre, u"s") << Texte(c).toStdString();
    EXPECT_EQ(Texte(l[2][0]), u"=1+1");
    EXPECT_EQ(Texte(l[2][4]), u"\tt");
    EXPECT_EQ(Texte(l[3][1]), u"y\"z");
    EXPECT_EQ(Texte(l[3][4]), u"Ligne\nsuivante");
    EXPECT_EQ(Texte(l[4][0]), u"Résistance Ω");

    // The grid: titles, numbers typed, check boxes as "O" and "N".
    const auto& g2 = lu[1].Lignes;
    ASSERT_EQ(g2.size(), 3u);
    ASSERT_EQ(g2[0].size(), 4u);
    EXPECT_EQ(Texte(g2[0][3]), u"Monté");
    EXPECT_EQ(g2[1][0].Genre, u"n");
    EXPECT_EQ(g2[1][2].Valeur.toDouble(), 10);
    EXPECT_EQ(g2[2][2].Format, u"0.00");
    EXPECT_EQ(Texte(g2[1][3]), u"O");
    EXPECT_EQ(Texte(g2[2][3]), u"N");
}

TEST_F(ExportXLS, WorkbookKeepsWhatWasTyped)
{
    // A parts table as the user typed it: the footprints 0805 and 0603, a
    // reference 007 and a value +5 read back as those texts; 805, -3, 1206,
    // 0.5 and 12.5 as numbers.
    TCAOGrid g;
    g.SetColCount(10);
    g.SetRowCount(2);
    const QStringList textes = {"0805", "0603", "007", "+5", "805", "-3", "1206", "0.5", "12.5", "R1"};
    for (int c = 0; c < textes.size(); ++c) {
        g.SetCells(c, 0, QStringLiteral("C%1").arg(c));
        g.SetCells(c, 1, textes[c]);
    }
    TExportXLS classeur;
    ExporterGrilleXLS(classeur, g, false);
    const QString fichier = Chemin(QStringLiteral("tableau.xlsx"));
    EcrireExportXLS(classeur, fichier, feXLSX);

    const std::vector<TFeuilleLue> lu = LireClasseur(fichier);
    ASSERT_EQ(lu.size(), 1u);
    ASSERT_EQ(lu[0].Lignes.size(), 2u);
    const auto& l = lu[0].Lignes[1];
    ASSERT_EQ(l.size(), 10u);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(l[c].Genre, u"s") << textes[c].toStdString();
        EXPECT_EQ(Texte(l[c]), textes[c]);
    }
    const double nombres[] = {805, -3, 1206, 0.5, 12.5};
    const char* formats[] = {"0", "0", "0", "0.00", "0.00"};
    for (int c = 4; c < 9; ++c) {
        EXPECT_EQ(l[c].Genre, u"n") << textes[c].toStdString();
        EXPECT_EQ(l[c].Valeur.toDouble(), nombres[c - 4]) << textes[c].toStdString();
        EXPECT_EQ(l[c].Format, QString::fromUtf8(formats[c - 4])) << textes[c].toStdString();
    }
    EXPECT_EQ(Texte(l[9]), u"R1");
    // The CSV file, written from the same cells, keeps them too.
    EXPECT_TRUE(OctetsCSV(classeur.Feuilles[0]).endsWith("\r\n0805;0603;007;+5;805;-3;1206;0.50;12.50;R1\r\n"))
        << OctetsCSV(classeur.Feuilles[0]).toStdString();
}

TEST_F(ExportXLS, CsvReadBackAndItsFormulaGuard)
{
    TExportXLS classeur;
    ExporterListeXLS(classeur, LignesEssai, false);
    const QString fichier = Chemin(QStringLiteral("essai.csv"));
    EcrireExportXLS(classeur, fichier, feCSV);

    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF"
                                  "12;-3;1.50;2,5;A1\r\na;;b\r\n'=1+1;'@x;'-abc;'+;'\tt\r\n"))
        << octets.toStdString();
    EXPECT_TRUE(octets.contains("x;\"y\"\"z\";a;b;\"Ligne\nsuivante\"\r\n"));
    EXPECT_TRUE(octets.endsWith("R\xC3\xA9sistance \xCE\xA9\r\n\r\n"));

    const std::vector<TFeuilleLue> lu = LireClasseur(fichier);
    ASSERT_EQ(lu.size(), 1u);
    const auto& l = lu[0].Lignes;
    auto ligne = [&](size_t i) {
        QStringList t;
        for (const TCelluleLue& c : l.at(i))
            t << Texte(c);
        return t;
    };
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(ligne(0), QStringList({"12", "-3", "1.50", "2,5", "A1"}));
    EXPECT_EQ(ligne(1), QStringList({"a", "", "b"}));
    EXPECT_EQ(ligne(2), QStringList({"'=1+1", "'@x", "'-abc", "'+", "'\tt"}));
    EXPECT_EQ(ligne(3), QStringList({"x", "y\"z", "a", "b", "Ligne\nsuivante"}));
    EXPECT_EQ(ligne(4), QStringList({"Résistance Ω"}));
    EXPECT_TRUE(ligne(5).isEmpty());

    // Texts that read as numbers keep their sign; a grid exports "O" and "N".
    TExportXLS texte;
    ExporterListeXLS(texte, {QStringLiteral("-3;+1.5;-x")}, true);
    GrilleEssai g;
    ExporterGrilleXLS(texte, g.G, false);
    EXPECT_EQ(OctetsCSV(texte.Feuilles[0]), QByteArray("\xEF\xBB\xBF-3;+1.5;'-x\r\n"));
    EXPECT_EQ(OctetsCSV(texte.Feuilles[1]),
              QByteArray("\xEF\xBB\xBF;Nom;Valeur;Mont\xC3\xA9\r\n1;R1;10;O\r\n2;C2;4.70;N\r\n"));
}

TEST_F(ExportXLS, ProposedNameAndFolder)
{
    struct Cas
    {
        QString Document;
        QString Nom;
        QString Dossier;
    };
    const Cas cas[] = {
        {QString(), QStringLiteral("Tableau exporté.xlsx"), DossierDonneesCommunes()},
        {QStringLiteral("/doc/Schémas/montage.dv5"), QStringLiteral("montage.xlsx"), QStringLiteral("/doc/Schémas/")},
        {QStringLiteral("/doc/a.b.dv5"), QStringLiteral("a.b.xlsx"), QStringLiteral("/doc/")},
        {QStringLiteral("/doc/sans"), QStringLiteral("sans.xlsx"), QStringLiteral("/doc/")},
        {QStringLiteral("relatif.dv5"), QStringLiteral("relatif.xlsx"), QString()},
    };
    for (const Cas& c : cas) {
        QString nom, dossier;
        NomProposeExportXLS(c.Document, nom, dossier);
        EXPECT_EQ(nom, c.Nom) << c.Document.toStdString();
        EXPECT_EQ(dossier, c.Dossier) << c.Document.toStdString();
    }
    EXPECT_TRUE(DossierDonneesCommunes().startsWith(Dossiers.Racine()));
}

TEST_F(ExportXLS, SaveGridThroughTheDialog)
{
    GrilleEssai g;
    // Cancelled: nothing written.
    EXPECT_FALSE(SauverGrilleXLS(g.G, QString()));
    EXPECT_EQ(Noms, QStringList{QStringLiteral("Tableau exporté.xlsx")});
    EXPECT_EQ(DossiersProposes, QStringList{DossierDonneesCommunes()});
    EXPECT_TRUE(QDir(Temp.path()).entryList(QDir::Files).isEmpty());

    // The extension of the chosen name gives the format.
    Reponse = Chemin(QStringLiteral("grille.CSV"));
    EXPECT_TRUE(SauverGrilleXLS(g.G, QStringLiteral("/doc/montage.dv5")));
    EXPECT_EQ(Noms.last(), u"montage.xlsx");
    EXPECT_EQ(DossiersProposes.last(), u"/doc/");
    QFile csv(Reponse);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().contains("1;R1;10;O\r\n"));

    Reponse = Chemin(QStringLiteral("grille.xlsx"));
    EXPECT_TRUE(SauverGrilleXLS(g.G, QString()));
    const std::vector<TFeuilleLue> lu = LireClasseur(Reponse);
    ASSERT_EQ(lu.size(), 1u);
    ASSERT_EQ(lu[0].Lignes.size(), 3u);
    EXPECT_EQ(Texte(lu[0].Lignes[1][1]), u"R1");
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(QDir(Temp.path()).entryList(QDir::Files), QStringList({"grille.CSV", "grille.xlsx"}));
}

TEST_F(ExportXLS, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    GrilleEssai g;
    // A workbook into a folder where no file may be created.
    const QString dossier = Chemin(QStringLiteral("protege"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    Reponse = dossier + QStringLiteral("/grille.xlsx");
    {
        QFile ancien(Reponse);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien");
    }
    ASSERT_TRUE(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));
    bool sauve = true;
    {
        TSansPasseDroits sansDroits;
        ASSERT_TRUE(sansDroits.Actif());
        sauve = SauverGrilleXLS(g.G, QString());
    }
    QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(sauve);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtError);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(
        QStringLiteral("Impossible d'enregistrer le tableau dans le fichier %1.\r").arg(Reponse)));
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(u"Accès refusé")) << Messages.Messages[0].Texte.toStdString();
    QFile ancien(Reponse);
    ASSERT_TRUE(ancien.open(QIODevice::ReadOnly));
    EXPECT_EQ(ancien.readAll(), QByteArray("ancien"));
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), QStringList{QStringLiteral("grille.xlsx")});

    // A CSV file on a full disk.
    Reponse = Chemin(QStringLiteral("grille.csv"));
    {
        QFile ancien2(Reponse);
        ASSERT_TRUE(ancien2.open(QIODevice::WriteOnly));
        ancien2.write("ancien");
    }
    {
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        sauve = SauverGrilleXLS(g.G, QString());
    }
    EXPECT_FALSE(sauve);
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_TRUE(Messages.Messages[1].Texte.contains(u"Fichier trop grand")) << Messages.Messages[1].Texte.toStdString();
    QFile ancien2(Reponse);
    ASSERT_TRUE(ancien2.open(QIODevice::ReadOnly));
    EXPECT_EQ(ancien2.readAll(), QByteArray("ancien"));
}

TEST(OctetsXLSX, TextLongerThanACellIsRefusedWithItsReason)
{
    // A text longer than a cell may hold is refused, not cut.
    TExportXLS classeur;
    TFeuilleXLS& f = classeur.AjouterFeuille();
    f.AjouterLigne().Cellules.push_back(TCelluleXLS{false, QString(40000, u'x'), 0, 0});
    try {
        OctetsXLSX(classeur, QStringLiteral("/tmp/x.xlsx"));
        FAIL() << "no error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), u"/tmp/x.xlsx");
        EXPECT_TRUE(e.Cause().startsWith(u"Impossible de créer le classeur.\r")) << e.Cause().toStdString();
        EXPECT_GT(e.Cause().size(), 40);
    }
}

TEST(OctetsXLSX, ATemporaryFolderThatCannotBeMadeSaysWhyInFrench)
{
    // The temporary folder's place is a file: its creation fails for any
    // user, root included.
    QTemporaryDir d;
    const QString fichier = d.filePath(QStringLiteral("un_fichier"));
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TGardeEnvironnement temp("TMPDIR", QFile::encodeName(fichier));
    TExportXLS classeur;
    classeur.AjouterFeuille().AjouterLigne().Cellules.push_back(TCelluleXLS{false, QStringLiteral("R1"), 0, 0});
    try {
        OctetsXLSX(classeur, d.filePath(QStringLiteral("x.xlsx")));
        FAIL() << "no error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Cause(), u"Impossible de créer un dossier temporaire.\rUn élément du chemin n'est pas un dossier");
    }
}
