/*
 * Tests a dialog that copies chosen attributes of a source symbol onto a list of target symbols in
 * a schematic. The fixture builds one sheet holding R1, R10 and R2, plus a separate source whose
 * eight fields, maker reference and product-data rows all differ from theirs. Executer points the
 * dialog at that document and counts each AvantCopie call, keeping a snapshot of the document's
 * lines at that moment. It then runs the dialog modally through TExecuteurScripte, which hands the
 * TDlg159 to the test's script and any other dialog it opens to ScriptAutre. Each test drives
 * widgets with QTest clicks and keys, then checks the lists, labels, recorded messages and the
 * document afterwards.
 */
#include "dialogs/dlg115.h"
#include "dialogs/dlg159.h"

#include "foundation/ui/checklistbox.h"
#include "model/folio.h"
#include "schematic/broche.h"
#include "schematic/symbole.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/legendes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

/// A document of resistors and a source symbol that is not in it, every
/// attribute of which differs from theirs.
class CopieAttributs : public TEtatProgrammeTest
{
protected:
    // Each field i from 1 to 8 gets its own text and font height (151 to 158), so every copied
    // field can be told apart from the others and from the resistors' fields.
    void SetUp() override
    {
        essai::AjouterFolio(Sch, QStringLiteral("Alimentation"));
        R1 = essai::AjouterSymbole(Sch, 0, TPoint(5000, 5000), QStringLiteral("R1"));
        R10 = essai::AjouterSymbole(Sch, 0, TPoint(9000, 5000), QStringLiteral("R10"));
        R2 = essai::AjouterSymbole(Sch, 0, TPoint(13000, 5000), QStringLiteral("R2"));
        for (int i = 1; i <= 8; ++i) {
            TChamp& c = Source.Champ[i];
            c.Text = QStringLiteral("source %1").arg(i);
            c.AlignH = AlignCentre;
            c.Visible = true;
            c.Police.Nom = QStringLiteral("Courier New");
            c.Police.Haut = 150 + i;
        }
        // The fourth reference part stays empty, while the first three differ from the resistors'
        // values.
        Source.RefConstrModif() = {QStringLiteral("Vishay"), QStringLiteral("CRCW0603"), QStringLiteral("10K0"),
                                   QString()};
        // Only product-data rows 1 to 3 are filled, each with a distinct class and code.
        for (int i = 1; i <= 3; ++i)
            Source.ProduitDataModif()[i] = {QStringLiteral("classe %1").arg(i), QStringLiteral("code %1").arg(i)};
        // Sheet index 0 is the first sheet; the window title reports it one-based as "Folio 1".
        Source.SetFolio(0);
    }

    /// Runs the dialog through the modal executor with the script.
    int Executer(TDlg159& dlg, const std::function<void(TDlg159&)>& script)
    {
        dlg.Sch = &Sch;
        dlg.S = &Source;
        // The hook records how often it ran and the lines at that moment, so tests can prove it
        // ran exactly once and before anything changed, or not at all when OK is refused.
        dlg.AvantCopie = [this] {
            ++NbAvantCopie;
            AvantCopie = essai::Lignes(Sch);
        };
        // The executor must outlive ExecuterModal, because it answers the dialogs opened while the
        // modal loop runs.
        TExecuteurScripte executeur([&](QDialog& d) {
            if (auto* d159 = dynamic_cast<TDlg159*>(&d))
                script(*d159);
            else if (ScriptAutre)
                ScriptAutre(d);
        });
        // The returned code is compared with QDialog::Accepted or QDialog::Rejected by the tests.
        return ExecuterModal(dlg);
    }

    static QStringList Textes(const QListWidget* liste)
    {
        QStringList r;
        for (int i = 0; i < liste->count(); ++i)
            r << liste->item(i)->text();
        return r;
    }

    // The click lands 6 pixels from the left edge, on the check indicator, halfway down the box.
    static void Cocher(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // Without a position, QTest clicks the centre of the button.
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    TSchema Sch;
    TSymbole Source;
    TSymbole* R1 = nullptr;
    TSymbole* R10 = nullptr;
    TSymbole* R2 = nullptr;
    TEnregistreurMessages Messages;
    int NbAvantCopie = 0;
    QStringList AvantCopie;
    // Left empty, any dialog other than TDlg159 gets no script.
    std::function<void(QDialog&)> ScriptAutre;
};

}  // namespace

TEST_F(CopieAttributs, ShowsTheSourceAndTheCandidates)
{
    // Each change makes one list line or one box differ: R10 shows the value "4k7", R2's hidden
    // field 2 drops its value from its line, and R2's pin type and cross-reference nature add the
    // bracketed marks expected below.
    Source.Champ[3].AlignH = AlignDroite;
    Source.Champ[4].Visible = false;
    R10->Champ[2].Visible = true;
    R10->Champ[2].Text = QStringLiteral("4k7");
    R2->Champ[2].Visible = false;
    R2->LBr.Broche(1)->TypeP = prPrioritaire;
    R2->RefCroiseModif().Nature = nMaitre;
    TDlg159 dlg;
    Executer(dlg, [&](TDlg159& d) {
        // The title joins the source's field 1 and field 2 texts and adds the one-based sheet
        // number.
        EXPECT_EQ(d.windowTitle(), u"Copier les attributs du symbole: source 1, source 2 (Folio 1)");
        // One sheet: no sheet buttons, no sheet numbers.
        EXPECT_FALSE(d.SB1->isEnabled());
        EXPECT_FALSE(d.SB2->isEnabled());
        EXPECT_FALSE(d.SB3->isEnabled());
        EXPECT_TRUE(d.SB4->isEnabled());
        EXPECT_TRUE(d.SB5->isEnabled());
        // Before any sort, the candidates appear in document order: R1, R10, R2.
        EXPECT_EQ(Textes(d.LBSrc), QStringList({"R1 - 10k", "R10 - 4k7", "R2 [ Maître ] [ #P2 ]"}));
        // Both labels show a count in brackets: three candidates and no targets yet.
        EXPECT_EQ(d.LabSrc->text(), u"[ 3 ]");
        EXPECT_EQ(d.LabCib->text(), u"[ 0 ]");
        // Only the first page shows its tab.
        EXPECT_TRUE(d.JPP->isTabVisible(0));
        for (int i = 1; i < 4; ++i)
            EXPECT_FALSE(d.JPP->isTabVisible(i)) << i;
        EXPECT_EQ(d.CBT[1]->text(), u"source 1");
        EXPECT_EQ(d.CBA[3]->text(), u"droit");
        EXPECT_EQ(d.CBA[1]->text(), u"centré");
        EXPECT_EQ(d.CBV[4]->text(), u"Non");
        EXPECT_EQ(d.CBV[1]->text(), u"Oui");
        EXPECT_EQ(d.CBRc[2]->text(), u"CRCW0603");
        EXPECT_EQ(d.CBCo[3]->text(), u"code 3");
        EXPECT_FALSE(d.PPolice[1]->text().isEmpty());

        // Sorted by name with numbers as numbers, then filtered by the name.
        Cliquer(d.SB4);
        // The sort compares numbers as numbers, so R2 (2) comes before R10 (10), whereas plain
        // text order would put R10 first.
        EXPECT_EQ(Textes(d.LBSrc), QStringList({"R1 - 10k", "R2 [ Maître ] [ #P2 ]", "R10 - 4k7"}));
        // The filter ignores case: "r1" matches the start of both R1 and R10 but not R2, and the
        // candidate count drops to 2.
        QTest::keyClicks(d.EditR, QStringLiteral("r1"));
        EXPECT_EQ(Textes(d.LBSrc), QStringList({"R1 - 10k", "R10 - 4k7"}));
        EXPECT_EQ(d.LabSrc->text(), u"[ 2 ]");
        // By value only: R10 alone shows its value.
        Cocher(d.CBRech1);
        Cocher(d.CBRech2);
        d.EditR->setText(QStringLiteral("4K"));
        EXPECT_EQ(Textes(d.LBSrc), QStringList({"R10 - 4k7"}));
        // Rejecting ends the modal loop so that Executer returns.
        d.reject();
    });
}

// The boxes named after the source's texts show an "&" of those texts once.
TEST_F(CopieAttributs, BoxesShowTheSourceTextsAsTheyAre)
{
    // Qt would take a lone "&" in a button label as a shortcut marker and hide it, so these texts
    // show whether the boxes keep it.
    Source.Champ[5].Text = QStringLiteral("R&D");
    Source.RefConstrModif().Nom = QStringLiteral("Smith & Co");
    Source.ProduitDataModif()[2] = {QStringLiteral("A&B"), QStringLiteral("&1")};
    TDlg159 dlg;
    Executer(dlg, [&](TDlg159& d) {
        EXPECT_EQ(essai::TexteMontre(d.CBT[5]), u"R&D");
        EXPECT_EQ(essai::TexteMontre(d.CBT[1]), u"source 1");
        EXPECT_EQ(essai::TexteMontre(d.CBRc[1]), u"Smith & Co");
        EXPECT_EQ(essai::TexteMontre(d.CBCl[2]), u"A&B");
        EXPECT_EQ(essai::TexteMontre(d.CBCo[2]), u"&1");
        d.reject();
    });
}

TEST_F(CopieAttributs, SheetsOfALargerDocument)
{
    // The second sheet holds C1 and is made the active one.
    essai::AjouterFolio(Sch, QStringLiteral("Commande"));
    TSymbole* c1 = essai::AjouterSymbole(Sch, 1, TPoint(5000, 5000), QStringLiteral("C1"));
    Sch.Dive.FActif = 1;
    TDlg159 dlg;
    // Any TDlg115 opened during the run is answered with only the first sheet checked;
    // LireSelection reads the checks before accept.
    ScriptAutre = [](QDialog& d) {
        // The sheet selection: the first sheet only.
        auto& d115 = dynamic_cast<TDlg115&>(d);
        d115.CLB->SetChecked(0, true);
        d115.CLB->SetChecked(1, false);
        d115.LireSelection();
        d115.accept();
    };
    Executer(dlg, [&](TDlg159& d) {
        EXPECT_TRUE(d.SB1->isEnabled());
        // With several sheets, each line is prefixed by the two-digit, one-based sheet number.
        EXPECT_EQ(Textes(d.LBSrc), QStringList({"01 - R1 - 10k", "01 - R10 - 10k", "01 - R2 - 10k", "02 - C1 - 10k"}));
        Cliquer(d.SB2);
        EXPECT_TRUE(d.FolioActifSeul());
        // Limited to the active sheet (index 1), only C1 remains and the prefix is dropped.
        EXPECT_EQ(Textes(d.LBSrc), QStringList({"C1 - 10k"}));
        // A sheet other than the active one shows its number.
        Cliquer(d.SB1);
        EXPECT_FALSE(d.FolioActifSeul());
        EXPECT_EQ(Textes(d.LBSrc), QStringList({"01 - R1 - 10k", "01 - R10 - 10k", "01 - R2 - 10k"}));
        d.reject();
    });
    // Rejecting the dialog leaves C1's name unchanged.
    EXPECT_EQ(c1->Champ[1].Text, u"C1");
}

TEST_F(CopieAttributs, ChoosingTargets)
{
    // With field 2 hidden, every list line is the bare symbol name.
    for (TSymbole* s : {R1, R10, R2})
        s->Champ[2].Visible = false;
    TDlg159 dlg;
    Executer(dlg, [&](TDlg159& d) {
        // A symbol may be listed twice.
        d.LBSrc->item(2)->setSelected(true);
        d.LBSrc->item(0)->setSelected(true);
        Cliquer(d.SBAdd);
        // SBAddTout then appends all three again, giving five targets.
        Cliquer(d.SBAddTout);
        EXPECT_EQ(Textes(d.LBCib), QStringList({"R1", "R2", "R1", "R10", "R2"}));
        // Cibles returns the symbols in list order, duplicates included.
        EXPECT_EQ(d.Cibles(), (std::vector<TSymbole*>{R1, R2, R1, R10, R2}));
        EXPECT_EQ(d.LabCib->text(), u"[ 5 ]");
        // Delete removes the selected targets; a drop comes from the
        // candidates only.
        d.LBCib->clearSelection();
        // Items 1 and 3 are R2 and R10, so deleting them leaves R1, R1, R2.
        d.LBCib->item(1)->setSelected(true);
        d.LBCib->item(3)->setSelected(true);
        d.LBCib->setFocus();
        QTest::keyClick(d.LBCib, Qt::Key_Delete);
        EXPECT_EQ(Textes(d.LBCib), QStringList({"R1", "R1", "R2"}));
        // A drop that comes from the target list itself returns false and adds nothing.
        EXPECT_FALSE(d.DeposerSurCibles(d.LBCib));
        d.LBSrc->clearSelection();
        d.LBSrc->item(1)->setSelected(true);
        // A drop from the candidates appends their selection, here R10.
        EXPECT_TRUE(d.DeposerSurCibles(d.LBSrc));
        EXPECT_EQ(Textes(d.LBCib), QStringList({"R1", "R1", "R2", "R10"}));
        // A double click as the system sends it: press, release, double
        // click, release.
        const QPoint p = d.LBSrc->visualItemRect(d.LBSrc->item(0)).center();
        QTest::mouseClick(d.LBSrc->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(d.LBSrc->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(d.LBSrc->viewport(), Qt::LeftButton, {}, p);
        // The double click added R1 once more: 4 targets became 5.
        EXPECT_EQ(d.LBCib->count(), 5);
        Cliquer(d.BitBtn4);
        EXPECT_EQ(d.LBCib->count(), 0);
        EXPECT_EQ(d.LabCib->text(), u"[ 0 ]");
        d.reject();
    });
}

// Copying only the alignment of field 4 changes field 4 of every target and
// nothing else.
TEST_F(CopieAttributs, OnlyTheAlignmentOfField4)
{
    // The expected document is a duplicate with field 4 centred on every symbol, since the
    // source's field 4 is centred.
    TSchema attendu;
    Sch.DupliquerDans(attendu);
    for (int i = 0; i < attendu.ListS.Count(); ++i)
        attendu.ListS.GetSymbole(i)->Champ[4].AlignH = AlignCentre;
    const QStringList avant = essai::Lignes(Sch);
    TDlg159 dlg;
    const int r = Executer(dlg, [&](TDlg159& d) {
        Cliquer(d.SBAddTout);
        Cocher(d.CBA[4]);
        // No name box is ticked, so OK asks nothing and copies at once.
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(NbAvantCopie, 1);
    // The snapshot taken in AvantCopie matches the lines from before the dialog, so the hook ran
    // before any change.
    EXPECT_TRUE(essai::MemesLignes(AvantCopie, avant));
    // Both sides pass through essai::SansVues before the comparison.
    EXPECT_TRUE(essai::MemesLignes(essai::SansVues(essai::Lignes(Sch)), essai::SansVues(essai::Lignes(attendu))));
}

// The three checks of OK come before any change and keep the dialog open.
TEST_F(CopieAttributs, OKRefusesWithoutTargetBoxOrAnsweredNo)
{
    const QStringList avant = essai::Lignes(Sch);
    // Lines here are separated by "\r", as the recorded message text is compared as-is.
    const QString question = QStringLiteral("Attention: Tous les symboles cibles vont avoir le même nom\r"
                                            "que le symbole source.\r\rPoursuivre  ?");
    const struct
    {
        const char* Nom;
        bool Cibles;
        std::function<void(TDlg159&)> Cases;
        QString Message;
        TMsgDlgButtons Boutons;
    } cas[] = {
        {"no target", false, [](TDlg159& d) { Cocher(d.CBV[2]); }, QStringLiteral("Aucun symbole cible n'est défini."),
         mbOK},
        {"no box", true, [](TDlg159&) {}, QStringLiteral("Aucun attributs à copier défini."), mbOK},
        {"no to the name", true, [](TDlg159& d) { Cliquer(d.BitBtn6); }, question, mbYesNo},
    };
    // Messages are cleared and a "No" reply is preset for each case, so the name question in the
    // third case is declined.
    for (const auto& c : cas) {
        Messages.Messages.clear();
        Messages.Reponses = {mrNo};
        TDlg159 dlg;
        bool ouvert = false;
        const int r = Executer(dlg, [&](TDlg159& d) {
            if (c.Cibles)
                Cliquer(d.SBAddTout);
            c.Cases(d);
            Cliquer(d.BitBtn1);
            // This is read right after the OK click: the dialog is still shown and its result is
            // still Rejected.
            ouvert = d.isVisible() && d.result() == QDialog::Rejected;
            if (c.Cibles) {
                // A refused OK keeps the three targets.
                EXPECT_EQ(d.LBCib->count(), 3) << c.Nom;
            }
        });
        EXPECT_TRUE(ouvert) << c.Nom;
        EXPECT_EQ(r, QDialog::Rejected) << c.Nom;
        ASSERT_EQ(Messages.Messages.size(), 1u) << c.Nom;
        EXPECT_EQ(Messages.Messages[0].Texte, c.Message) << c.Nom;
        EXPECT_EQ(Messages.Messages[0].Buttons, c.Boutons) << c.Nom;
        // AvantCopie never ran, and the document lines match the snapshot.
        EXPECT_EQ(NbAvantCopie, 0) << c.Nom;
        EXPECT_TRUE(essai::MemesLignes(essai::Lignes(Sch), avant)) << c.Nom;
    }
}

// "Tous" of all groups also ticks the boxes of the hidden pages; a target
// listed twice receives the same values twice; answering Yes to the name
// question goes on.
TEST_F(CopieAttributs, AllGroupsCopyEveryAttribute)
{
    // The single "Yes" answers the name question that BitBtn6 brings about.
    Messages.Reponses = {mrYes};
    TDlg159 dlg;
    const int r = Executer(dlg, [&](TDlg159& d) {
        Cliquer(d.SBAddTout);
        // R1 is added a second time, so it receives the same values twice.
        d.LBSrc->item(0)->setSelected(true);
        Cliquer(d.SBAdd);
        // BitBtn12 ticks boxes on every page, hidden tabs included, as the checks on CBT, CBP,
        // CBRc, CBCl and CBCo show.
        Cliquer(d.BitBtn12);
        for (QCheckBox* c : {d.CBT[8], d.CBP[5], d.CBRc[3], d.CBCl[1], d.CBCo[2]})
            EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
        // The group buttons of one page leave the others.
        Cliquer(d.BitBtn5);
        EXPECT_FALSE(d.CBT[1]->isChecked());
        EXPECT_TRUE(d.CBT[5]->isChecked());
        // After BitBtn6, field 1 is copied again as the loop below shows, and OK asks the name
        // question once.
        Cliquer(d.BitBtn6);
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    for (const TSymbole* s : {R1, R10, R2}) {
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(s->Champ[i], Source.Champ[i]) << i;
        // Ref2 is the third reference part, "10K0" in the source.
        EXPECT_EQ(s->RefConstr().Ref2, u"10K0");
        EXPECT_EQ(s->ProduitData()[3], Source.ProduitData()[3]);
        // What the dialog does not copy stays.
        EXPECT_EQ(s->Divers.Designator, u"R");
        EXPECT_EQ(s->LBr.Count(), 2);
    }
}
