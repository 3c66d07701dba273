#pragma once
// The integer reading of the settings file's values.
#include <QStringView>

#include <cstdint>
#include <optional>

// Reads text as a signed 32-bit integer, or nothing when it is not one:
// - longer than two characters and beginning "0x" or "0X": hexadecimal digits;
// - "$" and hexadecimal digits;
// - otherwise decimal digits with an optional "+" or "-", from -2147483648 to
//   2147483647.
// Hexadecimal text is a 32-bit pattern, as the system's platform reads it:
// any value up to FFFFFFFF (leading zeros allowed) is taken and bits 31 to 0
// give the integer, so "$FFFFFFFF" is -1 and "0x80000005" is the negative
// system-colour value of that pattern. A colour written in hexadecimal by hand
// or by another program therefore reads back as the same 0x00BBGGRR (or system
// colour) value. More than 32 bits of hexadecimal, a sign before "$" or "0x",
// spaces inside the text, and empty text are not integers.
std::optional<std::int32_t> ParseIniInteger(QStringView text);
