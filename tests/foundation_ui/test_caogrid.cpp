/*
 * Drives a shown TCAOGrid with the mouse and keyboard and checks its per-column natures, check-box
 * cells, text validation, spreadsheet copy, gradient images, painting and column resizing. Column
 * natures come from SetNombreColonne and SetColonne, falling back to DefautAlign past the defined
 * columns. Boolean storage is sized by InitBoolCell, so it must follow the row and column counts.
 * Row 0 is the title row, which is neither toggled nor selected. Cells are addressed as (column,
 * row), while the model index takes (row, column).
 */
#include "foundation/ui/caogrid.h"

#include "support/enregistreurmessages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CAOGrid : public ::testing::Test
{
protected:
    // The fixture grid has 3 columns and 10 rows: column 1 is ncNone and column 2 holds check
    // boxes. InitBoolCell comes last so that the storage covers all 10 rows.
    void SetUp() override
    {
        G.SetColCount(3);
        G.SetRowCount(10);
        G.SetNombreColonne(3);
        G.SetColonne(1, ncNone);
        G.SetColonne(2, ncBool);
        G.InitBoolCell();
        G.resize(300, 300);
        G.show();
        // Clicks are placed from visualRect, which only gives real positions once the grid is
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&G));
    }

    // The model index takes (row, column), the reverse of the (column, row) order used by the
    // grid's own calls.
    QPoint Centre(int col, int row) { return G.visualRect(G.model()->index(row, col)).center(); }
    void Cliquer(int col, int row) { QTest::mouseClick(G.viewport(), Qt::LeftButton, {}, Centre(col, row)); }

    TCAOGrid G;
};

}  // namespace

// SetColonne past the defined count is ignored, and every column past the count follows
// DefautAlign (6 centre, 2 right, 0 left). Column 4 lies within the count but was never set, so it
// stays left whatever DefautAlign is.
TEST(CAOGridNatures, BeyondTheDefinedColumnsDefaultAlignmentHolds)
{
    TCAOGrid g;
    g.SetColCount(5);
    g.SetNombreColonne(5);
    g.SetColonne(7, ncBool);  // ignored
    g.DefautAlign = 6;
    EXPECT_EQ(g.Colonne(7), ncString_center);
    EXPECT_EQ(g.Colonne(4), ncString_left);
    g.DefautAlign = 2;
    EXPECT_EQ(g.Colonne(5), ncString_right);
    g.DefautAlign = 0;
    EXPECT_EQ(g.Colonne(5), ncString_left);
}

TEST_F(CAOGrid, MouseAndKeyboardToggleCheckBoxes)
{
    Cliquer(2, 3);
    EXPECT_TRUE(G.BoolCells(2, 3));
    EXPECT_TRUE(G.CaseIsBool());
    EXPECT_EQ(G.CaseActive(), QPoint(2, 3));
    Cliquer(2, 3);
    EXPECT_FALSE(G.BoolCells(2, 3));

    // Space toggles the active check box, Shift alone changes nothing, and Down moves to (2,4)
    // without toggling.
    QTest::keyClick(G.viewport(), Qt::Key_Space);
    EXPECT_TRUE(G.BoolCells(2, 3));
    QTest::keyClick(G.viewport(), Qt::Key_Shift);
    EXPECT_TRUE(G.BoolCells(2, 3));
    QTest::keyClick(G.viewport(), Qt::Key_Down);
    EXPECT_EQ(G.CaseActive(), QPoint(2, 4));
    EXPECT_FALSE(G.BoolCells(2, 4));
    EXPECT_TRUE(G.BoolCells(2, 3));

    // The title row is not a cell to toggle, nor to choose.
    Cliquer(2, 0);
    EXPECT_FALSE(G.BoolCells(2, 0));
    EXPECT_EQ(G.CaseActive(), QPoint(2, 4));
    // Four Up presses from row 4 stop at row 1, since the title row cannot be chosen.
    QTest::keyClick(G.viewport(), Qt::Key_Up);
    QTest::keyClick(G.viewport(), Qt::Key_Up);
    QTest::keyClick(G.viewport(), Qt::Key_Up);
    QTest::keyClick(G.viewport(), Qt::Key_Up);
    EXPECT_EQ(G.CaseActive(), QPoint(2, 1));

    // A text cell switches in-place editing on.
    Cliquer(1, 2);
    EXPECT_FALSE(G.CaseIsBool());
    QTest::keyClick(G.viewport(), Qt::Key_Right);
    EXPECT_EQ(G.CaseActive(), QPoint(2, 2));
    // A second click on the text cell followed by a key leaves AnyKeyPressed on, so typing starts
    // an edit.
    Cliquer(1, 2);
    QTest::keyClick(G.viewport(), Qt::Key_A);
    EXPECT_TRUE(G.editTriggers() & QAbstractItemView::AnyKeyPressed);
}

TEST_F(CAOGrid, ColumnsKeepTheirOwnBooleans)
{
    G.SetBoolCells(1, 2, true);  // the ncNone column has no Booleans
    EXPECT_FALSE(G.BoolCells(1, 2));
    // Filling the column checks rows 1 to 9 only, giving 9; the title row stays false.
    G.InitColonneBool(2, true);
    EXPECT_EQ(G.NbChecked(2), 9);
    EXPECT_EQ(G.NbChecked(1), 0);
    EXPECT_FALSE(G.BoolCells(2, 0));
    // The right button clears the whole column and the left button checks it again.
    G.CocherColonne(Qt::RightButton, 2);
    EXPECT_EQ(G.NbChecked(2), 0);
    G.CocherColonne(Qt::LeftButton, 2);

    TListBoolCell liste;
    G.SauverColonne(2, liste);
    // The saved list has one entry per row, title included, so 10; the title entry is false, and
    // index 10, past the end, reads false.
    ASSERT_EQ(liste.Count(), 10);
    EXPECT_FALSE(liste.GetCell(0));
    EXPECT_TRUE(liste.GetCell(9));
    EXPECT_FALSE(liste.GetCell(10));

    // Rows added after InitBoolCell read false and ignore writes.
    G.SetRowCount(12);
    G.SetBoolCells(2, 11, true);
    EXPECT_FALSE(G.BoolCells(2, 11));
}

// Cells are scanned column by column, so (1,2) is reported before (2,1) although it lies in a
// later row. The message ends with the cell text and its position as [column title,row title], and
// only one message is shown.
TEST(CAOGridTexte, FirstBadCellColumnByColumn)
{
    TEnregistreurMessages messages;
    TCAOGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCells(1, 0, "Nom");
    g.SetCells(2, 0, "Valeur");
    g.SetCells(0, 1, "R1");
    g.SetCells(0, 2, "R2");
    g.SetCells(0, 0, "a\u00B7b");  // titles are not checked
    g.SetCells(2, 1, "x\u00A4");
    g.SetCells(1, 2, "y\u00B7");
    EXPECT_FALSE(TCAOGrid::GrilleTexteValide(g));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(messages.Messages[0].Texte.endsWith("y\u00B7Position: [Nom,R2]"));
    g.SetCells(1, 2, "y");
    g.SetCells(2, 1, "x");
    EXPECT_TRUE(TCAOGrid::GrilleTexteValide(g));
}

TEST(CAOGridTableur, CopiesTabSeparatedRows)
{
    TCAOGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetNombreColonne(2);
    g.SetColonne(1, ncBool);
    g.InitBoolCell();
    g.SetCells(0, 0, "A");
    g.SetCells(1, 0, "B");
    g.SetCells(0, 1, "R");
    g.SetBoolCells(1, 1, true);
    g.CopierVersTableur();
    // Each row ends with a tab and then \r, and a checked cell is exported as "O", which is also
    // written into the cell's text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "A\tB\t\rR\tO\t\r");
    EXPECT_EQ(g.Cells(1, 1), "O");
}

TEST(CAOGridDegrade, ChannelsStepWithTiesToEven)
{
    // The colour integers put red in the low byte, so 0x0000FF ends at red. Each step is the range
    // divided by the width: 255·x/4 gives 63.75, 127.5 and 191.25, so the last pixel never reaches
    // 255.
    QImage img = TCAOGrid::ImageDegrade(QSize(4, 2), 0x000000, 0x0000FF, gtHorizontal);
    EXPECT_EQ(img.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(64, 0, 0));   // 63.75
    EXPECT_EQ(img.pixel(2, 0), qRgb(128, 0, 0));  // 127.5: to even
    EXPECT_EQ(img.pixel(3, 0), qRgb(191, 0, 0));  // 191.25
    img = TCAOGrid::ImageDegrade(QSize(2, 2), 0x00FF00, 0x000000, gtVertical);
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 128, 0));  // 127.5: to even
    // With gtNone the image is filled with the first colour alone; 0xFF0000 is blue in this byte
    // order.
    img = TCAOGrid::ImageDegrade(QSize(2, 2), 0xFF0000, 0x000000, gtNone);
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 255));
}

TEST_F(CAOGrid, CellsArePainted)
{
    G.SetCells(0, 0, "Titre");
    G.SetBoolCells(2, 2, true);
    const QImage img = G.viewport()->grab().toImage();
    const QRect c = G.visualRect(G.model()->index(2, 2));
    // Check-box cells: a pale fill and the ticked box in the middle.
    EXPECT_EQ(img.pixel(c.left() + 2, c.top() + 2), qRgb(0xFF, 0xED, 0xF4));
    // The box is 14 pixels across and centred in the cell, so its corner lies 7 pixels up and left
    // of the centre.
    const QPoint coin(c.left() + G.columnWidth(2) / 2 - 7, c.top() + G.rowHeight(2) / 2 - 7);
    EXPECT_EQ(img.pixel(coin), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(img.pixel(coin + QPoint(6, 9)), qRgb(0, 0, 0));  // the tick
    // Title cells: grey to white.
    const QRect t = G.visualRect(G.model()->index(0, 1));
    EXPECT_EQ(img.pixel(t.left(), t.bottom() - 1), qRgb(0xC8, 0xC8, 0xC8));
}

TEST_F(CAOGrid, ColumnsAreResizedFromTheTitleRow)
{
    const int largeur = G.columnWidth(1);
    const QRect titre = G.visualRect(G.model()->index(0, 1));
    const QPoint bord(titre.right() + 1, titre.center().y());
    // The press lands on the right border of column 1's title cell, where a resize begins.
    QTest::mousePress(G.viewport(), Qt::LeftButton, {}, bord);
    // The move is built by hand so that it reports the left button as held during the drag.
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(bord + QPoint(30, 0)),
                            G.viewport()->mapToGlobal(QPointF(bord + QPoint(30, 0))), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(G.viewport(), &deplacement);
    QTest::mouseRelease(G.viewport(), Qt::LeftButton, {}, bord + QPoint(30, 0));
    EXPECT_EQ(G.columnWidth(1), largeur + 30);
    EXPECT_EQ(G.CaseActive(), QPoint(1, 1));  // the press chose no cell
}
