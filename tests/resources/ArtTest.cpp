// The built-in pictures as the clock window and the settings dialog rely on
// them: sizes, formats, transparent colours, exact patterns, the frame's
// colour key, and the masks of the two strips.
#include "resources/Art.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb FaceKey = qRgb(0, 0, 1);

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
QRgb BottomLeft(const QImage& image) { return Rgb(image, 0, image.height() - 1); }
bool IsGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }

const QImage& Backgrounds()
{
    static const QImage strip = ArtImage(ArtPicture::Backgrounds);
    return strip;
}

const QImage& BackgroundMask()
{
    static const QImage mask = ArtMask(ArtPicture::Backgrounds);
    return mask;
}

// Whether pixel (x, y) of background `index` (its own coordinates) is drawn.
bool Opaque(int index, int x, int y)
{
    const QRect cell = ArtStripCell(ArtPicture::Backgrounds, index);
    return BackgroundMask().pixelIndex(cell.x() + x, cell.y() + y) == 0;
}

} // namespace

TEST(Art, PicturesHaveTheirSizeFormatAndTransparentColour)
{
    struct TCase {
        ArtPicture Picture;
        int Width, Height;
        QImage::Format Format;
        std::optional<QRgb> BottomLeft;
    };
    const std::array cases{
        TCase{ArtPicture::fon, 177, 177, QImage::Format_RGB888, White},
        TCase{ArtPicture::ff, 157, 157, QImage::Format_RGB888, FaceKey},
        TCase{ArtPicture::kant, 198, 198, QImage::Format_RGB888, White},
        TCase{ArtPicture::Im01, 7, 8, QImage::Format_RGB888, FaceKey},
        TCase{ArtPicture::Im02, 5, 6, QImage::Format_RGB888, FaceKey},
        TCase{ArtPicture::Glyphs, 68, 124, QImage::Format_RGB32, Black},
        TCase{ArtPicture::Backgrounds, 708, 1062, QImage::Format_RGB32, Black},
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
}

TEST(Art, DotPatternsArePixelExact)
{
    const auto check = [](ArtPicture picture, std::initializer_list<std::string_view> rows) {
        const QImage image = ArtImage(picture);
        int y = 0;
        for (const std::string_view row : rows) {
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                const char letter = row[static_cast<std::size_t>(x)];
                const QRgb expected = letter == 'C' ? qRgb(0, 255, 255)
                    : letter == 'L'                 ? qRgb(106, 106, 255)
                    : letter == 'S'                 ? qRgb(192, 192, 192)
                                                    : FaceKey;
                EXPECT_EQ(Rgb(image, x, y), expected) << "pixel " << x << ", " << y;
            }
            ++y;
        }
        EXPECT_EQ(y, image.height());
    };
    check(ArtPicture::Im02, {"BBBBB", "BLCLB", "BCCCB", "BLCLB", "BBBBB", "BBBBB"});
    check(ArtPicture::Im01, {"BBBBBBB", "BBSCSBB", "BSCCCSB", "BCCCCCB", "BSCCCSB", "BBSCSBB", "BBBBBBB", "BBBBBBB"});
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
    const QPoint transparentPixel(0, frame.height() - 1);
    const auto at = [&frame](int x, int y) { return Rgb(frame, x, y); };
    int ringPixels = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (QPoint(x, y) == transparentPixel)
                continue;
            const double r = std::hypot(x - 98.5, y - 98.5);
            const QRgb c = at(x, y);
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y << " at radius " << r);
            ASSERT_TRUE(c == Green || c == White || (IsGrey(c) && c != White));
            if (r > 83) {
                ASSERT_EQ(c, Green);
            }
            if (r < 78.5) {
                ASSERT_EQ(c, White);
            }
            if (r > 79.5 && r < 82) {
                ASSERT_TRUE(IsGrey(c) && c != White);
            }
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
    EXPECT_GT(ringPixels, 1500);
}

TEST(Art, GlyphMaskMarksExactlyTheBlackPixels)
{
    const QImage strip = ArtImage(ArtPicture::Glyphs);
    const QImage mask = ArtMask(ArtPicture::Glyphs);
    ASSERT_EQ(mask.format(), QImage::Format_Mono);
    ASSERT_EQ(mask.size(), strip.size());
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
                    EXPECT_GE(qBlue(c), std::max(qRed(c), qGreen(c)));
                }
        ASSERT_GE(lit, 18);
        EXPECT_GT(blue / lit, 200);
        EXPECT_GT(green / lit, red / lit);
        for (const QImage& other : glyphs)
            EXPECT_NE(glyph, other);
        glyphs.push_back(glyph);
    }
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
                    ASSERT_NE(Rgb(glyphs[8], x, y), Black) << digit << " at " << x << ", " << y;
                }
}

TEST(Art, MaskIsMonoWithTransparentAsOne)
{
    const QImage& mask = BackgroundMask();
    ASSERT_EQ(mask.format(), QImage::Format_Mono);
    ASSERT_EQ(mask.size(), Backgrounds().size());
    EXPECT_EQ(mask.color(0), Black);
    EXPECT_EQ(mask.color(1), White);
    EXPECT_EQ(mask.pixelIndex(0, 0), 1);
    EXPECT_EQ(mask.pixelIndex(88, 88), 0);
    EXPECT_THROW(ArtMask(ArtPicture::fon), std::invalid_argument);
}

// Each background is a disc nearly filling its square, whole inside the
// clock window's rim, cut cleanly by the mask, and never of a colour that
// some layer of the window keys out.
TEST(Art, BackgroundMaskCutsOutEachDisc)
{
    const QImage& strip = Backgrounds();
    for (int i = 0; i < ArtBackgroundCount; ++i) {
        SCOPED_TRACE(testing::Message() << "background " << i);
        const QRect cell = ArtStripCell(ArtPicture::Backgrounds, i);
        for (int y = 0; y < ArtBackgroundSize; ++y) {
            int first = -1, last = -1, runs = 0;
            for (int x = 0; x < ArtBackgroundSize; ++x) {
                const bool opaque = Opaque(i, x, y);
                const QRgb c = Rgb(strip, cell.x() + x, cell.y() + y);
                if (!opaque) {
                    ASSERT_EQ(c, Black) << x << ", " << y;
                    continue;
                }
                ASSERT_NE(c, White) << x << ", " << y;
                ASSERT_NE(c, Green) << x << ", " << y;
                if (first < 0 || last != x - 1)
                    ++runs;
                if (first < 0)
                    first = x;
                last = x;
            }
            ASSERT_LE(runs, 1) << "row " << y;
            if (runs == 1) {
                ASSERT_EQ(first + last, 176) << "row " << y << " is centred";
            }
        }
        int width = 0;
        for (int x = 0; x < ArtBackgroundSize; ++x)
            width += Opaque(i, x, 88) ? 1 : 0;
        EXPECT_GE(width, 2 * 84 + 1);
        EXPECT_LE(width, 2 * 88 + 1);
        EXPECT_FALSE(Opaque(i, 0, 0));
        EXPECT_FALSE(Opaque(i, 176, 176));

        // fon sits at client (-4, -5) and the rim's opening is a circle of
        // radius 79 about client (84.5, 84.5): all of it must be covered.
        for (int y = 0; y < ArtBackgroundSize; ++y)
            for (int x = 0; x < ArtBackgroundSize; ++x)
                if (std::hypot(x - 4 - 84.5, y - 5 - 84.5) <= 79) {
                    ASSERT_TRUE(Opaque(i, x, y)) << x << ", " << y;
                }
    }
}

TEST(Art, EmptyBackgroundSlotsAreTransparent)
{
    for (int slot = ArtBackgroundCount; slot < 24; ++slot)
        for (int y = 0; y < ArtBackgroundSize; ++y)
            for (int x = 0; x < ArtBackgroundSize; ++x)
                ASSERT_EQ(BackgroundMask().pixelIndex((slot % 4) * 177 + x, (slot / 4) * 177 + y), 1) << slot;
}

TEST(Art, BackgroundsDifferClearly)
{
    // The pixels of each disc, in the same order for every background.
    std::vector<std::vector<QRgb>> discs;
    for (int i = 0; i < ArtBackgroundCount; ++i) {
        const QRect cell = ArtStripCell(ArtPicture::Backgrounds, i);
        std::vector<QRgb> pixels;
        for (int y = 0; y < ArtBackgroundSize; ++y)
            for (int x = 0; x < ArtBackgroundSize; ++x)
                if (Opaque(0, x, y))
                    pixels.push_back(Backgrounds().pixel(cell.x() + x, cell.y() + y));
        discs.push_back(std::move(pixels));
    }
    for (std::size_t a = 0; a < discs.size(); ++a)
        for (std::size_t b = a + 1; b < discs.size(); ++b) {
            double sum = 0;
            for (std::size_t k = 0; k < discs[a].size(); ++k) {
                const QRgb p = discs[a][k], q = discs[b][k];
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
            EXPECT_GT(sum / (3.0 * static_cast<double>(discs[a].size())), 8.0) << a << " and " << b;
        }
}

TEST(Art, FonIsBackgroundZeroOnWhite)
{
    const QImage fon = ArtImage(ArtPicture::fon);
    const QImage& strip = Backgrounds();
    for (int y = 0; y < fon.height(); ++y)
        for (int x = 0; x < fon.width(); ++x)
            ASSERT_EQ(Rgb(fon, x, y), Opaque(0, x, y) ? Rgb(strip, x, y) : White) << x << ", " << y;
}

TEST(Art, IconsAreOpaqueDiscsOnTransparency)
{
    for (const ArtPicture picture : {ArtPicture::Icon16, ArtPicture::Icon32, ArtPicture::Icon48, ArtPicture::Icon256}) {
        const QImage icon = ArtImage(picture);
        const int last = icon.width() - 1;
        SCOPED_TRACE(icon.width());
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
    }
}

TEST(Art, StripCellsFollowTheFourColumnLayout)
{
    EXPECT_EQ(ArtStripCell(ArtPicture::Glyphs, 10), QRect(34, 62, 17, 31));
    EXPECT_EQ(ArtStripCell(ArtPicture::Backgrounds, 20), QRect(0, 885, 177, 177));
    EXPECT_THROW(ArtStripCell(ArtPicture::Glyphs, 11), std::invalid_argument);
    EXPECT_THROW(ArtStripCell(ArtPicture::kant, 0), std::invalid_argument);
}

TEST(Art, StripsDecodeAsQtReadsTheirFilesAlsoWhenPrefetched)
{
    // The strips are decoded without Qt's image reader, and a prefetched
    // strip comes from a worker thread: both must give Qt's pixels.
    const std::array<std::pair<ArtPicture, const char*>, 2> strips{
        {{ArtPicture::Glyphs, ":/krugo/art/glyphs.png"}, {ArtPicture::Backgrounds, ":/krugo/art/backgrounds.png"}}};
    for (const auto& [strip, path] : strips) {
        const QImage expected = QImage(QString::fromLatin1(path), "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << path;
        EXPECT_EQ(ArtImage(strip), expected) << path;
        ArtPrefetch(strip);
        const QImage prefetched = ArtImage(strip);
        EXPECT_EQ(prefetched.format(), QImage::Format_RGB32) << path;
        EXPECT_EQ(prefetched, expected) << path;
        EXPECT_EQ(ArtImage(strip), expected) << path << ", after the prefetched one was taken";
    }
}
