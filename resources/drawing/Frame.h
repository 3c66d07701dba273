#pragma once
// The frame `kant`: a dark bezel ring. Outside it the picture is exactly
// clGreen (the window's colour key), inside it white (the frame's own
// transparent colour, its bottom-left pixel), and the ring itself only greys.
#include <QImage>

// Linear brightness of a rounded bezel lit from the upper left, at `across`
// (0 at its inner edge, 1 at its outer edge) in the direction (dx, dy) from
// its centre (unit vector, y up).
double BezelShade(double across, double dx, double dy);

// The frame, 198 x 198 at scale 1, Format_RGB888; at another scale the
// same frame with ArtScaled(198, scale) pixels a side.
QImage Frame(double scale = 1);

// How much of each pixel of the frame the disc covers, 0 to 255, in
// Format_Grayscale8: 0 where the frame is clGreen, 255 inside the rim's
// outer edge, between on that edge, whose pixels the frame has darkened by
// the same amount. A window with per-pixel alpha takes it as its outline.
// At another scale it is the coverage of Frame(scale)'s pixels.
QImage FrameEdge(double scale = 1);
