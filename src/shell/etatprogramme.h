#pragma once

// Program-wide flags of the main window, set at start-up before any window
// exists. Only the shell reads and changes them.

/// The main window saves its menu and toolbar layout when it is destroyed only
/// while this is true; its palette reset clears it, so that the layout file it
/// has just deleted is not written again at exit.
extern bool SauverBarresEnSortie;

/// The main window reads and clears it, so that a first click in its empty
/// area opens the last document.
extern bool PremierClicOuvreDernier;
