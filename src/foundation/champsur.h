#pragma once

#include <QString>

// Record lines escape nothing, so a field written with "·", "¤" or a line
// break in it would cut the line and the document would not read back. Values
// the program itself puts into a field (computed title-block values, file
// paths, texts set by code rather than by a checking dialog) go through here
// on their way to the file.

/// The text as it can stand in one field: each "·" and "¤" becomes "_", each
/// line break (CR LF, CR or LF) one blank. A text that passes
/// TexteChampValide comes back unchanged.
QString TexteChampSur(const QString& texte);
