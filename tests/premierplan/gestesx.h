#pragma once

// The user's own gestures on the tests' X display, as the X server gets them
// from a mouse and a keyboard (the XTEST extension): the window manager sees
// them as a user's, a press on a window's frame and its key bindings
// included, where QTest's events go to the program's widgets alone.

#include "foundation/ui/connexionx11.h"

#include <QDeadlineTimer>
#include <QPoint>
#include <QTest>
#include <QThread>
#include <cstdlib>
#include <initializer_list>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace gestesx {

/// The pointer to a point of the screen, then a click of the left button
/// there.
inline void Cliquer(const QPoint& APoint)
{
    xcb_connection_t* x = ConnexionX11();
    if (!x)
        return;
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, racine, int16_t(APoint.x()), int16_t(APoint.y()), 0);
    xcb_flush(x);
    QThread::msleep(30);
    for (const uint8_t genre : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
        xcb_test_fake_input(x, genre, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(x);
        QThread::msleep(30);
    }
}

/// The key code that gives the key symbol, 0 for none.
inline xcb_keycode_t CodeTouche(xcb_connection_t* x, xcb_keysym_t ASymbole)
{
    const xcb_setup_t* s = xcb_get_setup(x);
    const int nombre = s->max_keycode - s->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        x, xcb_get_keyboard_mapping(x, s->min_keycode, uint8_t(nombre)), nullptr);
    xcb_keycode_t code = 0;
    if (r) {
        const xcb_keysym_t* symboles = xcb_get_keyboard_mapping_keysyms(r);
        for (int i = 0; i < nombre * r->keysyms_per_keycode && !code; ++i)
            if (symboles[i] == ASymbole)
                code = xcb_keycode_t(s->min_keycode + i / r->keysyms_per_keycode);
    }
    std::free(r);
    return code;
}

/// A window manager's key held with a modifier (Alt+Tab: XK_Alt_L, XK_Tab),
/// as a user presses it: the modifier held, the key pressed and released,
/// and the modifier let go once `prise` says the window manager has taken
/// the keyboard for what the key began (its window switch, which ends with
/// the modifier's release), 20 s at most. A window manager late on its
/// events that took the keyboard after the release would wait for it for
/// good.
template <typename F>
void ToucheGestionnaire(xcb_keysym_t AModificateur, xcb_keysym_t ATouche, F prise)
{
    xcb_connection_t* x = ConnexionX11();
    if (!x)
        return;
    const xcb_keycode_t modificateur = CodeTouche(x, AModificateur);
    const xcb_keycode_t touche = CodeTouche(x, ATouche);
    const auto envoyer = [x](uint8_t genre, xcb_keycode_t code) {
        xcb_test_fake_input(x, genre, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(x);
        QThread::msleep(30);
    };
    envoyer(XCB_KEY_PRESS, modificateur);
    envoyer(XCB_KEY_PRESS, touche);
    envoyer(XCB_KEY_RELEASE, touche);
    const QDeadlineTimer limite(20000);
    while (!prise() && !limite.hasExpired())
        QTest::qWait(10);
    envoyer(XCB_KEY_RELEASE, modificateur);
}

}  // namespace gestesx
