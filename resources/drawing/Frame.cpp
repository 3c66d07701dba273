#include "resources/drawing/Frame.h"

#include "resources/Art.h"
#include "resources/drawing/Bands.h"
#include "resources/drawing/Shade.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int Size = 198;
constexpr double Centre = 98.5;
constexpr double InnerRadius = 79;
constexpr double OuterRadius = 82.5;
constexpr int Samples = 4;

} // namespace

double BezelShade(double across, double dx, double dy)
{
    // The ring's cross-section is a half round: its normal turns from facing
    // the middle of the window at the inner edge to facing outwards at the
    // outer edge.
    const double angle = (across - 0.4) * std::numbers::pi * 0.85;
    const TVec3 normal{dx * std::sin(angle), dy * std::sin(angle), std::cos(angle)};
    const TVec3 light = Normalized(TVec3{-0.5, 0.6, 0.62});
    const TVec3 half = Normalized(light + TVec3{0, 0, 1});
    const double diffuse = Clamp01(Dot(normal, light));
    const double shine = std::pow(Clamp01(Dot(normal, half)), 28);
    // Dark edges on both sides keep the ring crisp against the face and the desktop.
    // The outer lip stays dark all round, whatever the light, so that the
    // window's hard outline against the desktop is an even dark line.
    const double edges = SmoothStep(0.0, 0.25, across) * SmoothStep(0.82, 0.55, across);
    return (0.004 + 0.05 * diffuse * diffuse + 0.32 * shine) * Mix(0.12, 1.0, edges);
}

namespace {

// Pixel x of the picture at `scale` covers the frame's own coordinates from
// x / scale to (x + 1) / scale; this is the frame's coordinate at picture
// coordinate x.
double FrameCoordinate(double x, double scale)
{
    return x / scale - 0.5;
}

// The part of pixel (x, y) of the picture at `scale` inside the rim's outer
// edge, from the same samples that shade the ring.
double OuterCoverage(int x, int y, double scale)
{
    int insideOuter = 0;
    for (int sy = 0; sy < Samples; ++sy)
        for (int sx = 0; sx < Samples; ++sx) {
            const double px = FrameCoordinate(x + (sx + 0.5) / Samples, scale) - Centre;
            const double py = Centre - FrameCoordinate(y + (sy + 0.5) / Samples, scale);
            if (std::hypot(px, py) <= OuterRadius)
                ++insideOuter;
        }
    return static_cast<double>(insideOuter) / (Samples * Samples);
}

} // namespace

QImage FrameEdge(double scale)
{
    const int size = ArtScaled(Size, scale);
    QImage edge(size, size, QImage::Format_Grayscale8);
    // Rows are written through the pixels' address: the threads must not
    // detach the picture.
    uchar* const pixels = edge.bits();
    const auto bytesPerLine = static_cast<std::size_t>(edge.bytesPerLine());
    PaintInBands(size, [&](int first, int last) {
        for (int y = first; y < last; ++y)
            for (int x = 0; x < size; ++x) {
                const double d = std::hypot(FrameCoordinate(x + 0.5, scale) - Centre,
                                            FrameCoordinate(y + 0.5, scale) - Centre);
                // A pixel whose every sample lies inside is covered without counting them.
                const bool whole = d + std::numbers::sqrt2 / 2 / scale < OuterRadius;
                const int value = d > OuterRadius ? 0
                    : whole                       ? 255
                                                  : static_cast<int>(std::lround(255 * OuterCoverage(x, y, scale)));
                pixels[y * bytesPerLine + static_cast<std::size_t>(x)] = static_cast<uchar>(value);
            }
    });
    return edge;
}

QImage Frame(double scale)
{
    // The ring, its radii and the green outside are those of the 1 x frame,
    // drawn with more pixels.
    const int size = ArtScaled(Size, scale);
    auto frameX = [scale](double x) { return FrameCoordinate(x, scale); };
    QImage frame(size, size, QImage::Format_RGB888);
    uchar* const pixels = frame.bits();
    const auto bytesPerLine = static_cast<std::size_t>(frame.bytesPerLine());
    const auto put = [&](int x, int y, QRgb c) {
        uchar* at = pixels + y * bytesPerLine + 3 * static_cast<std::size_t>(x);
        at[0] = static_cast<uchar>(qRed(c));
        at[1] = static_cast<uchar>(qGreen(c));
        at[2] = static_cast<uchar>(qBlue(c));
    };
    PaintInBands(size, [&](int first, int last) {
        for (int y = first; y < last; ++y)
            for (int x = 0; x < size; ++x) {
                const double d = std::hypot(frameX(x + 0.5) - Centre, frameX(y + 0.5) - Centre);
                if (d > OuterRadius) {
                    put(x, y, qRgb(0, 128, 0));
                    continue;
                }
                if (d < InnerRadius) {
                    put(x, y, qRgb(255, 255, 255));
                    continue;
                }
                // Shade from the samples of this pixel that lie on the ring only,
                // so that no pixel mixes in the white or the green next to it;
                // the outer edge is smoothed by darkening partly covered pixels.
                double sum = 0;
                int onRing = 0, insideOuter = 0;
                for (int sy = 0; sy < Samples; ++sy)
                    for (int sx = 0; sx < Samples; ++sx) {
                        const double px = frameX(x + (sx + 0.5) / Samples) - Centre;
                        const double py = Centre - frameX(y + (sy + 0.5) / Samples);
                        const double r = std::hypot(px, py);
                        if (r <= OuterRadius)
                            ++insideOuter;
                        if (r < InnerRadius || r > OuterRadius)
                            continue;
                        sum += BezelShade((r - InnerRadius) / (OuterRadius - InnerRadius), px / r, py / r);
                        ++onRing;
                    }
                const double coverage = static_cast<double>(insideOuter) / (Samples * Samples);
                const double shade = onRing > 0 ? sum / onRing : 0;
                put(x, y, ToGreyPixel(shade * coverage, 3, x, y));
            }
    });
    // The bottom-left pixel is the frame's transparent colour.
    frame.setPixel(0, size - 1, qRgb(255, 255, 255));
    return frame;
}
