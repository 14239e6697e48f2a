// The modify tool on the real main window: its button enters the mode, a
// click on a symbol opens the symbol dialog, OK leaves the undo step on the
// undo button and refreshes the symbol tool window; with the option
// "Sou_DCm" a double click presses the tool's button.

#include "mdiessai.h"

#include "dialogs/dialoguesmodifier.h"
#include "dialogs/dlg109.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/symbole.h"
#include "shell/toolsym.h"

#include "foundation_ui/executeurscripte.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Fixture for the modify-tool tests: Ouvrir registers the modify dialogs, writes a one-sheet
// schema holding one generated symbol at (5000, 5000), opens it in the main window and pins zoom
// and scrolling so that Pixel can turn schema points into viewport pixels. Each test then drives
// the real window with mouse events, while a TExecuteurScripte answers and counts the modal
// dialogs those clicks open.
class OutilModifier : public MDITest
{
protected:
    TChild* Ouvrir(TMDI& m)
    {
        InstallerDialoguesModifier();
        const QString doc = Chemin(QStringLiteral("modifier.dv5"));
        auto s = GenererSchemaFeuillesA4(1, 1, 1);
        // The 77 passed here is what the tests later expect to see as the name R77 in the dialog
        // title and the undo text.
        s->ListS.Add(NouveauSymboleGenere(0, TPoint(5000, 5000), 77, false));
        s->FileName = doc;
        s->EcrireFichier();
        TChild* c = m.OuvrirSchemaAjuste(doc);
        // Zoom 1 with both scroll bars at 0 makes SchemaVersEcran agree with viewport coordinates;
        // processEvents lets the window apply this before any click is sent.
        c->ChangerZoom(1, true, false);
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        return c;
    }
    static QPoint Pixel(TChild& c, TPoint p)
    {
        TPoint e;
        c.SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
};

}  // namespace

TEST_F(OutilModifier, BoutonDialogueEtAnnuler)
{
    auto m = CreerMDI();
    TChild* c = Ouvrir(*m);
    ASSERT_NE(c, nullptr);
    m->ToolSym->show();
    // The tool is found by its object name; a null result means the window lacks it, and the test
    // stops there.
    QAction* outil = m->findChild<QAction*>(QStringLiteral("dxBB603"));
    ASSERT_NE(outil, nullptr);
    outil->trigger();
    EXPECT_EQ(c->GetMode(), mModifier);
    EXPECT_TRUE(outil->isChecked());

    QString titre;
    // The script replaces the user: it renames the second field to R78 and presses BitBtn1. The
    // reference dynamic_cast throws if some other dialog type opens.
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg109&>(d);
        titre = dlg.windowTitle();
        dlg.Edit[1]->setText(QStringLiteral("R78"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    QWidget* zone = c->SB->viewport();
    const QPoint p = Pixel(*c, TPoint(5000, 5000));
    // The pointer is moved onto the symbol before the press, so the view has a position over it
    // when the click arrives.
    QTest::mouseMove(zone, p);
    QTest::mouseClick(zone, Qt::LeftButton, {}, p);
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_EQ(titre, QStringLiteral("Modifier un symbole: R77"));
    // The test expects the symbol it added to be the last entry of the list.
    TSymbole* s = c->Sch->ListS.GetSymbole(c->Sch->ListS.Count() - 1);
    EXPECT_EQ(s->Champ[1].Text, QStringLiteral("R78"));
    EXPECT_TRUE(m->MAnnuler->isEnabled());
    EXPECT_EQ(m->MAnnuler->text(), QStringLiteral("Annuler: Modifier un symbole: R77"));
    // Any row of the symbol tool window that starts with R78 counts; their order does not matter.
    bool liste = false;
    for (int i = 0; i < m->ToolSym->LBToolSym->count(); ++i)
        liste = liste || m->ToolSym->LBToolSym->item(i)->text().startsWith(QStringLiteral("R78"));
    EXPECT_TRUE(liste) << "the symbol tool window shows the new name";

    // Undo from the main window's button.
    m->MAnnuler->trigger();
    EXPECT_EQ(c->Sch->ListS.GetSymbole(c->Sch->ListS.Count() - 1)->Champ[1].Text, QStringLiteral("R77"));
}

TEST_F(OutilModifier, DoubleClicChoisitLOutil)
{
    auto m = CreerMDI();
    TChild* c = Ouvrir(*m);
    ASSERT_NE(c, nullptr);
    // With this option set, a double click in an empty spot selects the tool instead of doing
    // nothing.
    Options.Souris.DoubleClicModifier = true;
    QAction* outil = m->findChild<QAction*>(QStringLiteral("dxBB603"));
    ASSERT_NE(outil, nullptr);
    EXPECT_FALSE(outil->isChecked());
    // The empty script only lets NbDialogues count the dialogs that open.
    TExecuteurScripte executeur([&](QDialog&) {});
    QWidget* zone = c->SB->viewport();
    // (15000, 12000) is far from the symbol at (5000, 5000), so nothing lies under this double
    // click.
    const QPoint vide = Pixel(*c, TPoint(15000, 12000));
    QTest::mouseMove(zone, vide);
    QTest::mouseDClick(zone, Qt::LeftButton, {}, vide);
    EXPECT_EQ(c->GetMode(), mModifier);
    EXPECT_TRUE(outil->isChecked());
    EXPECT_EQ(executeur.NbDialogues, 0);
    // Another double click, on the symbol, opens its dialog once.
    const QPoint p = Pixel(*c, TPoint(5000, 5000));
    QTest::mouseMove(zone, p);
    QTest::mouseDClick(zone, Qt::LeftButton, {}, p);
    EXPECT_EQ(c->GetMode(), mModifier);
    EXPECT_TRUE(outil->isChecked());
    // A double click also delivers ordinary clicks, so this check only requires at least one
    // dialog.
    EXPECT_GE(executeur.NbDialogues, 1);
}
