/*
 * Paints the program's pictures into a named list and turns a picture into PNG bytes. The list
 * holds the unscaled pictures and icons first, then one group for each entry of ArtScales, then
 * the backgrounds; lookup walks it by name. Encoding converts a picture to a pixel layout libpng
 * takes as is, collects pointers to its rows and passes them to a writer that reports failure by
 * its return value, since libpng leaves a failed call by longjmp. The exception follows only once
 * libpng's structures are destroyed.
 */
#include "resources/generator/ArtSet.h"

#include "resources/Art.h"
#include "resources/drawing/Backgrounds.h"
#include "resources/drawing/Frame.h"
#include "resources/drawing/Glyphs.h"
#include "resources/drawing/Pictures.h"
#include "resources/generator/Icon.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <stdexcept>

std::vector<TArtFile> MakeArt()
{
    const QImage glyphs = GlyphStrip();
    std::vector<TArtFile> art{
        {"fon.png", DefaultBackground()},
        {"ff.png", Face()},
        {"kant.png", Frame()},
        {"kant-edge.png", FrameEdge()},
        {"Im01.png", LargeDot()},
        {"Im02.png", SmallDot()},
        {"glyphs.png", glyphs},
        {"glyphs-mask.png", GlyphStripMask(glyphs)},
        {"icon-16.png", Icon(16)},
        {"icon-32.png", Icon(32)},
        {"icon-48.png", Icon(48)},
        {"icon-256.png", Icon(256)},
    };
    // The temporary vector lives until the inner loop ends, so its pictures can be moved out
    // through the reference.
    for (const double scale : ArtScales)
        for (TArtFile& file : ScaledArt(scale))
            art.push_back(std::move(file));
    const std::vector<QImage> backgrounds = BackgroundFiles();
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        art.push_back({ArtBackgroundFileName(static_cast<int>(i)), backgrounds[i]});
    return art;
}

std::vector<TArtFile> ScaledArt(double scale)
{
    const QString suffix = ArtScaleSuffix(scale) + QStringLiteral(".png");
    // Painted once, because the mask has to match the very strip stored beside it.
    const QImage glyphs = GlyphStrip(scale);
    return {
        {"ff" + suffix, Face(scale)},
        {"kant" + suffix, Frame(scale)},
        {"kant-edge" + suffix, FrameEdge(scale)},
        {"Im01" + suffix, LargeDot(scale)},
        {"Im02" + suffix, SmallDot(scale)},
        {"glyphs" + suffix, glyphs},
        {"glyphs-mask" + suffix, GlyphStripMask(glyphs)},
    };
}

// The first match wins. The reference points into `art`, so it dangles once that vector is
// destroyed or reallocates.
const QImage& FindArt(const std::vector<TArtFile>& art, const QString& name)
{
    for (const TArtFile& file : art)
        if (file.Name == name)
            return file.Image;
    throw std::out_of_range("no picture named " + name.toStdString());
}

namespace {

// A PNG file's rows in memory, each of png_get_rowbytes' length.
struct TPngRows {
    int Width;
    int Height;
    int ColourType;
    int BitDepth;
    // Borrowed pointers: the picture they point into must outlive the write.
    std::vector<const std::uint8_t*> Rows;
};

void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

// Nothing needs flushing, but with a null function libpng would fall back on its own, which takes
// the io pointer for a FILE*.
void NoFlush(png_structp)
{
}

// Writes the rows; false if libpng failed. Holds nothing that needs
// destroying between libpng's setjmp and its longjmp on an error.
bool WritePng(const TPngRows& rows, QByteArray& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a later libpng call lands here with a nonzero value. Neither pointer changes
    // between this point and such a jump, so both still hold what must be freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // 96 / 0.0254 = 3779.5, rounded up.
    constexpr png_uint_32 DotsPerMeterAt96Dpi = 3780;
    png_set_write_fn(png, &bytes, AppendToBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.Width), static_cast<png_uint_32>(rows.Height), rows.BitDepth,
                 rows.ColourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, DotsPerMeterAt96Dpi, DotsPerMeterAt96Dpi, PNG_RESOLUTION_METER);
    // Unfiltered rows at the strongest compression: the files are read at
    // every start of the program, and reversing the row filters cost a
    // third of that reading.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (const std::uint8_t* row : rows.Rows)
        png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray EncodePng(const QImage& image)
{
    // RGBA, RGB, or one bit of grey for a two-colour picture (a mask: white
    // is 1), with the rows in the layout libpng expects.
    QImage pixels;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        // Going through grey applies the colour table and evens out the two bit orders, so that a
        // set bit means white whichever index the table gave it.
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        pixels = QImage(image.size(), QImage::Format_Mono);
        pixels.fill(0);
        // The leftmost pixel takes the highest bit: x = 10 goes to byte 1 as 0x80 >> 2 = 0x20.
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                if (grey.constScanLine(y)[x] >= 128)
                    pixels.scanLine(y)[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
        colourType = PNG_COLOR_TYPE_GRAY;
        bitDepth = 1;
    } else if (image.format() == QImage::Format_Grayscale8) {
        pixels = image;
        colourType = PNG_COLOR_TYPE_GRAY;
    } else if (image.hasAlphaChannel()) {
        pixels = image.convertToFormat(QImage::Format_RGBA8888);
        colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    } else {
        pixels = image.convertToFormat(QImage::Format_RGB888);
    }
    TPngRows rows{pixels.width(), pixels.height(), colourType, bitDepth, {}};
    // Qt pads rows to four bytes, so each row gets its own pointer; `pixels` stays unmodified
    // until the write is over, which keeps them valid.
    for (int y = 0; y < pixels.height(); ++y)
        rows.Rows.push_back(pixels.constScanLine(y));
    QByteArray bytes;
    if (!WritePng(rows, bytes))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}
