#pragma once
// Pictures written as rows of letters, one letter per pixel, so that a test
// shows the pixels it expects.
#include "platform/graphics/TBitmap.h"

#include <map>
#include <string>
#include <vector>

using TLegend = std::map<char, TColor>;

// A 24-bit bitmap whose pixel (x, y) has the colour of rows[y][x].
inline TBitmap BitmapFromGrid(const std::vector<std::string>& rows, const TLegend& legend)
{
    TBitmap bitmap(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), pf24bit);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixelColor(x, y, legend.at(rows[y][x]));
    return bitmap;
}

// The rows of letters of image, '?' for a colour the legend lacks.
inline std::vector<std::string> GridOf(const QImage& image, const TLegend& legend)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const TColor c = RGB(qRed(p), qGreen(p), qBlue(p));
            char letter = '?';
            for (const auto& [key, colour] : legend)
                if (colour == c)
                    letter = key;
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> GridOf(const TBitmap& bitmap, const TLegend& legend)
{
    return GridOf(bitmap.Image(), legend);
}
