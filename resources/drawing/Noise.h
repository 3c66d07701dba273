#pragma once
// Smooth procedural noise for the artwork's textures (continents, clouds,
// marble veins): three-dimensional gradient noise over a lattice whose
// permutation comes from a seed, so a texture is the same on every run.
#include "resources/drawing/Shade.h"

#include <array>
#include <cstdint>

class TNoise3 final {
public:
    explicit TNoise3(std::uint32_t seed);

    // Gradient noise, about -1..1, zero at the lattice points.
    double Value(TVec3 p) const;
    // Fractal sum of octaves, each at about twice the frequency and half the
    // amplitude of the last, normalised to about -1..1.
    double Fractal(TVec3 p, int octaves) const;

private:
    std::array<std::uint8_t, 512> FPermutation{};
};
