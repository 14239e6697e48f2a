#pragma once

/// Installs the text, text zone, note and line style dialogs as the editor
/// windows' placing tools reach them.
void InstallerDialoguesTextes();
