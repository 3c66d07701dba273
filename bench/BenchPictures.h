#pragma once
// Pictures for the benchmarks: smooth gradients with a little grain, so that
// neighbouring pixels differ a little, as in a photograph.
#include "platform/graphics/TBitmap.h"

#include <cstdint>
#include <random>

inline TBitmap PhotoLikePicture(int width, int height)
{
    TBitmap bitmap(width, height, pf24bit);
    std::mt19937 generator(1);
    std::uniform_int_distribution<int> grain(-6, 6);
    auto channel = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + grain(generator), 0, 255)); };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = channel(255 * x / width);
            row[3 * x + 1] = channel(255 * y / height);
            row[3 * x + 2] = channel((x / 37 + y / 23) % 2 == 0 ? 200 : 60);
        }
    }
    return bitmap;
}
