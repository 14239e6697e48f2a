#pragma once

#include "model/canvas.h"

#include <memory>

class QPainter;
class QPaintDevice;

/// The canvas that draws: on the painter of any Qt paint device (an image, a
/// PDF writer, a printer). Antialiasing stays off, as on a classic device
/// context, so that thin lines and hatches keep their exact pixels.
class TCanvasPainter final : public TCanvas
{
public:
    /// Draws through an active painter that the caller keeps.
    explicit TCanvasPainter(QPainter& painter);
    /// Opens its own painter on the device and closes it when destroyed.
    explicit TCanvasPainter(QPaintDevice* device);
    ~TCanvasPainter() override;

    QPainter& Painter() { return *FPainter; }

    void Ligne(TPoint A, TPoint B) override;
    void Polyligne(std::span<const TPoint> points) override;
    void Polygone(std::span<const TPoint> points) override;
    void Rectangle(const TRectPixel& r) override;
    void RectangleArrondi(const TRectPixel& r, int LargeurCoin, int HauteurCoin) override;
    void Ellipse(const TRectPixel& r) override;
    void Arc(const TRectPixel& r, TPoint Debut, TPoint Fin) override;
    void Camembert(const TRectPixel& r, TPoint Debut, TPoint Fin) override;
    void PolyBezier(std::span<const TPoint> points) override;
    void Pixel(TPoint p, TColor couleur) override;
    void Chemin(const QPainterPath& chemin) override;
    void Texte(TPoint p, const QString& texte) override;
    void TexteVertical(TPoint p, const QString& texte, int methode, int align, TColor couleur, int hauteur,
                       TFontStyles style, const QString& police) override;
    void Image(const TRectPixel& r, const QImage& image, TTransfertImage transfert) override;
    void Svg(const TRectPixel& r, QSvgRenderer& svg, bool garderProportion) override;
    void SauverContexte() override;
    void RestaurerContexte() override;
    void Decouper(const TFormeDecoupe& forme) override;
    int LargeurTexte(const QString& texte) const override;
    int HauteurTexte(const QString& texte) const override;
    bool ZoneVisible(TZoneVisible& zone) const override;
    int ResolutionX() const override;
    int ResolutionY() const override;

private:
    /// Pen and brush of the canvas state on the painter.
    void Appliquer(bool remplir);

    std::unique_ptr<QPainter> FPropre;
    QPainter* FPainter;
};

/// The sweep in degrees, counter-clockwise, from the ray through Debut to the
/// ray through Fin around the centre of R: in (0, 360], 360 when both lie on
/// one ray. StartDeg receives the angle of Debut.
double BalayageArc(const TRectPixel& r, TPoint Debut, TPoint Fin, double& StartDeg);
