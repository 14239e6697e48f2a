// The find dialog and its auto-completing edits, driven on a real editor
// window through the find command (tag 1103).

#include "dialogs/autocompleteedit.h"
#include "dialogs/dlg115.h"
#include "dialogs/dlg121.h"

#include "foundation/ui/checklistbox.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "schematic/filbus.h"
#include "schematic/labele.h"
#include "schematic/symbole.h"

#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QStringList Mots(const TListWord& l, const QString& tape, bool* reconnu = nullptr)
{
    QStringList r;
    const bool ok = l.IsRecognized(tape, r);
    if (reconnu)
        *reconnu = ok;
    EXPECT_EQ(ok, l.IsRecognized(tape));
    return r;
}

/// Chooses a page through the dialog's page tree, as a click would.
void ChoisirPage(TDlg121& d, int index)
{
    QTreeWidgetItem* it = d.TV->topLevelItem(index);
    ASSERT_NE(it, nullptr);
    const QRect r = d.TV->visualItemRect(it);
    QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(d.PageActive(), index);
}

}  // namespace

TEST(ListWord, SubstringsWithoutCaseInListOrder)
{
    TListWord l;
    l.AddStrings({QStringLiteral("VCC"), QStringLiteral("+5V"), QStringLiteral("AVCC"), QStringLiteral("CLK"),
                  QStringLiteral("CLK"), QStringLiteral("A=B")});
    struct Cas
    {
        const char* Tape;
        QStringList Attendus;
    };
    const Cas cas[] = {
        {"vc", {QStringLiteral("VCC"), QStringLiteral("AVCC")}},
        {"vcc1", {}},
        {"", {}},
        {"cl", {QStringLiteral("CLK"), QStringLiteral("CLK")}},  // equal labels both listed
        {"=", {QStringLiteral("A=B")}},                          // a word holding "=" stays whole
        {"+5", {QStringLiteral("+5V")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Tape);
        bool reconnu = false;
        EXPECT_EQ(Mots(l, QString::fromUtf8(c.Tape), &reconnu), c.Attendus);
        EXPECT_EQ(reconnu, !c.Attendus.isEmpty());
    }
}

class Chercher : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        InstallerDialogueChercher();
    }

    /// Sheet 1 shown; symbols R1 (sheet 1) and R2 (sheet 3); labels CLK on
    /// sheets 2 to 4, VCC, +5V and AVCC on sheet 1.
    std::unique_ptr<TChild> Ouvrir()
    {
        auto s = GenererSchemaFeuillesA4(4, 0, 0);
        essai::AjouterSymbole(*s, 2, TPoint(6000, 6000), QStringLiteral("R2"));
        essai::AjouterSymbole(*s, 0, TPoint(5000, 5000), QStringLiteral("R1"));
        essai::AjouterLabel(*s, 0, TPoint(3000, 3000), QStringLiteral("VCC"));
        essai::AjouterLabel(*s, 0, TPoint(3000, 4000), QStringLiteral("+5V"));
        essai::AjouterLabel(*s, 0, TPoint(3000, 5000), QStringLiteral("AVCC"));
        for (int f = 1; f <= 3; ++f)
            essai::AjouterLabel(*s, f, TPoint(4000 + f * 400, 4000), QStringLiteral("CLK"));
        // The first CLK sits on a wire of its sheet.
        s->ListF.Add(new TFilBus(TPoint(4400, 4000), TPoint(8000, 4000), fil, 1));
        s->Dive.FActif = 0;
        const QString chemin = Chemin(QStringLiteral("chercher.dv5"));
        s->FileName = chemin;
        s->EcrireFichier();
        return Creer(3, chemin);
    }

    QStringList Textes() const
    {
        QStringList l;
        for (const TDemandeMessage& m : Messages.Messages)
            l << m.Texte;
        return l;
    }
};

// The user types "cl" on the label page, goes down into the list and takes
// CLK with Enter: the view goes to the first CLK's sheet and every CLK of the
// document is highlighted; an undo empties the highlights.
TEST_F(Chercher, LabelTypedWithCompletionHighlightsEveryLabelOfItsName)
{
    auto c = Ouvrir();
    ASSERT_EQ(c->Sch->ListS.Count(), 2);
    QStringList lignesListe;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg121&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Chercher un objet"));
        // Nothing highlighted yet: the clearing boxes are disabled.
        EXPECT_FALSE(dlg.CBSym->isEnabled());
        EXPECT_FALSE(dlg.CBClearL->isEnabled());
        ChoisirPage(dlg, 1);
        auto* ace = dlg.findChild<TAutoCompleteEdit*>(QStringLiteral("ACELab"));
        ASSERT_NE(ace, nullptr);
        QTest::keyClicks(ace, QStringLiteral("cl"));
        QListWidget* liste = ace->WordList();
        ASSERT_NE(liste, nullptr);
        for (int i = 0; i < liste->count(); ++i)
            lignesListe << liste->item(i)->text();
        EXPECT_EQ(liste->height(), 150);
        EXPECT_EQ(liste->geometry().top(), ace->geometry().bottom() + 1);
        QTest::keyClick(ace, Qt::Key_Down);
        EXPECT_EQ(liste->currentRow(), 0);
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_EQ(ace->text(), QStringLiteral("CLK"));
        EXPECT_EQ(ace->cursorPosition(), 3);
        EXPECT_FALSE(ace->hasSelectedText());
        EXPECT_EQ(ace->WordList(), nullptr);
        // The net of the label's wire is highlighted too.
        dlg.CBReseauL->setChecked(true);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    c->Btn_Chercher();
    EXPECT_EQ(executeur.NbDialogues, 1);
    ASSERT_EQ(c->LFilBrille.Count(), 1);
    EXPECT_EQ(c->LFilBrille.FilBus(0)->A2, TPoint(8000, 4000));
    EXPECT_EQ(lignesListe, QStringList(3, QStringLiteral("CLK")));
    EXPECT_EQ(c->Sch->Dive.FActif, 1);
    ASSERT_EQ(c->LLabBrille.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c->LLabBrille.Label(i)->Text, QStringLiteral("CLK"));
    // The find sorted the document's symbols by name.
    EXPECT_EQ(c->Sch->ListS.GetSymbole(0)->Champ[1].Text, QStringLiteral("R1"));

    // Next time the network clearing box is offered.
    TExecuteurScripte suivant([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg121&>(d);
        EXPECT_TRUE(dlg.CBClearL->isEnabled());
        EXPECT_FALSE(dlg.CBSym->isEnabled());
    });
    c->Btn_Chercher();

    c->Sauver(QStringLiteral("essai"));
    c->MenuEditionAnnuler(true);
    EXPECT_EQ(c->LSymBrille.Count() + c->LFilBrille.Count() + c->LJonBrille.Count() + c->LLabBrille.Count()
                  + c->LEntBrille.Count(),
              0);
}

// Keys of the drop-down list: Up on the first item and Escape come back to
// the edit where the caret was; a typed character goes on in the edit.
TEST_F(Chercher, KeysOfTheDropDownList)
{
    auto c = Ouvrir();
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg121&>(d);
        ChoisirPage(dlg, 1);
        TAutoCompleteEdit* ace = dlg.ACELab;
        QTest::keyClicks(ace, QStringLiteral("vc"));
        ASSERT_NE(ace->WordList(), nullptr);
        EXPECT_EQ(ace->WordList()->count(), 2);
        QTest::keyClick(ace, Qt::Key_Down);
        QTest::keyClick(ace->WordList(), Qt::Key_Up);
        EXPECT_EQ(ace->cursorPosition(), 2);
        QTest::keyClick(ace, Qt::Key_Down);
        QTest::keyClick(ace->WordList(), Qt::Key_C);
        EXPECT_EQ(ace->text(), QStringLiteral("vcc"));
        QTest::keyClicks(ace, QStringLiteral("1"));
        EXPECT_EQ(ace->WordList(), nullptr);
        QTest::keyClick(ace, Qt::Key_Backspace);
        ASSERT_NE(ace->WordList(), nullptr);
        QTest::keyClick(ace, Qt::Key_Escape);
        EXPECT_EQ(ace->WordList(), nullptr);
    });
    c->Btn_Chercher();
}

// The warnings keep the dialog open; a symbol found is highlighted and shown.
TEST_F(Chercher, WarningsAndSymbolOnAnotherSheet)
{
    auto c = Ouvrir();
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* s = dynamic_cast<TDlg115*>(&d)) {
            // Only sheet 3, which is not the active one.
            for (int i = 0; i < s->CLB->count(); ++i)
                s->CLB->SetChecked(i, i == 2);
            QTest::mouseClick(s->BitBtn1, Qt::LeftButton);
            return;
        }
        auto& dlg = dynamic_cast<TDlg121&>(d);
        // Sheet 1 only, without its number.
        ASSERT_EQ(dlg.LB->count(), 1);
        EXPECT_EQ(dlg.LB->item(0)->text(), QStringLiteral("R1 - 10k - "));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        ChoisirPage(dlg, 1);
        QTest::keyClicks(dlg.ACELab, QStringLiteral("XYZ"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        ChoisirPage(dlg, 2);
        QTest::keyClicks(dlg.ACEEnt, QStringLiteral("D0"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        ChoisirPage(dlg, 0);
        QTest::mouseClick(dlg.SB1, Qt::LeftButton);
        ASSERT_EQ(dlg.LB->count(), 1);
        EXPECT_EQ(dlg.LB->item(0)->text(), QStringLiteral("03 - R2 - 10k - "));
        dlg.LB->setCurrentRow(0);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    c->Btn_Chercher();
    EXPECT_EQ(Textes(), (QStringList{QStringLiteral("Aucun symbole sélectionné."),
                                     QStringLiteral("XYZ: Ce label est introuvable."),
                                     QStringLiteral("D0: Cette entrée de bus est introuvable.")}));
    EXPECT_EQ(c->Sch->Dive.FActif, 2);
    ASSERT_EQ(c->LSymBrille.Count(), 1);
    EXPECT_EQ(c->LSymBrille.GetSymbole(0)->Champ[1].Text, QStringLiteral("R2"));
}

TEST_F(Chercher, DocumentWithoutSymbol)
{
    auto s = GenererSchemaFeuillesA4(1, 0, 0);
    const QString chemin = Chemin(QStringLiteral("vide.dv5"));
    s->FileName = chemin;
    s->EcrireFichier();
    auto c = Creer(3, chemin);
    TExecuteurScripte executeur([](QDialog&) {});
    c->Btn_Chercher();
    EXPECT_EQ(executeur.NbDialogues, 0);
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Aucun symbole sur ce schéma.")});
}

// Written only when DRAVOLIN_CAPTURE names a folder (run under xvfb-run -a -s
// "-screen 0 1600x1000x24").
TEST_F(Chercher, Captures)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    auto c = Ouvrir();
    TExecuteurScripte feuilles([&](QDialog& d) {
        if (auto* s = dynamic_cast<TDlg115*>(&d)) {
            for (int i = 0; i < s->CLB->count(); ++i)
                s->CLB->SetChecked(i, true);
            QTest::mouseClick(s->BitBtn1, Qt::LeftButton);
            return;
        }
        auto& dlg = dynamic_cast<TDlg121&>(d);
        QTest::mouseClick(dlg.SB1, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/chercher_symbole.png")));
        ChoisirPage(dlg, 1);
        QTest::keyClicks(dlg.ACELab, QStringLiteral("c"));
        QApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/chercher_label_liste.png")));
    });
    c->Btn_Chercher();
}
