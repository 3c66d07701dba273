/*
 * Composes pictures of the clock window and a contact sheet by painting pieces of the art set over
 * one another in memory. FindArt supplies the pieces by file name; the small drawing helpers
 * differ only in how they decide that a source pixel is transparent: by key colour, by mask bit or
 * by alpha. Window stacks the layers in a fixed order on a green field and turns what is still
 * green into the desktop at the end. WindowPreview repeats that for several desktops and
 * backgrounds, while ContactSheet lays out the pieces themselves.
 */
#include "resources/generator/Preview.h"

#include "resources/Art.h"

#include <QFont>
#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr QRgb Green = qRgb(0, 128, 0);
// Not the pure black that keys the time picture: under this key a pixel RGB(0,0,0) is drawn.
constexpr QRgb FaceKey = qRgb(0, 0, 1);
constexpr int WindowWidth = 172;
constexpr int WindowHeight = 168;

// Copies `source` onto `target` at (left, top), clipped to the target,
// leaving out the pixels of the key colour if there is one, as a transparent
// picture control draws.
void DrawKeyed(QImage& target, const QImage& source, int left, int top, std::optional<QRgb> key)
{
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const int tx = left + x, ty = top + y;
            // Alpha is forced to 255 because qRgb gives the keys that alpha; otherwise equal
            // colours could compare as different.
            const QRgb pixel = source.pixel(x, y) | 0xFF000000u;
            // An empty `key` is unequal to every pixel, so the whole source is then copied.
            if (tx >= 0 && ty >= 0 && tx < target.width() && ty < target.height() && pixel != key)
                target.setPixel(tx, ty, pixel);
        }
}

// Draws cell `cell` of a strip through its mask (a set bit is transparent).
void DrawMasked(QImage& target, const QImage& strip, const QImage& mask, QRect cell, int left, int top)
{
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const int sx = cell.x() + x, sy = cell.y() + y;
            const int tx = left + x, ty = top + y;
            // The mask is read by palette index, at the same coordinates as the strip, so both
            // need the same cell layout. Only the target is clipped; the cell itself must lie
            // inside both pictures.
            if (mask.pixelIndex(sx, sy) == 0 && tx >= 0 && ty >= 0 && tx < target.width() && ty < target.height())
                target.setPixel(tx, ty, strip.pixel(sx, sy) | 0xFF000000u);
        }
}

// Copies the opaque pixels of `source` onto `target` at (left, top),
// clipped to the target.
void DrawOpaque(QImage& target, const QImage& source, int left, int top)
{
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const int tx = left + x, ty = top + y;
            const QRgb pixel = source.pixel(x, y);
            // Alpha is a yes or no here, with no blending: a pixel of alpha 1 is written as solid
            // as one of alpha 255.
            if (qAlpha(pixel) != 0 && tx >= 0 && ty >= 0 && tx < target.width() && ty < target.height())
                target.setPixel(tx, ty, pixel | 0xFF000000u);
        }
}

const QImage& BackgroundFile(const std::vector<TArtFile>& art, int index)
{
    return FindArt(art, ArtBackgroundFileName(index));
}

QImage Strip(const std::vector<TArtFile>& art, const char* name)
{
    return FindArt(art, name).convertToFormat(QImage::Format_RGB32);
}

// The picture of the time control: black with the glyphs of `text` in the
// cells at x = 1, 20, 39, 58 and 77.
QImage TimePicture(const std::vector<TArtFile>& art, const QString& text)
{
    const QImage strip = Strip(art, "glyphs.png");
    const QImage& mask = FindArt(art, "glyphs-mask.png");
    QImage picture(95, 31, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int p = 0; p < text.size(); ++p) {
        const QChar c = text[p];
        // The strip holds four cells to a row, digits first and the colon as cell 10. So '7' is
        // taken from (51, 31) and ':' from (34, 62). Any other character has digitValue -1 and
        // leaves its cell black.
        const int glyph = c == ':' ? 10 : c.digitValue();
        if (glyph >= 0)
            DrawMasked(picture, strip, mask, QRect(((glyph % 4) * 17), (glyph / 4) * 31, 17, 31), 19 * (p + 1) - 18, 0);
    }
    return picture;
}

// The face with the dots of seconds 1..`upTo`: a small dot at each, a large
// one every fifth second, at points close to the clock's ring table.
QImage FaceWithDots(const std::vector<TArtFile>& art, int upTo)
{
    QImage face = FindArt(art, "ff.png").convertToFormat(QImage::Format_RGB32);
    // The crop leaves out the extra bottom row, making the dot square with its centre pixel at
    // offset 2, or 3 for the large one. The offsets subtracted below rely on that.
    const QImage small = FindArt(art, "Im02.png").copy(0, 0, 5, 5);
    const QImage large = FindArt(art, "Im01.png").copy(0, 0, 7, 7);
    for (int s = 1; s <= upTo; ++s) {
        const double a = s * 2 * std::numbers::pi / 60;
        // The angle runs clockwise from the top, hence sine for x and minus cosine for y. Second
        // 15 gives (151, 76), second 30 gives (77, 149).
        const int x = static_cast<int>(std::lround(77 + 74 * std::sin(a)));
        const int y = static_cast<int>(std::lround(76 - 73 * std::cos(a)));
        DrawKeyed(face, small, x - 2, y - 2, std::nullopt);
        // Drawn without a key, the 7 x 7 dot fully covers the 5 x 5 one just placed at the same
        // centre.
        if (s % 5 == 0)
            DrawKeyed(face, large, x - 3, y - 3, std::nullopt);
    }
    return face;
}

void DrawLabel(QImage& window, QRect box, const QString& text, const char* family, int pixels, QRgb color,
               Qt::Alignment alignment)
{
    // The painter ends when this function returns, before Window goes back to changing pixels
    // directly.
    QPainter painter(&window);
    QFont font(family);
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(QColor(color));
    painter.drawText(box, alignment | Qt::AlignTop, text);
}

// The clock window as the program composes it, with `background` in `fon`
// (nothing when it is null), the green key shown as `desktop`.
QImage Window(const std::vector<TArtFile>& art, const QImage& background, QRgb desktop)
{
    QImage window(WindowWidth, WindowHeight, QImage::Format_RGB32);
    window.fill(Green);
    // The key is the picture's own bottom-left pixel, so every pixel of that colour, also inside
    // the picture, lets the green through.
    if (!background.isNull())
        DrawKeyed(window, background, -4, -5, background.pixel(0, background.height() - 1));
    DrawKeyed(window, FaceWithDots(art, 37), 9, 8, FaceKey);
    // Black is left out, so only the glyphs cover the face and the background stays visible
    // between them.
    DrawKeyed(window, TimePicture(art, "12:34"), 34, 69, qRgb(0, 0, 0));
    const QRgb aqua = qRgb(0, 255, 255);
    DrawLabel(window, QRect(37, 118, 100, 18), QString::fromUtf8("четверг"), "Liberation Sans", 13, aqua,
              Qt::AlignHCenter);
    DrawLabel(window, QRect(37, 24, 100, 20), "2008", "Liberation Sans", 13, aqua, Qt::AlignHCenter);
    DrawLabel(window, QRect(37, 40, 100, 20), QString::fromUtf8("Сентябрь"), "Liberation Sans", 13, qRgb(160, 150, 25),
              Qt::AlignHCenter);
    const QImage& frame = FindArt(art, "kant.png");
    DrawKeyed(window, frame, -14, -14, frame.pixel(0, frame.height() - 1));
    // The dot at the top, which FaceWithDots(37) does not draw since it starts at second 1. It
    // comes after the frame so that it lies above it.
    DrawKeyed(window, FindArt(art, "Im01.png"), 82, 7, FaceKey);
    DrawLabel(window, QRect(40, 24, 40, 24), "21", "Liberation Serif", 21, aqua, Qt::AlignLeft);
    // This must follow every layer: it replaces any pixel that is exactly the key green, including
    // one that a layer drew.
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if ((window.pixel(x, y) | 0xFF000000u) == Green)
                window.setPixel(x, y, desktop);
    return window;
}

// Background `index` as choosing it in the settings puts it into `fon`: a
// white 192 x 190 field with the picture drawn through its mask.
QImage ChosenBackground(const std::vector<TArtFile>& art, int index)
{
    // Larger than the window even when shifted by (-4, -5), so the field reaches past the right
    // and bottom edges and is clipped there.
    QImage field(192, 190, QImage::Format_RGB32);
    field.fill(Qt::white);
    DrawOpaque(field, BackgroundFile(art, index), 0, 0);
    return field;
}

QImage Checkerboard(int width, int height)
{
    QImage board(width, height, QImage::Format_RGB32);
    // Squares of 8 pixels: (0, 0) is dark, (8, 0) light, (8, 8) dark again.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            board.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(200, 200, 200) : qRgb(150, 150, 150));
    return board;
}

QImage Scaled(const QImage& image, int factor)
{
    // The fast transformation does not smooth, so each pixel becomes a solid block of `factor` by
    // `factor`.
    return image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

QImage WindowPreview(const std::vector<TArtFile>& art)
{
    constexpr int Big = 3, Gap = 12, Columns = 7;
    const std::array<QRgb, 3> desktops{qRgb(128, 128, 128), qRgb(36, 40, 48), qRgb(225, 225, 222)};
    const int bigWidth = WindowWidth * Big, bigHeight = WindowHeight * Big;
    // Rounds up, with one cell more for the window without a background: 21 backgrounds would make
    // 22 cells and 28 / 7 = 4 rows.
    const int rows = (ArtBackgroundCount + 1 + Columns - 1) / Columns;
    QImage sheet(Gap + 3 * (bigWidth + Gap), Gap + bigHeight + Gap + rows * (WindowHeight + Gap), QImage::Format_RGB32);
    sheet.fill(qRgb(128, 128, 128));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < desktops.size(); ++i) {
        // Each band is wider than its picture by half a gap on either side, so neighbouring bands
        // meet: the first spans x = 6 to 533, the second starts at 534.
        painter.fillRect(
            QRect(Gap / 2 + static_cast<int>(i) * (bigWidth + Gap), 0, bigWidth + Gap, bigHeight + 2 * Gap),
            QColor(desktops[i]));
        painter.drawImage(Gap + static_cast<int>(i) * (bigWidth + Gap), Gap,
                          Scaled(Window(art, FindArt(art, "fon.png"), desktops[i]), Big));
    }
    // Every built-in background as a chosen one, then the window without one.
    for (int i = 0; i <= ArtBackgroundCount; ++i) {
        // A null image is how Window is told to draw no background.
        const QImage background = i < ArtBackgroundCount ? ChosenBackground(art, i) : QImage();
        painter.drawImage(Gap + (i % Columns) * (WindowWidth + Gap),
                          2 * Gap + bigHeight + (i / Columns) * (WindowHeight + Gap),
                          Window(art, background, desktops[0]));
    }
    return sheet;
}

QImage ContactSheet(const std::vector<TArtFile>& art)
{
    // The backgrounds four to a row.
    constexpr int Columns = 4;
    const int rows = (ArtBackgroundCount + Columns - 1) / Columns;
    QImage spheres = Checkerboard(Columns * ArtBackgroundSize, rows * ArtBackgroundSize);
    // Index 5 lands in column 1 of row 1, counted from zero.
    for (int i = 0; i < ArtBackgroundCount; ++i)
        DrawOpaque(spheres, BackgroundFile(art, i), (i % Columns) * ArtBackgroundSize,
                   (i / Columns) * ArtBackgroundSize);

    constexpr int Gap = 16, GlyphZoom = 4;
    const QImage time1 = Scaled(TimePicture(art, "12:34"), GlyphZoom);
    const QImage time2 = Scaled(TimePicture(art, "09:05"), GlyphZoom);
    const QImage& frame = FindArt(art, "kant.png");
    QImage frameOnBoard = Checkerboard(frame.width(), frame.height());
    DrawKeyed(frameOnBoard, frame, 0, 0, qRgb(255, 255, 255));

    const int side = Gap + time1.width() + Gap;
    // The height follows from the backgrounds alone, and the right column is as wide as one
    // enlarged time picture.
    QImage sheet(Gap + spheres.width() + side, Gap + spheres.height() + Gap, QImage::Format_RGB32);
    sheet.fill(qRgb(90, 90, 90));
    QPainter painter(&sheet);
    painter.drawImage(Gap, Gap, spheres);
    int x = Gap + spheres.width() + Gap, y = Gap;
    painter.drawImage(x, y, time1);
    y += time1.height() + Gap;
    painter.drawImage(x, y, time2);
    y += time2.height() + Gap;
    painter.drawImage(x, y, Scaled(frameOnBoard, 2));
    // The factor 2 must match the scale given to the frame just above.
    y += 2 * frame.height() + Gap;
    for (const char* name : {"icon-256.png", "icon-48.png", "icon-32.png", "icon-16.png"}) {
        const QImage& icon = FindArt(art, name);
        // The board goes first because drawImage blends by alpha, which lets it show through the
        // icon's transparent parts.
        painter.drawImage(x, y, Checkerboard(icon.width(), icon.height()));
        painter.drawImage(x, y, icon);
        x += icon.width() + Gap;
    }
    return sheet;
}
