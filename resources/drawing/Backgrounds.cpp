#include "resources/drawing/Backgrounds.h"

#include "resources/Art.h"
#include "resources/drawing/Bands.h"
#include "resources/drawing/Globe.h"
#include "resources/drawing/Noise.h"
#include "resources/drawing/Sphere.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <numbers>
#include <vector>

namespace {

constexpr double Tau = 2 * std::numbers::pi;

// The normal of the sphere under disc point (u, v); points just outside the
// circle (the outer samples of edge pixels) are pulled onto its limb.
TVec3 SphereNormal(double u, double v)
{
    const double r2 = u * u + v * v;
    if (r2 >= 0.9999) {
        const double k = std::sqrt(0.9999 / r2);
        return {u * k, v * k, 0.01};
    }
    return {u, v, std::sqrt(1 - r2)};
}

TSphereStyle Glass(TColorF body, TColorF lit, TColorF glow)
{
    TSphereStyle style;
    style.Body = body;
    style.Lit = lit;
    style.Glow = glow;
    return style;
}

TSphereStyle Metal(TColorF tint, TColorF body)
{
    TSphereStyle style;
    style.Body = body;
    style.Lit = body * 2;
    style.Reflection = tint;
    style.Reflectance = 0.75;
    style.Window = 0.12;
    style.Floor = 0.06;
    style.Glint = 0.5;
    return style;
}

TSphereStyle Textured(TColorF limb, TSurfaceShader texture)
{
    TSphereStyle style;
    style.Body = limb;
    style.Texture = std::move(texture);
    return style;
}

// Pearl: a pale body whose colour drifts through the thin-film hues with the
// viewing angle.
TColorF PearlTexture(TVec3 n)
{
    const double phase = 2.2 * (1 - n.Z) + 0.3 * n.Y;
    const TColorF film{0.5 + 0.5 * std::cos(Tau * phase), 0.5 + 0.5 * std::cos(Tau * (phase - 0.33)),
                       0.5 + 0.5 * std::cos(Tau * (phase - 0.67))};
    return Mix(FromRgb8(178, 172, 188), film * 0.7, 0.14);
}

// Sunset: bands of an evening sky from violet through rose to gold.
TColorF SunsetTexture(TVec3 n)
{
    const double t = Clamp01(0.5 - 0.55 * n.Y);
    const std::array stops{FromRgb8(38, 14, 80), FromRgb8(130, 30, 110), FromRgb8(225, 70, 80), FromRgb8(250, 150, 50),
                           FromRgb8(255, 210, 110)};
    const double f = t * (stops.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(f), stops.size() - 2);
    return Mix(stops[i], stops[i + 1], SmoothStep(0, 1, f - static_cast<double>(i)));
}

// Scattered stars: a star in some of the cells of a fine lattice around the
// sphere, jittered inside its cell, of random brightness.
TColorF Stars(TVec3 n, double density)
{
    TColorF c;
    const TVec3 p = n * 26;
    const int cx = static_cast<int>(std::floor(p.X)), cy = static_cast<int>(std::floor(p.Y));
    const int cz = static_cast<int>(std::floor(p.Z));
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = cx + dx, y = cy + dy, z = cz + dz;
                const double pick = HashUnit(77, x, y, z);
                if (pick > density)
                    continue;
                const TVec3 star{x + HashUnit(78, x, y, z), y + HashUnit(79, x, y, z), z + HashUnit(80, x, y, z)};
                const TVec3 d = p - star;
                const double brightness = 0.6 + 6 * (density - pick) / density * 0.22;
                c = c + FromRgb8(230, 235, 255) * (brightness * std::exp(-Dot(d, d) / 0.006));
            }
    return c;
}

// Night: deep blue glass holding a violet nebula and scattered stars.
TColorF NightTexture(const TNoise3& noise, TVec3 n)
{
    const double cloud = Clamp01(0.45 + 1.1 * noise.Fractal(n * 2.2, 6));
    return Mix(FromRgb8(3, 6, 28), FromRgb8(58, 26, 110), cloud * cloud * cloud) + Stars(n, 0.22);
}

// Lava: dark crust split by glowing cracks along the zero lines of the noise.
TColorF LavaTexture(const TNoise3& noise, TVec3 n)
{
    const double f = noise.Fractal(n * 2.2, 5);
    const double crack = std::pow(Clamp01(1 - std::abs(f) * 9), 3);
    const double heat = Clamp01(0.5 + noise.Fractal(n * 1.3 + TVec3{5, 1, 2}, 3));
    const TColorF crust = Mix(FromRgb8(22, 14, 12), FromRgb8(48, 28, 20), heat);
    return crust + Mix(FromRgb8(200, 40, 0), FromRgb8(255, 160, 30), crack) * (crack * 1.6);
}

// Black marble with pale, branching veins.
TColorF MarbleTexture(const TNoise3& noise, TVec3 n)
{
    const double warp = noise.Fractal(n * 2.1, 6);
    const double vein = std::abs(std::sin(7 * (n.X + 0.5 * n.Y - 0.3 * n.Z) + 6 * warp));
    const double fine = std::abs(std::sin(17 * (0.4 * n.X - n.Y) + 9 * noise.Fractal(n * 3.3, 5)));
    const double lines = std::pow(1 - vein, 10) + 0.18 * std::pow(1 - fine, 30);
    return Mix(FromRgb8(14, 14, 17), FromRgb8(215, 210, 198), Clamp01(lines));
}

// Smoke glass holding a night sky with an aurora: curtains of light with a
// bright, wavy lower hem, green low and violet high, streaked by rays.
TColorF AuroraTexture(const TNoise3& noise, TVec3 n)
{
    const double hem = -0.12 + 0.16 * noise.Fractal(TVec3{n.X * 1.6, 0.5, n.Z * 1.6}, 3) + 0.1 * n.X;
    const double above = n.Y - hem;
    const double curtain = SmoothStep(-0.07, 0.03, above) * std::exp(-std::max(above, 0.0) / 0.3);
    const double rays = Clamp01(0.45 + 0.9 * noise.Value(TVec3{n.X * 16, n.Y * 0.8 + 3, n.Z * 16}));
    const TColorF light = Mix(FromRgb8(50, 255, 140), FromRgb8(150, 60, 230), SmoothStep(0.05, 0.5, above));
    return FromRgb8(4, 7, 14) + Stars(n, 0.12) * 0.6 + light * (0.9 * curtain * rays);
}

// Ice: pale blue glass clouded by frost.
TColorF IceTexture(const TNoise3& noise, TVec3 n)
{
    const double frost = Clamp01(0.5 + 0.8 * noise.Fractal(n * 4.5, 5));
    return Mix(FromRgb8(40, 96, 150), FromRgb8(150, 195, 228), frost);
}

std::vector<TSphereStyle> SphereStyles()
{
    const TNoise3 noise(2024);
    std::vector<TSphereStyle> styles;
    // 0: the default, dark glass with a cool blue light in its depth.
    styles.push_back(Glass(FromRgb8(6, 8, 13), FromRgb8(26, 32, 46), FromRgb8(30, 80, 150)));
    // 1: sapphire.
    styles.push_back(Glass(FromRgb8(2, 6, 36), FromRgb8(14, 40, 140), FromRgb8(30, 110, 255)));
    // 2: amber.
    styles.push_back(Glass(FromRgb8(50, 18, 0), FromRgb8(170, 80, 6), FromRgb8(255, 165, 30)));
    // 3: emerald.
    styles.push_back(Glass(FromRgb8(0, 30, 14), FromRgb8(6, 110, 56), FromRgb8(50, 225, 130)));
    // 4: amethyst.
    styles.push_back(Glass(FromRgb8(24, 4, 40), FromRgb8(96, 36, 150), FromRgb8(185, 105, 255)));
    // 5: ruby.
    styles.push_back(Glass(FromRgb8(44, 0, 6), FromRgb8(160, 12, 30), FromRgb8(255, 70, 80)));
    // 6: graphite, a satin dark grey.
    {
        TSphereStyle graphite = Glass(FromRgb8(16, 16, 18), FromRgb8(78, 80, 86), FromRgb8(30, 31, 34));
        graphite.Window = 0.6;
        graphite.Reflectance = 0.06;
        styles.push_back(graphite);
    }
    // 7: aquamarine.
    styles.push_back(Glass(FromRgb8(4, 40, 52), FromRgb8(30, 130, 150), FromRgb8(100, 235, 255)));
    // 8: chrome, 9: gold, 10: copper.
    styles.push_back(Metal(FromRgb8(235, 238, 245), FromRgb8(10, 10, 12)));
    styles.push_back(Metal(FromRgb8(255, 196, 80), FromRgb8(30, 18, 2)));
    styles.push_back(Metal(FromRgb8(245, 140, 95), FromRgb8(30, 10, 4)));
    // 11: pearl.
    {
        TSphereStyle pearl = Textured(FromRgb8(60, 58, 64), PearlTexture);
        pearl.Window = 0.5;
        styles.push_back(pearl);
    }
    // 12: deep teal.
    styles.push_back(Glass(FromRgb8(0, 32, 36), FromRgb8(0, 110, 110), FromRgb8(30, 200, 180)));
    // 13: sunset.
    styles.push_back(Textured(FromRgb8(30, 10, 50), SunsetTexture));
    // 14: ice.
    styles.push_back(Textured(FromRgb8(30, 60, 90), [noise](TVec3 n) { return IceTexture(noise, n); }));
    // 15: rose.
    styles.push_back(Glass(FromRgb8(64, 10, 34), FromRgb8(215, 80, 135), FromRgb8(255, 140, 185)));
    // 16: starry night.
    styles.push_back(Textured(FromRgb8(2, 3, 16), [noise](TVec3 n) { return NightTexture(noise, n); }));
    // 17: lava.
    styles.push_back(Textured(FromRgb8(12, 8, 6), [noise](TVec3 n) { return LavaTexture(noise, n); }));
    // 18: black marble.
    styles.push_back(Textured(FromRgb8(6, 6, 8), [noise](TVec3 n) { return MarbleTexture(noise, n); }));
    // 19: aurora in smoke glass.
    styles.push_back(Textured(FromRgb8(3, 4, 7), [noise](TVec3 n) { return AuroraTexture(noise, n); }));
    return styles;
}

const TSphereStyle& Style(int index)
{
    static const std::vector<TSphereStyle> styles = SphereStyles();
    return styles.at(static_cast<std::size_t>(index));
}

} // namespace

bool InsideBackgroundDisc(double x, double y)
{
    const double dx = x - BackgroundCentre, dy = y - BackgroundCentre;
    return dx * dx + dy * dy <= BackgroundRadius * BackgroundRadius;
}

namespace {

// Shades rows first .. last - 1 of a disc picture (PaintDisc).
void PaintDiscRows(QImage& picture, int first, int last, const TDiscShader& shader, TColorF limb, std::uint32_t seed,
                   double scale)
{
    // Pixel (x, y) has its centre at (x + 0.5) / scale - 0.5 of the 1 x
    // picture's pixels: exactly x at 1 x, so the committed pictures keep
    // their bytes. Its samples lie at least two to a pixel of the 1 x picture
    // along each axis: 2 x 2 a pixel below 2 x, one at 2 x and above.
    const int samples = std::max(1, static_cast<int>(std::ceil(2 / scale)));
    std::vector<double> offsets;
    for (int i = 0; i < samples; ++i)
        offsets.push_back(((i + 0.5) / samples - 0.5) / scale);
    const double weight = 1.0 / (samples * samples);
    for (int y = first; y < last; ++y) {
        // Through the pixels' address: the threads must not detach the picture.
        auto* row = reinterpret_cast<QRgb*>(picture.bits() + y * static_cast<std::size_t>(picture.bytesPerLine()));
        const double cy = (y + 0.5) / scale - 0.5;
        for (int x = 0; x < picture.width(); ++x) {
            const double cx = (x + 0.5) / scale - 0.5;
            if (!InsideBackgroundDisc(cx, cy))
                continue;
            TColorF sum;
            for (const double sy : offsets)
                for (const double sx : offsets)
                    sum = sum
                        + shader((cx + sx - BackgroundCentre) / BackgroundRadius,
                                 (BackgroundCentre - cy - sy) / BackgroundRadius);
            // The mask cuts the disc with a hard edge, so its outermost
            // pixels turn into the dark limb rather than showing a bright rim.
            const double inset = BackgroundRadius - std::hypot(cx - BackgroundCentre, cy - BackgroundCentre);
            const TColorF c = Mix(limb, sum * weight, SmoothStep(0.0, 2.5, inset));
            QRgb pixel = ToPixel(c, seed, x, y);
            // White is the transparent colour of the background control:
            // a highlight must never punch a hole into the picture.
            if ((pixel & 0xFFFFFFu) == 0xFFFFFFu)
                pixel = qRgb(254, 254, 254);
            row[x] = pixel;
        }
    }
}

} // namespace

QImage PaintDisc(const TDiscShader& shader, TColorF limb, std::uint32_t seed, double scale, QImage::Format format)
{
    const int size = ArtScaled(ArtBackgroundSize, scale);
    QImage picture(size, size, format);
    // Opaque black, or transparent black with alpha.
    picture.fill(format == QImage::Format_ARGB32 ? 0u : 0xFF000000u);
    // The program draws a picture at a scale while the user waits (at its
    // start, at a click in the dialog): bands of rows side by side, as every
    // pixel depends on its place alone.
    PaintInBands(size, [&](int first, int last) { PaintDiscRows(picture, first, last, shader, limb, seed, scale); });
    return picture;
}

TDiscShader BackgroundShader(int index)
{
    if (index == ArtBackgroundCount - 1)
        return ShadeGlobe;
    const TSphereStyle& style = Style(index);
    return [&style](double u, double v) { return SoftClip(ShadeSphere(style, SphereNormal(u, v))); };
}

TColorF BackgroundLimb(int index)
{
    return index == ArtBackgroundCount - 1 ? GlobeLimb() : LimbColor(Style(index));
}

QImage Background(int index, double scale)
{
    return PaintDisc(BackgroundShader(index), BackgroundLimb(index), static_cast<std::uint32_t>(1000 + index), scale);
}

QImage BackgroundFile(int index, double scale)
{
    return PaintDisc(BackgroundShader(index), BackgroundLimb(index), static_cast<std::uint32_t>(1000 + index), scale,
                     QImage::Format_ARGB32);
}

std::vector<QImage> BackgroundFiles()
{
    // Each picture depends on nothing but its index, so they are drawn side
    // by side on threads; the result is the same in any order.
    std::vector<std::future<QImage>> pictures;
    for (int i = 0; i < ArtBackgroundCount; ++i)
        pictures.push_back(std::async(std::launch::async, [i] { return BackgroundFile(i); }));
    std::vector<QImage> files;
    for (std::future<QImage>& picture : pictures)
        files.push_back(picture.get());
    return files;
}
