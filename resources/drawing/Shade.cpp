#include "resources/drawing/Shade.h"

namespace {

constexpr double Gamma = 2.2;

double EncodeChannel(double linear)
{
    return std::pow(Clamp01(linear), 1 / Gamma);
}

int QuantiseChannel(double encoded, std::uint32_t seed, int x, int y, int channel)
{
    // Triangular noise (the sum of two uniform values) spreads the rounding
    // error without a visible pattern and without shifting the mean.
    const double noise = HashUnit(seed, x, y, 2 * channel) + HashUnit(seed, x, y, 2 * channel + 1) - 1;
    const double value = std::floor(encoded * 255 + 0.5 + noise);
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

} // namespace

TColorF FromRgb8(int red, int green, int blue)
{
    const auto decode = [](int v) { return std::pow(v / 255.0, Gamma); };
    return {decode(red), decode(green), decode(blue)};
}

std::uint32_t Hash(std::uint32_t seed, int x, int y, int channel)
{
    // A few rounds of multiply-xorshift (the finaliser of MurmurHash3) over
    // the packed inputs: cheap, and every input bit reaches every output bit.
    std::uint32_t h = seed ^ 0x9E3779B9u;
    for (std::uint32_t v :
         {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(channel)}) {
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
    }
    return h;
}

double HashUnit(std::uint32_t seed, int x, int y, int channel)
{
    return Hash(seed, x, y, channel) / 4294967296.0;
}

QRgb ToPixel(TColorF linear, std::uint32_t seed, int x, int y)
{
    return qRgb(QuantiseChannel(EncodeChannel(linear.R), seed, x, y, 0),
                QuantiseChannel(EncodeChannel(linear.G), seed, x, y, 1),
                QuantiseChannel(EncodeChannel(linear.B), seed, x, y, 2));
}

QRgb ToGreyPixel(double linear, std::uint32_t seed, int x, int y)
{
    const int grey = QuantiseChannel(EncodeChannel(linear), seed, x, y, 0);
    return qRgb(grey, grey, grey);
}

QRgb ToPixelRounded(TColorF linear)
{
    const auto round = [](double v) { return static_cast<int>(std::floor(EncodeChannel(v) * 255 + 0.5)); };
    return qRgb(round(linear.R), round(linear.G), round(linear.B));
}
