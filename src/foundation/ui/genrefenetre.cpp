#include "foundation/ui/genrefenetre.h"

#include "foundation/ui/connexionx11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

/// The xcb platform's own record of a window's kind, which it writes again
/// each time it makes the window system's window or its flags change (the
/// windows that stay on top change theirs at their first show); the value is
/// its "toolbar" kind.
constexpr const char* GenreX11 = "_q_xcb_wm_window_type";
constexpr int GenreX11Barre = 0x8;
constexpr const char* NomGenreBarre = "GenreBarreDetachee";

/// On X11, asks the window manager to give the mapped window `natif` the
/// keys, as an application asks it (_NET_ACTIVE_WINDOW). The window manager
/// takes the request in its turn: one for a window hidden meanwhile does
/// nothing. The program never moves the X server's focus itself: a window
/// hidden at once would leave it on a window that is gone.
void DemanderClavier(const QWindow& natif)
{
    xcb_connection_t* x = natif.handle() ? ConnexionX11() : nullptr;
    if (!x)
        return;
    const xcb_atom_t active = AtomeX11(x, "_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE)
        return;
    const QWindow* focus = QGuiApplication::focusWindow();
    xcb_client_message_event_t demande = {};
    demande.response_type = XCB_CLIENT_MESSAGE;
    demande.format = 32;
    demande.window = xcb_window_t(natif.winId());
    demande.type = active;
    demande.data.data32[0] = 1;  // from an application
    demande.data.data32[1] = XCB_CURRENT_TIME;
    demande.data.data32[2] = focus && focus->handle() ? xcb_window_t(focus->winId()) : xcb_window_t(XCB_WINDOW_NONE);
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_send_event(x, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&demande));
    xcb_flush(x);
}

/// Keeps a window a torn-off bar through every window the platform makes for
/// it: a child of the window, which filters its events and those of its
/// window system's window.
class TGenreBarre final : public QObject
{
public:
    TGenreBarre(QWidget& fenetre, bool demanderClavier)
        : QObject(&fenetre), FFenetre(fenetre), FDemanderClavier(demanderClavier)
    {
        setObjectName(QLatin1String(NomGenreBarre));
        fenetre.installEventFilter(this);
    }

    /// The window system's window made already: its kind written now, before
    /// the map of the show under way, which asks for the keys once done.
    void AppliquerMaintenant()
    {
        Appliquer();
        FClavierADemander = FDemanderClavier && !FFenetre.testAttribute(Qt::WA_ShowWithoutActivating);
    }

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet != &FFenetre) {
            // Its window system's window shown: the window manager has it.
            if (e->type() == QEvent::Expose && FClavierADemander && FFenetre.isVisible()
                && static_cast<QWindow*>(objet)->isExposed()) {
                FClavierADemander = false;
                if (!FFenetre.isActiveWindow())
                    DemanderClavier(*static_cast<QWindow*>(objet));
            }
            return false;
        }
        if (e->type() == QEvent::WinIdChange) {
            Appliquer();
        } else if (FDemanderClavier && !e->spontaneous() && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
            // The keys at each show the program makes; a show of the window
            // system's (the program brought back) is not the program's: the
            // keys stay where the user puts them.
            FClavierADemander = e->type() == QEvent::Show && !FFenetre.testAttribute(Qt::WA_ShowWithoutActivating);
        }
        return false;
    }

private:
    void Appliquer()
    {
        QWindow* natif = FFenetre.windowHandle();
        if (!natif)
            return;
        natif->setProperty(GenreX11, GenreX11Barre);
        // Written at once too, before the window is mapped: the widget's
        // attribute is written only once the platform's window exists.
        FFenetre.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
        FFenetre.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
        if (FDemanderClavier) {
            natif->removeEventFilter(this);
            natif->installEventFilter(this);
        }
    }

    QWidget& FFenetre;
    const bool FDemanderClavier;
    bool FClavierADemander = false;
};

}  // namespace

void DonnerGenreBarreDetachee(QWidget& AFenetre, bool ADemanderClavier)
{
    AFenetre.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
    new TGenreBarre(AFenetre, ADemanderClavier);
}

void DonnerGenreBarreAuDialogue(QWidget& ADialogue)
{
    if (ADialogue.findChild<QObject*>(QLatin1String(NomGenreBarre), Qt::FindDirectChildrenOnly))
        return;
    ADialogue.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
    (new TGenreBarre(ADialogue, true))->AppliquerMaintenant();
}
