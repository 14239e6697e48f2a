// "Editer tous les symboles" in the running program: what is typed in the
// table goes through the attribute copy from another row and reaches the
// document at OK.

#include "programme.h"

#include "dialogs/dlg118.h"
#include "dialogs/dlg159.h"
#include "editor/annuler.h"
#include "foundation/ui/caogrid.h"
#include "generateurschema.h"
#include "schematic/symbole.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <map>

namespace {

using namespace e2e;

// Scrolls the cell into view first, because the centre of an off-screen cell's visual rectangle
// would fall outside the viewport and the click would miss it.
void CliquerCellule(TCAOGrid* g, int col, int row)
{
    g->scrollToItem(g->item(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
}

/// A click on the cell, the keys, and Enter when AValider.
void Taper(TCAOGrid* g, int col, int row, const QString& texte, bool AValider)
{
    // Keys are sent to the focused widget, so the dialog must be the active window before the
    // click can give the grid the focus.
    g->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g->window()));
    CliquerCellule(g, col, row);
    ASSERT_EQ(QApplication::focusWidget(), g);
    for (const QChar ch : texte)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    // The first typed character must have opened the cell's line editor. Without it, the keys went
    // nowhere and the text would not be in the table.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    // Without Enter, the text stays in the open editor; the R4 case relies on this.
    if (AValider) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
}

// Looks for the row whose column 1 holds ANom, starting at row 1. A match is never 0, so 0 means
// no row has that name.
int Ligne(const TDlg118& d, const QString& ANom)
{
    for (int r = 1; r < d.ST->RowCount(); ++r)
        if (d.ST->Cells(1, r) == ANom)
            return r;
    return 0;
}

}  // namespace

// R1 renamed RX and R2's value typed; R4's value typed last, still in the
// cell's editor when its first column is clicked; its value copied onto R2
// and R5. The copy's targets take the copied value over what was typed;
// everything else typed stays.
TEST_F(ProgrammeTest, TableDesSymbolesGardeLaSaisieAuTraversDeLaCopie)
{
    // The inner block ends the generated schema before the program opens the same file through its
    // own File > Open.
    const QString doc = NouveauDossier(QStringLiteral("tablesymboles")) + QStringLiteral("/table.dv5");
    {
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = doc;
        s->EcrireFichier();
    }
    // Each queued script answers the next dialog that opens, in order. The check on the script
    // queue after M350 proves every script ran.
    Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    TChild* c = Editeur();
    ASSERT_NE(c, nullptr);

    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg118&>(d);
        const int r1 = Ligne(dlg, QStringLiteral("R1"));
        const int r2 = Ligne(dlg, QStringLiteral("R2"));
        const int r4 = Ligne(dlg, QStringLiteral("R4"));
        ASSERT_TRUE(r1 > 0 && r2 > 0 && r4 > 0);
        Taper(dlg.ST, 1, r1, QStringLiteral("RX"), true);
        Taper(dlg.ST, 3, r2, QStringLiteral("330"), true);
        // R4's "2k2" is left uncommitted. The click on column 0 of the same row then opens the
        // copy dialog, which must already see this value.
        Taper(dlg.ST, 3, r4, QStringLiteral("2k2"), false);
        CliquerCellule(dlg.ST, 0, r4);
        Capturer(QStringLiteral("table_apres_copie"), &d);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& copie = dynamic_cast<TDlg159&>(d);
        EXPECT_EQ(copie.S->Champ[2].Text, u"2k2");
        const std::vector<TSymbole*> candidats = copie.Candidats();
        // Candidate i is list row i, so Ctrl+clicks add R2 and R5 to the selection without
        // dropping each other.
        for (size_t i = 0; i < candidats.size(); ++i)
            if (candidats[i]->Champ[1].Text == u"R2" || candidats[i]->Champ[1].Text == u"R5")
                QTest::mouseClick(copie.LBSrc->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  copie.LBSrc->visualItemRect(copie.LBSrc->item(int(i))).center());
        QTest::mouseClick(copie.SBAdd, Qt::LeftButton);
        ASSERT_EQ(copie.Cibles().size(), 2u);
        QCheckBox* valeur = copie.CBT[2];
        // x = 8 aims at the box of CBT[2], the value field's check box, rather than its label.
        QTest::mouseClick(valeur, Qt::LeftButton, {}, QPoint(8, valeur->height() / 2));
        QTest::mouseClick(copie.BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M350")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_TRUE(Exterieur().Textes().isEmpty()) << Exterieur().Textes().join(u'|').toStdString();

    // Maps each reference (field 1) to its value (field 2). RX keeps its old 4k7 because only its
    // name was typed. R2's typed 330 gives way to the copied 2k2. R3 and R6 were not touched.
    std::map<QString, QString> valeurs;
    for (int i = 0; i < c->Sch->ListS.Count(); ++i)
        valeurs[c->Sch->ListS.GetSymbole(i)->Champ[1].Text] = c->Sch->ListS.GetSymbole(i)->Champ[2].Text;
    const std::map<QString, QString> attendu{{QStringLiteral("RX"), QStringLiteral("4k7")},
                                             {QStringLiteral("R2"), QStringLiteral("2k2")},
                                             {QStringLiteral("R3"), QStringLiteral("220")},
                                             {QStringLiteral("R4"), QStringLiteral("2k2")},
                                             {QStringLiteral("R5"), QStringLiteral("2k2")},
                                             {QStringLiteral("R6"), QStringLiteral("10k")}};
    EXPECT_EQ(valeurs, attendu);
    // The whole table edit, copy included, leaves the document modified and adds one undo step
    // named after the command.
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: Editer tous les symboles"));
}
