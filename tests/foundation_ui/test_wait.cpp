/*
 * Tests TWait, the wait window with its chronometer, progress bar and action text, together with
 * its link to the journal. A THorlogeFixe stands in for the clock, so moving its Quand and calling
 * Tic shows a known elapsed time. The tests check that only a shown window runs events at its
 * tick, that the bar wraps past its maximum, and that IncEspace and Inc agree whatever call
 * follows. They also check which panels each Show mode shows and that Escape emits Echap without
 * closing the window. The last fixture points the global Wait at a window and checks how report
 * headers and Init set the time the journal writes.
 */
#include "foundation/journal.h"
#include "foundation/service.h"
#include "foundation/ui/wait.h"
#include "support/dossierstemporaires.h"
#include "support/etatprogramme.h"
#include "support/horlogefixe.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Attente : public ::testing::Test
{
protected:
    // A fixed moment; the tests move Quand forward to make time pass.
    THorlogeFixe Horloge{QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0))};
};

}  // namespace

TEST(AttenteDuree, HoursOfTheDayOnly)
{
    // 3723 seconds plus 999 ms gives 01h02mn03s, so the milliseconds are dropped, not rounded.
    EXPECT_EQ(TWait::FormaterDuree((3600 + 2 * 60 + 3) * 1000 + 999), "01h02mn03s");
    // 25 hours shows as 01h, because only the hours of the day are kept.
    EXPECT_EQ(TWait::FormaterDuree(25 * 3600 * 1000LL), "01h00mn00s");
    // A negative duration shows as zero.
    EXPECT_EQ(TWait::FormaterDuree(-5000), "00h00mn00s");
}

TEST_F(Attente, ChronometerUsesTheClock)
{
    TWait w;
    // The timer already ticks every second from construction.
    EXPECT_TRUE(w.Timer->isActive());
    EXPECT_EQ(w.Timer->interval(), 1000);
    w.Init();
    // 3723 s is 1 h, 2 min and 3 s after Init.
    Horloge.Quand = Horloge.Quand.addSecs(3723);
    w.Tic();
    EXPECT_EQ(w.Label2->text(), "01h02mn03s");
    EXPECT_EQ(w.DureeDuCalcul(), "Durée du calcul: 01h02mn03s");
    // StopChronometre stops the timer; Init starts it again and resets the start, so the duration
    // reads zero.
    w.StopChronometre();
    EXPECT_FALSE(w.Timer->isActive());
    w.Init();
    EXPECT_TRUE(w.Timer->isActive());
    EXPECT_EQ(w.DureeDuCalcul(), "Durée du calcul: 00h00mn00s");
}

TEST_F(Attente, OnlyAShownWindowLetsEventsRunAtItsTick)
{
    int tours = 0;
    // Counts each call made to the ServiceTourAttente service while the guard lives.
    TGardeService<void(QEventLoop::ProcessEventsFlags)> tour(ServiceTourAttente(),
                                                             [&](QEventLoop::ProcessEventsFlags) { ++tours; });
    TWait w;
    // The window is hidden, so its tick must not run events.
    w.Tic();
    EXPECT_EQ(tours, 0) << "a hidden window's tick ran the events";
    w.ShowWithText("Lecture", true, false);
    // Counting starts again after the show, so that only the tick's call is counted.
    tours = 0;
    w.Tic();
    EXPECT_EQ(tours, 1);
}

TEST_F(Attente, BarWrapsPastItsMaximum)
{
    TWait w;
    w.ShowWithBar("Lecture", true, false);
    // With a maximum of 10, ten steps reach 10 and the eleventh wraps to 0.
    w.SetMax(10);
    for (int i = 0; i < 10; ++i)
        w.Inc();
    EXPECT_EQ(w.PB->value(), 10);
    w.Inc();
    EXPECT_EQ(w.PB->value(), 0);
    // 7 and then 4 from 0 make 11, one past the maximum, so the bar is back at 0.
    w.Inc(7);
    w.Inc(4);
    EXPECT_EQ(w.PB->value(), 0);
    w.hide();
}

// The steps of a long read are counted and the bar moved at the next update:
// whatever update comes next, the bar stands where as many Inc() would have
// left it.
TEST_F(Attente, SpacedStepsLeaveTheBarWhereStepsOneByOneWould)
{
    struct TCas
    {
        const char* Nom;
        int Max;
        int Debut;
        int Pas;
        std::function<void(TWait&)> Ensuite;
    };
    const TCas cas[] = {
        {"past the maximum, then a section's text", 100, 0, 150, [](TWait& w) { w.SetTextAction("#Parametre"); }},
        {"then one step more", 10, 3, 8, [](TWait& w) { w.Inc(); }},
        {"then a smaller maximum", 100, 90, 7, [](TWait& w) { w.SetMax(5); }},
        {"then the window hidden", 20, 0, 33, [](TWait& w) { w.hide(); }},
        {"a bar without range", 0, 0, 5, [](TWait& w) { w.hide(); }},
        {"then a bar shown anew", 50, 10, 12, [](TWait& w) { w.ShowWithBar("Autre", false, false); }},
    };
    // Each case runs the same steps on two windows, one moved by IncEspace and one by Inc, then
    // makes the same follow-up call on both; both bars must then agree.
    for (const TCas& c : cas) {
        TWait espace;
        TWait unParUn;
        for (TWait* w : {&espace, &unParUn}) {
            // ShowWithText hides the bar, but its value is still compared.
            w->ShowWithText("Lecture", false, false);
            w->SetMax(c.Max);
            w->Inc(c.Debut);
        }
        for (int i = 0; i < c.Pas; ++i) {
            espace.IncEspace();
            unParUn.Inc();
        }
        c.Ensuite(espace);
        c.Ensuite(unParUn);
        EXPECT_EQ(espace.PB->value(), unParUn.PB->value()) << c.Nom;
    }
}

TEST_F(Attente, ShowingChoosesBarOrTextAndRunsPendingEvents)
{
    TWait w;
    w.Label2->setText("ancien");
    bool evenement = false;
    // This zero-delay timer is queued before the show and fires only if pending events run, as
    // they do here with true as the last argument.
    QTimer::singleShot(0, [&] { evenement = true; });
    // Bar mode sets the title, shows the bar and the action panel, hides Label1 and the time
    // panel, and clears Label2's old text.
    w.ShowWithBar("Enregistrement", false, true);
    EXPECT_TRUE(evenement);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Enregistrement");
    EXPECT_TRUE(w.PB->isVisible());
    EXPECT_FALSE(w.Label1->isVisible());
    EXPECT_FALSE(w.PanTime->isVisible());
    EXPECT_TRUE(w.PanAction->isVisible());
    EXPECT_TRUE(w.Label2->text().isEmpty());

    // Text mode with the chronometer shows the time panel and hides the bar and the action panel.
    w.ShowWithText("Création de la liste", true, false);
    EXPECT_FALSE(w.PB->isVisible());
    EXPECT_EQ(w.Label1->text(), "Création de la liste");
    EXPECT_TRUE(w.PanTime->isVisible());
    EXPECT_FALSE(w.PanAction->isVisible());

    evenement = false;
    QTimer::singleShot(0, [&] { evenement = true; });
    // SetTextAction also runs pending events, as the timer shows, and puts "En cours: " before the
    // text.
    w.SetTextAction("Symbole");
    EXPECT_TRUE(evenement);
    EXPECT_EQ(w.PanAction->text(), "En cours: Symbole");
    w.SetText("Autre");
    EXPECT_EQ(w.Label1->text(), "Autre");
}

TEST_F(Attente, EscapeKeepsTheWindowOpen)
{
    TWait w;
    QSignalSpy echap(&w, &TWait::Echap);
    w.ShowWithText("Calcul", true, true);
    // Escape emits Echap once, yet the window stays visible and at its default x.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(echap.count(), 1);
    EXPECT_EQ(w.x(), w.Left_defaut());
}

namespace {

/// The program's wait window and journal, as the program sets them up.
class AttenteEtJournal : public TEtatProgrammeTest
{
protected:
    // Points the global Wait at this window, links the journal's timing to it and opens the
    // journal in the temporary folders.
    AttenteEtJournal()
    {
        Wait = &Fenetre;
        InstallerChronometreJournal();
        Journal.Initialiser();  // in the temporary folders
    }
    /// The elapsed time the journal writes for the report under way.
    static QString DureeEcrite()
    {
        Journal.EffacerTout();
        Journal.StopTime();
        return Journal.HTML.value(1);
    }
    static QString Paragraphe(const QString& ADuree)
    {
        // The HTML form of the duration line, with the é written as an entity.
        return QStringLiteral("<p style=\"color:#000000\">Dur&eacute;e du calcul: ") + ADuree + QStringLiteral("</p>");
    }

    TDossiersTemporaires Dossiers;
    THorlogeFixe Horloge{QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0))};
    // Declared after Horloge, so it is built with the fixed clock in place and counts from 10:00.
    TWait Fenetre;
};

}  // namespace

TEST_F(AttenteEtJournal, UnRapportRedemarreLeChronometreQuiCompteDepuisInit)
{
    // From its creation the window counts.
    Horloge.Quand = Horloge.Quand.addSecs(500);
    // 500 s since construction shows as 08mn20s.
    Fenetre.Tic();
    EXPECT_EQ(Fenetre.Label2->text(), "00h08mn20s");

    // The header of a report starts the chronometer again; the window shows,
    // and the report writes, the time since.
    Journal.EffacerTout();
    // SetEnTete restarts the window's chronometer, so TimeDebut becomes the clock's current time.
    Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Essai"));
    EXPECT_EQ(Fenetre.TimeDebut, Horloge.Quand);
    Horloge.Quand = Horloge.Quand.addSecs(3723);
    Fenetre.Tic();
    EXPECT_EQ(Fenetre.Label2->text(), "01h02mn03s");
    // The journal writes the same duration that the window shows.
    EXPECT_EQ(DureeEcrite(), Paragraphe(QStringLiteral("01h02mn03s")));

    // Init starts it again: the report's time counts from there.
    Fenetre.StopChronometre();
    Fenetre.Init();
    EXPECT_TRUE(Fenetre.Timer->isActive());
    Horloge.Quand = Horloge.Quand.addSecs(7);
    // Only the 7 s since Init count, although the report began 3730 s earlier.
    EXPECT_EQ(DureeEcrite(), Paragraphe(QStringLiteral("00h00mn07s")));

    // Without the window the journal times its report itself.
    Wait = nullptr;
    // With Wait null, the header no longer restarts the window: the journal writes 5 s, while the
    // window counts 12 s since Init.
    Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Essai"));
    Horloge.Quand = Horloge.Quand.addSecs(5);
    EXPECT_EQ(DureeEcrite(), Paragraphe(QStringLiteral("00h00mn05s")));
    EXPECT_EQ(Fenetre.DureeDuCalcul(), "Durée du calcul: 00h00mn12s");
}
