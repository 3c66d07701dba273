#pragma once
// The ring of second positions: entry s is the centre of second s's dot in
// the face picture's pixel coordinates. FillRingTable writes rows 1 to 59;
// row 0 is never written and stays (0, 0), under the frame's keyed-out
// corner.
#include <array>
#include <cstdint>

extern std::array<std::uint8_t, 60> SecondDotX;
extern std::array<std::uint8_t, 60> SecondDotY;

void FillRingTable();
