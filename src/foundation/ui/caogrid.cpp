#include "foundation/ui/caogrid.h"

#include "foundation/champs.h"
#include "foundation/inifile.h"
#include "foundation/police.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <cmath>

namespace {

class TDelegueCAOGrid : public QStyledItemDelegate
{
public:
    explicit TDelegueCAOGrid(TCAOGrid* grille) : QStyledItemDelegate(grille), FGrille(grille) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column(), row = index.row();
        const bool fixe = row < FGrille->FixedRows() || col < FGrille->FixedCols();
        const bool choisie = option.state & QStyle::State_Selected;
        p->save();
        p->setClipRect(option.rect);
        FGrille->DrawCell(*p, col, row, option.rect, choisie, fixe);
        p->restore();
    }

private:
    TCAOGrid* FGrille;
};

QImage CaseACocher(bool cochee)
{
    QImage img(14, 14, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, 13, 13);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(1, 1, 11, 11);
    if (cochee) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 7, 6, 10);
        p.drawLine(6, 10, 11, 3);
    }
    return img;
}

int Canal(TColor c, int decalage)
{
    return (c >> decalage) & 0xFF;
}

}  // namespace

bool TListBoolCell::GetCell(qsizetype index) const
{
    if (index < 0 || index >= Count())
        return false;
    return FCells[size_t(index)].BoolCell;
}

void TListBoolCell::SetCell(qsizetype index, bool valeur)
{
    if (index < 0 || index >= Count())
        return;
    FCells[size_t(index)].BoolCell = valeur;
}

TCAOGrid::TCAOGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TDelegueCAOGrid(this));
    viewport()->setMouseTracking(true);
    FCheckT = CaseACocher(true);
    FCheckF = CaseACocher(false);
    setColumnCount(5);
    setRowCount(5);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { SelectCell(col, row); });
    setCurrentCell(1, 1);
}

void TCAOGrid::SetFixedRows(int n)
{
    FFixedRows = qMax(0, n);
    viewport()->update();
}

void TCAOGrid::SetFixedCols(int n)
{
    FFixedCols = qMax(0, n);
    viewport()->update();
}

QString TCAOGrid::Cells(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TCAOGrid::SetCells(int col, int row, const QString& texte)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        setItem(row, col, new QTableWidgetItem(texte));
        return;
    }
    it->setText(texte);
}

TNatureCol TCAOGrid::Colonne(int index) const
{
    if (index >= 0 && size_t(index) < FColonne.size())
        return FColonne[size_t(index)].NatureCol;
    if (DefautAlign == 2)
        return ncString_right;
    if (DefautAlign == 6)
        return ncString_center;
    return ncString_left;
}

void TCAOGrid::SetColonne(int index, TNatureCol nature)
{
    if (index >= 0 && size_t(index) < FColonne.size())
        FColonne[size_t(index)].NatureCol = nature;
}

bool TCAOGrid::BoolCells(int col, int row) const
{
    if (col < 0 || size_t(col) >= FBoolColonne.size() || !FBoolColonne[size_t(col)])
        return false;
    return FBoolColonne[size_t(col)]->GetCell(row);
}

void TCAOGrid::SetBoolCells(int col, int row, bool valeur)
{
    if (col < 0 || size_t(col) >= FBoolColonne.size() || !FBoolColonne[size_t(col)])
        return;
    FBoolColonne[size_t(col)]->SetCell(row, valeur);
}

void TCAOGrid::SetNombreColonne(int valeur)
{
    FColonne.assign(size_t(qMax(0, columnCount())), TColonne{});
    setColumnCount(qMax(0, valeur));
}

void TCAOGrid::InitBoolCell()
{
    FBoolColonne.clear();
    for (const TColonne& c : FColonne) {
        if (c.NatureCol != ncBool) {
            FBoolColonne.push_back(nullptr);
            continue;
        }
        auto liste = std::make_unique<TListBoolCell>();
        for (int r = 0; r < rowCount(); ++r)
            liste->Add(TBoolCell{false});
        FBoolColonne.push_back(std::move(liste));
    }
    viewport()->update();
}

void TCAOGrid::InitColonneBool(int col, bool valeur)
{
    if (Colonne(col) != ncBool)
        return;
    for (int r = 1; r < rowCount(); ++r) {
        SetBoolCells(col, r, valeur);
        RepaintCell(col, r);
    }
}

int TCAOGrid::NbChecked(int col) const
{
    if (Colonne(col) != ncBool)
        return 0;
    int n = 0;
    for (int r = 1; r < rowCount(); ++r)
        if (BoolCells(col, r))
            ++n;
    return n;
}

void TCAOGrid::CocherColonne(Qt::MouseButton bouton, int col)
{
    if (bouton == Qt::LeftButton)
        InitColonneBool(col, true);
    else if (bouton == Qt::RightButton)
        InitColonneBool(col, false);
}

void TCAOGrid::SauverColonne(int col, TListBoolCell& liste) const
{
    for (int r = 0; r < rowCount(); ++r)
        liste.Add(TBoolCell{BoolCells(col, r)});
}

void TCAOGrid::RepaintCell(int col, int row)
{
    viewport()->update(visualRect(model()->index(row, col)));
}

void TCAOGrid::CopierVersTableur()
{
    for (int c = 0; c < columnCount(); ++c)
        if (Colonne(c) == ncBool)
            for (int r = 1; r < rowCount(); ++r)
                SetCells(c, r, BoolCells(c, r) ? QStringLiteral("O") : QStringLiteral("N"));
    QString texte;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            texte += Cells(c, r) + u'\t';
        texte += u'\r';
    }
    QClipboard* pressePapier = QGuiApplication::clipboard();
    pressePapier->clear();
    pressePapier->setText(texte);
}

QString TCAOGrid::NomSection(const QWidget* composant) const
{
    return composant->objectName() + u'_' + objectName();
}

void TCAOGrid::EcrireLargeurColonne(TIniFile& ini, const QWidget* composant) const
{
    const QString s = NomSection(composant);
    for (int c = 0; c < columnCount(); ++c)
        ini.WriteInteger(s, QStringLiteral("cw") + QString::number(c), columnWidth(c));
}

void TCAOGrid::LireLargeurColonne(const TIniFile& ini, const QWidget* composant)
{
    const QString s = NomSection(composant);
    if (!QFileInfo::exists(ini.FileName()) || !ini.SectionExists(s))
        return;
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, qMax(0, ini.ReadInteger(s, QStringLiteral("cw") + QString::number(c), 50)));
}

QImage TCAOGrid::ImageDegrade(QSize taille, TColor debut, TColor fin, TGridGradationType gradation)
{
    QImage img(taille.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (gradation == gtNone) {
        img.fill(CouleurVersQColor(debut));
        return img;
    }
    const int l = gradation == gtHorizontal ? taille.width() : taille.height();
    double pas[3];
    for (int i = 0; i < 3; ++i)
        pas[i] = l > 0 ? double(Canal(fin, 8 * i) - Canal(debut, 8 * i)) / l : 0;
    auto canal = [&](int i, int k) {
        const double v = std::nearbyint(Canal(debut, 8 * i) + k * pas[i]);
        return int(std::clamp(v, 0.0, 255.0));
    };
    for (int y = 0; y < img.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int k = gradation == gtHorizontal ? x : y;
            ligne[x] = qRgb(canal(0, k), canal(1, k), canal(2, k));
        }
    }
    return img;
}

void TCAOGrid::Rect_Degrader(QPainter& p, const QRect& r, TColor debut, TColor fin, TGridGradationType gradation)
{
    if (r.isEmpty())
        return;
    if (gradation == gtNone) {
        p.fillRect(r, CouleurVersQColor(debut));
        return;
    }
    p.drawImage(r.topLeft(), ImageDegrade(r.size(), debut, fin, gradation));
}

bool TCAOGrid::GrilleTexteValide(const TCAOGrid& grille)
{
    for (int c = 1; c < grille.ColCount(); ++c)
        for (int r = 1; r < grille.RowCount(); ++r) {
            const QString t = grille.Cells(c, r);
            if (!TexteChampValide(t)) {
                MessageCaracteresInterditsPosition(t, QStringLiteral("[") + grille.Cells(c, 0) + u','
                                                          + grille.Cells(0, r) + QStringLiteral("]"));
                return false;
            }
        }
    return true;
}

void TCAOGrid::DrawCell(QPainter& p, int col, int row, const QRect& r, bool selectionnee, bool fixe) const
{
    const TNatureCol nature = Colonne(col);
    if (row >= FFixedRows && nature == ncBool) {
        p.fillRect(r, CouleurVersQColor(0xF4EDFF));
        const QImage& b = BoolCells(col, row) ? FCheckT : FCheckF;
        p.drawImage(r.left() + columnWidth(col) / 2 - b.width() / 2, r.top() + rowHeight(row) / 2 - b.height() / 2, b);
        return;
    }
    TColor debut = 0xA4DBFF, fin = 0xF0FBFF;
    if (fixe) {
        debut = 0xC8C8C8;
        fin = 0xFFFFFF;
    } else if (selectionnee) {
        debut = 0x0000FF;
        fin = 0xFFFFFF;
    }
    Rect_Degrader(p, r, debut, fin, gtHorizontal);

    const QString texte = Cells(col, row);
    QFont f = font();
    f.setBold(row == 0);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics fm(f);
    const int y = r.top() + 2 + fm.ascent();
    const int l = fm.horizontalAdvance(texte);
    // QRect::right() is the last pixel; the program's rectangles end after it.
    const int droite = r.right() + 1;
    if (row == 0) {
        p.drawText(QPoint((r.left() + droite) / 2 - l / 2, y), texte);
        return;
    }
    switch (nature) {
    case ncString_left:
        p.drawText(QPoint(r.left() + 4, y), texte);
        break;
    case ncString_center:
        p.drawText(QPoint((r.left() + droite) / 2 - l / 2, y), texte);
        break;
    case ncString_right:
        p.drawText(QPoint(droite - 4 - l, y), texte);
        break;
    case ncBool:
    case ncNone:
        break;
    }
}

void TCAOGrid::SelectCell(int col, int row)
{
    FCaseActive = QPoint(col, row);
    FCaseIsBool = EstCaseBool(col, row);
}

bool TCAOGrid::EstCaseBool(int col, int row) const
{
    return col >= FFixedCols && row >= 0 && Colonne(col) == ncBool;
}

void TCAOGrid::Basculer(int col, int row)
{
    SetBoolCells(col, row, !BoolCells(col, row));
    RepaintCell(col, row);
}

int TCAOGrid::BordDeColonne(const QPoint& p) const
{
    if (FFixedRows < 1 || rowCount() < 1)
        return -1;
    const int basTitres = rowViewportPosition(qMin(FFixedRows, rowCount()) - 1)
                          + rowHeight(qMin(FFixedRows, rowCount()) - 1);
    if (p.y() < 0 || p.y() >= basTitres)
        return -1;
    for (int c = 0; c < columnCount(); ++c) {
        const int bord = columnViewportPosition(c) + columnWidth(c);
        if (qAbs(p.x() - bord) <= 3)
            return c;
    }
    return -1;
}

void TCAOGrid::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (FColonneRedimensionnee >= 0) {
        setColumnWidth(FColonneRedimensionnee,
                       qMax(1, p.x() + FEcartBord - columnViewportPosition(FColonneRedimensionnee)));
        e->accept();
        return;
    }
    if (BordDeColonne(p) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    QTableWidget::mouseMoveEvent(e);
}

void TCAOGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (FColonneRedimensionnee >= 0) {
        FColonneRedimensionnee = -1;
        e->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(e);
}

void TCAOGrid::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        FColonneRedimensionnee = BordDeColonne(p);
        if (FColonneRedimensionnee >= 0) {
            // Keep the border where it was grabbed.
            FEcartBord = columnViewportPosition(FColonneRedimensionnee) + columnWidth(FColonneRedimensionnee) - p.x();
            e->accept();
            return;
        }
    }
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (!idx.isValid()) {
        QTableWidget::mousePressEvent(e);
        return;
    }
    const int col = idx.column(), row = idx.row();
    if (row < FFixedRows || col < FFixedCols) {
        e->accept();  // titles are not cells to choose
        return;
    }
    QTableWidget::mousePressEvent(e);
    if (Colonne(col) == ncBool)
        Basculer(col, row);
}

void TCAOGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click toggles again, as any press does.
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid() && idx.row() >= FFixedRows && idx.column() >= FFixedCols && Colonne(idx.column()) == ncBool) {
        Basculer(idx.column(), idx.row());
        e->accept();
        return;
    }
    if (idx.isValid() && (idx.row() < FFixedRows || idx.column() < FFixedCols)) {
        e->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(e);
}

void TCAOGrid::keyPressEvent(QKeyEvent* e)
{
    if (FCaseIsBool) {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        // Modifier keys alone and focus moves never toggle a box.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            QTableWidget::keyPressEvent(e);
            return;
        default:
            Basculer(FCaseActive.x(), FCaseActive.y());
            setEditTriggers(QAbstractItemView::NoEditTriggers);
            e->accept();
            return;
        }
    }
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    QTableWidget::keyPressEvent(e);
}

bool TCAOGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid()
        && (index.row() < FFixedRows || index.column() < FFixedCols || Colonne(index.column()) == ncBool))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

QModelIndex TCAOGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex idx = QTableWidget::moveCursor(action, modifiers);
    if (!idx.isValid())
        return idx;
    const int row = qMax(idx.row(), qMin(FFixedRows, rowCount() - 1));
    const int col = qMax(idx.column(), qMin(FFixedCols, columnCount() - 1));
    return model()->index(row, col);
}
