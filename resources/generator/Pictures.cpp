#include "resources/generator/Pictures.h"

#include "resources/Art.h"
#include "resources/drawing/Backgrounds.h"

#include <initializer_list>
#include <string_view>

namespace {

// One letter a pixel: B the background RGB(0,0,1), C cyan, L lavender,
// S silver.
QImage FromRows(std::initializer_list<std::string_view> rows)
{
    const int width = static_cast<int>(rows.begin()->size());
    QImage picture(width, static_cast<int>(rows.size()), QImage::Format_RGB888);
    int y = 0;
    for (const std::string_view row : rows) {
        for (int x = 0; x < width; ++x) {
            QRgb color = qRgb(0, 0, 1);
            switch (row[static_cast<std::size_t>(x)]) {
            case 'C': color = qRgb(0, 255, 255); break;
            case 'L': color = qRgb(106, 106, 255); break;
            case 'S': color = qRgb(192, 192, 192); break;
            default: break;
            }
            picture.setPixel(x, y, color);
        }
        ++y;
    }
    return picture;
}

} // namespace

QImage Face(double scale)
{
    const int size = ArtScaled(157, scale);
    QImage face(size, size, QImage::Format_RGB888);
    face.fill(qRgb(0, 0, 1));
    return face;
}

// At a whole scale a dot is its pattern with each pixel a square of pixels;
// at 1.5 x it is drawn anew, centred in its square, so that every dot of
// the ring has the same pixels wherever it lands.
QImage LargeDot(double scale)
{
    const QImage dot
        = FromRows({"BBBBBBB", "BBSCSBB", "BSCCCSB", "BCCCCCB", "BSCCCSB", "BBSCSBB", "BBBBBBB", "BBBBBBB"});
    if (scale == 1.5)
        return FromRows({"BBBBBBBBBBB", "BBBBBBBBBBB", "BBBBSCSBBBB", "BBBSCCCSBBB", "BBSCCCCCSBB", "BBCCCCCCCBB",
                         "BBSCCCCCSBB", "BBBSCCCSBBB", "BBBBSCSBBBB", "BBBBBBBBBBB", "BBBBBBBBBBB", "BBBBBBBBBBB"});
    return scale == 1 ? dot : dot.scaled(ArtScaled(dot.width(), scale), ArtScaled(dot.height(), scale));
}

QImage SmallDot(double scale)
{
    const QImage dot = FromRows({"BBBBB", "BLCLB", "BCCCB", "BLCLB", "BBBBB", "BBBBB"});
    if (scale == 1.5)
        return FromRows({"BBBBBBBB", "BBBBBBBB", "BBLCCLBB", "BBCCCCBB", "BBCCCCBB", "BBLCCLBB", "BBBBBBBB",
                         "BBBBBBBB", "BBBBBBBB"});
    return scale == 1 ? dot : dot.scaled(ArtScaled(dot.width(), scale), ArtScaled(dot.height(), scale));
}

QImage DefaultBackground()
{
    const QImage sphere = Background(0);
    QImage picture(sphere.size(), QImage::Format_RGB888);
    for (int y = 0; y < sphere.height(); ++y)
        for (int x = 0; x < sphere.width(); ++x)
            picture.setPixel(x, y, InsideBackgroundDisc(x, y) ? sphere.pixel(x, y) : qRgb(255, 255, 255));
    return picture;
}
