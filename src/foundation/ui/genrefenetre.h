#pragma once

class QWidget;

/// Makes a window the user keeps open beside the main window while working
/// (the sheet and symbol tool windows, the symbol placing dialog, the wait
/// window, the symbol library browser) a bar torn off the main window for the
/// window manager: on X11 the kind _NET_WM_WINDOW_TYPE_TOOLBAR, kept through
/// every window the platform makes for it. Its frame then has neither a
/// minimise nor a maximise button. A window manager minimises the window a
/// transient window is transient for with it, that is the whole program;
/// some leave those buttons on a tool window or a dialog whatever its Motif
/// hints say, none on a bar. The main window minimised still takes the window
/// along. A window manager may give a bar the keys only when the user clicks
/// it: with ADemanderClavier, for a dialog the user types in, the window asks
/// the window manager for them once mapped after each show the program
/// makes, as a dialog gets them. Called once, from the window's constructor.
void DonnerGenreBarreDetachee(QWidget& AFenetre, bool ADemanderClavier = false);

/// The same for a dialog the user answers (modal), at its show, before its
/// map: its frame's minimise would take the whole program away with it, or
/// leave every other window waiting for an answer the user no longer sees.
/// It asks for the keys at each show the program makes. Once per dialog; a
/// dialog made a bar already is left as it is.
void DonnerGenreBarreAuDialogue(QWidget& ADialogue);
