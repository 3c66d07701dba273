#pragma once
// The platform's virtual-key codes, as OnKeyDown tells them: letters and
// digits are their capital ASCII codes.
constexpr unsigned short VK_TAB = 0x09;
constexpr unsigned short VK_RETURN = 0x0D;
constexpr unsigned short VK_ESCAPE = 0x1B;
constexpr unsigned short VK_SPACE = 0x20;
constexpr unsigned short VK_PRIOR = 0x21;
constexpr unsigned short VK_NEXT = 0x22;
constexpr unsigned short VK_END = 0x23;
constexpr unsigned short VK_HOME = 0x24;
constexpr unsigned short VK_LEFT = 0x25;
constexpr unsigned short VK_UP = 0x26;
constexpr unsigned short VK_RIGHT = 0x27;
constexpr unsigned short VK_DOWN = 0x28;
constexpr unsigned short VK_APPS = 0x5D;
constexpr unsigned short VK_F1 = 0x70;
constexpr unsigned short VK_F10 = 0x79;
// The virtual-key code of a Qt key, 0 for one without.
unsigned short VirtualKeyOf(int qtKey);
