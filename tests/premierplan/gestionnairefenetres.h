#pragma once

// The window manager of the tests' X display: openbox, or the one
// DRAVOLIN_WM names (icewm, the second the tests are run under), started on
// the display the test executable's X server gives (support/ecranxvfb.h) with
// the desktop's own settings, and what it says of the windows, read on the root window as a
// pager or a task bar reads it: its stacking order (_NET_CLIENT_LIST_STACKING)
// and the active window (_NET_ACTIVE_WINDOW); and on each window: where its
// frame is, whether it is minimised or kept above the others, and what the
// user may do with it. It can be held back a moment, as a loaded machine
// holds it.

#include "gestesx.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QRect>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <mutex>
#include <spawn.h>
#include <stop_token>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xtest.h>

extern char** environ;

class TGestionnaireFenetres
{
public:
    /// Starts the window manager on $DISPLAY and waits (30 s at most) until
    /// it manages the screen; Erreur says why not otherwise.
    TGestionnaireFenetres()
    {
        const QString nom = Nom();
        if (nom != u"openbox" && nom != u"icewm") {
            Erreur = QStringLiteral("DRAVOLIN_WM names no window manager the tests know: ") + nom;
            return;
        }
        FX = xcb_connect(nullptr, nullptr);
        if (!FX || xcb_connection_has_error(FX)) {
            Erreur = QStringLiteral("no X display");
            return;
        }
        FRacine = xcb_setup_roots_iterator(xcb_get_setup(FX)).data->root;
        FVerification = Atome("_NET_SUPPORTING_WM_CHECK");
        FPile = Atome("_NET_CLIENT_LIST_STACKING");
        FActive = Atome("_NET_ACTIVE_WINDOW");
        if (!Fenetres(FVerification).empty()) {
            Erreur = QStringLiteral("the display has a window manager already");
            return;
        }
        // The tests' keys come from the X server's keyboard for the tests
        // (XTEST), not from the one the display started with. The server's
        // first key from it sends the keyboard's map again to every client,
        // and the window manager then binds its keys anew: for a moment it
        // holds none of them, and an Alt+Tab pressed then goes to the
        // program. A key of that keyboard now, before anyone is there, makes
        // the switch once for all.
        if (const xcb_keycode_t maj = gestesx::CodeTouche(FX, 0xffe1)) {
            for (const uint8_t genre : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
                xcb_test_fake_input(FX, genre, maj, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            std::free(xcb_get_input_focus_reply(FX, xcb_get_input_focus(FX), nullptr));
        }
        // Never mapped: a grab of the keyboard on it is refused whether the
        // keyboard is free or not, and tells which (ClavierPris).
        FSonde = xcb_generate_id(FX);
        xcb_create_window(FX, 0, FSonde, FRacine, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                          nullptr);
        // Its settings are those the desktop package installs (the tests'
        // home has none), whatever the tests' environment says.
        std::vector<std::string> variables;
        for (char** v = environ; *v; ++v)
            if (std::strncmp(*v, "XDG_CONFIG_DIRS=", 16) != 0)
                variables.emplace_back(*v);
        variables.emplace_back("XDG_CONFIG_DIRS=/etc/xdg");
        std::vector<char*> envp;
        for (std::string& v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        // Without a session manager to talk to.
        const QByteArray programme = nom.toLatin1();
        const char* openbox[] = {"openbox", "--sm-disable", nullptr};
        const char* icewm[] = {"icewm", nullptr};
        const char** arguments = nom == u"openbox" ? openbox : icewm;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Its notes about a missing menu file are not the tests' output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int erreur = ::posix_spawnp(&FPid, programme.constData(), &actions, nullptr,
                                          const_cast<char**>(arguments), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (erreur != 0) {
            FPid = -1;
            Erreur = nom + QStringLiteral(" could not start (package ") + nom
                     + QStringLiteral(", scripts/install-deps.sh): ") + QString::fromLocal8Bit(std::strerror(erreur));
            return;
        }
        const QDeadlineTimer limite(30000);
        while (Fenetres(FVerification).empty()) {
            int etat = 0;
            if (::waitpid(FPid, &etat, WNOHANG) == FPid) {
                FPid = -1;
                Erreur = nom + QStringLiteral(" ended at its start");
                return;
            }
            if (limite.hasExpired()) {
                Erreur = nom + QStringLiteral(" did not take the screen within 30 s");
                return;
            }
            QThread::msleep(10);
        }
    }

    ~TGestionnaireFenetres()
    {
        Lacher();
        if (FPid > 0) {
            ::kill(FPid, SIGTERM);
            ::waitpid(FPid, nullptr, 0);
        }
        if (FX)
            xcb_disconnect(FX);
    }

    TGestionnaireFenetres(const TGestionnaireFenetres&) = delete;
    TGestionnaireFenetres& operator=(const TGestionnaireFenetres&) = delete;

    bool Pret() const { return Erreur.isEmpty(); }
    /// The window manager the tests run under: DRAVOLIN_WM, openbox when
    /// unset.
    static QString Nom()
    {
        const QString nom = qEnvironmentVariable("DRAVOLIN_WM");
        return nom.isEmpty() ? QStringLiteral("openbox") : nom;
    }
    QString Erreur;

    /// The windows it manages, from the bottom of its stacking order to the
    /// top.
    std::vector<quint32> Pile() const { return Fenetres(FPile); }
    /// The window it made active, 0 for none.
    quint32 Active() const
    {
        const std::vector<quint32> a = Fenetres(FActive);
        return a.empty() ? 0 : a.front();
    }

    /// Another client holds the keyboard: the window manager, from the press
    /// of one of its keys, and for as long as its window switch runs (from
    /// Alt+Tab to the release of Alt).
    bool ClavierPris() const
    {
        xcb_grab_keyboard_reply_t* r = xcb_grab_keyboard_reply(
            FX, xcb_grab_keyboard(FX, 0, FSonde, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
        const bool pris = r && r->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
        std::free(r);
        return pris;
    }

    /// Holds it back (SIGSTOP) `AMs` milliseconds at most, as a loaded
    /// machine holds it: held back, it takes nothing of what the program
    /// asks until it is let go, then takes it all in order. Never held while
    /// it has the X server to itself (it grabs the server while it takes a
    /// window on): every other client would wait for it, the program and the
    /// tests that are to let it go included; and let go by a thread of its
    /// own at the end of the time, whatever the program does meanwhile.
    /// False when it could not be held.
    bool Retenir(int AMs)
    {
        Lacher();
        for (int essai = 0; essai < 20 && FPid > 0; ++essai) {
            if (::kill(FPid, SIGSTOP) != 0)
                return false;
            int etat = 0;
            pid_t arret = -1;
            do
                arret = ::waitpid(FPid, &etat, WUNTRACED);
            while (arret < 0 && errno == EINTR);
            if (arret != FPid || !WIFSTOPPED(etat)) {
                // It ended.
                if (arret == FPid)
                    FPid = -1;
                return false;
            }
            // Stopped: the server still answers another client, twice (a
            // grab of the server it sent just before it stopped is served
            // before the second answer), or it holds the server until it is
            // let go.
            unsigned enAttente = 0;
            if (ServeurRepond(enAttente) && ServeurRepond(enAttente)) {
                const pid_t pid = FPid;
                FGarde = std::jthread([pid, AMs](std::stop_token fin) {
                    for (int ms = 0; ms < AMs && !fin.stop_requested(); ms += 10)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    ::kill(pid, SIGCONT);
                });
                return true;
            }
            ::kill(FPid, SIGCONT);
            xcb_generic_error_t* erreur = nullptr;
            std::free(xcb_wait_for_reply(FX, enAttente, &erreur));
            std::free(erreur);
            QThread::msleep(20);
        }
        return false;
    }

    /// Lets it go at once when it is held back.
    void Lacher()
    {
        if (FGarde.joinable()) {
            FGarde.request_stop();
            FGarde.join();
        }
    }

    /// The window that has the X server's keyboard focus (0 for none, 1 for
    /// the pointer's window).
    quint32 FocusX() const
    {
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(FX, xcb_get_input_focus(FX), nullptr);
        const quint32 f = r ? r->focus : 0;
        std::free(r);
        return f;
    }

    /// Asks it to activate a window as a task bar does when the user clicks
    /// the window's button there.
    void Activer(quint32 fenetre) const
    {
        // The source: a pager or a task bar, that is the user.
        Demander(fenetre, FActive, {2, XCB_CURRENT_TIME});
    }

    /// Gives a window the keyboard's focus at once, as it does when it maps
    /// a window it gives the keys to (the X server's time of now).
    void DonnerFocus(quint32 fenetre) const
    {
        xcb_set_input_focus(FX, XCB_INPUT_FOCUS_PARENT, fenetre, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(FX, xcb_get_input_focus(FX), nullptr));
    }

    /// Asks it to minimise a window, as its frame's button does (ICCCM
    /// WM_CHANGE_STATE to IconicState).
    void Minimiser(quint32 fenetre) const
    {
        // To IconicState.
        Demander(fenetre, Atome("WM_CHANGE_STATE"), {3});
    }

    /// Writes a window's _NET_WM_STATE again as it stands, as the window
    /// manager does each time it changes one of the window's states: the
    /// window's program is told of a change, which it reads once it gets to
    /// it. Returns once the server has done it.
    void RecrireEtat(quint32 fenetre) const
    {
        const xcb_atom_t etat = Atome("_NET_WM_STATE");
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            FX, xcb_get_property(FX, 0, fenetre, etat, XCB_ATOM_ATOM, 0, 64), nullptr);
        if (r && r->format == 32)
            xcb_change_property(FX, XCB_PROP_MODE_REPLACE, fenetre, etat, XCB_ATOM_ATOM, 32,
                                uint32_t(xcb_get_property_value_length(r) / 4), xcb_get_property_value(r));
        std::free(r);
        std::free(xcb_get_input_focus_reply(FX, xcb_get_input_focus(FX), nullptr));
    }

    /// Asks it to close a window, as its frame's close button does
    /// (_NET_CLOSE_WINDOW from a pager: the window is asked to close).
    void Fermer(quint32 fenetre) const
    {
        // The source: a pager or a task bar, that is the user.
        Demander(fenetre, Atome("_NET_CLOSE_WINDOW"), {XCB_CURRENT_TIME, 2});
    }

    /// The frame it put around a window: its place on the screen and its size
    /// (the window's ancestor that is a child of the root window, as xwininfo
    /// -frame reads it). Empty for a window it does not manage.
    QRect Cadre(quint32 fenetre) const
    {
        xcb_window_t cadre = fenetre;
        for (;;) {
            xcb_query_tree_reply_t* r = xcb_query_tree_reply(FX, xcb_query_tree(FX, cadre), nullptr);
            const xcb_window_t parent = r ? r->parent : xcb_window_t(XCB_WINDOW_NONE);
            std::free(r);
            if (parent == XCB_WINDOW_NONE)
                return QRect();
            if (parent == FRacine)
                break;
            cadre = parent;
        }
        if (cadre == fenetre)
            return QRect();
        return Geometrie(cadre);
    }

    /// The window's own place on the screen and its size, its frame left out
    /// (xwininfo's absolute corner).
    QRect Client(quint32 fenetre) const { return Geometrie(fenetre); }

    /// Minimised (_NET_WM_STATE_HIDDEN).
    bool Minimisee(quint32 fenetre) const { return AEtat(fenetre, "_NET_WM_STATE_HIDDEN"); }
    /// Iconic for the ICCCM (WM_STATE): minimised, whatever _NET_WM_STATE says.
    bool Iconique(quint32 fenetre) const { return EtatIcccm(fenetre) == 3; }
    /// Held by it: WM_STATE Normal or Iconic. A window it has let go of has
    /// none, or Withdrawn.
    bool Tenue(quint32 fenetre) const
    {
        const quint32 etat = EtatIcccm(fenetre);
        return etat == 1 || etat == 3;
    }
    /// One of the actions it offers the user on the window, as its frame's
    /// buttons and menu show them (_NET_WM_ALLOWED_ACTIONS, for example
    /// "_NET_WM_ACTION_MINIMIZE").
    bool Permise(quint32 fenetre, const char* action) const
    {
        return AListe(fenetre, "_NET_WM_ALLOWED_ACTIONS", action);
    }
    /// It has said what it offers on the window: a list read before is empty
    /// whatever the frame will offer.
    bool ActionsDites(quint32 fenetre) const
    {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            FX, xcb_get_property(FX, 0, fenetre, Atome("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64), nullptr);
        const bool dites = r && r->format == 32 && xcb_get_property_value_length(r) > 0;
        std::free(r);
        return dites;
    }
    /// Kept above the other programs' windows (_NET_WM_STATE_ABOVE).
    bool AuDessus(quint32 fenetre) const { return AEtat(fenetre, "_NET_WM_STATE_ABOVE"); }
    /// Maximised both ways (_NET_WM_STATE).
    bool Maximisee(quint32 fenetre) const
    {
        return AEtat(fenetre, "_NET_WM_STATE_MAXIMIZED_VERT") && AEtat(fenetre, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    /// Asks it to maximise a window or to give it back its normal size, as
    /// the frame's button does (_NET_WM_STATE from a pager).
    void Maximiser(quint32 fenetre, bool maximiser) const
    {
        Demander(fenetre, Atome("_NET_WM_STATE"),
                 {maximiser ? 1u : 0u, Atome("_NET_WM_STATE_MAXIMIZED_VERT"), Atome("_NET_WM_STATE_MAXIMIZED_HORZ"),
                  2});
    }
    /// The frame it says it put around a window (_NET_FRAME_EXTENTS) and the
    /// window's own place: the frame's place on the screen. Empty while it
    /// says nothing of the window's frame.
    QRect CadreAnnonce(quint32 fenetre) const
    {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            FX, xcb_get_property(FX, 0, fenetre, Atome("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
        QRect cadre;
        if (r && r->format == 32 && xcb_get_property_value_length(r) >= 16) {
            // Left, right, top, bottom.
            const auto* bords = static_cast<const quint32*>(xcb_get_property_value(r));
            cadre = Client(fenetre).adjusted(-int(bords[0]), -int(bords[2]), int(bords[1]), int(bords[3]));
        }
        std::free(r);
        return cadre;
    }

    /// Asks it to move and size a window as a user does with the window's
    /// frame: the frame's corner at `place`'s, the window inside at `place`'s
    /// size (_NET_MOVERESIZE_WINDOW from a pager).
    void Placer(quint32 fenetre, const QRect& place) const
    {
        // North-west gravity, x, y, width and height given, from a pager.
        Demander(fenetre, Atome("_NET_MOVERESIZE_WINDOW"),
                 {1 | (0xF << 8) | (2 << 12), quint32(place.x()), quint32(place.y()), quint32(place.width()),
                  quint32(place.height())});
    }

private:
    /// A request to the window manager about a window, sent to the root
    /// window as pagers and task bars send theirs.
    void Demander(quint32 fenetre, xcb_atom_t type, std::initializer_list<quint32> donnees) const
    {
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = fenetre;
        message.type = type;
        int i = 0;
        for (const quint32 d : donnees)
            message.data.data32[i++] = d;
        xcb_send_event(FX, 0, FRacine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(FX);
    }

    /// WM_STATE: 1 Normal, 3 Iconic, 0 Withdrawn or none.
    quint32 EtatIcccm(quint32 fenetre) const
    {
        const xcb_atom_t etatWm = Atome("WM_STATE");
        xcb_get_property_reply_t* r = xcb_get_property_reply(FX, xcb_get_property(FX, 0, fenetre, etatWm, etatWm, 0, 2),
                                                             nullptr);
        const quint32 etat = r && xcb_get_property_value_length(r) >= 4
                                 ? *static_cast<const quint32*>(xcb_get_property_value(r))
                                 : 0;
        std::free(r);
        return etat;
    }

    /// The X server answers a request within a second; otherwise the
    /// request, whose answer is still to come, is `AEnAttente`.
    bool ServeurRepond(unsigned& AEnAttente) const
    {
        const unsigned sequence = xcb_get_input_focus(FX).sequence;
        xcb_flush(FX);
        const QDeadlineTimer limite(1000);
        do {
            void* reponse = nullptr;
            xcb_generic_error_t* erreur = nullptr;
            if (xcb_poll_for_reply(FX, sequence, &reponse, &erreur)) {
                std::free(reponse);
                std::free(erreur);
                return true;
            }
            QThread::msleep(2);
        } while (!limite.hasExpired());
        AEnAttente = sequence;
        return false;
    }

    QRect Geometrie(xcb_window_t fenetre) const
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(FX, xcb_get_geometry(FX, fenetre), nullptr);
        xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
            FX, xcb_translate_coordinates(FX, fenetre, FRacine, 0, 0), nullptr);
        const QRect r = g && t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
        std::free(g);
        std::free(t);
        return r;
    }

    bool AEtat(quint32 fenetre, const char* etat) const { return AListe(fenetre, "_NET_WM_STATE", etat); }

    /// The window's list of atoms `propriete` holds `element`.
    bool AListe(quint32 fenetre, const char* propriete, const char* element) const
    {
        const xcb_atom_t cherche = Atome(element);
        bool trouve = false;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            FX, xcb_get_property(FX, 0, fenetre, Atome(propriete), XCB_ATOM_ATOM, 0, 64), nullptr);
        if (r && r->format == 32) {
            const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            trouve = std::find(v, v + xcb_get_property_value_length(r) / 4, cherche)
                     != v + xcb_get_property_value_length(r) / 4;
        }
        std::free(r);
        return trouve;
    }

    xcb_atom_t Atome(const char* nom) const
    {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(FX, xcb_intern_atom(FX, 0, uint16_t(std::strlen(nom)), nom),
                                                           nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    std::vector<quint32> Fenetres(xcb_atom_t propriete) const
    {
        std::vector<quint32> fenetres;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            FX, xcb_get_property(FX, 0, FRacine, propriete, XCB_ATOM_WINDOW, 0, 4096), nullptr);
        if (r && r->format == 32) {
            const auto* v = static_cast<const quint32*>(xcb_get_property_value(r));
            fenetres.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
        return fenetres;
    }

    xcb_connection_t* FX = nullptr;
    xcb_window_t FRacine = 0;
    xcb_atom_t FVerification = XCB_ATOM_NONE;
    xcb_atom_t FPile = XCB_ATOM_NONE;
    xcb_atom_t FActive = XCB_ATOM_NONE;
    xcb_window_t FSonde = XCB_WINDOW_NONE;
    pid_t FPid = -1;
    /// Lets it go at the end of the time it is held back.
    std::jthread FGarde;
};

/// Watches the keyboard's focus as the X server moves it: each of the watched
/// windows it gives the focus to, even for a moment, in order (FocusIn, read
/// on a connection of its own by a thread of its own, so that what happens
/// while the program is busy is seen too).
class TVeilleFocus
{
public:
    explicit TVeilleFocus(std::vector<quint32> AFenetres) : FFenetres(std::move(AFenetres))
    {
        FX = xcb_connect(nullptr, nullptr);
        if (!FX || xcb_connection_has_error(FX))
            return;
        // Each client chooses its own events: the program keeps its own.
        const uint32_t masque = XCB_EVENT_MASK_FOCUS_CHANGE;
        for (const quint32 f : FFenetres)
            xcb_change_window_attributes(FX, f, XCB_CW_EVENT_MASK, &masque);
        // Watching from now on.
        std::free(xcb_get_input_focus_reply(FX, xcb_get_input_focus(FX), nullptr));
        FVeille = std::jthread([this](std::stop_token fin) {
            while (!fin.stop_requested()) {
                xcb_generic_event_t* e = xcb_poll_for_event(FX);
                if (!e) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
                // Not the focus going down to a window inside it.
                if ((e->response_type & ~0x80) == XCB_FOCUS_IN && f->detail != XCB_NOTIFY_DETAIL_INFERIOR) {
                    const std::lock_guard<std::mutex> verrou(FMutex);
                    FRecues.push_back(f->event);
                }
                std::free(e);
            }
        });
    }
    ~TVeilleFocus()
    {
        Arreter();
        if (FX)
            xcb_disconnect(FX);
    }
    TVeilleFocus(const TVeilleFocus&) = delete;
    TVeilleFocus& operator=(const TVeilleFocus&) = delete;

    /// Watching.
    bool Prete() const { return FVeille.joinable(); }
    /// Watches no more, once what the X server has sent so far is read.
    void Arreter()
    {
        if (!FVeille.joinable())
            return;
        std::free(xcb_get_input_focus_reply(FX, xcb_get_input_focus(FX), nullptr));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        FVeille.request_stop();
        FVeille.join();
    }
    /// The watched windows that got the focus, in order.
    std::vector<quint32> Recues() const
    {
        const std::lock_guard<std::mutex> verrou(FMutex);
        return FRecues;
    }

private:
    xcb_connection_t* FX = nullptr;
    const std::vector<quint32> FFenetres;
    mutable std::mutex FMutex;
    std::vector<quint32> FRecues;
    std::jthread FVeille;
};

/// The tests' window manager, set by main() while the program runs; null
/// without an X server of the tests' own.
inline TGestionnaireFenetres*& GestionnaireFenetres()
{
    static TGestionnaireFenetres* g = nullptr;
    return g;
}

/// The tests' window manager, once started.
inline TGestionnaireFenetres& WM()
{
    return *GestionnaireFenetres();
}

/// The X window of a shown top-level widget, 0 otherwise.
inline quint32 IdX(const QWidget* w)
{
    const QWindow* natif = w && w->isVisible() ? w->windowHandle() : nullptr;
    return natif && natif->handle() ? quint32(natif->winId()) : 0;
}
