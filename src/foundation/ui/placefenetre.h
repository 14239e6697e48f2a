#pragma once

#include <QRect>
#include <QSize>

class QWidget;
class QWindow;

// Where a window of the program is on the screen, as the user sees it and as
// the settings files keep it: the corner of its frame (the title bar and the
// borders the window manager puts around it) on the screen, and the size of
// the window itself. Every window the program saves and restores is given
// its place and read back through these helpers, whatever its kind, at every
// moment of its life: before it was ever shown, while it is being shown (its
// show event), on screen, and at a show at which the platform makes its
// window system's window anew (after its staying on top changed).
//
// Before a window is mapped nobody knows its frame: the window manager is
// then asked to put the frame's corner at the place (the window's gravity on
// X11), which it does at the map, whatever title bar and borders it draws.
// Once mapped, the place of a window is followed as the window manager
// reports it: the frame's corner is read from the window system itself
// (Qt's own idea of the frame is wrong by a border under some window
// managers), in the normal state only, so that a maximised or minimised
// window keeps the place it goes back to. A window the program hid comes
// back in the state the user left it in: what the window system says of its
// state meanwhile is not taken.

/// The place a window is at, or goes back to out of the maximised or
/// minimised state: its frame's corner on the screen, its own size.
QRect PlaceFenetre(const QWidget& AFenetre);
/// Maximised, or to be maximised at its coming show.
bool FenetreMaximisee(const QWidget& AFenetre);
/// Gives a top-level window the place `APlace` (frame's corner, own size):
/// never shown, being shown or on screen. With AMaximisee the window is
/// maximised once shown, that place being the one it goes back to.
void DonnerPlace(QWidget& AFenetre, const QRect& APlace, bool AMaximisee = false);
/// Gives the window the place it has or goes back to again, maximised if it
/// is: before a show at which the platform makes its window anew.
void RedonnerPlace(QWidget& AFenetre);
/// The window's place is followed from now on (DonnerPlace does it).
void SuivrePlace(QWidget& AFenetre);
/// A place of the size ATaille centred on the primary screen (the given
/// size alone without a screen).
QRect PlaceCentree(QSize ATaille);
/// Before a show of a window the program hid: waits until the window manager
/// has let go of it (half a second at most), so that the show maps it anew
/// (on X11; elsewhere nothing to wait for).
void AttendreRetraitFenetre(const QWidget& AFenetre);
/// Before the program hides a window it showed: waits until the window
/// manager has taken the window (half a second at most), so that the hide
/// withdraws a window the window manager holds (on X11; elsewhere nothing to
/// wait for).
void AttendrePriseFenetre(const QWindow& AFenetre);
