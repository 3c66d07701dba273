/*
 * Implements the rounding, sine curve and extended-precision grey that the picture effects rely
 * on. The curve and the grey both end in RoundHalfEven, so exact halves are settled in one place.
 */
#include "OrImage/EffectMath.h"

#include <cmath>
#include <numbers>

std::int64_t RoundHalfEven(long double x)
{
    // The cast drops the fraction towards zero, so a negative x needs one step down to reach its
    // floor: -2.5 gives -2, then -3 with fraction 0.5, and the odd -3 rounds up to -2.
    const auto truncated = static_cast<std::int64_t>(x);
    const std::int64_t below = x < static_cast<long double>(truncated) ? truncated - 1 : truncated;
    const long double fraction = x - static_cast<long double>(below);
    const bool up = fraction > 0.5L || (fraction == 0.5L && (below & 1) != 0);
    return up ? below + 1 : below;
}

int SplitlightStep(int v)
{
    long double angle = static_cast<long double>(v) / 255.0L;
    angle = angle * std::numbers::pi_v<long double>;
    angle = angle / 2.0L;
    const double curve = static_cast<double>(std::sin(angle) * 255.0L);
    return static_cast<int>(RoundHalfEven(curve));
}

const std::array<std::uint8_t, 256>& SplitlightCurve()
{
    // Initialised on the first call, which C++ makes thread-safe; later calls only return the
    // reference.
    static const std::array<std::uint8_t, 256> curve = [] {
        std::array<std::uint8_t, 256> values{};
        for (int v = 0; v < 256; ++v)
            values[v] = static_cast<std::uint8_t>(SplitlightStep(v));
        return values;
    }();
    return curve;
}

int GreyValueExtended(int r, int g, int b)
{
    const long double sum = (static_cast<long double>(r) * 0.3L + static_cast<long double>(g) * 0.59L)
        + static_cast<long double>(b) * 0.11L;
    return static_cast<int>(RoundHalfEven(sum));
}
