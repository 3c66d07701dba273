#pragma once
// The program's built-in pictures, compiled into it from resources/art/ (the
// committed output of the krugo-artgen program in resources/generator/).
// The build decodes them into plain pixels (resources/ArtPixels.h): handing
// one out copies its pixels, without inflating a PNG or loading Qt's
// image-format plug-ins.
//
// Every picture comes back in a format that keeps its pixels exact:
// - the 24-bit pictures (fon, ff, kant, Im01, Im02) as QImage::Format_RGB888;
// - the frame's edge coverage (KantEdge) as QImage::Format_Grayscale8;
// - the glyph strip as QImage::Format_RGB32, with a separate mask from ArtMask;
// - the icons as QImage::Format_ARGB32 (not premultiplied);
// - each built-in background as QImage::Format_ARGB32, from ArtBackground.
#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>

enum class ArtPicture {
    fon,      // 177 x 177: built-in background 0 on a white square; bottom-left pixel white
    ff,       // 157 x 157: the clock face, every pixel RGB(0,0,1)
    kant,     // 198 x 198: the frame: clGreen outside the rim circle, a grey rim, white inside
    Im01,     // 7 x 8: the large dot pattern in the top 7 rows, background RGB(0,0,1)
    Im02,     // 5 x 6: the small dot pattern in the top 5 rows, background RGB(0,0,1)
    KantEdge, // 198 x 198 grey: how much of each pixel of kant the disc covers (0 outside, 255 inside)
    Glyphs,   // 68 x 124 strip of the 11 time glyphs "0".."9", ":" (image list IL)
    Icon16,   // the program icon at 16, 32, 48 and 256 pixels square
    Icon32,
    Icon48,
    Icon256,
};

// A copy of the picture. Throws std::runtime_error if the program was built
// without its pictures (a build fault, never outside input).
QImage ArtImage(ArtPicture which);

// The scales above 1 at which the generator also writes the clock window's
// fixed pictures (ff, kant with its edge coverage KantEdge, Im01, Im02 and
// the glyph strip with its mask) into resources/art/, the common ones of
// screens of more pixels per inch. At any other scale the program draws
// them when it starts, with the generator's own drawing.
inline constexpr double ArtScales[] = {1.5, 2.0};
// The largest scale the fixed pictures are drawn at.
inline constexpr double ArtMaxScale = 4;

// The length that `length` pixels at 1 x take at `scale`, rounded to the
// nearest pixel (halves up). A picture drawn at a scale has the scaled
// width and height of the 1 x picture; a glyph strip has cells of the
// scaled glyph size.
inline int ArtScaled(int length, double scale)
{
    return static_cast<int>(std::floor(length * scale + 0.5));
}

// The picture at `scale`: from resources/art/ at a scale of ArtScales, else
// drawn now (about a millisecond for a dot or the face, a few for the frame,
// its edge or the glyph strip). A null image for a picture that exists at
// 1 x only, at scale 1, or at a scale outside 0 .. ArtMaxScale. The same
// format as ArtImage, and ArtMask for the glyph strip's mask.
QImage ArtImage(ArtPicture which, double scale);
QImage ArtMask(ArtPicture which, double scale);
// The mask of a glyph strip (as ArtMask): its black pixels are transparent.
// A null image for a null strip.
QImage ArtStripMask(const QImage& strip);

// The file name suffix of pictures drawn at `scale`: "-1.5x", "-2x".
inline QString ArtScaleSuffix(double scale)
{
    return QStringLiteral("-%1x").arg(scale);
}

// The mask of the glyph strip, the strip's size, in QImage::Format_Mono:
// pixelIndex(x, y) == 1 marks a TRANSPARENT pixel, 0 an opaque one. The
// colour table is {0: black, 1: white}, so shown as a picture the
// transparent pixels are white, as in a classic image-list mask. Under a set
// bit the strip's pixel is black. Throws std::invalid_argument for another
// picture.
QImage ArtMask(ArtPicture which);

// Built-in background `index` (0 .. ArtBackgroundCount - 1, the image list
// ImL), ArtBackgroundSize square, each in a file of its own so that only the
// ones shown are loaded. Its disc is opaque (alpha 255); the pixels around
// it are transparent and black (0). Throws std::invalid_argument for another
// index, std::runtime_error as ArtImage does.
QImage ArtBackground(int index);
// The same background drawn at `scale` (ArtScaled(ArtBackgroundSize, scale)
// pixels a side), by the generator's own drawing, at run time: the 21
// pictures at 1.5 x and 2 x would add megabytes to the program, for the one
// that a scaled screen shows. About as long as the 1 x picture takes the
// generator, times the scale squared.
QImage ArtBackground(int index, double scale);
// Starts drawing background `index` at `scale` on other threads: the next
// ArtBackground(index, scale) takes that picture, waiting for it if need be.
// For the start-up, which knows which background it shows before it needs
// the picture. The next ArtBackground call of another background or scale
// drops it, once it is drawn. Call both on one thread.
void ArtBackgroundAhead(int index, double scale);

// The name of built-in background `index`, and its file in resources/art/.
inline QString ArtBackgroundName(int index)
{
    return QStringLiteral("background-%1").arg(index, 2, 10, QLatin1Char('0'));
}
inline QString ArtBackgroundFileName(int index)
{
    return ArtBackgroundName(index) + QStringLiteral(".png");
}

// Glyph strip layout: images of one size, four to a row, image i at column
// i mod 4 and row i div 4, in 4 rows (16 slots, 11 used); the slots after
// the last image are empty (black, all masked).
constexpr int ArtStripColumns = 4;
constexpr int ArtGlyphWidth = 17;
constexpr int ArtGlyphHeight = 31;
constexpr int ArtGlyphCount = 11;
constexpr int ArtGlyphStripRows = 4;
constexpr int ArtBackgroundSize = 177;
constexpr int ArtBackgroundCount = 21;

// The rectangle of glyph `index` in the glyph strip. Throws
// std::invalid_argument for another picture or index.
QRect ArtStripCell(ArtPicture strip, int index);
