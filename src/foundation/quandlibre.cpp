#include "foundation/quandlibre.h"

#include "foundation/journal.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <utility>

namespace {

/// How often a report that waits looks again whether the program is free.
constexpr int DelaiRegardMs = 200;

struct TRapport
{
    /// Given: the report goes with it.
    bool AvecContexte = false;
    QPointer<const QObject> Contexte;
    TGenreRapport Genre = TGenreRapport::Boite;
    std::function<void()> Faire;
    std::function<bool()> Attendre;
    std::function<bool()> Abandon;
};

struct TFileRapports
{
    std::deque<TRapport> Rapports;
    /// The TTravailEnCours alive.
    int Travaux = 0;
    /// A look is on its way: at the next turn of the event loop, or later.
    bool RegardImmediat = false;
    bool RegardPrevu = false;
    /// A report is being told (its box is open).
    bool Annonce = false;
    /// The last journal report told may still be on screen: the journal
    /// window has not been seen closed since.
    bool PageMontree = false;
};

TFileRapports FileRapports;

void Regarder();

void PrevoirRegard(int delai)
{
    QCoreApplication* application = QCoreApplication::instance();
    // A report that comes is looked at on the next turn, even while a later
    // look is on its way.
    bool TFileRapports::*prevu = delai == 0 ? &TFileRapports::RegardImmediat : &TFileRapports::RegardPrevu;
    if (FileRapports.*prevu || !application)
        return;
    FileRapports.*prevu = true;
    QTimer::singleShot(delai, application, [prevu] {
        FileRapports.*prevu = false;
        Regarder();
    });
}

bool Libre(TGenreRapport genre)
{
    if (FileRapports.Travaux > 0 || FileRapports.Annonce)
        return false;
    if (genre == TGenreRapport::Boite)
        return true;
    return !QGuiApplication::modalWindow() && !JournalOccupe();
}

void Regarder()
{
    TFileRapports& f = FileRapports;
    // The report being told looks again once it is over.
    if (f.Annonce)
        return;
    bool reste = false;
    auto it = f.Rapports.begin();
    // A journal report that waits holds the next ones, so that they keep
    // their order; a box may pass it.
    bool journalRetenu = false;
    while (it != f.Rapports.end()) {
        if ((it->AvecContexte && !it->Contexte) || (it->Abandon && it->Abandon())) {
            it = f.Rapports.erase(it);
            continue;
        }
        const bool journal = it->Genre == TGenreRapport::Journal;
        if ((journal && journalRetenu) || !Libre(it->Genre) || (it->Attendre && it->Attendre())) {
            journalRetenu = journalRetenu || journal;
            reste = true;
            ++it;
            continue;
        }
        TRapport r = std::move(*it);
        f.Rapports.erase(it);
        f.Annonce = true;
        try {
            r.Faire();
        } catch (...) {
            // The report itself failed (no memory left): nothing more can be told.
        }
        f.Annonce = false;
        if (journal)
            f.PageMontree = true;
        // What was told may have changed everything (a box ran its loop, a
        // report came meanwhile): from the first again.
        reste = false;
        journalRetenu = false;
        it = f.Rapports.begin();
    }
    // While the journal shows what this queue told, the queue looks for its
    // close, so that the journal shown again later for another reason (a
    // command's report) is not taken for it.
    if (reste || JournalOccupe())
        PrevoirRegard(DelaiRegardMs);
}

}  // namespace

TTravailEnCours::TTravailEnCours()
{
    ++FileRapports.Travaux;
}

TTravailEnCours::~TTravailEnCours()
{
    --FileRapports.Travaux;
}

bool TravailEnCours()
{
    return FileRapports.Travaux > 0;
}

bool JournalOccupe()
{
    // Held until the user closes the window, even when another report was
    // written over the page meanwhile: he has not closed the one he was
    // shown, and a command's report he asked for is not to be replaced by
    // the next one either.
    TFileRapports& f = FileRapports;
    if (f.PageMontree) {
        const IAffichageJournal* affichage = Journal.Affichage();
        f.PageMontree = affichage && affichage->Montree();
    }
    return f.PageMontree;
}

void AnnoncerQuandLibre(const QObject* contexte, TGenreRapport genre, std::function<void()> rapport,
                        std::function<bool()> attendre, std::function<bool()> abandon)
{
    if (!rapport)
        return;
    TRapport r;
    r.AvecContexte = contexte != nullptr;
    r.Contexte = contexte;
    r.Genre = genre;
    r.Faire = std::move(rapport);
    r.Attendre = std::move(attendre);
    r.Abandon = std::move(abandon);
    FileRapports.Rapports.push_back(std::move(r));
    PrevoirRegard(0);
}
