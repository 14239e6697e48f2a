#pragma once

#include "foundation/types.h"
#include "model/page.h"

class QImage;
class TCanvas;
class TEntreBus;
class TFilBus;
class TJonction;
class TLabele;
class TSchema;
struct TRecordListSch;

// Drawing of a whole sheet of a document on the canvas layer, for printing,
// PDF, clipboard pictures and the sheet previews, with the drawers of the
// wiring objects (wires and buses, bus entries, junctions, net labels) that
// those outputs share.
//
// The wiring drawers take their colours from the options (Options.Couleur:
// 5 wire, 6 junction, 9 bus and bus entry) under the colour policy of the
// rendering state, and their line widths from its scale: a wire a quarter of
// a millimetre, a bus half a millimetre.
//
// Nothing here changes the document: a sheet is drawn from the record of its
// objects, which only references them.

/// What a sheet preview of a new sheet shows. The dialogs copy the title block
/// and the frame into the previewed sheet when asked; the drawing itself
/// draws whatever the sheet holds.
struct TOptionApercuFolio
{
    bool Cartouche = true;
    bool CadreRepere = true;
};

/// Both shown.
void InitOptionApercuFolio(TOptionApercuFolio& AOption);

/// One wire or bus segment.
void DessinerFilBus(TCanvas& ACanvas, const TFilBus& AFilBus);
/// One bus entry: the bent line to its bus, then its name. An entry without
/// a direction runs straight to the bus and shows no name.
void DessinerEntreBus(TCanvas& ACanvas, const TEntreBus& AEntree);
/// One junction disc, 1 mm across at the pass's scale (times the junction
/// coefficient when the rendering state asks for it).
void DessinerJonction(TCanvas& ACanvas, const TJonction& AJonction);
/// One net label: its outline by its kind, then its text.
void DessinerLabel(TCanvas& ACanvas, const TLabele& ALabel);

/// Draws sheet AFolio with the current rendering state, in this order: the
/// frames' texts then drawings, the title block's images, visible texts and
/// drawings, then the sheet's images, symbols, wires and buses, bus entries,
/// junctions, labels, drawings, drawings with text, curves, texts and text
/// zones. Notes and simulation command lines are not drawn. ARecord is
/// refilled with the sheet's objects. EListError for a sheet index outside
/// the document.
void DessinerFolio(const TSchema& ASchema, TRecordListSch& ARecord, const TOptionApercuFolio& AOption, int AFolio,
                   TCanvas& ACanvas);

/// The pixel size of a page fitted into a picture of AControle pixels,
/// anchored at its top-left corner, keeping the page's proportion and
/// choosing the fitting side by the orientation. (0, 0) for a page without
/// area.
TPoint TailleApercuFolio(const TPage& APage, TPoint AControle);

/// The preview of sheet AFolio fitted into the picture (of the size the
/// caller gave it): a silver background, the page in white with a black
/// outline, then the sheet drawn at the fitted scale with the page corner
/// at the picture's corner. The rendering and symbol states are set here.
void DessinerApercuFolio(const TSchema& ASchema, TRecordListSch& ARecord, const TOptionApercuFolio& AOption, int AFolio,
                         QImage& AImage);
/// The same on a canvas whose drawing area is ATaille pixels; the background
/// colour of the rendering state is silver.
void DessinerApercuSchema(const TSchema& ASchema, TRecordListSch& ARecord, const TOptionApercuFolio& AOption,
                          int AFolio, TPoint ATaille, TCanvas& ACanvas);
