#pragma once

#include "foundation/police.h"
#include "foundation/types.h"

#include <cstdint>
#include <functional>

class QPainter;

// The user's two line patterns, the custom dash and the two-colour dash, with
// the colour policy every output shares and the pixel geometry they walk on.
// Lengths and colours live in ReglagesPointille (police.h) and change only
// through the two setters below, so a caller sets them before each series of
// lines.
//
// Distances and dash positions are computed in 64 bits: a long line at a high
// zoom walks without overflowing (32-bit products overflow on segments longer
// than about 46,000 pixels).

/// Colour policy of an output: everything black, grey levels, or the colours
/// as they are.
enum TNiveauGris : uint8_t { ngNB, ngNG, ngColor };

/// Stores the gap (Longueur1) and the dash (Longueur2) in pixels, each raised
/// to at least 5.
void DefinirLongueursPointille(int Longueur1, int Longueur2);
/// Stores the two colours under the policy: black for ngNB, their grey for
/// ngNG, unchanged for ngColor.
void DefinirCouleursPointille(TColor Couleur1, TColor Couleur2, TNiveauGris Mode);

/// The grey of a colour: the mean of its three channels in all three; a
/// system colour (negative) gives black.
TColor CouleurEnGris(TColor AColor);

/// ALongueur × cos(AAngle°) and ALongueur × sin(AAngle°).
double ComposanteX(double ALongueur, double AAngle);
double ComposanteY(double ALongueur, double AAngle);
/// Length of AB in pixels.
double DistancePixels(TPoint A, TPoint B);
/// Direction from A to B in degrees, 0 up to (not including) 360, in pixel
/// coordinates (90 points down the screen).
double AngleSegment(TPoint A, TPoint B);

/// Each dash of the custom dash from A to B, in order: dashes of Longueur2
/// separated by gaps of Longueur1, every dash placed from A so that rounding
/// does not accumulate, the last one stopping at B. A = B gives nothing.
/// With a zone, only the dashes that may reach it (police.h, TZoneVisible).
void ParcourirPointillePerso(TPoint A, TPoint B, const std::function<void(TPoint, TPoint)>& trait,
                             const TZoneVisible* zone = nullptr);
/// Each piece of the two-colour dash from A to B with its colour: Longueur2
/// in Couleur1 and Longueur1 in Couleur2 alternate without gaps.
void ParcourirPointilleBicolore(TPoint A, TPoint B, const std::function<void(TPoint, TPoint, TColor)>& trait,
                                const TZoneVisible* zone = nullptr);

/// The custom dash with a solid pen in Couleur1 of the painter's pen width,
/// walking only the dashes the painter shows.
void TracerPointillePerso(QPainter& painter, TPoint A, TPoint B);
/// The two-colour dash with a solid pen of the painter's pen width, walking
/// only the pieces the painter shows.
void TracerPointilleBicolore(QPainter& painter, TPoint A, TPoint B);
