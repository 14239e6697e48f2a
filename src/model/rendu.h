#pragma once

#include "foundation/police.h"
#include "model/canvas.h"
#include "model/paramcanvas.h"

#include <initializer_list>
#include <span>

class TArc;
class TContour;
class TCustomLogo;
class TListObjet;
class TZoneDessin;

// The drawing primitives of every output other than the editor window. They
// read the rendering state ParamCanvas (paramcanvas.h) and draw on a TCanvas.
// Colours reach pens, brushes and fonts through CouleurSelonMode; lengths
// become pixels through LongueurEcran and points through PointEcran.

/// Model lengths (1/100 mm) of the custom dash on the outputs drawn here: a
/// dash and a gap of 2 mm each, scaled like every other length.
inline constexpr int LongueurTiretPersoModele = 200;
inline constexpr int LongueurEspacePersoModele = 200;

/// The thin line of wires, pins, labels and mini drawings: a quarter of a
/// millimetre at the pass's scale, in pixels.
int TraitFin();
/// A solid pen of that colour (taken as given) and width.
void StyloPlein(TCanvas& ACanvas, TColor ACouleur, int ALargeur);
/// A polyline through points already in pixels.
void Polyligne(TCanvas& ACanvas, std::initializer_list<TPoint> APoints);

/// Canvas font of a model font: its face, orientation 0 (the font angle is
/// ignored), height HauteurPoliceSortie(LongueurEcran(Haut x 0.882)), its style,
/// colour CouleurSelonMode(Color). The factor 0.882 holds on every output.
void AffecterPoliceCanvas(TCanvas& ACanvas, const TPolice& APolice);

/// A text turned by 90 degrees at APos (pixels): DessinerTexteVertical with
/// the method MethodeTexteVertical on printers and previews, method 1 on the
/// screen and PDF, height LongueurEcran(AHaut x 0.882) never negated, the
/// colour unchanged.
void DessinerTexteOriente(TCanvas& ACanvas, TPoint APos, const QString& AText, const QString& ANomPolice,
                          TFontStyles AStyle, int AHaut, TColor ACouleur, int AAlign);

/// AB dashed with the canvas pen: dashes of pen width x Facteur, drawn with a
/// solid pen (police.h's pattern).
void TracerPointille(TCanvas& ACanvas, TPoint A, TPoint B, int Facteur);
/// AB in the dash-dot pattern of period pen width x Facteur, solid pen.
void TracerTraitStyle(TCanvas& ACanvas, TPoint A, TPoint B, int Facteur);
/// The custom dash in Couleur1 with the canvas pen's width, lengths and
/// colours as ReglagesPointille holds them (pixels).
void TracerPointillePerso(TCanvas& ACanvas, TPoint A, TPoint B);
/// The two-colour dash with the canvas pen's width.
void TracerPointilleBicolore(TCanvas& ACanvas, TPoint A, TPoint B);
/// The custom (pPointPerso) or two-colour (pPointBiColor) dash on an output:
/// the model lengths above scaled to pixels and the two colours under the
/// colour policy, for this line only; ReglagesPointille is left as it was.
void TracerPointilleSortie(TCanvas& ACanvas, TStyloStyle AStyle, TPoint A, TPoint B);

/// A straight line AB (pixels) in one of the program's patterns with the
/// current pen: pPoint1..3 dashes of 4, 8, 12 pen widths, pDot and pDashDot
/// the one-pixel dotted and dash-dot pens over the background colour, the two
/// custom dashes by TracerPointilleSortie.
void TracerLigneStyle(TCanvas& ACanvas, TStyloStyle AStyle, TPoint A, TPoint B);

/// A filled arrowhead with its tip at B pointing from A to B, 2 mm long and
/// 2 mm wide at the scale of the pass. Nothing when A = B.
void DessinerFleche(TCanvas& ACanvas, TPoint A, TPoint B, TColor ACouleur);
/// The two back corners of an arrowhead whose tip is ASommet, on a line from
/// ABase that is neither horizontal nor vertical: 2 x ATaille back along the
/// line, ATaille to either side.
void CoinsFlecheOblique(TPoint ABase, TPoint ASommet, double ATaille, TPoint& P1, TPoint& P2);

/// Hatches the inside of a shape (1 rectangle, 2 rounded rectangle with a
/// corner ellipse ACoin x ACoin, 3 ellipse, 4 polygon of the first ANbPoints
/// of APoints) with the current pen: lines APas pixels apart (at least 1) in
/// the pattern of AStyle, clipped to the shape; the clipping region is
/// restored afterwards. Styles other than the six hatches draw nothing. On a
/// canvas that knows the zone it shows, only the lines crossing it are drawn
/// (on the same grid), so a shape of any size costs what is seen.
void HachurerForme(TCanvas& ACanvas, int AForme, const TRectPixel& ARect, int ANbPoints,
                   std::span<const TPoint> APoints, int ACoin, int APas, TBrushStyle AStyle);

// ---- Drawers of the model's drawing objects ----

/// A contour: pen of the colour rule and width LongueurEcran(Width x
/// FacteurTrait), the segment in its pattern (pPoint1..3 self-drawn dashes of
/// 4, 8, 12 pen widths, pDot the one-pixel dotted pen over CouleurFond,
/// pDashDot the self-drawn dash-dot of 30 pen widths, the two custom dashes by
/// TracerPointilleSortie). A pattern value beyond the eight draws nothing.
void DessinerContour(TCanvas& ACanvas, const TContour& AContour);
/// An arc or a circle: open (asExt), with its two radii (asCam), filled
/// (asPle, a pie, whole for a full circle) or hatched (an ellipse for a full
/// circle, a pie otherwise), in the colour rule; brush colour = pen colour.
void DessinerArc(TCanvas& ACanvas, const TArc& AArc);
/// A filled zone: solid or clear, the polygon of its vertices closed on the
/// first; hatched, the hatch lines (width LongueurEcran(10), spacing
/// LongueurEcran(200)) clipped to the polygon, then its outline. Every vertex
/// is drawn, however many; a zone without vertices draws nothing.
void DessinerZoneDessin(TCanvas& ACanvas, const TZoneDessin& AZone);
/// An image from Pos to Pos + (L, H) by the method and colour policy of its
/// kind; nothing when its file is not valid.
void DessinerLogo(TCanvas& ACanvas, const TCustomLogo& ALogo);
/// DessinerLogo of every image of the list in order (null entries skipped;
/// EInvalidCast for an entry that is not an image).
void DessinerListeLogo(TCanvas& ACanvas, const TListObjet& AListe);
