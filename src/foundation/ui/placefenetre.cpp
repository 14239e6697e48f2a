#include "foundation/ui/placefenetre.h"

#include "foundation/ui/connexionx11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

namespace {

constexpr const char* NomSuivi = "SuiviPlace";
constexpr Qt::WindowStates HorsNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

/// What the X server says of a top-level window.
struct TEtatX
{
    /// The server answered (the window exists).
    bool Lu = false;
    bool Montree = false;
    /// Left alone by the window manager (a popup).
    bool Ignoree = false;
    /// Held by the window manager: its WM_STATE Normal or Iconic.
    bool Tenue = false;
};

TEtatX LireEtatX(xcb_connection_t* AX, xcb_window_t AFenetre, xcb_atom_t AEtatWm)
{
    TEtatX etat;
    if (xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(AX,
                                                                               xcb_get_window_attributes(AX, AFenetre),
                                                                               nullptr)) {
        etat.Lu = true;
        etat.Montree = a->map_state != XCB_MAP_STATE_UNMAPPED;
        etat.Ignoree = a->override_redirect;
        std::free(a);
    }
    xcb_get_property_reply_t* p = xcb_get_property_reply(AX,
                                                         xcb_get_property(AX, 0, AFenetre, AEtatWm, XCB_ATOM_ANY, 0, 1),
                                                         nullptr);
    etat.Tenue = p && xcb_get_property_value_length(p) >= 4
                 && *static_cast<const uint32_t*>(xcb_get_property_value(p)) != 0;
    std::free(p);
    return etat;
}

/// Reads the window's state until `AFini` holds, half a second at most (on
/// X11, with a window manager that keeps WM_STATE; elsewhere at once).
template <typename TFini>
void AttendreEtatX(const QWindow* ANatif, TFini AFini)
{
    xcb_connection_t* x = ConnexionX11();
    if (!x || !ANatif || !ANatif->handle())
        return;
    const auto fenetre = xcb_window_t(ANatif->winId());
    const xcb_atom_t etatWm = AtomeX11(x, "WM_STATE");
    if (etatWm == XCB_ATOM_NONE)
        return;
    QElapsedTimer duree;
    duree.start();
    while (!AFini(x, fenetre, LireEtatX(x, fenetre, etatWm)) && !duree.hasExpired(500))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

/// What the window manager shows of a window on X11.
struct TVueX
{
    /// Mapped, all its ancestors too.
    bool Montree = false;
    /// Neither maximised (either way), nor full screen, nor minimised.
    bool Normale = false;
    /// The frame on the screen (the window itself without a frame).
    QRect CadreEntier;
    /// The window's own corner on the screen, and its size.
    QRect Client;
};

QPoint CoinEcran(xcb_connection_t* x, xcb_window_t fenetre, xcb_window_t racine)
{
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        x, xcb_translate_coordinates(x, fenetre, racine, 0, 0), nullptr);
    const QPoint p = t ? QPoint(t->dst_x, t->dst_y) : QPoint();
    std::free(t);
    return p;
}

QSize Taille(xcb_connection_t* x, xcb_window_t fenetre)
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, fenetre), nullptr);
    const QSize t = g ? QSize(g->width, g->height) : QSize();
    std::free(g);
    return t;
}

/// A frame that covers the whole work area of its screen: the window
/// manager is maximising the window (some size it before they say so).
bool CouvreLEcran(const QRect& cadre)
{
    const QScreen* ecran = QGuiApplication::screenAt(cadre.center());
    return ecran && cadre.contains(ecran->availableGeometry().adjusted(2, 2, -2, -2));
}

/// False off X11, or for a window the program has not made yet.
bool LireVueX(const QWidget& w, TVueX& vue)
{
    xcb_connection_t* x = ConnexionX11();
    const QWindow* natif = w.windowHandle();
    if (!x || !natif || !natif->handle())
        return false;
    const auto fenetre = xcb_window_t(natif->winId());
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, fenetre),
                                                                           nullptr);
    vue.Montree = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    if (!vue.Montree)
        return true;
    // The frame: the window's ancestor that is a child of the root window.
    xcb_window_t cadre = fenetre;
    xcb_window_t racine = XCB_WINDOW_NONE;
    for (int profondeur = 0; profondeur < 16; ++profondeur) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(x, xcb_query_tree(x, cadre), nullptr);
        if (!r) {
            vue.Montree = false;
            return true;
        }
        racine = r->root;
        const xcb_window_t parent = r->parent;
        std::free(r);
        if (parent == racine || parent == XCB_WINDOW_NONE)
            break;
        cadre = parent;
    }
    vue.CadreEntier = QRect(CoinEcran(x, cadre, racine), Taille(x, cadre));
    vue.Client = QRect(CoinEcran(x, fenetre, racine), Taille(x, fenetre));
    vue.Normale = true;
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        x, xcb_get_property(x, 0, fenetre, AtomeX11(x, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (p && p->format == 32) {
        const xcb_atom_t horsNormal[] = {AtomeX11(x, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                         AtomeX11(x, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                                         AtomeX11(x, "_NET_WM_STATE_FULLSCREEN"), AtomeX11(x, "_NET_WM_STATE_HIDDEN")};
        const auto* etats = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
        for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i)
            for (const xcb_atom_t h : horsNormal)
                if (etats[i] == h && h != XCB_ATOM_NONE)
                    vue.Normale = false;
    }
    std::free(p);
    return true;
}

/// Follows a window's place, as the window manager reports it: a child of
/// the window, which filters its events.
class TSuiviPlace final : public QObject
{
public:
    explicit TSuiviPlace(QWidget& fenetre) : QObject(&fenetre), FFenetre(fenetre)
    {
        setObjectName(QLatin1String(NomSuivi));
        fenetre.installEventFilter(this);
        Relever();
        Geometrie = fenetre.geometry();
    }

    /// The place the window is at or goes back to; valid once known.
    QRect Place;
    /// The window's geometry for the program when Place was last known: a
    /// hidden window the program has moved or sized since is where the
    /// program put it (no event tells it).
    QRect Geometrie;
    /// Shown in the normal state, to be maximised once mapped.
    bool Maximisation = false;

    /// Maximised once the show under way has mapped it: the window manager
    /// then keeps the place given as the one it goes back to.
    void MaximiserApresMontrer()
    {
        if (Maximisation)
            return;
        Maximisation = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                Maximisation = false;
                if (FFenetre.isVisible())
                    FFenetre.setWindowState((FFenetre.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            },
            Qt::QueuedConnection);
    }

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet != &FFenetre)
            return false;
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (e->spontaneous()) {
                // The window manager placed or sized it.
                Relever();
                Geometrie = FFenetre.geometry();
            } else if (FFenetre.isVisible() && Place.isValid() && !(FFenetre.windowState() & HorsNormal)) {
                // The program moved or sized it on screen: the frame follows
                // the window (the window manager tells its own place later).
                if (e->type() == QEvent::Move) {
                    const auto* m = static_cast<QMoveEvent*>(e);
                    Place.translate(m->pos() - m->oldPos());
                } else {
                    Place.setSize(FFenetre.size());
                }
                Geometrie = FFenetre.geometry();
            }
            break;
        case QEvent::Show:
            // Shown by the program (sent before the map): the window is
            // mapped where the user left it. Unmapped, a window is no longer
            // in its frame, and the window manager may then keep its own
            // corner where the frame's was, so that each show would move it
            // by its title bar. A window manager that maps a window
            // maximised knows no place for it to go back to: it is mapped at
            // that place, then maximised.
            if (!e->spontaneous() && ConnexionX11()
                && (Place.isValid() || (FFenetre.windowState() & Qt::WindowMaximized)))
                RedonnerPlace(FFenetre);
            break;
        default:
            break;
        }
        return false;
    }

    /// The place the window manager shows the window at, in the normal state.
    void Relever()
    {
        TVueX vue;
        if (LireVueX(FFenetre, vue)) {
            // All read at once from the window system: an event handled
            // late is not mixed with the state that followed it. A frame
            // over the whole work area is being maximised; a frame that does
            // not hold the window is being changed (the window manager sizes
            // the frame and the window one after the other).
            if (vue.Montree && vue.Normale && !CouvreLEcran(vue.CadreEntier) && vue.CadreEntier.contains(vue.Client))
                Place = QRect(vue.CadreEntier.topLeft(), vue.Client.size());
        } else if (FFenetre.isVisible() && !(FFenetre.windowState() & HorsNormal)) {
            Place = QRect(FFenetre.pos(), FFenetre.size());
        }
    }

private:
    QWidget& FFenetre;
};

TSuiviPlace* Suivi(const QWidget& fenetre)
{
    return static_cast<TSuiviPlace*>(fenetre.findChild<QObject*>(QLatin1String(NomSuivi), Qt::FindDirectChildrenOnly));
}

constexpr const char* NomEtatsRetires = "EtatsRetires";

/// On X11, keeps from the platform the news of the state of a window whose
/// place is followed while the program keeps it hidden. The window manager
/// erases the state of a window it lets go, and the platform reads the state
/// when it handles the news: news of a change made just before the hide,
/// handled once the window is let go, would make a maximised window a normal
/// one. It would come back normal at its next show, and the platform, which
/// then takes the window manager's maximising for no change, would miss the
/// user giving it back its normal size soon after.
class TEtatsRetires final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit TEtatsRetires(xcb_connection_t* x)
        : QObject(qApp), FEtatNet(AtomeX11(x, "_NET_WM_STATE")), FEtatWm(AtomeX11(x, "WM_STATE"))
    {
        setObjectName(QLatin1String(NomEtatsRetires));
    }

    bool nativeEventFilter(const QByteArray& genre, void* message, qintptr*) override
    {
        if (genre != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* propriete = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (propriete->atom == XCB_ATOM_NONE || (propriete->atom != FEtatNet && propriete->atom != FEtatWm))
            return false;
        // The window system's window of a widget changes when the platform
        // makes it anew: looked for among the windows.
        for (const QWidget* fenetre : QApplication::topLevelWidgets()) {
            const QWindow* natif = fenetre->windowHandle();
            if (natif && natif->handle() && xcb_window_t(natif->winId()) == propriete->window)
                return !fenetre->isVisible() && Suivi(*fenetre);
        }
        return false;
    }

private:
    const xcb_atom_t FEtatNet;
    const xcb_atom_t FEtatWm;
};

TSuiviPlace& Suivre(QWidget& fenetre)
{
    TSuiviPlace* suivi = Suivi(fenetre);
    if (suivi)
        return *suivi;
    if (xcb_connection_t* x = ConnexionX11();
        x && qApp && !qApp->findChild<QObject*>(QLatin1String(NomEtatsRetires), Qt::FindDirectChildrenOnly))
        qApp->installNativeEventFilter(new TEtatsRetires(x));
    return *new TSuiviPlace(fenetre);
}

}  // namespace

/// Hidden by the program, a window stays the window manager's until the
/// window manager has withdrawn it (its WM_STATE gone, or Withdrawn). Mapped
/// again before that, the window manager may take the map for the old
/// window's and withdraw the window afterwards, leaving it off the screen
/// while the program shows it (a key that hides and shows a window, pressed
/// twice in a row). Waits for the withdrawal, half a second at most (a
/// window manager that keeps no such state is not waited for).
void AttendreRetraitFenetre(const QWidget& AFenetre)
{
    AttendreEtatX(AFenetre.windowHandle(), [](xcb_connection_t*, xcb_window_t, const TEtatX& etat) {
        return !etat.Lu || etat.Montree || !etat.Tenue;
    });
}

void AttendrePriseFenetre(const QWindow& AFenetre)
{
    if (!AFenetre.isTopLevel())
        return;
    AttendreEtatX(&AFenetre, [](xcb_connection_t* x, xcb_window_t fenetre, const TEtatX& etat) {
        if (!etat.Lu || etat.Ignoree || etat.Tenue)
            return true;
        // Mapped straight on the root window: no window manager took the map.
        if (!etat.Montree)
            return false;
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(x, xcb_query_tree(x, fenetre), nullptr);
        const bool seule = !r || r->parent == r->root;
        std::free(r);
        return seule;
    });
}

QRect PlaceFenetre(const QWidget& AFenetre)
{
    if (const TSuiviPlace* suivi = Suivi(AFenetre); suivi && suivi->Place.isValid()) {
        if (!AFenetre.isVisible() && !(AFenetre.windowState() & HorsNormal) && AFenetre.geometry() != suivi->Geometrie)
            return QRect(AFenetre.pos(), AFenetre.size());
        return suivi->Place;
    }
    // Qt's own frame, right where no window manager draws one.
    const QRect normale = AFenetre.normalGeometry();
    if ((AFenetre.windowState() & HorsNormal) && normale.isValid())
        return QRect(normale.topLeft() - (AFenetre.geometry().topLeft() - AFenetre.pos()), normale.size());
    return QRect(AFenetre.pos(), AFenetre.size());
}

bool FenetreMaximisee(const QWidget& AFenetre)
{
    const TSuiviPlace* suivi = Suivi(AFenetre);
    return (suivi && suivi->Maximisation) || (AFenetre.windowState() & Qt::WindowMaximized);
}

void DonnerPlace(QWidget& AFenetre, const QRect& APlace, bool AMaximisee)
{
    TSuiviPlace& suivi = Suivre(AFenetre);
    // The place is the normal state's: the window leaves the others first.
    if (AFenetre.windowState() & HorsNormal)
        AFenetre.setWindowState(AFenetre.windowState() & ~HorsNormal);
    QWindow* natif = AFenetre.windowHandle();
    TVueX vue;
    if (!natif || !natif->handle()) {
        // Qt makes the window with the frame's corner there.
        AFenetre.move(APlace.topLeft());
        AFenetre.resize(APlace.size());
    } else if (!LireVueX(AFenetre, vue)) {
        // No frame the program can read: Qt's own.
        AFenetre.move(APlace.topLeft());
        AFenetre.resize(APlace.size());
    } else if (vue.Montree) {
        // On screen: the window where the frame's corner goes, as far from
        // it as it is now.
        AFenetre.setGeometry(
            QRect(APlace.topLeft() + (vue.Client.topLeft() - vue.CadreEntier.topLeft()), APlace.size()));
    } else {
        // Made, not mapped yet (its show under way or to come): the window
        // manager is asked to put the frame's corner there at the map. The
        // widget and its window at the same place and size first: at the
        // show, a window of another size than the widget is given the
        // widget's geometry as its own place, and the window manager then
        // puts the window itself, not its frame, there. The widget keeps to
        // its minimum and maximum sizes (a list grown meanwhile), which
        // its window does not know of.
        AFenetre.setGeometry(APlace);
        if (natif->geometry() != AFenetre.geometry())
            natif->setGeometry(AFenetre.geometry());
        natif->setFramePosition(APlace.topLeft());
    }
    suivi.Place = QRect(APlace.topLeft(), AFenetre.size());
    suivi.Geometrie = AFenetre.geometry();
    if (!AMaximisee)
        return;
    // A window shown, or being shown, on X11 is maximised once mapped;
    // another is maximised at once (on X11, at its show it is mapped at its
    // place first).
    if (AFenetre.isVisible() && ConnexionX11())
        suivi.MaximiserApresMontrer();
    else
        AFenetre.setWindowState(AFenetre.windowState() | Qt::WindowMaximized);
}

void RedonnerPlace(QWidget& AFenetre)
{
    DonnerPlace(AFenetre, PlaceFenetre(AFenetre), FenetreMaximisee(AFenetre));
}

void SuivrePlace(QWidget& AFenetre)
{
    Suivre(AFenetre);
}

QRect PlaceCentree(QSize ATaille)
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return QRect(QPoint(), ATaille);
    const QRect e = ecran->geometry();
    return QRect(QPoint(e.x() + (e.width() - ATaille.width()) / 2, e.y() + (e.height() - ATaille.height()) / 2),
                 ATaille);
}
