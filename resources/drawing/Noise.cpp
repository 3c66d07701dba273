#include "resources/drawing/Noise.h"

#include <cmath>
#include <numeric>

namespace {

// The twelve edge directions of a cube: gradients without a preferred axis.
constexpr std::array<TVec3, 12> Gradients{{
    {1, 1, 0},
    {-1, 1, 0},
    {1, -1, 0},
    {-1, -1, 0},
    {1, 0, 1},
    {-1, 0, 1},
    {1, 0, -1},
    {-1, 0, -1},
    {0, 1, 1},
    {0, -1, 1},
    {0, 1, -1},
    {0, -1, -1},
}};

// The quintic fade of improved Perlin noise: continuous second derivative,
// so shading computed from the noise shows no creases at lattice lines.
double Fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

TNoise3::TNoise3(std::uint32_t seed)
{
    std::array<std::uint8_t, 256> order{};
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    // Fisher-Yates with the artwork's own hash as the random source.
    for (int i = 255; i > 0; --i) {
        const int j = static_cast<int>(Hash(seed, i, 0) % static_cast<std::uint32_t>(i + 1));
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    for (std::size_t i = 0; i < FPermutation.size(); ++i)
        FPermutation[i] = order[i % 256];
}

double TNoise3::Value(TVec3 p) const
{
    const double fx = std::floor(p.X), fy = std::floor(p.Y), fz = std::floor(p.Z);
    const auto cell = [](double f) { return static_cast<std::size_t>(static_cast<long long>(f) & 255); };
    const std::size_t ix = cell(fx), iy = cell(fy), iz = cell(fz);
    const double x = p.X - fx, y = p.Y - fy, z = p.Z - fz;

    const auto corner = [&](std::size_t dx, std::size_t dy, std::size_t dz) {
        const std::size_t h = FPermutation[FPermutation[FPermutation[ix + dx] + iy + dy] + iz + dz];
        return Dot(Gradients[h % 12],
                   TVec3{x - static_cast<double>(dx), y - static_cast<double>(dy), z - static_cast<double>(dz)});
    };
    const double u = Fade(x), v = Fade(y), w = Fade(z);
    const double x00 = Mix(corner(0, 0, 0), corner(1, 0, 0), u);
    const double x10 = Mix(corner(0, 1, 0), corner(1, 1, 0), u);
    const double x01 = Mix(corner(0, 0, 1), corner(1, 0, 1), u);
    const double x11 = Mix(corner(0, 1, 1), corner(1, 1, 1), u);
    return Mix(Mix(x00, x10, v), Mix(x01, x11, v), w);
}

double TNoise3::Fractal(TVec3 p, int octaves) const
{
    double sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Value(p);
        total += amplitude;
        p = p * 2.03;
        amplitude *= 0.5;
    }
    return sum / total;
}
