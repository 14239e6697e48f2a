#include "foundation/ui/premierplanmodal.h"

#include "foundation/ui/connexionx11.h"
#include "foundation/ui/genrefenetre.h"
#include "foundation/ui/placefenetre.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr const char* NomFiltre = "PremierPlanModal";

/// A window of the kinds that may stay on top (not a popup, a hint or a
/// splash) that asks to.
bool EstDessus(const QWidget& w)
{
    const Qt::WindowType genre = w.windowType();
    return (w.windowFlags() & Qt::WindowStaysOnTopHint)
           && (genre == Qt::Window || genre == Qt::Tool || genre == Qt::Dialog);
}

/// A window the windows that stay on top give way to: a modal window, or a
/// secondary window of the program (it has a parent) of the ordinary kinds
/// that does not itself stay on top. Tool windows (a floating bar) and
/// popups, hints and menus are not.
bool EstDevant(const QWidget& w)
{
    if (w.isModal())
        return true;
    const Qt::WindowType genre = w.windowType();
    return w.parentWidget() && !(w.windowFlags() & Qt::WindowStaysOnTopHint)
           && (genre == Qt::Window || genre == Qt::Dialog);
}

template <class T>
void Purger(std::vector<QPointer<T>>& liste)
{
    liste.erase(std::remove_if(liste.begin(), liste.end(), [](const QPointer<T>& p) { return p.isNull(); }),
                liste.end());
}

template <class T, class U>
bool Contient(const std::vector<QPointer<T>>& liste, const U* element)
{
    return element && std::find(liste.begin(), liste.end(), element) != liste.end();
}

/// The window of the parent widget, where a window goes back to.
QWindow* FenetreParente(const QWidget& fenetre)
{
    return fenetre.parentWidget() ? fenetre.parentWidget()->window()->windowHandle() : nullptr;
}

/// The X connection of a window of the xcb platform, null for another
/// platform (the offscreen platform answers too, without one) or a window
/// not made yet.
xcb_connection_t* ConnexionFenetre(const QWindow& natif)
{
    return natif.handle() ? ConnexionX11() : nullptr;
}

/// On the xcb platform.
bool SurX11()
{
    return ConnexionX11() != nullptr;
}

/// The root window of the X window of `natif`.
xcb_window_t RacineX11(xcb_connection_t* x, const QWindow& natif)
{
    xcb_query_tree_reply_t* arbre = xcb_query_tree_reply(x, xcb_query_tree(x, xcb_window_t(natif.winId())), nullptr);
    const xcb_window_t racine = arbre ? arbre->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(arbre);
    return racine;
}

/// On X11, asks the window manager to keep the mapped window `natif` above
/// the other windows, or no longer: the request every window manager that
/// follows the desktop's conventions takes (_NET_WM_STATE_ABOVE added or
/// removed, from an application). A window manager may keep a window mapped
/// above from the start above for good, whatever is asked later: so the
/// windows that stay on top are mapped as normal windows, then asked.
void DemanderAuDessus(const QWindow& natif, bool dessus)
{
    xcb_connection_t* x = ConnexionFenetre(natif);
    if (!x)
        return;
    const xcb_window_t racine = RacineX11(x, natif);
    const xcb_atom_t etat = AtomeX11(x, "_NET_WM_STATE");
    const xcb_atom_t dessusAtome = AtomeX11(x, "_NET_WM_STATE_ABOVE");
    if (racine == XCB_WINDOW_NONE || etat == XCB_ATOM_NONE || dessusAtome == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t demande = {};
    demande.response_type = XCB_CLIENT_MESSAGE;
    demande.format = 32;
    demande.window = xcb_window_t(natif.winId());
    demande.type = etat;
    demande.data.data32[0] = dessus ? 1 : 0;  // add, remove
    demande.data.data32[1] = dessusAtome;
    demande.data.data32[3] = 1;  // from an application
    xcb_send_event(x, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&demande));
    xcb_flush(x);
}

/// Minimises the shown window `fenetre`. On X11 the window manager alone is
/// asked (WM_CHANGE_STATE to IconicState, as the window's own frame asks it),
/// and the program learns the new state from it: a maximised window asked
/// through its state would also be asked to drop its maximising and take it
/// again, which a window manager may take for a restore.
void DemanderMinimisation(QWidget& fenetre)
{
    QWindow* natif = fenetre.windowHandle();
    xcb_connection_t* x = natif ? ConnexionFenetre(*natif) : nullptr;
    const xcb_window_t racine = x ? RacineX11(x, *natif) : xcb_window_t(XCB_WINDOW_NONE);
    const xcb_atom_t changement = x ? AtomeX11(x, "WM_CHANGE_STATE") : xcb_atom_t(XCB_ATOM_NONE);
    if (racine == XCB_WINDOW_NONE || changement == XCB_ATOM_NONE) {
        fenetre.setWindowState(fenetre.windowState() | Qt::WindowMinimized);
        return;
    }
    xcb_client_message_event_t demande = {};
    demande.response_type = XCB_CLIENT_MESSAGE;
    demande.format = 32;
    demande.window = xcb_window_t(natif->winId());
    demande.type = changement;
    demande.data.data32[0] = 3;  // IconicState
    xcb_send_event(x, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&demande));
    xcb_flush(x);
}

/// On X11, writes the window the shown window `natif` is transient for as
/// the platform writes it at a show: its transient parent, or the
/// application's leader window for a dialog or a tool window transient for
/// no window of the program (which the window manager knows for none of its
/// windows). The window manager reads the change at once.
void EcrireTransitoire(const QWindow& natif)
{
    const Qt::WindowType genre = natif.type();
    xcb_connection_t* x = ConnexionFenetre(natif);
    if (!x || (genre != Qt::Dialog && genre != Qt::Tool))
        return;
    const auto fenetre = xcb_window_t(natif.winId());
    const QWindow* parent = natif.transientParent();
    xcb_window_t pour = parent && parent->handle() ? xcb_window_t(parent->winId()) : xcb_window_t(XCB_WINDOW_NONE);
    if (pour == XCB_WINDOW_NONE) {
        // The leader the platform gave the window at its creation.
        static const char nom[] = "WM_CLIENT_LEADER";
        xcb_intern_atom_reply_t* atome = xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof nom - 1, nom), nullptr);
        if (atome && atome->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t* r = xcb_get_property_reply(
                x, xcb_get_property(x, 0, fenetre, atome->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
                pour = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
            std::free(r);
        }
        std::free(atome);
    }
    if (pour != XCB_WINDOW_NONE)
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, fenetre, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &pour);
    else
        xcb_delete_property(x, fenetre, XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(x);
}

/// The windows the window manager stacks, from the bottom up
/// (_NET_CLIENT_LIST_STACKING on the root window of `natif`).
std::vector<xcb_window_t> PileX11(xcb_connection_t* x, const QWindow& natif)
{
    std::vector<xcb_window_t> pile;
    const xcb_window_t racine = RacineX11(x, natif);
    const xcb_atom_t liste = AtomeX11(x, "_NET_CLIENT_LIST_STACKING");
    if (racine == XCB_WINDOW_NONE || liste == XCB_ATOM_NONE)
        return pile;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        x, xcb_get_property(x, 0, racine, liste, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        pile.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return pile;
}

class TPremierPlanModal final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit TPremierPlanModal(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(NomFiltre)); }

    /// On X11, while a window is in front: the window manager's stacking
    /// changed. Some window managers raise a window the user brings back
    /// from the task bar or clicks above the others of its program, and
    /// give the keys to the modal window; the window in front is then raised
    /// again, over the windows that give way to it.
    bool nativeEventFilter(const QByteArray& genre, void* message, qintptr*) override
    {
        if (FDevant.empty() || genre != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* propriete = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (FAtomePile == XCB_ATOM_NONE) {
            xcb_connection_t* x = ConnexionX11();
            if (!x)
                return false;
            FAtomePile = AtomeX11(x, "_NET_CLIENT_LIST_STACKING");
        }
        if (propriete->atom != FAtomePile || FDevantPrevu)
            return false;
        FDevantPrevu = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FDevantPrevu = false;
                GarderDevant();
            },
            Qt::QueuedConnection);
        return false;
    }

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // Every event of the program passes here: the cheap tests first.
        const QEvent::Type type = e->type();
        if (type == QEvent::WindowStateChange) {
            if (!FAutonomes.empty() && objet->isWidgetType())
                SuivreEtat(*static_cast<QWidget*>(objet));
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Hide) || !objet->isWidgetType() || e->spontaneous())
            return false;
        auto* fenetre = static_cast<QWidget*>(objet);
        if (!fenetre->isWindow())
            return false;
        if (type == QEvent::Show) {
            // Sent before the window is mapped: the window manager gets the
            // changes before the new window. A window hidden a moment ago is
            // first let go by the window manager.
            AttendreRetraitFenetre(*fenetre);
            GarderPrise(*fenetre);
            if (fenetre->isModal() && fenetre->windowType() == Qt::Dialog
                && !(fenetre->windowFlags() & Qt::FramelessWindowHint) && SurX11())
                DonnerGenreBarreAuDialogue(*fenetre);
            if (EstDevant(*fenetre)) {
                Ajouter(*fenetre);
                for (QWidget* autre : QApplication::topLevelWidgets())
                    if (autre != fenetre && autre->isVisible())
                        Abaisser(*autre);
            } else if (!FDevant.empty() && !SurLaModaleDevant(*fenetre)) {
                Abaisser(*fenetre);
            } else if (FDevant.empty() && Contient(FAutonomes, fenetre)) {
                Replacer(*fenetre);
            }
            if (EstDessus(*fenetre))
                MontrerDessus(*fenetre);
            GarderPlace(*fenetre);
        } else {
            // Counted as gone from its own hide, whatever it does meanwhile:
            // a dialog that shows and hides the wait window while it comes
            // up is still in front.
            FDevant.erase(std::remove(FDevant.begin(), FDevant.end(), fenetre), FDevant.end());
            Suivre();
        }
        return false;
    }

    void PlacerAuDessus(QWidget& fenetre)
    {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || modale == &fenetre || !EstDessus(fenetre))
            return;
        if (!Contient(FSurModale, &fenetre))
            FSurModale.emplace_back(&fenetre);
        Rattacher(fenetre, modale->windowHandle());
        Relever(fenetre);
    }

    /// The platform makes a window transient for its parent's when it makes
    /// its window system's window, at its first show; the Show event comes
    /// after, and puts it right (one already made is put right now).
    void AjouterAutonome(QWidget& fenetre)
    {
        Purger(FAutonomes);
        if (!Contient(FAutonomes, &fenetre))
            FAutonomes.emplace_back(&fenetre);
        if (fenetre.windowHandle())
            Replacer(fenetre);
    }

private:
    /// Hidden before the window manager has taken the map (a key that shows
    /// and hides a window pressed in a quick row, the program hiding a
    /// window it has just shown), a window is withdrawn before the window
    /// manager sees the map: the window manager then takes the map late,
    /// frames the window and withdraws it again, while the program may show
    /// it meanwhile: the window is left off the screen, or placed by a frame
    /// still being made. The hide waits for the window manager first (the
    /// window's visibility changes before the platform unmaps it).
    void GarderPrise(QWidget& fenetre)
    {
        QWindow* natif = fenetre.windowHandle();
        if (!natif || !SurX11())
            return;
        Purger(FPrises);
        if (Contient(FPrises, natif))
            return;
        FPrises.emplace_back(natif);
        connect(natif, &QWindow::visibleChanged, natif, [natif](bool visible) {
            if (!visible)
                AttendrePriseFenetre(*natif);
        });
    }

    void Ajouter(QWidget& fenetre)
    {
        if (Contient(FDevant, &fenetre))
            return;
        FDevant.emplace_back(&fenetre);
        // A window deleted while shown: its place is looked at once it is
        // gone. One connection per window, however often it is shown.
        connect(&fenetre, &QObject::destroyed, this, &TPremierPlanModal::FenetreDetruite, Qt::UniqueConnection);
    }

    void FenetreDetruite()
    {
        QMetaObject::invokeMethod(
            this, [this] { Suivre(); }, Qt::QueuedConnection);
    }

    /// A window brought up above the modal window that is in front: it
    /// stays on top of it (a window manager may restack a modal window's
    /// group over the windows transient for it when it activates it).
    bool SurLaModaleDevant(const QWidget& fenetre) const
    {
        const QWidget* modale = QApplication::activeModalWidget();
        const QWindow* natif = fenetre.windowHandle();
        return modale && natif && modale->windowHandle() && natif->transientParent() == modale->windowHandle()
               && Contient(FSurModale, &fenetre);
    }

    bool Abaissee(const QWindow* natif) const
    {
        return std::find(FAbaissees.begin(), FAbaissees.end(), natif) != FAbaissees.end();
    }

    void Abaisser(QWidget& fenetre)
    {
        QWindow* natif = fenetre.windowHandle();
        if (!natif || EstDevant(fenetre) || !EstDessus(fenetre) || Abaissee(natif))
            return;
        // A window transient for no window is made transient for its
        // parent's first, so that it never drops under the main window.
        if (Contient(FAutonomes, &fenetre) && !natif->transientParent())
            Rattacher(fenetre, FenetreParente(fenetre));
        ChangerDessus(*natif, false);
        FAbaissees.emplace_back(natif);
    }

    /// After a window in front went: the windows brought up above a modal
    /// window follow the modal window now in front; with none, they go back
    /// under the windows still in front, or where they were. With nothing in
    /// front any more, the windows stay on top again.
    void Suivre()
    {
        Purger(FDevant);
        Purger(FSurModale);
        QWidget* modale = QApplication::activeModalWidget();
        if (modale) {
            for (const QPointer<QWidget>& w : std::vector<QPointer<QWidget>>(FSurModale)) {
                if (!w || w == modale)
                    continue;
                Rattacher(*w, modale->windowHandle());
                if (!FDevant.empty() && FDevant.back() == modale)
                    Relever(*w);
            }
        } else {
            const std::vector<QPointer<QWidget>> liberees = std::move(FSurModale);
            FSurModale.clear();
            for (const QPointer<QWidget>& w : liberees) {
                if (!w)
                    continue;
                if (FDevant.empty()) {
                    Replacer(*w);
                } else {
                    Rattacher(*w, FenetreParente(*w));
                    Abaisser(*w);
                }
            }
        }
        // A window hidden leaves Qt's list of modal windows before its hide
        // event.
        if (FDevant.empty() && !QGuiApplication::modalWindow())
            Relever();
    }

    /// One window that stays on top again.
    void Relever(QWidget& fenetre)
    {
        QWindow* natif = fenetre.windowHandle();
        if (!natif || !EstDessus(fenetre) || !Abaissee(natif))
            return;
        FAbaissees.erase(std::remove(FAbaissees.begin(), FAbaissees.end(), natif), FAbaissees.end());
        ChangerDessus(*natif, true);
    }

    /// Every window stays on top again; then the windows transient for no
    /// window are so again (in that order, so that they never drop under the
    /// main window).
    void Relever()
    {
        const std::vector<QPointer<QWindow>> fenetres = std::move(FAbaissees);
        FAbaissees.clear();
        for (const QPointer<QWindow>& natif : fenetres)
            if (natif)
                ChangerDessus(*natif, true);
        Purger(FAutonomes);
        for (const QPointer<QWidget>& w : std::vector<QPointer<QWidget>>(FAutonomes))
            if (w)
                Replacer(*w);
    }

    /// The window `fenetre` is to be transient for now: the modal window in
    /// front for a window brought up above it; its parent's window, but for
    /// a window made autonomous, which is transient for it only while it
    /// gives way to a window in front or is minimised with it.
    QWindow* Cible(const QWidget& fenetre) const
    {
        const QWidget* modale = QApplication::activeModalWidget();
        if (modale && modale != &fenetre && Contient(FSurModale, &fenetre))
            return modale->windowHandle();
        const QWindow* natif = fenetre.windowHandle();
        if (!Contient(FAutonomes, &fenetre) || Contient(FEmmenees, &fenetre) || (natif && Abaissee(natif)))
            return FenetreParente(fenetre);
        return nullptr;
    }

    void Replacer(QWidget& fenetre) { Rattacher(fenetre, Cible(fenetre)); }

    /// A window's state changed: the windows made autonomous follow their
    /// parent's window when it is minimised, and stay transient for it until
    /// they are back with it, whatever comes and goes meanwhile (a window in
    /// front hidden at the end of its work makes the windows that stay on
    /// top so again, and would otherwise leave them minimised on their own).
    /// One transient for another window goes with it. One transient for none
    /// is minimised, alone as it is, then made transient for the parent's
    /// window, so that the window manager brings it back with it. In that
    /// order, a request that comes late, when the user has already brought
    /// the program back, never minimises the program again. One the user
    /// minimised alone before stays so.
    void SuivreEtat(QWidget& fenetre)
    {
        Purger(FAutonomes);
        Purger(FEmmenees);
        if (Contient(FEmmenees, &fenetre)) {
            if (!fenetre.isMinimized())
                Ramener(fenetre);
            return;
        }
        if (!fenetre.isWindow())
            return;
        if (!fenetre.isMinimized()) {
            // The parent's window back: the window manager brought back the
            // windows transient for it with it. One the program minimised
            // itself may still be minimised for the program, when the window
            // manager brought it back before the program saw it minimised.
            for (const QPointer<QWidget>& w : std::vector<QPointer<QWidget>>(FEmmenees))
                if (w && FenetreParente(*w) == fenetre.windowHandle()) {
                    Ramener(*w);
                    if (w->isMinimized())
                        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                }
            return;
        }
        for (const QPointer<QWidget>& w : std::vector<QPointer<QWidget>>(FAutonomes)) {
            QWindow* natif = w ? w->windowHandle() : nullptr;
            if (!natif || !w->isVisible() || FenetreParente(*w) != fenetre.windowHandle())
                continue;
            if (natif->transientParent()) {
                FEmmenees.emplace_back(w);
            } else if (!w->isMinimized()) {
                FEmmenees.emplace_back(w);
                DemanderMinimisation(*w);
                Replacer(*w);
            }
        }
    }

    /// A window minimised with its parent's window is back.
    void Ramener(QWidget& fenetre)
    {
        FEmmenees.erase(std::remove(FEmmenees.begin(), FEmmenees.end(), &fenetre), FEmmenees.end());
        Replacer(fenetre);
    }

    /// The window stays on top, or not. On X11 the window manager is asked
    /// (a hidden window is asked once shown, MontrerDessus); elsewhere the
    /// state is the window system's window's own.
    void ChangerDessus(QWindow& natif, bool dessus)
    {
        if (SurX11()) {
            if (natif.isVisible())
                DemanderAuDessus(natif, dessus);
            return;
        }
        natif.setFlags(dessus ? natif.flags() | Qt::WindowStaysOnTopHint : natif.flags() & ~Qt::WindowStaysOnTopHint);
        if (!Contient(FChangees, &natif))
            FChangees.emplace_back(&natif);
    }

    /// On X11, a window that stays on top is mapped as a normal window, then
    /// the window manager is asked to keep it above, unless it gives way to
    /// a window in front meanwhile (the request comes once the show is done,
    /// after the map).
    void MontrerDessus(QWidget& fenetre)
    {
        QWindow* natif = fenetre.windowHandle();
        if (!natif || !SurX11())
            return;
        if (natif->flags() & Qt::WindowStaysOnTopHint)
            natif->setFlags(natif->flags() & ~Qt::WindowStaysOnTopHint);
        QMetaObject::invokeMethod(
            this,
            [this, natif = QPointer<QWindow>(natif)] {
                if (!natif || !natif->isVisible())
                    return;
                const bool dessus = !Abaissee(natif);
                DemanderAuDessus(*natif, dessus);
                // Just shown, it is in front of the windows that stay on top.
                if (dessus)
                    natif->raise();
            },
            Qt::QueuedConnection);
    }

    /// The platform makes a window whose staying on top changed anew at its
    /// next show, at the place its window had inside the frame, which the
    /// window manager may take for the frame's own: each show would then
    /// move it by its title bar. The window is first given back the place
    /// the user left it at (placefenetre.h), maximised if it was; the place
    /// of a window that stays on top is followed from its first show.
    void GarderPlace(QWidget& fenetre)
    {
        Purger(FChangees);
        QWindow* natif = fenetre.windowHandle();
        const auto i = std::find(FChangees.begin(), FChangees.end(), natif);
        if (!natif || i == FChangees.end()) {
            if (EstDessus(fenetre))
                SuivrePlace(fenetre);
            return;
        }
        FChangees.erase(i);
        RedonnerPlace(fenetre);
    }

    /// Makes the window transient for `parent` (none: for no window of the
    /// program). A shown window stays shown and in its place.
    void Rattacher(QWidget& fenetre, QWindow* parent)
    {
        fenetre.winId();
        QWindow* natif = fenetre.windowHandle();
        if (!natif || parent == natif || natif->transientParent() == parent)
            return;
        natif->setTransientParent(parent);
        EcrireTransitoire(*natif);
    }

    /// The window in front (the modal window the user must answer, else the
    /// last shown) above every window that gives way to it.
    void GarderDevant()
    {
        Purger(FDevant);
        QWidget* devant = QApplication::activeModalWidget();
        if (!devant || !Contient(FDevant, devant))
            devant = FDevant.empty() ? nullptr : FDevant.back().data();
        QWindow* natif = devant && devant->isVisible() ? devant->windowHandle() : nullptr;
        xcb_connection_t* x = natif ? ConnexionFenetre(*natif) : nullptr;
        if (!x)
            return;
        const std::vector<xcb_window_t> pile = PileX11(x, *natif);
        const auto rang = [&](const QWindow& w) {
            const auto i = std::find(pile.begin(), pile.end(), xcb_window_t(w.winId()));
            return i == pile.end() ? -1 : int(i - pile.begin());
        };
        const int rangDevant = rang(*natif);
        if (rangDevant < 0)
            return;
        for (const QPointer<QWindow>& w : FAbaissees)
            if (w && w->isVisible() && w->handle() && rang(*w) > rangDevant) {
                natif->raise();
                return;
            }
    }

    /// The windows in front, shown and not yet hidden.
    std::vector<QPointer<QWidget>> FDevant;
    /// The windows that no longer stay on top while those are shown.
    std::vector<QPointer<QWindow>> FAbaissees;
    /// The windows brought up above a modal window.
    std::vector<QPointer<QWidget>> FSurModale;
    /// The windows made autonomous.
    std::vector<QPointer<QWidget>> FAutonomes;
    /// Those minimised with their parent's window, until they are back.
    std::vector<QPointer<QWidget>> FEmmenees;
    /// The windows whose hide waits for the window manager to take them.
    std::vector<QPointer<QWindow>> FPrises;
    /// The windows whose staying on top changed since their last show.
    std::vector<QPointer<QWindow>> FChangees;
    /// The X atom of the window manager's stacking, once known.
    xcb_atom_t FAtomePile = XCB_ATOM_NONE;
    /// A look at the stacking is due.
    bool FDevantPrevu = false;
};

TPremierPlanModal* Filtre()
{
    QObject* filtre = qApp ? qApp->findChild<QObject*>(QLatin1String(NomFiltre), Qt::FindDirectChildrenOnly) : nullptr;
    return static_cast<TPremierPlanModal*>(filtre);
}

}  // namespace

void InstallerPremierPlanModal()
{
    if (!qApp || Filtre())
        return;
    auto* filtre = new TPremierPlanModal(qApp);
    qApp->installEventFilter(filtre);
    qApp->installNativeEventFilter(filtre);
}

void RendreAutonome(QWidget& AFenetre)
{
    if (TPremierPlanModal* filtre = Filtre())
        filtre->AjouterAutonome(AFenetre);
}

void PlacerAuDessusDeLaModale(QWidget& AFenetre)
{
    if (TPremierPlanModal* filtre = Filtre())
        filtre->PlacerAuDessus(AFenetre);
}
