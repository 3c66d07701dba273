#include "platform/graphics/TBitmap.h"

#include "platform/system/Exceptions.h"

#include <QPainter>

#include <limits>
#include <vector>

namespace {

// Largest picture the platform agrees to hold: 2^28 bytes of pixels. Larger
// requests are refused with an error instead of exhausting memory.
constexpr std::int64_t MaxPixelBytes = std::int64_t{1} << 28;

QList<QRgb> HalftonePalette()
{
    // A 6 x 6 x 6 colour cube and 40 further greys: 256 entries, an exact
    // match for black, white and the pure primaries.
    QList<QRgb> palette;
    palette.reserve(256);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 1; i <= 40; ++i) {
        const int v = (i * 255) / 41;
        palette.append(qRgb(v, v, v));
    }
    return palette;
}

QImage MakeWhite(int width, int height, TPixelFormat format)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid bitmap size");
    const std::int64_t bytes = std::int64_t{width} * height * 4;
    if (bytes > MaxPixelBytes)
        throw EOutOfResources("Not enough storage is available to process this command");
    if (width == 0 || height == 0)
        return QImage();
    QImage image(width, height, StorageFormat(format));
    if (image.isNull())
        throw EOutOfResources("Not enough storage is available to process this command");
    if (format == pf8bit) {
        image.setColorTable(HalftonePalette());
        image.fill(215); // white in the cube
    } else if (format == pf1bit) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        image.fill(1);
    } else {
        image.fill(Qt::white);
    }
    return image;
}

} // namespace

QImage::Format StorageFormat(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return QImage::Format_Mono;
    case pf8bit: return QImage::Format_Indexed8;
    case pf24bit: return QImage::Format_BGR888;
    case pf32bit:
    case pfDevice: return QImage::Format_RGB32;
    }
    return QImage::Format_RGB32;
}

TBitmap::TBitmap(int width, int height, TPixelFormat format)
    : FImage(MakeWhite(width, height, format)), FPixelFormat(format)
{
}

void TBitmap::SetSize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    QImage resized = MakeWhite(width, height, FPixelFormat);
    if (!resized.isNull() && !FImage.isNull()) {
        const int w = std::min(width, Width());
        const int h = std::min(height, Height());
        const int bytes = static_cast<int>((std::int64_t{w} * FImage.depth() + 7) / 8);
        if (FPixelFormat == pf8bit || FPixelFormat == pf1bit)
            resized.setColorTable(FImage.colorTable());
        for (int y = 0; y < h; ++y)
            std::copy_n(FImage.constScanLine(y), bytes, resized.scanLine(y));
    }
    FImage = resized;
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == FPixelFormat)
        return;
    if (!FImage.isNull()) {
        if (format == pf8bit)
            FImage = FImage.convertToFormat(QImage::Format_Indexed8, HalftonePalette(),
                Qt::ThresholdDither | Qt::AvoidDither);
        else if (format == pf1bit)
            FImage = FImage.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        else
            FImage = FImage.convertToFormat(StorageFormat(format));
        if (FImage.isNull())
            throw EOutOfResources("Not enough storage is available to process this command");
    }
    FPixelFormat = format;
}

std::uint8_t* TBitmap::ScanLine(int y)
{
    if (y < 0 || y >= Height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    return FImage.scanLine(y);
}

const std::uint8_t* TBitmap::ScanLine(int y) const
{
    if (y < 0 || y >= Height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    return FImage.constScanLine(y);
}

void TBitmap::AssignBitmap(const TBitmap& source)
{
    FImage = source.FImage;
    FPixelFormat = source.FPixelFormat;
}

TColor TBitmap::PixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return clNone;
    const QRgb p = FImage.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void TBitmap::SetPixelColor(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    const TColor c = ColorToRGB(color);
    if (FPixelFormat == pf24bit) {
        std::uint8_t* p = FImage.scanLine(y) + 3 * x;
        p[0] = static_cast<std::uint8_t>(GetBValue(c));
        p[1] = static_cast<std::uint8_t>(GetGValue(c));
        p[2] = static_cast<std::uint8_t>(GetRValue(c));
    } else {
        FImage.setPixelColor(x, y, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
}

void TBitmap::SetImage(const QImage& image, TPixelFormat format)
{
    FImage = image.format() == StorageFormat(format) ? image : image.convertToFormat(StorageFormat(format));
    FPixelFormat = format;
}
