#include "platform/forms/x11/WindowManager.h"

#include "platform/forms/x11/NativeWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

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
        : QObject(&window)
        , FWindow(window)
        , FOffset(window.pos() - QCursor::pos())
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

xcb_window_t RootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Sends an EWMH request about the window `about` (a client window, or the
// root for the desktop's own state) to the root window, where the window
// manager takes it.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t about, const char* type,
                         std::array<std::uint32_t, 5> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = about;
    message.type = InternAtom(connection, type);
    std::copy(data.begin(), data.end(), message.data.data32);
    const xcb_window_t root = RootWindow(connection);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// The source indication of a request: a pager, which acts for the user.
constexpr std::uint32_t PagerSource = 2;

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
    xcb_connection_t* connection = X11Connection();
    const std::optional<xcb_window_t> id = ClientWindow(window);
    if (!connection || !id)
        return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, *id, InternAtom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    const bool every = reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4
        && *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == 0xFFFFFFFFu;
    std::free(reply);
    return every;
}

void AskForEveryWorkspace(QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    const std::optional<xcb_window_t> id = ClientWindow(window);
    if (!connection || !id)
        return;
    SendToWindowManager(connection, *id, "_NET_WM_DESKTOP", {0xFFFFFFFFu, PagerSource, 0, 0, 0});
    constexpr std::uint32_t Add = 1;
    SendToWindowManager(connection, *id, "_NET_WM_STATE",
                        {Add, InternAtom(connection, "_NET_WM_STATE_STICKY"), 0, PagerSource, 0});
}

void EndShowingDesktop()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const xcb_window_t root = RootWindow(connection);
    const xcb_atom_t showing = InternAtom(connection, "_NET_SHOWING_DESKTOP");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, showing, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const bool shown = reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4
        && *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) != 0;
    std::free(reply);
    if (shown)
        SendToWindowManager(connection, root, "_NET_SHOWING_DESKTOP", {0, 0, 0, 0, 0});
}

void ActivateWindow(QWidget& window)
{
    window.raise();
    xcb_connection_t* connection = X11Connection();
    const std::optional<xcb_window_t> id = ClientWindow(window);
    if (!connection || !id) {
        window.activateWindow();
        return;
    }
    // Without a time of the user's (the request comes from another process),
    // as a pager asks; the window manager then maps a minimised window too.
    SendToWindowManager(connection, *id, "_NET_ACTIVATE_WINDOW", {PagerSource, XCB_CURRENT_TIME, 0, 0, 0});
}

bool LeftButtonDown()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* reply
        = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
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
