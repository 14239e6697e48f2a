#include "dialogs/dlg105.h"

#include "dialogs/dlg125.h"
#include "dialogs/saisiepolice.h"
#include "foundation/dossiers.h"
#include "foundation/incidentsreglages.h"
#include "foundation/inifile.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/version.h"
#include "model/folio.h"
#include "model/texte.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/horlogefixe.h"
#include "support/ouvreurenregistreur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

/// A document of two sheets, the second active, with one text on it; the
/// dialog-state file in a temporary folder; the message boxes and the web
/// links recorded.
class DialogueTexte : public TEtatProgrammeTest
{
protected:
    DialogueTexte()
    {
        essai::AjouterFolio(Sch, QStringLiteral("Alimentation"));
        essai::AjouterFolio(Sch, QStringLiteral("Commande"));
        Sch.Dive.FActif = 1;
        Texte = essai::AjouterTexte(Sch, 1, TPoint(2000, 3000), QStringLiteral("R12"));
    }

    void Ouvrir(TDlg105& dlg, TTexte* t, TDlgActionMode mode)
    {
        dlg.Sch = &Sch;
        dlg.T = t;
        dlg.ActionMode = mode;
        dlg.Sauver = [this](const QString& op) { Operations << op; };
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    static void Saisir(TDlg105& dlg, const QString& texte)
    {
        dlg.Edit1->lineEdit()->selectAll();
        QTest::keyClicks(dlg.Edit1->lineEdit(), texte);
    }

    /// Shows a page by its node in the tree, as the user does.
    static void Page(TDlg105& dlg, int index)
    {
        QTreeWidgetItem* item = dlg.TV->topLevelItem(index);
        QTest::mouseClick(dlg.TV->viewport(), Qt::LeftButton, {}, dlg.TV->visualItemRect(item).center());
    }

    static void Clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    /// Chooses a field in the chooser opened by "Champ...".
    void ChoisirChamp(TDlg105& dlg, int code)
    {
        TExecuteurScripte executeur([code](QDialog& d) {
            auto& choix = dynamic_cast<TDlg125&>(d);
            QListWidgetItem* item = choix.LB->item(code);
            QTest::mouseClick(choix.LB->viewport(), Qt::LeftButton, {}, choix.LB->visualItemRect(item).center());
            QTest::mouseClick(choix.BitBtn1, Qt::LeftButton);
        });
        Clic(dlg.BtnChamp);
        EXPECT_EQ(executeur.NbDialogues, 1);
    }

    QStringList TextesMessages() const
    {
        QStringList l;
        for (const TDemandeMessage& m : Messages.Messages)
            l << m.Texte;
        return l;
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TOuvreurEnregistreur Ouvreur;
    THorlogeFixe Horloge{QDateTime(QDate(2024, 3, 7), QTime(9, 41))};
    TSchema Sch;
    TTexte* Texte = nullptr;
    QStringList Operations;
};

}  // namespace

// "+" and "-" step the trailing number, "RAZ" empties the text, and the link
// button follows the web address of what is typed.
TEST_F(DialogueTexte, NumberStepsResetAndLink)
{
    TDlg105 dlg;
    Ouvrir(dlg, Texte, aModifier);
    EXPECT_EQ(dlg.windowTitle(), u"Modifier un texte: R12");
    EXPECT_EQ(dlg.Edit1->currentText(), u"R12");
    Clic(dlg.BtnP);
    EXPECT_EQ(dlg.Edit1->currentText(), u"R13");
    Clic(dlg.BtnM);
    Clic(dlg.BtnM);
    EXPECT_EQ(dlg.Edit1->currentText(), u"R11");
    Saisir(dlg, QStringLiteral("Moteur"));
    Clic(dlg.BtnP);
    EXPECT_EQ(dlg.Edit1->currentText(), u"Moteur");
    EXPECT_FALSE(dlg.BtnLien->isEnabled());
    EXPECT_EQ(dlg.BtnLien->text(), u"Lien");

    Saisir(dlg, QStringLiteral("voir www.x.fr, ok"));
    EXPECT_TRUE(dlg.BtnLien->isEnabled());
    EXPECT_EQ(dlg.BtnLien->text(), u"www.x.fr");
    EXPECT_EQ(dlg.SPPolice->TexteEx, u"voir www.x.fr, ok");
    Clic(dlg.BtnLien);
    ASSERT_EQ(Ouvreur.Urls.size(), 1u);
    EXPECT_EQ(Ouvreur.Urls[0], QUrl(QStringLiteral("http://www.x.fr")));
    Saisir(dlg, QStringLiteral("https://www.exemple-de-site.fr/page"));
    EXPECT_EQ(dlg.BtnLien->text(), u"https://www.exemple-...");

    Clic(dlg.BtnRAZ);
    EXPECT_EQ(dlg.Edit1->currentText(), u"");
    EXPECT_EQ(Texte->Text[0], u"R12");  // nothing reaches the text before OK
}

// The orientation buttons follow the font's angle and set it; "Autre" takes
// the angle entry.
TEST_F(DialogueTexte, OrientationAndFontAngleFollowEachOther)
{
    struct Cas
    {
        int Angle;
        const char* Bouton;
    };
    for (const Cas c :
         {Cas{0, "RBH"}, Cas{90, "RBV"}, Cas{45, "RB45"}, Cas{315, "RB315"}, Cas{-45, "RB315"}, Cas{30, "RBA"}}) {
        SCOPED_TRACE(c.Angle);
        Texte->Police.Angle = c.Angle;
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        EXPECT_TRUE(dlg.findChild<QRadioButton*>(QString::fromLatin1(c.Bouton))->isChecked());
        EXPECT_EQ(dlg.SN2->isEnabled(), c.Angle == 30);
    }

    // 30 shows as "Autre" with 30; "Verticale" then sets 90 and locks the entry.
    TDlg105 dlg;
    Ouvrir(dlg, Texte, aModifier);
    EXPECT_EQ(dlg.SN2->ValeurI(), 30);
    Clic(dlg.RBV);
    EXPECT_EQ(dlg.SPPolice->Police().Angle, 90);
    EXPECT_FALSE(dlg.SN2->isEnabled());
    Clic(dlg.RBA);
    EXPECT_TRUE(dlg.SN2->isEnabled());
    EXPECT_EQ(dlg.SPPolice->Police().Angle, 30);
    dlg.SN2->E->selectAll();
    QTest::keyClicks(dlg.SN2->E, QStringLiteral("120"));
    EXPECT_EQ(dlg.SPPolice->Police().Angle, 120);
    // The font control's horizontal button brings "Horizontale" back.
    dlg.SPPolice->MenuClick(10);
    EXPECT_EQ(dlg.SPPolice->Police().Angle, 0);
    EXPECT_TRUE(dlg.RBH->isChecked());
    EXPECT_FALSE(dlg.SN2->isEnabled());

    Clic(dlg.RB315);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Texte->Police.Angle, 315);
}

// A chosen field shows at once but reaches the text only on OK: today's date
// for field 7 (kept as a field), the previous text for the counter (17).
TEST_F(DialogueTexte, FieldChosenThenConfirmed)
{
    {
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        Clic(dlg.CBChamp);
        EXPECT_FALSE(dlg.Edit1->isEnabled());
        EXPECT_TRUE(dlg.BtnChamp->isEnabled());
        ChoisirChamp(dlg, 7);
        EXPECT_EQ(dlg.Edit1->currentText(), u"07/03/2024");
        EXPECT_EQ(dlg.LabCh1->text(), u"( Date: Date du jour ( jj/mm/aaaa ) )");
        EXPECT_EQ(dlg.LabCh2->text(), u"07/03/2024");
        // Cancel leaves the document's text as it was.
        Clic(dlg.BitBtn2);
        EXPECT_EQ(Texte->IndexChamp, -1);
        EXPECT_EQ(Texte->Text[0], u"R12");
    }
    {
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        Clic(dlg.CBChamp);
        ChoisirChamp(dlg, 7);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(Texte->IndexChamp, 7);
        EXPECT_EQ(Texte->Text[0], u"07/03/2024");
        EXPECT_EQ(Operations, QStringList{QStringLiteral("Police")});
    }
    {
        // Reopened on a field: its content, the chooser on it; the counter
        // keeps the text.
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        EXPECT_TRUE(dlg.CBChamp->isChecked());
        EXPECT_FALSE(dlg.Edit1->isEnabled());
        EXPECT_EQ(dlg.LabCh2->text(), u"07/03/2024");
        ChoisirChamp(dlg, 17);
        EXPECT_EQ(dlg.Edit1->currentText(), u"07/03/2024");
        EXPECT_EQ(dlg.LabCh1->text(), u"( Compteur: Temps passé sur le schéma )");
        Clic(dlg.BitBtn1);
        EXPECT_EQ(Texte->IndexChamp, 17);
        EXPECT_EQ(Texte->Text[0], u"07/03/2024");
    }
    {
        // Unticking the field empties the text for typing; OK makes it plain.
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        Clic(dlg.CBChamp);
        EXPECT_TRUE(dlg.Edit1->isEnabled());
        EXPECT_EQ(dlg.Edit1->currentText(), u"");
        EXPECT_TRUE(dlg.LabCh1->isHidden());
        Saisir(dlg, QStringLiteral("K1"));
        Clic(dlg.BitBtn1);
        EXPECT_EQ(Texte->IndexChamp, -1);
        EXPECT_EQ(Texte->Text[0], u"K1");
    }
    EXPECT_TRUE(Messages.Messages.empty());
}

// Each refusal keeps the dialog open with what was typed, and the text is
// unchanged.
TEST_F(DialogueTexte, RefusalsKeepTheDialogOpen)
{
    const QString question = QStringLiteral("Champ: Fichier: Nom avec extension: \r\r"
                                            "Ce champ est actuellement vide. Le texte correspondant\r"
                                            "et placé sur le schéma sera donc non visible, tant que\r"
                                            "ce champ restera vide.\r\rPoursuivre  ?");
    TDlg105 dlg;
    Ouvrir(dlg, Texte, aModifier);
    Saisir(dlg, QStringLiteral("a·b"));
    Clic(dlg.BitBtn1);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(u"Les caractères suivants"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Edit1->currentText(), u"a·b");

    Clic(dlg.BtnRAZ);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(TextesMessages().last(), u"Un texte ne peut être vide.");
    EXPECT_EQ(Messages.Messages.back().Kind, mtWarning);
    EXPECT_TRUE(dlg.isVisible());

    Clic(dlg.RBA);
    dlg.SN2->E->selectAll();
    QTest::keyClicks(dlg.SN2->E, QStringLiteral("400"));
    Saisir(dlg, QStringLiteral("X"));
    const size_t avant = Messages.Messages.size();
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Messages.Messages.size(), avant + 1);  // the angle entry's own warning
    EXPECT_TRUE(dlg.isVisible());
    Clic(dlg.RBH);

    // A field without content (the document has no file yet): the question;
    // No stays, Yes goes on.
    Clic(dlg.CBChamp);
    ChoisirChamp(dlg, 12);
    Messages.Reponses = {mrNo};
    Clic(dlg.BitBtn1);
    EXPECT_EQ(TextesMessages().last(), question);
    EXPECT_EQ(Messages.Messages.back().Buttons, mbYesNo);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Texte->IndexChamp, -1);
    EXPECT_TRUE(Operations.isEmpty());
    Messages.Reponses = {mrYes};
    Clic(dlg.BitBtn1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Texte->IndexChamp, 12);
}

// The field box ticked without a chosen field asks about "[Non défini]".
TEST_F(DialogueTexte, TickedFieldWithoutFieldIsQuestioned)
{
    TDlg105 dlg;
    Ouvrir(dlg, Texte, aModifier);
    Clic(dlg.CBChamp);
    EXPECT_EQ(dlg.LabCh1->text(), u"( [Non défini] )");
    Messages.Reponses = {mrNo};
    Clic(dlg.BitBtn1);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(u"Champ: [Non défini]: \r\r"));
    EXPECT_TRUE(dlg.isVisible());
}

// The title-block box moves a text into the active sheet's title block and
// back, still on its sheet, and every OK copies the box into the placing flag.
TEST_F(DialogueTexte, TitleBlockBoxMovesTheTextAndSetsTheFlag)
{
    TFolio* folio = Sch.GetFolio(1);
    {
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        Page(dlg, 1);
        EXPECT_EQ(dlg.CBCartouche->text(), u"Intégrer ce texte au cartouche");
        EXPECT_EQ(dlg.Label10->text(), u"( Le texte sera intégré au cartouche de cette feuille, ");
        Clic(dlg.CBCartouche);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(Sch.ListT.Count(), 0);
        ASSERT_EQ(folio->LCartoucheTex.Count(), 1);
        EXPECT_EQ(folio->LCartoucheTex.Texte(0), Texte);
        EXPECT_EQ(Texte->Text[1], u"R12");
        EXPECT_TRUE(PlacerDansCartouche);
    }
    {
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifierCartouche);
        EXPECT_EQ(dlg.windowTitle(), u"Modifier un texte [ Cartouche ] ( R12 )");
        Page(dlg, 1);
        EXPECT_FALSE(dlg.CBCartouche->isChecked());
        EXPECT_EQ(dlg.CBCartouche->text(), u"Enlever ce texte du cartouche");
        EXPECT_EQ(dlg.Label11->text(), u"ne sera plus intégré au cartouche de cette feuille )");
        Clic(dlg.CBCartouche);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(folio->LCartoucheTex.Count(), 0);
        ASSERT_EQ(Sch.ListT.Count(), 1);
        EXPECT_EQ(Sch.ListT.Texte(0), Texte);
        EXPECT_EQ(Texte->Folio(), 1);
    }
    {
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        Clic(dlg.BitBtn1);
        EXPECT_FALSE(PlacerDansCartouche);
        EXPECT_EQ(Sch.ListT.Count(), 1);
    }
    EXPECT_EQ(Operations, QStringList(3, QStringLiteral("Police")));
}

// Placing: the choices, the font, the alignment and the field are kept when
// the dialog goes, also after Cancel, and come back at the next placing; a
// typed text joins the recent texts in every mode, an empty one does not.
TEST_F(DialogueTexte, PlacingChoicesAndRecentTextsKeptAfterCancel)
{
    const QString fichier = NomFichierIni(4);
    {
        TTexte t1(0);
        TDlg105 dlg;
        Ouvrir(dlg, &t1, aPlacer);
        EXPECT_EQ(dlg.windowTitle(), u"Placer un texte");
        EXPECT_EQ(dlg.SPPolice->Police(), PoliceDefaut);
        Saisir(dlg, QStringLiteral("Bonjour"));
        dlg.CBAlign->setCurrentIndex(2);
        Clic(dlg.RB45);
        Clic(dlg.BitBtn2);
        EXPECT_EQ(t1.Text[0], TTexte(0).Text[0]);
        EXPECT_FALSE(PlacerDansCartouche);
    }
    const TIniFile ini(fichier);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Dlg105"), QStringLiteral("tmt0"), QString()), u"Bonjour");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Dlg105"), QStringLiteral("policealign"), -1), 2);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Dlg105"), QStringLiteral("RB45"), false));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Dlg105"), QStringLiteral("IndexCh"), 99), -1);
    {
        TTexte t1(0);
        TDlg105 dlg;
        Ouvrir(dlg, &t1, aPlacer);
        EXPECT_EQ(t1.AlignH, 2);
        EXPECT_EQ(t1.Police.Angle, 45);
        EXPECT_TRUE(dlg.RB45->isChecked());
        EXPECT_EQ(dlg.CBAlign->currentText(), u"Droit");
        ASSERT_EQ(dlg.Edit1->count(), 1);
        EXPECT_EQ(dlg.Edit1->itemText(0), u"Bonjour");
        EXPECT_EQ(dlg.Edit1->currentText(), t1.Text[0]);
        // A field chosen for placing comes back with the box.
        Clic(dlg.CBChamp);
        ChoisirChamp(dlg, 0);
        Clic(dlg.BitBtn2);
    }
    {
        TTexte t1(0);
        TDlg105 dlg;
        Ouvrir(dlg, &t1, aPlacer);
        EXPECT_TRUE(dlg.CBChamp->isChecked());
        EXPECT_EQ(t1.IndexChamp, 0);
        EXPECT_EQ(dlg.LabCh2->text(), u"2");
        Page(dlg, 1);
        Clic(dlg.CBCartouche);
        Clic(dlg.BitBtn1);
        EXPECT_TRUE(PlacerDansCartouche);
    }
    {
        // Modifying, an emptied text is not remembered.
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        Clic(dlg.BtnRAZ);
        Clic(dlg.BitBtn2);
    }
    {
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        Saisir(dlg, QStringLiteral("Sortie"));
        Clic(dlg.BitBtn2);
    }
    const TIniFile apres(fichier);
    EXPECT_EQ(apres.ReadString(QStringLiteral("Dlg105"), QStringLiteral("tmt0"), QString()), u"Sortie");
    EXPECT_EQ(apres.ReadString(QStringLiteral("Dlg105"), QStringLiteral("tmt1"), QString()), u"Bonjour");
    EXPECT_EQ(apres.ReadString(QStringLiteral("Dlg105"), QStringLiteral("tmt2"), QStringLiteral("absent")), u"absent");
    EXPECT_EQ(Texte->Text[0], u"R12");
}

// The dialogs' settings file cannot be read nor written (a folder stands in
// its place): the text dialog that closes, twice, shows no box; the trouble
// is noted once, for the program to tell.
TEST_F(DialogueTexte, UnFichierDEtatsQuiNePeutEtreEcritNeDonneAucuneBoiteALaFermeture)
{
    ASSERT_TRUE(QDir().mkpath(NomFichierIni(4)));
    OublierIncidentsReglages();
    for (int fois = 0; fois < 2; ++fois) {
        TDlg105 dlg;
        Ouvrir(dlg, Texte, aModifier);
        Saisir(dlg, QStringLiteral("Sortie"));
        Clic(dlg.BitBtn2);
    }
    EXPECT_EQ(TextesMessages(), QStringList());
    const QString dit = PrendreIncidentsReglages();
    EXPECT_EQ(dit.count(NomFichierIni(4)), 1) << dit.toStdString();
    OublierIncidentsReglages();
}

// The field chooser previews each field for the active sheet and refuses OK
// without a choice.
TEST_F(DialogueTexte, FieldChooser)
{
    TDlg125 dlg;
    dlg.Sch = &Sch;
    dlg.Index = 3;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), u"Insérer un champ");
    ASSERT_EQ(dlg.LB->count(), 21);
    EXPECT_EQ(dlg.LB->item(0)->text(), u"Feuille: Numéro de feuille");
    EXPECT_EQ(dlg.LB->item(20)->text(), u"Date de révision ( aaaa )");
    EXPECT_EQ(dlg.LB->currentRow(), 3);
    EXPECT_EQ(dlg.Panel1->text(), u"2");
    const std::vector<std::pair<int, QString>> cas = {
        {1, QStringLiteral("02")},       {6, QStringLiteral("Commande")}, {9, QStringLiteral("2024")},
        {15, QStringLiteral("03/2024")}, {17, NomLogiciel(TSoft::DV)},    {18, QStringLiteral("07/03/2024")},
    };
    for (const auto& [code, contenu] : cas) {
        SCOPED_TRACE(code);
        dlg.LB->setCurrentRow(code);
        EXPECT_EQ(dlg.Panel1->text(), contenu);
    }
    dlg.LB->setCurrentRow(-1);
    EXPECT_EQ(dlg.Panel1->text(), NomLogiciel(TSoft::DV));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(TextesMessages(), QStringList{QStringLiteral("Aucun champ sélectionné.")});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Index, 3);
}

// The whole road of a new text through the modal executor, as the editor's
// text command runs it.
TEST_F(DialogueTexte, PlacingThroughTheModalExecutor)
{
    TTexte t1(0);
    TExecuteurScripte executeur([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg105&>(d);
        dlg.Edit1->lineEdit()->selectAll();
        QTest::keyClicks(dlg.Edit1->lineEdit(), QStringLiteral("C4"));
        QTest::mouseClick(dlg.RBV, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    TDlg105 dlg;
    dlg.Sch = &Sch;
    dlg.T = &t1;
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(t1.Text[0], u"C4");
    EXPECT_EQ(t1.Police.Angle, 90);
    EXPECT_EQ(t1.IndexChamp, -1);
    EXPECT_EQ(Sch.ListT.Count(), 1);  // placing adds nothing itself
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of both pages are written
// there, and one of the field chooser.
TEST_F(DialogueTexte, Picture)
{
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    TDlg105 dlg;
    Ouvrir(dlg, Texte, aModifier);
    Saisir(dlg, QStringLiteral("voir www.dravolin.fr"));
    QImage image = dlg.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/dlg105_texte.png"));
    Page(dlg, 1);
    image = dlg.grab().toImage();
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/dlg105_avance.png"));

    TDlg125 choix;
    choix.Sch = &Sch;
    choix.Index = 7;
    choix.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&choix));
    image = choix.grab().toImage();
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/dlg125.png"));
}
