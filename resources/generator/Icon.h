#pragma once
// The program icon: the clock's disc with its bezel, a ring of second dots
// and, at the large size, the time in its glyphs.
#include <QImage>

// The icon at `size` x `size` pixels, Format_ARGB32, transparent outside the disc.
QImage Icon(int size);
