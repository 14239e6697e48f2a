#pragma once

/// Installs the drawing-with-text name dialog and the image dialog as the
/// editor windows' tools reach them.
void InstallerDialoguesDessins();
