#pragma once

#include <QString>

// The symbol library file: one symbol per file, its record preceded by the
// file's first line and its version section (TSymbole::EcrireFichier and
// TSymbole::LireFichier).

/// "<< Symbole Dravolin & Quarvelis>>": the first line of a symbol library
/// file.
QString EnTeteFichierSymbole();
/// ".xsy"
QString ExtensionFichierSymbole();
