#include "resources/drawing/Pictures.h"

#include "resources/Art.h"
#include "resources/drawing/Backgrounds.h"

#include <cmath>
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
            case 'C':
                color = qRgb(0, 255, 255);
                break;
            case 'L':
                color = qRgb(106, 106, 255);
                break;
            case 'S':
                color = qRgb(192, 192, 192);
                break;
            default:
                break;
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

namespace {

// A round dot at a scale without a pattern of its own: a disc of `radius`
// (in pixels at 1 x) centred in the top square of a picture of
// ArtScaled(width) x ArtScaled(height), each pixel by the part of it that the
// disc covers: the dot's colour, its edge colour, or the background. Every
// pixel has one colour of three, as the face keys out its background. At
// 1 x these disc and thresholds give the patterns themselves.
QImage RoundDot(int width, int height, double radius, QRgb core, QRgb edge, double scale)
{
    constexpr int Samples = 4;
    const int square = ArtScaled(width, scale);
    QImage dot(square, ArtScaled(height, scale), QImage::Format_RGB888);
    dot.fill(qRgb(0, 0, 1));
    const double centre = square / 2.0, r = radius * scale;
    for (int y = 0; y < square; ++y)
        for (int x = 0; x < square; ++x) {
            int inside = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx)
                    if (std::hypot(x + (sx + 0.5) / Samples - centre, y + (sy + 0.5) / Samples - centre) <= r)
                        ++inside;
            const double coverage = static_cast<double>(inside) / (Samples * Samples);
            if (coverage >= 0.8)
                dot.setPixel(x, y, core);
            else if (coverage >= 0.3)
                dot.setPixel(x, y, edge);
        }
    return dot;
}

bool WholeScale(double scale)
{
    return scale == std::floor(scale);
}

} // namespace

// At a whole scale a dot is its pattern with each pixel a square of pixels;
// at 1.5 x it is drawn anew, centred in its square, so that every dot of
// the ring has the same pixels wherever it lands; at other scales it is
// drawn round, centred likewise.
QImage LargeDot(double scale)
{
    const QImage dot = FromRows(
        {"BBBBBBB", "BBSCSBB", "BSCCCSB", "BCCCCCB", "BSCCCSB", "BBSCSBB", "BBBBBBB", "BBBBBBB"});
    if (scale == 1.5)
        return FromRows({"BBBBBBBBBBB", "BBBBBBBBBBB", "BBBBSCSBBBB", "BBBSCCCSBBB", "BBSCCCCCSBB", "BBCCCCCCCBB",
                         "BBSCCCCCSBB", "BBBSCCCSBBB", "BBBBSCSBBBB", "BBBBBBBBBBB", "BBBBBBBBBBB", "BBBBBBBBBBB"});
    if (!WholeScale(scale))
        return RoundDot(7, 8, 2.5, qRgb(0, 255, 255), qRgb(192, 192, 192), scale);
    return scale == 1 ? dot : dot.scaled(ArtScaled(dot.width(), scale), ArtScaled(dot.height(), scale));
}

QImage SmallDot(double scale)
{
    const QImage dot = FromRows({"BBBBB", "BLCLB", "BCCCB", "BLCLB", "BBBBB", "BBBBB"});
    if (scale == 1.5)
        return FromRows({"BBBBBBBB", "BBBBBBBB", "BBLCCLBB", "BBCCCCBB", "BBCCCCBB", "BBLCCLBB", "BBBBBBBB", "BBBBBBBB",
                         "BBBBBBBB"});
    if (!WholeScale(scale))
        return RoundDot(5, 6, 1.5, qRgb(0, 255, 255), qRgb(106, 106, 255), scale);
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
