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
/// (the unprintable band at the left and at the top, in printer pixels), its
/// horizontal resolution, the physical size of its paper (printer pixels) and
/// its orientation.
struct TDecalagesImprimante
{
    int DecalageX = 0;
    int DecalageY = 0;
    int ResolutionX = 0;  ///< dots per inch
    int LargeurPhysique = 0;
    int HauteurPhysique = 0;
    TPrinterOrientation Orientation = poPortrait;
};

/// Answers the current printer's offsets, false when no printer is
/// installed. The core libraries know no printer: the default always answers
/// false, and the dialogs library installs a provider that asks the system.
/// A printer that cannot be queried answers true with a resolution of 0.
TService<bool(TDecalagesImprimante&)>& ServiceFournisseurImprimante();

/// The unprintable margins of the current printer in 1/100 mm. With a
/// printer, top and bottom take its vertical offset and right and left its
/// horizontal offset, each converted as round(pixels x 2540 / horizontal
/// resolution), then cut to whole millimetres when AMmEntiers; the answer is
/// true. Without a printer, or one that cannot be queried, all four are 0 and
/// the answer is false.
bool LireMargesImprimante(int& AHaut, int& ABas, int& ADroite, int& AGauche, bool AMmEntiers);

/// True when a printer is installed and answers with a resolution; false when
/// there is none, which is a normal state. Each call refreshes the printer
/// resolution and the no-printer flag below; a printer that cannot be
/// queried answers false, sets the resolution to 300 and leaves the flag as
/// it was.
bool ImprimanteConnectee();
/// The printer resolution (dots per inch) of the last ImprimanteConnectee;
/// 0 before the first call.
int ResolutionImprimante();
/// Set when the last ImprimanteConnectee found no printer installed.
bool AucuneImprimanteConnectee();
/// Puts back what ImprimanteConnectee last found (the test fixture keeps it
/// around each test).
void DefinirEtatImprimante(int AResolution, bool AAucune);
/// Printer pixels to 1/100 mm at the last resolution read: round(APoints x
/// 2540 / resolution); ERangeError when it does not fit (or before any
/// resolution was read).
int PointsImprimanteVersCentMm(int APoints);
/// 1/100 mm to printer pixels at the last resolution read: round(AValeur x
/// resolution / 2540); ERangeError when it does not fit.
int CentMmVersPointsImprimante(double AValeur);
/// The orientation the current printer is set to (portrait without one).
TPrinterOrientation OrientationImprimante();
/// The paper size of the current printer in 1/100 mm, the longer side in AY
/// unless APaysage; 1 x 1 and false without a printer.
bool LireTaillePapier(int& AX, int& AY, bool APaysage);
/// LireTaillePapier, then LireMargesImprimante, then the printer's
/// orientation, into APage.
void LireFormatPapier(bool APaysage, bool AMmEntiers, TPage& APage);
