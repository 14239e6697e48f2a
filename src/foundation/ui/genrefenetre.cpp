#include "foundation/ui/genrefenetre.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace {

/// The xcb platform's own record of a window's kind, which it writes again
/// each time it makes the window system's window or its flags change (the
/// windows that stay on top change theirs at their first show); the value is
/// its "toolbar" kind.
constexpr const char* GenreX11 = "_q_xcb_wm_window_type";
constexpr int GenreX11Barre = 0x8;

/// Keeps a window a torn-off bar through every window the platform makes for
/// it: a child of the window, which filters its events.
class TGenreBarre final : public QObject
{
public:
    explicit TGenreBarre(QWidget& fenetre) : QObject(&fenetre) { fenetre.installEventFilter(this); }

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        auto* fenetre = static_cast<QWidget*>(objet);
        if (e->type() == QEvent::WinIdChange) {
            if (QWindow* natif = fenetre->windowHandle()) {
                natif->setProperty(GenreX11, GenreX11Barre);
                // Written at once too, before the window is mapped: the
                // widget's attribute is written only once the platform's
                // window exists.
                fenetre->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
                fenetre->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
            }
        } else if (e->type() == QEvent::Show && !e->spontaneous() && fenetre->windowType() == Qt::Dialog
                   && !fenetre->testAttribute(Qt::WA_ShowWithoutActivating)) {
            // Asked before the map, given once the window is mapped. A show
            // of the window system's (the program brought back) is not the
            // program's: the keys stay where the user puts them.
            fenetre->activateWindow();
        }
        return false;
    }
};

}  // namespace

void DonnerGenreBarreDetachee(QWidget& AFenetre)
{
    AFenetre.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
    new TGenreBarre(AFenetre);
}
