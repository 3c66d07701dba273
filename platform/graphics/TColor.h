#pragma once
// Colours as the system stores them: 0x00BBGGRR, red in the low byte. Values
// with the top bit set name a system colour, resolved by ColorToRGB.
#include <cstdint>

using TColor = std::int32_t;

constexpr TColor RGB(int red, int green, int blue)
{
    return static_cast<TColor>((static_cast<std::uint32_t>(red) & 0xFF)
                               | ((static_cast<std::uint32_t>(green) & 0xFF) << 8)
                               | ((static_cast<std::uint32_t>(blue) & 0xFF) << 16));
}
constexpr int GetRValue(TColor c)
{
    return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF);
}
constexpr int GetGValue(TColor c)
{
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFF);
}
constexpr int GetBValue(TColor c)
{
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFF);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

// System colours: the platform's index of the colour in the low byte.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnHighlight = clSystemColor | 20;

// The RGB value of a colour; system colours get the values of a classic light theme.
constexpr TColor ColorToRGB(TColor c)
{
    if ((static_cast<std::uint32_t>(c) & 0x80000000u) == 0)
        return c & 0xFFFFFF;
    switch (c & 0xFF) {
    case 7:
        return clBlack; // menu text
    case 8:
        return clBlack; // window text
    case 15:
        return RGB(240, 240, 240); // button face
    case 16:
        return RGB(160, 160, 160); // button shadow
    case 20:
        return RGB(255, 255, 255); // button highlight
    default:
        return clBlack;
    }
}
