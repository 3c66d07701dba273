#pragma once
// Where a window comes up whose stored place may lie off the screens that
// exist now: a screen removed since it was stored, a file edited by hand.
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <vector>

// The side of the square of a window's visible part that must lie on one
// screen for the user to see the window and take hold of it.
constexpr int GripSize = 24;

// True when some GripSize square of `visible` (in screen coordinates) lies
// wholly on one of the screens.
bool ShownOnScreens(const QRegion& visible, const std::vector<QRect>& screens);

// The top-left corner for a window of `bounds` (stored position and size),
// whose visible part is `visible` in window coordinates: the stored one
// while a screen shows a grip of the visible part (ShownOnScreens), however
// much lies off the screens, else the nearest place where the whole window
// lies on the screen nearest to it.
QPoint PlaceOnScreens(const QRect& bounds, const QRegion& visible, const std::vector<QRect>& screens);

// The same on the screens that the application has now (their geometry).
QPoint PlaceOnScreens(const QRect& bounds, const QRegion& visible);
