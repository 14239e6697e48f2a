// A dialog or a box the user must answer opens in front of the journal and
// of the tool windows that stay on top, and has the keys, on every route: the
// program's dialogs, its boxes, Qt's file, print and colour dialogs and the
// boxes Qt opens from them, nested or not. Once it is gone, those windows are
// above the main window again and the keys are back where they were. The
// journal keeps the place the user gave it through all that, and minimises
// on its own, while the main window minimised takes it along; a piece of
// work minimised with the program leaves nothing minimised behind. What is
// in front is read from the window manager itself (openbox, or icewm with
// DRAVOLIN_WM): its stacking order and its active window, as a task bar
// reads them, the frames' places and the windows it minimised or keeps
// above the others.

#include "demarrage.h"
#include "gestesx.h"
#include "gestionnairefenetres.h"
#include "placejournal.h"
#include "programme.h"

#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/quandlibre.h"
#include "foundation/service.h"
#include "foundation/ui/wait.h"
#include "generateurschema.h"
#include "schematic/schema.h"
#include "shell/mdi.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"
#include "support/ecranxvfb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using e2e::Attendre;
using e2e::Fenetre;

#define EXIGER_GESTIONNAIRE_FENETRES()                                                                                 \
    do {                                                                                                               \
        EXIGER_ECRAN_REEL();                                                                                           \
        ASSERT_TRUE(GestionnaireFenetres() && GestionnaireFenetres()->Pret())                                          \
            << (GestionnaireFenetres() ? GestionnaireFenetres()->Erreur.toStdString()                                  \
                                       : std::string("no window manager"));                                            \
    } while (0)

QWidget* FenetreJournal()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"HTMLJournal")
            return w;
    return nullptr;
}

/// The windows that stay on top: the journal, the sheet and symbol tool
/// windows.
QList<QWidget*> FenetresDessus()
{
    return {FenetreJournal(), Fenetre().ToolFol, Fenetre().ToolSym};
}

std::string NomFenetre(quint32 id)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IdX(w) == id) {
            const QString nom = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                          : w->objectName();
            return (nom + QStringLiteral(" « ") + w->windowTitle() + QStringLiteral(" »")).toStdString();
        }
    return "0x" + QString::number(id, 16).toStdString();
}

/// The window manager's stacking, bottom to top, and its active window.
std::string Etat()
{
    std::string texte = "stacking (bottom to top):";
    for (const quint32 id : WM().Pile())
        texte += " [" + NomFenetre(id) + "]";
    const QWidget* active = QApplication::activeWindow();
    return texte + "; active: " + NomFenetre(WM().Active()) + "; the keyboard's focus: " + NomFenetre(WM().FocusX())
           + "; the program's active window: "
           + (active ? active->objectName().toStdString() + (active->isVisible() ? "" : " (hidden)")
                     : std::string("none"));
}

/// Managed by the window manager.
bool Geree(quint32 id)
{
    const std::vector<quint32> pile = WM().Pile();
    return id && std::find(pile.begin(), pile.end(), id) != pile.end();
}

bool Geree(const QWidget* w)
{
    return Geree(IdX(w));
}

int Rang(const std::vector<quint32>& pile, const QWidget* w)
{
    const auto i = std::find(pile.begin(), pile.end(), IdX(w));
    return IdX(w) && i != pile.end() ? int(i - pile.begin()) : -1;
}

/// The windows that stay on top, those shown, are in sight: above the main
/// window, under the window in front `devant`.
bool EnVue(const std::vector<quint32>& pile, const QWidget& devant)
{
    const int principale = Rang(pile, &Fenetre());
    const int haut = Rang(pile, &devant);
    for (QWidget* w : FenetresDessus())
        if (w && w->isVisible() && w != &devant) {
            const int rang = Rang(pile, w);
            if (rang <= principale || rang >= haut)
                return false;
        }
    return principale >= 0;
}

/// The window the user must answer tops the window manager's stacking, is
/// its active window, and has Qt's keys; the windows that stay on top are
/// still in sight under it.
bool Devant(QWidget& modale)
{
    const std::vector<quint32> pile = WM().Pile();
    const quint32 id = IdX(&modale);
    return id && !pile.empty() && pile.back() == id && WM().Active() == id && QApplication::activeWindow() == &modale
           && EnVue(pile, modale);
}

void AttendreDevant(QWidget& modale, const char* quoi)
{
    EXPECT_TRUE(Attendre([&] { return Devant(modale); }, 20000))
        << quoi << " (" << modale.metaObject()->className() << ") is not in front: " << Etat();
}

/// Each window that stays on top is above the main window.
bool DessusPrincipale()
{
    const std::vector<quint32> pile = WM().Pile();
    const int principale = Rang(pile, &Fenetre());
    if (principale < 0)
        return false;
    for (QWidget* w : FenetresDessus())
        if (w->isVisible() && Rang(pile, w) <= principale)
            return false;
    return true;
}

/// Runs the gesture once a new modal window of the program is up (another
/// than the one modal now), from inside its modal loop, as a user acts on
/// what is on screen; fails when none comes. Whatever the gesture does, the
/// window is gone afterwards, so that no test is left waiting on it.
void QuandModal(std::function<void(QWidget&)> geste)
{
    const QPointer<QWidget> avant = QApplication::activeModalWidget();
    auto* minuterie = new QTimer(qApp);
    auto limite = std::make_shared<QDeadlineTimer>(30000);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [=] {
        QWidget* modale = QApplication::activeModalWidget();
        if (modale && modale != avant && modale->isVisible()) {
            minuterie->stop();
            minuterie->deleteLater();
            const QPointer<QWidget> garde = modale;
            geste(*modale);
            if (garde && garde->isVisible()) {
                ADD_FAILURE() << garde->metaObject()->className() << " is still open";
                garde->close();
            }
        } else if (limite->hasExpired()) {
            minuterie->stop();
            minuterie->deleteLater();
            ADD_FAILURE() << "no modal window came";
        }
    });
    minuterie->start(20);
}

/// The lists a real display opens beside a typed name (a file dialog's
/// completion), closed as Escape would.
void FermerListes()
{
    while (QWidget* liste = QApplication::activePopupWidget())
        liste->hide();
}

/// A name typed into a field, then Return.
void Saisir(QLineEdit& champ, const QString& texte)
{
    champ.clear();
    QTest::keyClicks(&champ, texte);
    QTest::qWait(20);
    FermerListes();
    QTest::keyClick(&champ, Qt::Key_Return);
}

/// A box answered No (or Cancel, or its only button), a dialog closed with
/// Escape.
void Repondre(QWidget& modale)
{
    FermerListes();
    if (auto* boite = qobject_cast<QMessageBox*>(&modale)) {
        QAbstractButton* bouton = boite->button(QMessageBox::No);
        if (!bouton)
            bouton = boite->button(QMessageBox::Cancel);
        if (!bouton && boite->buttons().size() == 1)
            bouton = boite->buttons().constFirst();
        ASSERT_NE(bouton, nullptr);
        QTest::mouseClick(bouton, Qt::LeftButton);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &modale ? focus : &modale, Qt::Key_Escape);
}

/// The page that holds a control brought up as a user brings it up: a click
/// on its node in the tree beside the page control, or on its tab.
void MontrerPage(QWidget& controle)
{
    for (QWidget* page = &controle; page && page->parentWidget(); page = page->parentWidget()) {
        auto* pages = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        const int i = pages ? pages->indexOf(page) : -1;
        if (i < 0 || pages->currentIndex() == i)
            continue;
        bool fait = false;
        for (QTreeWidget* arbre : controle.window()->findChildren<QTreeWidget*>()) {
            const QList<QTreeWidgetItem*> noeuds = arbre->findItems(pages->tabText(i).trimmed(), Qt::MatchExactly);
            if (arbre->isVisible() && !noeuds.isEmpty()) {
                QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {},
                                  arbre->visualItemRect(noeuds.first()).center());
                fait = true;
                break;
            }
        }
        if (!fait)
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
    }
    EXPECT_TRUE(Attendre([&] { return controle.isVisible(); }, 3000)) << controle.objectName().toStdString();
}

std::string Place(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

/// None of the windows is minimised by the window manager, or all are.
bool Minimisees(const QList<QWidget*>& fenetres, bool minimisees)
{
    for (const QWidget* w : fenetres)
        if (!IdX(w) || WM().Minimisee(IdX(w)) != minimisees)
            return false;
    return true;
}

std::string EtatsMinimises(const QList<QWidget*>& fenetres)
{
    std::string texte;
    for (const QWidget* w : fenetres)
        texte += w->objectName().toStdString()
                 + (!IdX(w)                  ? " hidden; "
                    : WM().Minimisee(IdX(w)) ? " minimised; "
                                             : " shown; ");
    return texte;
}

/// The program minimised from the main window's frame, then brought back
/// from the task bar once the program knows them all minimised: all the
/// windows go, then all come back.
void MinimiserPuisRendre(const QList<QWidget*>& fenetres)
{
    WM().Minimiser(IdX(&Fenetre()));
    EXPECT_TRUE(Attendre([&] {
        return Minimisees(fenetres, true)
               && std::all_of(fenetres.begin(), fenetres.end(), [](const QWidget* w) { return w->isMinimized(); });
    })) << "not all minimised: "
        << EtatsMinimises(fenetres);
    WM().Activer(IdX(&Fenetre()));
    EXPECT_TRUE(Attendre([&] {
        return Minimisees(fenetres, false)
               && std::none_of(fenetres.begin(), fenetres.end(), [](const QWidget* w) { return w->isMinimized(); });
    })) << "not all back: "
        << EtatsMinimises(fenetres);
}

/// The journal stays on top again, as the window manager has it (it sets
/// the state a little after it is asked).
void AttendreJournalDessus(const char* quoi)
{
    EXPECT_TRUE(Attendre([] { return WM().AuDessus(IdX(FenetreJournal())); }))
        << quoi << ": the journal no longer stays on top: " << Etat();
}

/// The tests start from what the user sees after a rule check: a document,
/// the journal above the main window, the sheet and symbol tool windows, and
/// the keys in the main window.
class PremierPlan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EXIGER_GESTIONNAIRE_FENETRES();
        TMDI& m = Fenetre();
        if (!e2e::Editeur()) {
            ASSERT_TRUE(e2e::Cliquer(QStringLiteral("ComFichierNouveauD")));
            ASSERT_TRUE(Attendre([] { return e2e::Editeur() != nullptr; }));
        }
        QWidget* journal = FenetreJournal();
        ASSERT_NE(journal, nullptr);
        if (!journal->isVisible()) {
            // "Vérification VRE": its report comes up in the journal.
            ASSERT_TRUE(e2e::CliquerMenu(QStringLiteral("M420")));
            ASSERT_TRUE(Attendre([&] { return journal->isVisible(); }));
        }
        if (!m.ToolFol->isVisible())
            e2e::Touche(Qt::Key_F9);
        if (!m.ToolSym->isVisible())
            e2e::Touche(Qt::Key_F12);
        // The keys given to the main window, and given again while the
        // window manager has them elsewhere: a window manager may give them
        // to a tool window once it has mapped it.
        QElapsedTimer demande;
        ASSERT_TRUE(Attendre(
            [&] {
                if (WM().Active() != IdX(&m) && (!demande.isValid() || demande.elapsed() >= 500)) {
                    m.activateWindow();
                    demande.start();
                }
                return m.ToolFol->isVisible() && m.ToolSym->isVisible() && QApplication::activeWindow() == &m
                       && WM().Active() == IdX(&m) && DessusPrincipale();
            },
            20000))
            << Etat();
        FFocus = QApplication::focusWidget();
        ASSERT_TRUE(FFocus && FFocus->window() == &m);
    }

    void TearDown() override { FermerListes(); }

    /// The keys pressed on the widget that has them.
    void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs)
    {
        ASSERT_TRUE(FFocus);
        QTest::keyClick(FFocus.data(), touche, modificateurs);
    }

    /// Once the modal windows are gone: the windows that stay on top are
    /// above the main window again, and the keys are where they were.
    void AttendreRetour()
    {
        TMDI& m = Fenetre();
        EXPECT_TRUE(Attendre(
            [&] {
                return !QApplication::activeModalWidget() && DessusPrincipale() && WM().Active() == IdX(&m)
                       && QApplication::activeWindow() == &m;
            },
            20000))
            << Etat();
        EXPECT_EQ(QApplication::focusWidget(), FFocus.data());
    }

    /// The journal minimised from its own frame (as its button asks the
    /// window manager) goes alone: the main window and the tool windows stay
    /// on screen, and the main window has the keys (the key P there brings
    /// the journal back). Brought back by `retour`, the journal is where it
    /// was, above the main window.
    void MinimiserLeJournalSeul(const char* quoi, const std::function<void()>& retour)
    {
        SCOPED_TRACE(quoi);
        QWidget* journal = FenetreJournal();
        TMDI& m = Fenetre();
        QList<QWidget*> restent = {&m};
        for (QWidget* outil : {static_cast<QWidget*>(m.ToolFol), static_cast<QWidget*>(m.ToolSym)})
            if (outil->isVisible())
                restent << outil;
        const QRect cadre = WM().Cadre(IdX(journal));
        WM().Minimiser(IdX(journal));
        EXPECT_TRUE(Attendre([&] { return WM().Minimisee(IdX(journal)) && journal->isMinimized(); }))
            << "the journal is not minimised: " << Etat();
        // Whatever the window manager minimises with it, it does at once.
        QTest::qWait(300);
        EXPECT_TRUE(Minimisees(restent, false)) << "the main window went with the journal: " << EtatsMinimises(restent);
        EXPECT_TRUE(Attendre([&] { return WM().Active() == IdX(&m) && QApplication::activeWindow() == &m; }))
            << "the main window does not have the keys: " << Etat();
        e2e::CapturerEcran(QStringLiteral("premierplan_journalminimise"));
        retour();
        EXPECT_TRUE(Attendre([&] {
            return !WM().Minimisee(IdX(journal)) && !journal->isMinimized() && WM().Cadre(IdX(journal)) == cadre
                   && DessusPrincipale();
        })) << "the journal is not back where it was: frame "
            << Place(WM().Cadre(IdX(journal))) << " instead of " << Place(cadre) << "; " << Etat();
        EXPECT_TRUE(e2e::DonnerClavier(m)) << Etat();
        AttendreRetour();
    }

    QPointer<QWidget> FFocus;
};

// Ctrl+O: the file dialog; in it a name that is not there, Qt's own box
// (neither the program's dialog run nor its boxes); then a file of no format
// the program reads: the program's box, once the dialog is gone.
TEST_F(PremierPlan, OuvrirEtLesBoitesQuiEnViennent)
{
    const QString absent = e2e::Racine() + QStringLiteral("/absent.dv5");
    const QString notes = e2e::Racine() + QStringLiteral("/notes.txt");
    ASSERT_TRUE(e2e::EcrireOctets(notes, "notes\n"));
    bool boiteQt = false;
    bool boiteProgramme = false;
    QuandModal([&](QWidget& ouvrir) {
        AttendreDevant(ouvrir, "the Open dialog");
        e2e::CapturerEcran(QStringLiteral("premierplan_ouvrir"));
        auto* nom = ouvrir.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nom, nullptr);
        QuandModal([&](QWidget& boite) {
            boiteQt = true;
            AttendreDevant(boite, "Qt's box in the Open dialog");
            e2e::CapturerEcran(QStringLiteral("premierplan_boiteqt"));
            Repondre(boite);
        });
        Saisir(*nom, absent);
        AttendreDevant(ouvrir, "the Open dialog after Qt's box");
        QuandModal([&](QWidget& boite) {
            boiteProgramme = true;
            AttendreDevant(boite, "the program's box after the Open dialog");
            Repondre(boite);
        });
        Saisir(*nom, notes);
    });
    Touche(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(boiteQt);
    EXPECT_TRUE(boiteProgramme);
    AttendreRetour();
}

// Ctrl+P: the program's print dialog, and what its "Configurer" opens (the
// printer's dialog, or the box that says there is no printer).
TEST_F(PremierPlan, ImprimerEtSaConfiguration)
{
    bool dedans = false;
    QuandModal([&](QWidget& imprimer) {
        AttendreDevant(imprimer, "the print dialog");
        auto* configurer = imprimer.findChild<QPushButton*>(QStringLiteral("Btn4"));
        ASSERT_NE(configurer, nullptr);
        MontrerPage(*configurer);
        QuandModal([&](QWidget& modale) {
            dedans = true;
            AttendreDevant(modale, "what the print dialog's Configurer opens");
            Repondre(modale);
        });
        QTest::mouseClick(configurer, Qt::LeftButton);
        AttendreDevant(imprimer, "the print dialog after its Configurer");
        Repondre(imprimer);
    });
    Touche(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(dedans);
    AttendreRetour();
}

// Tools > Options: the dialog, its question before it resets every option
// (a box of the program from a dialog), and a colour of its colours page
// (Qt's colour dialog from a dialog).
TEST_F(PremierPlan, OptionsSaQuestionEtSesCouleurs)
{
    bool question = false;
    bool couleurs = false;
    QuandModal([&](QWidget& options) {
        AttendreDevant(options, "the Options dialog");
        auto* initialiser = options.findChild<QPushButton*>(QStringLiteral("BtnInitialiser"));
        auto* couleur = options.findChild<QWidget*>(QStringLiteral("Couleur0"));
        ASSERT_TRUE(initialiser && couleur);
        QuandModal([&](QWidget& boite) {
            question = true;
            AttendreDevant(boite, "the question of Options' Initialiser");
            e2e::CapturerEcran(QStringLiteral("premierplan_question"));
            Repondre(boite);
        });
        QTest::mouseClick(initialiser, Qt::LeftButton);
        AttendreDevant(options, "the Options dialog after its question");
        MontrerPage(*couleur);
        QuandModal([&](QWidget& choix) {
            couleurs = true;
            AttendreDevant(choix, "the colour dialog of Options");
            Repondre(choix);
        });
        QTest::mouseClick(couleur, Qt::LeftButton, {}, couleur->rect().center());
        AttendreDevant(options, "the Options dialog after its colour dialog");
        Repondre(options);
    });
    ASSERT_TRUE(e2e::CliquerMenu(QStringLiteral("ComOption")));
    EXPECT_TRUE(question);
    EXPECT_TRUE(couleurs);
    AttendreRetour();
}

// The journal's own "Imprimer": Qt's print dialog, opened from the journal
// itself.
TEST_F(PremierPlan, ImprimerLeJournal)
{
    auto* imprimer = FenetreJournal()->findChild<QPushButton*>(QStringLiteral("BtnImprimer"));
    ASSERT_TRUE(imprimer && imprimer->isEnabled());
    bool vu = false;
    QuandModal([&](QWidget& dialogue) {
        vu = true;
        AttendreDevant(dialogue, "the journal's print dialog");
        e2e::CapturerEcran(QStringLiteral("premierplan_impressionjournal"));
        Repondre(dialogue);
    });
    QTest::mouseClick(imprimer, Qt::LeftButton);
    EXPECT_TRUE(vu);
    AttendreRetour();
}

// While the Open dialog waits, the user goes to another program: nothing of
// this program stays above it. Back through the task bar, by the main
// window's button or the journal's, the dialog is in front again and has the
// keys.
TEST_F(PremierPlan, UnAutreProgrammePuisLeRetour)
{
    bool vu = false;
    QuandModal([&](QWidget& ouvrir) {
        vu = true;
        AttendreDevant(ouvrir, "the Open dialog");
        QProcess autre;
        autre.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("900x700+100+100"),
                                                 QStringLiteral("Un autre programme")});
        // Its window, once shown, clicked in the task bar.
        quint32 fenetreAutre = 0;
        EXPECT_TRUE(Attendre([&] {
            for (const quint32 id : WM().Pile())
                if (NomFenetre(id).rfind("0x", 0) == 0)
                    fenetreAutre = id;
            return fenetreAutre != 0;
        })) << "the other program shows no window: "
            << Etat();
        WM().Activer(fenetreAutre);
        EXPECT_TRUE(Attendre([&] {
            const std::vector<quint32> pile = WM().Pile();
            return fenetreAutre && !pile.empty() && pile.back() == fenetreAutre && WM().Active() == fenetreAutre;
        })) << "the other program is not in front: "
            << Etat();
        e2e::CapturerEcran(QStringLiteral("premierplan_autreprogramme"));
        WM().Activer(IdX(&Fenetre()));
        AttendreDevant(ouvrir, "the Open dialog, back by the main window's button");
        WM().Activer(IdX(FenetreJournal()));
        AttendreDevant(ouvrir, "the Open dialog, back by the journal's button");
        autre.kill();
        autre.waitForFinished();
        Repondre(ouvrir);
    });
    Touche(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(vu);
    AttendreRetour();
}

/// The journal is above the dialog `modale`, and the user can work in it:
/// activated as a click on it activates it, it keeps the keys (a window a
/// modal dialog holds gives them back to the dialog at once). Then the
/// dialog is activated again, as a click on it does.
void JournalDessusEtLibre(QWidget& modale, const char* quoi)
{
    QWidget* journal = FenetreJournal();
    EXPECT_TRUE(Attendre(
        [&] {
            const std::vector<quint32> pile = WM().Pile();
            return journal->isVisible() && Rang(pile, journal) > Rang(pile, &modale) && Rang(pile, &modale) >= 0
                   && QApplication::activeWindow() == &modale && WM().Active() == IdX(&modale);
        },
        20000))
        << quoi << ": the journal is not above the dialog, or took its keys: " << Etat();
    // What the window manager told the program before is taken in first: a
    // window manager that gave the keys to the main window, held by the
    // dialog, has the program ask for them for the dialog.
    QGuiApplication::sync();
    WM().Activer(IdX(journal));
    EXPECT_TRUE(
        Attendre([&] { return WM().Active() == IdX(journal) && QApplication::activeWindow() == journal; }, 20000))
        << quoi << ": the journal cannot be used: " << Etat();
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeWindow(), journal) << quoi << ": the dialog took the keys back: " << Etat();
    WM().Activer(IdX(&modale));
    EXPECT_TRUE(Attendre([&] { return QApplication::activeWindow() == &modale; }, 20000)) << Etat();
}

// The journal closed, a report comes while a dialog waits: the journal comes
// up above the dialog, which keeps the keys, and is above the main window
// once the dialog is gone.
TEST_F(PremierPlan, UnRapportPendantUnDialogue)
{
    QWidget* journal = FenetreJournal();
    QTest::mouseClick(journal->findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return !journal->isVisible(); }));
    bool vu = false;
    QuandModal([&](QWidget& options) {
        vu = true;
        AttendreDevant(options, "the Options dialog");
        Journal.Afficher();
        JournalDessusEtLibre(options, "a report while the Options dialog waits");
        Repondre(options);
    });
    ASSERT_TRUE(e2e::CliquerMenu(QStringLiteral("ComOption")));
    EXPECT_TRUE(vu);
    AttendreRetour();
}

// The journal asked for from a dialog's button comes up above the dialog,
// where the user reads it, scrolls it and closes it; once the dialog is
// gone it is above the main window again. Each route: the About box's
// "Ouvrir le Journal avec les informations" (a report that fills it), and
// the "Journal" button of "Modifier le schéma" (the journal as it is).
TEST_F(PremierPlan, LeJournalDemandeDepuisUnDialogue)
{
    struct Cas
    {
        const char* Commande;
        const char* Bouton;
        const char* Quoi;
    };
    for (const Cas& cas : {Cas{"ComAPropos", "BitBtn9", "À propos > Ouvrir le Journal avec les informations"},
                           Cas{"M344", "BitBtn1", "Modifier le schéma > Symbole > Journal"}}) {
        SCOPED_TRACE(cas.Quoi);
        bool vu = false;
        QuandModal([&](QWidget& dialogue) {
            vu = true;
            AttendreDevant(dialogue, cas.Quoi);
            auto* bouton = dialogue.findChild<QPushButton*>(QLatin1String(cas.Bouton));
            ASSERT_NE(bouton, nullptr);
            MontrerPage(*bouton);
            QTest::mouseClick(bouton, Qt::LeftButton);
            JournalDessusEtLibre(dialogue, cas.Quoi);
            e2e::CapturerEcran(QStringLiteral("premierplan_journaldialogue"));
            Repondre(dialogue);
        });
        ASSERT_TRUE(e2e::CliquerMenu(QLatin1String(cas.Commande)));
        EXPECT_TRUE(vu);
        AttendreRetour();
    }
}

/// The journal is shown with its frame and its window where `cadre` and
/// `client` say, as the window manager has them.
bool JournalA(const QRect& cadre, const QRect& client)
{
    const quint32 id = IdX(FenetreJournal());
    return id && WM().Cadre(id) == cadre && WM().Client(id) == client;
}

// The user moves and sizes the journal; it keeps that place and size through
// every route that shows it: asked for from a dialog, three times each, and
// closed with its "&Fermer", then shown again by the key P, by Fenêtre >
// Afficher le journal and by a new report. The placement saved at the end is
// that one too (main() reads it).
TEST_F(PremierPlan, LeJournalGardeLaPlaceQueLUtilisateurLuiADonnee)
{
    QWidget* journal = FenetreJournal();
    const QRect voulue(240, 160, 900, 560);
    WM().Placer(IdX(journal), voulue);
    ASSERT_TRUE(Attendre([&] {
        const quint32 id = IdX(journal);
        return WM().Cadre(id).topLeft() == voulue.topLeft() && WM().Client(id).size() == voulue.size()
               && journal->pos() == voulue.topLeft() && journal->size() == voulue.size();
    })) << "the journal was not moved: frame "
        << Place(WM().Cadre(IdX(journal)));
    const QRect cadre = WM().Cadre(IdX(journal));
    const QRect client = WM().Client(IdX(journal));
    const auto verifier = [&](const std::string& quoi) {
        EXPECT_TRUE(Attendre([&] { return JournalA(cadre, client); }))
            << quoi << ": the journal's frame is at " << Place(WM().Cadre(IdX(journal))) << ", its window at "
            << Place(WM().Client(IdX(journal))) << " instead of " << Place(cadre) << ", " << Place(client);
    };
    struct Cas
    {
        const char* Commande;
        const char* Bouton;
        const char* Quoi;
    };
    for (int fois = 1; fois <= 3; ++fois)
        for (const Cas& cas : {Cas{"ComAPropos", "BitBtn9", "À propos > Ouvrir le Journal avec les informations"},
                               Cas{"M344", "BitBtn1", "Modifier le schéma > Symbole > Journal"}}) {
            const std::string quoi = std::string(cas.Quoi) + ", time " + std::to_string(fois);
            QuandModal([&](QWidget& dialogue) {
                AttendreDevant(dialogue, cas.Quoi);
                auto* bouton = dialogue.findChild<QPushButton*>(QLatin1String(cas.Bouton));
                ASSERT_NE(bouton, nullptr);
                MontrerPage(*bouton);
                QTest::mouseClick(bouton, Qt::LeftButton);
                JournalDessusEtLibre(dialogue, cas.Quoi);
                verifier(quoi + ", above the dialog");
                Repondre(dialogue);
            });
            ASSERT_TRUE(e2e::CliquerMenu(QLatin1String(cas.Commande)));
            AttendreRetour();
            verifier(quoi + ", the dialog closed");
        }
    e2e::CapturerEcran(QStringLiteral("premierplan_journalplace"));
    // Each route, and the window it leaves the keys in: the main window,
    // but for the journal the user asked for.
    struct Route
    {
        const char* Quoi;
        std::function<void()> Geste;
        bool JournalActif;
    };
    const Route routes[] = {{"the key P", [] { e2e::Touche(Qt::Key_P); }, false},
                            {"Fenêtre > Afficher le journal",
                             [] { ASSERT_TRUE(e2e::CliquerMenu(QStringLiteral("M46"))); }, true},
                            {"a new report", [] { ASSERT_TRUE(e2e::CliquerMenu(QStringLiteral("M420"))); }, false}};
    for (const Route& route : routes) {
        const quint32 id = IdX(journal);
        QTest::mouseClick(journal->findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
        // Closed for the window manager too before it is shown again.
        ASSERT_TRUE(Attendre([&] { return !journal->isVisible() && !Geree(id); })) << route.Quoi << ": " << Etat();
        // The keys are back in the main window, the journal shown by
        // Fenêtre > Afficher le journal (the active window then) included.
        EXPECT_TRUE(Attendre([&] {
            return WM().Active() == IdX(&Fenetre()) && QApplication::activeWindow() == &Fenetre();
        })) << "closed before "
            << route.Quoi << ": the main window does not have the keys: " << Etat();
        route.Geste();
        ASSERT_TRUE(Attendre([&] { return journal->isVisible(); })) << route.Quoi;
        // The program has taken in the show before the journal is closed
        // again.
        QWidget* cles = route.JournalActif ? journal : &Fenetre();
        EXPECT_TRUE(Attendre([&] { return WM().Active() == IdX(cles) && QApplication::activeWindow() == cles; }))
            << "shown by " << route.Quoi << ": " << NomFenetre(IdX(cles)) << " does not have the keys: " << Etat();
        verifier(std::string("closed, then shown by ") + route.Quoi);
    }
    PlaceJournalLaissee() = {QRect(cadre.topLeft(), client.size()), NomFichierIni(4)};
    EXPECT_TRUE(e2e::DonnerClavier(Fenetre())) << Etat();
    AttendreRetour();
}

// The journal minimised from its own frame goes alone; brought back from the
// task bar or by the key P, it is where it was, above the main window.
TEST_F(PremierPlan, LeJournalSeMinimiseSeul)
{
    const std::vector<std::pair<const char*, std::function<void()>>> retours = {
        {"its button in the task bar", [] { WM().Activer(IdX(FenetreJournal())); }},
        {"the key P in the main window", [] { e2e::Touche(Qt::Key_P); }}};
    for (const auto& [quoi, retour] : retours)
        MinimiserLeJournalSeul(quoi, retour);
}

// The main window minimised takes the journal and the tool windows with it;
// back from the task bar, they all come back, the journal where it was (in
// its normal state, or maximised by its own button), above the main window,
// which has the keys. The journal is on its own again: its frame minimises it
// alone.
TEST_F(PremierPlan, LaFenetrePrincipaleMinimiseeEmmeneLeJournal)
{
    QWidget* journal = FenetreJournal();
    TMDI& m = Fenetre();
    const QRect cadre = WM().Cadre(IdX(journal));
    for (const bool maximise : {false, true}) {
        SCOPED_TRACE(maximise ? "the journal maximised" : "the journal in its normal state");
        if (maximise) {
            WM().Maximiser(IdX(journal), true);
            ASSERT_TRUE(Attendre([&] { return WM().Maximisee(IdX(journal)) && journal->isMaximized(); }))
                << "the journal is not maximised: " << Etat();
        }
        const QRect avant = WM().Cadre(IdX(journal));
        MinimiserPuisRendre({&m, journal, m.ToolFol, m.ToolSym});
        EXPECT_TRUE(Attendre([&] {
            return WM().Cadre(IdX(journal)) == avant && WM().Maximisee(IdX(journal)) == maximise
                   && journal->isMaximized() == maximise;
        })) << "the journal's frame is at "
            << Place(WM().Cadre(IdX(journal))) << " instead of " << Place(avant)
            << (WM().Maximisee(IdX(journal)) ? ", maximised" : ", not maximised");
        AttendreRetour();
        AttendreJournalDessus("the program back");
        if (maximise) {
            WM().Maximiser(IdX(journal), false);
            EXPECT_TRUE(Attendre([&] {
                return !WM().Maximisee(IdX(journal)) && !journal->isMaximized() && WM().Cadre(IdX(journal)) == cadre;
            })) << "the journal given back its normal size is at "
                << Place(WM().Cadre(IdX(journal))) << " instead of " << Place(cadre);
            EXPECT_TRUE(e2e::DonnerClavier(m)) << Etat();
            AttendreRetour();
        }
    }
    MinimiserLeJournalSeul("after the program went and came back", [] { e2e::Touche(Qt::Key_P); });
}

// The main window, maximised at the start, given back its normal size with its
// frame's button: its whole frame is on the screen, as the window manager
// says it framed it (_NET_FRAME_EXTENTS), the title bar with its buttons
// first. Maximised again, it covers the screen as before.
TEST_F(PremierPlan, LaFenetrePrincipaleRendueResteALEcran)
{
    TMDI& m = Fenetre();
    const quint32 id = IdX(&m);
    const QRect ecran = m.screen()->availableGeometry();
    // The window manager's maximising done, its frame across the screen.
    ASSERT_TRUE(
        Attendre([&] { return WM().Maximisee(id) && m.isMaximized() && WM().Cadre(id).width() >= ecran.width(); },
                 20000))
        << "the main window is not maximised at the start: its frame at " << Place(WM().Cadre(id));
    const QRect maximisee = WM().Cadre(id);
    WM().Maximiser(id, false);
    EXPECT_TRUE(Attendre([&] {
        const QRect cadre = WM().CadreAnnonce(id);
        return !WM().Maximisee(id) && !m.isMaximized() && cadre.isValid() && cadre == WM().Cadre(id)
               && cadre.top() >= ecran.top() && ecran.contains(cadre);
    })) << "given back its normal size, the main window's frame is at "
        << Place(WM().CadreAnnonce(id)) << " (its frame window " << Place(WM().Cadre(id))
        << "), the screen's work area " << Place(ecran) << (WM().Maximisee(id) ? ", still maximised" : "");
    e2e::CapturerEcran(QStringLiteral("premierplan_principalerendue"));
    WM().Maximiser(id, true);
    EXPECT_TRUE(Attendre([&] { return WM().Maximisee(id) && m.isMaximized() && WM().Cadre(id) == maximisee; }))
        << "maximised again, the main window's frame is at " << Place(WM().Cadre(id)) << " instead of "
        << Place(maximisee);
    EXPECT_TRUE(e2e::DonnerClavier(m)) << Etat();
    AttendreRetour();
}

/// Lets in the events a piece of work lets in at a turn of the wait window
/// (`drapeaux`) until the condition holds, 20 s at most.
template <class F>
bool PendantLeTravail(F condition, QEventLoop::ProcessEventsFlags drapeaux)
{
    const QDeadlineTimer limite(20000);
    while (!condition()) {
        if (limite.hasExpired())
            return false;
        QCoreApplication::processEvents(drapeaux, 5);
        QThread::msleep(2);
    }
    return true;
}

/// Ctrl+O, the document chosen in the file dialog: it is read behind the wait
/// window, and at the wait window's first turn `auPremierTour` runs with the
/// events that turn lets in, as a user acts while the work goes on.
void Ouvrir(const QString& document, const std::function<void(QEventLoop::ProcessEventsFlags)>& auPremierTour)
{
    bool vu = false;
    bool tour = false;
    const TGardeService<void(QEventLoop::ProcessEventsFlags)> garde(ServiceTourAttente(),
                                                                    [&](QEventLoop::ProcessEventsFlags drapeaux) {
                                                                        QCoreApplication::processEvents(drapeaux);
                                                                        // Once: the wait window's clock turns it again
                                                                        // meanwhile.
                                                                        if (!std::exchange(tour, true))
                                                                            auPremierTour(drapeaux);
                                                                    });
    QuandModal([&](QWidget& ouvrir) {
        vu = true;
        AttendreDevant(ouvrir, "the Open dialog");
        e2e::ChoisirFichier(static_cast<QDialog&>(ouvrir), document);
    });
    e2e::Touche(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(vu);
    EXPECT_TRUE(tour) << "no wait window while " << document.toStdString() << " was read";
    EXPECT_TRUE(Attendre([&] { return e2e::Editeur() && e2e::Editeur()->Sch->FileName == document; }))
        << document.toStdString() << " is not open";
}

// The user minimises the program while a document is read behind the wait
// window, and brings it back from the task bar once the read is over: the
// journal comes back with the main window, and its frame minimises it alone
// again (the key P brings it back). The next read shows the wait window in
// front of the program, the program on screen.
TEST_F(PremierPlan, UneLectureMinimiseeNeLaissePasLeProgrammeMinimise)
{
    TMDI& m = Fenetre();
    QWidget* journal = FenetreJournal();
    ASSERT_NE(Wait, nullptr);
    const QRect cadre = WM().Cadre(IdX(journal));
    QStringList documents;
    for (const char* nom : {"/lecture1.dv5", "/lecture2.dv5"}) {
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = e2e::Racine() + QLatin1String(nom);
        s->EcrireFichier();
        documents << s->FileName;
    }

    // At the first turn of the wait window, once the window manager shows
    // it, the user minimises the main window; the read goes on.
    Ouvrir(documents[0], [&](QEventLoop::ProcessEventsFlags drapeaux) {
        EXPECT_TRUE(PendantLeTravail([] { return Geree(Wait); }, drapeaux)) << Etat();
        WM().Minimiser(IdX(&m));
        EXPECT_TRUE(PendantLeTravail(
            [&] {
                return m.isMinimized() && Wait->isMinimized() && Minimisees({&m, journal, Wait}, true);
            },
            drapeaux))
            << "the program is not minimised: " << EtatsMinimises({&m, journal, Wait});
    });
    ASSERT_FALSE(Wait->isVisible());
    WM().Activer(IdX(&m));
    EXPECT_TRUE(Attendre([&] {
        return Minimisees({&m, journal}, false) && !journal->isMinimized() && WM().Cadre(IdX(journal)) == cadre;
    })) << "the journal did not come back with the main window: "
        << EtatsMinimises({&m, journal}) << " its frame at " << Place(WM().Cadre(IdX(journal)));
    EXPECT_TRUE(e2e::DonnerClavier(m)) << Etat();
    ASSERT_TRUE(Attendre([&] { return QApplication::activeWindow() == &m && WM().Active() == IdX(&m); })) << Etat();
    FFocus = QApplication::focusWidget();
    MinimiserLeJournalSeul("after a minimised read", [] { e2e::Touche(Qt::Key_P); });

    Ouvrir(documents[1], [&](QEventLoop::ProcessEventsFlags drapeaux) {
        EXPECT_TRUE(PendantLeTravail(
            [&] {
                const std::vector<quint32> pile = WM().Pile();
                return !pile.empty() && pile.back() == IdX(Wait) && Minimisees({&m, journal, Wait}, false);
            },
            drapeaux))
            << "the next read: the wait window is not in front of the program on screen: "
            << EtatsMinimises({&m, journal, Wait}) << Etat();
    });
    EXPECT_TRUE(Attendre([&] { return Minimisees({&m, journal}, false); })) << EtatsMinimises({&m, journal});
    // The documents read are closed: the next tests work on a new one.
    for (TChild* c : m.Childs())
        if (documents.contains(c->Sch->FileName))
            for (QWidget* w = c->parentWidget(); w; w = w->parentWidget())
                if (auto* fenetre = qobject_cast<QMdiSubWindow*>(w)) {
                    fenetre->close();
                    break;
                }
    EXPECT_TRUE(Attendre([&] {
        const QList<TChild*> ouverts = m.Childs();
        return std::none_of(ouverts.begin(), ouverts.end(),
                            [&](const TChild* c) { return documents.contains(c->Sch->FileName); });
    }));
    EXPECT_TRUE(e2e::DonnerClavier(m)) << Etat();
    FFocus = nullptr;
    EXPECT_TRUE(Attendre([&] { return QApplication::activeWindow() == &m && WM().Active() == IdX(&m); })) << Etat();
}

// The program minimised and brought back while a window is in front of the
// journal: the window manager's unmapping and mapping of the windows are not
// the program's own hide and show, and change nothing of what is in front.
// The wait window, a window in front that is not modal: the journal comes
// back with the program, in sight under the wait window, and stays on top
// again once the work is over. The journal above the dialog that asked for
// it: it is above the dialog and usable still, stays above it when the
// dialog is activated, and stays on top again once the dialog is gone.
TEST_F(PremierPlan, LeProgrammeMinimiseEtRenduSousUneFenetreDevant)
{
    QWidget* journal = FenetreJournal();
    TMDI& m = Fenetre();
    ASSERT_NE(Wait, nullptr);
    Wait->ShowWithText(QStringLiteral("Lecture"), true, false);
    EXPECT_TRUE(Attendre([&] { return IdX(Wait) && !WM().AuDessus(IdX(journal)); })) << Etat();
    MinimiserPuisRendre({&m, journal, m.ToolFol, m.ToolSym, Wait});
    EXPECT_TRUE(Attendre([&] {
        const std::vector<quint32> pile = WM().Pile();
        return !pile.empty() && pile.back() == IdX(Wait) && EnVue(pile, *Wait);
    })) << "the wait window back is not in front, the journal in sight: "
        << Etat();
    Wait->hide();
    EXPECT_TRUE(e2e::DonnerClavier(m)) << Etat();
    AttendreRetour();
    AttendreJournalDessus("the wait window gone");

    bool vu = false;
    QuandModal([&](QWidget& dialogue) {
        vu = true;
        AttendreDevant(dialogue, "Modifier le schéma");
        auto* bouton = dialogue.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        ASSERT_NE(bouton, nullptr);
        MontrerPage(*bouton);
        QTest::mouseClick(bouton, Qt::LeftButton);
        JournalDessusEtLibre(dialogue, "the journal asked for from Modifier le schéma");
        MinimiserPuisRendre({&m, &dialogue, journal});
        JournalDessusEtLibre(dialogue, "the program back");
        QTest::qWait(300);
        const std::vector<quint32> pile = WM().Pile();
        EXPECT_GT(Rang(pile, journal), Rang(pile, &dialogue))
            << "the dialog activated went above the journal: " << Etat();
        Repondre(dialogue);
    });
    ASSERT_TRUE(e2e::CliquerMenu(QStringLiteral("M344")));
    EXPECT_TRUE(vu);
    AttendreRetour();
    AttendreJournalDessus("the dialog gone");
}

// A window in front shown and closed again and again (as the wait window
// is): each time the journal gives way to it and stays on top again after,
// and the program keeps one watch of the window's end, not one per show.
TEST_F(PremierPlan, UneFenetreDevantMontreeSouvent)
{
    class TFenetre final : public QDialog
    {
    public:
        using QDialog::QDialog;
        int Veilles() const { return receivers(SIGNAL(destroyed(QObject*))); }
    };
    QWidget* journal = FenetreJournal();
    TFenetre fenetre(&Fenetre());
    fenetre.setWindowTitle(QStringLiteral("Devant"));
    int veilles = 0;
    for (int fois = 1; fois <= 4; ++fois) {
        fenetre.show();
        EXPECT_TRUE(Attendre([&] { return IdX(&fenetre) && !WM().AuDessus(IdX(journal)); }, 20000))
            << "time " << fois << ": the journal still stays on top: " << Etat();
        fenetre.hide();
        EXPECT_TRUE(Attendre([&] { return WM().AuDessus(IdX(journal)) && DessusPrincipale(); }, 20000))
            << "time " << fois << ": the journal does not stay on top again: " << Etat();
        if (fois == 1)
            veilles = fenetre.Veilles();
    }
    EXPECT_EQ(fenetre.Veilles(), veilles) << "watches of the window's end after its first show and after its fourth";
    EXPECT_TRUE(e2e::DonnerClavier(Fenetre())) << Etat();
    AttendreRetour();
}

// "Liste des objets" (F8) builds its list behind the wait window while it
// comes up: it opens in front of the journal all the same.
TEST_F(PremierPlan, UneListeConstruiteEnSOuvrant)
{
    bool vu = false;
    QuandModal([&](QWidget& liste) {
        vu = true;
        AttendreDevant(liste, "Liste des objets");
        e2e::CapturerEcran(QStringLiteral("premierplan_listeobjets"));
        Repondre(liste);
    });
    Touche(Qt::Key_F8, Qt::NoModifier);
    EXPECT_TRUE(vu);
    AttendreRetour();
}

// The symbol placing dialog, a window the user works in beside the
// document, opens in front of the journal and has the keys; once closed, the
// journal is above the main window again.
TEST_F(PremierPlan, LeDialogueDePlacementDevantLeJournal)
{
    ASSERT_TRUE(e2e::Cliquer(QStringLiteral("dxBB300")));
    QWidget* placer = nullptr;
    ASSERT_TRUE(Attendre([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"TDlg100" && w->isVisible())
                placer = w;
        return placer != nullptr;
    }));
    EXPECT_TRUE(Attendre(
        [&] {
            const std::vector<quint32> pile = WM().Pile();
            return !pile.empty() && pile.back() == IdX(placer) && QApplication::activeWindow() == placer;
        },
        20000))
        << "the placing dialog is not in front: " << Etat();
    QTest::mouseClick(placer->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return !placer->isVisible(); }));
    EXPECT_TRUE(e2e::DonnerClavier(Fenetre())) << Etat();
    AttendreRetour();
}

// A long piece of work behind the wait window, and the user minimises the
// program meanwhile: the work still runs, and nothing told once the program
// is free comes in the middle of it; it comes once the work is over.
TEST_F(PremierPlan, UneAttenteMinimiseeResteUnTravail)
{
    ASSERT_NE(Wait, nullptr);
    Wait->ShowWithText(QStringLiteral("Lecture"), true, false);
    ASSERT_TRUE(TravailEnCours());
    // Above the journal and the tool windows, which stay in sight.
    EXPECT_TRUE(Attendre([&] {
        const std::vector<quint32> pile = WM().Pile();
        return !pile.empty() && pile.back() == IdX(Wait) && EnVue(pile, *Wait);
    })) << "the wait window is not in front: "
        << Etat();
    bool dit = false;
    AnnoncerQuandLibre(nullptr, TGenreRapport::Boite, [&] { dit = true; });
    WM().Minimiser(IdX(&Fenetre()));
    EXPECT_TRUE(Attendre([&] { return Fenetre().isMinimized() && Wait->isMinimized(); }, 20000))
        << "the program is not minimised: " << Etat();
    QTest::qWait(600);
    EXPECT_TRUE(TravailEnCours()) << "the minimised wait window no longer marks the work";
    EXPECT_FALSE(dit) << "told in the middle of the work";
    WM().Activer(IdX(&Fenetre()));
    EXPECT_TRUE(Attendre([&] { return !Fenetre().isMinimized(); }, 20000)) << Etat();
    EXPECT_FALSE(dit);
    Wait->hide();
    EXPECT_FALSE(TravailEnCours());
    EXPECT_TRUE(Attendre([&] { return dit; }));
    AttendreRetour();
}

// "Créer un fichier CIR" on a document never saved: its Save As first.
TEST_F(PremierPlan, NetlistDUnDocumentJamaisEnregistre)
{
    bool vu = false;
    QuandModal([&](QWidget& sauver) {
        vu = true;
        AttendreDevant(sauver, "the Save As of Créer un fichier CIR");
        Repondre(sauver);
    });
    ASSERT_TRUE(e2e::CliquerMenu(QStringLiteral("M460")));
    EXPECT_TRUE(vu);
    AttendreRetour();
}

// A box of the program that says to look at the journal: the journal is in
// sight beside it, above the main window. Here "Créer une netlist - Format
// Calay" on a document without a wire, once its Save As gave it a name (last
// of the tests: the document keeps its name).
TEST_F(PremierPlan, UneBoiteQuiEnvoieAuJournal)
{
    ASSERT_EQ(e2e::Editeur()->Sch->ListF.Count(), 0);
    bool boite = false;
    QuandModal([&](QWidget& sauver) {
        AttendreDevant(sauver, "the Save As of the Calay netlist");
        auto* nom = sauver.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nom, nullptr);
        QuandModal([&](QWidget& modale) {
            boite = true;
            AttendreDevant(modale, "the Calay box");
            auto* b = qobject_cast<QMessageBox*>(&modale);
            EXPECT_TRUE(b && b->text().contains(QStringLiteral("Consulter le Journal")))
                << (b ? b->text().toStdString() : std::string(modale.metaObject()->className()));
            e2e::CapturerEcran(QStringLiteral("premierplan_boitejournal"));
            Repondre(modale);
        });
        Saisir(*nom, e2e::Racine() + QStringLiteral("/calay.dv5"));
    });
    ASSERT_TRUE(e2e::CliquerMenu(QStringLiteral("dxBB455")));
    EXPECT_TRUE(boite);
    AttendreRetour();
}

// The user shows the journal and closes the main window with its frame's
// button: the program ends, though the journal, a window of its own that
// its frame minimises alone, was still on screen.
TEST(Fermeture, LeProgrammeFinitAvecSaFenetrePrincipale)
{
    const TFermetureVue& vu = FermetureVue();
    ASSERT_TRUE(vu.FermetureDemandee) << "the main window never came, or there is no window manager";
    EXPECT_TRUE(vu.JournalMontre);
    EXPECT_TRUE(vu.FinieSeule) << "the program still ran 30 s after its main window was closed";
}

// A start from a simulation program's link ("-ostrune") on a document without
// a wire, the question about the documents' association still to ask: one box
// at a time. The netlist's box first; the question only once it is answered.
TEST(DemarrageOstrune, UneBoiteALaFois)
{
    const TDemarrageVu& vu = DemarrageVu();
    ASSERT_TRUE(vu.DocumentEcrit);
    ASSERT_GE(vu.Boites.size(), 2) << vu.Boites.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(vu.Boites[0].contains(QStringLiteral("CIR"))) << vu.Boites[0].toStdString();
    EXPECT_TRUE(vu.Boites[1].contains(QStringLiteral("associer"))) << vu.Boites[1].toStdString();
    EXPECT_EQ(vu.EnMemeTempsAuPlus, 1) << "boxes on screen at once; in order: "
                                       << vu.Boites.join(QStringLiteral(" | ")).toStdString();
}

/// `fenetre` has the keys: it is the window manager's active window and the
/// program's, and the widget that has the keys is in it.
bool AClavier(const QWidget* fenetre)
{
    const QWidget* focus = QApplication::focusWidget();
    return IdX(fenetre) && WM().Active() == IdX(fenetre) && QApplication::activeWindow() == fenetre && focus
           && focus->window() == fenetre;
}

/// `fenetre` gets the keys (20 s at most) and still has them a second and a
/// half later, when whatever the window manager and the program do about it
/// is done.
::testing::AssertionResult GardeLeClavier(const QWidget* fenetre)
{
    const std::string nom = NomFenetre(IdX(fenetre));
    if (!Attendre([&] { return AClavier(fenetre); }, 20000))
        return ::testing::AssertionFailure() << nom << " does not get the keys: " << Etat();
    QTest::qWait(1500);
    if (!Attendre([&] { return AClavier(fenetre); }, 1000))
        return ::testing::AssertionFailure() << nom << " lost the keys: " << Etat();
    return ::testing::AssertionSuccess();
}

// A start with both tool windows shown by the options and a document on its
// command line: once the question about the documents' association is
// answered, with a click on « Non », with Escape or with Return (« Oui »: the
// association is written meanwhile), the keys are the main window's and stay
// there, and no tool window gets them even for a moment; so they are after a
// start without the question. Whatever the window manager does with the keys
// (icewm: it gives them to every window it maps, and to a tool window when a
// window in front goes). The window manager is held back while the wait
// window of the read goes and the question comes, as a loaded machine holds
// it. Without the question, the window manager gives the symbol window the
// keys as it maps it, then is held back a moment: the program's first request
// for the keys comes after that focus change and is dropped, and is made
// again.
TEST(ClavierDepart, ALaFenetrePrincipaleApresLesBoitesDuDepart)
{
    EXIGER_GESTIONNAIRE_FENETRES();
    const TClavierDepartVu& vu = ClavierDepartVu();
    ASSERT_TRUE(vu.DocumentEcrit);
    ASSERT_TRUE(vu.Reponse == TReponseDepart::SansQuestion || vu.QuestionRepondue) << "the question did not come";
    ASSERT_TRUE(vu.Reponse != TReponseDepart::SansQuestion || vu.FocusDonneAuMappage)
        << "the window manager could not be held back as it mapped the symbol window";
    TMDI& m = Fenetre();
    ASSERT_TRUE(Attendre([&] { return Geree(m.ToolFol) && Geree(m.ToolSym); }, 20000))
        << "the tool windows the start shows are not on screen: " << Etat();
    EXPECT_TRUE(GardeLeClavier(&m));
    if (TVeilleFocus* veille = vu.FocusOutils.get()) {
        const bool prete = veille->Prete();
        veille->Arreter();
        std::string recues;
        for (const quint32 id : veille->Recues())
            recues += " [" + NomFenetre(id) + "]";
        EXPECT_TRUE(prete) << "the keyboard's focus was not watched";
        EXPECT_EQ(recues, "") << "the question answered, tool windows got the keys";
    }
}

// In the first seconds after the start (and its question), a tool window the
// user chooses keeps the keys: the symbol window clicked on its title bar (a
// press no widget of the program gets) or on its button in a task bar (the
// window manager asked as a task bar or a pager asks it), the sheet window
// clicked in its list, and the window Alt+Tab goes to. The gestures are the X
// server's own, as a mouse and a keyboard make them. The first is made while
// the start still watches the keys: the title bar after « Non » and without
// the question, the task bar after Escape and « Oui ».
TEST(ClavierDepart, UneFenetreOutilChoisieLesGarde)
{
    EXIGER_GESTIONNAIRE_FENETRES();
    TMDI& m = Fenetre();
    ASSERT_TRUE(Attendre([&] { return AClavier(&m); }, 20000)) << Etat();
    const std::function<void()> barreDeTitre = [&] {
        const QRect cadre = WM().Cadre(IdX(m.ToolSym));
        const QRect client = WM().Client(IdX(m.ToolSym));
        ASSERT_TRUE(cadre.isValid() && client.top() > cadre.top()) << "no title bar above the symbol window";
        gestesx::Cliquer(QPoint(client.center().x(), (cadre.top() + client.top()) / 2));
    };
    const std::function<void()> barreDesTaches = [&] { WM().Activer(IdX(m.ToolSym)); };
    const std::function<void()> liste = [&] {
        QListWidget* l = m.ToolFol->LBToolFol;
        ASSERT_TRUE(l && l->count() == 2);
        // The active sheet's line: the panel flashes, the sheet stays.
        gestesx::Cliquer(l->viewport()->mapToGlobal(l->visualItemRect(l->item(0)).center()));
    };
    const TReponseDepart reponse = ClavierDepartVu().Reponse;
    const bool barreDAbord = reponse == TReponseDepart::Echap || reponse == TReponseDepart::Oui;
    const std::vector<std::tuple<const char*, QWidget*, std::function<void()>>> gestes = {
        {barreDAbord ? "its button in the task bar" : "its title bar clicked", m.ToolSym,
         barreDAbord ? barreDesTaches : barreDeTitre},
        {"clicked in its list", m.ToolFol, liste},
        {barreDAbord ? "its title bar clicked" : "its button in the task bar", m.ToolSym,
         barreDAbord ? barreDeTitre : barreDesTaches}};
    for (const auto& [quoi, outil, geste] : gestes) {
        geste();
        EXPECT_TRUE(GardeLeClavier(outil)) << quoi;
    }

    // Alt+Tab, the window manager held back a moment as a loaded machine
    // holds it: the X server gives it the keyboard at the press, and it reads
    // the keys once let go.
    EXPECT_TRUE(WM().Retenir(500)) << "the window manager could not be held back";
    gestesx::ToucheGestionnaire(0xffe9, 0xff09, [] { return WM().ClavierPris(); });
    QWidget* suivante = nullptr;
    ASSERT_TRUE(Attendre(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (IdX(w) && IdX(w) == WM().Active() && w != m.ToolSym)
                    suivante = w;
            return suivante != nullptr;
        },
        20000))
        << "Alt+Tab went to no other window: " << Etat();
    EXPECT_TRUE(GardeLeClavier(suivante)) << "gone to by Alt+Tab";
}

}  // namespace
