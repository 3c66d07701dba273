#pragma once
// A device-independent bitmap. Rows are reached through ScanLine(y), top row
// first, BytesPerLine() apart; in pf24bit rows pixel x is the bytes 3x, 3x+1,
// 3x+2 = blue, green, red. A new bitmap, and any area a resize adds, is white.
#include "platform/graphics/TColor.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

enum TPixelFormat { pfDevice, pf1bit, pf8bit, pf24bit, pf32bit };

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TPixelFormat format = pfDevice);
    TBitmap(const TBitmap& other) = default;
    TBitmap& operator=(const TBitmap& other) = default;
    virtual ~TBitmap() = default;

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool Empty() const { return Width() == 0 || Height() == 0; }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    // Keeps the pixels that stay inside; new pixels are white.
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Converts the pixels in place; to pf8bit through the 256-colour halftone palette.
    void SetPixelFormat(TPixelFormat format);

    // Row y for writing or reading; throws EInvalidGraphicOperation outside 0..Height()-1.
    // Writing through it raises no change notification.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;
    std::ptrdiff_t BytesPerLine() const { return FImage.bytesPerLine(); }

    // Copies size, pixel format and pixels (cheap: shared until one is written).
    void AssignBitmap(const TBitmap& source);

    // Colour of one pixel, any format; (0, 0) is the top-left.
    TColor PixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, TColor color);

    // For the platform layer: the pixels as a QImage in the storage format of
    // PixelFormat() (pf24bit: Format_BGR888; pf32bit and pfDevice: Format_RGB32;
    // pf8bit: Format_Indexed8; pf1bit: Format_Mono).
    const QImage& Image() const { return FImage; }
    QImage& Image() { return FImage; }
    // Takes over pixels made elsewhere, keeping the given pixel format's storage.
    void SetImage(const QImage& image, TPixelFormat format);

private:
    QImage FImage;
    TPixelFormat FPixelFormat = pfDevice;
};

// The storage format that holds a pixel format's rows.
QImage::Format StorageFormat(TPixelFormat format);
