#pragma once
// A windowed control's font on its widget. Qt widgets draw text in their
// palette's colours, so the font's colour goes to the palette.
#include "platform/graphics/TColor.h"

class QWidget;
class TFont;

// Sets the text colours of the active and inactive palette; the disabled
// colours stay the style's, so a disabled control looks disabled.
void ApplyTextColor(QWidget& widget, TColor color);
// The face, size, styles and colour. A control gives its widget its font
// when it is made: a parent whose font is the same changes nothing later.
void ApplyFont(QWidget& widget, const TFont& font);
