#pragma once

#include "foundation/types.h"

#include <array>
#include <cstdint>
#include <span>

class TCanvas;

// Path arithmetic of cubic Bezier curves: a path is an array of 3k + 1 points
// (k segments sharing their ends). The walk samples each segment at a step
// count taken from the integer length of its three legs, so the box it
// measures, the hit test and the drawing modes all see the same samples.

/// Start, first control point, second control point, end.
using TTabBezier = std::array<TPoint, 4>;

/// The scratch array the curve operations fill before a box, a hit test, a
/// tangent or a drawing; TangenteBezier reads whatever it holds.
extern TTabBezier TabBezier;

/// Integer length of the vector (X2 - X1, Y2 - Y1): twelve Newton steps from
/// (e + 1) div 2 with e = dx² + dy², which stop above the root for long legs.
/// Measured in 64 bits (e in 128), so that any two points of the integer
/// range have a length: a curve across a large sheet, or with a control point
/// dragged far, is walked as a short one is.
int64_t DistanceEntiere(int X1, int Y1, int X2, int Y2);

/// The point at t of the segment P0..P3, single-precision terms, each
/// coordinate rounded and kept within the box of the four points (where the
/// curve lies; the weights' rounding could otherwise take a point at the edge
/// of the integer range past it).
TPoint PointBezier(TPoint P0, TPoint P1, TPoint P2, TPoint P3, float t);

/// t x A + (1 - t) x B, rounded (B at t = 0, A at t = 1).
TPoint InterpolerPoints(TPoint A, TPoint B, float t);

/// Direction of (dx, -dy) in radians, with Y upwards: pi / 2 or 3 pi / 2 for a
/// vertical vector (|dx| < 0.001).
float AngleVecteur(double dx, double dy);

/// Samples of one segment of a walk: one per 8 units of the DistanceEntiere
/// of its three legs, at least one and at most this many. No control polygon
/// of 32-bit legs reaches the bound (three legs of 46,340 units give 99,321),
/// and one across the largest sheet (about 450,000 units, whose twelve-step
/// lengths would ask for close to a million samples) is still sampled every
/// 4 units or so; the bound keeps a curve read with points at the ends of the
/// integer range from taking minutes at each mouse move.
inline constexpr int PasMaxSegmentBezier = 1 << 17;

/// Walks the path APoints[0..AHigh] of ANbPoints points. ARect receives the
/// box of the samples (Xmin = left, Ymin = top, Xmax = right, Ymax = bottom),
/// started from the point of index 3 and the point of index 0, and ALongueur
/// the length walked. AMode 0 only measures; 1 draws line segments, 2 single
/// pixels in AColor2, 3 segments shaded from AColor2 to AColor1 (ALongueur on
/// entry is the total length for the shading), 4 a slow trace of circles with
/// a pause after each. ERangeError when the path has fewer than 4 points.
void ParcourirBezier(std::span<const TPoint> APoints, int AHigh, int ANbPoints, TTaille& ARect, int64_t& ALongueur,
                     int AColor1, int AColor2, int AMode, TCanvas* ACanvas);

/// True when a sample of the path lies in the square of half-side ADistance
/// around (AX, AY) (right and bottom edges outside); AIndex receives the first
/// point of its segment and AT its parameter. False for fewer than 4 points.
bool PointProcheDeBezier(std::span<const TPoint> APoints, int AHigh, int ANbPoints, float& AT, int& AIndex,
                         int ADistance, int AY, int AX);

/// Tangent direction (radians, Y upwards) at t of the segment starting at
/// AIndex, by de Casteljau; 0 for a t outside 0..1.
float AngleTangenteBezier(std::span<const TPoint> APoints, int AHigh, float t, int AIndex);
