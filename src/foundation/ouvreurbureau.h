#pragma once

#include <QString>
#include <QUrl>

// The desktop's opener (xdg-open) and what becomes of it.
//
// A web link or a document handed to the desktop is opened by xdg-open,
// started by this program with the link or the file's path as its one
// argument (no shell). Its start is all the caller waits for: xdg-open may
// take seconds (a browser to start, on some desktops the whole time the user
// reads), so its end is watched while the windows go on, and a failure is
// told to the user then, once. Only xdg-open's own failures count (exit
// status 1 to 5: a bad command, a file not found, nothing to open it with,
// the opening failed, a file it may not read). A status of 0, any other
// status (on some desktops the program it ran in the foreground exits with
// its own) or an end by a signal says nothing.
//
// Its standard input and output are the null device; its standard error goes
// to a small memory file (the first 64 KiB are kept; past that, writes
// fail): its last line says why it failed, and the programs it leaves running
// (a browser, an editor) can still write there once the program no longer
// reads it, and are never stopped by a closed pipe. Each starts in a session
// of its own, so neither a terminal's Ctrl+C nor its closing ends them. When
// this program quits, the openers still running are left running (never
// killed) and forgotten.

/// Starts the opener `ouvreur` (its path) on `url`: a local file goes by its
/// absolute path, anything else (a web link, a file URL with a topic) as an
/// encoded URL. True once it runs; false when it cannot start, `raison` then
/// receiving why ("<ouvreur>: Ce programme ne peut pas démarrer"). When it
/// later fails, the user is told: "Navigateur Internet non trouvé" for a web
/// link, the file (or folder), the reason and xdg-open's last line on its
/// standard error for a document.
bool DemarrerOuvreurBureau(const QString& ouvreur, const QUrl& url, QString* raison = nullptr);
