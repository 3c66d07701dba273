#include "platform/forms/x11/WindowPlace.h"

#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/x11/WindowAtoms.h"
#include "platform/forms/x11/WindowManager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointF>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

TWindowGravity GravityOf(std::uint32_t value)
{
    switch (value) {
    case XCB_GRAVITY_NORTH:
        return TWindowGravity::North;
    case XCB_GRAVITY_NORTH_EAST:
        return TWindowGravity::NorthEast;
    case XCB_GRAVITY_WEST:
        return TWindowGravity::West;
    case XCB_GRAVITY_CENTER:
        return TWindowGravity::Center;
    case XCB_GRAVITY_EAST:
        return TWindowGravity::East;
    case XCB_GRAVITY_SOUTH_WEST:
        return TWindowGravity::SouthWest;
    case XCB_GRAVITY_SOUTH:
        return TWindowGravity::South;
    case XCB_GRAVITY_SOUTH_EAST:
        return TWindowGravity::SouthEast;
    case XCB_GRAVITY_STATIC:
        return TWindowGravity::Static;
    default:
        return TWindowGravity::NorthWest;
    }
}

// True when the server shows the window: the window manager has mapped it.
bool Viewable(const QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.winId())), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// Asks again for the place a window was shown at, a few times after its map.
class TAskedPlace final : public QObject {
public:
    explicit TAskedPlace(QWidget& window) : QObject(&window), FWindow(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The program's own Show comes before the map; the window manager's
        // placing follows it within a second or so.
        if (watched == &FWindow && event->type() == QEvent::Show && !event->spontaneous()) {
            // Once the window is where it asked to be, a later move is the
            // user's.
            const QPoint asked = FWindow.pos();
            QPointer<QWidget> window(&FWindow);
            auto placed = std::make_shared<bool>(false);
            for (const int delay : {50, 100, 400, 1500})
                QTimer::singleShot(delay, this, [window, asked, placed] {
                    if (*placed || !window || !window->isVisible() || LeftButtonDown() || !Viewable(*window))
                        return;
                    const std::optional<QPoint> shown = ServerPosition(*window);
                    *placed = shown == asked;
                    if (shown && !*placed)
                        RequestPosition(*window, asked);
                });
        }
        return false;
    }

private:
    QWidget& FWindow;
};

// How far the client's top-left corner lies from the asked position along
// one axis: the frame's near side for the near gravities, half the
// difference of the sides for the middle ones, less the far side for the
// far ones.
int Offset(int nearSide, int farSide, int side)
{
    return side < 0 ? nearSide : side == 0 ? (nearSide - farSide) / 2 : -farSide;
}

}

QPoint RequestedPosition(QPoint client, const TFrameExtents& frame, TWindowGravity gravity)
{
    if (gravity == TWindowGravity::Static)
        return client;
    // The first nine gravities run row by row, west to east, north to south.
    const int index = static_cast<int>(gravity);
    const int column = index % 3 - 1;
    const int row = index / 3 - 1;
    return {client.x() - Offset(frame.Left, frame.Right, column), client.y() - Offset(frame.Top, frame.Bottom, row)};
}

std::optional<QPoint> ServerPosition(const QWidget& window)
{
    const std::optional<QPoint> native = ServerPixelPosition(window);
    return native ? std::optional<QPoint>(FromServerPixels(window, *native)) : std::nullopt;
}

std::optional<QPoint> ServerPixelPosition(const QWidget& window)
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    xcb_ewmh_connection_t* ewmh = &atoms->Ewmh;
    xcb_connection_t* connection = ewmh->connection;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = ewmh->screens[WindowScreen]->root;
    // The three questions leave together: one round trip.
    const auto placeAsked = xcb_translate_coordinates(connection, id, root, 0, 0);
    const auto extentsAsked = xcb_ewmh_get_frame_extents(ewmh, id);
    const auto hintsAsked = xcb_icccm_get_wm_normal_hints(connection, id);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(connection, placeAsked, nullptr);
    xcb_ewmh_get_extents_reply_t extents{};
    const bool framed = xcb_ewmh_get_frame_extents_reply(ewmh, extentsAsked, &extents, nullptr);
    xcb_size_hints_t hints{};
    const bool hinted = xcb_icccm_get_wm_normal_hints_reply(connection, hintsAsked, &hints, nullptr);
    std::optional<QPoint> position;
    if (place) {
        TFrameExtents frame;
        if (framed)
            frame = {static_cast<int>(extents.left), static_cast<int>(extents.right), static_cast<int>(extents.top),
                     static_cast<int>(extents.bottom)};
        const TWindowGravity gravity = hinted && (hints.flags & XCB_ICCCM_SIZE_HINT_P_WIN_GRAVITY)
            ? GravityOf(hints.win_gravity)
            : TWindowGravity::NorthWest;
        position = RequestedPosition({place->dst_x, place->dst_y}, frame, gravity);
    }
    std::free(place);
    return position;
}

void RequestPosition(const QWidget& window, QPoint position)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const QPoint native = ToServerPixels(window, position);
    const std::array<std::uint32_t, 2> values{static_cast<std::uint32_t>(native.x()),
                                              static_cast<std::uint32_t>(native.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
    xcb_flush(connection);
}

namespace {

// The scale of the window's screen and the corner that Qt keeps.
struct TScreenScale {
    QPoint Origin;
    double Scale = 1;
};

TScreenScale ScreenScale(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? TScreenScale{screen->geometry().topLeft(), screen->devicePixelRatio()} : TScreenScale{};
}

}

QPoint FromServerPixels(const QWidget& window, QPoint native)
{
    const TScreenScale screen = ScreenScale(window);
    return screen.Origin + (QPointF(native - screen.Origin) / screen.Scale).toPoint();
}

QPoint ToServerPixels(const QWidget& window, QPoint position)
{
    const TScreenScale screen = ScreenScale(window);
    return screen.Origin + (QPointF(position - screen.Origin) * screen.Scale).toPoint();
}

QPoint FromScreenPixels(QPoint native)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return native;
    // A screen's pixels start at its corner and reach its size times its scale.
    const QScreen* on = QGuiApplication::primaryScreen();
    for (const QScreen* screen : screens) {
        const QRect geometry = screen->geometry();
        const QSizeF pixels = QSizeF(geometry.size()) * screen->devicePixelRatio();
        if (QRectF(geometry.topLeft(), pixels).contains(native))
            on = screen;
    }
    const QPoint origin = on->geometry().topLeft();
    return origin + (QPointF(native - origin) / on->devicePixelRatio()).toPoint();
}

void KeepAskedPlaceAfterMap(QWidget& window)
{
    if (!window.findChild<TAskedPlace*>(QString(), Qt::FindDirectChildrenOnly))
        new TAskedPlace(window);
}
