#pragma once
// The time glyphs: seven-segment digits "0".."9" and a colon, light blue on
// black, in cells of 17 x 31 pixels.
#include "resources/drawing/Shade.h"

#include <QImage>
#include <QPointF>

#include <vector>

// Signed distance, in cell pixels, from point (x, y) of a 17 x 31 cell (y
// down, pixel i covering i..i+1) to the lit shape of glyph `index` (0..9 the
// digits, 10 the colon): negative inside. `depth` receives how far inside the
// nearest segment the point lies, 0 at its edge and 1 on its centre line.
double GlyphDistance(int index, double x, double y, double& depth);

// The lit shapes of glyph `index` as outlines in cell pixels (y down), the
// shapes GlyphDistance measures: each segment a hexagon with pointed ends,
// each colon dot a square with corners rounded by `Corner` pixels (0 for a
// segment). `Horizontal` tells which way a segment runs: its shade changes
// across it.
struct TGlyphPart {
    std::vector<QPointF> Outline;
    bool Horizontal = false;
    double Corner = 0;
};
std::vector<TGlyphPart> GlyphParts(int index);

// Colour (linear) of a lit segment at `depth` (as above): a bright core and a
// deeper blue towards the edges.
TColorF GlyphShade(double depth);

// Glyph `index` as a 17 x 31 Format_RGB32 picture: exactly black outside the
// lit segments, never black inside them. At another scale the same glyph in
// a cell of the scaled size (ArtScaled).
QImage Glyph(int index, double scale = 1);

// The strip of the 11 glyphs (Format_RGB32), in cells of the glyph size at
// `scale`, and its mask (Format_Mono, 1 = transparent = a black pixel of
// the strip).
QImage GlyphStrip(double scale = 1);
QImage GlyphStripMask(const QImage& strip);
