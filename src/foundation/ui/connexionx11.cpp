/*
 * Gives raw XCB access for window-manager requests. ConnexionX11 returns Qt's connection only on
 * the xcb platform, and AtomeX11 interns a name over it with a blocking round trip.
 */
#include "foundation/ui/connexionx11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

xcb_connection_t* ConnexionX11()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && QGuiApplication::platformName() == u"xcb" ? x11->connection() : nullptr;
}

xcb_atom_t AtomeX11(xcb_connection_t* AX, const char* ANom)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(AX, xcb_intern_atom(AX, 0, uint16_t(std::strlen(ANom)), ANom),
                                                       nullptr);
    // XCB allocates the reply with malloc, and it is freed here once the atom is copied out; a
    // null reply gives XCB_ATOM_NONE.
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}
