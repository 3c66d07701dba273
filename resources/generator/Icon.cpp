/*
 * Draws the icon by averaging sample points within each pixel. The layout is worked out once from
 * the size; then each sample is dropped outside the disc, shaded as bezel in the ring, or shaded
 * as sphere with the seconds dots and, at large sizes, the time blended over it. The average and
 * the share of samples that hit the disc become the pixel's colour and alpha. Image points count y
 * downwards, the shading and the ring upwards from the centre.
 */
#include "resources/generator/Icon.h"

#include "resources/drawing/Backgrounds.h"
#include "resources/drawing/Frame.h"
#include "resources/drawing/Glyphs.h"
#include "resources/drawing/Shade.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int Samples = 3;

} // namespace

TIconLayout IconLayout(int size)
{
    TIconLayout l{};
    l.Centre = size / 2.0;
    l.Outer = size * 0.49;
    // At 16 pixels 3.6 percent would be only 0.576, so the bezel takes 1.3 and Inner is 7.84 - 1.3
    // = 6.54; at 256 the bezel is 9.216 wide.
    l.Inner = l.Outer - std::max(1.3, size * 0.036);
    l.Ring = l.Inner * 0.84;
    // The dots keep a minimum size, so that at small sizes they merge into an arc.
    l.SmallDot = std::max(l.Inner * 0.022, 0.6);
    l.LargeDot = std::max(l.Inner * 0.036, 0.75);
    l.ShowsText = size >= 128;
    l.TextScale = l.Inner * 0.95 / 93; // five 17-pixel cells with 2-pixel gaps
    l.TextLeft = l.Centre - 93 * l.TextScale / 2;
    l.TextTop = l.Centre - 31 * l.TextScale / 2;
    return l;
}

namespace {

// Coverage (0..1) of the lit part of the seconds ring at (x, y), y up,
// relative to the centre.
double RingLight(const TIconLayout& l, double x, double y, bool& large)
{
    const double angle = std::atan2(x, y); // clockwise from 12 o'clock
    const double turn = angle < 0 ? angle + 2 * std::numbers::pi : angle;
    // Rounds to the nearest dot, the only one tested; the remainder brings 60, just before 12
    // o'clock, back to 0.
    const int second = static_cast<int>(std::lround(turn / (2 * std::numbers::pi) * 60)) % 60;
    // Leaves `large` untouched, so the caller must initialise it.
    if (second > IconLitSeconds)
        return 0;
    large = second % 5 == 0;
    const double a = second * 2 * std::numbers::pi / 60;
    const double dx = x - l.Ring * std::sin(a), dy = y - l.Ring * std::cos(a);
    const double radius = large ? l.LargeDot : l.SmallDot;
    return SmoothStep(radius + 0.5, radius - 0.5, std::hypot(dx, dy));
}

// Coverage of the time text "12:34" at image point (px, py), and its shade.
double TextLight(const TIconLayout& l, double px, double py, TColorF& shade)
{
    const double cx = (px - l.TextLeft) / l.TextScale, cy = (py - l.TextTop) / l.TextScale;
    // A cell is 17 pixels plus a gap of 2: cx = 40 falls in cell 2, at 40 - 38 = 2. Without floor,
    // points just left of the text would truncate into cell 0.
    const int cell = static_cast<int>(std::floor(cx / 19));
    if (cell < 0 || cell >= 5 || cy < 0 || cy > 31)
        return 0;
    double depth = 0;
    const double distance = GlyphDistance(IconTextGlyphs[static_cast<std::size_t>(cell)], cx - 19 * cell, cy, depth);
    shade = GlyphShade(depth);
    // The distance is in glyph pixels; scaled to icon pixels, it gives a soft edge one pixel wide
    // at any text scale.
    return SmoothStep(0.5, -0.5, distance * l.TextScale);
}

} // namespace

QImage Icon(int size)
{
    const TIconLayout l = IconLayout(size);
    const TDiscShader sphere = BackgroundShader(0);
    const TColorF cyan = FromRgb8(0, 255, 255), lavender = FromRgb8(106, 106, 255);
    QImage icon(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            TColorF sum;
            int covered = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const double px = x + (sx + 0.5) / Samples, py = y + (sy + 0.5) / Samples;
                    const double dx = px - l.Centre, dy = l.Centre - py;
                    const double r = std::hypot(dx, dy);
                    // Left out of the sum as well as the count, so that rim pixels keep their full
                    // colour and only their alpha fades.
                    if (r > l.Outer)
                        continue;
                    ++covered;
                    if (r >= l.Inner) {
                        const double grey = BezelShade((r - l.Inner) / (l.Outer - l.Inner), dx / r, dy / r);
                        sum = sum + TColorF{grey, grey, grey};
                        continue;
                    }
                    TColorF c = sphere(dx / l.Inner, dy / l.Inner);
                    bool large = false;
                    const double dot = RingLight(l, dx, dy, large);
                    c = Mix(c, large ? cyan : Mix(lavender, cyan, 0.6), dot);
                    TColorF text;
                    if (l.ShowsText)
                        c = Mix(c, text, TextLight(l, px, py, text));
                    sum = sum + c;
                }
            if (covered == 0) {
                icon.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            const QRgb rgb = ToPixel(sum * (1.0 / covered), 5, x, y);
            // Five of nine samples give 255 * 5 / 9 = 141.67, so 142.
            const int alpha = static_cast<int>(std::lround(255.0 * covered / (Samples * Samples)));
            icon.setPixel(x, y, qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha));
        }
    return icon;
}
