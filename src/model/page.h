#pragma once

#include "foundation/service.h"

#include <cstdint>

/// Paper orientation, by the printer's stored ordinals.
enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

/// A paper page: its size and its four unprintable margins (1/100 mm), and
/// its orientation.
struct TPage
{
    int X = 0;
    int Y = 0;
    int mH = 0;  ///< top
    int mB = 0;  ///< bottom
    int mD = 0;  ///< right
    int mG = 0;  ///< left
    TPrinterOrientation Orientation = poPortrait;

    friend bool operator==(const TPage&, const TPage&) = default;
};

/// What the printing layer knows of the current printer: its physical offsets
/// (the unprintable band at the left and at the top, in printer pixels) and
/// its horizontal resolution.
struct TDecalagesImprimante
{
    int DecalageX = 0;
    int DecalageY = 0;
    int ResolutionX = 0;  ///< dots per inch
};

/// Answers the current printer's offsets, false when no printer is
/// installed. The core libraries know no printer: the default always answers
/// false, and the dialogs library installs a provider that asks the system.
TService<bool(TDecalagesImprimante&)>& ServiceFournisseurImprimante();

/// The unprintable margins of the current printer in 1/100 mm. With a
/// printer, top and bottom take its vertical offset and right and left its
/// horizontal offset, each converted as round(pixels x 2540 / horizontal
/// resolution), then cut to whole millimetres when AMmEntiers; the answer is
/// true (a resolution that is not positive gives margins of 0). Without a
/// printer all four are 0 and the answer is false.
bool LireMargesImprimante(int& AHaut, int& ABas, int& ADroite, int& AGauche, bool AMmEntiers);
