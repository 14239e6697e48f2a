#pragma once

class QWidget;

// The program's windows that stay on top (the journal, the sheet and symbol
// tool windows, the symbol placing dialog) never cover a window the user
// must answer or has just opened to work in.
//
// A window manager keeps "above" windows in a layer over every normal
// window, and a dialog is a normal window: left alone, the dialog the user
// must answer would open under the journal. So while a window of the
// program is up in front of them (a modal dialog or box, nested ones
// included, the program's own or Qt's file, print and colour dialogs; or a
// secondary window of the program that does not stay on top, such as the
// wait window), the windows that stay on top are normal windows; once the
// last of those is gone they stay on top again. They are transient for the
// main window, so while normal they still sit above it and under the dialog:
// the journal a box sends the user to stays in sight.
//
// One application-wide filter of the show and hide of top-level windows does
// it for every route. Only the program's own show and hide count: a window
// the window manager unmaps (the program minimised) is still up. A window
// that stays on top and is shown while such a window is up comes up as a
// normal window. The state is changed on the window system's window
// (QWindow::setFlags), which the platform applies to a shown window in
// place; the widget keeps its own flags.

/// Installs the filter on the application. Called once at start-up; a second
/// call changes nothing.
void InstallerPremierPlanModal();

/// A window that stays on top, brought up while a modal window is up (the
/// journal a dialog fills or asks for): it comes up above the modal window
/// that is in front, and is not held by it, so that the user can read, scroll
/// and close it. Once that modal window is gone it is back above its own
/// parent. Called before the window is shown; nothing without a modal window,
/// or without the filter.
void PlacerAuDessusDeLaModale(QWidget& AFenetre);
