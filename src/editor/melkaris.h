#pragma once

#include <QString>

// The hand-over of a transfer file to the layout program when it is already
// running.
//
// The layout program listens on a local socket named "TMDI_MELKARIS" in the
// user's runtime folder ($XDG_RUNTIME_DIR, private to the user; never the
// shared temporary folder, where another user could take the name first).
// One message per connection, in UTF-8:
//
//     "1169" TAB <absolute path of the ".tra" file> LF
//
// 1169 is the number the layout program has always known the "new transfer
// file" message by. The sender connects with a short timeout (connected
// means running), writes the message, closes and waits for no answer; what
// the layout program then does with the file is its own business.

/// The server's full name; empty when the user has no runtime folder.
QString ServeurMelkaris();

/// Sends the path when the layout program is listening; false when it is not
/// (nothing was sent, the caller starts the program).
bool EnvoyerFichierMelkaris(const QString& AFichierTRA);
