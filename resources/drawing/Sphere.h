#pragma once
// A glossy sphere lit by one studio window at the upper left: a body colour
// that the key light brightens, light gathered at the bottom as in coloured
// glass, reflections of a bright sky, a dark floor and the window itself
// (stronger towards the limb, as a real gloss coat reflects), and a small
// sharp glint. All colours are linear light.
#include "resources/drawing/Shade.h"

#include <functional>

// The point of the sphere's surface under a pixel: its outward unit normal,
// x to the right, y up, z towards the viewer.
using TSurfaceShader = std::function<TColorF(TVec3 normal)>;

struct TSphereStyle {
    TColorF Body;                // the substance away from the light
    TColorF Lit;                 // the substance where the key light falls
    TColorF Glow;                // light gathered low on the sphere, opposite the key light
    TColorF Reflection{1, 1, 1}; // tint of everything reflected: white on glass, the metal's own colour on metal
    double Reflectance = 0.04;   // share of light reflected where the surface faces the viewer
    double Window = 1;           // brightness of the window's reflection
    double Sky = 1;              // brightness of the sky's reflection
    double Floor = 0.012;        // brightness of the floor's reflection
    double Glint = 1;            // brightness of the sharp glint
    TSurfaceShader Texture;      // if set, gives the body colour in place of Body and Lit (Body still sets the limb)
};

// Shades one surface point.
TColorF ShadeSphere(const TSphereStyle& style, TVec3 normal);

// The colour a surface point's pixel gets at the disc's edge, where the
// picture meets its binary mask: the sphere's own dark limb, never a halo.
TColorF LimbColor(const TSphereStyle& style);

// Compresses values above a knee smoothly towards 1, so that highlights roll
// off instead of clipping into flat patches.
TColorF SoftClip(TColorF c);
