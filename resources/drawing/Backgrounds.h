#pragma once
// The 21 built-in backgrounds: glossy spheres filling a 177 x 177 square,
// the last one a planet, and the pictures that hold them.
#include "resources/drawing/Shade.h"

#include <QImage>

#include <functional>
#include <vector>

// The disc of every background: centre and radius in pixel coordinates of
// the 1 x picture (a pixel belongs to the disc when its centre does).
constexpr double BackgroundCentre = 88;
constexpr double BackgroundRadius = 86;
bool InsideBackgroundDisc(double x, double y);

// Colour of a disc point given in units of the radius (u to the right, v up,
// u^2 + v^2 <= 1), in linear light.
using TDiscShader = std::function<TColorF(double u, double v)>;

// Paints a picture of ArtScaled(177, scale) pixels a side: the disc shaded
// with 2 x 2 samples a pixel of the 1 x picture, blended into `limb` over its
// outermost pixels, black outside (Format_RGB32), or transparent black
// (Format_ARGB32, the disc opaque). At a scale above 1 it is the same
// picture with more pixels: each pixel is shaded around its centre's place
// in the 1 x picture (2 x 2 samples below 2 x, one from 2 x on), and the
// limb keeps its width at 1 x.
QImage PaintDisc(const TDiscShader& shader, TColorF limb, std::uint32_t seed, double scale = 1,
                 QImage::Format format = QImage::Format_RGB32);

// How background `index` (0..20) shades its disc, and the colour of its limb.
TDiscShader BackgroundShader(int index);
TColorF BackgroundLimb(int index);

// Background `index`, 0..20, at `scale`.
QImage Background(int index, double scale = 1);

// Background `index` as its file holds it: Format_ARGB32, the disc opaque
// and the pixels around it transparent black (0), so that decoding one file
// gives the picture and its mask at once. The program draws it so at the
// screen's scale.
QImage BackgroundFile(int index, double scale = 1);

// The 21 backgrounds at 1 x as their files hold them, one a file.
std::vector<QImage> BackgroundFiles();
