#pragma once

class TCanvas;
class TTexte;
class TZoneTexte;

// Drawing of texts and text zones on every output other than the editor
// window (printing, PDF, pictures, previews), under the rendering state
// ParamCanvas. The callers choose which texts to draw: the attribute, the
// nature and the field number change nothing here.

/// Text[0] at the pixel of Pos with the text's font turned by its angle, the
/// alignment as the reference (top of the text at Pos), a clear brush. The
/// colour follows the colour policy (black, grey of the colour, or the colour;
/// the erase flag is not consulted). Height round(Haut x Zoom x FacteurTexte
/// / 100), negated for PDF when asked. Nothing is drawn when that height is 0
/// (a zoom of 0 or a text too small for the output). ERangeError for a
/// negative alignment.
void DessinerTexte(TCanvas& ACanvas, const TTexte& ATexte);

/// The lines of the zone, line i at the pixel of Pos moved down by
/// i x round(Haut x Zoom / 100), each in the zone's font (orientation 0) and
/// alignment, under the same rules as DessinerTexte.
void DessinerZoneTexte(TCanvas& ACanvas, const TZoneTexte& AZone);
