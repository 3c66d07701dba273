#pragma once
// The place of a top-level window as the X server shows it. A window
// manager need not tell the program where it put the window: weston's does
// not report a finished move, i3 places a frameless window as if it had a
// border and a title. The server always knows: the window's root position,
// the frame the window manager put round it (_NET_FRAME_EXTENTS) and the
// window's gravity (WM_NORMAL_HINTS) give the position that, asked for
// again, puts the window where it is now (ICCCM 4.1.2.3, EWMH).
#include <QPoint>

#include <optional>

class QWidget;

// The frame's width on each side of the client window, as _NET_FRAME_EXTENTS
// gives it (zero where the window manager sets none).
struct TFrameExtents {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The gravities of ICCCM that the reference point depends on, the first
// nine in rows from north-west to south-east.
enum class TWindowGravity { NorthWest, North, NorthEast, West, Center, East, SouthWest, South, SouthEast, Static };

// The position to ask for so that a window of `gravity` with `frame` round
// it has its client's top-left corner at `client` on the screen.
QPoint RequestedPosition(QPoint client, const TFrameExtents& frame, TWindowGravity gravity);

// The position of the window to store and ask for again, read from the X
// server, in the coordinates of Qt's positions (a scaled screen's pixels
// divided by its scale); nothing where the program is not on X11 or the
// window has no native window.
std::optional<QPoint> ServerPosition(const QWidget& window);
// The same position in the X server's pixels, which stay the same place
// whatever scale Qt gives the screen: the one to store.
std::optional<QPoint> ServerPixelPosition(const QWidget& window);

// Asks the window manager to put the window at `position` (a position as
// ServerPosition gives it) whatever Qt believes of the window's place.
void RequestPosition(const QWidget& window, QPoint position);

// Between the X server's pixels and Qt's coordinates on the window's screen:
// Qt keeps a screen's top-left corner and divides the distance from it by
// the screen's scale.
QPoint FromServerPixels(const QWidget& window, QPoint native);
QPoint ToServerPixels(const QWidget& window, QPoint position);
// A position in the X server's pixels (a stored one) in Qt's coordinates,
// on the screen whose pixels hold it (else the primary screen), for a
// window that is not placed yet.
QPoint FromScreenPixels(QPoint native);

// From now on, each time the window is shown, the position it is shown at
// is asked for again after the map, for a while: window managers place a
// new window before they have read where it asks to be (weston's), or as if
// it had a frame that they do not draw (i3's). Asking stops once the server
// shows the window there, and waits while the left button is held: a move
// then is the user's.
void KeepAskedPlaceAfterMap(QWidget& window);
