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
    /// A look is on its way.
    bool RegardPrevu = false;
    /// A report is being told (its box is open).
    bool Annonce = false;
    /// The page of the last journal report told, while the journal window
    /// may still show it.
    bool PageMontree = false;
    QStringList Page;
};

TFileRapports FileRapports;

void Regarder();

void PrevoirRegard(int delai)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (FileRapports.RegardPrevu || !application)
        return;
    FileRapports.RegardPrevu = true;
    QTimer::singleShot(delai, application, [] {
        FileRapports.RegardPrevu = false;
        Regarder();
    });
}

/// The journal window still shows the last report told here: the user has
/// not closed it, and no other report replaced its page.
bool JournalOccupe()
{
    TFileRapports& f = FileRapports;
    if (f.PageMontree) {
        const IAffichageJournal* affichage = Journal.Affichage();
        f.PageMontree = affichage && affichage->Montree() && Journal.HTML == f.Page;
        if (!f.PageMontree)
            f.Page.clear();
    }
    return f.PageMontree;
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
        if (journal) {
            f.PageMontree = true;
            f.Page = Journal.HTML;
        }
        // What was told may have changed everything (a box ran its loop, a
        // report came meanwhile): from the first again.
        reste = false;
        journalRetenu = false;
        it = f.Rapports.begin();
    }
    if (reste)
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
