// The built-in pictures as the clock window and the settings dialog rely on
// them: sizes, formats, transparent colours, exact patterns, the frame's
// colour key, the glyph strip's mask and the transparency of the backgrounds.
#include "resources/Art.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
// One step of blue away from Black, so the two compare as different colours.
constexpr QRgb FaceKey = qRgb(0, 0, 1);

QRgb Rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}
QRgb BottomLeft(const QImage& image)
{
    return Rgb(image, 0, image.height() - 1);
}
bool IsGrey(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

const QImage& Background(int index)
{
    // Built once, on the first call, and shared by all tests in the process; the references handed
    // out stay valid because the vector never changes afterwards.
    static const std::vector<QImage> backgrounds = [] {
        std::vector<QImage> all;
        for (int i = 0; i < ArtBackgroundCount; ++i)
            all.push_back(ArtBackground(i));
        return all;
    }();
    return backgrounds.at(static_cast<std::size_t>(index));
}

// The screen scales the clock window's pictures exist at: 1 to 3 in
// quarters (and in resources/art/ at 1.5 and 2).
std::vector<double> QuarterScales()
{
    std::vector<double> scales;
    for (int quarters = 5; quarters <= 12; ++quarters)
        scales.push_back(quarters / 4.0);
    return scales;
}

// Whether pixel (x, y) of background `index` is drawn.
bool Opaque(int index, int x, int y)
{
    return qAlpha(Background(index).pixel(x, y)) != 0;
}

} // namespace

TEST(Art, PicturesHaveTheirSizeFormatAndTransparentColour)
{
    struct TCase {
        ArtPicture Picture;
        int Width, Height;
        QImage::Format Format;
        // Empty for the icons, whose transparency lies in the alpha channel and not in a key
        // colour.
        std::optional<QRgb> BottomLeft;
    };
    const std::array cases{
        TCase{ArtPicture::fon, 177, 177, QImage::Format_RGB888, White},
        TCase{ArtPicture::ff, 157, 157, QImage::Format_RGB888, FaceKey},
        TCase{ArtPicture::kant, 198, 198, QImage::Format_RGB888, White},
        TCase{ArtPicture::Im01, 7, 8, QImage::Format_RGB888, FaceKey},
        TCase{ArtPicture::Im02, 5, 6, QImage::Format_RGB888, FaceKey},
        TCase{ArtPicture::Glyphs, 68, 124, QImage::Format_RGB32, Black},
        TCase{ArtPicture::Icon16, 16, 16, QImage::Format_ARGB32, std::nullopt},
        TCase{ArtPicture::Icon32, 32, 32, QImage::Format_ARGB32, std::nullopt},
        TCase{ArtPicture::Icon48, 48, 48, QImage::Format_ARGB32, std::nullopt},
        TCase{ArtPicture::Icon256, 256, 256, QImage::Format_ARGB32, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Picture));
        const QImage image = ArtImage(c.Picture);
        EXPECT_EQ(image.size(), QSize(c.Width, c.Height));
        EXPECT_EQ(image.format(), c.Format);
        if (c.BottomLeft) {
            EXPECT_EQ(BottomLeft(image), *c.BottomLeft);
        }
    }
    for (int i = 0; i < ArtBackgroundCount; ++i) {
        EXPECT_EQ(Background(i).size(), QSize(ArtBackgroundSize, ArtBackgroundSize)) << i;
        EXPECT_EQ(Background(i).format(), QImage::Format_ARGB32) << i;
    }
    // Calls ArtBackground directly, because Background would fail with the vector's own
    // out_of_range before the index got there. The two values lie just outside the valid range at
    // either end.
    EXPECT_THROW(ArtBackground(-1), std::invalid_argument);
    EXPECT_THROW(ArtBackground(ArtBackgroundCount), std::invalid_argument);
}

TEST(Art, DotPatternsArePixelExact)
{
    const auto check = [](ArtPicture picture, std::initializer_list<std::string_view> rows) {
        const QImage image = ArtImage(picture);
        int y = 0;
        for (const std::string_view row : rows) {
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                const char letter = row[static_cast<std::size_t>(x)];
                // Any letter other than C, L and S, written as B in the patterns, stands for the
                // transparent colour.
                const QRgb expected = letter == 'C' ? qRgb(0, 255, 255)
                    : letter == 'L'                 ? qRgb(106, 106, 255)
                    : letter == 'S'                 ? qRgb(192, 192, 192)
                                                    : FaceKey;
                EXPECT_EQ(Rgb(image, x, y), expected) << "pixel " << x << ", " << y;
            }
            ++y;
        }
        // Each row text is checked across its own length; this makes sure that no row of the
        // picture was left out. The widths are covered by the size test.
        EXPECT_EQ(y, image.height());
    };
    check(ArtPicture::Im02, {"BBBBB", "BLCLB", "BCCCB", "BLCLB", "BBBBB", "BBBBB"});
    check(ArtPicture::Im01, {"BBBBBBB", "BBSCSBB", "BSCCCSB", "BCCCCCB", "BSCCCSB", "BBSCSBB", "BBBBBBB", "BBBBBBB"});
}

// At every scale the pictures have the scaled size of the 1 x ones, and a
// dot is round: the same when mirrored across either axis or its diagonal,
// with the pattern's colours only, as wide as the pattern scaled (a dot
// enlarged by whole pixels would be a "+" or lopsided at 1.25).
TEST(Art, PicturesExistAtEveryScaleAndDotsStayRound)
{
    struct TCase {
        ArtPicture Picture;
        int Width, Height;
        QImage::Format Format;
    };
    const std::array cases{
        TCase{ArtPicture::ff, 157, 157, QImage::Format_RGB888},
        TCase{ArtPicture::kant, 198, 198, QImage::Format_RGB888},
        TCase{ArtPicture::KantEdge, 198, 198, QImage::Format_Grayscale8},
        TCase{ArtPicture::Im01, 7, 8, QImage::Format_RGB888},
        TCase{ArtPicture::Im02, 5, 6, QImage::Format_RGB888},
    };
    for (const double scale : QuarterScales()) {
        SCOPED_TRACE(scale);
        for (const TCase& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.Picture));
            const QImage image = ArtImage(c.Picture, scale);
            EXPECT_EQ(image.size(), QSize(ArtScaled(c.Width, scale), ArtScaled(c.Height, scale)));
            EXPECT_EQ(image.format(), c.Format);
        }
        // A strip of cells of the scaled glyph size.
        const QImage strip = ArtImage(ArtPicture::Glyphs, scale);
        EXPECT_EQ(strip.size(),
                  QSize(ArtStripColumns * ArtScaled(ArtGlyphWidth, scale),
                        ArtGlyphStripRows * ArtScaled(ArtGlyphHeight, scale)));
        EXPECT_EQ(strip.format(), QImage::Format_RGB32);
        EXPECT_EQ(ArtMask(ArtPicture::Glyphs, scale), ArtStripMask(strip));
        for (const auto& [picture, width, edge] : {std::tuple{ArtPicture::Im01, 7, qRgb(192, 192, 192)},
                                                   std::tuple{ArtPicture::Im02, 5, qRgb(106, 106, 255)}}) {
            SCOPED_TRACE(width);
            const QImage dot = ArtImage(picture, scale);
            const int n = ArtScaled(width, scale);
            int across = 0;
            for (int y = 0; y < dot.height(); ++y)
                for (int x = 0; x < n; ++x) {
                    const QRgb c = Rgb(dot, x, y);
                    ASSERT_TRUE(c == FaceKey || c == edge || c == qRgb(0, 255, 255)) << x << ", " << y;
                    if (y >= n) {
                        ASSERT_EQ(c, FaceKey) << "the row below the square, " << x << ", " << y;
                        continue;
                    }
                    ASSERT_EQ(c, Rgb(dot, n - 1 - x, y)) << x << ", " << y;
                    ASSERT_EQ(c, Rgb(dot, x, n - 1 - y)) << x << ", " << y;
                    ASSERT_EQ(c, Rgb(dot, y, x)) << x << ", " << y;
                    across += y == n / 2 && c != FaceKey;
                }
            // The pattern's dot is two pixels narrower than its square.
            EXPECT_NEAR(across, (width - 2) * scale, 1.0);
        }
    }
}

TEST(Art, FaceIsOneColour)
{
    const QImage face = ArtImage(ArtPicture::ff);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ASSERT_EQ(Rgb(face, x, y), FaceKey) << x << ", " << y;
}

// Outside the rim only exact clGreen (any near-green would be a fringe the
// window's colour key leaves on the desktop), inside only white (the frame's
// transparent colour), in between only dark greys, and a closed ring between
// them so that no white pixel touches the green.
TEST(Art, FrameIsExactGreenGreyRingAndWhite)
{
    const QImage frame = ArtImage(ArtPicture::kant);
    // The bottom left pixel is white although it lies far outside the rim, since it supplies the
    // frame's transparent colour. It is therefore exempt from the rules for colour and for
    // neighbours.
    const QPoint transparentPixel(0, frame.height() - 1);
    const auto at = [&frame](int x, int y) { return Rgb(frame, x, y); };
    int ringPixels = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (QPoint(x, y) == transparentPixel)
                continue;
            // The columns and rows run from 0 to 197, so 98.5 is the exact middle. The corner (0,
            // 0) lies about 139.3 away from it.
            const double r = std::hypot(x - 98.5, y - 98.5);
            const QRgb c = at(x, y);
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y << " at radius " << r);
            ASSERT_TRUE(c == Green || c == White || (IsGrey(c) && c != White));
            // The three bands leave gaps, from 78.5 to 79.5 and from 82 to 83, where the edge of
            // the ring crosses pixels and either neighbouring colour is accepted.
            if (r > 83) {
                ASSERT_EQ(c, Green);
            }
            if (r < 78.5) {
                ASSERT_EQ(c, White);
            }
            if (r > 79.5 && r < 82) {
                ASSERT_TRUE(IsGrey(c) && c != White);
            }
            // Looks at the four direct neighbours, not the diagonal ones. Testing from the white
            // side is enough, because touching works both ways, and the contains test keeps the
            // reads inside the picture.
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n = QPoint(x, y) + d;
                if (c == White && frame.rect().contains(n) && n != transparentPixel) {
                    ASSERT_NE(at(n.x(), n.y()), Green);
                }
            }
            if (c != Green && c != White) {
                ++ringPixels;
                EXPECT_LT(qRed(c), 200) << "the rim is dark";
            }
        }
    // The band that must be grey covers about pi * (82 * 82 - 79.5 * 79.5) = 1268 pixels, and the
    // whole range where grey is allowed about 2283. More than 1500 means the ring also reaches
    // into the gaps.
    EXPECT_GT(ringPixels, 1500);
}

// The edge coverage at each scale fits the frame drawn at that scale: nothing
// where the frame is the key green, all inside the rim, partial on its outer
// edge only.
TEST(Art, FrameEdgeCoversTheFrameAtEveryScale)
{
    std::vector<double> scales = QuarterScales();
    scales.push_back(1);
    for (const double scale : scales) {
        SCOPED_TRACE(scale);
        const QImage frame = scale == 1 ? ArtImage(ArtPicture::kant) : ArtImage(ArtPicture::kant, scale);
        const QImage edge = scale == 1 ? ArtImage(ArtPicture::KantEdge) : ArtImage(ArtPicture::KantEdge, scale);
        ASSERT_EQ(edge.size(), QSize(ArtScaled(198, scale), ArtScaled(198, scale)));
        ASSERT_EQ(frame.size(), edge.size());
        ASSERT_EQ(edge.format(), QImage::Format_Grayscale8);
        const QPoint transparentPixel(0, frame.height() - 1);
        int partial = 0;
        for (int y = 0; y < edge.height(); ++y)
            for (int x = 0; x < edge.width(); ++x) {
                const int cover = edge.constScanLine(y)[x];
                const QRgb c = Rgb(frame, x, y);
                SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
                if (c == Green || QPoint(x, y) == transparentPixel) {
                    ASSERT_EQ(cover, 0);
                } else if (c == White) {
                    ASSERT_EQ(cover, 255);
                } else if (cover < 255) {
                    ASSERT_GT(cover, 0);
                    ++partial;
                }
            }
        EXPECT_GT(partial, 150 * scale);
    }
}

TEST(Art, GlyphMaskMarksExactlyTheBlackPixels)
{
    const QImage strip = ArtImage(ArtPicture::Glyphs);
    const QImage mask = ArtMask(ArtPicture::Glyphs);
    ASSERT_EQ(mask.format(), QImage::Format_Mono);
    ASSERT_EQ(mask.size(), strip.size());
    // Compared in both directions: a black pixel with a clear bit fails just as a lit pixel with a
    // set bit does.
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            ASSERT_EQ(mask.pixelIndex(x, y) == 1, Rgb(strip, x, y) == Black) << x << ", " << y;

    // Each glyph is lit somewhere, in a light blue, and no two are alike;
    // the empty slots after the colon are all transparent.
    std::vector<QImage> glyphs;
    for (int i = 0; i < ArtGlyphCount; ++i) {
        SCOPED_TRACE(i);
        const QImage glyph = strip.copy(ArtStripCell(ArtPicture::Glyphs, i));
        long lit = 0, red = 0, green = 0, blue = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                if (const QRgb c = Rgb(glyph, x, y); c != Black) {
                    ++lit;
                    red += qRed(c), green += qGreen(c), blue += qBlue(c);
                    // Holds for each lit pixel, while the checks after the loops look at averages:
                    // strong blue, and more green than red.
                    EXPECT_GE(qBlue(c), std::max(qRed(c), qGreen(c)));
                }
        // Has to be an ASSERT placed before the averages, as it ends the test before a division by
        // zero when a glyph has no lit pixel.
        ASSERT_GE(lit, 18);
        EXPECT_GT(blue / lit, 200);
        EXPECT_GT(green / lit, red / lit);
        // Compares with the glyphs collected so far, so each pair is compared once.
        for (const QImage& other : glyphs)
            EXPECT_NE(glyph, other);
        glyphs.push_back(glyph);
    }
    // The strip of 68 x 124 holds 4 x 4 slots of 17 x 31, more than there are glyphs. Pixel (51,
    // 62), for example, gives 2 * 4 + 3 = 11, the first empty slot, as the glyphs end at index 10.
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if ((y / ArtGlyphHeight) * 4 + x / ArtGlyphWidth >= ArtGlyphCount) {
                ASSERT_EQ(mask.pixelIndex(x, y), 1) << x << ", " << y;
            }

    // Seven segments: every digit lights a part of what the 8 lights.
    for (int digit = 0; digit <= 9; ++digit)
        for (int y = 0; y < ArtGlyphHeight; ++y)
            for (int x = 0; x < ArtGlyphWidth; ++x)
                if (Rgb(glyphs[static_cast<std::size_t>(digit)], x, y) != Black) {
                    // A digit's glyph is stored at the index equal to the digit, so glyphs[8] is
                    // the 8. The rule goes one way only: the 8 may light pixels the other digit
                    // does not.
                    ASSERT_NE(Rgb(glyphs[8], x, y), Black) << digit << " at " << x << ", " << y;
                }
}

TEST(Art, MaskIsMonoWithTransparentAsOne)
{
    const QImage mask = ArtMask(ArtPicture::Glyphs);
    ASSERT_EQ(mask.format(), QImage::Format_Mono);
    // The colour table ties the bits to the meaning used by the image list tests: 0 is black and
    // drawn, 1 is white and transparent.
    EXPECT_EQ(mask.color(0), Black);
    EXPECT_EQ(mask.color(1), White);
    EXPECT_EQ(mask.pixelIndex(0, 0), 1);
    EXPECT_EQ(mask.pixelIndex(mask.width() - 1, mask.height() - 1), 1) << "an empty slot";
    // The padding bits after the last pixel of a row are clear.
    const int used = mask.width() / 8;
    for (int y = 0; y < mask.height(); ++y)
        EXPECT_EQ(mask.constScanLine(y)[used] & (0xFF >> (mask.width() % 8)), 0) << "row " << y;
    // Only a picture that comes with a mask may be asked for one; fon is refused.
    EXPECT_THROW(ArtMask(ArtPicture::fon), std::invalid_argument);
}

// Each background is a disc nearly filling its square, whole inside the
// clock window's rim, cut cleanly by its transparency (opaque or clear, no
// pixel in between), and never of a colour that some layer of the window
// keys out.
TEST(Art, BackgroundTransparencyCutsOutEachDisc)
{
    for (int i = 0; i < ArtBackgroundCount; ++i) {
        SCOPED_TRACE(testing::Message() << "background " << i);
        const QImage& background = Background(i);
        for (int y = 0; y < ArtBackgroundSize; ++y) {
            // Tracks the opaque pixels of one row: the first, the most recent, and the number of
            // unbroken stretches.
            int first = -1, last = -1, runs = 0;
            for (int x = 0; x < ArtBackgroundSize; ++x) {
                const bool opaque = Opaque(i, x, y);
                const QRgb c = Rgb(background, x, y);
                if (!opaque) {
                    // Compares the raw pixel, so a clear pixel must have zero in its colour
                    // channels as well as in its alpha.
                    ASSERT_EQ(background.pixel(x, y), 0u) << x << ", " << y;
                    continue;
                }
                ASSERT_EQ(qAlpha(background.pixel(x, y)), 255) << x << ", " << y;
                ASSERT_NE(c, White) << x << ", " << y;
                ASSERT_NE(c, Green) << x << ", " << y;
                // A new stretch begins at the row's first opaque pixel, or when the previous
                // opaque one was not the direct neighbour. Opaque pixels at 4, 5 and 9 would make
                // two stretches.
                if (first < 0 || last != x - 1)
                    ++runs;
                if (first < 0)
                    first = x;
                last = x;
            }
            // None is allowed too, for rows above or below the disc.
            ASSERT_LE(runs, 1) << "row " << y;
            if (runs == 1) {
                // Columns run from 0 to 176 with 88 in the middle, so the ends of a centred
                // stretch add up to 176, as 4 and 172 do.
                ASSERT_EQ(first + last, 176) << "row " << y << " is centred";
            }
        }
        int width = 0;
        for (int x = 0; x < ArtBackgroundSize; ++x)
            width += Opaque(i, x, 88) ? 1 : 0;
        // Measured along the middle row, the width must lie between 169 and 177 pixels, that is, a
        // radius of 84 to 88 around the centre pixel.
        EXPECT_GE(width, 2 * 84 + 1);
        EXPECT_LE(width, 2 * 88 + 1);
        EXPECT_FALSE(Opaque(i, 0, 0));
        EXPECT_FALSE(Opaque(i, 176, 176));

        // fon sits at client (-4, -5) and the rim's opening is a circle of
        // radius 79 about client (84.5, 84.5): all of it must be covered.
        for (int y = 0; y < ArtBackgroundSize; ++y)
            for (int x = 0; x < ArtBackgroundSize; ++x)
                if (std::hypot(x - 4 - 84.5, y - 5 - 84.5) <= 79) {
                    // In background coordinates the circle is centred on (88.5, 89.5), as 88.5 - 4
                    // = 84.5 and 89.5 - 5 = 84.5. Along its middle the columns checked run from 10
                    // to 167.
                    ASSERT_TRUE(Opaque(i, x, y)) << x << ", " << y;
                }
    }
}

TEST(Art, BackgroundsDifferClearly)
{
    // The pixels of each disc, in the same order for every background.
    std::vector<std::vector<QRgb>> discs;
    // The outline of background 0 selects the pixels for all of them, so that position k means the
    // same place in each list and all the lists have the same length.
    for (int i = 0; i < ArtBackgroundCount; ++i) {
        std::vector<QRgb> pixels;
        for (int y = 0; y < ArtBackgroundSize; ++y)
            for (int x = 0; x < ArtBackgroundSize; ++x)
                if (Opaque(0, x, y))
                    pixels.push_back(Background(i).pixel(x, y));
        discs.push_back(std::move(pixels));
    }
    for (std::size_t a = 0; a < discs.size(); ++a)
        for (std::size_t b = a + 1; b < discs.size(); ++b) {
            double sum = 0;
            for (std::size_t k = 0; k < discs[a].size(); ++k) {
                const QRgb p = discs[a][k], q = discs[b][k];
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
            // This is the mean difference per colour channel, out of 255. If two discs differed by
            // 10, 5 and 12 in red, green and blue everywhere, the result would be 27 / 3 = 9, just
            // enough to pass.
            EXPECT_GT(sum / (3.0 * static_cast<double>(discs[a].size())), 8.0) << a << " and " << b;
        }
}

TEST(Art, FonIsBackgroundZeroOnWhite)
{
    // Ties the two pictures together: a change to background 0 must be made in fon as well, with
    // white wherever the background is clear.
    const QImage fon = ArtImage(ArtPicture::fon);
    for (int y = 0; y < fon.height(); ++y)
        for (int x = 0; x < fon.width(); ++x)
            ASSERT_EQ(Rgb(fon, x, y), Opaque(0, x, y) ? Rgb(Background(0), x, y) : White) << x << ", " << y;
}

TEST(Art, IconsAreOpaqueDiscsOnTransparency)
{
    for (const ArtPicture picture : {ArtPicture::Icon16, ArtPicture::Icon32, ArtPicture::Icon48, ArtPicture::Icon256}) {
        const QImage icon = ArtImage(picture);
        // Serves for both directions, because the icons are square.
        const int last = icon.width() - 1;
        SCOPED_TRACE(icon.width());
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
    }
}

TEST(Art, StripCellsFollowTheFourColumnLayout)
{
    // Cell 10 is in column 10 % 4 = 2 and row 10 / 4 = 2, hence x = 2 * 17 = 34 and y = 2 * 31 =
    // 62. It is the last valid index, and pictures that are not strips have no cells at all.
    EXPECT_EQ(ArtStripCell(ArtPicture::Glyphs, 10), QRect(34, 62, 17, 31));
    EXPECT_THROW(ArtStripCell(ArtPicture::Glyphs, 11), std::invalid_argument);
    EXPECT_THROW(ArtStripCell(ArtPicture::kant, 0), std::invalid_argument);
}

TEST(Art, EveryPictureDecodesAsQtReadsItsFile)
{
    // The pictures are decoded at build time, without Qt's image reader: each
    // must give the pixels Qt reads from its committed file, in the format it
    // is documented in.
    const auto qtRead = [](const QString& file, QImage::Format format) {
        // A file that cannot be read gives a null image, and converting that gives null again, so
        // the callers test for null before they compare.
        return QImage(QStringLiteral(KRUGO_ART_DIR) + file, "PNG").convertToFormat(format);
    };
    // The glyph mask is missing from this table because ArtMask returns it, not ArtImage; it is
    // compared separately at the end.
    const std::array<std::tuple<ArtPicture, const char*, QImage::Format>, 11> pictures{{
        {ArtPicture::fon, "fon.png", QImage::Format_RGB888},
        {ArtPicture::ff, "ff.png", QImage::Format_RGB888},
        {ArtPicture::kant, "kant.png", QImage::Format_RGB888},
        {ArtPicture::KantEdge, "kant-edge.png", QImage::Format_Grayscale8},
        {ArtPicture::Im01, "Im01.png", QImage::Format_RGB888},
        {ArtPicture::Im02, "Im02.png", QImage::Format_RGB888},
        {ArtPicture::Glyphs, "glyphs.png", QImage::Format_RGB32},
        {ArtPicture::Icon16, "icon-16.png", QImage::Format_ARGB32},
        {ArtPicture::Icon32, "icon-32.png", QImage::Format_ARGB32},
        {ArtPicture::Icon48, "icon-48.png", QImage::Format_ARGB32},
        {ArtPicture::Icon256, "icon-256.png", QImage::Format_ARGB32},
    }};
    for (const auto& [picture, file, format] : pictures) {
        const QImage expected = qtRead(QLatin1String(file), format);
        ASSERT_FALSE(expected.isNull()) << file;
        // Image equality covers the size and the format as well as the pixels.
        EXPECT_EQ(ArtImage(picture), expected) << file;
    }
    for (int i = 0; i < ArtBackgroundCount; ++i) {
        const QString file = ArtBackgroundFileName(i);
        const QImage expected = qtRead(file, QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << file.toStdString();
        EXPECT_EQ(Background(i), expected) << file.toStdString();
    }
    // The mask: set where Qt reads a light pixel.
    const QImage mask = ArtMask(ArtPicture::Glyphs);
    const QImage grey = qtRead(QStringLiteral("glyphs-mask.png"), QImage::Format_Grayscale8);
    // Must come before the loops, which read both images at the same coordinates. Grey values from
    // 128 up count as light and must be 1 in the mask.
    ASSERT_EQ(mask.size(), grey.size());
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            ASSERT_EQ(mask.pixelIndex(x, y), qGray(grey.pixel(x, y)) >= 128 ? 1 : 0) << x << ", " << y;
}
