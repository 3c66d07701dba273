#pragma once
// The layout of a built-in picture as the program carries it: the pixels
// already decoded from the committed PNG at build time (krugo-artpixels), so
// that the start-up copies them instead of inflating them. A file is this
// header followed by Height rows of BytesPerLine bytes, each row padded to
// four bytes as a QImage row of the same layout is.
#include <cstdint>

enum class TArtLayout : std::uint32_t {
    Grey8 = 1,    // one byte a pixel
    Rgb888 = 2,   // red, green, blue
    Bgra8888 = 3, // blue, green, red, alpha (not premultiplied)
};

struct TArtPixelsHeader {
    char Magic[4];
    std::uint32_t Width;
    std::uint32_t Height;
    TArtLayout Layout;
    std::uint32_t BytesPerLine;
};

inline constexpr char ArtPixelsMagic[4] = {'K', 'R', 'P', 'X'};

constexpr std::uint32_t ArtBytesPerPixel(TArtLayout layout)
{
    return layout == TArtLayout::Grey8 ? 1 : layout == TArtLayout::Rgb888 ? 3 : 4;
}

constexpr std::uint32_t ArtBytesPerLine(std::uint32_t width, TArtLayout layout)
{
    return (width * ArtBytesPerPixel(layout) + 3) / 4 * 4;
}
