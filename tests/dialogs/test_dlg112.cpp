// The new and inserted sheet dialogs: the last sheets listed, the previews
// of a blank page, of the visible sheet and of a template sheet with its
// counter, the checks of OK and what ONF receives.

#include "dialogs/dlg102.h"
#include "dialogs/dlg112.h"

#include "dialogs/imprimanteessai.h"
#include "foundation/dossiers.h"
#include "model/folio.h"

#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Fixture for the new-sheet and inserted-sheet dialogs: each test gets a fresh document Sch, a
// temporary templates folder, a test printer Essai whose list and answers a test may change, a
// recorder of message boxes, and the names of the snapshots the dialogs ask for.
class NouvelleFeuille : public TEtatProgrammeTest
{
protected:
    // Points the templates option at the temporary folder, ending in a slash as the missing-folder
    // test also writes it; a test may repoint it after SetUp.
    void SetUp() override { OptionDossier.DV_RepMod = Modeles.path() + u'/'; }

    // Adds n sheets named from 1, so n = 6 gives F1 to F6 at indices 0 to 5.
    void Feuilles(int n)
    {
        for (int i = 0; i < n; ++i)
            essai::AjouterFolio(Sch, QStringLiteral("F%1").arg(i + 1));
    }

    /// A template of n sheets in the templates folder.
    void Modele(const QString& nom, int n)
    {
        // A separate document written to disk, so the dialog can only find it by listing the
        // templates folder.
        TSchema m;
        for (int i = 0; i < n; ++i)
            essai::AjouterFolio(m, QStringLiteral("Modèle %1").arg(i + 1));
        // The name is set before writing, so the template lands in the templates folder under nom.
        m.FileName = Modeles.path() + u'/' + nom;
        m.EcrireFichier();
    }

    // Serves both TDlg112 and TDlg102, which both take Sch and SauverSchema before show().
    template <class D>
    void Ouvrir(D& dlg)
    {
        dlg.Sch = &Sch;
        // Records the operation name each time the dialog asks for a snapshot, so a test can check
        // that an accepted OK takes exactly one and a refused OK takes none.
        dlg.SauverSchema = [this](const QString& op) { Snapshots << op; };
        dlg.show();
        // An ASSERT in a void helper only leaves the helper; the calling test goes on after such a
        // failure.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Clicks 6 pixels from the left edge, halfway down, so a radio button is hit on its indicator.
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    // Clicks the centre of item i on the viewport, which is where a QListWidget takes mouse
    // events; deux makes it a double click.
    static void ClicItem(QListWidget* l, int i, bool deux = false)
    {
        const QPoint p = l->visualItemRect(l->item(i)).center();
        if (deux)
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    }

    /// The dialog-state file of each test starts afresh.
    TDossiersTemporaires Dossiers;
    QTemporaryDir Modeles;
    TSchema Sch;
    TImprimanteEssai Essai;
    // Declared after Essai because members are built in declaration order, so the guard gets an
    // already built Essai.
    TGardeImprimante GardeImprimante{Essai};
    TEnregistreurMessages Messages;
    QStringList Snapshots;
};

TEST_F(NouvelleFeuille, DernieresFeuillesEtFeuilleVierge)
{
    Feuilles(6);
    TDlg112 dlg;
    dlg.ONF.Nom.Valeur = QStringLiteral("Feuille 7");
    Ouvrir(dlg);
    EXPECT_EQ(dlg.EditNom->text(), QStringLiteral("Feuille 7"));
    // With six sheets the four labels show the last four as number and name: sheets 3 to 6.
    EXPECT_EQ((QStringList{dlg.Labf1->text(), dlg.Labf2->text(), dlg.Labf3->text(), dlg.Labf4->text()}),
              (QStringList{QStringLiteral("3 - F3"), QStringLiteral("4 - F4"), QStringLiteral("5 - F5"),
                           QStringLiteral("6 - F6")}));
    EXPECT_EQ(dlg.LabNb->text(), QStringLiteral("6"));
    EXPECT_TRUE(dlg.Sh1->isVisible());
    EXPECT_EQ(dlg.LabSh1a->text(), QStringLiteral("Nouvelle feuille vierge"));
    Cliquer(dlg.RBPaysage);
    Cliquer(dlg.RBA3);
    // Landscape A3 gives 420 x 297 mm, and the preview frame turns wider than high.
    EXPECT_EQ(dlg.LabSh1c->text(), QStringLiteral("420 x 297 mm"));
    EXPECT_GT(dlg.Sh1->width(), dlg.Sh1->height());
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // One accepted OK gives exactly one snapshot, named after the operation.
    EXPECT_EQ(Snapshots, QStringList{QStringLiteral("Nouvelle feuille")});
    EXPECT_EQ(dlg.ONF.Choix, onf_Vierge);
    EXPECT_EQ(dlg.ONF.Vierge.DimFormat, ftA3);
    EXPECT_EQ(dlg.ONF.Vierge.Orientation, poLandscape);
    // A blank sheet leaves Numero empty.
    EXPECT_TRUE(dlg.ONF.Numero.isEmpty());
}

TEST_F(NouvelleFeuille, NomRefuseEtModeleManquant)
{
    Feuilles(2);
    TDlg112 dlg;
    Ouvrir(dlg);
    // A name holding this character is refused with one message, and the dialog stays open.
    dlg.EditNom->setText(QStringLiteral("A·B"));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
    dlg.EditNom->setText(QStringLiteral("Bon"));
    // Choosing a template with none selected is refused with a second message, and the preview
    // label says so; no snapshot is taken.
    Cliquer(dlg.RB3);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[1].Texte, QStringLiteral("Il faut sélectionner un modèle."));
    EXPECT_EQ(dlg.LabIm1->text(), QStringLiteral("Il faut sélectionner un modèle"));
    EXPECT_TRUE(Snapshots.isEmpty());
}

// A template of three sheets: the counter shows 1 / 3, "Folio suivant" on
// the third comes back to the first, and a double click validates.
TEST_F(NouvelleFeuille, ModeleDeTroisFeuilles)
{
    Feuilles(1);
    Modele(QStringLiteral("trois.dm5"), 3);
    TDlg112 dlg;
    Ouvrir(dlg);
    ASSERT_EQ(dlg.FLB->count(), 1);
    // The template list is disabled until the template choice is made.
    EXPECT_FALSE(dlg.FLB->isEnabled());
    Cliquer(dlg.RB3);
    ClicItem(dlg.FLB, 0);
    EXPECT_TRUE(dlg.RB3->isChecked());
    EXPECT_TRUE(dlg.PanFolio->isVisible());
    EXPECT_EQ(dlg.LabFolio->text(), QStringLiteral("Feuille: 1 / 3"));
    // SB1 steps back and wraps: from 1 / 3 it goes to 3 / 3, and SB2 from 3 / 3 goes back to 1 /
    // 3.
    QTest::mouseClick(dlg.SB1, Qt::LeftButton);
    EXPECT_EQ(dlg.LabFolio->text(), QStringLiteral("Feuille: 3 / 3"));
    QTest::mouseClick(dlg.SB2, Qt::LeftButton);
    EXPECT_EQ(dlg.LabFolio->text(), QStringLiteral("Feuille: 1 / 3"));
    // Counter now 2 / 3; the double click then accepts the dialog.
    QTest::mouseClick(dlg.SB2, Qt::LeftButton);
    ClicItem(dlg.FLB, 0, true);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ONF.Choix, onf_Modele);
    // FileName holds the bare file name, without the folder.
    EXPECT_EQ(dlg.ONF.Modele.FileName, QStringLiteral("trois.dm5"));
    // The counter showed 2 / 3 and FolioActif is 1, so it holds the zero-based index of that
    // sheet.
    EXPECT_EQ(dlg.ONF.Modele.FolioActif, 1);
}

TEST_F(NouvelleFeuille, ModeleAbimeNommeLeFichier)
{
    Feuilles(1);
    {
        QFile f(Modeles.path() + QStringLiteral("/abime.dm5"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes a file that cannot be read as a template.
        f.write("<< Sch\xE9ma Dravolin >>\r\n\xA4#NombreFolio\xA4\r\nxyz\r\n");
    }
    TDlg112 dlg;
    Ouvrir(dlg);
    Cliquer(dlg.RB3);
    ClicItem(dlg.FLB, 0);
    // Picking it gives one message naming the file, and no preview document is kept.
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("abime.dm5")))
        << Messages.Messages[0].Texte.toStdString();
    EXPECT_EQ(dlg.SchApercu(), nullptr);
}

TEST_F(NouvelleFeuille, SansImprimanteEtSansDossierDeModeles)
{
    // An empty printer list and a printer that does not answer give the no-printer labels and the
    // A4 portrait default.
    Essai.Liste.clear();
    Essai.Repond = false;
    OptionDossier.DV_RepMod = Modeles.path() + QStringLiteral("/absent/");
    Feuilles(1);
    TDlg112 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.LabSh1a->text(), QStringLiteral("Aucune imprimante connectée"));
    EXPECT_EQ(dlg.LabSh1b->text(), QStringLiteral("Défaut: A4 / Portrait"));
    EXPECT_TRUE(dlg.LabSh1c->text().isEmpty());
    // With the templates folder missing, the template choice is disabled and LabMod shows the path
    // with the error.
    EXPECT_FALSE(dlg.RB3->isEnabled());
    EXPECT_EQ(dlg.LabMod->text(),
              QStringLiteral("Erreur: ") + OptionDossier.DV_RepMod + QStringLiteral(": Dossier inexistant"));
    // The visible-sheet choice is still accepted without a printer.
    Cliquer(dlg.RB2);
    EXPECT_EQ(dlg.LabIm1->text(), QStringLiteral("Aucune imprimante connectée"));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ONF.Choix, onf_Visible);
}

// Inserted after the last of five sheets: it becomes sheet 6 and the
// active one; before sheet 2, it becomes sheet 2 and the others move.
TEST_F(NouvelleFeuille, InsererAvantOuApres)
{
    Feuilles(5);
    // One text per sheet, so the later checks can see which sheet each text moved to.
    for (int f = 0; f < 5; ++f)
        essai::AjouterTexte(Sch, f, TPoint(1000, 1000), QStringLiteral("T%1").arg(f + 1));
    {
        TDlg102 dlg;
        Ouvrir(dlg);
        EXPECT_EQ(dlg.EditNom->text(), QStringLiteral("Feuille insérée"));
        // The sheet list of the after choice is disabled until its radio button is checked.
        EXPECT_FALSE(dlg.CB320->isEnabled());
        Cliquer(dlg.RB320);
        EXPECT_TRUE(dlg.CB320->isEnabled());
        // Index 4 is the fifth and last sheet, so the new sheet goes to index 5 and becomes the
        // active sheet.
        dlg.CB320->setCurrentIndex(4);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    ASSERT_EQ(Sch.ListFo.Count(), 6);
    EXPECT_EQ(Sch.Dive.FActif, 5);
    EXPECT_EQ(Sch.ListFo.Folio(5)->Nom, QStringLiteral("Feuille insérée"));
    {
        TDlg102 dlg;
        Ouvrir(dlg);
        Cliquer(dlg.RB310);
        // Index 1 is sheet 2: the new sheet takes index 1 and the old sheets from there move up
        // one.
        dlg.CB310->setCurrentIndex(1);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Sch.Dive.FActif, 1);
    // The new sheet holds no text, and T2, added on index 1, is now on index 2.
    EXPECT_EQ(Sch.ListT.NombreObjet(1), 0);
    EXPECT_EQ(Sch.ListT.Texte(1)->GetFolio(), 2);
    // Each accepted insertion took one snapshot.
    EXPECT_EQ(Snapshots.size(), 2);
}

}  // namespace

namespace {

// Pictures of the new-sheet dialog (blank page, then a template sheet) and
// of the page setup dialog on a filled sheet, written only when
// DRAVOLIN_CAPTURE names a folder (run under xvfb-run -a -s "-screen 0
// 1600x1000x24").
TEST_F(NouvelleFeuille, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    // Skipped unless the variable names a folder.
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    Feuilles(3);
    for (int f = 0; f < 3; ++f)
        essai::RemplirFolio(Sch, f);
    Modele(QStringLiteral("Cartouche A4.dm5"), 3);
    Modele(QStringLiteral("Plan A3.dm5"), 1);
    TDlg112 dlg;
    dlg.ONF.Nom.Valeur = QStringLiteral("Feuille 4");
    Ouvrir(dlg);
    Cliquer(dlg.RB1);
    // Lets pending layout and paint events run, so grab() shows the state after the click.
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/nouvelle_feuille.png")));
    Cliquer(dlg.RB3);
    ClicItem(dlg.FLB, 0);
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/nouvelle_feuille_modele.png")));
    Cliquer(dlg.RB2);
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/nouvelle_feuille_visible.png")));
}

}  // namespace
