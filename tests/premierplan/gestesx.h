#pragma once

// The user's own gestures on the tests' X display, as the X server gets them
// from a mouse and a keyboard (the XTEST extension): the window manager sees
// them as a user's, a press on a window's frame and its key bindings
// included, where QTest's events go to the program's widgets alone. And the
// window manager held back a moment, as a loaded machine holds it.

#include "foundation/ui/connexionx11.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <unistd.h>
#include <vector>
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

/// Keys pressed in order, then released the other way round (Alt+Tab:
/// {0xffe9, 0xff09}, XK_Alt_L then XK_Tab).
inline void Touches(std::initializer_list<xcb_keysym_t> ASymboles)
{
    xcb_connection_t* x = ConnexionX11();
    if (!x)
        return;
    std::vector<xcb_keycode_t> codes;
    for (const xcb_keysym_t s : ASymboles)
        codes.push_back(CodeTouche(x, s));
    for (const xcb_keycode_t c : codes) {
        xcb_test_fake_input(x, XCB_KEY_PRESS, c, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(x);
        QThread::msleep(30);
    }
    for (auto c = codes.rbegin(); c != codes.rend(); ++c) {
        xcb_test_fake_input(x, XCB_KEY_RELEASE, *c, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(x);
        QThread::msleep(30);
    }
}

/// The window manager the test executable started (its child process of
/// that name), held back (SIGSTOP) or let go (SIGCONT): held back, it takes
/// nothing of what the program asks until it is let go, then takes it all
/// in order. False when it is not found.
inline bool RetenirGestionnaire(const QByteArray& ANom, bool ARetenir)
{
    const QByteArray parent = QByteArray::number(qint64(::getpid()));
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...".
        const QByteArray ligne = stat.readAll();
        const int debut = ligne.indexOf('(');
        const int fin = ligne.lastIndexOf(')');
        if (debut < 0 || fin < debut || ligne.mid(debut + 1, fin - debut - 1) != ANom)
            continue;
        const QList<QByteArray> suite = ligne.mid(fin + 2).split(' ');
        if (suite.size() > 1 && suite[1] == parent)
            return ::kill(pid_t(pid.toLongLong()), ARetenir ? SIGSTOP : SIGCONT) == 0;
    }
    return false;
}

}  // namespace gestesx
