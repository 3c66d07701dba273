#pragma once
// The Qt colour of a TColor and back: system colours are resolved, clNone
// is no colour (an invalid QColor).
#include "platform/graphics/TColor.h"

#include <QColor>

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
