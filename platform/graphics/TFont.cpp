/*
 * Holds a font's description and reports each effective change of it. The setters compare first
 * and, only on a difference, store the value and call Changed, which passes this font to OnChange
 * if a handler is set. SetSize works through SetHeight, and assignment through Assign, so both
 * keep that rule.
 */
#include "platform/graphics/TFont.h"

#include <cmath>

namespace {

constexpr int PixelsPerInch = 96;

} // namespace

TFont::TFont(const TFont& other)
    : TObject(), FName(other.FName), FHeight(other.FHeight), FCharset(other.FCharset), FColor(other.FColor),
      FStyle(other.FStyle)
{
}

TFont& TFont::operator=(const TFont& other)
{
    Assign(other);
    return *this;
}

bool operator==(const TFont& a, const TFont& b)
{
    return a.FName == b.FName && a.FHeight == b.FHeight && a.FCharset == b.FCharset && a.FColor == b.FColor
        && a.FStyle == b.FStyle;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TFont::SetName(const std::string& name)
{
    if (name == FName)
        return;
    FName = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    if (height == FHeight)
        return;
    FHeight = height;
    Changed();
}

int TFont::Size() const
{
    return static_cast<int>(std::lround(-FHeight * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int points)
{
    // Points become a negative pixel height: 8 gives 8 * 96 / 72 = 10.67, stored as -11, which
    // Size turns into 8.25, rounded to 8.
    SetHeight(-static_cast<int>(std::lround(points * static_cast<double>(PixelsPerInch) / 72.0)));
}

void TFont::SetCharset(TFontCharset charset)
{
    if (charset == FCharset)
        return;
    FCharset = charset;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    // Equal values count as no change, so OnChange stays silent.
    if (&source == this || source == *this)
        return;
    FName = source.FName;
    FHeight = source.FHeight;
    FCharset = source.FCharset;
    FColor = source.FColor;
    FStyle = source.FStyle;
    Changed();
}
