#include "resources/Art.h"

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

} // namespace

QImage ArtImage(ArtPicture which)
{
    const TArtFileInfo info = FileInfo(which);
    return Load(info.File).convertToFormat(info.Format);
}

QImage ArtMask(ArtPicture which)
{
    const char* file = which == ArtPicture::Glyphs ? "glyphs-mask.png"
        : which == ArtPicture::Backgrounds         ? "backgrounds-mask.png"
                                                   : nullptr;
    if (file == nullptr)
        throw std::invalid_argument("only the strips have a mask");
    // Qt may hand a one-bit PNG back in any of several formats and colour
    // tables; the mask is rebuilt from the grey level, white being transparent.
    const QImage grey = Load(file).convertToFormat(QImage::Format_Grayscale8);
    QImage mask(grey.size(), QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* in = grey.constScanLine(y);
        std::uint8_t* out = mask.scanLine(y);
        std::memset(out, 0, static_cast<std::size_t>(mask.bytesPerLine()));
        for (int x = 0; x < grey.width(); ++x)
            if (in[x] >= 128)
                out[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
    }
    return mask;
}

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
