#pragma once
// The Qt font that renders a TFont: the face by name (the application
// substitutes the original platform's face names), the height in pixels,
// the styles.
#include "platform/graphics/TFont.h"

#include <QFont>

QFont ToQFont(const TFont& font);
