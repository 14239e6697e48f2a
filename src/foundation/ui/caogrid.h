#pragma once

#include "foundation/types.h"

#include <QImage>
#include <QPoint>
#include <QTableWidget>
#include <memory>
#include <vector>

enum TNatureCol { ncString_left, ncString_center, ncString_right, ncBool, ncNone };
enum TGridGradationType { gtNone, gtHorizontal, gtVertical };

struct TColonne
{
    TNatureCol NatureCol = ncString_left;
};

struct TBoolCell
{
    bool BoolCell = false;
};

/// The Booleans of one check-box column, one per row.
class TListBoolCell
{
public:
    /// False beyond the last cell.
    bool GetCell(qsizetype index) const;
    /// Ignored beyond the last cell.
    void SetCell(qsizetype index, bool valeur);
    void Add(TBoolCell cell) { FCells.push_back(cell); }
    qsizetype Count() const { return qsizetype(FCells.size()); }
    void Clear() { FCells.clear(); }

private:
    std::vector<TBoolCell> FCells;
};

/// The program's string grid: each column has a nature (text aligned left,
/// centred or right, check boxes, or nothing); check-box cells hold a Boolean
/// per row that the mouse and the keyboard toggle; every cell is painted with a
/// horizontal colour gradient. Row 0 and column 0 (the fixed rows and
/// columns) hold titles: they are neither selected nor edited, and they scroll
/// with the cells. Columns are resized by dragging their border in the title
/// row.
class TIniFile;

class TCAOGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TCAOGrid(QWidget* parent = nullptr);

    // String-grid vocabulary.
    int ColCount() const { return columnCount(); }
    void SetColCount(int n) { setColumnCount(n); }
    int RowCount() const { return rowCount(); }
    void SetRowCount(int n) { setRowCount(n); }
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int n);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int n);
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& texte);

    /// Nature of a column; beyond the defined columns, the text alignment of
    /// DefautAlign.
    TNatureCol Colonne(int index) const;
    /// Ignored beyond the defined columns.
    void SetColonne(int index, TNatureCol nature);
    /// False where the column has no check boxes or the row lies beyond them.
    bool BoolCells(int col, int row) const;
    /// Ignored where BoolCells reads false for want of a cell.
    void SetBoolCells(int col, int row, bool valeur);
    /// Rebuilds the natures as one left-aligned text per current column, then
    /// sets the column count (set the column count first when it changes).
    void SetNombreColonne(int valeur);
    /// 0 left, 2 right, 6 centre.
    int DefautAlign = 0;

    /// Builds one list of Booleans (all false) per check-box column, one per
    /// current row. Call it after setting the natures and the row count.
    void InitBoolCell();
    void InitColonneBool(int col, bool valeur);
    int NbChecked(int col) const;
    /// Left button ticks every cell below the header, right button unticks.
    void CocherColonne(Qt::MouseButton bouton, int col);
    /// Appends one cell per row (header included) with the column's values.
    void SauverColonne(int col, TListBoolCell& liste) const;
    void RepaintCell(int col, int row);
    /// Writes "O" or "N" into the check-box cells below the header, then puts
    /// the whole grid on the clipboard as tab-separated lines ended by CR.
    void CopierVersTableur();
    /// The section of the column widths: the component's name + "_" + the grid's.
    QString NomSection(const QWidget* composant) const;
    /// Writes each column width as key "cw" + index.
    void EcrireLargeurColonne(TIniFile& ini, const QWidget* composant) const;
    /// When the file exists and has the section: each column width from key
    /// "cw" + index, 50 when the key is missing.
    void LireLargeurColonne(const TIniFile& ini, const QWidget* composant);

    /// The active cell and whether it is a check-box cell.
    bool CaseIsBool() const { return FCaseIsBool; }
    QPoint CaseActive() const { return FCaseActive; }

    /// Fills a rectangle with a colour gradient.
    static void Rect_Degrader(QPainter& p, const QRect& r, TColor debut, TColor fin, TGridGradationType gradation);
    /// The gradient image of a rectangle's size: per channel, start + k x step
    /// rounded to nearest (ties to even), k the pixel's column or row.
    static QImage ImageDegrade(QSize taille, TColor debut, TColor fin, TGridGradationType gradation);
    /// True when every data cell is free of reserved characters; otherwise
    /// shows the message naming the first bad cell, column by column.
    static bool GrilleTexteValide(const TCAOGrid& grille);

    /// Paints one cell; `selectionnee` and `fixe` are the cell's states.
    void DrawCell(QPainter& p, int col, int row, const QRect& r, bool selectionnee, bool fixe) const;

    const QImage& BMP_Check_T() const { return FCheckT; }
    const QImage& BMP_Check_F() const { return FCheckF; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    using QTableWidget::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void SelectCell(int col, int row);
    bool EstCaseBool(int col, int row) const;
    void Basculer(int col, int row);
    /// The column whose right border lies under the point, in the title rows;
    /// -1 elsewhere.
    int BordDeColonne(const QPoint& p) const;

    std::vector<TColonne> FColonne;
    /// One list per column: a check-box column's Booleans, null for others.
    std::vector<std::unique_ptr<TListBoolCell>> FBoolColonne;
    int FFixedRows = 1;
    int FFixedCols = 1;
    bool FCaseIsBool = false;
    QPoint FCaseActive{-1, -1};
    int FColonneRedimensionnee = -1;
    int FEcartBord = 0;
    QImage FCheckT;
    QImage FCheckF;
};
