#pragma once

/// Installs the dialogs the editor windows' modify mode opens on an object of
/// their document (texts, zones, notes, drawings, curves, images, symbols and
/// stimuli).
void InstallerDialoguesModifier();
