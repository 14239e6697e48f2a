// The frames of the windows the user keeps open beside the main window while
// working: the sheet and symbol tool windows, the symbol placing dialog, the
// journal, the wait window and the symbol library browser. No button of
// theirs takes the program away: asked to minimise one as its frame's button
// or the window manager's menu asks (WM_CHANGE_STATE to Iconic), the window
// manager leaves the main window on screen; the journal alone goes, as its
// own button minimises it. None but the journal offers a minimise or a
// maximise (_NET_WM_ALLOWED_ACTIONS). And the dialogs (Options, the placing
// dialog, a dialog of the menus, one on a document's object, the e-mail
// dialog), minimised with the program, come back where they were, as the
// user left them. Read from the window manager itself (openbox, or icewm with
// DRAVOLIN_WM): its stacking list, the windows' WM_STATE and _NET_WM_STATE,
// and the frames. Run by test_premierplan --cadres.

#include "gestionnairefenetres.h"
#include "programme.h"

#include "foundation/ui/wait.h"
#include "shell/mdi.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"
#include "support/ecranxvfb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using e2e::Attendre;
using e2e::Fenetre;
using e2e::Reste;

/// The program's top-level window of that object name.
QWidget* Haut(const char* nom)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nom))
            return w;
    return nullptr;
}

/// On screen for the window manager: held in the normal state (WM_STATE),
/// not minimised (_NET_WM_STATE_HIDDEN), in its stacking list; and not
/// minimised for the program either.
bool AEcran(const QWidget* w)
{
    const quint32 id = IdX(w);
    if (!id || !WM().Tenue(id) || WM().Iconique(id) || WM().Minimisee(id) || w->isMinimized())
        return false;
    const std::vector<quint32> pile = WM().Pile();
    return std::find(pile.begin(), pile.end(), id) != pile.end();
}

/// Minimised by the window manager, and for the program.
bool Minimisee(const QWidget* w)
{
    const quint32 id = IdX(w);
    return id && (WM().Iconique(id) || WM().Minimisee(id)) && w->isMinimized();
}

/// Maximised, both ways, for the window manager (_NET_WM_STATE) or for the
/// program.
bool Maximisee(const QWidget* w)
{
    const quint32 id = IdX(w);
    return id && (WM().Maximisee(id) || w->isMaximized());
}

std::string EtatDe(const QWidget* w)
{
    const quint32 id = IdX(w);
    if (!id)
        return "hidden";
    std::string t = WM().Iconique(id) ? "iconic" : WM().Tenue(id) ? "normal" : "not held";
    if (WM().Minimisee(id))
        t += ", hidden by the window manager";
    const std::vector<quint32> pile = WM().Pile();
    if (std::find(pile.begin(), pile.end(), id) == pile.end())
        t += ", not in its stacking list";
    if (w->isMinimized())
        t += ", minimised for the program";
    return t;
}

std::string Texte(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

/// Runs `essai` on the modal dialog a gesture opens (of the class `classe`
/// when one is named: the gesture answers those that come before it), from
/// inside its modal loop once the window manager holds it, then closes it
/// with Escape.
void DansLaModale(const std::function<bool()>& geste, const std::function<void(QWidget&)>& essai,
                  const char* classe = nullptr)
{
    bool vu = false;
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, &minuterie, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || (classe && !modale->inherits(classe)) || !IdX(modale) || !WM().Tenue(IdX(modale)))
            return;
        minuterie.stop();
        vu = true;
        const QPointer<QWidget> garde = modale;
        essai(*modale);
        if (!garde)
            return;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == garde ? focus : garde.data(), Qt::Key_Escape);
        if (!Attendre([&] { return !garde || !garde->isVisible(); }, 20000)) {
            ADD_FAILURE() << garde->objectName().toStdString() << " did not close with Escape";
            garde->close();
        }
    });
    minuterie.start(20);
    ASSERT_TRUE(geste());
    EXPECT_TRUE(vu) << "no modal dialog came";
    EXPECT_TRUE(Attendre([] { return !QApplication::activeModalWidget(); }, 20000));
}

/// The placing dialog shown by its command (N), once the window manager
/// holds it.
QWidget* MontrerPlacement()
{
    if (!e2e::Cliquer(QStringLiteral("dxBB300")))
        return nullptr;
    QWidget* placer = Haut("TDlg100");
    if (!placer || !Attendre([&] { return IdX(placer) && WM().Tenue(IdX(placer)); }, 20000))
        return nullptr;
    return placer;
}

void FermerPlacement(QWidget& placer)
{
    QTest::mouseClick(placer.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    EXPECT_TRUE(Attendre([&] { return !placer.isVisible(); }));
}

/// The program as the user works in it: a document, both tool windows and
/// the journal shown, the keys in the main window.
class Cadres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EXIGER_ECRAN_REEL();
        ASSERT_TRUE(GestionnaireFenetres() && WM().Pret())
            << (GestionnaireFenetres() ? WM().Erreur.toStdString() : std::string("no window manager"));
        TMDI& m = Fenetre();
        if (!e2e::Editeur()) {
            ASSERT_TRUE(e2e::Cliquer(QStringLiteral("ComFichierNouveauD")));
            ASSERT_TRUE(Attendre([] { return e2e::Editeur() != nullptr; }));
        }
        if (!m.ToolFol->isVisible())
            e2e::Touche(Qt::Key_F9);
        if (!m.ToolSym->isVisible())
            e2e::Touche(Qt::Key_F12);
        QWidget* journal = Haut("HTMLJournal");
        ASSERT_NE(journal, nullptr);
        if (!journal->isVisible())
            e2e::Touche(Qt::Key_P);
        ASSERT_TRUE(
            Attendre([&] { return AEcran(&m) && AEcran(m.ToolFol) && AEcran(m.ToolSym) && AEcran(journal); }, 20000))
            << "main window " << EtatDe(&m) << "; sheets " << EtatDe(m.ToolFol) << "; symbols " << EtatDe(m.ToolSym)
            << "; journal " << EtatDe(journal);
        ASSERT_TRUE(e2e::DonnerClavier(m));
    }
};

/// A window the user keeps open while working: how it is shown, tried
/// (`essai`, while the window manager holds it) and closed again.
struct TFenetreTravail
{
    const char* Nom;
    std::function<void(const std::function<void(QWidget&)>&)> Avec;
    /// Its own minimise button minimises it alone (the journal).
    bool SeMinimiseSeule = false;
    /// A dialog the user works in: shown, it has the keys.
    bool PrendLeClavier = false;
    /// The name of its screen capture.
    const char* Capture = nullptr;
};

// Each window the user keeps open while working, its frame asked to minimise
// it as its button asks: the main window stays on screen. The journal goes
// alone and comes back from the task bar; every other window stays too, and
// offers neither a minimise nor a maximise.
TEST_F(Cadres, UnCadreNeMinimisePasLeProgramme)
{
    TMDI& m = Fenetre();
    const std::vector<TFenetreTravail> fenetres = {
        {.Nom = "the sheet tool window", .Avec = [&](const auto& essai) { essai(*m.ToolFol); }},
        {.Nom = "the symbol tool window", .Avec = [&](const auto& essai) { essai(*m.ToolSym); }},
        {.Nom = "the placing dialog",
         .Avec =
             [](const auto& essai) {
                 QWidget* placer = MontrerPlacement();
                 ASSERT_NE(placer, nullptr) << "the placing dialog is not shown";
                 essai(*placer);
                 FermerPlacement(*placer);
             },
         .PrendLeClavier = true,
         .Capture = "cadres_placement"},
        {.Nom = "the journal", .Avec = [](const auto& essai) { essai(*Haut("HTMLJournal")); }, .SeMinimiseSeule = true},
        {.Nom = "the wait window",
         .Avec =
             [](const auto& essai) {
                 ASSERT_NE(Wait, nullptr);
                 Wait->ShowWithText(QStringLiteral("Lecture"), true, false);
                 ASSERT_TRUE(Attendre([] { return IdX(Wait) && WM().Tenue(IdX(Wait)); }, 20000))
                     << "the wait window is not shown";
                 essai(*Wait);
                 Wait->hide();
             },
         .Capture = "cadres_attente"},
        {.Nom = "the library browser",
         .Avec = [](const auto& essai) { DansLaModale([] { return e2e::Cliquer(QStringLiteral("dxBB340")); }, essai); },
         .PrendLeClavier = true,
         .Capture = "cadres_bibliotheque"},
    };
    for (const TFenetreTravail& f : fenetres) {
        SCOPED_TRACE(f.Nom);
        f.Avec([&](QWidget& w) {
            const quint32 id = IdX(&w);
            if (f.PrendLeClavier) {
                EXPECT_TRUE(Attendre([&] { return WM().Active() == id && QApplication::activeWindow() == &w; }, 20000))
                    << "shown, it does not have the keys";
            }
            if (f.Capture)
                e2e::CapturerEcran(QLatin1String(f.Capture));
            ASSERT_TRUE(Attendre([&] { return WM().ActionsDites(id); }, 5000))
                << "the window manager says nothing of what its frame offers";
            if (!f.SeMinimiseSeule) {
                for (const char* action :
                     {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
                    EXPECT_FALSE(WM().Permise(id, action)) << "its frame offers " << action;
                // As a double click on its title bar asks: refused.
                WM().Maximiser(id, true);
                EXPECT_TRUE(Reste([&] { return !Maximisee(&w); }, 500)) << "maximised on request";
            }
            WM().Minimiser(id);
            if (f.SeMinimiseSeule) {
                EXPECT_TRUE(Attendre([&] { return Minimisee(&w); }, 20000)) << "not minimised: " << EtatDe(&w);
            }
            EXPECT_TRUE(Reste([&] { return AEcran(&m) && (f.SeMinimiseSeule || AEcran(&w)); }, 1000))
                << "asked to minimise it, the window manager left the main window " << EtatDe(&m) << ", the window "
                << EtatDe(&w);
            if (f.SeMinimiseSeule) {
                WM().Activer(id);
                EXPECT_TRUE(Attendre([&] { return AEcran(&w); }, 20000)) << "not back: " << EtatDe(&w);
            }
            // Back from the task bar when the window manager took it away.
            if (!AEcran(&m)) {
                WM().Activer(IdX(&m));
                Attendre([&] { return AEcran(&m); }, 20000);
            }
        });
        ASSERT_TRUE(e2e::DonnerClavier(m));
    }
}

// A dialog the user answers (modal): every other window waits for its
// answer, so its frame offers no minimise, and asked anyway (as a window
// manager's menu or key asks) it stays, with the keys; the main window stays
// on screen all along.
TEST_F(Cadres, UneModaleMinimiseeSeuleRevientAussitot)
{
    TMDI& m = Fenetre();
    const std::vector<std::pair<const char*, const char*>> modales = {{"Options", "ComOption"},
                                                                      {"the Open dialog", "ComFichierOuvrir"}};
    for (const auto& [nom, commande] : modales) {
        SCOPED_TRACE(nom);
        DansLaModale(
            [c = commande] { return e2e::CliquerMenu(QLatin1String(c)); },
            [&](QWidget& modale) {
                const quint32 id = IdX(&modale);
                ASSERT_TRUE(Attendre([&] { return WM().ActionsDites(id); }, 5000))
                    << "the window manager says nothing of what its frame offers";
                EXPECT_FALSE(WM().Permise(id, "_NET_WM_ACTION_MINIMIZE")) << "its frame offers a minimise";
                WM().Minimiser(id);
                EXPECT_TRUE(Reste([&] { return AEcran(&m); }, 1000)) << "the main window went: " << EtatDe(&m);
                EXPECT_TRUE(Attendre([&] { return AEcran(&modale) && QApplication::activeWindow() == &modale; }, 5000))
                    << "the dialog is not back: " << EtatDe(&modale);
            });
        ASSERT_TRUE(e2e::DonnerClavier(m));
    }
}

/// The tab of the page that holds `controle` clicked, as the user brings the
/// page up.
void MontrerPage(QWidget& controle)
{
    for (QWidget* page = &controle; page && page->parentWidget(); page = page->parentWidget()) {
        auto* pages = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        const int i = pages ? pages->indexOf(page) : -1;
        if (i >= 0 && pages->currentIndex() != i)
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
    }
    EXPECT_TRUE(Attendre([&] { return controle.isVisible(); }, 3000)) << controle.objectName().toStdString();
}

/// A dialog shown while the user works: a change made in it (a button
/// clicked on its box, or words typed at the end of a line of text), then the
/// program minimised from the main window's frame and brought back from the
/// task bar. The dialog goes and comes back with it, its frame where it was,
/// the change as the user made it.
void MinimiseAvecLeProgramme(QWidget& dialogue, const char* choix)
{
    TMDI& m = Fenetre();
    auto* controle = dialogue.findChild<QWidget*>(QLatin1String(choix));
    ASSERT_NE(controle, nullptr) << choix;
    MontrerPage(*controle);
    std::function<std::string()> ecart;
    if (auto* bouton = qobject_cast<QAbstractButton*>(controle)) {
        const bool coche = !bouton->isChecked();
        // On its box: the rest of the line, past its text, is not the button's.
        QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(bouton->height() / 2, bouton->height() / 2));
        ASSERT_EQ(bouton->isChecked(), coche) << choix << " not clicked";
        ecart = [=] {
            return bouton->isChecked() == coche ? std::string() : std::string(coche ? "unchecked" : "checked");
        };
    } else {
        auto* ligne = qobject_cast<QLineEdit*>(controle);
        ASSERT_NE(ligne, nullptr) << choix << " is neither a button nor a line of text";
        QTest::mouseClick(ligne, Qt::LeftButton);
        ASSERT_TRUE(Attendre([&] { return QApplication::focusWidget() == ligne; }, 3000)) << choix << " has no keys";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" revu"));
        const QString texte = ligne->text();
        ASSERT_TRUE(texte.endsWith(QStringLiteral(" revu"))) << choix << " reads \"" << texte.toStdString() << '"';
        ecart = [=] { return ligne->text() == texte ? std::string() : "\"" + ligne->text().toStdString() + '"'; };
    }
    const quint32 id = IdX(&dialogue);
    ASSERT_TRUE(Attendre([&] { return WM().Cadre(id).isValid(); }, 20000));
    // The window manager places the frame once; the user sees it there.
    QTest::qWait(300);
    const QRect cadre = WM().Cadre(id);
    WM().Minimiser(IdX(&m));
    EXPECT_TRUE(Attendre([&] { return Minimisee(&m) && Minimisee(&dialogue); }, 20000))
        << "not minimised with the program: the main window " << EtatDe(&m) << ", the dialog " << EtatDe(&dialogue);
    WM().Activer(IdX(&m));
    EXPECT_TRUE(Attendre([&] { return AEcran(&m) && AEcran(&dialogue); }, 20000))
        << "not back: the main window " << EtatDe(&m) << ", the dialog " << EtatDe(&dialogue);
    // A window manager may draw the frame growing back from the task bar
    // first: it is read once it has its size again.
    Attendre([&] { return WM().Cadre(id).size() == cadre.size(); }, 3000);
    EXPECT_TRUE(Reste([&] { return WM().Cadre(id) == cadre; }, 1000))
        << "its frame came back at " << Texte(WM().Cadre(id)) << ", it was at " << Texte(cadre);
    EXPECT_EQ(ecart(), "") << choix << " is no longer as the user left it";
}

/// The modal dialog of a command, minimised with the program after a change
/// to its control `Choix`.
struct TDialogueDuMenu
{
    const char* Nom;
    const char* Element;
    const char* Choix;
    /// The command's button on a toolbar, where no menu holds it.
    bool Barre = false;
};

// Dialogs of every kind, each minimised with the program and brought back:
// Options, the placing dialog (not modal), a dialog of the menus, the note
// dialog on the note the user places, and the e-mail dialog.
TEST_F(Cadres, UnDialogueMinimiseAvecLeProgrammeRevientCommeIlEtait)
{
    const std::vector<TDialogueDuMenu> dialogues = {
        {"Options", "ComOption", "CBConfirmerDelete"},
        {"the VRE and transfer parameters", "M410", "VRE_CB1"},
        {"the note dialog", "dxBB912", "Edit1", true},
    };
    for (const TDialogueDuMenu& d : dialogues) {
        SCOPED_TRACE(d.Nom);
        DansLaModale(
            [&] {
                return d.Barre ? e2e::Cliquer(QLatin1String(d.Element)) : e2e::CliquerMenu(QLatin1String(d.Element));
            },
            [&](QWidget& dialogue) { MinimiseAvecLeProgramme(dialogue, d.Choix); });
    }
    {
        SCOPED_TRACE("the placing dialog");
        QWidget* placer = MontrerPlacement();
        ASSERT_NE(placer, nullptr) << "the placing dialog is not shown";
        MinimiseAvecLeProgramme(*placer, "RB3");
        FermerPlacement(*placer);
    }
    {
        // Sent as written to its file: the new document is named in the Save
        // As dialog first (so last here: the document keeps its name).
        SCOPED_TRACE("the e-mail dialog");
        const QString document = e2e::NouveauDossier(QStringLiteral("cadres")) + QStringLiteral("/courriel.dv5");
        bool nomme = false;
        QTimer sauver;
        QObject::connect(&sauver, &QTimer::timeout, &sauver, [&] {
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogue || QApplication::activeWindow() != dialogue)
                return;
            sauver.stop();
            nomme = true;
            e2e::ChoisirFichier(*dialogue, document);
        });
        sauver.start(20);
        DansLaModale([] { return e2e::CliquerMenu(QStringLiteral("ComEnvoyer")); },
                     [](QWidget& courriel) { MinimiseAvecLeProgramme(courriel, "Edit4"); }, "TDlgEnvoiMail");
        EXPECT_TRUE(nomme) << "no Save As dialog";
    }
}

}  // namespace
