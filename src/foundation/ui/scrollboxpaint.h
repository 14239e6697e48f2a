#pragma once

#include "foundation/types.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>

class QPainter;

/// The scrolling surface the editor window draws the sheet on.
///
/// How drawing works: Qt lets a widget paint only inside its paint event, while
/// the editor draws both when asked to repaint and at any other moment (the
/// feedback of objects being placed or dragged, drawn and erased with an
/// inverting pen). So the box keeps a backing image (`Image`, the size of the
/// visible area) that holds what the box shows, and every drawing goes to it:
/// - When part of the box must be drawn again (first show, resize, scroll,
///   `Invalider`), the next paint event opens a painter on the image, clipped
///   to that part, fires `OnPaint`, then copies the image to the screen. Ask
///   for it with `Invalider`: a plain update() of the widget only shows the
///   image again.
/// - Outside `OnPaint`, `Canvas()` opens a painter on the image; when that
///   canvas ends, the box shows the image again without firing `OnPaint`, so
///   whatever was drawn stays until it is drawn over (other windows passing
///   over the box do not erase it).
/// - Inside `OnPaint`, `Canvas()` hands out the paint event's painter.
/// Inverting feedback is drawn on the canvas with antialiasing off and the
/// composition mode QPainter::RasterOp_NotSourceXorDestination (the inverting
/// pen: a black pen shows black on white) or RasterOp_SourceXorDestination;
/// drawing the same thing a second time restores the pixels exactly.
/// Only one painter is open on the image at a time: a canvas asked for while
/// another is open shares its painter.
class TScrollBoxPaint : public QAbstractScrollArea
{
    Q_OBJECT
public:
    /// A painter on the backing image, for as long as the object lives.
    class TCanvas
    {
    public:
        TCanvas(TCanvas&& autre) noexcept;
        TCanvas(const TCanvas&) = delete;
        TCanvas& operator=(const TCanvas&) = delete;
        TCanvas& operator=(TCanvas&&) = delete;
        ~TCanvas();
        QPainter& Painter() const { return *FPainter; }
        QPainter* operator->() const { return FPainter; }

    private:
        friend class TScrollBoxPaint;
        TCanvas(TScrollBoxPaint* box, QPainter* painter, bool proprietaire);
        TScrollBoxPaint* FBox;
        QPainter* FPainter;
        bool FProprietaire;
    };

    explicit TScrollBoxPaint(QWidget* parent = nullptr);
    ~TScrollBoxPaint() override;

    /// A painter on the backing image, in the coordinates of the visible area.
    TCanvas Canvas();
    /// Fills the visible area with a colour (solid pen and brush, copy mode).
    void Effacer(TColor couleur);
    /// Asks for `OnPaint` on the whole visible area, or on a part of it.
    void Invalider();
    void Invalider(const QRect& zone);

    const QImage& Image() const { return FImage; }

signals:
    /// Part of the box must be drawn again: draw it through `Canvas()` before
    /// returning (connect directly).
    void OnPaint(TScrollBoxPaint* boite);
    /// A scroll bar is pressed with the left or right button, before the
    /// scroll bar reacts.
    void OnNCLButtonDown(TScrollBoxPaint* boite);
    void OnNCRButtonDown(TScrollBoxPaint* boite);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void AjusterImage();
    void FinCanvas();

    QImage FImage;
    QPainter* FPainter = nullptr;
    /// Parts whose content must be drawn again by OnPaint.
    QRegion FZoneARedessiner;
    bool FTailleEnAttente = false;
};
