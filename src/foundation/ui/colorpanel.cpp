/*
 * Shows one colour as a sunken, clickable swatch. Painting fills the frame's contents with the
 * stored colour. A left-button release inside the widget runs Click, which opens the colour dialog
 * seeded with that colour; on confirmation it stores the result, repaints and emits OnChange.
 */
#include "foundation/ui/colorpanel.h"

#include "foundation/police.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/macolordialog.h"

#include <QMouseEvent>
#include <QPainter>

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent)
{
    resize(sizeHint());
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setCursor(Qt::PointingHandCursor);
}

QSize TColorPanel::sizeHint() const
{
    return QSize(89, 25);
}

void TColorPanel::SetColor(TColor couleur)
{
    FColor = couleur;
    update();
}

void TColorPanel::Click()
{
    TMaColorDialog dlg(this);
    dlg.Color = FColor;
    if (dlg.Execute()) {
        SetColor(dlg.Color);
        emit OnChange(this);
    }
}

void TColorPanel::paintEvent(QPaintEvent* e)
{
    {
        // The painter lives in its own scope so that it ends before QFrame::paintEvent draws the
        // sunken border over the fill.
        QPainter p(this);
        p.fillRect(contentsRect(), CouleurVersQColor(FColor));
    }
    QFrame::paintEvent(e);
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        ExecuterGarde([this] { Click(); });
    QFrame::mouseReleaseEvent(e);
}
