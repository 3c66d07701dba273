#pragma once
// Pictures drawn while the user waits (at the program's start on a scaled
// screen, at a click in the dialog) are drawn in bands of rows side by side.
#include <functional>

// Runs `paint(first, last)` over rows 0 .. rows - 1 in bands, side by side on
// up to eight threads, this one among them. For a picture whose every pixel
// depends on its place alone: the result is that of one pass.
void PaintInBands(int rows, const std::function<void(int first, int last)>& paint);
