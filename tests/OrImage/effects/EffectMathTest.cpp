/*
 * The integer and rounding helpers behind the pixel effects are checked against fixed values and,
 * where the range is small enough, against a plain formula for every input. The quick forms must
 * equal the slow ones exactly: Posterize is compared with RoundHalfEven, the curve table with
 * SplitlightStep, and GreyValue with GreyValueExtended.
 */
#include "OrImage/EffectMath.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

TEST(EffectMath, ClampAndMinMax)
{
    EXPECT_EQ(ClampByte(-1), 0);
    EXPECT_EQ(ClampByte(0), 0);
    EXPECT_EQ(ClampByte(255), 255);
    EXPECT_EQ(ClampByte(256), 255);
    // The low 32 bits of this number are all zero, so an argument cut down to int would give 0 and
    // not 255.
    EXPECT_EQ(ClampByte(std::int64_t{1} << 40), 255);
    EXPECT_EQ(ClampByte(-(std::int64_t{1} << 40)), 0);
    EXPECT_EQ(IntMin(-3, 2), -3);
    EXPECT_EQ(IntMax(-3, 2), 2);
    EXPECT_EQ(IntMax(std::numeric_limits<int>::min(), 0), 0);
}

TEST(EffectMath, RoundHalfGoesToEven)
{
    constexpr std::array<std::pair<long double, std::int64_t>, 9> cases{{
        {2.5L, 2},
        {3.5L, 4},
        {0.5L, 0},
        {1.5L, 2},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {2.4999999L, 2},
        {2.5000001L, 3},
    }};
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(x), rounded) << static_cast<double>(x);
}

TEST(EffectMath, PosterizeEqualsRoundedQuotientForEveryChannelAndStep)
{
    // Steps beyond 255 are included. A half goes to the even quotient: level 5 with step 2 is 2.5,
    // so 2, and becomes 4.
    for (int p = 1; p <= 600; ++p)
        for (int c = 0; c < 256; ++c)
            ASSERT_EQ(Posterize(c, p), RoundHalfEven(static_cast<long double>(c) / p) * p) << c << " / " << p;
}

TEST(EffectMath, SplitlightStepValues)
{
    constexpr std::array<std::pair<int, int>, 8> steps{{
        {0, 0},
        {1, 2},
        {64, 98},
        {85, 128},
        {128, 181},
        {192, 236},
        {254, 255},
        {255, 255},
    }};
    for (const auto& [v, lightened] : steps)
        EXPECT_EQ(SplitlightStep(v), lightened) << v;

    // As 1 becomes 2 in one step, the second run is one step ahead of the first: 112 is followed
    // by 162.
    int one = 1;
    int two = 2;
    for (int i = 0; i < 10; ++i) {
        one = SplitlightStep(one);
        two = SplitlightStep(two);
    }
    EXPECT_EQ(one, 112);
    EXPECT_EQ(two, 162);

    for (int v = 0; v < 256; ++v) {
        EXPECT_GE(SplitlightStep(v), v);
        EXPECT_LE(SplitlightStep(v), 255);
        EXPECT_EQ(SplitlightCurve()[v], SplitlightStep(v));
    }
}

TEST(EffectMath, GreyValueDecidesHalvesByTheExtendedSum)
{
    struct Case {
        int R, G, B, Grey;
    };
    // The middle two would come out 4 and 30 in double arithmetic.
    constexpr std::array<Case, 6> cases{{
        {0, 0, 50, 6},
        {0, 0, 150, 16},
        {0, 5, 5, 3},
        {0, 50, 0, 29},
        {255, 255, 255, 255},
        {0, 0, 0, 0},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(GreyValueExtended(c.R, c.G, c.B), c.Grey) << c.R << "," << c.G << "," << c.B;
        EXPECT_EQ(GreyValue(c.R, c.G, c.B), c.Grey) << c.R << "," << c.G << "," << c.B;
    }
}

TEST(EffectMath, FastGreyEqualsExtendedFormulaForEveryColour)
{
    // All 16.7 million colours are counted, but only the first five mismatches are printed, to
    // keep a failing run readable.
    int mismatches = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b)
                if (GreyValue(r, g, b) != GreyValueExtended(r, g, b) && ++mismatches <= 5)
                    ADD_FAILURE() << "grey of " << r << "," << g << "," << b;
    EXPECT_EQ(mismatches, 0);
}
