#include "resources/drawing/Glyphs.h"

#include "resources/Art.h"
#include "resources/drawing/Shade.h"
#include "resources/drawing/Strip.h"

#include <array>
#include <cmath>
#include <future>
#include <limits>
#include <vector>

namespace {

// Segment centre lines; the strokes are 3 pixels thick and sit on whole
// pixels, so that their long edges are sharp.
constexpr double Left = 2.5, Right = 14.5;
constexpr double Top = 2.5, Middle = 15.5, Bottom = 28.5;
constexpr double HalfStroke = 1.5;
// Each segment stops this far short of the joint, leaving a thin gap
// between the bevelled ends of neighbours.
constexpr double JointGap = 0.6;

struct TSegment {
    double X0, Y0, X1, Y1;
};

// a (top), b (upper right), c (lower right), d (bottom), e (lower left),
// f (upper left), g (middle).
constexpr std::array<TSegment, 7> Segments{{
    {Left, Top, Right, Top},
    {Right, Top, Right, Middle},
    {Right, Middle, Right, Bottom},
    {Left, Bottom, Right, Bottom},
    {Left, Middle, Left, Bottom},
    {Left, Top, Left, Middle},
    {Left, Middle, Right, Middle},
}};

// Lit segments of each digit, bit i for segment i (a = bit 0).
constexpr std::array<unsigned, 10> DigitSegments{
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110, 0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

// A stroke with 45-degree pointed ends (an elongated hexagon).
double SegmentDistance(const TSegment& s, double x, double y)
{
    const double cx = (s.X0 + s.X1) / 2, cy = (s.Y0 + s.Y1) / 2;
    const bool horizontal = s.Y0 == s.Y1;
    const double along = std::abs(horizontal ? x - cx : y - cy);
    const double across = std::abs(horizontal ? y - cy : x - cx);
    const double halfLength = std::abs(horizontal ? s.X1 - s.X0 : s.Y1 - s.Y0) / 2 - JointGap;
    return std::max(across - HalfStroke, (along + across - halfLength) / std::sqrt(2.0));
}

// A colon dot: a square of 3 x 3 pixels with softly rounded corners.
constexpr double DotHalf = 1.5, DotRound = 0.6;
constexpr std::array<double, 2> ColonDotY{10.5, 20.5};
constexpr double ColonDotX = 8.5;

double DotDistance(double cx, double cy, double x, double y)
{
    constexpr double Half = DotHalf, Round = DotRound;
    const double qx = std::max(std::abs(x - cx) - (Half - Round), 0.0);
    const double qy = std::max(std::abs(y - cy) - (Half - Round), 0.0);
    const double inner = std::min(std::max(std::abs(x - cx), std::abs(y - cy)) - (Half - Round), 0.0);
    return std::hypot(qx, qy) + inner - Round;
}

} // namespace

TColorF GlyphShade(double depth)
{
    static const TColorF core = FromRgb8(190, 238, 255);
    static const TColorF edge = FromRgb8(40, 140, 240);
    return Mix(edge, core, SmoothStep(0.0, 0.6, depth));
}

double GlyphDistance(int index, double x, double y, double& depth)
{
    double best = std::numeric_limits<double>::max();
    if (index == 10) {
        best = std::min(DotDistance(ColonDotX, ColonDotY[0], x, y), DotDistance(ColonDotX, ColonDotY[1], x, y));
        depth = Clamp01(-best / 1.5);
        return best;
    }
    for (std::size_t i = 0; i < Segments.size(); ++i)
        if (DigitSegments.at(static_cast<std::size_t>(index)) & (1u << i))
            best = std::min(best, SegmentDistance(Segments[i], x, y));
    depth = Clamp01(-best / HalfStroke);
    return best;
}

std::vector<TGlyphPart> GlyphParts(int index)
{
    std::vector<TGlyphPart> parts;
    if (index == 10) {
        for (const double y : ColonDotY)
            parts.push_back({{{ColonDotX - DotHalf, y - DotHalf},
                              {ColonDotX + DotHalf, y - DotHalf},
                              {ColonDotX + DotHalf, y + DotHalf},
                              {ColonDotX - DotHalf, y + DotHalf}},
                             true,
                             DotRound});
        return parts;
    }
    for (std::size_t i = 0; i < Segments.size(); ++i) {
        if (!(DigitSegments.at(static_cast<std::size_t>(index)) & (1u << i)))
            continue;
        // The hexagon where SegmentDistance is 0: HalfStroke across, and the
        // points where along + across reaches the shortened half length.
        const TSegment& s = Segments[i];
        const bool horizontal = s.Y0 == s.Y1;
        const double cx = (s.X0 + s.X1) / 2, cy = (s.Y0 + s.Y1) / 2;
        const double halfLength = std::abs(horizontal ? s.X1 - s.X0 : s.Y1 - s.Y0) / 2 - JointGap;
        const double shoulder = halfLength - HalfStroke;
        const std::array<QPointF, 6> along{{{-halfLength, 0},
                                            {-shoulder, -HalfStroke},
                                            {shoulder, -HalfStroke},
                                            {halfLength, 0},
                                            {shoulder, HalfStroke},
                                            {-shoulder, HalfStroke}}};
        TGlyphPart part{{}, horizontal, 0};
        for (const QPointF& p : along)
            part.Outline.push_back(horizontal ? QPointF(cx + p.x(), cy + p.y()) : QPointF(cx + p.y(), cy + p.x()));
        parts.push_back(part);
    }
    return parts;
}

QImage Glyph(int index, double scale)
{
    constexpr int Samples = 4;
    const int width = ArtScaled(ArtGlyphWidth, scale);
    const int height = ArtScaled(ArtGlyphHeight, scale);
    QImage glyph(width, height, QImage::Format_RGB32);
    glyph.fill(Qt::black);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            TColorF sum;
            int covered = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    double depth = 0;
                    // The sample's place in the cell's own pixels.
                    const double cellX = (x + (sx + 0.5) / Samples) / scale;
                    const double cellY = (y + (sy + 0.5) / Samples) / scale;
                    if (GlyphDistance(index, cellX, cellY, depth) > 0)
                        continue;
                    sum = sum + GlyphShade(depth);
                    ++covered;
                }
            // A pixel the shape barely touches stays black (see-through);
            // the others darken with their coverage but keep enough light
            // never to turn black themselves.
            const double coverage = static_cast<double>(covered) / (Samples * Samples);
            if (coverage < 0.3)
                continue;
            glyph.setPixel(x, y, ToPixelRounded(sum * (Mix(0.45, 1.0, coverage) / covered)));
        }
    return glyph;
}

QImage GlyphStrip(double scale)
{
    // The glyphs side by side on threads.
    std::vector<std::future<QImage>> glyphs;
    for (int index = 0; index < ArtGlyphCount; ++index)
        glyphs.push_back(std::async(std::launch::async, [index, scale] { return Glyph(index, scale); }));
    return AssembleStrip(ArtScaled(ArtGlyphWidth, scale), ArtScaled(ArtGlyphHeight, scale), ArtGlyphStripRows,
                         ArtGlyphCount, [&glyphs](int index) { return glyphs[static_cast<std::size_t>(index)].get(); });
}

QImage GlyphStripMask(const QImage& strip)
{
    return MakeMask(strip.width(), strip.height(),
                    [&strip](int x, int y) { return (strip.pixel(x, y) & 0xFFFFFFu) == 0; });
}
