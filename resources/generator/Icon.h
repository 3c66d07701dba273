#pragma once
// The program icon: the clock's disc with its bezel, a ring of second dots
// and, at the large size, the time in its glyphs.
#include <QByteArray>
#include <QImage>

#include <array>

// Where the icon's parts lie at `size` pixels: the disc's centre, the outer
// and inner radius of its bezel, the radius of the seconds ring and its dots,
// and the place and scale of the time text (whose cells are glyph pixels).
struct TIconLayout {
    double Centre, Outer, Inner, Ring, SmallDot, LargeDot, TextScale, TextLeft, TextTop;
    bool ShowsText;
};
TIconLayout IconLayout(int size);

// The seconds 0..IconLitSeconds are lit on the icon's ring, every fifth a large dot.
constexpr int IconLitSeconds = 44;
// The time the icon shows, as glyph indices: "12:34".
constexpr std::array<int, 5> IconTextGlyphs{1, 2, 10, 3, 4};

// The icon at `size` x `size` pixels, Format_ARGB32, transparent outside the disc.
QImage Icon(int size);

// The same icon as scalable SVG text, on a 256 x 256 canvas: the bezel, the
// face's shading, its highlight and the time drawn with gradients sampled
// from the shading of the PNG icons, the dots and glyphs as shapes.
QByteArray IconSvg();
