#include "resources/drawing/Globe.h"

#include "resources/drawing/Backgrounds.h"
#include "resources/drawing/Noise.h"

#include <cmath>

namespace {

// The planet sits in the middle of the clock window's rim rather than of the
// square (the rim's centre is half a pixel right of and one and a half below
// the square's), a little smaller than the window's opening, so that its
// atmosphere glows against a band of black space inside the rim.
constexpr double PlanetCentreX = 0.5;
constexpr double PlanetCentreY = -1.5;
constexpr double PlanetRadius = 76.5;
constexpr double AtmosphereDepth = 0.045; // in planet radii

const TVec3 Sun = Normalized(TVec3{-0.55, 0.5, 0.67});

struct TPlanet {
    TNoise3 Terrain{7};
    TNoise3 Clouds{31};
    TNoise3 Climate{59};
};

const TPlanet& Planet()
{
    static const TPlanet planet;
    return planet;
}

// Turns the view normal into the planet's own frame: the north pole tipped
// towards the viewer, the globe turned to show two continents.
TVec3 ToPlanetFrame(TVec3 n)
{
    const double tilt = -0.35, turn = 2.1;
    const TVec3 t{n.X, n.Y * std::cos(tilt) - n.Z * std::sin(tilt), n.Y * std::sin(tilt) + n.Z * std::cos(tilt)};
    return {t.X * std::cos(turn) + t.Z * std::sin(turn), t.Y, -t.X * std::sin(turn) + t.Z * std::cos(turn)};
}

TColorF SurfaceColor(TVec3 p, double& oceanShare)
{
    const TPlanet& planet = Planet();
    // Warping the lattice by a second, coarser noise turns round blobs into
    // the ragged shapes of continents and bays.
    const TVec3 warp{planet.Climate.Value(p * 1.7), planet.Climate.Value(p * 1.7 + TVec3{4, 0, 0}),
                     planet.Climate.Value(p * 1.7 + TVec3{0, 4, 0})};
    const double height = planet.Terrain.Fractal(p * 1.15 + warp * 0.45, 8) - 0.07;
    const double latitude = std::abs(p.Y);
    const double land = SmoothStep(-0.004, 0.004, height);
    oceanShare = 1 - land;

    // Shallow water only along the coasts, open sea of one deep blue.
    const double depth = Clamp01(-height * 14);
    const TColorF ocean = Mix(FromRgb8(30, 118, 160), FromRgb8(8, 34, 96), std::sqrt(depth));

    const double dryness = Clamp01(0.5 + 1.4 * planet.Climate.Fractal(p * 2.2, 5) - 0.6 * latitude);
    const double elevation = Clamp01(height * 3.2);
    TColorF ground = Mix(FromRgb8(40, 100, 38), FromRgb8(190, 160, 100), SmoothStep(0.5, 0.8, dryness));
    ground = Mix(ground, FromRgb8(112, 96, 72), 0.6 * SmoothStep(0.45, 0.9, elevation));
    ground = Mix(ground, FromRgb8(96, 112, 84), SmoothStep(0.6, 0.85, latitude));

    const double ice = 0.9 * SmoothStep(0.965, 0.985, latitude + 0.04 * planet.Climate.Fractal(p * 5, 4));
    return Mix(Mix(ocean, ground, land), FromRgb8(232, 238, 244), ice);
}

} // namespace

TColorF ShadeGlobe(double u, double v)
{
    const double x = (u * BackgroundRadius - PlanetCentreX) / PlanetRadius;
    const double y = (v * BackgroundRadius - PlanetCentreY) / PlanetRadius;
    const double r = std::hypot(x, y);
    const TColorF air = FromRgb8(90, 160, 255);

    if (r > 1) {
        // The atmosphere seen edge-on beyond the planet's limb, brightest on
        // the sunlit side, fading into black space.
        const double side = Clamp01(0.25 + 0.75 * (x * Sun.X + y * Sun.Y) / r);
        return air * (0.55 * side * std::exp(-(r - 1) / (AtmosphereDepth * 0.45)));
    }

    const TVec3 n{x, y, std::sqrt(std::max(0.0, 1 - r * r))};
    const TVec3 p = ToPlanetFrame(n);
    double oceanShare = 0;
    TColorF c = SurfaceColor(p, oceanShare);

    // Clouds drawn out along the parallels, as the winds stretch them.
    const TVec3 q{p.X * 2.4, p.Y * 5.5, p.Z * 2.4};
    const double cloud = SmoothStep(0.2, 0.6, Planet().Clouds.Fractal(q + TVec3{3, 9, 1}, 7));
    c = Mix(c, FromRgb8(240, 242, 248), 0.7 * cloud);

    // Sunlight with a soft terminator; the night side keeps a little light.
    const double sunlit = Dot(n, Sun);
    const double day = SmoothStep(-0.25, 0.35, sunlit);
    c = c * Mix(0.04, 1.0, day * Clamp01(0.3 + sunlit));

    // The sun's glint on open water.
    const TVec3 half = Normalized(Sun + TVec3{0, 0, 1});
    const double glint = std::pow(Clamp01(Dot(n, half)), 70) * oceanShare * (1 - cloud);
    c = c + FromRgb8(255, 240, 210) * (0.55 * glint);

    // Haze thickening towards the limb, where the line of sight runs through
    // more air.
    const double haze = std::pow(1 - n.Z, 2.5) * Mix(0.2, 1.0, day);
    return Mix(c, air * 0.8, 0.75 * haze);
}

TColorF GlobeLimb()
{
    return {0, 0, 0};
}
