#pragma once
// Strips of equal cells, four to a row, and their one-bit masks.
#include <QImage>

#include <functional>

// A black Format_RGB32 strip of `rows` rows of four cells of cellWidth x
// cellHeight, the first `count` cells painted by `paint(index)` (a cellWidth
// x cellHeight picture); the slots after them stay black.
QImage AssembleStrip(int cellWidth, int cellHeight, int rows, int count, const std::function<QImage(int)>& paint);

// A Format_Mono mask of the given size, colour table {0: black, 1: white},
// with the bit set (transparent) wherever `transparent(x, y)` holds.
QImage MakeMask(int width, int height, const std::function<bool(int x, int y)>& transparent);
