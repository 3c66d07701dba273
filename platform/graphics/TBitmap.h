#pragma once
// A device-independent bitmap. Rows are reached through ScanLine(y), top row
// first, BytesPerLine() apart; in pf24bit rows pixel x is the bytes 3x, 3x+1,
// 3x+2 = blue, green, red. A new bitmap, and any area a resize adds, is white.
// Copies share their pixels until one of them is written (QImage), so
// copying and assigning are cheap.
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TGraphic.h"

#include <QImage>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum TPixelFormat { pfDevice, pf1bit, pf8bit, pf24bit, pf32bit };

class TBitmap : public TGraphic {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TPixelFormat format = pfDevice);
    // Copies size, pixel format, pixels and transparency; never the handlers or the canvas.
    TBitmap(const TBitmap& other);
    // The same as AssignBitmap(other).
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }
    // Keeps the pixels that stay inside; new pixels are white. A size with a
    // side of 0 holds no pixels but keeps the other side.
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Converts the pixels in place; to pf8bit through the 256-colour halftone palette.
    void SetPixelFormat(TPixelFormat format);

    // Row y for writing or reading; throws EInvalidGraphicOperation outside
    // 0..Height()-1. The rows of a bitmap 0 pixels wide hold no bytes.
    // Writing through it raises no change notification.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;
    std::ptrdiff_t BytesPerLine() const { return FImage.bytesPerLine(); }

    // Copies size, pixel format, pixels and transparency (cheap: shared until one is written).
    void AssignBitmap(const TBitmap& source);

    // Colour of one pixel, any format; (0, 0) is the top-left; clNone outside.
    TColor PixelColor(int x, int y) const;
    // Sets one pixel (indexed formats take the nearest palette colour); nothing outside.
    void SetPixelColor(int x, int y, TColor color);

    // The canvas that draws on this bitmap; every drawing marks the bitmap changed.
    TCanvas& Canvas();

    // The colour left out when the bitmap is drawn transparent: its bottom-left pixel.
    TColor TransparentColor() const;

    HPALETTE Palette() const override;

    std::unique_ptr<TGraphic> Clone() const override;
    // From a bitmap: a copy. From a JPEG image: its decoded pixels, 24 bits
    // per pixel. nullptr: an empty bitmap.
    void Assign(const TGraphic* source) override;
    // Reads a ".bmp" file; keeps 1-bit and 8-bit pictures with their
    // palettes, 16-bit and 24-bit ones as pf24bit, 32-bit ones as pf32bit.
    void LoadFromFile(const std::string& fileName) override;
    void LoadShownPart(const std::string& fileName, const TShownPart& part) override;
    // Writes a BMP file of the bitmap's pixels.
    void SaveToFile(const std::string& fileName) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // For the platform layer: the pixels as a QImage in the storage format of
    // PixelFormat() (pf24bit: Format_BGR888; pf32bit and pfDevice: Format_RGB32;
    // pf8bit: Format_Indexed8; pf1bit: Format_Mono); a null image while Empty().
    // Writing through it raises no change notification.
    const QImage& Image() const { return FImage; }
    QImage& Image() { return FImage; }
    // Takes over pixels made elsewhere, keeping the given pixel format's storage.
    void SetImage(const QImage& image, TPixelFormat format);

    // For the platform layer, on screens of a scale above 1: the same picture
    // with more pixels (ScaledLength of each side), such as artwork drawn at
    // that scale. A scaled picture is handed out only while the bitmap's own
    // pixels are those it was given for; copies of the bitmap carry it. A
    // drawing through the canvas keeps it: the drawn part is brought over by
    // the nearest pixel (RefreshScaled), or drawn anew from the scaled
    // pictures of its source (TCanvas::DrawOnScaled).
    void SetScaledImage(double scale, const QImage& image);
    // The scaled picture (Format_RGB32), or nullptr when there is none for
    // the present pixels.
    const QImage* ScaledImage(double scale) const;
    std::vector<double> Scales() const;
    bool HasScaledImages() const { return !FScaled.empty(); }
    // Brings the pixels that differ from those the scaled pictures were made
    // for over to them, each a block of the nearest scaled pixels.
    void RefreshScaled();
    // The scaled picture to draw on, for the present pixels; nullptr if none.
    QImage* ScaledForDrawing(double scale);

private:
    void NewPalette();
    // Records the format the pixels now have, with the palette that goes
    // with it, and tells the listeners.
    void PixelFormatChanged(TPixelFormat format);

    struct TScaledImage {
        double Scale;
        QImage Image;
        // The bitmap's pixels that Image shows.
        QImage Source;
    };
    TScaledImage* FindScaled(double scale) const;

    QImage FImage;
    mutable std::vector<TScaledImage> FScaled;
    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    HPALETTE FPalette = 0;
    std::unique_ptr<TCanvas> FCanvas;
};

// The length that `length` pixels take at `scale`, rounded to the nearest
// pixel (halves up); a place at 1 x is at the scaled place of the same
// rounding.
inline int ScaledLength(int length, double scale)
{
    return static_cast<int>(std::floor(length * scale + 0.5));
}

// The storage format that holds a pixel format's rows.
QImage::Format StorageFormat(TPixelFormat format);

// The palette that pf8bit bitmaps get on conversion: a 6 x 6 x 6 colour cube
// and 40 further greys.
const QList<QRgb>& HalftonePalette();
