#pragma once

#include <QtGlobal>
#include <functional>

class QObject;

// What the program tells once it is free.
//
// Some reports come in the background: a desktop tool that failed, the
// auto-save that left a file another program wrote, the update put back at
// the start, the documents' locks, the images missing from a document opened
// while the journal shows one of these. Each is told once the program is free,
// never in the middle of a piece of work that turns the event loop (a box
// would run a loop of its own there, holding the work until it is closed; a
// journal report would replace the page the work is writing). They wait in
// one queue and are told one at a time, in the order they came: a box, then
// the next once it is closed; a journal report, then the next once the user
// closed the journal window that shows it (the journal holds one page, which
// each report clears). Until then nothing that comes by itself replaces it; a
// command of the user's (a rule check, a transfer) shows its own report at
// once, and the next report of the queue then waits for the journal that
// shows it to be closed.
//
// Free means:
// - no TTravailEnCours lives: every piece of work that turns the event loop
//   holds one (the wait window while it shows, a message box until it is
//   answered, a network request, a nested loop), and no report of this queue
//   is being told;
// - for a journal report also: no modal window is up (a dialog may be
//   writing its own report), and the journal window that showed the
//   previous report of this queue has been closed since (JournalOccupe).

/// Held while a piece of work turns the event loop inside itself: what is
/// told once the program is free waits for it to end.
class TTravailEnCours
{
public:
    TTravailEnCours();
    ~TTravailEnCours();
    TTravailEnCours(const TTravailEnCours&) = delete;
    TTravailEnCours& operator=(const TTravailEnCours&) = delete;
};

/// True while a TTravailEnCours lives.
bool TravailEnCours();

/// The journal window still shows what it showed when this queue told its
/// last journal report: the user has not closed it since, whatever was
/// written over its page. A report the program makes by itself meanwhile
/// (the image check of a document it opens) waits in this queue.
bool JournalOccupe();

/// How a report is told: a message box, or a page of the journal.
enum class TGenreRapport : quint8 { Boite, Journal };

/// Tells `rapport` once the program is free, on a later turn of the event
/// loop (never inside this call), after the reports queued before it. While
/// `attendre` answers true it waits too. Dropped once `contexte` (when
/// given) is gone or `abandon` answers true (the program's quit accepted).
/// `rapport` reports its own errors; one that escapes is dropped.
void AnnoncerQuandLibre(const QObject* contexte, TGenreRapport genre, std::function<void()> rapport,
                        std::function<bool()> attendre = {}, std::function<bool()> abandon = {});
