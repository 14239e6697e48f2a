/*
 * Drives the VRE and transfer settings dialog the way a user does, by clicking tree pages, radio
 * buttons and check boxes, and then checks three places: the document's ParamT, the global Options
 * and OptionVRE, and the options file read back. Ouvrir gives the dialog the fixture's schema and
 * a Sauver callback. That callback records each snapshot name along with the options and sheet set
 * as they stand at that moment, so a test can tell what held before OK wrote anything. The sheet
 * selection dialog TDlg115 is answered by a TExecuteurScripte script through ChoisirFeuilles.
 */
#include "dialogs/dlg116.h"

#include "dialogs/dlg115.h"
#include "foundation/option.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/vizozuvivorivod.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fixture owning the temporary folders, the message recorder, the schema the dialog edits and what
// the Sauver callback last saw.
class ReglagesVRE : public TEtatProgrammeTest
{
protected:
    // Adds n sheets named from F1 upward in order, so Feuilles(3) gives F1, F2, F3; labels such as
    // "( 2/3 - F2 )" depend on these names.
    void Feuilles(int n)
    {
        for (int i = 0; i < n; ++i)
            essai::AjouterFolio(Sch, QStringLiteral("F%1").arg(i + 1));
    }

    // Every test that uses this hands over the schema and the callback before show(), then waits
    // for the window.
    void Ouvrir(TDlg116& dlg)
    {
        dlg.Sch = &Sch;
        // Each call appends the operation name and overwrites the two copies, so after OK they
        // hold the state at the moment the snapshot was taken.
        dlg.Sauver = [this](const QString& operation) {
            Snapshots << operation;
            OptionsAuSnapshot = Options;
            SetFAuSnapshot = Sch.ParamT.SetF;
        };
        dlg.show();
        // An ASSERT in a void helper only leaves the helper; the test itself goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    static void Clic(QAbstractButton* b)
    {
        // Passes when the button itself is visible, or else when its window is.
        ASSERT_TRUE(b->isVisible() || b->window()->isVisible());
        // Clicks 8 pixels from the left edge at half height, on the box or circle of a check or
        // radio button rather than the middle of a wide widget; a 20-pixel-high box is clicked at
        // (8, 10).
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    /// Shows a page through the tree, as the user does.
    static void Page(TDlg116& dlg, int index)
    {
        // Pages as listed by the first test: 0 VRE settings, 1 and 2 the two transfer pages, 3 the
        // sheet choice.
        QTreeWidgetItem* item = dlg.TV->topLevelItem(index);
        ASSERT_NE(item, nullptr);
        const QRect r = dlg.TV->visualItemRect(item);
        QTest::mouseClick(dlg.TV->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Sheet indexes are 0-based: Set({0, 2}) means F1 and F3, which the dialog labels "( 1, 3. )";
    // Set({}) is the empty set.
    static TSetFolio Set(std::initializer_list<int> folios)
    {
        TSetFolio s;
        for (int f : folios)
            AjouterFolioAuSet(f, s);
        return s;
    }

    /// The sheet selection dialog: ticks exactly these sheets, then OK.
    static void ChoisirFeuilles(QDialog& d, std::initializer_list<int> folios)
    {
        auto* dlg = qobject_cast<TDlg115*>(&d);
        ASSERT_NE(dlg, nullptr);
        // Clearing every tick first makes the listed sheets the only ones ticked, because each
        // later Space toggles a row from unticked to ticked.
        QTest::mouseClick(dlg->BitBtn5, Qt::LeftButton);  // "Aucune"
        for (int i : folios) {
            // The click selects the row and Space toggles its tick; an index listed twice would be
            // ticked and then unticked.
            const QRect r = dlg->CLB->visualItemRect(dlg->CLB->item(i));
            QTest::mouseClick(dlg->CLB->viewport(), Qt::LeftButton, {}, r.center());
            QTest::keyClick(dlg->CLB, Qt::Key_Space);
        }
        // BitBtn1 accepts the sheet selection.
        QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TSchema Sch;
    // Operation names passed to Sauver, in call order; empty when nothing was saved.
    QStringList Snapshots;
    TOption OptionsAuSnapshot;
    TSetFolio SetFAuSnapshot;
};

}  // namespace

// A one-sheet document transfers its sheet: "La feuille actuellement
// visible", the other choices disabled.
TEST_F(ReglagesVRE, OneSheetDocument)
{
    // An empty sheet set with FUnique false still opens on the visible sheet, and SetF() then
    // gives {0}.
    Feuilles(1);
    Sch.ParamT.FUnique = false;
    Sch.ParamT.SetF = Set({});
    TDlg116 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.windowTitle(), u"Paramètres VRE & Transfert");
    EXPECT_TRUE(dlg.RB100->isChecked());
    EXPECT_EQ(dlg.Label100->text(), u"( 1/1 - F1 )");
    EXPECT_EQ(dlg.RB110->text(), u"Toutes les feuilles, comme un seul schéma ( 1 )");
    // With a single sheet, the all-sheets and chosen-sheets choices and their button and label are
    // all disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.RB110, dlg.RB120, dlg.Btn120, dlg.Label120})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(dlg.RB100->isEnabled());
    EXPECT_EQ(dlg.SetF(), Set({0}));

    // Page titles are trimmed before they are compared.
    QStringList pages;
    for (int i = 0; i < dlg.TV->topLevelItemCount(); ++i)
        pages << dlg.TV->topLevelItem(i)->text(0).trimmed();
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Paramètres VRE"), QStringLiteral("Transfert vers Melkaris"),
                                  QStringLiteral("Transfert vers Ostrune / Spice"), QStringLiteral("Feuille")}));
}

// The mode shows the layout target for 0 and the simulation target for 1 and
// 2; OK writes 0 or 1, also into the options file.
TEST_F(ReglagesVRE, ModeIsWrittenAsZeroOrOne)
{
    Feuilles(2);
    // Each pair is the stored mode and the mode OK must write: 0 stays 0, while 1 and 2 both
    // become 1.
    const std::vector<std::pair<uint8_t, uint8_t>> cas = {{0, 0}, {1, 1}, {2, 1}};
    for (const auto& [stocke, ecrit] : cas) {
        SCOPED_TRACE(int(stocke));
        OptionVRE.Mode = stocke;
        TDlg116 dlg;
        Ouvrir(dlg);
        EXPECT_EQ(dlg.VRE_RB1->isChecked(), stocke == 0);
        EXPECT_EQ(dlg.VRE_RB2->isChecked(), stocke != 0);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(OptionVRE.Mode, ecrit);
        // Overwriting with 7 before ChargerOptions proves the expected value came from the options
        // file and not from memory.
        OptionVRE.Mode = 7;
        ChargerOptions();
        EXPECT_EQ(OptionVRE.Mode, ecrit);
    }
    // The user's choice.
    OptionVRE.Mode = 0;
    TDlg116 dlg;
    Ouvrir(dlg);
    Clic(dlg.VRE_RB2);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(OptionVRE.Mode, 1);
}

// Not reporting unconnected pins covers outputs; the simulation program's
// own netlist has its own node names and parameters.
TEST_F(ReglagesVRE, BoxesThatGoTogether)
{
    Feuilles(1);
    // Options.Cir goes back to its defaults before the two boxes the simulation format overrides
    // are set.
    Options.Cir = TOptionCir();
    Options.Cir.SansN = true;
    Options.Cir.UseValeur = true;
    {
        TDlg116 dlg;
        Ouvrir(dlg);
        EXPECT_FALSE(dlg.VRE_CB2->isChecked());
        // Ticking VRE_CB1 forces VRE_CB2 on and locks it; unticking unlocks it but leaves it
        // ticked.
        Clic(dlg.VRE_CB1);
        EXPECT_TRUE(dlg.VRE_CB2->isChecked());
        EXPECT_FALSE(dlg.VRE_CB2->isEnabled());
        Clic(dlg.VRE_CB1);
        EXPECT_TRUE(dlg.VRE_CB2->isChecked());
        EXPECT_TRUE(dlg.VRE_CB2->isEnabled());

        Page(dlg, 2);
        EXPECT_TRUE(dlg.CB600->isChecked());
        EXPECT_TRUE(dlg.CB603->isChecked());
        // Ticking CB601 clears and disables CB600 and CB603; unticking enables them again but does
        // not restore their ticks.
        Clic(dlg.CB601);
        for (QCheckBox* c : {dlg.CB600, dlg.CB603}) {
            EXPECT_FALSE(c->isChecked());
            EXPECT_FALSE(c->isEnabled());
        }
        Clic(dlg.CB601);
        for (QCheckBox* c : {dlg.CB600, dlg.CB603}) {
            EXPECT_FALSE(c->isChecked());
            EXPECT_TRUE(c->isEnabled());
        }
        // Cancel, so nothing from this block carries into the next opening.
        Clic(dlg.BitBtn2);
    }
    // Stored together, the simulation form wins at the next opening.
    Options.Cir.FormatSimulateur = true;
    OptionVRE.IgnorerBrocheNonReliee = true;
    TDlg116 dlg;
    Ouvrir(dlg);
    EXPECT_TRUE(dlg.VRE_CB2->isChecked());
    EXPECT_FALSE(dlg.VRE_CB2->isEnabled());
    EXPECT_FALSE(dlg.CB600->isChecked());
    EXPECT_FALSE(dlg.CB603->isEnabled());
    // After OK, the simulation-format side wins: SansN and UseValeur are written false and
    // IgnorerSortieNonReliee true.
    Clic(dlg.BitBtn1);
    EXPECT_FALSE(Options.Cir.SansN);
    EXPECT_FALSE(Options.Cir.UseValeur);
    EXPECT_TRUE(OptionVRE.IgnorerSortieNonReliee);
}

// Every box reaches its setting on OK, after the undo snapshot; the options
// file holds them at once.
TEST_F(ReglagesVRE, OKWritesEverySettingAfterTheSnapshot)
{
    Feuilles(2);
    // Pairs a check box, as a member pointer into the dialog, with an accessor that returns the
    // option field it writes.
    struct Cas
    {
        QCheckBox* TDlg116::*Case;
        std::function<bool&(TOption&)> Champ;
    };
    // CB601 comes last, so ticking it clears CB600 and CB603, which were ticked before it (indexes
    // 1 and 3).
    const std::vector<Cas> cas = {
        {&TDlg116::MK_CB1, [](TOption& o) -> bool& { return o.Tra.Ecraser; }},
        {&TDlg116::CB600, [](TOption& o) -> bool& { return o.Cir.SansN; }},
        {&TDlg116::CB602, [](TOption& o) -> bool& { return o.Cir.OuvrirEditeur; }},
        {&TDlg116::CB603, [](TOption& o) -> bool& { return o.Cir.UseValeur; }},
        {&TDlg116::CB604, [](TOption& o) -> bool& { return o.Cir.UseFichierCommande; }},
        {&TDlg116::CB605, [](TOption& o) -> bool& { return o.Cir.CmdAuto; }},
        {&TDlg116::CB607, [](TOption& o) -> bool& { return o.Cir.AvSiNonSim; }},
        {&TDlg116::CB601, [](TOption& o) -> bool& { return o.Cir.FormatSimulateur; }},
    };
    Options.Cir = TOptionCir();
    Options.Tra = TOptionTra();
    // Copy of the options before any click, compared with what the snapshot saw.
    const TOption avant = Options;
    TDlg116 dlg;
    Ouvrir(dlg);
    Page(dlg, 1);
    // MK_RB4 on the first transfer page sets the document's EmpCMS.
    Clic(dlg.MK_RB4);
    Page(dlg, 2);
    for (const Cas& c : cas)
        Clic(dlg.*c.Case);
    Page(dlg, 0);
    Clic(dlg.VRE_CB2);
    Clic(dlg.BitBtn1);

    EXPECT_EQ(Snapshots, QStringList{QStringLiteral("Paramètres VRE & Transfert")});
    // The options at the snapshot equal those from before the clicks, so the snapshot comes before
    // OK writes anything.
    EXPECT_EQ(OptionsAuSnapshot, avant);
    EXPECT_TRUE(Sch.ParamT.EmpCMS);
    EXPECT_TRUE(OptionVRE.IgnorerSortieNonReliee);
    EXPECT_FALSE(OptionVRE.IgnorerBrocheNonReliee);
    // In force, and in the options file.
    for (const bool relu : {false, true}) {
        SCOPED_TRACE(relu ? "options file" : "options");
        if (relu) {
            // The second pass resets the options in memory and reloads them, so each field must
            // come back from the file.
            InitOptions(Options);
            ChargerOptions();
        }
        for (size_t i = 0; i < cas.size(); ++i) {
            SCOPED_TRACE((dlg.*cas[i].Case)->objectName().toStdString());
            // CB600 and CB603 went when CB601 was ticked after them.
            EXPECT_EQ(cas[i].Champ(Options), !(i == 1 || i == 3));
        }
    }
}

// The sheet choice: the visible sheet, all sheets, or the sheets chosen in
// the selection dialog; it reaches the document on OK only.
TEST_F(ReglagesVRE, SheetChoice)
{
    Feuilles(3);
    // The visible sheet is F2 (index 1), and the label shows it as 2 of 3.
    Sch.Dive.FActif = 1;
    Sch.ParamT.FUnique = true;
    Sch.ParamT.SetF = Set({1});
    {
        // Answers the sheet selection dialog by ticking F1 and F3 only.
        TExecuteurScripte executeur([](QDialog& d) { ChoisirFeuilles(d, {0, 2}); });
        TDlg116 dlg;
        Ouvrir(dlg);
        EXPECT_TRUE(dlg.RB100->isChecked());
        EXPECT_EQ(dlg.Label100->text(), u"( 2/3 - F2 )");
        EXPECT_EQ(dlg.RB110->text(), u"Toutes les feuilles, comme un seul schéma ( 3 )");
        EXPECT_TRUE(dlg.RB110->isEnabled());
        Page(dlg, 3);
        Clic(dlg.Btn120);
        EXPECT_EQ(executeur.NbDialogues, 1);
        EXPECT_TRUE(dlg.RB120->isChecked());
        // The chosen set {0, 2} is shown 1-based as "( 1, 3. )".
        EXPECT_EQ(dlg.Label120->text(), u"( 1, 3. )");
        EXPECT_EQ(Sch.ParamT.SetF, Set({1}));  // not yet
        Clic(dlg.BitBtn1);
        EXPECT_FALSE(Sch.ParamT.FUnique);
        EXPECT_EQ(Sch.ParamT.SetF, Set({0, 2}));
        // The snapshot still saw {1}, so OK writes the chosen sheets after Sauver.
        EXPECT_EQ(SetFAuSnapshot, Set({1}));
    }
    {
        // This block reopens on the state the first block left: FUnique false and {0, 2}, so RB120
        // starts checked.
        TExecuteurScripte executeur([](QDialog& d) { ChoisirFeuilles(d, {0, 1, 2}); });
        TDlg116 dlg;
        Ouvrir(dlg);
        EXPECT_TRUE(dlg.RB120->isChecked());
        EXPECT_EQ(dlg.Label120->text(), u"( 1, 3. )");
        Page(dlg, 3);
        Clic(dlg.Btn120);
        Clic(dlg.BitBtn1);
        // The new choice replaces the old set; it is not added to it.
        EXPECT_EQ(Sch.ParamT.SetF, Set({0, 1, 2}));
    }
    {
        TDlg116 dlg;
        Ouvrir(dlg);
        // Every sheet chosen at opening selects the all-sheets button.
        EXPECT_TRUE(dlg.RB110->isChecked());
        Page(dlg, 3);
        Clic(dlg.RB100);
        // SetF() follows the current button: RB100 gives the visible sheet {1} and RB110 every
        // sheet.
        EXPECT_EQ(dlg.SetF(), Set({1}));
        Clic(dlg.RB110);
        EXPECT_EQ(dlg.SetF(), Set({0, 1, 2}));
        Clic(dlg.RB100);
        Clic(dlg.BitBtn1);
        EXPECT_TRUE(Sch.ParamT.FUnique);
        EXPECT_EQ(Sch.ParamT.SetF, Set({1}));
    }
}

// Run modally, as the editor opens it: the sheet selection dialog opens
// inside it, and OK is the dialog's result.
TEST_F(ReglagesVRE, RunsModally)
{
    Feuilles(3);
    // Runs once for each modal dialog: first the settings dialog, whose Btn120 opens the sheet
    // selection inside it, then that selection dialog; two dialogs in all.
    TExecuteurScripte executeur([](QDialog& d) {
        if (auto* reglages = qobject_cast<TDlg116*>(&d)) {
            Page(*reglages, 3);
            Clic(reglages->Btn120);
            Clic(reglages->BitBtn1);
        } else {
            ChoisirFeuilles(d, {1, 2});
        }
    });
    TDlg116 dlg;
    dlg.Sch = &Sch;
    // ExecuterModal returns the dialog's result, Accepted here because BitBtn1 was clicked.
    EXPECT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(executeur.NbDialogues, 2);
    EXPECT_FALSE(Sch.ParamT.FUnique);
    EXPECT_EQ(Sch.ParamT.SetF, Set({1, 2}));
}

// Cancel changes nothing: neither the document (the sheet choice included)
// nor the settings, and takes no snapshot.
TEST_F(ReglagesVRE, CancelChangesNothing)
{
    Feuilles(3);
    Sch.ParamT.FUnique = false;
    Sch.ParamT.SetF = Set({0, 2});
    // Copies compared after Cancel.
    const TOption options = Options;
    const TOptionVRE vre = OptionVRE;
    TExecuteurScripte executeur([](QDialog& d) { ChoisirFeuilles(d, {1}); });
    TDlg116 dlg;
    Ouvrir(dlg);
    // Changes made on every page, including a sheet choice confirmed in the selection dialog, so
    // Cancel has something to undo everywhere.
    Page(dlg, 3);
    Clic(dlg.Btn120);
    Clic(dlg.RB110);
    Clic(dlg.RB100);
    Page(dlg, 1);
    Clic(dlg.MK_RB4);
    Clic(dlg.MK_CB1);
    Page(dlg, 0);
    Clic(dlg.VRE_RB2);
    Clic(dlg.BitBtn2);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(Sch.ParamT.FUnique);
    EXPECT_FALSE(Sch.ParamT.EmpCMS);
    EXPECT_EQ(Sch.ParamT.SetF, Set({0, 2}));
    EXPECT_EQ(Options, options);
    EXPECT_EQ(OptionVRE, vre);
    EXPECT_TRUE(Snapshots.isEmpty());
    // Cancel reports no message.
    EXPECT_TRUE(Messages.Messages.empty());
}

// With DRAVOLIN_CAPTURE set to a folder, a picture of each page is written
// there.
TEST_F(ReglagesVRE, Pictures)
{
    Feuilles(3);
    // A sheet set and simulation options that make each page show non-default states.
    Sch.ParamT.FUnique = false;
    Sch.ParamT.SetF = Set({0, 2});
    Options.Cir.FormatSimulateur = true;
    Options.Cir.CmdAuto = true;
    TDlg116 dlg;
    Ouvrir(dlg);
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    for (int i = 0; i < 4; ++i) {
        Page(dlg, i);
        const QImage image = dlg.grab().toImage();
        // The grab must succeed even when no folder is given and nothing is saved.
        EXPECT_FALSE(image.isNull());
        if (!dossier.isEmpty())
            image.save(dossier + QStringLiteral("/dlg116_page%1.png").arg(i + 1));
    }
}
