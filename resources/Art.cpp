/*
 * Hands out the built-in pictures, their masks and the backgrounds as QImages. Pictures at their
 * own size, and those at the scales listed in ArtScales, are loaded from pixel files in the
 * program's resources, with the header checked before any pixel is copied; at other scales the
 * picture is drawn on the spot. A mask is either loaded from its own file or derived from the
 * drawn strip. Scaled backgrounds can be started ahead on another thread: one slot holds the
 * pending picture, and the next request for a scaled background empties it, whether or not it
 * matches.
 */
#include "resources/Art.h"

#include "resources/ArtPixels.h"
#include "resources/drawing/Backgrounds.h"
#include "resources/drawing/Frame.h"
#include "resources/drawing/Glyphs.h"
#include "resources/drawing/Pictures.h"

#include <QResource>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace {

// The picture's name in resources/art/ and the format it is handed out in.
struct TArtFileInfo {
    const char* Name;
    // The file may store another format; Load converts to this one.
    QImage::Format Format;
};

TArtFileInfo FileInfo(ArtPicture which)
{
    switch (which) {
    case ArtPicture::fon:
        return {"fon", QImage::Format_RGB888};
    case ArtPicture::ff:
        return {"ff", QImage::Format_RGB888};
    case ArtPicture::kant:
        return {"kant", QImage::Format_RGB888};
    case ArtPicture::KantEdge:
        return {"kant-edge", QImage::Format_Grayscale8};
    case ArtPicture::Im01:
        return {"Im01", QImage::Format_RGB888};
    case ArtPicture::Im02:
        return {"Im02", QImage::Format_RGB888};
    case ArtPicture::Glyphs:
        return {"glyphs", QImage::Format_RGB32};
    case ArtPicture::Icon16:
        return {"icon-16", QImage::Format_ARGB32};
    case ArtPicture::Icon32:
        return {"icon-32", QImage::Format_ARGB32};
    case ArtPicture::Icon48:
        return {"icon-48", QImage::Format_ARGB32};
    case ArtPicture::Icon256:
        return {"icon-256", QImage::Format_ARGB32};
    }
    throw std::invalid_argument("unknown built-in picture");
}

// The layout comes straight from a file's header and may hold any value, so an unknown one gives
// Format_Invalid, which Load refuses.
QImage::Format QtFormat(TArtLayout layout)
{
    switch (layout) {
    case TArtLayout::Grey8:
        return QImage::Format_Grayscale8;
    case TArtLayout::Rgb888:
        return QImage::Format_RGB888;
    // Blue, green, red, alpha in memory: the QRgb 0xAARRGGBB of a
    // little-endian machine.
    case TArtLayout::Bgra8888:
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the pixel files keep little-endian QRgb");
        return QImage::Format_ARGB32;
    }
    return QImage::Format_Invalid;
}

// The pixel file of picture `name` (resources/ArtPixels.h), in `format`.
QImage Load(const QString& name, QImage::Format format)
{
    const QString path = QStringLiteral(":/krugo/art/") + name + QStringLiteral(".pixels");
    const QResource resource(path);
    // The pixels are copied directly from the resource's data, so a compressed resource cannot be
    // used.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        throw std::runtime_error("built-in picture missing: " + path.toStdString());
    const auto size = static_cast<std::size_t>(resource.size());
    TArtPixelsHeader header{};
    if (size < sizeof header)
        throw std::runtime_error("built-in picture unreadable: " + path.toStdString());
    // Copied out rather than read through a cast pointer, as the resource's bytes need not be
    // aligned for the header.
    std::memcpy(&header, resource.data(), sizeof header);
    const QImage::Format stored = QtFormat(header.Layout);
    QImage image;
    // The order matters: the layout is known to be valid before ArtBytesPerLine uses it, and the
    // sides are limited to 4096 before the sizes are multiplied. The pixel bytes must fill the
    // rest of the file exactly.
    if (std::memcmp(header.Magic, ArtPixelsMagic, sizeof header.Magic) == 0 && stored != QImage::Format_Invalid
        && header.Width > 0 && header.Height > 0 && header.Width <= 4096 && header.Height <= 4096
        && header.BytesPerLine == ArtBytesPerLine(header.Width, header.Layout)
        && size - sizeof header == static_cast<std::size_t>(header.BytesPerLine) * header.Height)
        image = QImage(static_cast<int>(header.Width), static_cast<int>(header.Height), stored);
    // All rows are copied as one block, so QImage's row length must equal the file's. QImage pads
    // rows to four bytes: five RGB888 pixels take 16 bytes, not 15.
    if (image.isNull() || static_cast<std::uint32_t>(image.bytesPerLine()) != header.BytesPerLine)
        throw std::runtime_error("built-in picture unreadable: " + path.toStdString());
    std::memcpy(image.bits(), resource.data() + sizeof header, size - sizeof header);
    return stored == format ? image : image.convertToFormat(format);
}

} // namespace

QImage ArtImage(ArtPicture which)
{
    const TArtFileInfo info = FileInfo(which);
    return Load(QLatin1String(info.Name), info.Format);
}

namespace {

// True for the clock window's fixed pictures, which exist at every scale.
bool Scalable(ArtPicture which)
{
    return which == ArtPicture::ff || which == ArtPicture::kant || which == ArtPicture::KantEdge
        || which == ArtPicture::Im01 || which == ArtPicture::Im02 || which == ArtPicture::Glyphs;
}

bool Committed(double scale)
{
    // Compares exactly: a scale that differs from a listed one only by rounding is drawn instead
    // of loaded.
    return std::find(std::begin(ArtScales), std::end(ArtScales), scale) != std::end(ArtScales);
}

// The picture drawn now at a scale that has no committed files.
QImage Drawn(ArtPicture which, double scale)
{
    // Keep these cases in step with Scalable: a picture allowed there but without a case here
    // would come back as a null image.
    switch (which) {
    case ArtPicture::ff:
        return Face(scale);
    case ArtPicture::kant:
        return Frame(scale);
    case ArtPicture::KantEdge:
        return FrameEdge(scale);
    case ArtPicture::Im01:
        return LargeDot(scale);
    case ArtPicture::Im02:
        return SmallDot(scale);
    case ArtPicture::Glyphs:
        return GlyphStrip(scale);
    default:
        return {};
    }
}

QImage LoadMask(const QString& name)
{
    // The file may store the mask as grey or through a palette, in any bit
    // depth: it is read as grey levels, white (light) being transparent.
    const QImage grey = Load(name, QImage::Format_Grayscale8);
    // Format_Mono keeps the leftmost pixel in the highest bit. Index 0 is black and index 1 white,
    // so a set bit marks a transparent pixel.
    QImage mask(grey.size(), QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const auto bytes = static_cast<std::size_t>(mask.bytesPerLine());
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* in = grey.constScanLine(y);
        std::uint8_t* out = mask.scanLine(y);
        // The bits after the last pixel of a row stay clear.
        std::memset(out, 0, bytes);
        // Pixel 10, if light, sets bit 0x20 of byte 1: 10 >> 3 is 1, and 0x80 >> 2 is 0x20.
        for (int x = 0; x < grey.width(); ++x)
            if (in[x] >= 128)
                out[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
    }
    return mask;
}

} // namespace

QImage ArtImage(ArtPicture which, double scale)
{
    // A null image, not an exception, tells the caller that there is no scaled picture. Writing
    // the range as a negated test also refuses NaN, for which every comparison is false.
    if (!Scalable(which) || scale == 1 || !(scale > 0 && scale <= ArtMaxScale))
        return {};
    if (!Committed(scale))
        return Drawn(which, scale);
    const TArtFileInfo info = FileInfo(which);
    return Load(QLatin1String(info.Name) + ArtScaleSuffix(scale), info.Format);
}

QImage ArtMask(ArtPicture which)
{
    if (which != ArtPicture::Glyphs)
        throw std::invalid_argument("only the glyph strip has a mask");
    return LoadMask(QStringLiteral("glyphs-mask"));
}

QImage ArtMask(ArtPicture which, double scale)
{
    if (which != ArtPicture::Glyphs)
        throw std::invalid_argument("only the glyph strip has a mask");
    // This draws the whole strip just to derive the mask; a caller that already holds the strip
    // can pass it to ArtStripMask. Where ArtImage gives a null strip, the mask is null too.
    if (!Committed(scale))
        return ArtStripMask(ArtImage(which, scale));
    return LoadMask(QStringLiteral("glyphs-mask") + ArtScaleSuffix(scale));
}

QImage ArtStripMask(const QImage& strip)
{
    return strip.isNull() ? strip : GlyphStripMask(strip);
}

QImage ArtBackground(int index)
{
    if (index < 0 || index >= ArtBackgroundCount)
        throw std::invalid_argument("no such built-in background");
    return Load(ArtBackgroundName(index), QImage::Format_ARGB32);
}

namespace {

// The background that ArtBackgroundAhead started to draw.
struct TBackgroundAhead {
    int Index = -1;
    double Scale = 0;
    std::future<QImage> Picture;
};

TBackgroundAhead& Ahead()
{
    // There is one slot and no lock, so the functions that use it belong on one thread.
    static TBackgroundAhead ahead;
    return ahead;
}

} // namespace

QImage ArtBackground(int index, double scale)
{
    if (index < 0 || index >= ArtBackgroundCount)
        throw std::invalid_argument("no such built-in background");
    // Taking the slot's content leaves it empty, so a picture is handed out once. If it does not
    // match, it is dropped on return, and its future's destructor waits for the drawing to end.
    TBackgroundAhead drawing = std::exchange(Ahead(), {});
    // Waits if the drawing is still running, and rethrows here whatever it threw.
    if (drawing.Picture.valid() && drawing.Index == index && drawing.Scale == scale)
        return drawing.Picture.get();
    return BackgroundFile(index, scale);
}

void ArtBackgroundAhead(int index, double scale)
{
    // A bad index is ignored here; ArtBackground throws for it when the picture is asked for.
    if (index < 0 || index >= ArtBackgroundCount || scale == 1)
        return;
    // The launch policy forces a thread of its own; otherwise the work could be put off until
    // get(). The new drawing starts first, then the assignment drops the earlier one and blocks
    // until that has finished.
    Ahead() = {index, scale, std::async(std::launch::async, [index, scale] { return BackgroundFile(index, scale); })};
}

QRect ArtStripCell(ArtPicture strip, int index)
{
    // Cells are counted along each row and then downwards, so index ArtStripColumns is the first
    // cell of the second row. The rectangle is in pixels of the unscaled strip.
    if (strip == ArtPicture::Glyphs && index >= 0 && index < ArtGlyphCount)
        return {(index % ArtStripColumns) * ArtGlyphWidth, (index / ArtStripColumns) * ArtGlyphHeight, ArtGlyphWidth,
                ArtGlyphHeight};
    throw std::invalid_argument("no such strip image");
}
