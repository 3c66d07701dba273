#include "platform/forms/x11/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The points p of `region` from which a span of `length` pixels along `step`
// lies wholly in the region; the span doubles each round, so a few
// intersections do.
QRegion Eroded(QRegion region, int length, QPoint step)
{
    for (int covered = 1; covered < length;) {
        const int shift = std::min(covered, length - covered);
        region &= region.translated(-shift * step);
        covered += shift;
    }
    return region;
}

// The square of the distance from a point to the nearest point of a rectangle.
std::int64_t DistanceSquared(QPoint point, const QRect& rect)
{
    const std::int64_t dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const std::int64_t dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

// The nearest start of a span of `length` to `start` that lies within
// low .. high (inclusive); at `low` when the span is longer than that.
int ClampSpan(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high + 1 - length));
}

}

bool ShownOnScreens(const QRegion& visible, const std::vector<QRect>& screens)
{
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        return !Eroded(Eroded(visible & screen, GripSize, {1, 0}), GripSize, {0, 1}).isEmpty();
    });
}

QPoint PlaceOnScreens(const QRect& stored, const QRegion& visible, const std::vector<QRect>& screens)
{
    if (screens.empty())
        return stored.topLeft();
    // A place this far out lies off every screen; nearer in, the arithmetic
    // of regions and distances cannot overflow.
    constexpr int Far = 1 << 20;
    const QRect bounds(std::clamp(stored.left(), -Far, Far), std::clamp(stored.top(), -Far, Far), stored.width(),
                       stored.height());
    const QRegion placed = visible.translated(bounds.topLeft());
    if (ShownOnScreens(placed, screens))
        return stored.topLeft();
    const QPoint centre = placed.boundingRect().center();
    const QRect* nearest = &screens.front();
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const QRect& screen : screens) {
        const std::int64_t distance = DistanceSquared(centre, screen);
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    return {ClampSpan(bounds.left(), bounds.width(), nearest->left(), nearest->right()),
            ClampSpan(bounds.top(), bounds.height(), nearest->top(), nearest->bottom())};
}

QPoint PlaceOnScreens(const QRect& bounds, const QRegion& visible)
{
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->geometry());
    return PlaceOnScreens(bounds, visible, screens);
}
