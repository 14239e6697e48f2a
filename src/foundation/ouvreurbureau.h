#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// The desktop's tools (xdg-open, xdg-email) and what becomes of them.
//
// A desktop tool is started by this program with an argument list (no
// shell). Its start is all the caller waits for: the tool may take seconds (a
// browser to start; on some desktops the program it hands the work to runs
// in the foreground, the whole time the user reads or writes), so its end is
// watched while the windows go on, and told then, once.
//
// Its standard input and output are the null device; its standard error goes
// to a small memory file (the first 64 KiB are kept; past that, writes
// fail): its last line says why it failed, and the programs it leaves running
// (a browser, an editor, a mail program) can still write there once the
// program no longer reads it, and are never stopped by a closed pipe. Each
// starts in a session of its own, so neither a terminal's Ctrl+C nor its
// closing ends them. When this program quits, the tools still running are
// left running (never killed) and forgotten: their end is told to nobody.
//
// The desktop's opener: a web link or a document handed to the desktop is
// opened by xdg-open, with the link or the file's path as its one argument.
// Only xdg-open's own failures count (exit status 1 to 5: a bad command, a
// file not found, nothing to open it with, the opening failed, a file it may
// not read). A status of 0, any other status (on some desktops the program it
// ran in the foreground exits with its own) or an end by a signal says
// nothing.

/// How a desktop tool ended.
struct TFinOutilBureau
{
    /// Ended by a signal (a crash, a kill); `Code` then means nothing.
    bool Signal = false;
    /// Its exit status.
    int Code = 0;
    /// The line of its standard error that says why: its own last message
    /// (starting with its name and ":"), else the last line written; empty
    /// when it wrote none.
    QString LigneErreur;
};

/// What is done when a desktop tool ends.
using TSuiteOutilBureau = std::function<void(const TFinOutilBureau&)>;

/// Starts the desktop tool `programme` (its path) with `arguments`, as said
/// above. True once it runs; false when it cannot start (or no application
/// object exists to watch it), `raison` then receiving why ("<programme>: Ce
/// programme ne peut pas démarrer"). When it ends, `suite` is called on a
/// later turn of the event loop, never inside this call, once the program
/// is free (AnnoncerQuandLibre, quandlibre.h: never inside a piece of work
/// that turns the event loop); the ends of the tools are told one at a time,
/// in the order they came, with the program's other reports, so that an end
/// that comes while another is told (its message box open) waits for it.
bool DemarrerOutilBureau(const QString& programme, const QStringList& arguments, TSuiteOutilBureau suite,
                         QString* raison = nullptr);

/// Starts the opener `ouvreur` (its path) on `url`: a local file goes by its
/// absolute path, anything else (a web link, a file URL with a topic) as an
/// encoded URL. True once it runs; false when it cannot start, `raison` then
/// receiving why ("<ouvreur>: Ce programme ne peut pas démarrer"). When it
/// later fails, the user is told: "Navigateur Internet non trouvé" for a web
/// link, the file (or folder), the reason and xdg-open's last line on its
/// standard error for a document.
bool DemarrerOuvreurBureau(const QString& ouvreur, const QUrl& url, QString* raison = nullptr);
