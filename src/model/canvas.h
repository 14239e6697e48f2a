#pragma once

#include "foundation/textes.h"

#include "foundation/police.h"
#include "foundation/types.h"

#include <QString>
#include <span>
#include <vector>

class QFont;
class QImage;
class QPainterPath;
class QSvgRenderer;

// The drawing surface of printing, PDF, pictures and previews. The object
// drawers speak to it as they would to a classic device context: a current
// pen, brush and font, a pen position, integer pixel coordinates, shapes given
// by their bounding rectangle, arcs and pies by a start and an end point. Two
// forms exist: TCanvasPainter draws on any QPaintDevice (an image, a PDF
// writer, a printer), TCanvasEnregistreur only records every call with its
// coordinates and the state it was made in, for tests.
//
// Rules kept on every output:
// - a pen of width 0 or 1 is one device pixel; the dotted and dashed pen styles
//   apply to one-pixel pens only, a wider pen draws solid (the program draws
//   its own dash patterns for wide lines);
// - with a solid brush, the gaps of a dotted pen and the box behind a text are
//   painted in the brush colour; with a clear or hatched brush, and for a pen
//   with a dash pattern of its own, they stay transparent;
// - choosing a brush colour while the brush is clear makes it solid;
// - an arc or a pie whose start and end lie on the same ray from the centre is
//   the whole ellipse;
// - polygons fill with the alternate (even-odd) rule.

/// A rectangle of device pixels given by two corners; shapes are drawn inside
/// the box from (Left, Top) to (Right, Bottom).
struct TRectPixel
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRectPixel() = default;
    constexpr TRectPixel(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr TRectPixel(TPoint a, TPoint b) : Left(a.X), Top(a.Y), Right(b.X), Bottom(b.Y) {}
    constexpr TPoint HautGauche() const { return {Left, Top}; }
    constexpr TPoint BasDroite() const { return {Right, Bottom}; }
    friend constexpr bool operator==(const TRectPixel&, const TRectPixel&) = default;
};

/// The pen of a canvas.
struct TStyloCanvas
{
    TColor Couleur = clBlack;
    int Largeur = 1;  ///< device pixels; 0 and 1 both draw one pixel wide
    TPenStyle Style = psSolid;
    /// A dash pattern of its own (dash, gap, ... in pen widths) used instead of
    /// Style when not empty; it applies at every width.
    std::vector<double> Motif;

    friend bool operator==(const TStyloCanvas&, const TStyloCanvas&) = default;
};

/// The brush of a canvas: solid, clear (nothing filled) or one of the six
/// hatches.
struct TPinceauCanvas
{
    TColor Couleur = clWhite;
    TBrushStyle Style = bsSolid;

    friend bool operator==(const TPinceauCanvas&, const TPinceauCanvas&) = default;
};

/// The font of a canvas.
struct TPoliceCanvas
{
    QString Nom = QStringLiteral("Arial");
    /// Device pixels: a negative value is the character height, a positive one
    /// the cell height (character plus internal leading); 0 takes 12 pixels.
    int Hauteur = -11;
    TFontStyles Style = 0;
    TColor Couleur = clBlack;
    int Orientation = 0;  ///< tenths of a degree, counter-clockwise

    friend bool operator==(const TPoliceCanvas&, const TPoliceCanvas&) = default;
};

/// Text alignment flags: one horizontal value (AlignGauche, AlignDroite,
/// AlignCentre, shared with texts and fields) plus one vertical value.
enum : int { AlignHaut = 0, AlignBas = 8, AlignLigneBase = 24 };

/// How a picture reaches the canvas: a stretched draw, a device-independent
/// transfer, or a transparent transfer (pixels of alpha 0 left out).
enum TTransfertImage : uint8_t { tiEtire, tiDIB, tiTransparent };

/// A clipping shape: 1 rectangle, 2 rounded rectangle (corner ellipse
/// Coin x Coin), 3 ellipse inscribed in Rect, 4 polygon of Points.
struct TFormeDecoupe
{
    int Forme = 1;
    TRectPixel Rect;
    int Coin = 0;
    std::vector<TPoint> Points;

    friend bool operator==(const TFormeDecoupe&, const TFormeDecoupe&) = default;
};

/// The Qt font of a canvas font.
QFont PoliceQtCanvas(const TPoliceCanvas& police);

/// A drawing surface with the program's pen, brush and font rules. The state
/// setters are shared; each form implements the primitives.
class TCanvas
{
public:
    TCanvas() = default;
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // ---- state ----
    const TStyloCanvas& Stylo() const { return FStylo; }
    void SetStylo(const TStyloCanvas& s) { FStylo = s; }
    void SetCouleurStylo(TColor c) { FStylo.Couleur = c; }
    void SetLargeurStylo(int l) { FStylo.Largeur = l; }
    /// Also drops a custom dash pattern.
    void SetStyleStylo(TPenStyle s)
    {
        FStylo.Style = s;
        FStylo.Motif.clear();
    }
    void SetMotifStylo(std::vector<double> motif) { FStylo.Motif = std::move(motif); }

    const TPinceauCanvas& Pinceau() const { return FPinceau; }
    void SetPinceau(const TPinceauCanvas& p) { FPinceau = p; }
    /// A clear brush becomes solid when it is given a colour.
    void SetCouleurPinceau(TColor c)
    {
        FPinceau.Couleur = c;
        if (FPinceau.Style == bsClear)
            FPinceau.Style = bsSolid;
    }
    void SetStylePinceau(TBrushStyle s) { FPinceau.Style = s; }

    const TPoliceCanvas& Police() const { return FPolice; }
    void SetPolice(const TPoliceCanvas& p) { FPolice = p; }
    TPoliceCanvas& PoliceModifiable() { return FPolice; }

    int AlignementTexte() const { return FAlignement; }
    void SetAlignementTexte(int a) { FAlignement = a; }

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(TPoint p) { FPenPos = p; }
    /// A line from the pen position to P, which becomes the pen position.
    void LineTo(TPoint p)
    {
        Ligne(FPenPos, p);
        FPenPos = p;
    }

    // ---- primitives, in device pixels ----
    virtual void Ligne(TPoint A, TPoint B) = 0;
    virtual void Polyligne(std::span<const TPoint> points) = 0;
    /// Outlined with the pen, filled with the brush.
    virtual void Polygone(std::span<const TPoint> points) = 0;
    virtual void Rectangle(const TRectPixel& r) = 0;
    /// Corners rounded by an ellipse of LargeurCoin x HauteurCoin.
    virtual void RectangleArrondi(const TRectPixel& r, int LargeurCoin, int HauteurCoin) = 0;
    virtual void Ellipse(const TRectPixel& r) = 0;
    /// The arc of the ellipse in R from the ray through Debut counter-clockwise
    /// to the ray through Fin.
    virtual void Arc(const TRectPixel& r, TPoint Debut, TPoint Fin) = 0;
    /// The same arc closed by the two radii, filled with the brush.
    virtual void Camembert(const TRectPixel& r, TPoint Debut, TPoint Fin) = 0;
    /// Cubic segments: a start point, then three points per segment.
    virtual void PolyBezier(std::span<const TPoint> points) = 0;
    virtual void Pixel(TPoint p, TColor couleur) = 0;
    /// A path outlined with the pen (sub-pixel coordinates), not filled.
    virtual void Chemin(const QPainterPath& chemin) = 0;
    /// Text in the current font at P by the text alignment.
    virtual void Texte(TPoint p, const QString& texte) = 0;
    /// A text turned by 90 degrees (DessinerTexteVertical of police.h).
    virtual void TexteVertical(TPoint p, const QString& texte, int methode, int align, TColor couleur, int hauteur,
                               TFontStyles style, const QString& police) = 0;
    virtual void Image(const TRectPixel& r, const QImage& image, TTransfertImage transfert) = 0;
    /// An SVG drawing stretched into R, or fitted and centred with its own
    /// proportion.
    virtual void Svg(const TRectPixel& r, QSvgRenderer& svg, bool garderProportion) = 0;

    /// Saves and restores the clipping region.
    virtual void SauverContexte() = 0;
    virtual void RestaurerContexte() = 0;
    /// Replaces the clipping region by the shape.
    virtual void Decouper(const TFormeDecoupe& forme) = 0;

    /// Width and height in pixels of a text in the current font.
    virtual int LargeurTexte(const QString& texte) const;
    virtual int HauteurTexte(const QString& texte) const;
    /// The area the output shows, in pixels, for the walks that draw a dash
    /// pattern piece by piece (police.h); false when unknown, and then every
    /// piece is drawn.
    virtual bool ZoneVisible(TZoneVisible& zone) const
    {
        (void)zone;
        return false;
    }
    /// Dots per inch of the device.
    virtual int ResolutionX() const = 0;
    virtual int ResolutionY() const = 0;

private:
    TStyloCanvas FStylo;
    TPinceauCanvas FPinceau;
    TPoliceCanvas FPolice;
    int FAlignement = AlignGauche | AlignHaut;
    TPoint FPenPos;
};
