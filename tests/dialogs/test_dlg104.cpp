// The page setup dialog and its reference frame dialog, driven by their
// controls: the printer checks and their messages, the size buttons, pages
// applied to several sheets, and a working copy that leaves the document
// alone until OK.

#include "dialogs/dlg104.h"
#include "dialogs/dlg114.h"
#include "dialogs/dlg124.h"

#include "dialogs/choixfeuilles.h"
#include "dialogs/dlg108qv.h"
#include "dialogs/imprimante.h"
#include "dialogs/imprimanteessai.h"
#include "dialogs/saisiepolice.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fixture for the page setup tests. It builds a three-sheet schema with the second sheet visible,
// a test printer installed for the test's lifetime, recorded message boxes with queued answers,
// and a list of the snapshot operations the dialog asks for.
class MiseEnPage : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        // Three sheets make the title read "2/3"; their distinct names let the all-sheets test
        // check that each name survives.
        for (const char* nom : {"Entrée", "Calcul", "Sortie"})
            essai::AjouterFolio(Sch, QString::fromUtf8(nom));
        for (int f = 0; f < 3; ++f)
            essai::RemplirFolio(Sch, f);
        // FActif counts from zero, so 1 is "Calcul", shown as sheet 2/3 in the title.
        Sch.Dive.FActif = 1;
        // A 100-pixel offset at 600 dpi is 100 / 600 × 25.4 = 4.23 mm, the top margin text the
        // first test expects and the floor that a 2 mm margin falls below.
        Essai.Resolution = 600;
        Essai.DecalageX = Essai.DecalageY = 100;  // 4.23 mm
    }

    // Wires the schema and the snapshot recorder before showing, so the dialog reads the visible
    // sheet at display time; an empty Snapshots list afterwards means nothing was committed.
    void Ouvrir(TDlg104& dlg)
    {
        dlg.Sch = &Sch;
        dlg.SauverSchema = [this](const QString& op) { Snapshots.push_back(op); };
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Clicks 6 pixels in from the left edge at mid-height instead of at QTest's default centre
    // point.
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    // Selecting everything first makes the typed text replace the entry's value instead of adding
    // to it; the keystrokes go through the edit as a user's would.
    static void Saisir(TSaisieNombre* sn, const QString& texte)
    {
        sn->E->selectAll();
        QTest::keyClicks(sn->E, texte);
    }

    /// The dialog-state file of each test starts afresh.
    TDossiersTemporaires Dossiers;
    TSchema Sch;
    TImprimanteEssai Essai;
    // Built from Essai, so Essai must stay declared above it: members initialise in declaration
    // order.
    TGardeImprimante GardeImprimante{Essai};
    TEnregistreurMessages Messages;
    QStringList Snapshots;
};

// Top and left margins of 2 mm fall below the printer's 4.23 mm offsets; the first OK is answered
// No, the second Yes.
TEST_F(MiseEnPage, MargesTropPetitesDemandeEtNonGardeLeDialogue)
{
    TDlg104 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Mise en page ( Feuille visible: 2/3 - Calcul )"));
    EXPECT_EQ(dlg.LabMH->text(), QStringLiteral("Marge haute: 4.23 mm"));
    // All four entries go to 5 mm, above the offsets, so only the two lowered below apply: SN3 and
    // SN6, reported as "Haute Gauche".
    for (TSaisieNombre* s : {dlg.SN3, dlg.SN4, dlg.SN5, dlg.SN6})
        Saisir(s, QStringLiteral("5"));
    Saisir(dlg.SN3, QStringLiteral("2"));
    Saisir(dlg.SN6, QStringLiteral("2"));
    // Answers are consumed in order: No for the first OK, Yes for the second.
    Messages.Reponses = {mrNo, mrYes};
    const QStringList avant = essai::Lignes(Sch);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Marge(s) (  Haute Gauche ) trop petite(s)\r( Par comparaison à "
                             "l'imprimante connectée )\r\rPoursuivre  ?"));
    EXPECT_EQ(Messages.Messages[0].Buttons, mbYesNo);
    EXPECT_TRUE(dlg.isVisible());
    // After No the document is unchanged line for line and no snapshot was requested.
    EXPECT_EQ(essai::Lignes(Sch), avant);
    EXPECT_TRUE(Snapshots.isEmpty());

    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Accepting takes exactly one snapshot, named after the dialog title.
    EXPECT_EQ(Snapshots, QStringList{dlg.windowTitle()});
    // 2 mm typed is stored as 200, a factor of 100.
    EXPECT_EQ(Sch.GetFolio(1)->MargeH, 200);
    EXPECT_EQ(Sch.GetFolio(1)->MargeG, 200);
    EXPECT_EQ(Sch.GetFolio(0)->MargeH, Sch.GetFolio(0)->MargeH);
}

// A page 1 mm wider than the paper passes, 1.01 mm fails: on A4 paper, a
// page of 211 mm against a printer whose pixels make the paper 210 mm, then
// 209.99 mm.
TEST_F(MiseEnPage, PapierAvecUnMillimetreDeTolerance)
{
    // Zero offsets keep the margin check silent, so only the paper size can raise a box.
    Essai.DecalageX = Essai.DecalageY = 0;
    struct Cas
    {
        int resolution, papier;
        bool message;
    };
    // Each case gives a resolution, the expected paper width in hundredths of a millimetre, and
    // whether the box is expected: 2540 dpi gives 21000, 86 dpi gives 20999.
    for (const Cas& c : {Cas{2540, 21000, false}, Cas{86, 20999, true}}) {
        Essai.Resolution = c.resolution;
        Messages.Messages.clear();
        TDlg104 dlg;
        Ouvrir(dlg);
        int px = 0, py = 0;
        // The printer's paper width is checked first, so a failure points at the resolution and
        // not at the dialog.
        LireTaillePapier(px, py, false);
        ASSERT_EQ(px, c.papier);
        Cliquer(dlg.RB4);
        Cliquer(dlg.RBp);
        // A width of 211 mm is exactly 1 mm over 21000 but 1.01 mm over 20999.
        Saisir(dlg.SN1, QStringLiteral("211"));
        Saisir(dlg.SN2, QStringLiteral("200"));
        for (TSaisieNombre* s : {dlg.SN3, dlg.SN4, dlg.SN5, dlg.SN6})
            Saisir(s, QStringLiteral("10"));
        Messages.Reponses = {mrNo};
        // With No queued, LireEtVerifier returns false only in the case that raised the box.
        EXPECT_EQ(dlg.LireEtVerifier(true), !c.message) << c.resolution;
        ASSERT_EQ(Messages.Messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(Messages.Messages[0].Texte,
                      QStringLiteral(
                          "L'imprimante connectée ne peut imprimer une page aussi grande.\r\rPoursuivre  ?"));
        }
    }
}

// Traces the size buttons on typed values: Button2 leaves 3000, Button1 gives 1500, Button3 leaves
// 1.
TEST_F(MiseEnPage, BoutonsDeTaille)
{
    TDlg104 dlg;
    Ouvrir(dlg);
    // Button2 stays disabled until RBp is chosen.
    EXPECT_FALSE(dlg.Button2->isEnabled());
    Cliquer(dlg.RBp);
    EXPECT_TRUE(dlg.Button2->isEnabled());
    Saisir(dlg.SN1, QStringLiteral("3000"));
    QTest::mouseClick(dlg.Button2, Qt::LeftButton);
    EXPECT_EQ(dlg.SN1->ValeurI(), 3000);
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    EXPECT_EQ(dlg.SN1->ValeurI(), 1500);
    Saisir(dlg.SN2, QStringLiteral("1"));
    QTest::mouseClick(dlg.Button3, Qt::LeftButton);
    EXPECT_EQ(dlg.SN2->ValeurI(), 1);
    // A click on the page outline turns the page.
    QTest::mouseClick(dlg.Shape1, Qt::LeftButton);
    EXPECT_TRUE(dlg.RB5->isChecked());
    EXPECT_EQ(dlg.LabOr->text(), QStringLiteral("Paysage"));
    // The landscape outline measures 213 × 149 pixels.
    EXPECT_EQ(dlg.Shape1->size(), QSize(213, 149));
}

// Every sheet takes the visible sheet's page, number and locks, but keeps
// its name; the orders follow the positions.
TEST_F(MiseEnPage, ToutesLesFeuillesGardentLeurNom)
{
    // A number set on the visible sheet only, to see it copied to the others.
    Sch.GetFolio(1)->Numero = QStringLiteral("B7");
    TDlg104 dlg;
    Ouvrir(dlg);
    Cliquer(dlg.RBA3);
    // RB110 on the sheet chooser applies the page to every sheet; the single Yes answers the
    // confirmation.
    Cliquer(dlg.Feuilles->RB110);
    Messages.Reponses = {mrYes};
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const QStringList noms{QStringLiteral("Entrée"), QStringLiteral("Calcul"), QStringLiteral("Sortie")};
    for (int i = 0; i < 3; ++i) {
        const TFolio* f = Sch.GetFolio(i);
        EXPECT_EQ(f->Nom, noms[i]);
        EXPECT_EQ(f->DimFormat, ftA3);
        EXPECT_EQ(f->Numero, QStringLiteral("B7"));
        EXPECT_EQ(f->Ordre(), i);
    }
}

TEST_F(MiseEnPage, SansImprimanteNiVerificationNiApercu)
{
    // An empty printer list and a printer that does not answer leave no printer to read.
    Essai.Liste.clear();
    Essai.Repond = false;
    TDlg104 dlg;
    Ouvrir(dlg);
    EXPECT_FALSE(dlg.CB1->isEnabled());
    EXPECT_TRUE(dlg.windowTitle().endsWith(dlg.Label5->text())) << dlg.windowTitle().toStdString();
    EXPECT_TRUE(dlg.LabIm1->isVisible());
    EXPECT_EQ(dlg.LabIm1->text(), QStringLiteral("Aucune imprimante connectée"));
    EXPECT_EQ(dlg.LabMH->text(), QStringLiteral("Erreur lors de la lecture des marges"));
    // A 0 mm margin then passes with no box, since there are no margins to compare against.
    Saisir(dlg.SN3, QStringLiteral("0"));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Sch.GetFolio(1)->MargeH, 0);
}

// "Informations" on the margins page shows the printer's description in an
// information box, with one "&" where the description doubles it (a box
// shows its text as it is).
TEST_F(MiseEnPage, InformationsSurLImprimante)
{
    // Settings of 0 make the description read "Imprimante Noir & Blanc".
    Essai.Reglages = 0;  // a black and white printer
    TDlg104 dlg;
    Ouvrir(dlg);
    // Index 2 of PC is the margins page, the one that carries BtnInfo.
    dlg.PC->setCurrentIndex(2);
    ASSERT_TRUE(dlg.BtnInfo->isVisible());
    QTest::mouseClick(dlg.BtnInfo, Qt::LeftButton);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    const QString texte = Messages.Messages[0].Texte;
    EXPECT_TRUE(texte.startsWith(u"Imprimante active: ")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(u"\rImprimante Noir & Blanc\r")) << texte.toStdString();
    EXPECT_FALSE(texte.contains(u"&&")) << texte.toStdString();
    EXPECT_EQ(Messages.Messages[0].Kind, mtInformation);
    EXPECT_EQ(Messages.Messages[0].Buttons, mbOK);
}

// The frame dialog's style change goes into the working copy only:
// cancelling the page setup leaves the document as it was, to the byte.
TEST_F(MiseEnPage, AnnulerApresUnStyleDeCadreNeChangeRien)
{
    // A custom model on the visible sheet enables BtnPerso.
    Sch.GetFolio(1)->ModelePerso = true;
    const QStringList avant = essai::Lignes(Sch);
    TDlg104 dlg;
    Ouvrir(dlg);
    EXPECT_TRUE(dlg.BtnPerso->isEnabled());
    QStringList vus;
    {
        // The executor drives each modal dialog opened while it lives; the block ends its life
        // right after the BtnPerso click.
        TExecuteurScripte ex([&](QDialog& d) {
            vus << d.objectName();
            if (auto* cadre = qobject_cast<TDlg124*>(&d)) {
                QTest::mouseClick(cadre->BtnStyleCH, Qt::LeftButton);
                QTest::mouseClick(cadre->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
            } else if (auto* style = qobject_cast<TDlg108QV*>(&d)) {
                style->CoB1->setCurrentIndex(2);
                QTest::mouseClick(style->BitBtn1, Qt::LeftButton);
            }
        });
        QTest::mouseClick(dlg.BtnPerso, Qt::LeftButton);
    }
    // The frame dialog opened the style dialog, in that order, one of each.
    EXPECT_EQ(vus, (QStringList{QStringLiteral("Dlg124"), QStringLiteral("Dlg108QV")}));
    // The working copy holds the new column style while the document's sheet still has the old
    // one.
    EXPECT_NE(dlg.FolioAct().CH.Style, Sch.GetFolio(1)->CH.Style);
    dlg.reject();
    EXPECT_EQ(essai::Lignes(Sch), avant);
    EXPECT_TRUE(Snapshots.isEmpty());
}

// The print dialog's "Mise en page..." opens it on the printed document.
TEST_F(MiseEnPage, OuverteParLeDialogueImprimer)
{
    // The print dialog needs only the schema to offer its "Mise en page..." button, found here by
    // object name.
    TDlg114 imprimer;
    imprimer.Sch = &Sch;
    imprimer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&imprimer));
    auto* bouton = imprimer.findChild<QPushButton*>(QStringLiteral("Btn2"));
    ASSERT_NE(bouton, nullptr);
    ASSERT_TRUE(bouton->isEnabled());
    Messages.Reponses = {mrYes};
    TExecuteurScripte ex([](QDialog& d) {
        auto* dlg = qobject_cast<TDlg104*>(&d);
        ASSERT_NE(dlg, nullptr);
        // Clicks RBA3 at the same left-side point that Cliquer uses, inside the scripted dialog.
        QTest::mouseClick(dlg->RBA3, Qt::LeftButton, {}, QPoint(6, dlg->RBA3->height() / 2));
        QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(bouton, Qt::LeftButton);
    // Exactly one modal dialog was scripted, the page setup.
    EXPECT_EQ(ex.NbDialogues, 1);
    EXPECT_EQ(Sch.GetFolio(1)->DimFormat, ftA3);
    // Only the visible sheet changes; sheet 0 keeps A4.
    EXPECT_EQ(Sch.GetFolio(0)->DimFormat, ftA4);
}

// Fixture for the frame dialog on a standalone sheet F, with no schema and no printer.
class CadreRepere : public TEtatProgrammeTest
{
protected:
    TEnregistreurMessages Messages;
    TFolio F{QStringLiteral("F"), QStringLiteral("01"), 0, 0};
};

TEST_F(CadreRepere, AngleDePoliceRefuseOuAccepte)
{
    struct Cas
    {
        int colonne, ligne;
        QString message;
    };
    // A 45° column font or a 30° row font is refused; 90° and 270° are accepted.
    const Cas cas[] = {
        {45, 0,
         QStringLiteral("Colonne, Police: 45°\r\rAngle de la police: \rSeules les valeurs 0°, 90° et 270° sont "
                        "autorisées.")},
        {0, 30,
         QStringLiteral("Ligne, Police: 30°\r\rAngle de la police: \rSeules les valeurs 0°, 90° et 270° sont "
                        "autorisées.")},
        {90, 270, QString()},
    };
    for (const Cas& c : cas) {
        Messages.Messages.clear();
        QStringList snapshots;
        TDlg124 dlg;
        dlg.F = &F;
        dlg.SauverSchema = [&](const QString& op) { snapshots << op; };
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // Police() returns a copy, so the angle only reaches the control through SetPolice.
        TPolice p = dlg.SPPoliceCH->Police();
        p.Angle = c.colonne;
        dlg.SPPoliceCH->SetPolice(p);
        p = dlg.SPPoliceCG->Police();
        p.Angle = c.ligne;
        dlg.SPPoliceCG->SetPolice(p);
        // SN10 at 20 becomes DimA 2000 on acceptance; a refusal leaves the 1300 it had.
        dlg.SN10->E->selectAll();
        QTest::keyClicks(dlg.SN10->E, QStringLiteral("20"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Messages.Messages.empty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(snapshots, QStringList{QStringLiteral("Cadre repère")});
            EXPECT_EQ(F.CG.Police.Angle, 270);
            EXPECT_EQ(F.CH.DimA, 2000);
        } else {
            ASSERT_EQ(Messages.Messages.size(), 1u);
            EXPECT_EQ(Messages.Messages[0].Texte, c.message);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_TRUE(snapshots.isEmpty());
            // A refused OK writes nothing into F, takes no snapshot and keeps the dialog shown.
            EXPECT_EQ(F.CH.DimA, 1300);
        }
    }
}

}  // namespace

namespace {

// Writes three pictures of the dialog to the folder named by DRAVOLIN_CAPTURE, and is skipped when
// the variable is empty.
TEST_F(MiseEnPage, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    TDlg104 dlg;
    Ouvrir(dlg);
    // Pending events are processed so the grab shows the laid-out, painted dialog.
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/mise_en_page.png")));
    Cliquer(dlg.RB5);
    // Clicks a tree item at its centre in the viewport, the way a user changes page.
    const auto page = [&dlg](int i) {
        QTreeWidgetItem* it = dlg.TV->topLevelItem(i);
        QTest::mouseClick(dlg.TV->viewport(), Qt::LeftButton, {}, dlg.TV->visualItemRect(it).center());
    };
    // Tree item 3 is grabbed in landscape with the model page shown; item 2 is the margins page.
    page(3);
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/mise_en_page_paysage_modele.png")));
    page(2);
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/mise_en_page_marges.png")));
}

}  // namespace
