#pragma once

// What the editor window and its dialogs share about placing and modifying
// objects. It lives low in the layers so that the editor's tools, which read
// it, and the dialogs, which set it, reach it without depending on each other.

/// Why a property dialog is open: to place a new object, to modify an object
/// of the sheet, or to modify an object of the active sheet's title block.
enum TDlgActionMode { aPlacer, aModifier, aModifierCartouche };

/// Set by every OK of the text, line style and image dialogs to the state of
/// their title-block box: while it is set, the placing tools put the next new
/// text, drawing or image into the active sheet's title block. False at start.
extern bool PlacerDansCartouche;
