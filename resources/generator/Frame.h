#pragma once
// The frame `kant`: a dark bezel ring. Outside it the picture is exactly
// clGreen (the window's colour key), inside it white (the frame's own
// transparent colour, its bottom-left pixel), and the ring itself only greys.
#include <QImage>

// Linear brightness of a rounded bezel lit from the upper left, at `across`
// (0 at its inner edge, 1 at its outer edge) in the direction (dx, dy) from
// its centre (unit vector, y up).
double BezelShade(double across, double dx, double dy);

// The frame, 198 x 198, Format_RGB888.
QImage Frame();
