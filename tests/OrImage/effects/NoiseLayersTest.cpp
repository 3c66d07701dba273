/*
 * Checks the noise layers against the sequence of the process-wide generator. Its state is the
 * global RandSeed, which each draw advances, so a layer depends on all draws since the seed was
 * last set. The tests set it to 0, fill a layer, then often set it to 0 again and replay the draws
 * to compare results or the final state.
 */
#include "OrImage/NoiseLayers.h"

#include "Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

// Restores the process's generator, so tests that draw leave no trace.
class NoiseLayers : public testing::Test {
protected:
    void SetUp() override { RandSeed = 0; }
    void TearDown() override { RandSeed = 0; }
};

// Counts of each byte value over a layer.
std::array<int, 256> Histogram(const TBitmap& layer)
{
    // Counts bytes, not pixels, so a layer of 100 x 100 adds up to 30000.
    std::array<int, 256> counts{};
    for (const std::uint8_t b : PixelBytes(layer))
        ++counts[b];
    return counts;
}

} // namespace

TEST_F(NoiseLayers, GeneratorStartsFromSeedZero)
{
    constexpr std::array<int, 12> hundred{0, 3, 86, 20, 27, 67, 31, 16, 37, 42, 8, 47};
    for (const int expected : hundred)
        EXPECT_EQ(Random(100), expected);

    // The same draws scale with the range: 67387906 is about 0.031 of the maximum, matching the 3
    // out of 100 above.
    RandSeed = 0;
    constexpr int Largest = std::numeric_limits<int>::max();
    constexpr std::array<int, 4> large{0, 67387906, 1849087502, 435039309};
    for (const int expected : large)
        EXPECT_EQ(Random(Largest), expected);
    EXPECT_EQ(Random(1), 0);
}

TEST_F(NoiseLayers, ColourNoiseDrawsRedGreenBlueOfEachPixelInRowOrder)
{
    TBitmap layer(3, 2, pf24bit);
    FillColorNoise(layer, 100);
    RandSeed = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            TRgb expected;
            // Red is drawn first although blue comes first in memory; another order would swap the
            // expected values.
            expected.R = NoiseAmount(100);
            expected.G = NoiseAmount(100);
            expected.B = NoiseAmount(100);
            EXPECT_EQ(PixelAt(layer, x, y), expected) << x << "," << y;
        }
}

TEST_F(NoiseLayers, MonoNoiseDrawsOncePerPixel)
{
    TBitmap layer(40, 30, pf24bit);
    FillMonoNoise(layer, 200);
    // The state after the fill shows how many draws were made: it must match 1200 single draws,
    // one for each pixel.
    const std::uint32_t afterLayer = RandSeed;
    RandSeed = 0;
    for (int i = 0; i < 40 * 30; ++i)
        Random(200);
    EXPECT_EQ(RandSeed, afterLayer);
    bool someNoise = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const TRgb p = PixelAt(layer, x, y);
            EXPECT_TRUE(p.R == p.G && p.G == p.B) << x << "," << y;
            someNoise = someNoise || p.R != 0;
        }
    EXPECT_TRUE(someNoise);
}

TEST_F(NoiseLayers, AmplitudeBoundsTheBytes)
{
    // Amplitude, largest byte the layer may hold, share of zeros expected
    // (the negative half of the draws and the draw equal to n div 2).
    struct Case {
        int Amplitude;
        int Largest;
        double ZeroShare;
    };
    // An amplitude of 100 gives draws 0 to 99 less 50: the draws 0 to 50 become zero, hence 51 of
    // 100, and the largest result is 49.
    constexpr std::array<Case, 4> cases{{{1, 0, 1.0}, {2, 0, 1.0}, {3, 1, 2.0 / 3}, {100, 49, 51.0 / 100}}};
    for (const Case& c : cases) {
        TBitmap layer(100, 100, pf24bit);
        FillColorNoise(layer, c.Amplitude);
        const std::array<int, 256> counts = Histogram(layer);
        for (int v = c.Largest + 1; v < 256; ++v)
            EXPECT_EQ(counts[v], 0) << "amplitude " << c.Amplitude << " byte " << v;
        EXPECT_GT(counts[c.Largest], 0) << c.Amplitude;
        EXPECT_NEAR(counts[0] / 30000.0, c.ZeroShare, 0.02) << c.Amplitude;
    }

    // The 45 draws of 600 from 555 on give 255 or more and are stored as 255.
    TBitmap layer(100, 100, pf24bit);
    FillColorNoise(layer, 600);
    EXPECT_NEAR(Histogram(layer)[255] / 30000.0, 45.0 / 600, 0.01);
}

TEST_F(NoiseLayers, SameSeedSameLayer)
{
    TBitmap first(31, 17, pf24bit);
    TBitmap second(31, 17, pf24bit);
    FillColorNoise(first, 50);
    const auto drawn = PixelBytes(first);
    // Without a reset the fill continues the sequence, so the second layer must differ.
    FillColorNoise(second, 50);
    EXPECT_NE(PixelBytes(second), drawn);
    RandSeed = 0;
    FillColorNoise(second, 50);
    EXPECT_EQ(PixelBytes(second), drawn);
}
