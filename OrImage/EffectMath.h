#pragma once
// The integer and floating-point helpers of the picture effects, and the
// straightforward form of every per-channel formula. The fast passes build
// their lookup tables from these functions, and the tests compare the fast
// passes against them over every input.
#include <array>
#include <cstdint>
#include <limits>

// The grey weights and the sine curve are defined on the 80-bit extended
// type (64-bit significand). A build where long double is anything else
// would compute other greys, so it must not compile.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended type (x86-64 with GCC or Clang)");

constexpr int ClampByte(std::int64_t x)
{
    return x < 0 ? 0 : (x > 255 ? 255 : static_cast<int>(x));
}

constexpr int IntMin(int a, int b)
{
    return a < b ? a : b;
}
constexpr int IntMax(int a, int b)
{
    return a > b ? a : b;
}

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2,
// 3.5 -> 4); for |x| < 2^62.
std::int64_t RoundHalfEven(long double x);

// Round(c / p) * p for p >= 1, in integers: c / p is a half exactly when
// 2 * (c mod p) = p, and no other quotient comes near a half. Can exceed
// 255 (by up to p div 2).
constexpr std::int64_t Posterize(int c, int p)
{
    const std::int64_t q = c / p;
    const std::int64_t twiceRest = 2 * std::int64_t{c % p};
    const bool up = twiceRest > p || (twiceRest == p && q % 2 != 0);
    return (up ? q + 1 : q) * p;
}

// The contrast, lightness and darkness deltas of a channel value c, all
// computed from the same c. Products are taken in 64 bits, so that no
// setting, however large, overflows: the sums are clamped to a byte later.
constexpr std::int64_t ContrastDelta(std::int64_t c, int k)
{
    if (k == 0)
        return 0;
    const std::int64_t distance = c > 127 ? c - 127 : 127 - c;
    const std::int64_t delta = distance * k / 255;
    return c <= 127 ? -delta : delta;
}

constexpr std::int64_t LightnessDelta(std::int64_t c, int l)
{
    return l == 0 ? 0 : std::int64_t{l} * (255 - c) / 255;
}

constexpr std::int64_t DarknessDelta(std::int64_t c, int d)
{
    return d == 0 ? 0 : -(c * d) / 255;
}

// The distance of channel c from the pixel's mean m scaled by (t + 255) / 255.
constexpr int Saturate(int c, int m, int t)
{
    return ClampByte(std::int64_t{c - m} * (std::int64_t{t} + 255) / 255 + m);
}

// One step of the sine lightening curve: Round of
// sin((v / 255) * pi / 2) * 255, computed in extended precision and passed
// through a double on the way, as the curve was first defined.
int SplitlightStep(int v);

// SplitlightStep of every channel value, computed once for the process.
const std::array<std::uint8_t, 256>& SplitlightCurve();

// Round(r * 0.3 + g * 0.59 + b * 0.11) in extended precision, the products
// and sums in this order, each rounded to nearest. Slow; the reference.
int GreyValueExtended(int r, int g, int b);

// The same grey, fast: in integers, 100 * the weighted sum is
// 30r + 59g + 11b. Only where that sum is a half does the rounding of the
// extended sum decide, and only those colours take the slow path.
inline int GreyValue(int r, int g, int b)
{
    const int hundredfold = 30 * r + 59 * g + 11 * b;
    const int whole = hundredfold / 100;
    const int rest = hundredfold - 100 * whole;
    if (rest == 50) [[unlikely]]
        return GreyValueExtended(r, g, b);
    return rest > 50 ? whole + 1 : whole;
}
