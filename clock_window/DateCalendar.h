#pragma once
// This month's calendar beside the clock, which a click on the date opens.
#include "platform/graphics/TColor.h"

#include <QImage>

// The colour of the clock's face in its composed picture: the mean of the
// pixels inside the rim that the key does not cut out.
TColor FaceColor(const QImage& composed, TColor key);

// `look`, darkened or lightened as far as needed for text of the colour
// `text` to stand out on it (a contrast of at least 4.5 to 1).
TColor LegibleBackColor(TColor look, TColor text);
