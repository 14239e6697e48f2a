#pragma once

#include "foundation/types.h"
#include "schematic/pastille.h"

#include <array>

class TCanvas;
class TComposant;

// Drawing of a footprint in the footprint chooser's preview: its outline,
// arcs and filled zones, its pads as hexagons in the colours of their sides,
// the pad numbers, and optionally its fields and texts. The drawing reads the
// rendering state (ParamCanvas, set by the caller's pass) and the settings
// below; it changes only the default colour of the pass, by the footprint's
// placement.

/// What a footprint drawing shows and in which colours (Windows colour
/// values).
struct TEtatDessinComposant
{
    /// The sides whose pads are drawn.
    TSetFace Faces{fCu, fCo};
    bool AfficherChamps = false;
    /// Per field 1..4 (index 0 unused).
    std::array<bool, 5> ChampVisible{true, true, true, true, true};
    bool AfficherNumeros = true;
    /// Outline colour of footprints not placed on the copper side.
    TColor CouleurDefautCo = 0xFF00FF;
    /// Outline colour of copper-side surface-mount footprints.
    TColor CouleurDefautCu = 0x000000;
    /// Through-hole pads whose two lands are the same.
    TColor CouleurFaceIdem = 0xFF0000;
    TColor CouleurCuivre = 0x008000;
    TColor CouleurComposant = 0x0000FF;
    TColor CouleurNumero = 0x00FFFF;

    friend bool operator==(const TEtatDessinComposant&, const TEtatDessinComposant&) = default;
};

/// The settings of the next drawing; the footprint chooser fills them before
/// each one.
extern TEtatDessinComposant EtatDessinComposant;

/// Draws the footprint with the rendering state and the settings, in this
/// order: filled zones, outline segments, arcs, pads, pad numbers, fields,
/// texts.
void DessinerComposant(TCanvas& Canvas, const TComposant& Composant,
                       const TEtatDessinComposant& Etat = EtatDessinComposant);
