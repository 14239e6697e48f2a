#pragma once

/// Installs the sheet dialogs the editor window's sheet commands and page
/// setup open (selection, new, inserted, renamed and sorted sheets, page
/// setup).
void InstallerDialoguesFeuilles();
