/*
 * Reaches the X server over the connection Qt already holds, to set a window property itself. That
 * connection is also the platform test: where there is none, OnX11 is false and SetSkipTaskbar
 * returns without doing anything.
 */
#include "platform/forms/NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* X11Connection()
{
    // Null before the Qt application exists, and on a platform plugin other than xcb.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    // Waits for the server's answer, so each name costs a round trip. The reply is the caller's to
    // free, and freeing a null one is harmless.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}

bool OnX11()
{
    return X11Connection() != nullptr;
}

void SetSkipTaskbar(QWidget* window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // winId creates the native window if there is none yet.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Appended, so Qt's own states (stay on top, modal), which it adds to
    // this property when it maps the window, sit beside ours.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(skip.size()), skip.data());
    // xcb only queues the request; this sends it now.
    xcb_flush(connection);
}
