#pragma once
// Points and rectangles in pixel coordinates. A rectangle's right and bottom
// edges are exclusive, as in the graphics device interface.
#include <algorithm>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    // True when the rectangle holds no pixel.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom)
{
    return TRect{left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height)
{
    return TRect{left, top, left + width, top + height};
}
// A window position as X11 can hold it: 16 bits with a sign. A position
// read from outside is brought into this range before anything adds to it.
constexpr int MinWindowCoordinate = -32768;
constexpr int MaxWindowCoordinate = 32767;
constexpr int ClampWindowCoordinate(int coordinate)
{
    return std::clamp(coordinate, MinWindowCoordinate, MaxWindowCoordinate);
}

constexpr TPoint Point(int x, int y)
{
    return TPoint{x, y};
}

constexpr TRect OffsetRect(const TRect& r, int dx, int dy)
{
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// The common part of two rectangles; an empty rectangle when they do not meet.
constexpr TRect IntersectRect(const TRect& a, const TRect& b)
{
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    return r.IsEmpty() ? TRect{} : r;
}
