/*
 * Exercises TCanvasPainter by drawing into a QImage or a QPdfWriter and reading back pixel
 * colours, and TCanvasEnregistreur, which records each drawing call as a journal line. Page gives
 * a white page so any ink shows, and Est compares one pixel's exact colour. The tests cover the
 * sweep angles of arcs, full and partial pies, how the brush fills the gaps of dotted pens, text
 * alignment and text background, the sign convention for font height, image transfer modes, PDF
 * output and the recorder's journal format.
 */
#include "model/canvasenregistreur.h"
#include "model/canvaspainter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

QImage Page(int l = 100, int h = 100)
{
    QImage image(l, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// An exact match ignores antialiased edge pixels, so the tests sample points well inside a shape
// or well outside it.
bool Est(const QImage& image, int x, int y, Qt::GlobalColor c)
{
    return image.pixelColor(x, y) == QColor(c);
}

}  // namespace

TEST(Canvas, BalayageDesArcsEtCamemberts)
{
    const TRectPixel r(0, 0, 100, 100);
    double debut = -1;
    // Angles run counter-clockwise on screen. (100, 50) is at 0° and (50, 0) at 90°, so the sweep
    // is 90, and debut receives the start angle.
    EXPECT_DOUBLE_EQ(BalayageArc(r, TPoint(100, 50), TPoint(50, 0), debut), 90);
    EXPECT_DOUBLE_EQ(debut, 0);
    EXPECT_DOUBLE_EQ(BalayageArc(r, TPoint(100, 50), TPoint(50, 100), debut), 270);
    // Swapping the ends starts at 90° and goes the long way round, 270°.
    EXPECT_DOUBLE_EQ(BalayageArc(r, TPoint(50, 0), TPoint(100, 50), debut), 270);
    EXPECT_DOUBLE_EQ(debut, 90);
    // Start and end on one ray: the whole ellipse, whatever the distances.
    EXPECT_DOUBLE_EQ(BalayageArc(r, TPoint(100, 50), TPoint(100, 50), debut), 360);
    // Both points lie on the 0° ray from the centre (50, 50), so the distance from the centre does
    // not matter.
    EXPECT_DOUBLE_EQ(BalayageArc(r, TPoint(60, 50), TPoint(150, 50), debut), 360);
}

TEST(Canvas, CamembertFermeEtQuartDeCamembert)
{
    QImage image = Page();
    {
        // The painter lives only inside the block, so it is gone before the image is checked.
        TCanvasPainter c(&image);
        c.SetCouleurStylo(clRed);
        c.SetCouleurPinceau(clRed);
        // Equal start and end points draw a full disc.
        c.Camembert(TRectPixel(0, 0, 100, 100), TPoint(100, 50), TPoint(100, 50));
    }
    EXPECT_TRUE(Est(image, 20, 50, Qt::red));
    EXPECT_TRUE(Est(image, 80, 50, Qt::red));
    EXPECT_TRUE(Est(image, 50, 90, Qt::red));

    image = Page();
    {
        TCanvasPainter c(&image);
        c.SetCouleurStylo(clRed);
        c.SetCouleurPinceau(clRed);
        // From 0° to 90° fills only the upper right quarter.
        c.Camembert(TRectPixel(0, 0, 100, 100), TPoint(100, 50), TPoint(50, 0));
    }
    EXPECT_TRUE(Est(image, 70, 30, Qt::red));  // upper right quarter
    EXPECT_TRUE(Est(image, 30, 70, Qt::white));
    EXPECT_TRUE(Est(image, 30, 30, Qt::white));
}

TEST(Canvas, PinceauEtTraitsPointilles)
{
    // Solid brush: the gaps of a dotted pen take its colour; clear brush:
    // they stay as they were.
    for (bool plein : {true, false}) {
        QImage image = Page(60, 10);
        {
            TCanvasPainter c(&image);
            c.SetStyleStylo(psDot);
            c.SetCouleurPinceau(clYellow);
            if (!plein)
                c.SetStylePinceau(bsClear);
            c.Ligne(TPoint(0, 5), TPoint(59, 5));
        }
        int noirs = 0, jaunes = 0, blancs = 0;
        // Only x below 58 is counted, which stays clear of the line's far end.
        for (int x = 0; x < 58; ++x) {
            noirs += Est(image, x, 5, Qt::black);
            jaunes += Est(image, x, 5, Qt::yellow);
            blancs += Est(image, x, 5, Qt::white);
        }
        EXPECT_GT(noirs, 10);
        EXPECT_EQ(jaunes > 10, plein);
        EXPECT_EQ(blancs > 10, !plein);
    }
    // A wide pen ignores the dotted style.
    QImage image = Page(60, 10);
    {
        TCanvasPainter c(&image);
        c.SetStyleStylo(psDot);
        // With width 3 every pixel from 3 to 55 is black, so no dot gaps appear.
        c.SetLargeurStylo(3);
        c.SetStylePinceau(bsClear);
        c.Ligne(TPoint(0, 5), TPoint(59, 5));
    }
    for (int x = 3; x < 56; ++x)
        ASSERT_TRUE(Est(image, x, 5, Qt::black)) << x;

    // A pen with its own dash pattern leaves its gaps transparent.
    image = Page(60, 10);
    {
        TCanvasPainter c(&image);
        // A custom dash pattern of 3 on and 3 off leaves pixel 4 white even though the brush is
        // yellow.
        c.SetMotifStylo({3, 3});
        c.SetCouleurPinceau(clYellow);
        c.Ligne(TPoint(0, 5), TPoint(59, 5));
    }
    EXPECT_TRUE(Est(image, 1, 5, Qt::black));
    EXPECT_TRUE(Est(image, 4, 5, Qt::white));

    // Giving a clear brush a colour makes it solid.
    TCanvasEnregistreur e;
    // Only bsClear becomes solid when given a colour, and a hatch style such as bsCross is kept.
    e.SetStylePinceau(bsClear);
    e.SetCouleurPinceau(clRed);
    EXPECT_EQ(e.Pinceau().Style, bsSolid);
    e.SetStylePinceau(bsCross);
    e.SetCouleurPinceau(clBlue);
    EXPECT_EQ(e.Pinceau().Style, bsCross);
}

TEST(Canvas, TexteAligneEtFondDuTexte)
{
    QImage image = Page(200, 40);
    {
        TCanvasPainter c(&image);
        TPoliceCanvas p;
        // A negative height gives the character size rather than the cell size, as the font height
        // test shows.
        p.Hauteur = -20;
        p.Couleur = clBlue;
        c.SetPolice(p);
        c.SetStylePinceau(bsClear);
        // Right alignment ends the text at x = 100, so no ink may appear from x = 101 on.
        c.SetAlignementTexte(AlignDroite);
        c.Texte(TPoint(100, 5), QStringLiteral("Résistance"));
    }
    int gauche = 0, droite = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                (x < 101 ? gauche : droite)++;
    EXPECT_GT(gauche, 20);
    EXPECT_EQ(droite, 0);

    // A solid brush paints the box behind the text.
    image = Page(200, 40);
    {
        TCanvasPainter c(&image);
        c.SetCouleurPinceau(clYellow);
        c.Texte(TPoint(10, 5), QStringLiteral("R1"));
    }
    // (11, 6) lies just inside the text box that starts at (10, 5).
    EXPECT_TRUE(Est(image, 11, 6, Qt::yellow));
}

TEST(Canvas, HauteurDePolicePositiveOuNegative)
{
    TPoliceCanvas cellule;
    cellule.Hauteur = 40;
    TPoliceCanvas caractere = cellule;
    caractere.Hauteur = -40;
    // The cell holds the character plus its leading: a cell of 40 gives a
    // smaller character than a character of 40.
    EXPECT_LT(PoliceQtCanvas(cellule).pixelSize(), 40);
    // Only the negative height sets the pixel size exactly, while the positive one makes the line
    // height about 40, within 2.
    EXPECT_EQ(PoliceQtCanvas(caractere).pixelSize(), 40);
    EXPECT_NEAR(QFontMetrics(PoliceQtCanvas(cellule)).height(), 40, 2);
}

TEST(Canvas, TransfertsDImage)
{
    QImage transparente(10, 10, QImage::Format_ARGB32);
    transparente.fill(Qt::transparent);
    // Drawing a fully transparent image, tiTransparent leaves the white page showing, while tiDIB
    // leaves black.
    for (auto [transfert, fond] : {std::pair{tiTransparent, Qt::white}, std::pair{tiDIB, Qt::black}}) {
        QImage image = Page(20, 20);
        {
            TCanvasPainter c(&image);
            c.Image(TRectPixel(0, 0, 20, 20), transparente, transfert);
        }
        EXPECT_TRUE(Est(image, 10, 10, fond)) << int(transfert);
    }
}

TEST(Canvas, SurUnePagePDF)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        // At 254 dpi the painter reports the writer's resolution.
        pdf.setResolution(254);
        TCanvasPainter c(&pdf);
        EXPECT_EQ(c.ResolutionX(), 254);
        c.SetLargeurStylo(3);
        c.Ligne(TPoint(10, 10), TPoint(500, 10));
        c.SetCouleurPinceau(clRed);
        c.Camembert(TRectPixel(100, 100, 300, 300), TPoint(300, 200), TPoint(300, 200));
        c.Texte(TPoint(100, 400), QStringLiteral("Folio 1"));
    }
    // The writer is destroyed at the end of the block, before the buffer is read. The size check
    // shows that drawing content was written beyond the header.
    EXPECT_TRUE(tampon.data().startsWith("%PDF"));
    EXPECT_GT(tampon.data().size(), 500);
}

TEST(Canvas, JournalDeLEnregistreur)
{
    TCanvasEnregistreur e(600);
    EXPECT_EQ(e.ResolutionY(), 600);
    e.SetCouleurStylo(clBlue);
    e.SetLargeurStylo(2);
    // MoveTo writes no line. Each LineTo logs a segment from the previous pen position, and PenPos
    // follows it.
    e.MoveTo(TPoint(1, 2));
    e.LineTo(TPoint(3, 4));
    e.LineTo(TPoint(5, 6));
    EXPECT_EQ(e.PenPos(), TPoint(5, 6));
    e.SetStylePinceau(bsDiagCross);
    e.Ellipse(TRectPixel(0, 0, 10, 10));
    e.Camembert(TRectPixel(0, 0, 10, 10), TPoint(10, 5), TPoint(5, 0));
    e.SetMotifStylo({3, 3});
    e.RectangleArrondi(TRectPixel(0, 0, 40, 20), 8, 8);
    e.Pixel(TPoint(7, 7), clLime);
    // Colours are logged in hex in blue-green-red order, so clBlue reads $FF0000. The dash pattern
    // appears only on calls made after it is set, and Pixel logs its own colour with no pen.
    EXPECT_EQ(e.Journal(),
              (QStringList{"Ligne (1,2) (3,4); stylo $FF0000 2 psSolid", "Ligne (3,4) (5,6); stylo $FF0000 2 psSolid",
                           "Ellipse [0,0,10,10]; stylo $FF0000 2 psSolid; pinceau $FFFFFF bsDiagCross",
                           "Camembert [0,0,10,10] (10,5) (5,0); stylo $FF0000 2 psSolid; pinceau $FFFFFF bsDiagCross",
                           "RectangleArrondi [0,0,40,20] coin 8x8; stylo $FF0000 2 psSolid motif 3,3; pinceau $FFFFFF "
                           "bsDiagCross",
                           "Pixel (7,7) $00FF00"}));
    // Appels filters the recorded calls by kind, here the two line segments.
    EXPECT_EQ(e.Appels(gaLigne).size(), 2u);
}
