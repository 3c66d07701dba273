#include "resources/Art.h"

#include <QResource>

#include <png.h>

#include <cstdint>
#include <cstring>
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
    case ArtPicture::Icon16: return {"icon-16.png", QImage::Format_ARGB32};
    case ArtPicture::Icon32: return {"icon-32.png", QImage::Format_ARGB32};
    case ArtPicture::Icon48: return {"icon-48.png", QImage::Format_ARGB32};
    case ArtPicture::Icon256: return {"icon-256.png", QImage::Format_ARGB32};
    }
    throw std::invalid_argument("unknown built-in picture");
}

// libpng's name for the memory layout of a QImage format.
png_uint_32 PngFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB888: return PNG_FORMAT_RGB;
    case QImage::Format_Grayscale8: return PNG_FORMAT_GRAY;
    // Blue, green, red, alpha in memory: the QRgb 0xAARRGGBB of a
    // little-endian machine, opaque for a picture without alpha. libpng
    // leaves 8-bit colours as they are, also under alpha 0.
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    default: break;
    }
    throw std::invalid_argument("no PNG layout for this image format");
}

// A PNG from the resources decoded into `format`.
QImage Decode(const QString& file, QImage::Format format)
{
    const QString path = QStringLiteral(":/krugo/art/") + file;
    const QResource resource(path);
    const QByteArray data = resource.uncompressedData();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (data.isEmpty() || !png_image_begin_read_from_memory(&png, data.constData(), static_cast<std::size_t>(data.size())))
        throw std::runtime_error("built-in picture missing: " + path.toStdString());
    png.format = PngFormat(format);
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), format);
    if (image.isNull()
        || !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        throw std::runtime_error("built-in picture unreadable: " + path.toStdString());
    }
    return image;
}

} // namespace

QImage ArtImage(ArtPicture which)
{
    const TArtFileInfo info = FileInfo(which);
    return Decode(QLatin1String(info.File), info.Format);
}

QImage ArtMask(ArtPicture which)
{
    if (which != ArtPicture::Glyphs)
        throw std::invalid_argument("only the glyph strip has a mask");
    // The file may store the mask as grey or through a palette, in any bit
    // depth: it is read as grey levels, white (light) being transparent.
    const QImage grey = Decode(QStringLiteral("glyphs-mask.png"), QImage::Format_Grayscale8);
    QImage mask(grey.size(), QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const auto bytes = static_cast<std::size_t>(mask.bytesPerLine());
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* in = grey.constScanLine(y);
        std::uint8_t* out = mask.scanLine(y);
        // The bits after the last pixel of a row stay clear.
        std::memset(out, 0, bytes);
        for (int x = 0; x < grey.width(); ++x)
            if (in[x] >= 128)
                out[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
    }
    return mask;
}

QImage ArtBackground(int index)
{
    if (index < 0 || index >= ArtBackgroundCount)
        throw std::invalid_argument("no such built-in background");
    return Decode(ArtBackgroundFileName(index), QImage::Format_ARGB32);
}

QRect ArtStripCell(ArtPicture strip, int index)
{
    if (strip == ArtPicture::Glyphs && index >= 0 && index < ArtGlyphCount)
        return {(index % ArtStripColumns) * ArtGlyphWidth, (index / ArtStripColumns) * ArtGlyphHeight, ArtGlyphWidth,
                ArtGlyphHeight};
    throw std::invalid_argument("no such strip image");
}
