#pragma once
// The look of a styled popup menu as one table of colours, fonts and sizes.
// TMenuStyle paints a menu from it.
#include "platform/graphics/TColor.h"

struct TMenuGradient {
    TColor From;
    TColor To;
};

struct TMenuFontLook {
    const char* Name;
    // Negative: the height of the characters in pixels, as TFont has it.
    int Height;
    TColor Color;
};

struct TMenuLook {
    // Behind the items, from the top of the menu to its bottom.
    TMenuGradient Background;
    // The strip on the left where the ticks are, from its left edge to its right.
    TMenuGradient IconBar;
    // The line between the icon bar and the captions.
    TColor IconBarSeparator;
    // The box around a tick and what fills it.
    TColor CheckBorder;
    TColor CheckBackground;
    // The item under the pointer or the keyboard: the upper half goes from
    // Selected.From to Selected.To, the lower half, the "mirror", from
    // SelectedMirror.From to SelectedMirror.To.
    TMenuGradient Selected;
    TMenuGradient SelectedMirror;
    TColor SelectedBorder;
    TColor SelectedCheckBorder;
    // A separator item's line, from its left end to its right.
    TMenuGradient Separator;
    TColor Border;
    TMenuFontLook ItemFont;
    TMenuFontLook SelectedFont;
    TColor DisabledText;

    int IconBarWidth;
    int ItemHeight;
    int SeparatorHeight;
    // Between the icon bar and a caption, and after the caption or its shortcut.
    int TextLeftGap;
    int TextRightGap;
};

// The Office 2007 "Luna" look of the clock window's menu: blue-free greys
// with a golden selection.
inline constexpr TMenuLook Office2007LunaMenuLook{
    .Background = {16185078, 13750737},
    .IconBar = {12566463, clBlack},
    .IconBarSeparator = 12961221,
    .CheckBorder = clNavy,
    .CheckBackground = 10942463,
    .Selected = {10942463, 11463679},
    .SelectedMirror = {2146815, 5625343},
    .SelectedBorder = 10079963,
    .SelectedCheckBorder = clNavy,
    .Separator = {clBlack, clBlack},
    .Border = clBlack,
    .ItemFont = {"Tahoma", -11, clMenuText},
    .SelectedFont = {"Tahoma", -11, clWindowText},
    .DisabledText = clGray,
    .IconBarWidth = 24,
    .ItemHeight = 22,
    .SeparatorHeight = 5,
    .TextLeftGap = 8,
    .TextRightGap = 18,
};
