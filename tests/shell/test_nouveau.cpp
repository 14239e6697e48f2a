// The new-file dialog, driven through the real main window's "Nouveau"
// command: its choices, the template preview and its sheet paging, the
// printer's paper, its refusals and the windows it makes.

#include "donneesessai.h"
#include "mdiessai.h"

#include "dialogs/imprimante.h"
#include "foundation/dossiers.h"
#include "foundation/ui/executeurmodal.h"
#include "shell/dlg119.h"

#include "dialogs/imprimanteessai.h"
#include "foundation_ui/executeurscripte.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Fixture for the new-file dialog: SetUp makes an empty templates folder under the test output,
// and Nouveau points the template folder option at it, replaces the modal executor, triggers the
// main window's "ComFichierNouveau" command and runs a per-test script on the dialog while it is
// shown. Each test writes the template files it needs first and sets up a test printer through
// TGardeImprimante when it needs one. The windows the command creates are then checked through
// Childs(), and refusals through Messages.
class NouveauTest : public MDITest
{
protected:
    void SetUp() override
    {
        MDITest::SetUp();
        // The path ends with a slash; the expected labels append file names directly to it.
        Modeles = Sortie.path() + QStringLiteral("/modeles/");
        QDir().mkpath(Modeles);
    }

    /// Runs "Nouveau" with the script on the dialog; its modal result.
    int Nouveau(TMDI& m, const std::function<void(TDlg119&)>& AScript)
    {
        // Set on every call, so the dialog always reads the folder this fixture controls.
        OptionDossier.DV_RepMod = Modeles;
        // Stays -1 if the command never opens a dialog.
        int resultat = -1;
        // For the guard's lifetime every modal dialog is shown non-modally instead. The result
        // starts as Rejected, so a script that presses no button closes it as cancelled. The
        // window must be exposed before the script's mouse clicks can reach it.
        TGardeService<int(QDialog&)> executeur(ServiceExecuteurModal(), [&](QDialog& d) {
            d.setResult(QDialog::Rejected);
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            auto* dlg = qobject_cast<TDlg119*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                AScript(*dlg);
            resultat = d.result();
            d.hide();
            return resultat;
        });
        m.Element(QStringLiteral("ComFichierNouveau"))->trigger();
        return resultat;
    }

    // Clicks 8 px from the left edge at mid-height, where a radio button's indicator sits; it
    // works on push buttons too.
    static void Cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }

    QString Modeles;
};

TEST_F(NouveauTest, SansEtatLeModeleParDefautEstChoisi)
{
    auto m = CreerMDI();
    // A template named normal.dm5 is what this test expects to be chosen when no saved dialog
    // state exists.
    EcrireDocument(Modeles + QStringLiteral("normal.dm5"), 1);
    TImprimanteEssai imprimante;
    TGardeImprimante garde(imprimante);
    Nouveau(*m, [&](TDlg119& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nouveau fichier"));
        EXPECT_TRUE(d.RB2->isChecked());
        EXPECT_EQ(d.Label5a->text(), Modeles + QStringLiteral("normal.dm5: "));
        EXPECT_EQ(d.Label5b->text(), QStringLiteral("Modèle présent"));
        EXPECT_TRUE(d.ImAp->isVisible());
        EXPECT_FALSE(d.ImAp->pixmap().isNull());
        EXPECT_FALSE(d.PanFolio->isVisible());
        EXPECT_FALSE(d.Label3->isEnabled());
        // BitBtn1 is the button that accepts the dialog, BitBtn2 the one that cancels it.
        Cliquer(d.BitBtn1);
    });
    ASSERT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(m->Childs()[0]->Sch->FileName, QStringLiteral("Schéma 0"));
    // The counter moved from 0 to 1 once the unnamed "Schéma 0" was created.
    EXPECT_EQ(m->CtrFichier, 1);
}

TEST_F(NouveauTest, ModeleDeTroisFeuillesEtPagination)
{
    auto m = CreerMDI();
    EcrireDocument(Modeles + QStringLiteral("trois.dm5"), 3);
    EcrireDocument(Modeles + QStringLiteral("un.dm5"), 1);
    TImprimanteEssai imprimante;
    TGardeImprimante garde(imprimante);
    Nouveau(*m, [&](TDlg119& d) {
        ASSERT_EQ(d.FLB->count(), 2);
        EXPECT_EQ(d.LabMod->text(), QStringLiteral("( ") + Modeles + QStringLiteral(" )"));
        // A click in the list chooses RB3 and that template.
        QTest::mouseClick(d.FLB->viewport(), Qt::LeftButton, {}, d.FLB->visualItemRect(d.FLB->item(0)).center());
        EXPECT_TRUE(d.RB3->isChecked());
        ASSERT_TRUE(d.PanFolio->isVisible());
        EXPECT_EQ(d.LabFolio->text(), QStringLiteral("Feuille: 1 / 3"));
        const QImage feuille1 = d.ImAp->pixmap().toImage();
        // Paging wraps around. SB1 steps back, so from sheet 1 it goes to 3 (FolioActif is
        // zero-based, hence 2). SB2 steps forward: 3 wraps to 1, then 1 goes to 2.
        QTest::mouseClick(d.SB1, Qt::LeftButton);
        EXPECT_EQ(d.LabFolio->text(), QStringLiteral("Feuille: 3 / 3"));
        EXPECT_EQ(d.FolioActif, 2);
        QTest::mouseClick(d.SB2, Qt::LeftButton);
        QTest::mouseClick(d.SB2, Qt::LeftButton);
        EXPECT_EQ(d.LabFolio->text(), QStringLiteral("Feuille: 2 / 3"));
        EXPECT_NE(d.ImAp->pixmap().toImage(), feuille1);
        // One sheet: no paging.
        QTest::mouseClick(d.FLB->viewport(), Qt::LeftButton, {}, d.FLB->visualItemRect(d.FLB->item(1)).center());
        EXPECT_FALSE(d.PanFolio->isVisible());
        // A double click accepts.
        const QPoint p = d.FLB->visualItemRect(d.FLB->item(0)).center();
        QTest::mouseClick(d.FLB->viewport(), Qt::LeftButton, {}, p);
        // The single click selects the entry; the double click that follows accepts it, which
        // creates the three-sheet document.
        QTest::mouseDClick(d.FLB->viewport(), Qt::LeftButton, {}, p);
    });
    ASSERT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(m->Childs()[0]->Sch->ListFo.Count(), 3);
    EXPECT_TRUE(m->Childs()[0]->GetNewFile());

    // The choice comes back with the next use, from the dialog-state file.
    Nouveau(*m, [&](TDlg119& d) {
        EXPECT_TRUE(d.RB3->isChecked());
        // RB2 is off: no entry stays selected, and OK is refused.
        EXPECT_TRUE(d.FLB->selectedItems().isEmpty());
        EXPECT_EQ(d.LabIm1->text(), QStringLiteral("Il faut sélectionner un modèle"));
        // With no template selected, OK leaves the dialog open and reports the reason as a
        // message; BitBtn2 then cancels.
        Cliquer(d.BitBtn1);
        EXPECT_TRUE(d.isVisible());
        Cliquer(d.BitBtn2);
    });
    // The message ends with a full stop, unlike the label text checked above.
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Il faut sélectionner un modèle."));
    EXPECT_EQ(m->Childs().size(), 1);
}

TEST_F(NouveauTest, ModeleAbimeMontreLErreurDuLecteur)
{
    auto m = CreerMDI();
    // A sound document whose origin is not a number.
    QFile sain(QStringLiteral(DRAVOLIN_TEST_DATA "/schema/deux_feuilles.dv5"));
    ASSERT_TRUE(sain.open(QIODevice::ReadOnly));
    QByteArray octets = sain.readAll();
    // The literal is split after each hex escape because the digits that follow would otherwise
    // extend the escape. The leading line break anchors the match to the start of the origin
    // fields.
    const QByteArray origine = QByteArray("\r\n400\xb7"
                                          "400\xb7"
                                          "0\xb7");
    // Without this check, a changed fixture would make replace a no-op and the template would not
    // be damaged.
    ASSERT_TRUE(octets.contains(origine));
    octets.replace(origine, QByteArray("\r\nzz\xb7"
                                       "400\xb7"
                                       "0\xb7"));
    QFile f(Modeles + QStringLiteral("abime.dm5"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
    f.close();
    TImprimanteEssai imprimante;
    TGardeImprimante garde(imprimante);
    Nouveau(*m, [&](TDlg119& d) {
        QTest::mouseClick(d.FLB->viewport(), Qt::LeftButton, {}, d.FLB->visualItemRect(d.FLB->item(0)).center());
        // The reader's error text replaces the preview picture and must name the damaged file.
        EXPECT_FALSE(d.ImAp->isVisible()) << d.LabIm1->text().toStdString();
        EXPECT_TRUE(d.LabIm1->isVisible());
        EXPECT_TRUE(d.LabIm1->text().contains(QStringLiteral("abime.dm5")))
            << "[" << d.LabIm1->text().toStdString() << "]";
        // Still usable: another choice previews.
        Cliquer(d.RB4);
        EXPECT_TRUE(d.ImAp->isVisible());
        Cliquer(d.BitBtn1);
    });
    ASSERT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(m->Childs()[0]->Sch->FileName, QStringLiteral("Modèle 0"));
    // RB4 leads to a new template, unnamed "Modèle 0".
    EXPECT_EQ(m->Childs()[0]->GetTypeDuFichier(), tfModele);
}

TEST_F(NouveauTest, SansImprimanteNiDossierDeModeles)
{
    auto m = CreerMDI();
    // Removing the folder made in SetUp makes the dialog meet a missing templates folder; the list
    // still has two rows, the second showing the folder path.
    QDir(Modeles).removeRecursively();
    Nouveau(*m, [&](TDlg119& d) {
        EXPECT_TRUE(d.ErreurDossierModele);
        EXPECT_FALSE(d.RB2->isEnabled());
        EXPECT_FALSE(d.FLB->isEnabled());
        EXPECT_EQ(d.LabMod->text(), QStringLiteral("Erreur: Dossier inexistant"));
        ASSERT_EQ(d.FLB->count(), 2);
        EXPECT_EQ(d.FLB->item(1)->text(), Modeles + QStringLiteral(": "));
        // The printer's paper: the A4 portrait default.
        Cliquer(d.RB1);
        EXPECT_TRUE(d.Sh1->isVisible());
        EXPECT_EQ(d.LabSh1a->text(), QStringLiteral("Aucune imprimante connectée"));
        EXPECT_EQ(d.LabSh1b->text(), QStringLiteral("Défaut: A4 / Portrait"));
        EXPECT_EQ(d.Sh1->height(), d.PanApercu->height());
        // With no printer the sheet preview is A4 portrait: it fills the panel's height, and its
        // width is 0.7 of that, e.g. 200 px high gives 140 px wide.
        EXPECT_EQ(d.Sh1->width(), int(std::lrint(d.PanApercu->height() * 0.7)));
        // The templates show the missing printer instead of a picture.
        Cliquer(d.RB4);
        EXPECT_EQ(d.LabIm1->text(), QStringLiteral("Aucune imprimante connectée"));
        // RB3 has no usable template here, so OK is refused and the dialog stays open; RB1 then
        // succeeds with a one-sheet document.
        Cliquer(d.RB3);
        Cliquer(d.BitBtn1);
        EXPECT_TRUE(d.isVisible());
        Cliquer(d.RB1);
        Cliquer(d.BitBtn1);
    });
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Erreur: ") + Modeles + QStringLiteral(": Dossier inexistant"));
    ASSERT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(m->Childs()[0]->Sch->ListFo.Count(), 1);
}

TEST_F(NouveauTest, PapierDeLImprimante)
{
    auto m = CreerMDI();
    TImprimanteEssai imprimante;
    // A landscape test printer makes the page wider than it is tall.
    imprimante.Sens = poLandscape;
    TGardeImprimante garde(imprimante);
    Nouveau(*m, [&](TDlg119& d) {
        Cliquer(d.RB1);
        EXPECT_EQ(d.LabSh1a->text(), QStringLiteral("Imprimante: Essai"));
        EXPECT_EQ(d.LabSh1b->text(), QStringLiteral("Paysage"));
        EXPECT_TRUE(d.LabSh1c->text().startsWith(QStringLiteral("297"))) << d.LabSh1c->text().toStdString();
        EXPECT_TRUE(d.LabSh1c->text().endsWith(QStringLiteral(" mm")));
        EXPECT_GT(d.Page.X, d.Page.Y);
        EXPECT_EQ(d.Sh1->width(), d.PanApercu->width());
        // In landscape the preview fills the panel's width, and its height is width × 210 / 297,
        // e.g. 297 px wide gives 210 px high.
        EXPECT_EQ(d.Sh1->height(), int(std::lrint(d.PanApercu->width() * 210.0 / 297)));
        Cliquer(d.BitBtn2);
    });
    // Cancelling creates no window.
    EXPECT_TRUE(m->Childs().isEmpty());
}

TEST_F(NouveauTest, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    // The capture test runs only when the variable names an output folder; it saves two
    // screenshots of the dialog there.
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    auto m = CreerMDI();
    EcrireDocument(Modeles + QStringLiteral("trois feuilles.dm5"), 3);
    EcrireDocument(Modeles + QStringLiteral("normal.dm5"), 1);
    TImprimanteEssai imprimante;
    TGardeImprimante garde(imprimante);
    Nouveau(*m, [&](TDlg119& d) {
        QTest::mouseClick(d.FLB->viewport(), Qt::LeftButton, {}, d.FLB->visualItemRect(d.FLB->item(1)).center());
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(dossier + QStringLiteral("/nouveau_modele.png")));
        Cliquer(d.RB1);
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(dossier + QStringLiteral("/nouveau_imprimante.png")));
        Cliquer(d.BitBtn2);
    });
}

}  // namespace
