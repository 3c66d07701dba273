#include "platform/forms/x11/WindowManager.h"

#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/x11/WindowAtoms.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// Keeps a window at its offset to the pointer while the left button is held.
// The pointer is polled: while the button is held elsewhere on the screen the
// window gets no motion events of its own.
class TPointerFollower final : public QObject {
public:
    explicit TPointerFollower(QWidget& window)
        : QObject(&window), FWindow(window), FOffset(window.pos() - QCursor::pos())
    {
        setObjectName(QStringLiteral("krugo_pointer_follower"));
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Follow(); });
        FTimer.start();
    }

private:
    void Follow()
    {
        if (!LeftButtonDown()) {
            FTimer.stop();
            deleteLater();
            return;
        }
        const QPoint target = QCursor::pos() + FOffset;
        if (target != FWindow.pos())
            FWindow.move(target);
    }

    QWidget& FWindow;
    QPoint FOffset;
    QTimer FTimer;
};

TPointerFollower* FollowerOf(QWidget& window)
{
    return window.findChild<TPointerFollower*>(QStringLiteral("krugo_pointer_follower"), Qt::FindDirectChildrenOnly);
}

}

void SetStayOnTop(QWidget& window, bool on)
{
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == window.windowFlags())
        return;
    // QWidget::setWindowFlags would re-create the native window and hide it.
    // The widget only records the flags; its native window takes them, and
    // on X11 asks the window manager for the _NET_WM_STATE_ABOVE state.
    window.overrideWindowFlags(flags);
    QWindow* native = window.windowHandle();
    if (native)
        native->setFlags(flags);
}

bool StaysOnTop(const QWidget& window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

namespace {

// The source indication of a request: a pager, which acts for the user.
constexpr xcb_ewmh_client_source_type_t PagerSource = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;

// The client window of a top-level widget that has one.
std::optional<xcb_window_t> ClientWindow(const QWidget& window)
{
    if (!window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    return static_cast<xcb_window_t>(window.winId());
}

}

bool ShownOnEveryWorkspace(const QWidget& window)
{
    TWindowAtoms* atoms = WindowAtoms();
    const std::optional<xcb_window_t> id = ClientWindow(window);
    if (!atoms || !id)
        return false;
    std::uint32_t desktop = 0;
    return xcb_ewmh_get_wm_desktop_reply(&atoms->Ewmh, xcb_ewmh_get_wm_desktop(&atoms->Ewmh, *id), &desktop, nullptr)
        && desktop == EveryDesktop;
}

void AskForEveryWorkspace(QWidget& window)
{
    TWindowAtoms* atoms = WindowAtoms();
    const std::optional<xcb_window_t> id = ClientWindow(window);
    if (!atoms || !id)
        return;
    xcb_ewmh_connection_t* ewmh = &atoms->Ewmh;
    xcb_ewmh_request_change_wm_desktop(ewmh, WindowScreen, *id, EveryDesktop, PagerSource);
    xcb_ewmh_request_change_wm_state(ewmh, WindowScreen, *id, XCB_EWMH_WM_STATE_ADD, ewmh->_NET_WM_STATE_STICKY,
                                     XCB_ATOM_NONE, PagerSource);
    xcb_flush(ewmh->connection);
}

void EndShowingDesktop()
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return;
    xcb_ewmh_connection_t* ewmh = &atoms->Ewmh;
    std::uint32_t shown = 0;
    if (xcb_ewmh_get_showing_desktop_reply(ewmh, xcb_ewmh_get_showing_desktop(ewmh, WindowScreen), &shown, nullptr)
        && shown != 0) {
        // About the root window, as EWMH has it: xcb-ewmh's own request names
        // no window, and openbox, marco and metacity ignore it.
        const xcb_window_t root = ewmh->screens[WindowScreen]->root;
        const std::uint32_t end = 0;
        xcb_ewmh_send_client_message(ewmh->connection, root, root, ewmh->_NET_SHOWING_DESKTOP, sizeof end, &end);
        xcb_flush(ewmh->connection);
    }
}

void ActivateWindow(QWidget& window)
{
    window.raise();
    TWindowAtoms* atoms = WindowAtoms();
    const std::optional<xcb_window_t> id = ClientWindow(window);
    if (!atoms || !id) {
        window.activateWindow();
        return;
    }
    // Without a time of the user's (the request comes from another process),
    // as a pager asks; the window manager then maps a minimised window too.
    xcb_ewmh_request_change_active_window(&atoms->Ewmh, WindowScreen, *id, PagerSource, XCB_CURRENT_TIME,
                                          XCB_WINDOW_NONE);
    xcb_flush(atoms->Ewmh.connection);
}

bool LeftButtonDown()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root),
                                                               nullptr);
    const bool down = reply && (reply->mask & XCB_BUTTON_MASK_1);
    std::free(reply);
    return down;
}

bool FollowPointer(QWidget& window)
{
    if (FollowerOf(window))
        return true;
    if (!LeftButtonDown())
        return false;
    new TPointerFollower(window);
    return true;
}

TWindowMove StartSystemMove(QWidget& window)
{
    // Both the event being handled and the server must have the button held.
    // The server alone is not enough: a motion without a button, handled
    // late while the press of a click has already reached the server, would
    // start a move that the window manager then holds, with the pointer and
    // the keyboard, for a release that came before it.
    if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton) || !LeftButtonDown())
        return TWindowMove::None;
    // A window that already follows the pointer gets motion events as it goes.
    if (FollowerOf(window))
        return TWindowMove::FollowingPointer;
    QWindow* native = window.windowHandle();
    if (native && native->startSystemMove())
        return TWindowMove::WindowManager;
    return FollowPointer(window) ? TWindowMove::FollowingPointer : TWindowMove::None;
}
