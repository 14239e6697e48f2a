#pragma once

// A modal dialog or box of the program always comes up in front of the
// program's windows that stay on top (the journal, the sheet and symbol tool
// windows, the symbol placing dialog). A window manager keeps "above" windows
// in a layer over every normal window, and a dialog is a normal window: left
// alone, the dialog the user must answer would open under the journal. So,
// as the Windows toolkit the program comes from does, while any modal window
// of the program is shown those windows are normal windows, and they stay on
// top again once the last modal window is gone. One application-wide filter
// of the show and hide of top-level windows does it for every route: the
// program's own dialogs, its message boxes and Qt's dialogs and boxes (file,
// print, colour, and those Qt opens from them), nested ones included. A
// window that stays on top and is shown while a modal runs comes up as a
// normal window too.
//
// The state is changed on the window system's window (QWindow::setFlags),
// which the platform applies to a shown window in place; the widget keeps
// its own flags.

/// Installs the filter on the application. Called once at start-up; a second
/// call changes nothing.
void InstallerPremierPlanModal();
