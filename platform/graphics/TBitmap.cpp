/*
 * Keeps a picture as a QImage in the storage format of its pixel format, with the size stored
 * beside it, because a bitmap with one side of 0 has a null image and still remembers the other
 * side. Operations that replace the pixels build the new image first and store it only when it is
 * complete, so a failed conversion or allocation leaves the old picture in place; they then end in
 * Changed(). Each scaled picture remembers the pixels it was made for: FindScaled hands it out
 * only while those match, and RefreshScaled brings it up to date after a drawing.
 */
#include "platform/graphics/TBitmap.h"

#include "platform/graphics/GraphicLimits.h"
#include "platform/graphics/PictureFile.h"
#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TJPEGImage.h"
#include "platform/system/Exceptions.h"

#include <QImageWriter>

#include <algorithm>
#include <cstring>

namespace {

// The row of a bitmap 0 pixels wide: it holds no byte to read or write.
std::uint8_t EmptyRow[1] = {0};

const char* const OutOfStorage = "Not enough storage is available to process this command";

QImage MakeWhite(int width, int height, TPixelFormat format)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid bitmap size");
    // Counts four bytes per pixel in every format, so a 1-bit bitmap meets the same limit as a
    // 32-bit one.
    if (std::int64_t{width} * height * 4 > MaxPixelBytes)
        throw EOutOfResources(OutOfStorage);
    if (width == 0 || height == 0)
        return QImage();
    QImage image(width, height, StorageFormat(format));
    if (image.isNull())
        throw EOutOfResources(OutOfStorage);
    if (format == pf8bit) {
        image.setColorTable(HalftonePalette());
        // For an indexed image fill takes an index. HalftonePalette counts blue fastest, so white,
        // level 5 of each colour, is 5 * 36 + 5 * 6 + 5 = 215.
        image.fill(215); // white in the cube
    } else if (format == pf1bit) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        image.fill(1);
    } else {
        image.fill(Qt::white);
    }
    return image;
}

// Handles are bare numbers counted up from 1, which leaves 0 to mean no palette.
HPALETTE NextPaletteHandle()
{
    static HPALETTE last = 0;
    return ++last;
}

} // namespace

const QList<QRgb>& HalftonePalette()
{
    // An exact match for black, white and the pure primaries.
    static const QList<QRgb> palette = [] {
        QList<QRgb> colours;
        colours.reserve(256);
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.append(qRgb(r * 51, g * 51, b * 51));
        // The cube takes 216 entries, so 40 greys fill the table to 256. They run from 255 / 41 =
        // 6 to 40 * 255 / 41 = 248, as the cube already holds 0 and 255.
        for (int i = 1; i <= 40; ++i) {
            const int v = (i * 255) / 41;
            colours.append(qRgb(v, v, v));
        }
        return colours;
    }();
    return palette;
}

QImage::Format StorageFormat(TPixelFormat format)
{
    switch (format) {
    case pf1bit:
        return QImage::Format_Mono;
    case pf8bit:
        return QImage::Format_Indexed8;
    case pf24bit:
        return QImage::Format_BGR888;
    case pf32bit:
    case pfDevice:
        return QImage::Format_RGB32;
    }
    return QImage::Format_RGB32;
}

TBitmap::TBitmap(int width, int height, TPixelFormat format)
    : FImage(MakeWhite(width, height, format)), FWidth(width), FHeight(height), FPixelFormat(format)
{
    if (format == pf8bit)
        NewPalette();
}

// FCanvas is left out because a canvas draws on the bitmap it was made for; the copy makes its own
// in Canvas(). The scaled pictures stay as valid as they were, since the copied FImage and Source
// still refer to the same pixels.
TBitmap::TBitmap(const TBitmap& other)
    : TGraphic(other), FImage(other.FImage), FScaled(other.FScaled), FWidth(other.FWidth), FHeight(other.FHeight),
      FPixelFormat(other.FPixelFormat), FPalette(other.FPalette)
{
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    AssignBitmap(other);
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::NewPalette()
{
    FPalette = NextPaletteHandle();
    SetPaletteModified(true);
}

void TBitmap::SetSize(int width, int height)
{
    if (width == FWidth && height == FHeight)
        return;
    QImage resized = MakeWhite(width, height, FPixelFormat);
    if (!resized.isNull() && !FImage.isNull()) {
        const int w = std::min(width, FWidth);
        const int h = std::min(height, FHeight);
        // Whole bytes that hold w pixels, rounded up: 10 pixels take 2 bytes at 1 bit and 30 at 24
        // bits.
        const auto bytes = static_cast<std::size_t>((std::int64_t{w} * FImage.depth() + 7) / 8);
        // Rows are copied as raw indices, which mean the same colours only with the old colour
        // table.
        if (FPixelFormat == pf8bit || FPixelFormat == pf1bit)
            resized.setColorTable(FImage.colorTable());
        for (int y = 0; y < h; ++y)
            std::copy_n(FImage.constScanLine(y), bytes, resized.scanLine(y));
    }
    // FScaled is not cleared here: while its entries differ in size from the new image, FindScaled
    // refuses them and RefreshScaled drops them.
    FImage = resized;
    FWidth = width;
    FHeight = height;
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == FPixelFormat)
        return;
    if (!FImage.isNull()) {
        QImage converted;
        if (format == pf8bit)
            converted = FImage.convertToFormat(QImage::Format_Indexed8, HalftonePalette(),
                                               Qt::ThresholdDither | Qt::AvoidDither);
        else if (format == pf1bit)
            converted = FImage.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        else
            converted = FImage.convertToFormat(StorageFormat(format));
        if (converted.isNull())
            throw EOutOfResources(OutOfStorage);
        FImage = converted;
    }
    PixelFormatChanged(format);
}

void TBitmap::PixelFormatChanged(TPixelFormat format)
{
    FPixelFormat = format;
    // pf8bit gets a new handle even if the format was pf8bit before, since SetImage may have
    // brought another colour table.
    if (format == pf8bit)
        NewPalette();
    else
        FPalette = 0;
    Changed();
}

std::uint8_t* TBitmap::ScanLine(int y)
{
    if (y < 0 || y >= Height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    // scanLine detaches pixels shared with a copy. Fetch the row again after the bitmap has been
    // copied: a write through an older pointer would show in the copy as well.
    return FImage.isNull() ? EmptyRow : FImage.scanLine(y);
}

const std::uint8_t* TBitmap::ScanLine(int y) const
{
    if (y < 0 || y >= Height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    return FImage.isNull() ? EmptyRow : FImage.constScanLine(y);
}

void TBitmap::AssignBitmap(const TBitmap& source)
{
    if (&source == this)
        return;
    FImage = source.FImage;
    FScaled = source.FScaled;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FPixelFormat = source.FPixelFormat;
    FPalette = source.FPalette;
    SetPaletteModified(source.PaletteModified());
    CopyTransparency(source);
    Changed();
}

TColor TBitmap::PixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return clNone;
    QRgb p = 0;
    ReadRun(FImage, x, y, 1, &p);
    return FromQRgb(p);
}

void TBitmap::SetPixelColor(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    const QRgb rgb = ToQRgb(color);
    WriteRun(FImage, x, y, 1, &rgb);
    Changed();
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(*this);
    return *FCanvas;
}

TColor TBitmap::TransparentColor() const
{
    if (Empty())
        return clNone;
    // Every paint of a transparent picture asks: a 24-bit picture's pixel
    // is read in place.
    if (FImage.format() == QImage::Format_BGR888) {
        const std::uint8_t* p = FImage.constScanLine(FHeight - 1);
        return RGB(p[2], p[1], p[0]);
    }
    return PixelColor(0, FHeight - 1);
}

HPALETTE TBitmap::Palette() const
{
    return FPixelFormat == pf8bit ? FPalette : 0;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const
{
    return std::make_unique<TBitmap>(*this);
}

void TBitmap::Assign(const TGraphic* source)
{
    if (source == nullptr) {
        // The pixel format stays, so a later SetSize makes pixels of the same format as before.
        FImage = QImage();
        FWidth = 0;
        FHeight = 0;
        Changed();
    } else if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        AssignBitmap(*bitmap);
    } else if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(source)) {
        AssignBitmap(jpeg->Bitmap());
    } else {
        throw EInvalidGraphic("Cannot assign this picture to a bitmap");
    }
}

void TBitmap::LoadFromFile(const std::string& fileName)
{
    const TDecodedBitmap decoded = ReadBitmapFile(fileName);
    SetImage(decoded.Image, decoded.Format);
}

void TBitmap::LoadShownPart(const std::string& fileName, const TShownPart& part)
{
    const TDecodedBitmap decoded = ReadBitmapFile(fileName, part);
    // The bottom row kept below the part becomes the last row here, so TransparentColor reads the
    // whole picture's bottom-left pixel.
    SetImage(decoded.Image, decoded.Format);
}

void TBitmap::SaveToFile(const std::string& fileName) const
{
    QImageWriter writer(QString::fromStdString(fileName), "bmp");
    if (FImage.isNull() || !writer.write(FImage))
        throw EInvalidOperation(
            "Cannot create file \"" + fileName
            + "\": " + (FImage.isNull() ? std::string("the bitmap is empty") : writer.errorString().toStdString()));
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const
{
    if (Empty())
        return;
    std::optional<QRgb> key;
    if (Transparent())
        key = ToQRgb(TransparentColor());
    canvas.DrawImage(rect, FImage, Rect(0, 0, Width(), Height()), key);
}

void TBitmap::SetImage(const QImage& image, TPixelFormat format)
{
    QImage stored = image.format() == StorageFormat(format) ? image : image.convertToFormat(StorageFormat(format));
    if (!image.isNull() && stored.isNull())
        throw EOutOfResources(OutOfStorage);
    FImage = stored;
    FWidth = FImage.width();
    FHeight = FImage.height();
    PixelFormatChanged(format);
}

void TBitmap::SetScaledImage(double scale, const QImage& image)
{
    std::erase_if(FScaled, [scale](const TScaledImage& scaled) { return scaled.Scale == scale; });
    // Source shares the pixels of FImage at no cost until one is written; FImage then gets new
    // pixels and the two addresses differ.
    FScaled.push_back({scale, image.convertToFormat(QImage::Format_RGB32), FImage});
}

// Const, yet it updates Source, which is why FScaled is mutable. The pointer leads into that
// vector, so it must not be kept across SetScaledImage, RefreshScaled or an assignment.
TBitmap::TScaledImage* TBitmap::FindScaled(double scale) const
{
    for (TScaledImage& scaled : FScaled)
        if (scaled.Scale == scale) {
            // Shared pixels compare at once; equal ones made anew (an effect
            // that changed nothing) are taken as the same from then on.
            if (scaled.Source.constBits() != FImage.constBits() && !(scaled.Source == FImage))
                return nullptr;
            scaled.Source = FImage;
            return &scaled;
        }
    return nullptr;
}

const QImage* TBitmap::ScaledImage(double scale) const
{
    const TScaledImage* scaled = FindScaled(scale);
    return scaled ? &scaled->Image : nullptr;
}

// Fetch it before drawing on the bitmap itself: once FImage differs from Source this gives nullptr
// until RefreshScaled has run.
QImage* TBitmap::ScaledForDrawing(double scale)
{
    TScaledImage* scaled = FindScaled(scale);
    return scaled ? &scaled->Image : nullptr;
}

std::vector<double> TBitmap::Scales() const
{
    std::vector<double> scales;
    // Scales whose picture no longer matches the pixels are listed too, so ScaledImage may still
    // give nullptr for one of them.
    for (const TScaledImage& scaled : FScaled)
        scales.push_back(scaled.Scale);
    return scales;
}

void TBitmap::RefreshScaled()
{
    for (auto it = FScaled.begin(); it != FScaled.end();) {
        TScaledImage& scaled = *it;
        if (scaled.Source.size() != FImage.size() || scaled.Source.format() != FImage.format()) {
            it = FScaled.erase(it);
            continue;
        }
        ++it;
        if (scaled.Source.constBits() == FImage.constBits())
            continue;
        // The rows and the columns of bytes that differ: a drawing touches a
        // small part, and a write through ScanLine is caught here as well.
        const auto bytes = static_cast<std::size_t>((std::int64_t{FWidth} * FImage.depth() + 7) / 8);
        // An empty range to start with: bottom stays -1 if the rows turn out equal, and then only
        // Source is renewed.
        int top = FHeight, bottom = -1;
        std::size_t first = bytes, last = 0;
        for (int y = 0; y < FHeight; ++y) {
            const std::uint8_t* now = FImage.constScanLine(y);
            const std::uint8_t* before = scaled.Source.constScanLine(y);
            if (std::memcmp(now, before, bytes) == 0)
                continue;
            const auto mismatch = std::mismatch(now, now + bytes, before);
            if (mismatch.first == now + bytes)
                continue;
            top = std::min(top, y);
            bottom = y;
            first = std::min(first, static_cast<std::size_t>(mismatch.first - now));
            std::size_t end = bytes;
            while (end > 0 && now[end - 1] == before[end - 1])
                --end;
            last = std::max(last, end);
        }
        if (bottom >= 0) {
            const double s = scaled.Scale;
            const int depth = FImage.depth();
            // Bytes to pixels, rounded outward: at 24 bits, differing bytes 7 to 12 give first = 7
            // and last = 13, so pixels 56 / 24 = 2 up to, not including, 127 / 24 = 5. FWidth cuts
            // off the unused bits in the last byte of a 1-bit row.
            const TRect part = Rect(static_cast<int>(first * 8 / depth), top,
                                    std::min(FWidth, static_cast<int>((last * 8 + depth - 1) / depth)), bottom + 1);
            // The changed part with a pixel round it, which the nearest
            // pixels of its scaled edges may fall on.
            const QRect around = QRect(part.Left - 1, part.Top - 1, part.Width() + 2, part.Height() + 2)
                                     .intersected(FImage.rect());
            const QImage rows = FImage.copy(around).convertToFormat(QImage::Format_RGB32);
            // With s = 1.5 the pixels 3 and 4 cover the scaled columns 5 to 7. Column 7 has its
            // centre at 7.5 / 1.5 = 5, one past the changed part, which is why around is a pixel
            // wider.
            const int left = ScaledLength(part.Left, s);
            const int right = std::min(ScaledLength(part.Right, s), scaled.Image.width());
            const int rowTop = ScaledLength(part.Top, s);
            const int rowBottom = std::min(ScaledLength(part.Bottom, s), scaled.Image.height());
            for (int y = rowTop; y < rowBottom; ++y) {
                const int sourceY = std::clamp(static_cast<int>((y + 0.5) / s), around.top(), around.bottom());
                const auto* in = reinterpret_cast<const QRgb*>(rows.constScanLine(sourceY - around.top()));
                auto* out = reinterpret_cast<QRgb*>(scaled.Image.scanLine(y));
                for (int x = left; x < right; ++x)
                    out[x] = in[std::clamp(static_cast<int>((x + 0.5) / s), around.left(), around.right())
                                - around.left()];
            }
        }
        // Done last, as the old Source is what the rows above are compared with; from here
        // FindScaled accepts the picture again.
        scaled.Source = FImage;
    }
}
