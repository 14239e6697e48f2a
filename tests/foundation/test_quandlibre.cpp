#include "foundation/journal.h"
#include "foundation/quandlibre.h"

#include "support/affichagejournal.h"
#include "support/etatprogramme.h"
#include "support/fauxouvreur.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

/// The event loop turns for `ms` milliseconds: the queue's looks meanwhile.
void Patienter(int ms)
{
    const QDeadlineTimer fin(ms);
    while (!fin.hasExpired())
        TournerBoucle(1);
}

class QuandLibre : public TEtatProgrammeTest
{
protected:
    QuandLibre() { Journal.DefinirAffichage(&Fenetre); }

    /// A journal report: its page replaces the journal's, and the window
    /// shows.
    std::function<void()> Rapport(const QString& nom)
    {
        return [this, nom] {
            Dits << nom;
            Journal.EffacerTout();
            Journal.Texte(nom);
            Fenetre.Montrer();
        };
    }
    std::function<void()> Boite(const QString& nom)
    {
        return [this, nom] { Dits << nom; };
    }

    TFenetreJournal Fenetre;
    QStringList Dits;
};

// Reports due together are told one at a time, in order, once the work that
// turns the event loop is over: the journal's next report waits for the user
// to close the window that shows the previous one; a box need not.
TEST_F(QuandLibre, LesRapportsDusEnsembleSeSuivent)
{
    std::optional<TTravailEnCours> travail(std::in_place);
    AnnoncerQuandLibre(nullptr, TGenreRapport::Journal, Rapport(QStringLiteral("premier")));
    AnnoncerQuandLibre(nullptr, TGenreRapport::Journal, Rapport(QStringLiteral("second")));
    AnnoncerQuandLibre(nullptr, TGenreRapport::Boite, Boite(QStringLiteral("boîte")));
    EXPECT_TRUE(TravailEnCours());
    TournerBoucle();
    Patienter(300);
    EXPECT_TRUE(Dits.isEmpty());

    travail.reset();
    EXPECT_TRUE(AttendreQue([&] { return Dits.size() == 2; }));
    Patienter(300);
    EXPECT_EQ(Dits, (QStringList{QStringLiteral("premier"), QStringLiteral("boîte")}));
    EXPECT_TRUE(Journal.HTML.join(u'\n').contains(QStringLiteral("premier")));

    Fenetre.Visible = false;
    EXPECT_TRUE(AttendreQue([&] { return Dits.size() == 3; }));
    EXPECT_EQ(Dits.back(), QStringLiteral("second"));

    // A page written over the one shown (a command of the user's shows its
    // own report) holds the next one as well: it comes once the window that
    // shows that page is closed.
    Dits.clear();
    AnnoncerQuandLibre(nullptr, TGenreRapport::Journal, Rapport(QStringLiteral("troisième")));
    Patienter(300);
    EXPECT_TRUE(Dits.isEmpty());
    Journal.EffacerTout();
    Journal.Texte(QStringLiteral("commande"));
    Patienter(300);
    EXPECT_TRUE(Dits.isEmpty()) << "told over the page the user has in front of him";
    EXPECT_TRUE(JournalOccupe());
    Fenetre.Visible = false;
    EXPECT_FALSE(JournalOccupe());
    EXPECT_TRUE(AttendreQue([&] { return Dits.size() == 1; }));

    // Closed, then shown again by a command of the user's: its page is not
    // one of the queue's.
    Fenetre.Visible = false;
    Patienter(300);
    Fenetre.Montrer();
    EXPECT_FALSE(JournalOccupe());
}

// A modal window holds the journal's reports (a dialog may be writing its
// own), not a box; a report goes with its context, or once its program quits.
TEST_F(QuandLibre, FenetreModaleContexteEtAbandon)
{
    auto modale = std::make_unique<QWindow>();
    modale->setModality(Qt::ApplicationModal);
    modale->show();
    AnnoncerQuandLibre(nullptr, TGenreRapport::Journal, Rapport(QStringLiteral("journal")));
    AnnoncerQuandLibre(nullptr, TGenreRapport::Boite, Boite(QStringLiteral("boîte")));
    auto contexte = std::make_unique<QObject>();
    AnnoncerQuandLibre(contexte.get(), TGenreRapport::Boite, Boite(QStringLiteral("sans contexte")));
    bool quitte = false;
    AnnoncerQuandLibre(nullptr, TGenreRapport::Boite, Boite(QStringLiteral("abandonné")), {}, [&] { return quitte; });
    contexte.reset();
    quitte = true;
    EXPECT_TRUE(AttendreQue([&] { return !Dits.isEmpty(); }));
    Patienter(300);
    EXPECT_EQ(Dits, QStringList{QStringLiteral("boîte")});
    modale.reset();
    EXPECT_TRUE(AttendreQue([&] { return Dits.size() == 2; }));
    Patienter(300);
    EXPECT_EQ(Dits, (QStringList{QStringLiteral("boîte"), QStringLiteral("journal")}));
}

// A report whose box turns the event loop until it is answered holds the
// reports that come meanwhile: the queue looks when one comes (its timer runs
// in that loop), and tells nothing inside it. It comes once the box is gone.
TEST_F(QuandLibre, UnRapportQuiTourneLaBoucleRetientLesSuivants)
{
    bool dedans = false;
    bool ditDedans = false;
    const auto second = [&] {
        ditDedans = dedans;
        Dits << QStringLiteral("second");
    };
    AnnoncerQuandLibre(nullptr, TGenreRapport::Boite, [&] {
        Dits << QStringLiteral("premier");
        dedans = true;
        // The user reads the box for a while; another report comes.
        QTimer::singleShot(50, [&] { AnnoncerQuandLibre(nullptr, TGenreRapport::Boite, second); });
        Patienter(700);
        dedans = false;
    });
    EXPECT_TRUE(AttendreQue([&] { return Dits.size() == 2; }));
    EXPECT_FALSE(ditDedans) << "told inside the first report's box";
    EXPECT_EQ(Dits, (QStringList{QStringLiteral("premier"), QStringLiteral("second")}));
}

}  // namespace
