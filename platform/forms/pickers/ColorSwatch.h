#pragma once
// How the colour picker shows a colour: its text and its swatch.
#include "platform/forms/core/QtColor.h"
#include "platform/graphics/TColor.h"

#include <QColor>
#include <QIcon>
#include <QString>

class QPainter;
class QPalette;
class QRect;

// "$00BBGGRR": the eight upper-case hex digits of the value.
QString ColorPickerText(TColor color);


// A framed swatch filling `rect`; clNone shows as an empty box crossed
// from corner to corner. A disabled swatch is drawn faded.
void PaintSwatch(QPainter& painter, const QRect& rect, TColor color, const QPalette& palette, bool enabled = true);

// Icons for the drop-down's buttons: the no-colour box and four colours.
QIcon NoColorIcon(const QPalette& palette);
QIcon MoreColorsIcon(const QPalette& palette);
