// krugo-artpixels IN.png OUT: decodes one built-in picture at build time into
// the pixel file the program carries (resources/ArtPixels.h). A picture with
// alpha keeps it as blue, green, red, alpha; a coloured one becomes red,
// green, blue; a grey one (or a grey palette) one byte a pixel. Colours are
// kept exactly, also under alpha 0.
#include "resources/ArtPixels.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

int Fail(const char* what, const char* file)
{
    std::fprintf(stderr, "krugo-artpixels: %s: %s\n", what, file);
    return 1;
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: krugo-artpixels IN.png OUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || data.empty())
        return Fail("cannot read", argv[1]);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size()))
        return Fail("not a PNG picture", argv[1]);
    TArtLayout layout = TArtLayout::Grey8;
    if (png.format & PNG_FORMAT_FLAG_ALPHA) {
        layout = TArtLayout::Bgra8888;
        png.format = PNG_FORMAT_BGRA;
    } else if (png.format & PNG_FORMAT_FLAG_COLOR) {
        layout = TArtLayout::Rgb888;
        png.format = PNG_FORMAT_RGB;
    } else {
        png.format = PNG_FORMAT_GRAY;
    }
    TArtPixelsHeader header{};
    std::memcpy(header.Magic, ArtPixelsMagic, sizeof header.Magic);
    header.Width = png.width;
    header.Height = png.height;
    header.Layout = layout;
    header.BytesPerLine = ArtBytesPerLine(png.width, layout);
    // The padding after each row's last pixel stays zero.
    std::vector<png_byte> pixels(static_cast<std::size_t>(header.BytesPerLine) * header.Height, 0);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), static_cast<png_int_32>(header.BytesPerLine), nullptr)) {
        png_image_free(&png);
        return Fail("unreadable PNG picture", argv[1]);
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    out.close();
    if (!out)
        return Fail("cannot write", argv[2]);
    return 0;
}
