#pragma once

#include "foundation/pointille.h"
#include "model/canvas.h"

class QImage;
class QSvgRenderer;

// Pictures on the outputs of the rendering state: each kind goes through its
// own method of ParamCanvas (1 stretched draw, 2 device-independent transfer,
// 3 for a transparent PNG drawn on white; other values draw nothing) and the
// colour policy: black and white makes every pixel that is not white black,
// grey levels use the luminance weights 0.299, 0.587 and 0.114 (lines and
// texts use the plain mean of the channels instead).

/// The picture in grey levels: g = round(0.299 r + 0.587 g + 0.114 b) in all
/// three channels; the alpha channel is kept.
QImage ImageEnGris(const QImage& image);
/// The picture in black and white: white pixels stay white, every other pixel
/// becomes black; the alpha channel is kept.
QImage ImageMonochrome(const QImage& image);

/// The picture stretched into R as a device-independent transfer.
void TransfererDIB(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& ABitmap);

/// A bitmap: its transparency is ignored; monochrome for ngNB (unless it has
/// one bit per pixel already), grey for ngNG; by MethodeBMP.
void DessinerBitmap(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& AGraphic, TNiveauGris AMode);
/// A JPEG: method 1 draws it in grey levels for both ngNB and ngNG (unless it
/// is grey already), method 2 monochrome for ngNB and grey for ngNG.
void DessinerJPEG(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& AGraphic, TNiveauGris AMode);
/// A PNG: with transparency by MethodePNGTransparent (1 transparent draw, 2
/// transfer with the transparency lost, 3 drawn on white), otherwise by
/// MethodePNG. ATransparent tells whether the file has transparency; the
/// first form takes it from the picture's alpha channel.
void DessinerPNG(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& AGraphic, TNiveauGris AMode);
void DessinerPNG(TCanvas& ACanvas, const TRectPixel& ARect, const QImage& AGraphic, TNiveauGris AMode,
                 bool ATransparent);
/// An SVG drawing, fitted with its own proportion when AProportion. Printers
/// and PDF draw it through a picture of R's size by MethodeSVG; the screen and
/// previews draw it directly in colour and through a picture by method 1
/// otherwise. On a canvas that knows the zone it shows, the picture covers
/// only the part of R within it (the same pixels there).
void DessinerSVG(TCanvas& ACanvas, const TRectPixel& ARect, QSvgRenderer& AGraphic, TNiveauGris AMode,
                 bool AProportion);
