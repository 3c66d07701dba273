#pragma once
// The 21 built-in backgrounds: glossy spheres filling a 177 x 177 square,
// the last one a planet, and the pictures that hold them.
#include "resources/generator/Shade.h"

#include <QImage>

#include <functional>
#include <vector>

// The disc of every background: centre and radius in pixel coordinates (a
// pixel belongs to the disc when its centre does).
constexpr double BackgroundCentre = 88;
constexpr double BackgroundRadius = 86;
bool InsideBackgroundDisc(int x, int y);

// Colour of a disc point given in units of the radius (u to the right, v up,
// u^2 + v^2 <= 1), in linear light.
using TDiscShader = std::function<TColorF(double u, double v)>;

// Paints a 177 x 177 Format_RGB32 picture: the disc shaded with 2 x 2 samples
// a pixel, blended into `limb` over its outermost pixels, black outside.
QImage PaintDisc(const TDiscShader& shader, TColorF limb, std::uint32_t seed);

// How background `index` (0..20) shades its disc, and the colour of its limb.
TDiscShader BackgroundShader(int index);
TColorF BackgroundLimb(int index);

// Background `index`, 0..20.
QImage Background(int index);

// The 21 backgrounds as their files hold them, one a file: Format_ARGB32,
// the disc opaque and the pixels around it transparent black (0), so that
// decoding one file gives the picture and its mask at once.
std::vector<QImage> BackgroundFiles();
