/*
 * Converts colours by their red, green and blue channels; alpha is dropped, and an invalid QColor
 * becomes black, not clNone.
 */
#include "platform/forms/core/QtColor.h"

QColor ToQColor(TColor color)
{
    if (color == clNone)
        return {};
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}
