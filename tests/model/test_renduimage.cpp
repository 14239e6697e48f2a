#include "model/renduimage.h"
#include "passedessin.h"

#include <QImage>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

QImage Unie(QColor c, QImage::Format f = QImage::Format_RGB32)
{
    QImage i(4, 4, f);
    i.fill(c);
    return i;
}

/// A PNG-like picture: red on the left half, transparent on the right.
QImage MoitieTransparente()
{
    QImage i(4, 4, QImage::Format_ARGB32);
    i.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            i.setPixelColor(x, y, Qt::red);
    return i;
}

/// A 100 x 50 drawing: a red rectangle over its left half.
const char* const SvgRouge = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">
<rect x="0" y="0" width="50" height="50" fill="#ff0000"/></svg>)";

}  // namespace

using RenduImage = PasseDessin;

TEST_F(RenduImage, GrisEtNoirEtBlanc)
{
    // Pictures use the luminance weights where lines use the mean.
    EXPECT_EQ(qRed(ImageEnGris(Unie(Qt::red)).pixel(0, 0)), 76);
    EXPECT_EQ(ImageEnGris(Unie(QColor(10, 20, 30))).pixelColor(1, 1), QColor(18, 18, 18));
    const QImage a = ImageEnGris(Unie(QColor(0, 0, 255, 100), QImage::Format_ARGB32));
    EXPECT_EQ(a.pixelColor(0, 0), QColor(29, 29, 29, 100));

    EXPECT_EQ(ImageMonochrome(Unie(Qt::white)).pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(ImageMonochrome(Unie(QColor(254, 255, 255))).pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(ImageMonochrome(Unie(QColor(255, 255, 0))).pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(RenduImage, BitmapsSelonMethodeEtMode)
{
    const TRectPixel r(10, 20, 50, 60);
    const struct
    {
        int methode;
        TNiveauGris mode;
        const char* journal;  // empty when nothing is drawn
        QColor pixel;
    } cas[] = {
        {1, ngColor, "Image [10,20,50,60] 4x4 Etire", Qt::red},
        {1, ngNG, "Image [10,20,50,60] 4x4 Etire", QColor(76, 76, 76)},
        {2, ngNB, "Image [10,20,50,60] 4x4 DIB", Qt::black},
        {0, ngColor, "", {}},
        {3, ngColor, "", {}},
    };
    for (const auto& c : cas) {
        C.Vider();
        ParamCanvas.MethodeBMP = c.methode;
        DessinerBitmap(C, r, Unie(Qt::red), c.mode);
        if (!*c.journal) {
            EXPECT_TRUE(C.Appels().empty()) << c.methode;
            continue;
        }
        ASSERT_EQ(C.Journal(), QStringList{c.journal});
        EXPECT_EQ(C.Appels()[0].Image.pixelColor(0, 0), c.pixel);
    }
    // A bitmap's own alpha is ignored.
    C.Vider();
    ParamCanvas.MethodeBMP = 1;
    DessinerBitmap(C, r, MoitieTransparente(), ngColor);
    EXPECT_FALSE(C.Appels()[0].Image.hasAlphaChannel());
}

TEST_F(RenduImage, JPEGEnGrisMemeEnNoirEtBlanc)
{
    const TRectPixel r(0, 0, 8, 8);
    ParamCanvas.MethodeJPG = 1;
    DessinerJPEG(C, r, Unie(Qt::red), ngNB);
    ParamCanvas.MethodeJPG = 2;
    DessinerJPEG(C, r, Unie(Qt::red), ngNB);
    ParamCanvas.MethodeJPG = 9;
    DessinerJPEG(C, r, Unie(Qt::red), ngNB);
    ASSERT_EQ(C.Journal(), (QStringList{"Image [0,0,8,8] 4x4 Etire", "Image [0,0,8,8] 4x4 DIB"}));
    EXPECT_EQ(C.Appels()[0].Image.pixelColor(0, 0), QColor(76, 76, 76));
    EXPECT_EQ(C.Appels()[1].Image.pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(RenduImage, PNGTransparentOuOpaque)
{
    const TRectPixel r(0, 0, 8, 8);
    ParamCanvas.MethodePNG = 2;
    DessinerPNG(C, r, Unie(Qt::blue), ngColor);
    EXPECT_EQ(C.Journal(), QStringList{"Image [0,0,8,8] 4x4 DIB"});

    const struct
    {
        int methode;
        const char* journal;
    } cas[] = {{1, "Image [0,0,8,8] 4x4 Transparent"},
               {2, "Image [0,0,8,8] 4x4 DIB"},
               {3, "Image [0,0,8,8] 4x4 Etire"},
               {4, ""}};
    for (const auto& c : cas) {
        C.Vider();
        ParamCanvas.MethodePNGTransparent = c.methode;
        DessinerPNG(C, r, MoitieTransparente(), ngNG);
        EXPECT_EQ(C.Journal(), *c.journal ? QStringList{c.journal} : QStringList{}) << c.methode;
    }
    // Method 3 draws it on white.
    ParamCanvas.MethodePNGTransparent = 3;
    C.Vider();
    DessinerPNG(C, r, MoitieTransparente(), ngColor);
    const QImage& blanc = C.Appels()[0].Image;
    EXPECT_EQ(blanc.pixelColor(3, 0), QColor(Qt::white));
    EXPECT_EQ(blanc.pixelColor(0, 0), QColor(Qt::red));
    // Method 1 keeps the transparency, in grey levels here.
    ParamCanvas.MethodePNGTransparent = 1;
    C.Vider();
    DessinerPNG(C, r, MoitieTransparente(), ngNG);
    EXPECT_EQ(C.Appels()[0].Image.pixelColor(0, 0), QColor(76, 76, 76));
    EXPECT_EQ(C.Appels()[0].Image.pixelColor(3, 0).alpha(), 0);
}

TEST_F(RenduImage, SVGSelonLaSortie)
{
    QSvgRenderer svg{QByteArray(SvgRouge)};
    ASSERT_TRUE(svg.isValid());
    const TRectPixel r(0, 0, 100, 100);
    ParamCanvas.MethodeSVG = 2;

    // Screen in colour: the drawing itself.
    ParamCanvas.Sortie = scEcran;
    DessinerSVG(C, r, svg, ngColor, true);
    EXPECT_EQ(C.Journal(), QStringList{"Svg [0,0,100,100] proportion 1"});
    // Screen in grey: through a picture, method 1 whatever the option says.
    C.Vider();
    DessinerSVG(C, r, svg, ngNG, false);
    ASSERT_EQ(C.Journal(), QStringList{"Image [0,0,100,100] 100x100 Etire"});
    EXPECT_EQ(C.Appels()[0].Image.pixelColor(10, 10), QColor(76, 76, 76));  // stretched: the left half is red
    EXPECT_EQ(C.Appels()[0].Image.pixelColor(90, 10), QColor(Qt::white));

    // Printer in colour by the device-independent transfer: white where the
    // drawing leaves the picture empty, and the proportion kept (centred).
    ParamCanvas.Sortie = scImpression;
    C.Vider();
    DessinerSVG(C, r, svg, ngColor, true);
    ASSERT_EQ(C.Journal(), QStringList{"Image [0,0,100,100] 100x100 DIB"});
    const QImage& dib = C.Appels()[0].Image;
    EXPECT_EQ(dib.pixelColor(10, 10), QColor(Qt::white));  // above the centred drawing
    EXPECT_EQ(dib.pixelColor(10, 50), QColor(Qt::red));
    EXPECT_EQ(dib.pixelColor(90, 50), QColor(Qt::white));

    ParamCanvas.MethodeSVG = 1;
    C.Vider();
    DessinerSVG(C, r, svg, ngColor, false);
    ASSERT_EQ(C.Journal(), QStringList{"Image [0,0,100,100] 100x100 Transparent"});
    EXPECT_EQ(C.Appels()[0].Image.pixelColor(90, 50).alpha(), 0);

    // PDF in black and white; an unknown method draws nothing.
    ParamCanvas.Sortie = scPDF;
    C.Vider();
    DessinerSVG(C, r, svg, ngNB, false);
    ASSERT_EQ(C.Appels().size(), 1u);
    EXPECT_EQ(C.Appels()[0].Image.pixelColor(10, 10), QColor(Qt::black));
    ParamCanvas.MethodeSVG = 7;
    C.Vider();
    DessinerSVG(C, r, svg, ngNB, false);
    EXPECT_TRUE(C.Appels().empty());
}

TEST_F(RenduImage, SVGImprimeLimiteALaZoneVue)
{
    // A drawing of 200,000 x 100,000 pixels on a printed page of 300 x 200:
    // the picture holds the page's part only, with the pixels the whole
    // picture would have there.
    QSvgRenderer svg{QByteArray(SvgRouge)};
    ParamCanvas.Sortie = scImpression;
    ParamCanvas.MethodeSVG = 1;
    C.DefinirZoneVisible(TZoneVisible{0, 0, 300, 200});
    DessinerSVG(C, TRectPixel(-99900, -20, 100100, 99980), svg, ngColor, false);
    ASSERT_EQ(C.Journal(), QStringList{"Image [0,0,300,200] 300x200 Transparent"});
    const QImage& partie = C.Appels()[0].Image;
    EXPECT_EQ(partie.pixelColor(50, 50), QColor(Qt::red));  // the red left half ends at x = 100
    EXPECT_EQ(partie.pixelColor(200, 50).alpha(), 0);
    // The same drawing small enough to be made whole, moved by the same offset.
    TCanvasEnregistreur entier;
    DessinerSVG(entier, TRectPixel(0, 0, 2000, 1000), svg, ngColor, false);
    ASSERT_EQ(entier.Appels().size(), 1u);
    C.Vider();
    DessinerSVG(C, TRectPixel(-900, -20, 1100, 980), svg, ngColor, false);
    ASSERT_EQ(C.Appels().size(), 1u);
    EXPECT_EQ(C.Appels()[0].Image, entier.Appels()[0].Image.copy(900, 20, 300, 200));
    // Outside the zone: nothing.
    C.Vider();
    DessinerSVG(C, TRectPixel(400, 0, 500, 100), svg, ngNG, false);
    EXPECT_TRUE(C.Appels().empty());
}
