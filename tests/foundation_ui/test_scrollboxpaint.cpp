/*
 * Checks a scroll box whose viewport shows a backing image that OnPaint handlers draw through
 * Canvas(). The fixture gives it a horizontal bar always on with range 0 to 1000 and page 100, and
 * a handler that counts paints and draws white with a blue square from 10 to 50. The tests compare
 * Image(), the backing image, with Ecran(), what the viewport shows, after repaint requests,
 * resizing, drawing outside OnPaint, Effacer and scrolling. The last test checks the order of the
 * scroll bar press signals.
 */
#include "foundation/ui/scrollboxpaint.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ScrollBoxPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Box.resize(220, 160);
        Box.horizontalScrollBar()->setRange(0, 1000);
        Box.horizontalScrollBar()->setPageStep(100);
        Box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QObject::connect(&Box, &TScrollBoxPaint::OnPaint, [this](TScrollBoxPaint* b) {
            ++NbPaint;
            auto c = b->Canvas();
            EXPECT_TRUE(c->isActive());
            c->fillRect(b->viewport()->rect(), Qt::white);
            c->fillRect(QRect(10, 10, 40, 40), Qt::blue);
        });
        Box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box));
        QCoreApplication::processEvents();
    }

    // Grabs a single pixel of what the viewport shows, so it can differ from the backing image
    // until the screen is updated.
    QRgb Ecran(int x, int y) { return Box.viewport()->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0); }

    TScrollBoxPaint Box;
    int NbPaint = 0;
};

}  // namespace

TEST_F(ScrollBoxPaint, PaintsThroughOnPaintIntoTheBackingImage)
{
    EXPECT_GE(NbPaint, 1);
    // The backing image is sized in device pixels: viewport size times its device pixel ratio.
    EXPECT_EQ(Box.Image().size(), Box.viewport()->size() * Box.viewport()->devicePixelRatioF());
    EXPECT_EQ(Box.Image().pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(Ecran(20, 20), qRgb(0, 0, 255));

    const int avant = NbPaint;
    // Invalider leads to exactly one OnPaint once events are processed; a resize also repaints and
    // resizes the image.
    Box.Invalider();
    QCoreApplication::processEvents();
    EXPECT_EQ(NbPaint, avant + 1);
    Box.resize(260, 200);
    QCoreApplication::processEvents();
    EXPECT_GT(NbPaint, avant + 1);
    EXPECT_EQ(Box.Image().size(), Box.viewport()->size() * Box.viewport()->devicePixelRatioF());
}

TEST_F(ScrollBoxPaint, InvertingFeedbackOutsideOnPaintIsUndoneByDrawingItAgain)
{
    const QImage avant = Box.Image().copy();
    const int nbPaint = NbPaint;
    auto trait = [this] {
        auto c = Box.Canvas();
        c->setRenderHint(QPainter::Antialiasing, false);
        // The result is (NOT source) XOR destination: black gives all ones, so white (255, 255,
        // 255) becomes black and blue (0, 0, 255) becomes (255, 255, 0); drawing the same shapes
        // twice restores every pixel.
        c->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        c->setPen(Qt::black);
        c->drawLine(0, 30, 100, 30);
        c->drawRect(60, 60, 30, 20);
    };
    trait();
    QCoreApplication::processEvents();
    // Black shows black on white and the blue square is inverted to yellow.
    EXPECT_EQ(Box.Image().pixel(80, 30), qRgb(0, 0, 0));
    EXPECT_EQ(Box.Image().pixel(20, 30), qRgb(255, 255, 0));
    EXPECT_EQ(Ecran(80, 30), qRgb(0, 0, 0));
    EXPECT_EQ(NbPaint, nbPaint);  // drawing on the canvas does not ask the editor to repaint

    trait();
    QCoreApplication::processEvents();
    EXPECT_EQ(Box.Image(), avant);
    EXPECT_EQ(Ecran(80, 30), qRgb(255, 255, 255));
    EXPECT_EQ(NbPaint, nbPaint);
}

TEST_F(ScrollBoxPaint, EffacerAndScrolling)
{
    // The test handler is removed first, so nothing paints over the cleared image.
    QObject::disconnect(&Box, &TScrollBoxPaint::OnPaint, nullptr, nullptr);
    // The colour takes red in its low byte, so 0x0000FF clears to qRgb(255, 0, 0).
    Box.Effacer(0x0000FF);
    QCoreApplication::processEvents();
    EXPECT_EQ(Box.Image().pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(Ecran(100, 100), qRgb(255, 0, 0));

    int nb = 0;
    QObject::connect(&Box, &TScrollBoxPaint::OnPaint, [&] { ++nb; });
    // Scrolling to 300 causes exactly one OnPaint.
    Box.horizontalScrollBar()->setValue(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(nb, 1);
}

TEST_F(ScrollBoxPaint, ScrollBarPressIsReportedBeforeTheBarMoves)
{
    QScrollBar* barre = Box.horizontalScrollBar();
    std::vector<int> valeurs;
    int droits = 0;
    QObject::connect(&Box, &TScrollBoxPaint::OnNCLButtonDown, [&] { valeurs.push_back(barre->value()); });
    QObject::connect(&Box, &TScrollBoxPaint::OnNCRButtonDown, [&] { ++droits; });
    // A left press near the bar's right end reports OnNCLButtonDown while the value is still 0;
    // the bar has moved only after release.
    QTest::mousePress(barre, Qt::LeftButton, {}, QPoint(barre->width() - 30, barre->height() / 2));
    QTest::mouseRelease(barre, Qt::LeftButton, {}, QPoint(barre->width() - 30, barre->height() / 2));
    ASSERT_EQ(valeurs.size(), 1u);
    EXPECT_EQ(valeurs[0], 0);
    EXPECT_GT(barre->value(), 0);
    // A right press reports only OnNCRButtonDown and adds nothing to the left-press list.
    QTest::mousePress(barre, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(droits, 1);
    EXPECT_EQ(valeurs.size(), 1u);
}
