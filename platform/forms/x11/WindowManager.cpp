#include "platform/forms/x11/WindowManager.h"

#include "platform/forms/x11/NativeWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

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
