#include "foundation/font90.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

/// Bounding box of the dark pixels.
QRect Encre(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

}  // namespace

TEST(Font90, TextRunsUpwardsFromItsPoint)
{
    const TFont90 f("Arial", fsBold, 14, 0);
    EXPECT_TRUE(f.Font.bold());
    const QString texte = "MMMMMM";
    const int l = f.LongueurTexte(texte), h = f.HauteurTexte();
    ASSERT_GT(l, h);
    for (const int align : {0, 6, 2}) {
        QImage img(100, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            f.DessinerTexte(p, QPoint(40, 150), texte, align);
        }
        const QRect encre = Encre(img);
        const int fin = align == 0 ? 150 : align == 6 ? 150 + l / 2 : 150 + l;
        // The cell lies right of x and ends (reading upwards) above the point.
        EXPECT_GE(encre.left(), 40) << align;
        EXPECT_LE(encre.right(), 40 + h) << align;
        EXPECT_NEAR(encre.bottom(), fin, 3) << align;
        EXPECT_NEAR(encre.top(), fin - l, 3) << align;
        EXPECT_GT(encre.height(), encre.width()) << align;
    }
}

TEST(Font90, GdiHeights)
{
    // A negative height is the character height, a positive one the cell.
    EXPECT_EQ(PoliceSelonHauteurGdi("Arial", 0, -11).pixelSize(), 11);
    const QFont cellule = PoliceSelonHauteurGdi("Arial", fsItalic, 14);
    EXPECT_TRUE(cellule.italic());
    const QFontMetricsF m(cellule);
    EXPECT_NEAR(m.ascent() + m.descent(), 14, 1.5);
}
