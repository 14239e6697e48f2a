/*
 * Holds the colour table and the colour combo box. ConstruireItems fills the items from the table
 * ranges the mode bits select, naming each from FColorNames or the table's default and storing its
 * colour value as item data; changing names, mode or font refills. Selection goes through
 * SetColorValue, which the activated signal also calls, so FColorValue and OnChange follow the
 * user's picks. A delegate sends the drop-down's painting to DessinerItem and HauteurItem, and
 * paintEvent draws the closed box's field with DessinerItem too, so both look alike.
 */
#include "dialogs/comboboxcolor.h"

#include "foundation/police.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

// Position matters: entries 0 to 15 are the standard range and 16 to 40 the system range
// ConstruireItems picks by index, and ColorNames lines are matched by this position, so reordering
// renames and regroups items.
const TCouleurListee CouleursListees[NbCouleursListees] = {
    {clBlack, "Black"},
    {clMaroon, "Maroon"},
    {clGreen, "Green"},
    {clOlive, "Olive"},
    {clNavy, "Navy"},
    {clPurple, "Purple"},
    {clTeal, "Teal"},
    {clGray, "Gray"},
    {clSilver, "Silver"},
    {clRed, "Red"},
    {clLime, "Lime"},
    {clYellow, "Yellow"},
    {clBlue, "Blue"},
    {clFuchsia, "Fuchsia"},
    {clAqua, "Aqua"},
    {clWhite, "White"},
    {CouleurSysteme(0), "ScrollBar"},
    {CouleurSysteme(1), "Background"},
    {CouleurSysteme(2), "ActiveCaption"},
    {CouleurSysteme(3), "InactiveCaption"},
    {CouleurSysteme(4), "Menu"},
    {CouleurSysteme(5), "Window"},
    {CouleurSysteme(6), "WindowFrame"},
    {CouleurSysteme(7), "MenuText"},
    {CouleurSysteme(8), "WindowText"},
    {CouleurSysteme(9), "CaptionText"},
    {CouleurSysteme(10), "ActiveBorder"},
    {CouleurSysteme(11), "InactiveBorder"},
    {CouleurSysteme(12), "AppWorkSpace"},
    {CouleurSysteme(13), "Highlight"},
    {CouleurSysteme(14), "HighlightText"},
    {CouleurSysteme(15), "BtnFace"},
    {CouleurSysteme(16), "BtnShadow"},
    {CouleurSysteme(17), "GrayText"},
    {CouleurSysteme(18), "BtnText"},
    {CouleurSysteme(19), "InactiveCaptionText"},
    {CouleurSysteme(20), "BtnHighlight"},
    {CouleurSysteme(21), "3DDkShadow"},
    {CouleurSysteme(22), "3DLight"},
    {CouleurSysteme(23), "InfoText"},
    {CouleurSysteme(24), "InfoBk"},
};

namespace {

/// Draws the items of the drop-down list as the closed box draws its own.
class TDelegueCouleur final : public QAbstractItemDelegate
{
public:
    explicit TDelegueCouleur(TComboBoxColor* liste) : QAbstractItemDelegate(liste), FListe(liste) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view's selected state picks the highlight background and text colours.
        FListe->DessinerItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Width comes from the view, height from HauteurItem, so every row has the same height.
        return QSize(option.rect.width(), FListe->HauteurItem());
    }

private:
    TComboBoxColor* FListe;
};

}  // namespace

TComboBoxColor::TComboBoxColor(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setItemDelegate(new TDelegueCouleur(this));
    // activated comes from the user's choice; an index of -1 is ignored.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            SetColorValue(itemData(index).toInt());
    });
    ConstruireItems();
}

void TComboBoxColor::SetColorValue(TColor valeur)
{
    // The early return needs a selected item, so a value equal to FColorValue while nothing is
    // selected still goes through the lookup.
    if (currentIndex() >= 0 && valeur == FColorValue)
        return;
    // Items are found by their data; a colour outside the mode's ranges leaves the value and
    // selection unchanged and fires nothing.
    const int index = findData(int(valeur));
    if (index < 0)
        return;
    FColorValue = valeur;
    setCurrentIndex(index);
    emit OnChange();
}

void TComboBoxColor::SetColorNames(const QStringList& noms)
{
    FColorNames = noms;
    ConstruireItems();
}

void TComboBoxColor::SetColorMode(TColorMode mode)
{
    FColorMode = mode;
    // What the list holds follows the mode at once (no window to recreate).
    ConstruireItems();
}

void TComboBoxColor::ConstruireItems()
{
    // Blocks the box's own signals while clear and setCurrentIndex run the refill; OnChange is
    // never emitted here.
    const QSignalBlocker bloqueur(this);
    clear();
    auto ajouter = [this](int debut, int fin) {
        for (int i = debut; i <= fin; ++i) {
            // A missing or empty name falls back to the table: names {"Noir", ""} give "Noir" for
            // colour 0 and "Maroon" for colour 1.
            const QString nom = i < FColorNames.size() && !FColorNames[i].isEmpty()
                                    ? FColorNames[i]
                                    : QString::fromLatin1(CouleursListees[i].Nom);
            addItem(nom, int(CouleursListees[i].Valeur));
        }
    };
    // A mode with neither range bit leaves the list empty, with FColorValue kept.
    if (FColorMode & cmStandardColors)
        ajouter(0, 15);
    if (FColorMode & cmSystemColors)
        ajouter(16, NbCouleursListees - 1);
    // A colour not among the new items gives -1, clearing the selection while FColorValue keeps
    // its value.
    setCurrentIndex(findData(int(FColorValue)));
    update();
}

int TComboBoxColor::HauteurItem() const
{
    // Never under 9 pixels, even for a tiny font.
    return std::max(9, fontMetrics().height() + 1);
}

void TComboBoxColor::DessinerItem(QPainter& painter, const QRect& r, int index, bool selectionne) const
{
    const QPalette& pal = palette();
    // The background is filled before the index test, so an invalid index still clears the
    // rectangle.
    painter.fillRect(r, pal.color(selectionne ? QPalette::Highlight : QPalette::Base));
    if (index < 0 || index >= count())
        return;
    const TColor couleur = itemData(index).toInt();
    // The right and bottom edges as the item's exclusive bounds.
    const int droite = r.left() + r.width();
    const int bas = r.top() + r.height();
    if (FColorMode & cmColor) {
        const int x1 = r.left() + 2;
        const int y1 = r.top() + 2;
        // Next to a name the swatch spans x 2 to 24; alone it runs to 3 pixels from the right: 2
        // to 97 for that rectangle.
        const int x2 = (FColorMode & cmName) ? r.left() + 24 : droite - 3;
        const int y2 = bas - 2;
        // Rectangles too small get no swatch; the swatch is a window-text frame around the colour
        // filled 1 pixel inside it.
        if (x2 > x1 && y2 > y1) {
            painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), CouleurVersQColor(clWindowText));
            if (x2 - x1 > 2 && y2 - y1 > 2)
                painter.fillRect(QRect(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2), CouleurVersQColor(couleur));
        }
    }
    if (FColorMode & cmName) {
        // The name starts after the swatch at 28, or at 6 alone; a name without swatch is written
        // in the item's own colour instead of the palette's text colour.
        const int x = (FColorMode & cmColor) ? r.left() + 28 : r.left() + 6;
        const QColor encre = (FColorMode & cmColor)
                                 ? pal.color(selectionne ? QPalette::HighlightedText : QPalette::Text)
                                 : CouleurVersQColor(couleur);
        painter.save();
        painter.setFont(font());
        painter.setPen(encre);
        // The text width is clamped at 0 for rectangles narrower than the indent.
        painter.drawText(QRect(x, r.top(), std::max(0, droite - x), r.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
        painter.restore();
    }
}

void TComboBoxColor::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the frame and arrow, and DessinerItem
    // paints the item in the edit field's rectangle.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect champ = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        DessinerItem(painter, champ, currentIndex(), hasFocus());
}

void TComboBoxColor::changeEvent(QEvent* e)
{
    QComboBox::changeEvent(e);
    // Refilling after a font change lets the rows take the height HauteurItem now returns;
    // updateGeometry lets the layout resize the box.
    if (e->type() == QEvent::FontChange) {
        // The items take the new height.
        ConstruireItems();
        updateGeometry();
    }
}
