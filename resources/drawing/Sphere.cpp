#include "resources/drawing/Sphere.h"

namespace {

// The key light: in front, above and to the left of the sphere.
const TVec3 Key = Normalized(TVec3{-0.45, 0.6, 0.66});
// The studio window, behind the sphere's left shoulder: its mirror image lies
// close to the rim at ten o'clock, clear of the date and time that the clock
// draws over the middle of the picture.
const TVec3 WindowDirection = Normalized(TVec3{-0.86, 0.49, -0.21});

// Light arriving from `direction`: a sky brightening smoothly towards the
// zenith, a dark floor, and the window, a soft-edged rounded rectangle.
TColorF Environment(const TSphereStyle& style, TVec3 direction)
{
    const double up = direction.Y;
    double light = style.Floor + style.Sky * 0.5 * SmoothStep(-0.45, 1.0, up) * SmoothStep(-0.45, 1.0, up);

    const double facing = Dot(direction, WindowDirection);
    if (facing > 0.3) {
        const TVec3 across = Normalized(TVec3{WindowDirection.Z, 0, -WindowDirection.X});
        const TVec3 upward{across.Y * WindowDirection.Z - across.Z * WindowDirection.Y,
                           across.Z * WindowDirection.X - across.X * WindowDirection.Z,
                           across.X * WindowDirection.Y - across.Y * WindowDirection.X};
        const double px = Dot(direction, across) / facing;
        const double py = Dot(direction, upward) / facing;
        const double halfWidth = 0.42, halfHeight = 0.5, corner = 0.25;
        const double qx = std::max(std::abs(px) - (halfWidth - corner), 0.0);
        const double qy = std::max(std::abs(py) - (halfHeight - corner), 0.0);
        const double outside = std::sqrt(qx * qx + qy * qy) - corner;
        light += style.Window * 9 * SmoothStep(0.12, -0.12, outside);
    }
    return TColorF{light, light, light};
}

} // namespace

TColorF ShadeSphere(const TSphereStyle& style, TVec3 normal)
{
    const TVec3 view{0, 0, 1};

    // Wrapped diffuse light: soft, reaching a little past the terminator.
    const double diffuse = std::pow(Clamp01((Dot(normal, Key) + 0.35) / 1.35), 1.6);
    TColorF body = Mix(style.Body, style.Lit, diffuse);
    if (style.Texture)
        body = style.Texture(normal) * Mix(0.35, 1.0, diffuse);

    // Light that entered at the upper left gathers at the opposite, lower side.
    const TVec3 gather = Normalized(TVec3{0.3, -0.8, 0.5});
    const double glow = std::pow(Clamp01(Dot(normal, gather)), 2.4);
    body = body + style.Glow * (0.8 * glow);

    // Mirror reflection, weighted by Schlick's approximation of Fresnel.
    const double facing = Clamp01(normal.Z);
    const TVec3 reflected = normal * (2 * facing) - view;
    const double fresnel = style.Reflectance + (1 - style.Reflectance) * std::pow(1 - facing, 5);
    const TColorF reflection = style.Reflection * Environment(style, reflected);
    const TColorF c = body * (1 - fresnel) + reflection * fresnel;

    // The glint: the window's brightest spot, sharp, where it is mirrored.
    const TVec3 half = Normalized(WindowDirection + view);
    const double glint = style.Glint * 0.9 * std::pow(Clamp01(Dot(normal, half)), 600);
    return c + TColorF{glint, glint, glint};
}

TColorF LimbColor(const TSphereStyle& style)
{
    return style.Body * 0.3;
}

TColorF SoftClip(TColorF c)
{
    const auto clip = [](double v) {
        constexpr double Knee = 0.75;
        if (v <= Knee)
            return v;
        return Knee + (1 - Knee) * (1 - std::exp(-(v - Knee) / (1 - Knee)));
    };
    return {clip(c.R), clip(c.G), clip(c.B)};
}
