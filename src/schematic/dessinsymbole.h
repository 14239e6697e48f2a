#pragma once

#include "foundation/erreurs.h"
#include "foundation/types.h"
#include "model/listobjet.h"

#include <cstdint>

class TBroche;
class TCanvas;
class TMiniDessin;
class TSymbole;
struct TChamp;

// Drawing of a symbol on every output other than the editor window
// (printing, PDF, clipboard pictures, sheet previews, the placement dialog,
// the library browser, the tool window's preview): its body (picture, zones,
// contours, arcs, curves, mini drawings, texts, pins with their marks, names
// and numbers), its eight fields with the cabinet location text, and the
// contact table of a master symbol. Everything reads the rendering state
// ParamCanvas (model/paramcanvas.h) and the symbol state ParamSymbole below,
// both filled by the caller before the pass.
//
// Drawing leaves the symbol as it was: the contact table's row count is
// computed for the drawing only (NbLigneTableauRefCroise gives it to a caller
// that wants to keep it), and the fitted preview draws a moved copy.

/// Draws one part of a picture (an object, a field, a symbol's picture).
///
/// Files may place points anywhere in the integer range: a part whose pixel
/// coordinates cannot be computed within it (the arithmetic checks raise
/// EIntOverflow or ERangeError) lies far outside any output and is left out
/// of this picture, the others being drawn. A drawing never throws into a
/// paint; reading keeps such files as they are.
template <class F>
void DessinerPartie(F&& dessiner)
{
    try {
        dessiner();
    } catch (const EIntOverflow&) {
    } catch (const ERangeError&) {
    }
}

/// Each object of a list seen as a T drawn alone, by DessinerPartie.
template <class T, class F>
void DessinerChacun(const TListObjet& AListe, F dessiner)
{
    PourChaque<T>(AListe, [&](const T& o) { DessinerPartie([&] { dessiner(o); }); });
}

/// The symbol drawing state; read only by the drawers.
struct TParamSymbole
{
    TColor CouleurMiniDessin = 0;  ///< mini drawings
    TColor CouleurBroche = 0;      ///< pin lines and marks
    /// A filled square on each pin's connection point.
    bool CarreBroche = false;

    friend bool operator==(const TParamSymbole&, const TParamSymbole&) = default;
};

/// The program-wide symbol drawing state, filled with ParamCanvas.
extern TParamSymbole ParamSymbole;

/// Colours and squares of the symbol previews (library browser, block-file
/// picture, fitted preview): dark red mini drawings, red pins, squares.
inline constexpr TParamSymbole ParamSymboleApercu{0x000080, 0x0000FF, true};

/// Draws a symbol. AMode 0: the body, then the field part; 1 the field part
/// only; 4 the body only; any other value nothing. The field part is the
/// fields and the location text when AChamps, then the contact table of a
/// master symbol when ATableau. AFond draws the background zones of the
/// cabinet view (when the symbol shows them).
void DessinerSymbole(TCanvas& ACanvas, const TSymbole& ASymbole, bool AChamps, bool ATableau, bool AFond,
                     uint8_t AMode);

/// Fits the symbol (its box with pins) into a box of ATaille.X x ATaille.Y
/// pixels whose model origin lies at the pixel AOrigine, and draws it without
/// fields or table, under its file name. The whole rendering state and the
/// symbol state are set here (symbol preview colours). With AFond the box
/// plus AMarge is first painted pale yellow with a grey outline. A copy of
/// the symbol is moved and drawn; ASymbole does not change.
void DessinerSymboleApercu(TCanvas& ACanvas, const TSymbole& ASymbole, TPoint AOrigine, TPoint ATaille, TPoint AMarge,
                           bool AFond);
/// The scale (pixels per mm) the fitted preview uses for a box of ALargeur x
/// AHauteur pixels.
double ZoomSymboleApercu(const TSymbole& ASymbole, int ALargeur, int AHauteur);

// ---- the steps, each usable alone ----

/// The picture, the background zones (with AFond), the zones, contours,
/// arcs, curves, mini drawings, visible texts and pins, each list in order.
void DessinerCorpsSymbole(TCanvas& ACanvas, const TSymbole& ASymbole, bool AFond);
/// The visible fields and location text when AChamps; the contact table of
/// a master when ATableau.
void DessinerChampsSymbole(TCanvas& ACanvas, const TSymbole& ASymbole, bool AChamps, bool ATableau);
/// One field in its font: turned for the angle 90, horizontal for any other.
/// A field too small for the output (height 0 pixels) is not drawn.
void DessinerChamp(TCanvas& ACanvas, const TChamp& AChamp);
/// One pin with its square, line, negation and clock marks, name and number,
/// by the display settings of ASymbole (names, numbers and supply pins shown,
/// size class 4 without a symbol).
void DessinerBroche(TCanvas& ACanvas, const TBroche& ABroche, const TSymbole* ASymbole);
/// The pin's name, overlined for a negated pin.
void DessinerNomBroche(TCanvas& ACanvas, const TBroche& ABroche);
/// The line over a pin's name, on the text's top reference.
void SurlignerNomBroche(TCanvas& ACanvas, const TBroche& ABroche);
void DessinerNumeroBroche(TCanvas& ACanvas, const TBroche& ABroche);
/// One pictogram: a text, or a line figure in a cell of ten units of a tenth
/// of its height.
void DessinerMiniDessin(TCanvas& ACanvas, const TMiniDessin& AMiniDessin);
/// The contact table of a master symbol: the placed cross references (or,
/// without any, the contacts when they are shown), then its cross and frame.
void DessinerTableauRefCroise(TCanvas& ACanvas, const TSymbole& ASymbole);
/// The number of rows of the contact table as its drawing counts them (the
/// stored count when the drawing writes no column).
int NbLigneTableauRefCroise(const TSymbole& ASymbole);
