/*
 * Checks the label dialog TDlg103 in its two modes, placing and modifying. The DialogueLabel
 * fixture wires each dialog to the fixture's schema, a label and a mode, and records every
 * snapshot name the dialog asks for. Tests drive the widgets with typed text and clicks, then
 * check what the label, the schema, the ini file and the snapshot list hold. Placing remembers its
 * choices in the ini file across dialogs. Modifying takes one snapshot before it spreads the font
 * to the labels that the ticked boxes select.
 */
#include "dialogs/dlg103.h"

#include "dialogs/saisiepolice.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/option.h"
#include "schematic/labele.h"

#include "dialogs/dlgobjetsessai.h"
#include "foundation_ui/executeurscripte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

class DialogueLabel : public TDialogueObjetTest
{
protected:
    void SetUp() override { Feuilles(2); }

    /// A dialog on the label, with the snapshots it asks recorded.
    void Preparer(TDlg103& dlg, TLabele& l, TDlgActionMode mode)
    {
        dlg.Sch = &Sch;
        dlg.L = &l;
        dlg.ActionMode = mode;
        // Collects snapshot names in the fixture, so a test can check both how many snapshots were
        // taken and what they are called. They accumulate for the whole test unless cleared.
        dlg.Sauver = [this](const QString& op) { Instantanes << op; };
    }

    // Reads the list widget's texts in display order, so the expected contents can be compared as
    // one QStringList.
    static QStringList Liste(const TDlg103& dlg)
    {
        QStringList l;
        for (int i = 0; i < dlg.LB->count(); ++i)
            l << dlg.LB->item(i)->text();
        return l;
    }

    QStringList Instantanes;
};

}  // namespace

// The next label starts with the last text, outline, boxes and font, whether
// the last dialog was accepted or cancelled; the first one starts empty with
// the option's label colour at 4 mm.
TEST_F(DialogueLabel, PlacingStartsFromTheLastChoicesEvenAfterCancel)
{
    // Entry 8 is set to red so that the first dialog's red font shows its colour comes from this
    // option.
    Options.Couleur[8] = clRed;
    {
        TLabele l;
        TDlg103 dlg;
        Preparer(dlg, l, aPlacer);
        Montrer(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Placer un label");
        EXPECT_EQ(dlg.Edit1->text(), u"");
        EXPECT_TRUE(dlg.RB200->isChecked());
        // Haut counts hundredths of a millimetre here: 400 is 4 mm.
        EXPECT_EQ(dlg.SP->Police().Haut, 400);
        EXPECT_EQ(dlg.SP->Police().Color, clRed);
        EXPECT_FALSE(dlg.SP->OrientationV());
        EXPECT_FALSE(dlg.SP->OrientationX());
        Taper(dlg.Edit1, QStringLiteral("CLK"));
        Clic(dlg.RB207);
        Clic(dlg.CBApp2);
        // 400 plus 2 mm gives 600, which the second dialog must restore even though this one is
        // cancelled.
        dlg.SP->MenuClick(4);  // +2 mm
        // Cancelling leaves the label empty with the default outline. The choices are still kept
        // for the next dialog.
        Clic(dlg.BitBtn2);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(l.Text, u"");
        EXPECT_EQ(l.Tipe, la_sim);
    }
    {
        TLabele l;
        TDlg103 dlg;
        Preparer(dlg, l, aPlacer);
        Montrer(dlg);
        EXPECT_EQ(dlg.Edit1->text(), u"CLK");
        EXPECT_TRUE(dlg.RB207->isChecked());
        EXPECT_TRUE(dlg.CBApp2->isChecked());
        EXPECT_EQ(dlg.SP->Police().Haut, 600);
        Taper(dlg.Edit1, QStringLiteral("DATA"));
        Clic(dlg.RB205);
        // Clicking the box a second time unticks it, so the third dialog must show it unticked.
        Clic(dlg.CBApp2);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(l.Text, u"DATA");
        EXPECT_EQ(l.Tipe, la_ESD);
        EXPECT_EQ(l.Police.Haut, 600);
        EXPECT_EQ(l.Police.Color, clRed);
        // No scope box is ticked, so the schema needs no redraw.
        EXPECT_FALSE(dlg.RafraichirSchema);
    }
    TLabele l;
    TDlg103 dlg;
    Preparer(dlg, l, aPlacer);
    Montrer(dlg);
    EXPECT_EQ(dlg.Edit1->text(), u"DATA");
    EXPECT_TRUE(dlg.RB205->isChecked());
    EXPECT_FALSE(dlg.CBApp2->isChecked());
    EXPECT_TRUE(Instantanes.isEmpty()) << "placing: the tool takes the snapshot";
    // The remembered text and font must also be on disk, under the Dlg103 section.
    const TIniFile ini(NomFichierIni(4));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Dlg103"), QStringLiteral("Edit1"), QString()), u"DATA");
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Dlg103"), QStringLiteral("police")));
}

// The nine buttons give the nine outlines; modifying shows the label's own.
TEST_F(DialogueLabel, EachButtonGivesItsOutline)
{
    TDlg103 dlg;
    const std::vector<std::pair<QRadioButton*, TTypeLabel>> cas = {{dlg.RB200, la_sim}, {dlg.RB201, la_siD},
                                                                   {dlg.RB202, la_siG}, {dlg.RB207, la_E_D},
                                                                   {dlg.RB203, la_S_G}, {dlg.RB208, la_ESG},
                                                                   {dlg.RB206, la_E_G}, {dlg.RB204, la_S_D},
                                                                   {dlg.RB205, la_ESD}};
    for (const auto& [rb, tipe] : cas) {
        // The button group's id for each button is the outline's enum value, so checkedId can be
        // cast back to a TTypeLabel.
        EXPECT_EQ(dlg.Formes->id(rb), int(tipe)) << rb->objectName().toStdString();
        TLabele m(0);
        m.Tipe = tipe;
        TDlg103 modif;
        Preparer(modif, m, aModifier);
        Montrer(modif);
        EXPECT_EQ(modif.Formes->checkedId(), int(tipe));
        // rb belongs to dlg, not to modif, so the matching button in modif is found by its object
        // name.
        EXPECT_TRUE(modif.findChild<QRadioButton*>(rb->objectName())->isChecked());
    }
    EXPECT_EQ(dlg.RB203->text(), u"Entrée");
    EXPECT_EQ(dlg.RB205->text(), u"E / S");
}

// The list holds each text of the document once, numbers in their order; a
// click copies one into the text. The counts name the text, the visible
// sheet and the document's labels.
TEST_F(DialogueLabel, ListsEachTextOnceAndCounts)
{
    // A2 appears twice, so the list must hold it once while the document keeps both copies.
    for (const char* t : {"A2", "A10", "A2", "B"})
        essai::AjouterLabel(Sch, 0, TPoint(1000, 1000), QString::fromLatin1(t));
    // With the second of the two sheets active, the sheet count reads ( 2/2 ). The document count
    // reads ( 4 ).
    Sch.Dive.FActif = 1;
    TLabele l;
    TDlg103 dlg;
    Preparer(dlg, l, aPlacer);
    Montrer(dlg);
    EXPECT_EQ(Liste(dlg), (QStringList{"A2", "A10", "B"}));
    QStringList ordre;
    for (int i = 0; i < Sch.ListLa.Count(); ++i)
        ordre << Sch.ListLa.Label(i)->Text;
    EXPECT_EQ(ordre, (QStringList{"A2", "A10", "A2", "B"})) << "the document keeps its order";
    EXPECT_EQ(dlg.LabApp2->text(), u"( 2/2 )");
    EXPECT_EQ(dlg.LabApp3->text(), u"( 4 )");

    const QListWidgetItem* a10 = dlg.LB->item(1);
    // The click goes to the viewport at the item's centre, because a list widget receives mouse
    // events through its viewport.
    QTest::mouseClick(dlg.LB->viewport(), Qt::LeftButton, {}, dlg.LB->visualItemRect(a10).center());
    EXPECT_EQ(dlg.Edit1->text(), u"A10");
    // LabApp1 echoes the current text, whether it came from a list click or from typing.
    EXPECT_EQ(dlg.LabApp1->text(), u"( A10 )");
    Taper(dlg.Edit1, QStringLiteral("VCC"));
    EXPECT_EQ(dlg.LabApp1->text(), u"( VCC )");
}

// Modifying takes one snapshot named by the caption, then the font goes to
// the labels the boxes choose: same text (case counts, every sheet), the
// label's sheet, or the whole document.
TEST_F(DialogueLabel, ModifyAppliesTheFontWhereTheBoxesSay)
{
    struct Cas
    {
        const char* Nom;
        // A pointer to member lets each case name which box to tick. Null means no box is ticked.
        QCheckBox* TDlg103::*Case;
        // Only sheet-1 VCC matches the edited label exactly. vcc differs in case, and GND differs
        // in text.
        std::vector<bool> Changes;  // VCC sheet 1, vcc sheet 1, VCC sheet 2, GND sheet 2
    };
    const std::vector<Cas> cas = {
        {"same text", &TDlg103::CBApp1, {true, false, true, false}},
        {"the sheet", &TDlg103::CBApp2, {true, true, false, false}},
        {"the document", &TDlg103::CBApp3, {true, true, true, true}},
        {"none", nullptr, {true, false, false, false}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSchema sch;
        essai::AjouterFolio(sch, QStringLiteral("A"));
        essai::AjouterFolio(sch, QStringLiteral("B"));
        std::vector<TLabele*> l = {essai::AjouterLabel(sch, 0, TPoint(0, 0), QStringLiteral("VCC")),
                                   essai::AjouterLabel(sch, 0, TPoint(0, 500), QStringLiteral("vcc")),
                                   essai::AjouterLabel(sch, 1, TPoint(0, 0), QStringLiteral("VCC")),
                                   essai::AjouterLabel(sch, 1, TPoint(0, 500), QStringLiteral("GND"))};
        Instantanes.clear();
        TDlg103 dlg;
        dlg.Sch = &sch;
        dlg.L = l[0];
        dlg.ActionMode = aModifier;
        dlg.Sauver = [&](const QString& op) {
            Instantanes << op;
            // The font is still 300 when the snapshot is requested, so undo gets the state from
            // before the change.
            EXPECT_EQ(l[0]->Police.Haut, 300) << "the snapshot comes before the change";
        };
        Montrer(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Modifier un label");
        EXPECT_EQ(dlg.Edit1->text(), u"VCC");
        if (c.Case)
            Clic(dlg.*c.Case);
        // 300 plus 1 mm gives 400, the size expected on every changed label.
        dlg.SP->MenuClick(3);  // +1 mm
        Clic(dlg.BitBtn1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(Instantanes, QStringList{QStringLiteral("Modifier un label")});
        // The schema is flagged for redraw only when the font reached labels beyond the edited
        // one.
        EXPECT_EQ(dlg.RafraichirSchema, c.Case != nullptr);
        for (size_t i = 0; i < l.size(); ++i)
            EXPECT_EQ(l[i]->Police.Haut, c.Changes[i] ? 400 : 300) << i;
    }
}

// A reserved character keeps the dialog open with the text as typed; nothing
// changes and no snapshot is taken.
TEST_F(DialogueLabel, ForbiddenCharactersAreRefused)
{
    TLabele* l = essai::AjouterLabel(Sch, 0, TPoint(0, 0), QStringLiteral("OUT"));
    TDlg103 dlg;
    Preparer(dlg, *l, aModifier);
    Montrer(dlg);
    Taper(dlg.Edit1, QStringLiteral("A·B"));
    Clic(dlg.BitBtn1);
    // Exactly one message is raised for the reserved character, and the dialog stays open.
    EXPECT_EQ(TextesMessages().size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Edit1->text(), u"A·B");
    EXPECT_EQ(l->Text, u"OUT");
    EXPECT_TRUE(Instantanes.isEmpty());
}

// The placing tool's path: the dialog through ExecuterModal, a text typed,
// an outline chosen, OK.
TEST_F(DialogueLabel, ModalRunDrivenByTheUser)
{
    // The script runs once the dialog is shown modally, acting as the user.
    TExecuteurScripte executeur([](QDialog& d) {
        auto* dlg = qobject_cast<TDlg103*>(&d);
        // A fatal assertion inside the lambda returns only from the lambda.
        ASSERT_NE(dlg, nullptr);
        QTest::keyClicks(dlg->Edit1, QStringLiteral("OUT"));
        Clic(dlg->RB201);
        // Return in the edit field accepts the dialog, as the Accepted result of ExecuterModal
        // shows.
        QTest::keyClick(dlg->Edit1, Qt::Key_Return);
    });
    TLabele l;
    TDlg103 dlg;
    Preparer(dlg, l, aPlacer);
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(l.Text, u"OUT");
    EXPECT_EQ(l.Tipe, la_siD);
}

TEST_F(DialogueLabel, Picture)
{
    // Several labels fill the list, so the captured picture shows it populated.
    for (const char* t : {"VCC", "GND", "CLK", "D0", "D1"})
        essai::AjouterLabel(Sch, 0, TPoint(0, 0), QString::fromLatin1(t));
    TLabele l;
    TDlg103 dlg;
    Preparer(dlg, l, aPlacer);
    Montrer(dlg);
    Taper(dlg.Edit1, QStringLiteral("CLK"));
    Clic(dlg.RB207);
    Capturer(dlg, QStringLiteral("dlg103"));
}
