#pragma once

#include "foundation/police.h"
#include "foundation/types.h"
#include "model/canvaspainter.h"

#include <array>
#include <cstdint>
#include <memory>

class QFont;
class QFontMetrics;
class QPainter;
class QSvgRenderer;

// The screen side of the editor window's drawing: every drawer of the window
// draws through the model's canvas layer on the drawing area's backing image,
// with one thing the other outputs lack, the inverting pen. A ghost drawn
// with it and drawn again leaves the picture exactly as it was, whatever it
// crossed, so tools erase their feedback without repainting the sheet.
//
// Draw modes passed to every screen drawer:
//  0 inverting (the ghost of an object being placed, moved or resized),
//  1 erase in the background colour (option colour 0),
//  2 the object's own colours,
//  4 highlight (option colour 11).
// Any other value leaves pen, brush and font as they are.

/// Pen modes of the screen canvas.
enum TModeStylo : uint8_t {
    pmCopy,  ///< pixels take the pen's colour
    pmNot    ///< each pixel the pen covers is inverted; drawing twice restores it
};

/// The model's canvas on a painter of the drawing area, plus the pen mode.
/// Antialiasing stays off, so an inverted pixel is inverted once only.
class TCanvasEcran
{
public:
    explicit TCanvasEcran(QPainter& painter);
    /// Any canvas without a painter (the recording one of the tests): the
    /// pen mode is only kept, and read back through ModeStylo.
    explicit TCanvasEcran(TCanvas& canvas);
    ~TCanvasEcran();
    TCanvasEcran(const TCanvasEcran&) = delete;
    TCanvasEcran& operator=(const TCanvasEcran&) = delete;

    TCanvas& Canvas() { return *FCanvas; }
    TCanvas* operator->() { return FCanvas; }
    /// The painter of the painter form; AvecPainter tells whether there is one.
    QPainter& Painter() { return *FPainter; }
    bool AvecPainter() const { return FPainter != nullptr; }

    TModeStylo ModeStylo() const { return FMode; }
    void SetModeStylo(TModeStylo mode);

    /// The canvas's line from A to B, the same pixels. With the inverting
    /// pen, a solid one-pixel line along an axis is inverted on the window's
    /// picture directly: Qt runs its raster operations through a generic
    /// path that costs about half a millisecond a line (thread pool
    /// included), and a carried symbol redraws hundreds of ghost wires per
    /// mouse move. Anything else goes to the canvas.
    void Ligne(TPoint A, TPoint B);

    /// Whether a box of pixels (corners in any order) may show: false only
    /// when it lies wholly outside the area the painter shows (its picture
    /// within its clipping, taken once, at the first question); always true
    /// without a painter. Drawers leave out what cannot show.
    bool PeutSeVoir(int64_t Gauche, int64_t Haut, int64_t Droite, int64_t Bas);

private:
    /// The inverted line when the painter allows it; false when not done.
    bool InverserLigne(TPoint A, TPoint B);

    std::unique_ptr<TCanvasPainter> FPropre;
    /// The area shown: 0 not asked yet, 1 known, 2 unknown (all shows).
    int FEtatZone = 0;
    TZoneVisible FZone;
    TCanvas* FCanvas;
    QPainter* FPainter = nullptr;
    TModeStylo FMode = pmCopy;
};

/// What the screen primitives need of the window: the zoom (5 x Zoom pixels
/// per millimetre) and the colours of the options.
struct TEchelleEcran
{
    double Zoom = 1;
    /// A model length (1/100 mm) in pixels: round(V x 5 / 100 x Zoom), ties
    /// to even; EIntOverflow when V x 5 overflows.
    int TailleEcran(int V) const;

    /// The scroll position of the drawing area: a model point's pixel is
    /// its scaled point minus this.
    TPoint Defilement{};
    /// Whole pixels per millimetre, 5 x Zoom truncated (the window's Pas).
    int Pas() const;
    /// The window pixel of a model point, as TChild::SchemaVersEcran.
    TPoint VersEcran(TPoint P) const;
};

/// Pen by draw mode: 0 only the inverting pen mode (colour kept); 1, 2, 4
/// copy mode then the background, own or highlight colour.
void AffecterStylo(TCanvasEcran& E, int DrawMode, TColor Couleur);
/// Brush solid for every mode, then its colour as the pen's (mode 0 keeps it).
void AffecterBrosse(TCanvasEcran& E, int DrawMode, TColor Couleur);
/// The canvas font for a model font at the zoom: a positive cell height of
/// TailleEcran(Haut) pixels; any non-zero angle is drawn upward (90 degrees).
/// Colour: mode 1 background, 2 the font's own, 4 highlight; 0 keeps it.
void AffecterPolice(TCanvasEcran& E, const TEchelleEcran& Echelle, int DrawMode, const TPolice& Police);
/// One segment AB (pixels) in a line pattern with the current pen width.
void TracerLigneStyle(TCanvasEcran& E, const TEchelleEcran& Echelle, TPoint A, TPoint B, TStyloStyle Style);
/// The dashed outline of closed drawings: a dash pattern in pen widths, 3 3
/// 3 3 for the dotted pen style and 10 3 5 3 for the dash-dot one, empty
/// (solid) otherwise.
std::vector<double> MotifContour(TPenStyle Style);
/// The same, where the two user patterns take the colour of the draw mode
/// (the pen's) in every mode but 2: black and red dashes would otherwise be
/// left behind by an erase, and show through a highlight.
void TracerLigneStyle(TCanvasEcran& E, const TEchelleEcran& Echelle, TPoint A, TPoint B, TStyloStyle Style,
                      int DrawMode);
/// Pen for a dashed outline of closed drawings in a draw mode (a system
/// colour becomes black), width in pixels, the pattern above.
void AffecterStyloContour(TCanvasEcran& E, int DrawMode, TColor Couleur, int Largeur, TPenStyle Style);

/// The Qt font and metrics of a canvas font on the screen, built once per
/// face, height and style: the one font-and-metrics path of the window's
/// texts, for writing them, measuring them and picking them.
const QFont& PoliceQtEcran(const TPoliceCanvas& Police);
const QFontMetrics& MetriquesEcran(const TPoliceCanvas& Police);
/// The width in pixels of a text in a canvas font by those metrics, kept
/// per font and text.
int LargeurTexteEcran(const TPoliceCanvas& Police, const QString& Texte);

/// Size in pixels (width, height) of an unturned text in a model font at the
/// zoom; the canvas font is left with that font, orientation 0.
TPoint MesurerTexte(TCanvasEcran& E, const TEchelleEcran& Echelle, const QString& Texte, const TPolice& Police);

/// The four corners of a text's box for an anchor P (the top of the text),
/// a measured size (width, height), an alignment code (0 left, 2 right,
/// 6 centre) and an angle in degrees.
std::array<TPoint, 4> CalculerCadreTexte(int Angle, int Alignement, TPoint Taille, TPoint P);
/// The box as a closed outline: a solid pen of width 2 in the pen mode, no
/// fill.
void DessinerCadreTexte(TCanvasEcran& E, const std::array<TPoint, 4>& Cadre, TModeStylo Mode);
/// A text at its anchor: brush clear, the alignment code, the current font
/// (its top at the anchor, turned about it by the font's orientation).
void EcrireTexte(TCanvasEcran& E, TPoint P, int Alignement, const QString& Texte);

/// An SVG drawing stretched into R (pixels), or fitted and centred with its
/// own proportion, drawn from a picture of the visible part of R only: at a
/// high zoom R may be far larger than any picture the platform allows. The
/// picture is kept per renderer, size and visible part, so a repaint that
/// changes none of them draws it again without rendering.
void DessinerSvgEcran(TCanvasEcran& E, const TRectPixel& R, QSvgRenderer& Svg, bool GarderProportion);
/// Forgets every kept SVG picture.
void ViderCacheSvgEcran();
/// The number of SVG pictures kept (for the tests).
int TailleCacheSvgEcran();
