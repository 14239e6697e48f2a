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
// main window meanwhile, so while normal they still sit above it and under
// the dialog: the journal a box sends the user to stays in sight.
//
// A window manager minimises a window together with the window it is
// transient for. The tool windows are transient for the main window for
// good; the journal (RendreAutonome) for no window while it stays on top, so
// that its own frame minimises it alone. It goes with the main window when
// that one is minimised, as the tool windows do, and comes back with it,
// whatever came and went meanwhile.
//
// One application-wide filter of the show and hide of top-level windows does
// it for every route. Only the program's own show and hide count: a window
// the window manager unmaps (the program minimised) is still up. A window
// that stays on top and is shown while such a window is up comes up as a
// normal window. On X11 the window manager is asked to keep a shown window
// above the others or no longer, as the desktop's conventions say
// (_NET_WM_STATE_ABOVE added or removed); a window that stays on top is
// mapped as a normal window and asked once mapped, since a window manager
// may never let go of a window mapped above. Should the window manager
// raise a window that gives way above the window in front (the user brings
// it back from the task bar), the window in front is raised again. Elsewhere
// the state is the window system's window's own (QWindow::setFlags); the
// widget keeps its own flags. So is the window a shown window is transient
// for: on X11 its WM_TRANSIENT_FOR property, which the window manager reads
// again when it changes, and the QWindow's transient parent, from which the
// platform writes the same at the window's next show: a shown window is not
// hidden and shown again for it. A window whose state changed through its
// flags is given its frame's place again before its next show (the platform
// makes it anew then).

/// Installs the filter on the application. Called once at start-up; a second
/// call changes nothing.
void InstallerPremierPlanModal();

/// A window that stays on top, of a dialog's or a tool's kind, that the
/// window manager minimises on its own (the journal): transient for no
/// window while it stays on top; for its parent's window while it gives way
/// to a window in front, or is minimised with its parent's window (it comes
/// back with it); for the modal window it was brought up above. Called once,
/// after InstallerPremierPlanModal; nothing without the filter.
void RendreAutonome(QWidget& AFenetre);

/// A window that stays on top, brought up while a modal window is up (the
/// journal a dialog fills or asks for): it comes up above the modal window
/// that is in front, and is not held by it, so that the user can read, scroll
/// and close it. Once that modal window is gone it is back above its own
/// parent, under any window still in front. Called before the window is
/// shown; nothing without a modal window, or without the filter.
void PlacerAuDessusDeLaModale(QWidget& AFenetre);
