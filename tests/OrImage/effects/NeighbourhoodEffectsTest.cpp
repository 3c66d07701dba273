/*
 * Each routine that looks at neighbouring pixels is checked on small pictures whose results can be
 * worked out by hand, mostly grey strips in which one number stands for a pixel. Several routines
 * work in place and read pixels they have already written, so the order of the walk is part of the
 * expected result. Split blur and the halftone index are also compared with an independent
 * reference, the first with the rule written out pixel by pixel, the second with the platform's
 * own conversion to 8 bits.
 */
#include "OrImage/NeighbourhoodEffects.h"

#include "Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

TRgb Grey(int v)
{
    return TRgb{v, v, v};
}

// A picture of one row or column from grey levels.
TBitmap Strip(const std::vector<int>& levels, bool vertical)
{
    const int n = static_cast<int>(levels.size());
    return MakePicture(vertical ? 1 : n, vertical ? n : 1,
                       [&](int x, int y) { return Grey(levels[vertical ? y : x]); });
}

// Only the blue channel is read, which is enough for grey pictures. The levels come row by row, so
// the function also serves pictures with several rows and columns.
std::vector<int> StripLevels(const TBitmap& strip)
{
    std::vector<int> levels;
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x)
            levels.push_back(PixelAt(strip, x, y).B);
    return levels;
}

// Columns 0..2 of one colour, 3..5 of the other.
TBitmap TwoHalves(TRgb left, TRgb right)
{
    return MakePicture(6, 4, [&](int x, int) { return x < 3 ? left : right; });
}

// The colours run from top to bottom, so the last entry belongs to the bottom row, which tracing
// treats differently.
std::vector<TRgb> Column(const TBitmap& bitmap, int x)
{
    std::vector<TRgb> column;
    for (int y = 0; y < bitmap.Height(); ++y)
        column.push_back(PixelAt(bitmap, x, y));
    return column;
}

} // namespace

TEST(NeighbourhoodEffects, OneColourPictureSurvivesTheBlursMosaicAndTile)
{
    const TRgb colour{200, 100, 50};
    const std::vector<std::pair<std::string, std::function<void(TBitmap&)>>> effects{
        {"mosaic 4", [](TBitmap& b) { MosaicBitmap(b, 4); }},
        {"mosaic 50", [](TBitmap& b) { MosaicBitmap(b, 50); }},
        {"split blur 1", [](TBitmap& b) { SplitBlurBitmap(b, 1); }},
        {"split blur 255", [](TBitmap& b) { SplitBlurBitmap(b, 255); }},
        {"gaussian blur 50",
         [](TBitmap& b) {
             // Repeated passes would add up any loss: if an average of four equal values came out
             // one too low, the colour would be up to 51 levels darker at the end.
             for (int i = 0; i < 51; ++i)
                 SplitBlurBitmap(b, 3);
         }},
        {"anti-alias 50",
         [](TBitmap& b) {
             for (int i = 0; i < 50; ++i)
                 AntiAliasRect(b, 0, 0, b.Width(), b.Height());
         }},
        {"tile 3",
         [&](TBitmap& b) {
             const TTileLayout layout = TileLayout(3, b.Width(), b.Height());
             TileBitmap(TBitmap(b), b, layout.TileWidth, layout.TileHeight);
         }},
    };
    // The sizes go from a single pixel, where no neighbour exists, to 45 x 31, where blocks and
    // tiles are cut off at the border.
    for (const auto& [name, apply] : effects)
        for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{13, 7}, std::pair{45, 31}}) {
            TBitmap picture = SolidPicture(w, h, colour);
            apply(picture);
            EXPECT_EQ(PixelBytes(picture), PixelBytes(SolidPicture(w, h, colour))) << name << " on " << w << "x" << h;
        }
}

// The result for each channel is (own + 255 - partner) / 2, cut to a whole number. Equal values
// give 255 / 2 = 127. The last row has nothing below it and uses the row above, which is already
// embossed: (200 + 255 - 127) / 2 = 164.
TEST(NeighbourhoodEffects, EmbossPairsWithThePixelBelowAndRight)
{
    // A flat picture becomes 127, and its last row (c + 128) div 2.
    TBitmap flat = SolidPicture(7, 5, TRgb{200, 100, 50});
    EmbossBitmap(flat);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(PixelAt(flat, x, y), (y < 4 ? Grey(127) : TRgb{164, 114, 89})) << x << "," << y;

    TBitmap picture = SolidPicture(6, 2, Grey(0));
    // The pixels are placed so that each kind of partner gives its own number: (0, 0) with (3, 1)
    // is (200 + 155) / 2 = 177, and (1, 0) with (4, 1) is (0 + 155) / 2 = 77.
    SetPixelAt(picture, 0, 0, Grey(200));
    SetPixelAt(picture, 3, 1, Grey(100));
    SetPixelAt(picture, 4, 0, Grey(200));
    SetPixelAt(picture, 4, 1, Grey(100));
    EmbossBitmap(picture);
    EXPECT_EQ(PixelAt(picture, 0, 0), Grey(177)); // partner three to the right, one down
    EXPECT_EQ(PixelAt(picture, 1, 0), Grey(77));
    EXPECT_EQ(PixelAt(picture, 4, 0), Grey(177)); // last three columns: straight below
    EXPECT_EQ(PixelAt(picture, 3, 0), Grey(77));
    // The partner is (3, 0) with its new value 77, so (100 + 255 - 77) / 2 = 139. With the old
    // value 0 it would be 177.
    EXPECT_EQ(PixelAt(picture, 3, 1), Grey(139)); // last row: the embossed row above

    // Narrower than three columns every pixel pairs straight down; one row is left alone.
    TBitmap narrow = MakePicture(2, 2, [](int x, int y) { return Grey(std::array{200, 0, 100, 50}[2 * y + x]); });
    EmbossBitmap(narrow);
    // The top row gives (200 + 155) / 2 = 177 and (0 + 205) / 2 = 102. The bottom row then uses
    // these: (100 + 78) / 2 = 89 and (50 + 153) / 2 = 101.
    EXPECT_EQ(StripLevels(narrow), (std::vector<int>{177, 102, 89, 101}));
    TBitmap row = Strip({10, 20, 30, 40}, false);
    EmbossBitmap(row);
    EXPECT_EQ(StripLevels(row), (std::vector<int>{10, 20, 30, 40}));
}

TEST(NeighbourhoodEffects, MosaicTakesEachBlocksTopLeftColour)
{
    const TBitmap original = RandomPicture(10, 10, 3);
    TBitmap picture = original;
    MosaicBitmap(picture, 4);
    // Blocks start at multiples of 4, so pixel 9 belongs to the block at 8, which the border of
    // the 10 x 10 picture cuts to two pixels.
    EXPECT_EQ(PixelAt(picture, 9, 9), PixelAt(original, 8, 8));
    EXPECT_EQ(PixelAt(picture, 3, 3), PixelAt(original, 0, 0));
    EXPECT_EQ(PixelAt(picture, 5, 2), PixelAt(original, 4, 0));
    EXPECT_EQ(PixelAt(picture, 7, 8), PixelAt(original, 4, 8));

    TBitmap whole = RandomPicture(20, 10, 4);
    const TRgb corner = PixelAt(whole, 0, 0);
    // The block is as wide as the picture and taller than it, so the corner colour fills
    // everything.
    MosaicBitmap(whole, 20);
    EXPECT_EQ(PixelBytes(whole), PixelBytes(SolidPicture(20, 10, corner)));

    TBitmap unchanged = original;
    MosaicBitmap(unchanged, 1);
    EXPECT_EQ(PixelBytes(unchanged), PixelBytes(original));
}

TEST(NeighbourhoodEffects, SplitBlurReadsTheValuesAlreadyWritten)
{
    struct Case {
        std::vector<int> Levels;
        int Distance;
        std::vector<int> Expected;
    };
    const std::vector<Case> cases{
        // Pixel 1 reads the new value 50 of pixel 0; pixel 2, beyond the
        // end, pairs with column 3 - 2 = 1, already 125.
        {{0, 100, 200}, 1, {50, 125, 125}},
        // At position 0 with a distance past the end the last pixel is the partner.
        {{0, 100}, 5, {50, 100}},
        {{0, 100, 200}, 0, {0, 100, 200}},
    };
    // Both directions must give the same levels, as the rule treats rows and columns alike. Pixel
    // 0 has no partner before it and counts itself: (0 + 0 + 100 + 100) / 4 = 50.
    for (const Case& c : cases)
        for (const bool vertical : {false, true}) {
            TBitmap strip = Strip(c.Levels, vertical);
            SplitBlurBitmap(strip, c.Distance);
            EXPECT_EQ(StripLevels(strip), c.Expected) << "distance " << c.Distance << (vertical ? " vertical" : "");
        }
}

TEST(NeighbourhoodEffects, SplitBlurEqualsThePixelByPixelRule)
{
    // The rule written out with whole-pixel reads, for pictures where every
    // band meets the inside.
    auto reference = [](TBitmap& b, int a) {
        const int w = b.Width();
        const int h = b.Height();
        // Past the far end the partner is mirrored to size - p: with 9 columns and distance 3,
        // column 7 would need column 10 and takes 9 - 7 = 2. Position 0 would give the size
        // itself, which lies outside, so it takes the last pixel.
        auto far = [a](int p, int size) { return p + a < size ? p + a : (p > 0 ? size - p : size - 1); };
        // The walk has to go down the rows and from left to right, writing into the same bitmap,
        // because later pixels read values written before them.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Before the start there is no mirroring: a coordinate that would become negative
                // stays at the pixel itself.
                const int u = y - a < 0 ? y : y - a;
                const int l = x - a < 0 ? x : x - a;
                const int d = far(y, h);
                const int r = far(x, w);
                const TRgb p[4] = {PixelAt(b, l, u), PixelAt(b, l, d), PixelAt(b, r, u), PixelAt(b, r, d)};
                SetPixelAt(b, x, y,
                           TRgb{(p[0].R + p[1].R + p[2].R + p[3].R) / 4, (p[0].G + p[1].G + p[2].G + p[3].G) / 4,
                                (p[0].B + p[1].B + p[2].B + p[3].B) / 4});
            }
    };
    // The distances go from smaller than every band to larger than the picture; 12 passes both
    // sides of 9 x 7, while 40 columns leave a wide inside even then.
    for (const auto& [w, h] : {std::pair{9, 7}, std::pair{4, 11}, std::pair{1, 5}, std::pair{40, 9}})
        for (const int a : {1, 2, 3, 6, 12}) {
            TBitmap fast = RandomPicture(w, h, static_cast<unsigned>(w * 100 + a));
            TBitmap slow = fast;
            SplitBlurBitmap(fast, a);
            reference(slow, a);
            EXPECT_EQ(PixelBytes(fast), PixelBytes(slow)) << w << "x" << h << " distance " << a;
        }
}

TEST(NeighbourhoodEffects, AntiAliasAveragesTheFourNeighboursInPlace)
{
    TBitmap centre = SolidPicture(3, 3, Grey(0));
    SetPixelAt(centre, 0, 1, Grey(255));
    SetPixelAt(centre, 1, 1, Grey(99));
    // The centre becomes (255 + 0 + 0 + 0) / 4 = 63, so its own 99 does not count. Pixels on the
    // border lack a neighbour and keep their values, although the rectangle includes them.
    AntiAliasRect(centre, 0, 0, 3, 3);
    EXPECT_EQ(StripLevels(centre), (std::vector<int>{0, 0, 0, 255, 63, 0, 0, 0, 0}));

    // The second pixel of the row sees the first one's new value; the
    // rectangle may be given in any corner order and beyond the picture.
    for (const std::array<int, 4>& rect : {std::array{0, 0, 4, 3}, std::array{10, 10, -5, -5}}) {
        TBitmap row = MakePicture(4, 3, [](int x, int y) { return Grey(y == 1 ? std::array{200, 0, 0, 100}[x] : 0); });
        AntiAliasRect(row, rect[0], rect[1], rect[2], rect[3]);
        // In the middle row the second pixel is (200 + 0) / 4 = 50, and the third is (50 + 100) /
        // 4 = 37, where the old 0 in place of 50 would give 25.
        EXPECT_EQ(StripLevels(row), (std::vector<int>{0, 0, 0, 0, 200, 50, 37, 100, 0, 0, 0, 0}));
    }
}

TEST(NeighbourhoodEffects, TraceMarksOneSideOfEachBoundary)
{
    const TRgb blue{0, 0, 255};
    const TRgb red{255, 0, 0};
    const TRgb black{};
    // Swapping the colours leaves the line in column 2, so the side is decided by position and not
    // by which colour is brighter.
    for (const auto& [left, right] : {std::pair{blue, red}, std::pair{red, blue}}) {
        TBitmap once = TwoHalves(left, right);
        TraceBitmap(once, 1);
        // One pass leaves the bottom row unmarked; the second pass fills it in and must not touch
        // any other column.
        EXPECT_EQ(Column(once, 2), (std::vector<TRgb>{black, black, black, left}));
        TBitmap twice = TwoHalves(left, right);
        TraceBitmap(twice, 2);
        EXPECT_EQ(Column(twice, 2), (std::vector<TRgb>(4, black)));
        for (const int x : {0, 1, 3, 4, 5})
            EXPECT_EQ(Column(twice, x), (std::vector<TRgb>(4, x < 3 ? left : right))) << x;
    }

    const TBitmap original = RandomPicture(20, 15, 5);
    TBitmap two = original;
    TraceBitmap(two, 2);
    TBitmap one = original;
    TraceBitmap(one, 1);
    EXPECT_NE(PixelBytes(one), PixelBytes(two));
    // From the second pass on nothing changes any more on this picture, so every higher count has
    // to give the result of two.
    for (int passes = 3; passes <= 10; ++passes) {
        TBitmap more = original;
        TraceBitmap(more, passes);
        EXPECT_EQ(PixelBytes(more), PixelBytes(two)) << passes;
    }
}

TEST(NeighbourhoodEffects, HalftoneIndexIsThePlatformsEightBitConversion)
{
    // Levels around the cube's midpoints and the greys, a coarse ramp, and random colours.
    std::vector<int> levels;
    // These are the six levels of the colour cube, 0, 51 and so on up to 255. The midpoints below
    // lie on both sides of 25.5, 76.5, 127.5, 178.5 and 229.5, where the nearest level changes.
    for (int v = 0; v < 256; v += 51)
        levels.push_back(v);
    for (const int mid : {25, 26, 76, 77, 127, 128, 178, 179, 229, 230})
        levels.push_back(mid);
    // The ramp gives 5, 6, 7 for i = 1 and 229, 230, 231 for i = 37, so the extra step to either
    // side stays within 0 to 255.
    for (int i = 1; i <= 40; i += 4)
        for (const int d : {-1, 0, 1})
            levels.push_back(255 * i / 41 + d);
    std::vector<TRgb> colours;
    for (const int r : levels)
        for (const int g : levels)
            for (const int b : levels)
                colours.push_back(TRgb{r, g, b});
    const TBitmap random = RandomPicture(200, 200, 9);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            colours.push_back(PixelAt(random, x, y));

    const int width = 1000;
    // There are 46 levels, so 46 * 46 * 46 = 97336 combinations, and with the 40000 random colours
    // 137336 in all. Rounding up gives 138 rows; the unused end of the last row is black and is
    // not compared.
    const int height = static_cast<int>((colours.size() + width - 1) / width);
    TBitmap indexed = MakePicture(width, height, [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
        return i < colours.size() ? colours[i] : TRgb{};
    });
    // The whole picture is converted in one call. Afterwards each byte of a scan line is the
    // palette index of one pixel, found again by i / width and i % width.
    indexed.SetPixelFormat(pf8bit);
    int mismatches = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const TRgb c = colours[i];
        const int converted = indexed.ScanLine(static_cast<int>(i / width))[i % width];
        if (HalftoneIndex(c.R, c.G, c.B) != converted && ++mismatches <= 5)
            ADD_FAILURE() << testing::PrintToString(c) << ": " << HalftoneIndex(c.R, c.G, c.B) << " instead of "
                          << converted;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NeighbourhoodEffects, TileLayoutFollowsThePictureSize)
{
    struct Case {
        int Value, Width, Height;
        TTileLayout Expected;
    };
    // The value is limited to a tenth of the longer side: 177 allows 17, 300 allows 30 and 9
    // allows none. A tile side is the picture side divided by the value, but at least 10: 300 x
    // 100 with 20 gives 15, and 100 / 20 = 5 is raised to 10.
    constexpr std::array<Case, 9> cases{{
        {3, 177, 177, {3, 59, 59}},
        {17, 177, 177, {17, 10, 10}},
        {50, 177, 177, {17, 10, 10}},
        {20, 300, 100, {20, 15, 10}},
        {40, 300, 100, {30, 10, 10}},
        {5, 9, 8, {0, 10, 10}},
        {500, 9, 8, {0, 10, 10}},
        {0, 177, 177, {0, 0, 0}},
        {-4, 177, 177, {0, 0, 0}},
    }};
    for (const Case& c : cases) {
        const TTileLayout layout = TileLayout(c.Value, c.Width, c.Height);
        EXPECT_EQ(layout.Value, c.Expected.Value) << c.Value << " on " << c.Width << "x" << c.Height;
        // With the value 0 nothing is tiled, so the tile size has no meaning and is not compared.
        if (c.Expected.Value > 0) {
            EXPECT_EQ(layout.TileWidth, c.Expected.TileWidth) << c.Value << " on " << c.Width << "x" << c.Height;
            EXPECT_EQ(layout.TileHeight, c.Expected.TileHeight) << c.Value << " on " << c.Width << "x" << c.Height;
        }
    }
}

TEST(NeighbourhoodEffects, ResampleIsBilinearInFixedPoint)
{
    // The step is (source size - 1) / target size, here 2 / 4 = 0.5, so the samples lie at 0, 0.5,
    // 1 and 1.5, and the level 200 is never reached.
    TBitmap wider(4, 1, pf24bit);
    ResampleBitmap(Strip({0, 100, 200}, false), wider);
    EXPECT_EQ(StripLevels(wider), (std::vector<int>{0, 50, 100, 150}));

    const TBitmap square = MakePicture(2, 2, [](int x, int y) { return Grey(std::array{0, 120, 240, 60}[2 * y + x]); });
    TBitmap same(2, 2, pf24bit);
    ResampleBitmap(square, same);
    // Even a target of the same size is not a plain copy: the step is 1 / 2, so the last pixel is
    // the average of all four, (0 + 120 + 240 + 60) / 4 = 105.
    EXPECT_EQ(StripLevels(same), (std::vector<int>{0, 60, 120, 105}));

    // The last column samples at 176 * 9 / 10 = 158.4, not at the last source column.
    const TBitmap gradient = MakePicture(177, 1, [](int x, int) { return Grey(x); });
    TBitmap ten(10, 3, pf24bit);
    // The source has one row and the target three, so there is no row below to blend with, and row
    // 2 must still repeat the only one.
    ResampleBitmap(gradient, ten);
    EXPECT_EQ(PixelAt(ten, 0, 2), Grey(0));
    EXPECT_EQ(PixelAt(ten, 9, 2), Grey(158));
}

TEST(NeighbourhoodEffects, TilesRepeatFromTheTopLeftCutOffAtTheBorder)
{
    const TBitmap original = RandomPicture(25, 12, 6);
    TBitmap tile(10, 10, pf24bit);
    // The expected tile is made by the resampling checked above, so this test covers only how the
    // tiles are laid out.
    ResampleBitmap(original, tile);
    TBitmap picture = original;
    TileBitmap(original, picture, 10, 10);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 25; ++x)
            ASSERT_EQ(PixelAt(picture, x, y), PixelAt(tile, x % 10, y % 10)) << x << "," << y;
}
