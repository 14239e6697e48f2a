/*
 * Tests the bus entry dialog through the helpers of TDialogueObjetTest: Montrer, Clic, Taper,
 * TextesMessages and Capturer. The fixture starts with two sheets. Entree puts named entries into
 * the schema's ListE, and Preparer wires a dialog to the schema, one entry, the place or modify
 * mode and a Sauver callback that records snapshot names. The tests check what the form shows, how
 * OK writes the name, size and font to the edited entry and to the entries its boxes select, the
 * refusal of a reserved character, and that no dialog state is stored.
 */
#include "dialogs/dlg117.h"

#include "dialogs/saisiepolice.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "schematic/entrebus.h"

#include "dialogs/dlgobjetsessai.h"
#include "foundation_ui/executeurscripte.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class DialogueEntreeBus : public TDialogueObjetTest
{
protected:
    // Two sheets, which the labels show as "( 1/2 )" and "( 2 )".
    void SetUp() override { Feuilles(2); }

    // Adds an entry at (1000, 1000) on the given sheet, with size 2 and font angle 0, or 90 when
    // vertical; the list keeps it and the returned pointer refers into it.
    TEntreBus* Entree(int folio, const QString& nom, bool verticale = false)
    {
        // The second corner is (1400, 1400) for a horizontal entry and (1000, 1400) for a vertical
        // one.
        auto e = std::make_unique<TEntreBus>(TPoint(1000, 1000), TPoint(1000 + (verticale ? 0 : 400), 1400), nom, 2);
        e->SetFolio(folio);
        e->Police.Angle = verticale ? 90 : 0;
        return essai::Ajouter(Sch.ListE, std::move(e));
    }

    void Preparer(TDlg117& dlg, TEntreBus& e, TDlgActionMode mode)
    {
        dlg.Sch = &Sch;
        dlg.E = &e;
        dlg.ActionMode = mode;
        // Records the name of each snapshot; placing, unlike modifying, records none in these
        // tests.
        dlg.Sauver = [this](const QString& op) { Instantanes << op; };
    }

    QStringList Instantanes;
};

}  // namespace

// What the form shows of the entry: its name, its size, the prefix of a
// numbered name (the whole name otherwise), editable only with its box.
TEST_F(DialogueEntreeBus, ShowsTheEntryAndItsPrefix)
{
    // Entries on both sheets exist in the schema, while the dialog edits a separate entry that is
    // not in the list.
    Entree(0, QStringLiteral("D0"));
    Entree(1, QStringLiteral("D1"));
    struct Cas
    {
        QString Nom;
        int Taille;
        const char* Prefixe;
        bool Petite;
    };
    // The prefix is the name up to its trailing digits, or the whole name when it has none (CLK);
    // only size 2 checks RB1.
    for (const Cas& c : {Cas{QStringLiteral("D12"), 2, "D", true}, Cas{QStringLiteral("CLK"), 4, "CLK", false},
                         Cas{QStringLiteral("ADR7"), 3, "ADR", false}}) {
        TEntreBus e(TPoint(0, 0), TPoint(0, 400), c.Nom, c.Taille);
        TDlg117 dlg;
        Preparer(dlg, e, aPlacer);
        Montrer(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Placer une entrée de bus");
        EXPECT_EQ(dlg.Edit1->text(), c.Nom);
        EXPECT_EQ(dlg.Edit2->text(), QString::fromLatin1(c.Prefixe));
        EXPECT_EQ(dlg.RB1->isChecked(), c.Petite);
        EXPECT_EQ(dlg.LabApp1->text(), QStringLiteral("( ") + c.Nom + QStringLiteral(" )"));
        EXPECT_EQ(dlg.LabApp3->text(), u"( 1/2 )");
        EXPECT_EQ(dlg.LabApp4->text(), u"( 2 )");
        EXPECT_TRUE(dlg.SP->OrientationV());
        EXPECT_FALSE(dlg.SP->OrientationX());
        // The prefix field is editable only while CBApp2 is ticked.
        EXPECT_FALSE(dlg.Edit2->isEnabled());
        Clic(dlg.CBApp2);
        EXPECT_TRUE(dlg.Edit2->isEnabled());
        Clic(dlg.CBApp2);
        EXPECT_FALSE(dlg.Edit2->isEnabled());
    }
}

// OK writes the name, the font and the size, then gives the font to the
// entries the boxes choose: the same name, a prefix (case counts, anywhere in
// the name's start), the sheet, or all; "Ne pas modifier" keeps each one's
// angle.
TEST_F(DialogueEntreeBus, AppliesTheFontWhereTheBoxesSay)
{
    struct Cas
    {
        const char* Nom;
        std::vector<QCheckBox * TDlg117::*> Cases;
        QString Prefixe;
        std::vector<int> Changes;  // indexes into the entries below
    };
    // The Changes lists show the rules: prefix D takes D0, D15, DATA and the sheet-2 D0, but not
    // AD0, where D is not at the start, and not d0, where case differs.
    const std::vector<Cas> cas = {
        {"same name", {&TDlg117::CBApp1}, {}, {0, 5}},
        {"prefix D", {&TDlg117::CBApp2}, QStringLiteral("D"), {0, 1, 2, 5}},
        {"the sheet", {&TDlg117::CBApp3}, {}, {0, 1, 2, 3, 4}},
        {"everything", {&TDlg117::CBApp4}, {}, {0, 1, 2, 3, 4, 5}},
        {"nothing", {}, {}, {0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Sch.ListE.Vider();
        Instantanes.clear();
        // Indexes 1, 3 and 5 are vertical, which the angle check below relies on; index 5 is on
        // the second sheet.
        std::vector<TEntreBus*> e = {Entree(0, QStringLiteral("D0")),   Entree(0, QStringLiteral("D15"), true),
                                     Entree(0, QStringLiteral("DATA")), Entree(0, QStringLiteral("AD0"), true),
                                     Entree(0, QStringLiteral("d0")),   Entree(1, QStringLiteral("D0"), true)};
        TDlg117 dlg;
        Preparer(dlg, *e[0], aModifier);
        Montrer(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Modifier une entrée de bus");
        for (auto cb : c.Cases)
            Clic(dlg.*cb);
        // A null prefix means the case types none; the {} default stays null.
        if (!c.Prefixe.isNull())
            Taper(dlg.Edit2, c.Prefixe);
        // Ticking CBOrient keeps each target's own angle, then the font height goes one step up
        // and RB2 sets the size to 4.
        Clic(dlg.CBOrient);
        dlg.SP->MenuClick(3);  // +1 mm
        Clic(dlg.RB2);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(Instantanes, QStringList{QStringLiteral("Modifier une entrée de bus")});
        // The schema has to be redrawn only when a box carried the font beyond the edited entry.
        EXPECT_EQ(dlg.RafraichirSchema, !c.Cases.empty());
        EXPECT_EQ(e[0]->Taille, 4);
        for (size_t i = 0; i < e.size(); ++i) {
            const bool change = std::find(c.Changes.begin(), c.Changes.end(), int(i)) != c.Changes.end();
            // Entries that took the font have height 400; the rest keep 300.
            EXPECT_EQ(e[i]->Police.Haut, change ? 400 : 300) << i;
            // The entry itself takes the control's font; the others keep
            // their angle.
            if (i > 0) {
                EXPECT_EQ(e[i]->Police.Angle, (i == 1 || i == 3 || i == 5) ? 90 : 0) << i;
            }
        }
    }
}

// Without "Ne pas modifier" the targets take the angle of the font too.
TEST_F(DialogueEntreeBus, WithoutKeepingTheOrientationTheAngleFollows)
{
    TEntreBus* e = Entree(0, QStringLiteral("D0"));
    TEntreBus* verticale = Entree(1, QStringLiteral("D1"), true);
    TDlg117 dlg;
    Preparer(dlg, *e, aModifier);
    Montrer(dlg);
    // Without CBOrient ticked, every entry takes the control's angle, so the vertical entry on
    // sheet 2 goes to 0.
    Clic(dlg.CBApp4);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(verticale->Police.Angle, 0);
}

// A reserved character keeps the dialog open; nothing changes, no snapshot;
// the dialog keeps nothing in the dialog-state file.
TEST_F(DialogueEntreeBus, ForbiddenCharactersAndNoState)
{
    TEntreBus* e = Entree(0, QStringLiteral("D0"));
    {
        TDlg117 dlg;
        Preparer(dlg, *e, aModifier);
        Montrer(dlg);
        // The name has a character the dialog refuses, so OK shows one message, keeps the dialog
        // open, leaves the entry as it was and takes no snapshot.
        Taper(dlg.Edit1, QStringLiteral("D\u00A41"));
        Clic(dlg.RB1);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(TextesMessages().size(), 1u);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(e->Text, u"D0");
        EXPECT_EQ(e->Taille, 2);
        EXPECT_TRUE(Instantanes.isEmpty());
    }
    {
        // A placement run closed with Cancel, so both modes are covered by the state-file check
        // below.
        TEntreBus n(TPoint(0, 0), TPoint(0, 400), QStringLiteral("D1"), 4);
        TDlg117 dlg;
        Preparer(dlg, n, aPlacer);
        Montrer(dlg);
        Clic(dlg.BitBtn2);
    }
    // Neither run left a Dlg117 section in the dialog-state file.
    EXPECT_FALSE(TIniFile(NomFichierIni(4)).SectionExists(QStringLiteral("Dlg117")));
}

TEST_F(DialogueEntreeBus, ModalRunDrivenByTheUser)
{
    TExecuteurScripte executeur([](QDialog& d) {
        auto* dlg = qobject_cast<TDlg117*>(&d);
        ASSERT_NE(dlg, nullptr);
        Taper(dlg->Edit1, QStringLiteral("A7"));
        Clic(dlg->RB1);
        // Return in the name field accepts the dialog, as OK would.
        QTest::keyClick(dlg->Edit1, Qt::Key_Return);
    });
    TEntreBus e(TPoint(0, 0), TPoint(0, 400), QStringLiteral("A6"), 4);
    TDlg117 dlg;
    Preparer(dlg, e, aPlacer);
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(e.Text, u"A7");
    EXPECT_EQ(e.Taille, 2);
    // A placement takes no snapshot.
    EXPECT_TRUE(Instantanes.isEmpty());
}

TEST_F(DialogueEntreeBus, Picture)
{
    TEntreBus e(TPoint(0, 0), TPoint(0, 400), QStringLiteral("D12"), 2);
    TDlg117 dlg;
    Preparer(dlg, e, aModifier);
    Montrer(dlg);
    // Ticks CBApp2 so the picture shows the prefix field enabled.
    Clic(dlg.CBApp2);
    Capturer(dlg, QStringLiteral("dlg117"));
}
