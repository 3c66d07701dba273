#pragma once
// Small pictures for the effect tests, built and read through the rows.
#include "OrImage/PixelPipeline.h"
#include "platform/graphics/TBitmap.h"

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

inline void PrintTo(const TRgb& c, std::ostream* os)
{
    *os << "(R " << c.R << ", G " << c.G << ", B " << c.B << ")";
}

inline TRgb PixelAt(const TBitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.ScanLine(y) + 3 * x;
    return TRgb{p[2], p[1], p[0]};
}

inline void SetPixelAt(TBitmap& bitmap, int x, int y, TRgb c)
{
    std::uint8_t* p = bitmap.ScanLine(y) + 3 * x;
    p[0] = static_cast<std::uint8_t>(c.B);
    p[1] = static_cast<std::uint8_t>(c.G);
    p[2] = static_cast<std::uint8_t>(c.R);
}

// A 24-bit picture whose pixel (x, y) is colour(x, y).
template <typename F>
TBitmap MakePicture(int width, int height, F colour)
{
    TBitmap bitmap(width, height, pf24bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixelAt(bitmap, x, y, colour(x, y));
    return bitmap;
}

inline TBitmap SolidPicture(int width, int height, TRgb colour)
{
    return MakePicture(width, height, [&](int, int) { return colour; });
}

inline TBitmap RandomPicture(int width, int height, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    return MakePicture(width, height, [&](int, int) {
        return TRgb{byte(generator), byte(generator), byte(generator)};
    });
}

// The pixel bytes of every row, without the padding at the rows' ends.
inline std::vector<std::uint8_t> PixelBytes(const TBitmap& bitmap)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        bytes.insert(bytes.end(), row, row + 3 * bitmap.Width());
    }
    return bytes;
}
