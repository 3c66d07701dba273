/*
 * Puts a font and its text colour on a Qt widget, the colour going through the palette in a
 * separate step.
 */
#include "platform/forms/core/WidgetText.h"

#include "platform/forms/core/QtFont.h"
#include "platform/graphics/PixelRows.h"

#include <QPalette>
#include <QWidget>

void ApplyTextColor(QWidget& widget, TColor color)
{
    const QColor text(ToQRgb(color));
    // Working on a copy of the widget's palette keeps the background roles and the disabled group
    // as they were.
    QPalette palette = widget.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, text);
    widget.setPalette(palette);
}

void ApplyFont(QWidget& widget, const TFont& font)
{
    widget.setFont(ToQFont(font));
    ApplyTextColor(widget, font.Color());
}
