#pragma once

#include <xcb/xcb.h>

// The program's own requests to the X server, through Qt's connection, for
// what Qt does not say of the window manager (frames, states, stacking).

/// Qt's X connection when the program runs on the xcb platform; null on
/// another (the offscreen platform answers Qt's X11 interface too, without a
/// connection) and before the application exists.
xcb_connection_t* ConnexionX11();
/// The X atom of that name, made if the server does not know it yet;
/// XCB_ATOM_NONE when the server does not answer.
xcb_atom_t AtomeX11(xcb_connection_t* AX, const char* ANom);
