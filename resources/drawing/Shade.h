#pragma once
// Floating-point colour and vector arithmetic for the artwork, and the one
// place where a shaded colour becomes an 8-bit pixel. Shading works in linear
// light; ToPixel encodes it and dithers it, so that smooth gradients show no
// bands after quantisation.
#include <QRgb>

#include <algorithm>
#include <cmath>
#include <cstdint>

struct TColorF {
    double R = 0;
    double G = 0;
    double B = 0;
};

constexpr TColorF operator+(TColorF a, TColorF b)
{
    return {a.R + b.R, a.G + b.G, a.B + b.B};
}
constexpr TColorF operator-(TColorF a, TColorF b)
{
    return {a.R - b.R, a.G - b.G, a.B - b.B};
}
constexpr TColorF operator*(TColorF a, TColorF b)
{
    return {a.R * b.R, a.G * b.G, a.B * b.B};
}
constexpr TColorF operator*(TColorF a, double k)
{
    return {a.R * k, a.G * k, a.B * k};
}
constexpr TColorF operator*(double k, TColorF a)
{
    return a * k;
}

constexpr TColorF Mix(TColorF a, TColorF b, double t)
{
    return a + (b - a) * t;
}
constexpr double Mix(double a, double b, double t)
{
    return a + (b - a) * t;
}
constexpr double Clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// Hermite step from 0 at edge0 to 1 at edge1 (edges may be in either order).
constexpr double SmoothStep(double edge0, double edge1, double v)
{
    const double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A colour given as 8-bit sRGB-like values, in linear light.
TColorF FromRgb8(int red, int green, int blue);

struct TVec3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

constexpr TVec3 operator+(TVec3 a, TVec3 b)
{
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
constexpr TVec3 operator-(TVec3 a, TVec3 b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
constexpr TVec3 operator*(TVec3 a, double k)
{
    return {a.X * k, a.Y * k, a.Z * k};
}
constexpr double Dot(TVec3 a, TVec3 b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
inline TVec3 Normalized(TVec3 a)
{
    return a * (1 / std::sqrt(Dot(a, a)));
}

// Integer hash of a pixel and a channel under a seed: the source of every
// "random" value of the artwork, so the same seed always draws the same picture.
std::uint32_t Hash(std::uint32_t seed, int x, int y, int channel = 0);
// The hash as a number in [0, 1).
double HashUnit(std::uint32_t seed, int x, int y, int channel = 0);

// Encodes a linear colour (clamped to 0..1) with gamma 1/2.2, adds triangular
// dither noise of up to one step per channel, and rounds to 8 bits.
QRgb ToPixel(TColorF linear, std::uint32_t seed, int x, int y);
// The same for a grey, with one noise value for all three channels, so that
// red, green and blue stay equal.
QRgb ToGreyPixel(double linear, std::uint32_t seed, int x, int y);
// Rounds without dither: for small sharp shapes that must look the same
// wherever they are drawn.
QRgb ToPixelRounded(TColorF linear);
