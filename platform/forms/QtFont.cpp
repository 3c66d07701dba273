#include "platform/forms/QtFont.h"

#include <QFontMetricsF>

#include <cmath>

QFont ToQFont(const TFont& source)
{
    QFont font(QString::fromStdString(source.Name()));
    const int height = source.Height();
    if (height < 0) {
        // The height of the characters: the em square.
        font.setPixelSize(-height);
    } else if (height > 0) {
        // The height of the character cell: scale the em by the face's cell.
        font.setPixelSize(100);
        const double cell = QFontMetricsF(font).height();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * 100.0 / cell))));
    }
    const TFontStyles style = source.Style();
    font.setBold(style.Contains(fsBold));
    font.setItalic(style.Contains(fsItalic));
    font.setUnderline(style.Contains(fsUnderline));
    font.setStrikeOut(style.Contains(fsStrikeOut));
    return font;
}
