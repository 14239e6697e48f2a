// Every window the program saves and restores comes back where the user left
// it: the sheet and symbol tool windows, the symbol placing dialog and the
// journal, normal or maximised, through the dialogs that come and go in front
// of them, through their hides and shows, and from one start to the next.
// The program starts on the places a previous run saved (places.h); the
// places are read from the window manager itself: the frame's corner on the
// screen and the window's own size, and whether it is maximised. The tool
// windows keep the size the user gave them whatever they show, and their
// frames neither minimise nor maximise them, let alone the program.

#include "gestionnairefenetres.h"
#include "places.h"
#include "programme.h"

#include "foundation/ui/connexionx11.h"
#include "foundation/ui/htmljournal.h"
#include "shell/mdi.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"
#include "support/ecranxvfb.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <xcb/xcb.h>

namespace {

using e2e::Attendre;
using e2e::Fenetre;
using e2e::Reste;

std::string Texte(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

/// Shown by the window manager: in its frame, both mapped. A window hidden a
/// moment ago may still be in the frame it had, unmapped.
bool Encadree(const QWidget* w)
{
    xcb_connection_t* x = ConnexionX11();
    const quint32 id = IdX(w);
    if (!x || !id || !WM().Cadre(id).isValid())
        return false;
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, id),
                                                                           nullptr);
    const bool vue = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return vue;
}

/// Where the window manager shows the window: its frame's corner and the
/// window's own size.
QRect PlaceVue(const QWidget* w)
{
    const quint32 id = IdX(w);
    return Encadree(w) ? QRect(WM().Cadre(id).topLeft(), WM().Client(id).size()) : QRect();
}

/// Maximised by the window manager, both ways (_NET_WM_STATE).
bool Maximisee(const QWidget* w)
{
    const quint32 id = IdX(w);
    return id && WM().Maximisee(id);
}

/// The user maximises the window, or gives it back its normal size, with its
/// frame's button (the window manager is asked as a pager asks it).
void Maximiser(const QWidget* w, bool maximiser)
{
    ASSERT_TRUE(IdX(w));
    WM().Maximiser(IdX(w), maximiser);
    EXPECT_TRUE(Attendre([&] { return Maximisee(w) == maximiser && w->isMaximized() == maximiser; }, 20000))
        << (maximiser ? "not maximised" : "still maximised") << ": for the window manager " << Maximisee(w)
        << ", for the program " << w->isMaximized();
}

/// The window manager shows the window maximised; the user looks at it a
/// moment before acting, and the program has read meanwhile what the window
/// manager says of it.
void AttendreMaximisee(const QWidget* w, const std::string& quoi)
{
    EXPECT_TRUE(Attendre([&] { return Maximisee(w); }, 20000)) << quoi << ": not maximised";
    QTest::qWait(100);
}

/// The window is shown at `place` by the window manager.
void AttendrePlace(const QWidget* w, const QRect& place, const std::string& quoi)
{
    EXPECT_TRUE(Attendre([&] { return PlaceVue(w) == place && !Maximisee(w); }, 20000))
        << quoi << ": " << w->objectName().toStdString() << " is at " << Texte(PlaceVue(w)) << " instead of "
        << Texte(place) << (Maximisee(w) ? ", maximised" : "");
}

/// The user moves and sizes the window with its frame; the program has seen
/// the new size before the user's next gesture.
void Placer(const QWidget* w, const QRect& place)
{
    WM().Placer(IdX(w), place);
    AttendrePlace(w, place, "moved by the user");
    EXPECT_TRUE(Attendre([&] { return w->size() == place.size(); }));
}

/// The modal dialog a menu item opens, through the menus: once the window
/// manager shows it, `pendant` looks at the screen or fills it, then the
/// dialog is closed with `fermeture` (Escape, or Return to confirm it).
void DialogueDuMenu(const QString& element, const std::function<void(QWidget&)>& pendant,
                    Qt::Key fermeture = Qt::Key_Escape)
{
    const std::string nom = element.toStdString();
    bool vu = false;
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, &minuterie, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || !IdX(modale))
            return;
        minuterie.stop();
        vu = true;
        if (Attendre([&] { return Encadree(modale); }, 20000))
            pendant(*modale);
        else
            ADD_FAILURE() << "the dialog of " << nom << " is not shown";
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == modale ? focus : modale, fermeture);
        const QPointer<QWidget> garde = modale;
        if (!Attendre([&] { return !garde || !garde->isVisible(); }, 20000)) {
            ADD_FAILURE() << "the dialog of " << nom << " did not close with its key";
            garde->close();
        }
    });
    minuterie.start(20);
    ASSERT_TRUE(e2e::CliquerMenu(element));
    EXPECT_TRUE(vu) << "the dialog of " << nom << " did not come";
    EXPECT_TRUE(Attendre([] { return !QApplication::activeModalWidget(); }, 20000));
}

/// A modal dialog comes in front of every window of the program (the About
/// box) and goes: the windows that stay on top give way to it meanwhile.
void UnDialogueVientEtVa()
{
    DialogueDuMenu(QStringLiteral("ComAPropos"), [](QWidget&) {});
}

/// The window manager's stacking, bottom to top, by the windows' titles.
std::string Pile()
{
    std::string texte = "stacking (bottom to top):";
    for (const quint32 id : WM().Pile()) {
        std::string nom = "0x" + QString::number(id, 16).toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (IdX(w) == id)
                nom = w->objectName().toStdString() + " « " + w->windowTitle().toStdString() + " »";
        texte += " [" + nom + "]";
    }
    return texte;
}

/// Where the window manager stacks the window, -1 when it does not.
int Rang(const QWidget* w)
{
    const std::vector<quint32> pile = WM().Pile();
    const auto i = std::find(pile.begin(), pile.end(), IdX(w));
    return IdX(w) && i != pile.end() ? int(i - pile.begin()) : -1;
}

/// Both tool windows are above the main window and, with `devant`, under
/// it.
bool OutilsEnVue(const QWidget* devant)
{
    TMDI& m = Fenetre();
    const int principale = Rang(&m);
    const int haut = devant ? Rang(devant) : INT_MAX;
    for (const QWidget* outil : {static_cast<QWidget*>(m.ToolFol), static_cast<QWidget*>(m.ToolSym)}) {
        const int rang = Rang(outil);
        if (rang < 0 || rang <= principale || rang >= haut)
            return false;
    }
    return principale >= 0 && haut >= 0;
}

/// A key that shows or hides a window, pressed until the window is as asked.
void Basculer(Qt::Key touche, const QWidget* w, bool montree)
{
    e2e::Touche(touche);
    ASSERT_TRUE(Attendre([&] { return w->isVisible() == montree && (!montree || IdX(w)); }, 20000))
        << w->objectName().toStdString() << (montree ? " not shown" : " not hidden");
}

QWidget* FenetreJournal()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"HTMLJournal")
            return w;
    return nullptr;
}

/// The program as the previous run left it, with a document open (the
/// window commands serve one).
class Places : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EXIGER_ECRAN_REEL();
        ASSERT_TRUE(GestionnaireFenetres() && WM().Pret())
            << (GestionnaireFenetres() ? WM().Erreur.toStdString() : std::string("no window manager"));
        if (!e2e::Editeur()) {
            ASSERT_TRUE(e2e::Cliquer(QStringLiteral("ComFichierNouveauD")));
            ASSERT_TRUE(Attendre([] { return e2e::Editeur() != nullptr; }));
        }
        // The start done: the tool windows the options show are on screen,
        // and the keys are the main window's (a window manager may give them
        // to a window it maps: the program takes them back). Once a test has
        // shown a window with a key, the window manager may have given it the
        // keys, as a user's show does: they are asked back for the next test.
        static bool depart = true;
        const bool demander = !std::exchange(depart, false);
        TMDI& m = Fenetre();
        QElapsedTimer demande;
        ASSERT_TRUE(Attendre(
            [&] {
                for (const QWidget* outil : {static_cast<QWidget*>(m.ToolFol), static_cast<QWidget*>(m.ToolSym)})
                    if ((outil->isVisible() || (!demander && MontreeAuDepart(m, outil))) && !Encadree(outil))
                        return false;
                if (demander && WM().Active() != IdX(&m) && (!demande.isValid() || demande.elapsed() >= 500)) {
                    m.activateWindow();
                    demande.start();
                }
                return QApplication::activeWindow() == &m && WM().Active() == IdX(&m);
            },
            20000))
            << "the main window does not have the keys: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
            << ", the window manager's active " << WM().Active() << ", main " << IdX(&m) << ", tools " << IdX(m.ToolFol)
            << " " << IdX(m.ToolSym);
    }

    /// The tool windows the start shows, as the settings the run starts from
    /// say: the sheet window only.
    virtual bool MontreeAuDepart(const TMDI& m, const QWidget* outil) const { return outil == m.ToolFol; }
};

// The sheet tool window, shown at the start as the options say, and the
// symbol tool window, shown later by F12, come where the previous run left
// them. They stay there through a dialog in front and their hides and shows
// (F9, F12), round after round; so they do once the user has moved them,
// and that place is saved.
TEST_F(Places, LesFenetresOutils)
{
    TMDI& m = Fenetre();
    ASSERT_TRUE(m.ToolFol->isVisible());
    ASSERT_FALSE(m.ToolSym->isVisible());
    Basculer(Qt::Key_F12, m.ToolSym, true);
    const auto tours = [&](const QRect& feuilles, const QRect& symboles, const std::string& ou) {
        AttendrePlace(m.ToolFol, feuilles, ou);
        AttendrePlace(m.ToolSym, symboles, ou);
        for (int fois = 1; fois <= 3; ++fois) {
            const std::string quoi = ou + ", round " + std::to_string(fois);
            UnDialogueVientEtVa();
            AttendrePlace(m.ToolFol, feuilles, quoi + ", the dialog gone");
            AttendrePlace(m.ToolSym, symboles, quoi + ", the dialog gone");
            Basculer(Qt::Key_F9, m.ToolFol, false);
            Basculer(Qt::Key_F9, m.ToolFol, true);
            Basculer(Qt::Key_F12, m.ToolSym, false);
            Basculer(Qt::Key_F12, m.ToolSym, true);
            AttendrePlace(m.ToolFol, feuilles, quoi + ", hidden and shown again");
            AttendrePlace(m.ToolSym, symboles, quoi + ", hidden and shown again");
        }
    };
    tours(PlaceDepartToolFol, PlaceDepartToolSym, "where the previous run left them");

    const QRect feuilles(100, 200, 260, 340);
    const QRect symboles(1100, 420, 200, 260);
    Placer(m.ToolFol, feuilles);
    Placer(m.ToolSym, symboles);
    tours(feuilles, symboles, "moved by the user");
    const auto laisser = [](const char* section, const QRect& place) {
        LaisserPlace({QLatin1String(section), QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                      QStringLiteral("Height"), place, -1});
    };
    laisser("ToolFol", feuilles);
    laisser("ToolS", symboles);
}

// The symbol placing dialog, moved by the user, comes back there each time
// it is shown again, a dialog having come and gone in front of it.
TEST_F(Places, LeDialogueDePlacement)
{
    QWidget* placer = nullptr;
    const auto montrer = [&] {
        ASSERT_TRUE(e2e::Cliquer(QStringLiteral("dxBB300")));
        ASSERT_TRUE(Attendre([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == u"TDlg100" && IdX(w))
                    placer = w;
            return placer != nullptr;
        }));
    };
    montrer();
    ASSERT_NE(placer, nullptr);
    ASSERT_TRUE(Attendre([&] { return Encadree(placer); }));
    const QRect place(QPoint(380, 230), WM().Client(IdX(placer)).size());
    Placer(placer, place);
    for (int fois = 1; fois <= 3; ++fois) {
        const std::string quoi = "round " + std::to_string(fois);
        UnDialogueVientEtVa();
        AttendrePlace(placer, place, quoi + ", the dialog gone");
        QTest::mouseClick(placer->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        ASSERT_TRUE(Attendre([&] { return !placer->isVisible(); }));
        montrer();
        AttendrePlace(placer, place, quoi + ", shown again");
    }
    QTest::mouseClick(placer->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return !placer->isVisible(); }));
}

/// Counts what the program receives from the X server of one property of one
/// window, as the platform receives it (before it handles it).
class TProprieteRecue final : public QAbstractNativeEventFilter
{
public:
    TProprieteRecue(quint32 fenetre, const char* propriete)
        : FFenetre(fenetre), FPropriete(AtomeX11(ConnexionX11(), propriete))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& genre, void* message, qintptr*) override
    {
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if (genre == "xcb_generic_event_t" && (e->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            Recues += p->window == FFenetre && p->atom == FPropriete;
        }
        return false;
    }

    int Recues = 0;

private:
    const quint32 FFenetre;
    const xcb_atom_t FPropriete;
};

/// Let go by the window manager: its WM_STATE gone, or Withdrawn.
bool Retiree(quint32 id)
{
    xcb_connection_t* x = ConnexionX11();
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        x, xcb_get_property(x, 0, id, AtomeX11(x, "WM_STATE"), XCB_ATOM_ANY, 0, 1), nullptr);
    const bool retiree = !r || xcb_get_property_value_length(r) < 4
                         || *static_cast<const uint32_t*>(xcb_get_property_value(r)) == 0;
    std::free(r);
    return retiree;
}

// The journal, left maximised by the previous run, comes back maximised;
// given back its normal size, it is where the user had put it. Put elsewhere
// and maximised again, it stays maximised through a dialog in front, a close
// and a show (the key P), and each time goes back to that place; that place
// is saved with the maximised state. As on a busy machine, the window
// manager has just written the journal's state when the user closes it, and
// the program gets to that once the window manager has let go of the
// journal, its state gone with it: the journal still comes back maximised.
// So it does when it is closed the moment the dialog in front of it went,
// before the program has read what the window manager said of it meanwhile
// (kept above again).
TEST_F(Places, LeJournalMaximise)
{
    QWidget* journal = FenetreJournal();
    ASSERT_NE(journal, nullptr);
    ASSERT_FALSE(journal->isVisible());
    e2e::Touche(Qt::Key_P);
    ASSERT_TRUE(Attendre([&] { return IdX(journal) != 0; }));
    AttendreMaximisee(journal, "the journal at the start");
    Maximiser(journal, false);
    AttendrePlace(journal, PlaceDepartJournal, "given back its normal size at the start");

    const QRect place(260, 180, 820, 520);
    Placer(journal, place);
    Maximiser(journal, true);
    for (int fois = 1; fois <= 3; ++fois) {
        const std::string quoi = "round " + std::to_string(fois);
        UnDialogueVientEtVa();
        const quint32 id = IdX(journal);
        WM().RecrireEtat(id);
        QTest::mouseClick(journal->findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
        ASSERT_FALSE(journal->isVisible());
        // The program lets nothing in until the window manager has let go.
        QElapsedTimer limite;
        limite.start();
        while (WM().Tenue(id) && !limite.hasExpired(20000)) {
        }
        ASSERT_FALSE(WM().Tenue(id)) << quoi << ": the window manager still holds the closed journal";
        // The program gets to what it was told before the user presses P.
        QTest::qWait(200);
        e2e::Touche(Qt::Key_P);
        AttendreMaximisee(journal, quoi);
        Maximiser(journal, false);
        AttendrePlace(journal, place, quoi + ", given back its normal size");
        Maximiser(journal, true);
    }

    const quint32 id = IdX(journal);
    ASSERT_NE(id, 0u);
    const TProprieteRecue etatWm(id, "WM_STATE");
    DialogueDuMenu(QStringLiteral("ComAPropos"), [&](QWidget& dialogue) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &dialogue ? focus : &dialogue, Qt::Key_Escape);
        QTest::mouseClick(journal->findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
        // The program busy meanwhile: it reads nothing.
        const QDeadlineTimer limite(20000);
        while (!Retiree(id) && !limite.hasExpired())
            QThread::msleep(2);
    });
    ASSERT_FALSE(journal->isVisible());
    EXPECT_TRUE(Retiree(id)) << "the window manager does not let the journal go";
    EXPECT_TRUE(Attendre([&] { return etatWm.Recues > 0; }, 20000))
        << "the program hears nothing of the journal's release";
    e2e::Touche(Qt::Key_P);
    EXPECT_TRUE(Attendre([&] { return Maximisee(journal); }, 20000)) << "closed at once: not maximised";
    Maximiser(journal, false);
    AttendrePlace(journal, place, "closed at once, given back its normal size");
    Maximiser(journal, true);
    LaisserPlace({QStringLiteral("HTMLJournal"), QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("width"),
                  QStringLiteral("height"), place, 2});
}

/// A start with both tool windows shown by the options, at a place and a
/// size the user gave them.
class PlacesMontrees : public Places
{
    bool MontreeAuDepart(const TMDI&, const QWidget*) const override { return true; }
};

// The tool windows the start shows behave as those the user shows with F9
// and F12: a dialog opened through the menus comes in front of them, and
// they stay above the main window under it, and above the main window once
// it is gone. Each at its place.
TEST_F(PlacesMontrees, LesFenetresOutilsDuDepartSousLesDialogues)
{
    TMDI& m = Fenetre();
    EXPECT_TRUE(Attendre([] { return OutilsEnVue(nullptr); }, 20000))
        << "the tool windows the start shows are not above the main window: " << Pile();
    AttendrePlace(m.ToolFol, QRect(PlaceDepartToolFolDeplacee.topLeft(), m.ToolFol->size()), "shown by the start");
    AttendrePlace(m.ToolSym, QRect(PlaceDepartToolSymDeplacee.topLeft(), m.ToolSym->size()), "shown by the start");
    for (const char* element : {"ComFichierOuvrir", "ComOption"}) {
        DialogueDuMenu(QLatin1String(element), [&](QWidget& dialogue) {
            EXPECT_TRUE(Attendre([&] { return OutilsEnVue(&dialogue); }, 20000))
                << element << ": the tool windows are not between the main window and the dialog: " << Pile();
        });
        EXPECT_TRUE(Attendre([] { return OutilsEnVue(nullptr); }, 20000))
            << element << ": the tool windows are not above the main window once the dialog is gone: " << Pile();
    }
}

// The tool windows' frames have neither a minimise nor a maximise button:
// the window manager offers neither on them. Asked to minimise one anyway
// (its frame's menu, the window manager's key, xdotool windowminimize), it
// takes nothing away: the main window and both tool windows stay on screen.
// The main window minimised still takes the tool windows along, and they come
// back with it.
TEST_F(PlacesMontrees, UneFenetreOutilNeMinimisePasLeProgramme)
{
    TMDI& m = Fenetre();
    const std::vector<QWidget*> fenetres = {&m, m.ToolFol, m.ToolSym};
    const auto etats = [&] {
        std::string texte;
        for (const QWidget* w : fenetres)
            texte += w->objectName().toStdString()
                     + (!IdX(w)                                           ? " hidden; "
                        : WM().Minimisee(IdX(w)) || WM().Iconique(IdX(w)) ? " minimised; "
                                                                          : " on screen; ");
        return texte;
    };
    const auto aLEcran = [&](bool oui) {
        return std::all_of(fenetres.begin(), fenetres.end(), [&](const QWidget* w) {
            const quint32 id = IdX(w);
            return id && WM().Minimisee(id) != oui && WM().Iconique(id) != oui && w->isMinimized() != oui;
        });
    };
    for (QWidget* outil : {static_cast<QWidget*>(m.ToolFol), static_cast<QWidget*>(m.ToolSym)}) {
        const std::string nom = outil->objectName().toStdString();
        ASSERT_TRUE(Attendre([&] { return Encadree(outil) && aLEcran(true); }, 20000)) << nom << ": " << etats();
        for (const char* action :
             {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            EXPECT_FALSE(WM().Permise(IdX(outil), action)) << nom << ": its frame offers " << action;
        WM().Minimiser(IdX(outil));
        EXPECT_TRUE(Reste([&] { return aLEcran(true); }, 1000))
            << nom << " asked to minimise by the window manager: " << etats();
    }

    WM().Minimiser(IdX(&m));
    EXPECT_TRUE(Attendre([&] { return aLEcran(false); }, 20000)) << "the main window minimised: " << etats();
    WM().Activer(IdX(&m));
    EXPECT_TRUE(Attendre([&] { return aLEcran(true); }, 20000)) << "the main window back: " << etats();
}

/// A start with both tool windows hidden by the options, each with a place
/// and a size the user gave it.
class PlacesCachees : public Places
{
    bool MontreeAuDepart(const TMDI&, const QWidget*) const override { return false; }
};

// A tool window hidden at the start comes to the place it was saved at, its
// frame's corner there, at its first show (F9, F12), at the size saved: the
// sheet window too, though the document's sheet has a name longer than its
// panel; and stays there hidden and shown again. That place is saved at the
// quit.
TEST_F(PlacesCachees, LesFenetresOutilsALeurPremiereVue)
{
    TMDI& m = Fenetre();
    ASSERT_FALSE(m.ToolFol->isVisible());
    ASSERT_FALSE(m.ToolSym->isVisible());
    for (const auto& [touche, outil, sauvee, section] :
         {std::tuple{Qt::Key_F9, static_cast<QWidget*>(m.ToolFol), PlaceDepartToolFolDeplacee, "ToolFol"},
          std::tuple{Qt::Key_F12, static_cast<QWidget*>(m.ToolSym), PlaceDepartToolSymDeplacee, "ToolS"}}) {
        Basculer(touche, outil, true);
        if (outil == m.ToolFol) {
            const TPanneauTexte* panneau = m.ToolFol->PanFeuActif;
            EXPECT_GT(panneau->fontMetrics().horizontalAdvance(panneau->text()), sauvee.width())
                << "the sheet's name is not wider than the window (its panel reads " << panneau->text().toStdString()
                << "): not the case meant";
        }
        const QRect& place = sauvee;
        AttendrePlace(outil, place, "first shown");
        Basculer(touche, outil, false);
        Basculer(touche, outil, true);
        AttendrePlace(outil, place, "hidden and shown again");
        LaisserPlace({QLatin1String(section), QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                      QStringLiteral("Height"), place, -1});
    }
}

// The sheet window keeps the size the user gave it, whatever its panel shows:
// the long name of the document's sheet, a sheet added through the menus
// with a longer one, the sheets turned with Page Down and Page Up, and the
// active sheet's name flashed bold by a click on its entry. Its panel cuts
// the name to its width. That size is saved at the quit.
TEST_F(PlacesCachees, LaFenetreDesFeuillesGardeSaTaille)
{
    TMDI& m = Fenetre();
    TToolFol* feuilles = m.ToolFol;
    if (!feuilles->isVisible())
        Basculer(Qt::Key_F9, feuilles, true);
    ASSERT_TRUE(Attendre([&] { return Encadree(feuilles); }, 20000));
    const QRect place(PlaceDepartToolFolDeplacee.topLeft() + QPoint(40, 30), QSize(236, 320));
    Placer(feuilles, place);
    const auto garde = [&](const std::string& quoi) {
        EXPECT_TRUE(Reste([&] { return PlaceVue(feuilles) == place && feuilles->size() == place.size(); }, 500))
            << quoi << ": the sheet window is at " << Texte(PlaceVue(feuilles)) << " instead of " << Texte(place)
            << ", its panel reads « " << feuilles->PanFeuActif->text().toStdString() << " »";
        const QString vu = feuilles->PanFeuActif->TexteVu();
        EXPECT_TRUE(vu.endsWith(QChar(0x2026)) && vu.size() < feuilles->PanFeuActif->text().size())
            << quoi << ": the panel shows « " << vu.toStdString() << " » whole";
    };
    garde("the document's sheet shown");

    const QString nom = QStringLiteral("Alimentation de secours, batteries, chargeur et protections");
    DialogueDuMenu(
        QStringLiteral("dxBB510"),
        [&](QWidget& dialogue) {
            auto* edition = dialogue.findChild<QLineEdit*>(QStringLiteral("EditNom"));
            ASSERT_NE(edition, nullptr);
            QTest::mouseClick(edition, Qt::LeftButton);
            ASSERT_TRUE(Attendre([&] { return QApplication::focusWidget() == edition; }));
            QTest::keyClick(edition, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edition, nom);
        },
        Qt::Key_Return);
    ASSERT_TRUE(Attendre([&] { return feuilles->PanFeuActif->text() == QStringLiteral("02 - ") + nom; }))
        << "the new sheet is not shown: the panel reads " << feuilles->PanFeuActif->text().toStdString();
    garde("a sheet added with a longer name");
    for (const Qt::Key touche : {Qt::Key_PageUp, Qt::Key_PageDown}) {
        const QString avant = feuilles->PanFeuActif->text();
        e2e::Touche(touche);
        ASSERT_TRUE(Attendre([&] { return feuilles->PanFeuActif->text() != avant; }));
        garde(touche == Qt::Key_PageUp ? "Page Up" : "Page Down");
    }
    QListWidget* liste = feuilles->LBToolFol;
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
    ASSERT_TRUE(feuilles->PanFeuActif->font().bold()) << "the active sheet's entry clicked: no flash";
    garde("the name flashed bold");
    e2e::CapturerEcran(QStringLiteral("places_feuillesnomlonggras"));
    ASSERT_TRUE(Attendre([&] { return !feuilles->PanFeuActif->font().bold(); }));
    garde("the flash over");
    LaisserPlace({QStringLiteral("ToolFol"), QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                  QStringLiteral("Height"), place, -1});
}

// A tool window hidden as soon as it is shown, F9 or F12 pressed again while
// the window manager is still taking the window, then shown again at once,
// comes back framed at its place, round after round: pressed three times in
// a row, and pressed again the moment the window manager frames the window.
TEST_F(PlacesCachees, LesFenetresOutilsCacheesAussitotMontrees)
{
    TMDI& m = Fenetre();
    for (const auto& [touche, outil] : {std::pair{Qt::Key_F9, static_cast<QWidget*>(m.ToolFol)},
                                        std::pair{Qt::Key_F12, static_cast<QWidget*>(m.ToolSym)}}) {
        if (!outil->isVisible())
            Basculer(touche, outil, true);
        ASSERT_TRUE(Attendre([&] { return Encadree(outil); }, 20000));
        const QRect place = PlaceVue(outil);
        for (int fois = 1; fois <= 10; ++fois) {
            const std::string quoi = outil->objectName().toStdString() + ", round " + std::to_string(fois);
            // Three presses in a row.
            Basculer(touche, outil, false);
            e2e::Touche(touche);
            e2e::Touche(touche);
            Basculer(touche, outil, true);
            AttendrePlace(outil, place, quoi + ": shown, hidden and shown again in a row");
            // Pressed again as soon as the window manager frames the window.
            Basculer(touche, outil, false);
            ASSERT_TRUE(Attendre([&] { return !WM().Cadre(IdX(outil)).isValid(); }, 20000));
            Basculer(touche, outil, true);
            const quint32 id = IdX(outil);
            QElapsedTimer limite;
            limite.start();
            while (!WM().Cadre(id).isValid() && !limite.hasExpired(20000)) {
            }
            Basculer(touche, outil, false);
            Basculer(touche, outil, true);
            AttendrePlace(outil, place, quoi + ": hidden and shown again as the window manager framed it");
        }
    }
}

// The symbol placing dialog, never moved by the user, is centred at its
// first show (N), and comes back exactly there after its frame's close
// button and after OK.
TEST_F(PlacesCachees, LeDialogueDePlacementRevientOuIlEstVenu)
{
    QWidget* placer = nullptr;
    const auto montrer = [&] {
        e2e::Touche(Qt::Key_N);
        ASSERT_TRUE(Attendre(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == u"TDlg100" && IdX(w))
                        placer = w;
                return placer != nullptr && Encadree(placer);
            },
            20000))
            << "the placing dialog is not shown";
    };
    montrer();
    ASSERT_NE(placer, nullptr);
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    const QSize taille = placer->size();
    const QRect centree(QPoint(ecran.x() + (ecran.width() - taille.width()) / 2,
                               ecran.y() + (ecran.height() - taille.height()) / 2),
                        taille);
    AttendrePlace(placer, centree, "first shown");

    WM().Fermer(IdX(placer));
    ASSERT_TRUE(Attendre([&] { return !placer->isVisible(); }, 20000)) << "not closed by its frame's button";
    montrer();
    AttendrePlace(placer, centree, "shown again after its frame's close button");

    auto* ok = placer->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    ASSERT_TRUE(ok && ok->isEnabled()) << "no symbol loaded: OK is not enabled";
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return !placer->isVisible(); }, 20000)) << "not hidden by OK";
    montrer();
    AttendrePlace(placer, centree, "shown again after OK");

    QTest::mouseClick(placer->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return !placer->isVisible(); }));
    e2e::Touche(Qt::Key_Escape);
}

}  // namespace
