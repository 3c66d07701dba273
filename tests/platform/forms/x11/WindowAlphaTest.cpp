/*
 * Runs PutWithAlpha on one-row pictures: an opaque picture goes in with an optional key colour, an
 * opacity and an optional grey coverage image, and premultiplied pixels come out. Both tests first
 * fill the output with a marker value, so a pixel that was not written differs from one written as
 * 0. The expected values are exact, so the rounding counts too.
 */
#include "platform/forms/x11/WindowAlpha.h"

#include <gtest/gtest.h>

#include <array>

TEST(WindowAlphaTest, KeyPixelsAreTransparentAndTheOthersCarryOpacityTimesCoverage)
{
    const QRgb key = qRgb(0, 128, 0);
    QImage composed(4, 1, QImage::Format_RGB32);
    composed.setPixel(0, 0, key);
    composed.setPixel(1, 0, qRgb(200, 100, 50));
    composed.setPixel(2, 0, qRgb(200, 100, 50));
    composed.setPixel(3, 0, qRgb(40, 40, 40));
    QImage edge(4, 1, QImage::Format_Grayscale8);
    // Coverage scales the alpha only: the last pixel keeps its 40 at full opacity with alpha 64.
    // Opacity 128 then scales both, 40 * 128 / 255 to 20 and 64 * 128 / 255 to 32.
    const std::array<uchar, 4> cover{0, 255, 255, 64};
    std::copy(cover.begin(), cover.end(), edge.scanLine(0));

    struct TCase {
        std::uint8_t Opacity;
        std::array<QRgb, 4> Expected;
    };
    const std::array cases{
        TCase{255, {0, qRgba(200, 100, 50, 255), qRgba(200, 100, 50, 255), qRgba(40, 40, 40, 64)}},
        // Half opacity halves the premultiplied colour; an outline pixel's
        // colour, already darkened by its coverage, never exceeds its alpha.
        TCase{128, {0, qRgba(100, 50, 25, 128), qRgba(100, 50, 25, 128), qRgba(20, 20, 20, 32)}},
        TCase{0, {0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        QImage out(4, 1, QImage::Format_ARGB32_Premultiplied);
        out.fill(0xDEADBEEFu);
        PutWithAlpha(composed, composed.rect(), key, c.Opacity, edge, out);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(reinterpret_cast<const QRgb*>(out.constScanLine(0))[x], c.Expected[x])
                << "opacity " << int(c.Opacity) << ", pixel " << x;
    }
}

TEST(WindowAlphaTest, WithoutKeyOrEdgeEveryPixelIsCoveredAndOnlyTheAreaIsWritten)
{
    QImage composed(3, 1, QImage::Format_RGB32);
    composed.fill(qRgb(0, 128, 0));
    QImage out(3, 1, QImage::Format_ARGB32_Premultiplied);
    out.fill(0x12345678u);
    // A null coverage image means full coverage.
    PutWithAlpha(composed, QRect(1, 0, 1, 1), std::nullopt, 255, QImage(), out);
    const auto* row = reinterpret_cast<const QRgb*>(out.constScanLine(0));
    EXPECT_EQ(row[0], 0x12345678u);
    EXPECT_EQ(row[1], qRgba(0, 128, 0, 255));
    EXPECT_EQ(row[2], 0x12345678u);
}
