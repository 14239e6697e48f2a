// The Calay netlist: its net and component files.

#include "exportessai.h"

#include "schematic/netlistcalay.h"

#include <QFileInfo>

using namespace exportessai;

namespace {

using Calay = ExportTest;

// Builds the reference board, writes both Calay files under the default name and compares them
// with stored references. The journal must hold each step and the path of the component file.
TEST_F(Calay, CarteCommeReference)
{
    // The files go to the layout program's netlist folder, named after the
    // document; initial conditions stay components in mode 0.
    Essai.DossierNetlist = DossierSortie();
    TDoc d;
    Carte(d);
    EXPECT_EQ(NomFichierCalayNet(d.S, Contexte()), DossierSortie() + QStringLiteral("carte.net"));
    ASSERT_TRUE(CreerFichierCallay(d.S, Contexte()));
    EXPECT_TRUE(CommeReference(Chemin(QStringLiteral("carte.net")), QStringLiteral("carte.net"), DossierSortie()));
    EXPECT_TRUE(CommeReference(Chemin(QStringLiteral("carte.cmp")), QStringLiteral("carte.cmp"), DossierSortie()));

    const QStringList j = TextesJournal();
    // Each expected entry is trimmed before the lookup, so a leading blank in this list, as in "
    // Réseau n° 2", is not part of the match.
    for (const char* attendu :
         {"1 - Recherche des liaisons", " Réseau n° 2", "Br. 1 de CI1", "2 - Création du fichier CMP",
          "2a - Traitement des CI avec portes", "( Doublon: U1 )", "2b - Nomenclature", "CI1, 0V, EMP_CI1",
          "Processus terminé avec succès", "Création des fichiers:"})
        EXPECT_TRUE(j.contains(QString::fromUtf8(attendu).trimmed())) << attendu << "\n" << j.join(u'\n').toStdString();
    EXPECT_TRUE(j.contains(Chemin(QStringLiteral("carte.cmp"))));
}

// One resistor and no wire give no connection. That is one fatal error, and neither the net file
// nor the component file named by NomFichierCalayCmp may exist. The journal then closes with the
// summary of the Calay operation.
TEST_F(Calay, SansLiaisonPasDeFichier)
{
    TDoc d;
    Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0));
    const QString net = Chemin(QStringLiteral("vide.net"));
    EXPECT_FALSE(CreerFichierCallay(d.S, net, Contexte()));
    EXPECT_FALSE(QFileInfo::exists(net));
    EXPECT_FALSE(QFileInfo::exists(NomFichierCalayCmp(net)));
    EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 1);
    const QStringList j = TextesJournal();
    EXPECT_TRUE(j.contains(QStringLiteral("1 - Erreur fatale n° 1 Aucune liaison dans ce schéma")))
        << j.join(u'\n').toStdString();
    EXPECT_TRUE(LigneRouge(QStringLiteral("Les fichiers NET et CMP ne sont donc pas créés.")));
    EXPECT_TRUE(j.contains(QStringLiteral("Bilan des erreurs & avertissements [ Création d'une netlist au format "
                                          "Calay ]")))
        << j.join(u'\n').toStdString();
}

TEST_F(Calay, EmpreinteVideEtCMS)
{
    // With the SMD field in use and empty, the line ends with the second tab.
    TDoc d;
    // The wire from (1000,0) to (3000,0) joins pin 2 of R1 to pin 1 of R2, which gives the single
    // net N1.
    d.Fil(TPoint(1000, 0), TPoint(3000, 0));
    Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0));
    // R2 loses the text of field 4, so its component line stops after the tab where R1's line
    // shows CMS_R1.
    Dipole(d, QStringLiteral("R2"), QStringLiteral("2k"), TPoint(3000, 0), TPoint(4000, 0))->Champ[4].Text.clear();
    d.S.ParamT.EmpCMS = true;
    const QString net = Chemin(QStringLiteral("essai.net"));
    ASSERT_TRUE(CreerFichierCallay(d.S, net, Contexte()));
    QStringList l;
    ASSERT_TRUE(LireExport(net, l));
    // mid(3) skips the first three lines of each file, so only the net and component lines are
    // compared.
    EXPECT_EQ(l.mid(3), QStringList{QStringLiteral("/N1\tR1(2) R2(1);")});
    ASSERT_TRUE(LireExport(NomFichierCalayCmp(net), l));
    EXPECT_EQ(l.mid(3), (QStringList{QStringLiteral("1k\tR1\tCMS_R1"), QStringLiteral("2k\tR2\t")}));
}

}  // namespace
