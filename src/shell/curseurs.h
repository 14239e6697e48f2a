#pragma once

#include <QString>

// The program's own cursors: pictures compiled into the program, each with
// its hot spot at (7, 7), loaded by the main window into the editor's cursor
// table under the indexes by which the edit modes choose them.

/// The first and the last index of the program's cursors.
inline constexpr int PremierCurseur = 4;
inline constexpr int DernierCurseur = 66;

/// The resource name of cursor `index` ("FIL" for 11); empty outside 4..66.
QString NomCurseur(int index);
/// Loads every cursor into the editor's table; the number loaded.
int ChargerCurseurs();
