/*
 * Converts pictures to the colour policy of the rendering pass and hands them to the canvas.
 * Format32 puts every picture in 32-bit form so that ParPixel can rewrite the colour of each pixel
 * while keeping its alpha byte; ImageEnGris and ImageMonochrome are built on it. Each Dessiner
 * function returns on a null picture, applies ParamCanvas.Mode, then picks the transfer from its
 * own method value in ParamCanvas, where Transferer maps 1 and 2 to a stretched draw or
 * TransfererDIB. DessinerSVG either lets the canvas draw the SVG itself or renders it into a
 * picture limited to the zone the canvas shows.
 */
#include "model/renduimage.h"

#include "model/paramcanvas.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

QImage Format32(const QImage& image)
{
    // Without alpha the result is RGB32, whose top byte is 0xFF, so ParPixel's mask carries that
    // opaque byte through unchanged.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

template <class F>
QImage ParPixel(const QImage& image, F f)
{
    QImage r = Format32(image);
    for (int y = 0; y < r.height(); ++y) {
        // Writing through the non-const scanLine detaches r, so the caller's picture stays as it
        // was even when Format32 handed back a shared copy.
        auto* ligne = reinterpret_cast<QRgb*>(r.scanLine(y));
        // The top byte (alpha) always comes from the source pixel; only the low 24 bits are taken
        // from f, so whatever f puts above them is dropped.
        for (int x = 0; x < r.width(); ++x)
            ligne[x] = (ligne[x] & 0xFF000000u) | (f(ligne[x]) & 0x00FFFFFFu);
    }
    return r;
}

/// Draws by a method: 1 stretched, 2 device-independent; other values nothing.
void Transferer(TCanvas& c, const TRectPixel& r, const QImage& image, int methode, TTransfertImage etire = tiEtire)
{
    // DessinerBitmap and DessinerPNG rely on the default tiEtire; only DessinerSVG passes its own
    // method through here.
    if (methode == 1)
        c.Image(r, image, etire);
    else if (methode == 2)
        TransfererDIB(c, r, image);
}

QImage SurBlanc(const QImage& image)
{
    // The picture is composed over an opaque white one of the same size, so fully transparent
    // pixels come out white and partly transparent ones blend with white.
    QImage blanc(image.size(), QImage::Format_RGB32);
    // A zero size or a failed allocation gives a null picture, returned as is; every caller tests
    // isNull before drawing it.
    if (blanc.isNull())
        return blanc;
    blanc.fill(Qt::white);
    QPainter p(&blanc);
    p.drawImage(0, 0, image);
    return blanc;
}

}  // namespace

QImage ImageEnGris(const QImage& image)
{
    return ParPixel(image, [](QRgb p) {
        // lrint rounds to the nearest integer: pure red (255, 0, 0) gives 0.299 x 255 = 76.245, so
        // grey 76.
        const int g = int(std::lrint(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p)));
        return qRgb(g, g, g);
    });
}

QImage ImageMonochrome(const QImage& image)
{
    // Only exact white 0xFFFFFF survives: (254, 255, 255) already becomes black.
    return ParPixel(image, [](QRgb p) { return (p & 0x00FFFFFFu) == 0x00FFFFFFu ? 0x00FFFFFFu : 0u; });
}

void TransfererDIB(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& ABitmap)
{
    ACanvas.Image(ARect, ABitmap, tiDIB);
}

void DessinerBitmap(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& AGraphic, TNiveauGris AMode)
{
    if (AGraphic.isNull())
        return;
    // A one-bit picture is kept as is, so ngNB leaves it untouched; any other is converted to
    // RGB32, which drops its transparency. For ngNG a one-bit picture still goes through
    // ImageEnGris.
    QImage copie = AGraphic.depth() == 1 ? AGraphic : AGraphic.convertToFormat(QImage::Format_RGB32);
    if (AMode == ngNB && AGraphic.depth() != 1)
        copie = ImageMonochrome(copie);
    else if (AMode == ngNG)
        copie = ImageEnGris(copie);
    Transferer(ACanvas, ARect, copie, ParamCanvas.MethodeBMP);
}

void DessinerJPEG(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& AGraphic, TNiveauGris AMode)
{
    if (AGraphic.isNull())
        return;
    // A method value other than 1 or 2 draws nothing.
    if (ParamCanvas.MethodeJPG == 1) {
        // The JPEG's own grey scale serves black and white as well.
        const QImage copie = AMode == ngNB || AMode == ngNG ? ImageEnGris(AGraphic) : Format32(AGraphic);
        ACanvas.Image(ARect, copie, tiEtire);
    } else if (ParamCanvas.MethodeJPG == 2) {
        QImage copie = Format32(AGraphic);
        if (AMode == ngNB)
            copie = ImageMonochrome(copie);
        else if (AMode == ngNG)
            copie = ImageEnGris(copie);
        TransfererDIB(ACanvas, ARect, copie);
    }
}

void DessinerPNG(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& AGraphic, TNiveauGris AMode)
{
    // This form takes the transparency from the picture's alpha channel; DessinerLogo uses the
    // other form with the file's own flag.
    DessinerPNG(ACanvas, ARect, AGraphic, AMode, AGraphic.hasAlphaChannel());
}

void DessinerPNG(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& AGraphic, TNiveauGris AMode,
                 bool ATransparent)
{
    if (AGraphic.isNull())
        return;
    QImage copie = Format32(AGraphic);
    if (AMode == ngNB)
        copie = ImageMonochrome(copie);
    else if (AMode == ngNG)
        copie = ImageEnGris(copie);
    // An opaque PNG goes through Transferer, so MethodePNG 1 is a stretched draw and 2 a
    // device-independent transfer.
    if (!ATransparent) {
        Transferer(ACanvas, ARect, copie, ParamCanvas.MethodePNG);
        return;
    }
    switch (ParamCanvas.MethodePNGTransparent) {
    case 1:
        ACanvas.Image(ARect, copie, tiTransparent);
        break;
    case 2:
        TransfererDIB(ACanvas, ARect, copie);
        break;
    case 3: {
        // When the white picture cannot be allocated, nothing is drawn for method 3.
        const QImage blanc = SurBlanc(copie);
        if (!blanc.isNull())
            ACanvas.Image(ARect, blanc, tiEtire);
        break;
    }
    default:
        break;
    }
}

void DessinerSVG(TCanvas& ACanvas, const TRectPixel& ARect, QSvgRenderer& AGraphic, TNiveauGris AMode, bool AProportion)
{
    // The mode is set on the renderer itself and is not restored, so it stays in force for later
    // uses of the same renderer.
    AGraphic.setAspectRatioMode(AProportion ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    const bool imprime = ParamCanvas.Sortie == scImpression || ParamCanvas.Sortie == scPDF;
    // On the screen and previews in colour the canvas draws the SVG itself; no picture is made.
    if (!imprime && AMode == ngColor) {
        ACanvas.Svg(ARect, AGraphic, AProportion);
        return;
    }
    // Outside printers and PDF the grey and black-and-white cases always use method 1.
    const int methode = imprime ? ParamCanvas.MethodeSVG : 1;
    if (methode != 1 && methode != 2)
        return;
    // The corners may come in any order; the 64-bit arithmetic keeps Right - Left of extreme ints
    // from overflowing, and an empty rectangle or one wider than an int draws nothing.
    const int64_t gauche = std::min(ARect.Left, ARect.Right);
    const int64_t haut = std::min(ARect.Top, ARect.Bottom);
    const int64_t l = std::llabs(int64_t(ARect.Right) - ARect.Left);
    const int64_t h = std::llabs(int64_t(ARect.Bottom) - ARect.Top);
    if (l <= 0 || h <= 0 || l > INT_MAX || h > INT_MAX)
        return;
    // Only the part of R the output shows is rendered: the picture of a large
    // drawing at a printer's resolution would take memory beyond reason.
    TRectPixel partie = ARect;
    int64_t x0 = gauche, y0 = haut, x1 = gauche + l, y1 = haut + h;
    TZoneVisible zone;
    // Example: R spans x 0 to 10000 and the zone shows 200.5 to 800.2, so x0 = 200 and x1 = 801, a
    // picture 601 pixels wide drawn on that part only.
    if (ACanvas.ZoneVisible(zone)) {
        x0 = std::max(x0, int64_t(std::floor(zone.Gauche)));
        y0 = std::max(y0, int64_t(std::floor(zone.Haut)));
        x1 = std::min(x1, int64_t(std::ceil(zone.Droite)));
        y1 = std::min(y1, int64_t(std::ceil(zone.Bas)));
        if (x0 >= x1 || y0 >= y1)
            return;
        partie = TRectPixel(int(x0), int(y0), int(x1), int(y1));
    }
    auto rendre = [&](QImage& image) {
        QPainter p(&image);
        // The drawing is still rendered at the full size l x h, shifted by gauche - x0, so picture
        // column 0 gets exactly the pixel x0 of a whole render.
        p.translate(double(gauche - x0), double(haut - y0));
        AGraphic.render(&p, QRectF(0, 0, double(l), double(h)));
    };
    if (AMode == ngColor) {
        // The premultiplied picture starts transparent, so with method 1 only the pixels the SVG
        // covers reach the canvas.
        QImage couleur(int(x1 - x0), int(y1 - y0), QImage::Format_ARGB32_Premultiplied);
        if (couleur.isNull())
            return;  // beyond the picture size the platform allows
        couleur.fill(Qt::transparent);
        rendre(couleur);
        if (methode == 1)
            ACanvas.Image(partie, couleur, tiTransparent);
        else
            // A device-independent transfer has no transparency: where the
            // drawing leaves the picture empty it is white, not black.
            TransfererDIB(ACanvas, partie, SurBlanc(couleur));
        return;
    }
    // Grey and black and white start from white so the empty areas stay white after the conversion
    // below; the method then chooses the transfer through Transferer.
    QImage reduite(int(x1 - x0), int(y1 - y0), QImage::Format_RGB32);
    if (reduite.isNull())
        return;
    reduite.fill(Qt::white);
    rendre(reduite);
    reduite = AMode == ngNB ? ImageMonochrome(reduite) : ImageEnGris(reduite);
    Transferer(ACanvas, partie, reduite, methode);
}
