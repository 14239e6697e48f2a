/*
 * A scroll area whose viewport is backed by an off-screen image. Drawers paint into that image,
 * either during OnPaint or through Canvas() at other times; paintEvent copies the image to the
 * screen. FZoneARedessiner collects the parts marked stale by Invalider, and only those are passed
 * to OnPaint; other exposed parts are copied as they are. FPainter is the one painter open on the
 * image, and a resize while it is open is deferred until FinCanvas.
 */
#include "foundation/ui/scrollboxpaint.h"

#include "foundation/police.h"
#include "foundation/ui/gardeslot.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

TScrollBoxPaint::TCanvas::TCanvas(TScrollBoxPaint* box, QPainter* painter, bool proprietaire)
    : FBox(box), FPainter(painter), FProprietaire(proprietaire)
{
}

TScrollBoxPaint::TCanvas::TCanvas(TCanvas&& autre) noexcept
    : FBox(autre.FBox), FPainter(autre.FPainter), FProprietaire(autre.FProprietaire)
{
    // The moved-from canvas gives up ownership, so FinCanvas runs once, from whichever canvas owns
    // the painter last.
    autre.FProprietaire = false;
}

TScrollBoxPaint::TCanvas::~TCanvas()
{
    if (FProprietaire)
        FBox->FinCanvas();
}

TScrollBoxPaint::TScrollBoxPaint(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    AjusterImage();
    FZoneARedessiner = viewport()->rect();
}

TScrollBoxPaint::~TScrollBoxPaint() = default;

void TScrollBoxPaint::AjusterImage()
{
    const qreal ratio = viewport()->devicePixelRatioF();
    // The image is sized in device pixels, at least 1x1, so an empty viewport still has a valid
    // image.
    const QSize taille = (viewport()->size() * ratio).expandedTo(QSize(1, 1));
    if (FImage.size() == taille && FImage.devicePixelRatio() == ratio)
        return;
    QImage nouvelle(taille, QImage::Format_RGB32);
    nouvelle.setDevicePixelRatio(ratio);
    nouvelle.fill(Qt::white);
    // The old content is kept at the top left and any new area stays white, so the next paint does
    // not show garbage.
    if (!FImage.isNull()) {
        QPainter p(&nouvelle);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, FImage);
    }
    FImage = std::move(nouvelle);
}

TScrollBoxPaint::TCanvas TScrollBoxPaint::Canvas()
{
    // Inside paintEvent, or inside another open canvas, the existing painter is shared and the
    // returned canvas does not end it.
    if (FPainter)
        return TCanvas(this, FPainter, false);
    FPainter = new QPainter(&FImage);
    return TCanvas(this, FPainter, true);
}

void TScrollBoxPaint::FinCanvas()
{
    delete FPainter;
    FPainter = nullptr;
    // The image is replaced only once no painter draws on it, and all of it is then marked for
    // redrawing.
    if (FTailleEnAttente) {
        FTailleEnAttente = false;
        AjusterImage();
        Invalider();
        return;
    }
    // Only show what was drawn; the sheet behind it is already in the image.
    viewport()->update();
}

void TScrollBoxPaint::Effacer(TColor couleur)
{
    TCanvas c = Canvas();
    QPainter& p = c.Painter();
    p.save();
    // Source mode writes the colour over the pixels, whatever was there before.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor q = CouleurVersQColor(couleur);
    p.setPen(QPen(q, 1, Qt::SolidLine));
    p.setBrush(q);
    p.fillRect(QRect(0, 0, width(), height()), q);
    p.restore();
}

void TScrollBoxPaint::Invalider()
{
    Invalider(viewport()->rect());
}

void TScrollBoxPaint::Invalider(const QRect& zone)
{
    // Zones add up until a paintEvent uses them, so several calls before one paint are all
    // redrawn.
    FZoneARedessiner += zone;
    viewport()->update(zone);
}

bool TScrollBoxPaint::viewportEvent(QEvent* e)
{
    // A newly shown area has nothing valid in the image yet.
    if (e->type() == QEvent::Show)
        FZoneARedessiner = viewport()->rect();
    return QAbstractScrollArea::viewportEvent(e);
}

void TScrollBoxPaint::paintEvent(QPaintEvent* e)
{
    const QRegion aRedessiner = e->region() & FZoneARedessiner;
    // The zone is removed before OnPaint runs, so an Invalider called by a drawer survives for the
    // next paint.
    FZoneARedessiner -= e->region();
    // A drawer that fails is reported; the painter is given back all the same.
    if (!aRedessiner.isEmpty()) {
        if (FPainter) {
            // A canvas is open (events ran while the editor drew): share it.
            FPainter->save();
            FPainter->setClipRegion(aRedessiner);
            ExecuterGarde([this] { emit OnPaint(this); });
            FPainter->restore();
        } else {
            QPainter p(&FImage);
            p.setClipRegion(aRedessiner);
            // The local painter is exposed through FPainter only while OnPaint runs, so Canvas()
            // calls made by drawers share it.
            FPainter = &p;
            ExecuterGarde([this] { emit OnPaint(this); });
            FPainter = nullptr;
        }
    }
    QPainter ecran(viewport());
    ecran.setCompositionMode(QPainter::CompositionMode_Source);
    // The source rectangle is scaled by the device pixel ratio, since the image holds device
    // pixels and the region is in logical ones.
    for (const QRect& r : e->region())
        ecran.drawImage(r, FImage,
                        QRectF(r.topLeft() * FImage.devicePixelRatio(), r.size() * FImage.devicePixelRatio()));
}

void TScrollBoxPaint::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // Replacing the image while a canvas draws on it is deferred, and FinCanvas applies it later.
    if (FPainter) {
        FTailleEnAttente = true;
        return;
    }
    AjusterImage();
    Invalider();
}

void TScrollBoxPaint::scrollContentsBy(int, int)
{
    // The editor draws from the scroll position: the whole view changes.
    Invalider();
}

bool TScrollBoxPaint::eventFilter(QObject* objet, QEvent* e)
{
    // Presses on the scroll bars count as clicks outside the drawing for the signal's listeners;
    // the event then goes on to the base filter.
    if (e->type() == QEvent::MouseButtonPress && (objet == horizontalScrollBar() || objet == verticalScrollBar())) {
        const auto* souris = static_cast<QMouseEvent*>(e);
        if (souris->button() == Qt::LeftButton)
            ExecuterGarde([this] { emit OnNCLButtonDown(this); });
        else if (souris->button() == Qt::RightButton)
            ExecuterGarde([this] { emit OnNCRButtonDown(this); });
    }
    return QAbstractScrollArea::eventFilter(objet, e);
}
