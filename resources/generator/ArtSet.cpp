#include "resources/generator/ArtSet.h"

#include "resources/Art.h"
#include "resources/generator/Backgrounds.h"
#include "resources/generator/Frame.h"
#include "resources/generator/Glyphs.h"
#include "resources/generator/Icon.h"
#include "resources/generator/Pictures.h"

#include <QBuffer>
#include <QImageWriter>

#include <stdexcept>

std::vector<TArtFile> MakeArt()
{
    const QImage glyphs = GlyphStrip();
    std::vector<TArtFile> art{
        {"fon.png", DefaultBackground()},
        {"ff.png", Face()},
        {"kant.png", Frame()},
        {"Im01.png", LargeDot()},
        {"Im02.png", SmallDot()},
        {"glyphs.png", glyphs},
        {"glyphs-mask.png", GlyphStripMask(glyphs)},
        {"icon-16.png", Icon(16)},
        {"icon-32.png", Icon(32)},
        {"icon-48.png", Icon(48)},
        {"icon-256.png", Icon(256)},
    };
    const std::vector<QImage> backgrounds = BackgroundFiles();
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        art.push_back({ArtBackgroundFileName(static_cast<int>(i)), backgrounds[i]});
    return art;
}


const QImage& FindArt(const std::vector<TArtFile>& art, const QString& name)
{
    for (const TArtFile& file : art)
        if (file.Name == name)
            return file.Image;
    throw std::out_of_range("no picture named " + name.toStdString());
}

QByteArray EncodePng(const QImage& image)
{
    constexpr int DotsPerMeterAt96Dpi = 3780;
    QImage copy = image;
    copy.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    copy.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(30); // for PNG: nearly the smallest files, five times faster than the strongest compression
    if (!writer.write(copy))
        throw std::runtime_error("PNG encoding failed: " + writer.errorString().toStdString());
    return bytes;
}
