/*
 * Turns a colour value into its text, a painted swatch and the icons for the drop-down's buttons.
 * PaintSwatch() alone decides how clNone looks, and NoColorIcon() reuses it, so the button's icon
 * and the picker's field show it alike.
 */
#include "platform/forms/pickers/ColorSwatch.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <cstdint>

QString ColorPickerText(TColor color)
{
    // The unsigned cast keeps a value with its top bit set to eight digits, as a negative number
    // might not be. Zeros pad on the left, so 255 gives $000000FF.
    return QStringLiteral("$%1").arg(static_cast<std::uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

void PaintSwatch(QPainter& painter, const QRect& rect, TColor color, const QPalette& palette, bool enabled)
{
    // The frame takes a pixel on each side, so 3 by 3 is the smallest size that leaves any inside.
    if (rect.width() < 3 || rect.height() < 3)
        return;
    painter.save();
    if (!enabled)
        painter.setOpacity(0.4);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    if (color == clNone) {
        painter.fillRect(inside, palette.color(QPalette::Base));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(200, 0, 0), 1.2));
        const QRectF line = QRectF(inside).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawLine(line.topLeft(), line.bottomRight());
        painter.drawLine(line.topRight(), line.bottomLeft());
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter.fillRect(inside, ToQColor(color));
    }
    // A grey frame reads on light and dark colours alike.
    painter.setPen(palette.color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle given, so the rectangle is
    // shrunk by one to stay within rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

namespace {

constexpr int IconSize = 16;

QPixmap IconPixmap()
{
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}

QIcon NoColorIcon(const QPalette& palette)
{
    QPixmap pixmap = IconPixmap();
    QPainter painter(&pixmap);
    PaintSwatch(painter, QRect(1, 1, IconSize - 2, IconSize - 2), clNone, palette);
    return QIcon(pixmap);
}

QIcon MoreColorsIcon(const QPalette& palette)
{
    QPixmap pixmap = IconPixmap();
    QPainter painter(&pixmap);
    const int half = IconSize / 2;
    // half is 8, so the squares are 7 pixels wide and cover 1 to 7 and 8 to 14; the frame, drawn
    // last, lies over their outer edge.
    painter.fillRect(QRect(1, 1, half - 1, half - 1), QColor(230, 40, 40));
    painter.fillRect(QRect(half, 1, half - 1, half - 1), QColor(250, 200, 30));
    painter.fillRect(QRect(1, half, half - 1, half - 1), QColor(40, 170, 60));
    painter.fillRect(QRect(half, half, half - 1, half - 1), QColor(40, 90, 220));
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRect(QRect(1, 1, IconSize - 3, IconSize - 3));
    return QIcon(pixmap);
}
