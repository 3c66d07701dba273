#include "resources/Art.h"

#include <QResource>

#include <png.h>

#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <utility>
#include <stdexcept>

namespace {

struct TArtFileInfo {
    const char* File;
    QImage::Format Format;
};

TArtFileInfo FileInfo(ArtPicture which)
{
    switch (which) {
    case ArtPicture::fon: return {"fon.png", QImage::Format_RGB888};
    case ArtPicture::ff: return {"ff.png", QImage::Format_RGB888};
    case ArtPicture::kant: return {"kant.png", QImage::Format_RGB888};
    case ArtPicture::Im01: return {"Im01.png", QImage::Format_RGB888};
    case ArtPicture::Im02: return {"Im02.png", QImage::Format_RGB888};
    case ArtPicture::Glyphs: return {"glyphs.png", QImage::Format_RGB32};
    case ArtPicture::Backgrounds: return {"backgrounds.png", QImage::Format_RGB32};
    case ArtPicture::Icon16: return {"icon-16.png", QImage::Format_ARGB32};
    case ArtPicture::Icon32: return {"icon-32.png", QImage::Format_ARGB32};
    case ArtPicture::Icon48: return {"icon-48.png", QImage::Format_ARGB32};
    case ArtPicture::Icon256: return {"icon-256.png", QImage::Format_ARGB32};
    }
    throw std::invalid_argument("unknown built-in picture");
}

QImage Load(const char* file)
{
    const QString path = QStringLiteral(":/krugo/art/") + QLatin1String(file);
    QImage image(path, "PNG");
    if (image.isNull())
        throw std::runtime_error("built-in picture missing: " + path.toStdString());
    return image;
}

// A 24-bit PNG from the resources decoded by libpng into Format_RGB32. It
// needs no Qt application (Qt's image reader looks for its plug-ins, which is
// not safe while the application is being made), so it can run at once.
QImage DecodeRgb(const char* file)
{
    const QString path = QStringLiteral(":/krugo/art/") + QLatin1String(file);
    const QResource resource(path);
    const QByteArray data = resource.uncompressedData();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (data.isEmpty() || !png_image_begin_read_from_memory(&png, data.constData(), static_cast<std::size_t>(data.size())))
        throw std::runtime_error("built-in picture missing: " + path.toStdString());
    // Blue, green, red, alpha in memory: the QRgb 0xAARRGGBB of a
    // little-endian machine, opaque for a picture without alpha.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_RGB32);
    if (image.isNull()
        || !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        throw std::runtime_error("built-in picture unreadable: " + path.toStdString());
    }
    return image;
}

QImage Decode(ArtPicture which)
{
    const TArtFileInfo info = FileInfo(which);
    if (info.Format == QImage::Format_RGB32)
        return DecodeRgb(info.File);
    return Load(info.File).convertToFormat(info.Format);
}

QImage DecodeMask(ArtPicture which);

bool IsStrip(ArtPicture which)
{
    return which == ArtPicture::Glyphs || which == ArtPicture::Backgrounds;
}

// Decodings started by ArtPrefetch and not yet taken.
struct TPrefetched {
    std::mutex Lock;
    std::map<ArtPicture, std::future<QImage>> Images;
};

TPrefetched& Prefetched()
{
    static TPrefetched prefetched;
    return prefetched;
}

// The prefetched picture, or a decoding now.
QImage Take(ArtPicture which)
{
    auto& pending = Prefetched().Images;
    std::future<QImage> result;
    {
        const std::lock_guard<std::mutex> lock(Prefetched().Lock);
        const auto found = pending.find(which);
        if (found != pending.end()) {
            result = std::move(found->second);
            pending.erase(found);
        }
    }
    return result.valid() ? result.get() : Decode(which);
}

} // namespace

void ArtPrefetch(ArtPicture which)
{
    TPrefetched& prefetched = Prefetched();
    const std::lock_guard<std::mutex> lock(prefetched.Lock);
    if (!prefetched.Images.contains(which))
        prefetched.Images.emplace(which, std::async(std::launch::async, Decode, which));
}

QImage ArtImage(ArtPicture which)
{
    return Take(which);
}

QImage ArtMask(ArtPicture which)
{
    if (!IsStrip(which))
        throw std::invalid_argument("only the strips have a mask");
    return DecodeMask(which);
}

namespace {

QImage DecodeMask(ArtPicture which)
{
    const char* file = which == ArtPicture::Glyphs ? "glyphs-mask.png" : "backgrounds-mask.png";
    // Qt may hand a one-bit PNG back in any of several formats and colour
    // tables; the mask is rebuilt from the grey level of each colour, white
    // being transparent. A one-bit picture is copied a byte at a time.
    const QImage loaded = Load(file);
    QImage mask(loaded.size(), QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const auto bytes = static_cast<std::size_t>(mask.bytesPerLine());
    if (loaded.format() == QImage::Format_Mono && loaded.colorCount() == 2) {
        const bool clear0 = qGray(loaded.color(0)) >= 128;
        const bool clear1 = qGray(loaded.color(1)) >= 128;
        // Bit b of a byte becomes: 0 where neither is clear, all ones where
        // both are, the bit as it is, or the bit inverted.
        const std::uint8_t fill = clear0 && clear1 ? 0xFFu : 0x00u;
        const bool copy = !clear0 && clear1;
        const bool invert = clear0 && !clear1;
        // The bits after the last pixel of a row stay clear.
        const int tail = loaded.width() & 7;
        const std::size_t used = static_cast<std::size_t>((loaded.width() + 7) >> 3);
        const auto last = static_cast<std::uint8_t>(tail == 0 ? 0xFFu : 0xFF00u >> tail);
        for (int y = 0; y < loaded.height(); ++y) {
            const std::uint8_t* in = loaded.constScanLine(y);
            std::uint8_t* out = mask.scanLine(y);
            std::memset(out, 0, bytes);
            for (std::size_t i = 0; i < used; ++i)
                out[i] = copy ? in[i] : invert ? static_cast<std::uint8_t>(~in[i]) : fill;
            if (used > 0)
                out[used - 1] &= last;
        }
        return mask;
    }
    const QImage grey = loaded.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* in = grey.constScanLine(y);
        std::uint8_t* out = mask.scanLine(y);
        std::memset(out, 0, bytes);
        for (int x = 0; x < grey.width(); ++x)
            if (in[x] >= 128)
                out[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
    }
    return mask;
}

} // namespace

QRect ArtStripCell(ArtPicture strip, int index)
{
    if (strip == ArtPicture::Glyphs && index >= 0 && index < ArtGlyphCount)
        return {(index % ArtStripColumns) * ArtGlyphWidth, (index / ArtStripColumns) * ArtGlyphHeight, ArtGlyphWidth,
                ArtGlyphHeight};
    if (strip == ArtPicture::Backgrounds && index >= 0 && index < ArtBackgroundCount)
        return {(index % ArtStripColumns) * ArtBackgroundSize, (index / ArtStripColumns) * ArtBackgroundSize,
                ArtBackgroundSize, ArtBackgroundSize};
    throw std::invalid_argument("no such strip image");
}
