#pragma once
// The small fixed pictures of the clock window, all Format_RGB888.
#include <QImage>

// `ff`: 157 x 157, every pixel RGB(0,0,1).
QImage Face(double scale = 1);
// `Im01`, 7 x 8, and `Im02`, 5 x 6: the dot patterns stored with the form,
// with one extra row of background below. At another scale the picture has
// the scaled size (ArtScaled).
QImage LargeDot(double scale = 1);
QImage SmallDot(double scale = 1);
// `fon`: 177 x 177, built-in background 0 on white.
QImage DefaultBackground();
