#pragma once

/// Installs the schematic-wide dialogs the editor window's schematic menu
/// opens (symbol and schematic numbering, schematic changes, link manager)
/// and the active sheet's title-block grid and reference frames.
void InstallerDialoguesSchema();
