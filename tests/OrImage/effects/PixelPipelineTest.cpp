/*
 * Checks the per-pixel effect pass against two kinds of expectation. Hand-computed pixels pin down
 * the steps, and they are put both to the step-by-step ApplyPixelSteps and to RunPixelPass, so the
 * reference is itself anchored before it serves as the yardstick. Larger pictures then compare the
 * pass with that reference over wide input ranges, and the saturation table is compared entry by
 * entry with Saturate. The remaining tests cover neutral settings and pictures whose sizes or
 * formats differ.
 */
#include "OrImage/PixelPipeline.h"

#include "OrImage/EffectMath.h"

#include "Pictures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Multiplied by anything above 1 this no longer fits an int, so the settings that use it depend on
// the steps computing in a wider type.
constexpr int IntLimit = std::numeric_limits<int>::max();

// Starts from the neutral defaults and lets the caller change single fields, so a setting can be
// written inside an initializer list. The parameter is a plain function pointer: lambdas convert
// to it only while they capture nothing.
TPixelEffects With(void (*set)(TPixelEffects&))
{
    TPixelEffects e;
    set(e);
    return e;
}

// Runs the pass over one pixel, with or without a noise layer.
TRgb PassOnePixel(const TPixelEffects& e, TRgb source, const TRgb* noise = nullptr)
{
    // One pixel is enough because the pass has no neighbourhood. A null noise pointer reaches the
    // pass as a null layer, which is a different input from a layer of zeros.
    const TBitmap in = SolidPicture(1, 1, source);
    const TBitmap layer = SolidPicture(1, 1, noise ? *noise : TRgb{});
    TBitmap out(1, 1, pf24bit);
    RunPixelPass(e, in, noise ? &layer : nullptr, out);
    return PixelAt(out, 0, 0);
}

struct PixelCase {
    std::string Name;
    TPixelEffects Effects;
    TRgb Source;
    // Left empty this is zero noise, and the case is then also run without a layer.
    TRgb Noise;
    TRgb Expected;
};

} // namespace

// Contrast moves a channel away from 127: at 255 the distance doubles, so 200 becomes 200 + 73 =
// 273, cut to 255, and 100 becomes 100 - 27 = 73. The last case fixes the order with noise: the
// shift is taken from the source value 100 and the noise is added to it, 100 - 27 + 20 = 93.
// Taking contrast from the noisy 120 would give 113.
TEST(PixelPipeline, ExamplesOfEachStep)
{
    // Posterize rounds to a multiple, with halves going to the even one: at 2, both 5 (2.5 steps)
    // and 3 (1.5 steps) give 4. At 100, 250 gives 200 but 251 gives 300, cut to 255. Saturation
    // works around the mean: 200, 100, 0 has mean 100, and 255 doubles the distances to 300, 100,
    // -100 before the cut.
    const std::vector<PixelCase> cases{
        {"brightness 255 whitens",
         With([](TPixelEffects& e) { e.Brightness = 255; }),
         {0, 10, 200},
         {},
         {255, 255, 255}},
        {"brightness -255 blackens",
         With([](TPixelEffects& e) { e.Brightness = -255; }),
         {255, 250, 40},
         {},
         {0, 0, 0}},
        {"contrast 255", With([](TPixelEffects& e) { e.Contrast = 255; }), {200, 128, 127}, {}, {255, 129, 127}},
        {"contrast 255 below the middle",
         With([](TPixelEffects& e) { e.Contrast = 255; }),
         {100, 0, 255},
         {},
         {73, 0, 255}},
        {"contrast -255 gives 127",
         With([](TPixelEffects& e) { e.Contrast = -255; }),
         {0, 200, 255},
         {},
         {127, 127, 127}},
        {"contrast beyond 32 bits saturates",
         With([](TPixelEffects& e) { e.Contrast = IntLimit; }),
         {126, 127, 128},
         {},
         {0, 127, 255}},
        {"lightness 128", With([](TPixelEffects& e) { e.Lightness = 128; }), {0, 100, 255}, {}, {128, 177, 255}},
        {"lightness 255 whitens", With([](TPixelEffects& e) { e.Lightness = 255; }), {0, 1, 254}, {}, {255, 255, 255}},
        {"darkness 100", With([](TPixelEffects& e) { e.Darkness = 100; }), {200, 0, 255}, {}, {122, 0, 155}},
        {"darkness 255 blackens", With([](TPixelEffects& e) { e.Darkness = 255; }), {255, 128, 1}, {}, {0, 0, 0}},
        {"saturation -255 greys",
         With([](TPixelEffects& e) { e.Saturation = -255; }),
         {200, 100, 0},
         {},
         {100, 100, 100}},
        {"saturation 255 doubles",
         With([](TPixelEffects& e) { e.Saturation = 255; }),
         {200, 100, 0},
         {},
         {255, 100, 0}},
        {"saturation beyond 32 bits",
         With([](TPixelEffects& e) { e.Saturation = IntLimit; }),
         {101, 100, 99},
         {},
         {255, 100, 0}},
        {"posterize 2", With([](TPixelEffects& e) { e.Posterize = 2; }), {5, 3, 1}, {}, {4, 4, 0}},
        {"posterize 2 clamps 256",
         With([](TPixelEffects& e) { e.Posterize = 2; }),
         {255, 255, 255},
         {},
         {255, 255, 255}},
        {"posterize 100", With([](TPixelEffects& e) { e.Posterize = 100; }), {149, 150, 250}, {}, {100, 200, 200}},
        {"posterize 100 rounds up past 255",
         With([](TPixelEffects& e) { e.Posterize = 100; }),
         {251, 0, 49},
         {},
         {255, 0, 0}},
        {"posterize 510 blackens", With([](TPixelEffects& e) { e.Posterize = 510; }), {255, 254, 128}, {}, {0, 0, 0}},
        {"solarize 100 inverts bright",
         With([](TPixelEffects& e) { e.Solorize = 100; }),
         {200, 200, 200},
         {},
         {55, 55, 55}},
        {"solarize 100 keeps darker",
         With([](TPixelEffects& e) { e.Solorize = 100; }),
         {155, 155, 155},
         {},
         {155, 155, 155}},
        {"splitlight 1", With([](TPixelEffects& e) { e.Splitlight = 1; }), {85, 64, 0}, {}, {128, 98, 0}},
        {"splitlight 10", With([](TPixelEffects& e) { e.Splitlight = 10; }), {1, 2, 255}, {}, {112, 162, 255}},
        {"grey", With([](TPixelEffects& e) { e.GrayScale = true; }), {0, 5, 5}, {}, {3, 3, 3}},
        {"grey of green", With([](TPixelEffects& e) { e.GrayScale = true; }), {0, 50, 0}, {}, {29, 29, 29}},
        {"grey of blue", With([](TPixelEffects& e) { e.GrayScale = true; }), {0, 0, 50}, {}, {6, 6, 6}},
        {"grey overrides saturation",
         With([](TPixelEffects& e) {
             // The expected pixel is that of plain grey, so the saturation value must have no
             // effect here.
             e.GrayScale = true;
             e.Saturation = 255;
         }),
         {0, 5, 5},
         {},
         {3, 3, 3}},
        {"invert", With([](TPixelEffects& e) { e.Invert = true; }), {0, 100, 255}, {}, {255, 155, 0}},
        {"invert after grey",
         With([](TPixelEffects& e) {
             // Grey first gives 29 for this green, then 255 - 29 = 226.
             e.GrayScale = true;
             e.Invert = true;
         }),
         {0, 50, 0},
         {},
         {226, 226, 226}},
        {"invert after saturation",
         With([](TPixelEffects& e) {
             // Saturation gives 255, 100, 0 and the inversion follows it; the clamped values are
             // what gets inverted.
             e.Saturation = 255;
             e.Invert = true;
         }),
         {200, 100, 0},
         {},
         {0, 155, 255}},
        {"noise is added and clamped", TPixelEffects{}, {230, 10, 0}, {40, 40, 0}, {255, 50, 0}},
        {"noise before contrast of the source value",
         With([](TPixelEffects& e) { e.Contrast = 255; }),
         {100, 0, 0},
         {20, 0, 0},
         {93, 0, 0}},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(ApplyPixelSteps(c.Effects, c.Source, c.Noise), c.Expected) << c.Name << " (reference)";
        EXPECT_EQ(PassOnePixel(c.Effects, c.Source, &c.Noise), c.Expected) << c.Name << " (with noise layer)";
        // Zero noise and no layer must agree, so such a case is checked on both paths.
        if (c.Noise == TRgb{}) {
            EXPECT_EQ(PassOnePixel(c.Effects, c.Source), c.Expected) << c.Name;
        }
    }
}

TEST(PixelPipeline, NeutralSettingsCopyByteForByte)
{
    // A row of 37 pixels has 111 bytes, which is not a multiple of four, so a copy that confuses
    // row length with pixel bytes shows up.
    const TBitmap source = RandomPicture(37, 23, 1);
    TBitmap out(37, 23, pf24bit);
    RunPixelPass(TPixelEffects{}, source, nullptr, out);
    EXPECT_EQ(PixelBytes(out), PixelBytes(source));

    // A layer of zeros takes the path with noise, which must come out as an exact copy too.
    const TBitmap zeros = SolidPicture(37, 23, TRgb{});
    TBitmap withLayer(37, 23, pf24bit);
    RunPixelPass(TPixelEffects{}, source, &zeros, withLayer);
    EXPECT_EQ(PixelBytes(withLayer), PixelBytes(source));
}

// Every channel value meets every noise byte in the blue channel of this
// picture, so each entry of the tables that can be reached is compared with
// the step-by-step formulas; the other channels and a random part add
// varied means for the solarize, grey and saturation steps.
TEST(PixelPipeline, TablesEqualTheStepByStepFormulasOverAllInputs)
{
    const TBitmap grid = MakePicture(256, 258, [](int x, int y) {
        // The two extra rows are pure greys, so the mean runs through all of 0 to 255 with the
        // three channels equal to it.
        return y < 256 ? TRgb{(7 * x + y) & 255, 255 - x, x} : TRgb{x, x, x};
    });
    const TBitmap layer = MakePicture(256, 258, [](int, int y) {
        return TRgb{255 - (y & 255), (3 * y) & 255, y & 255};
    });
    const TBitmap random = RandomPicture(64, 64, 7);
    const TBitmap randomLayer = RandomPicture(64, 64, 8);

    // The settings combine steps, because a table that folds several steps together can go wrong
    // in their order even when each step alone is right.
    const std::vector<TPixelEffects> settings{
        With([](TPixelEffects& e) {
            e.Brightness = 15;
            e.Contrast = 20;
            e.Saturation = 50;
        }),
        With([](TPixelEffects& e) {
            e.Brightness = -40;
            e.Contrast = -90;
            e.Saturation = -200;
        }),
        With([](TPixelEffects& e) {
            e.Contrast = IntLimit;
            // The smallest int has no positive counterpart in int, so negating it in 32 bits would
            // overflow.
            e.Lightness = std::numeric_limits<int>::min();
        }),
        With([](TPixelEffects& e) {
            e.Lightness = 77;
            e.Darkness = -300;
            e.Invert = true;
        }),
        With([](TPixelEffects& e) {
            e.Darkness = 200;
            e.Lightness = 60;
            e.Brightness = 255;
        }),
        With([](TPixelEffects& e) {
            e.Posterize = 3;
            e.Contrast = 40;
            e.Splitlight = 2;
        }),
        With([](TPixelEffects& e) {
            e.Posterize = 77;
            e.GrayScale = true;
            e.Invert = true;
        }),
        With([](TPixelEffects& e) {
            e.Posterize = IntLimit;
            e.Brightness = 9;
        }),
        With([](TPixelEffects& e) {
            e.Solorize = 128;
            e.Saturation = IntLimit;
        }),
        With([](TPixelEffects& e) {
            e.Solorize = 255;
            e.Splitlight = 10;
            e.Invert = true;
        }),
        With([](TPixelEffects& e) {
            e.Solorize = 30;
            e.GrayScale = true;
            e.Lightness = -50;
        }),
        With([](TPixelEffects& e) {
            e.Splitlight = 3;
            e.Saturation = 120;
            e.Invert = true;
        }),
        With([](TPixelEffects& e) { e.GrayScale = true; }),
    };
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const TPixelEffects& e = settings[i];
        for (const auto& [source, noise] : {std::pair{&grid, &layer}, std::pair{&random, &randomLayer}}) {
            for (const bool withNoise : {false, true}) {
                TBitmap out(source->Width(), source->Height(), pf24bit);
                RunPixelPass(e, *source, withNoise ? noise : nullptr, out);
                int mismatches = 0;
                for (int y = 0; y < source->Height(); ++y)
                    for (int x = 0; x < source->Width(); ++x) {
                        const TRgb n = withNoise ? PixelAt(*noise, x, y) : TRgb{};
                        const TRgb expected = ApplyPixelSteps(e, PixelAt(*source, x, y), n);
                        // The count rises only on a mismatch and restarts for each run, so a
                        // broken table reports three pixels per run instead of tens of thousands.
                        if (PixelAt(out, x, y) != expected && ++mismatches <= 3)
                            ADD_FAILURE() << "setting " << i << (withNoise ? " with noise" : "") << " at " << x << ","
                                          << y << ": " << testing::PrintToString(PixelAt(out, x, y)) << " instead of "
                                          << testing::PrintToString(expected);
                    }
            }
        }
    }
}

TEST(PixelPipeline, SaturationTableEqualsTheFormulaForEveryChannelAndMean)
{
    // Includes both sides of 255 and the lower limit -255, where the channels collapse to the
    // mean.
    for (const int t : {-255, -254, -1, 1, 50, 254, 255, 256, 100000, IntLimit})
        for (const bool invert : {false, true}) {
            TPixelEffects e;
            e.Saturation = t;
            e.Invert = invert;
            const TPixelTables tables = BuildPixelTables(e);
            // Stops here on a wrong size, since the loops below index the table without a check:
            // 256 means times 256 channel values.
            ASSERT_EQ(tables.SaturationByMean.size(), 65536u);
            for (int m = 0; m < 256; ++m)
                for (int c = 0; c < 256; ++c) {
                    // Inversion is already contained in the entries when it is on. Mean 100 and
                    // channel 200 are found at 256 * 100 + 200 = 25800.
                    const int expected = invert ? 255 - Saturate(c, m, t) : Saturate(c, m, t);
                    ASSERT_EQ(tables.SaturationByMean[256 * m + c], expected) << "t " << t << " m " << m << " c " << c;
                }
        }
}

TEST(PixelPipeline, OnlyTheCommonAreaIsWritten)
{
    // The pictures share 3 x 4 pixels. Rows 4 and 5 of the output keep the white a new 24-bit
    // bitmap starts with.
    const TBitmap source = SolidPicture(5, 4, TRgb{10, 20, 30});
    TBitmap out(3, 6, pf24bit);
    const TPixelEffects brighter = With([](TPixelEffects& e) { e.Brightness = 1; });
    RunPixelPass(brighter, source, nullptr, out);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(out, x, y), (y < 4 ? TRgb{11, 21, 31} : TRgb{255, 255, 255})) << x << "," << y;

    // The noise layer narrows the area as well: (2, 1) lies inside source and output but outside
    // the 2 x 2 layer, so it stays white.
    const TBitmap smallLayer = SolidPicture(2, 2, TRgb{1, 1, 1});
    TBitmap withLayer(5, 4, pf24bit);
    RunPixelPass(TPixelEffects{}, source, &smallLayer, withLayer);
    EXPECT_EQ(PixelAt(withLayer, 1, 1), (TRgb{11, 21, 31}));
    EXPECT_EQ(PixelAt(withLayer, 2, 1), (TRgb{255, 255, 255}));

    // An output that is not 24-bit must be left alone; its row holds one byte per pixel, hence 5
    // bytes.
    TBitmap indexed(5, 4, pf8bit);
    const std::vector<std::uint8_t> before(indexed.ScanLine(0), indexed.ScanLine(0) + 5);
    RunPixelPass(brighter, source, nullptr, indexed);
    EXPECT_EQ(std::vector<std::uint8_t>(indexed.ScanLine(0), indexed.ScanLine(0) + 5), before);
}
