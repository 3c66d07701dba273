#pragma once
// The small fixed pictures of the clock window, all Format_RGB888.
#include <QImage>

// `ff`: 157 x 157, every pixel RGB(0,0,1).
QImage Face();
// `Im01`, 7 x 8, and `Im02`, 5 x 6: the dot patterns stored with the form,
// with one extra row of background below.
QImage LargeDot();
QImage SmallDot();
// `fon`: 177 x 177, built-in background 0 on white.
QImage DefaultBackground();
