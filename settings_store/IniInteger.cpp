/*
 * Turns the text of a value into a signed 32-bit integer: the prefix selects the hexadecimal or
 * the decimal parser, and either gives nothing at the first character it cannot take.
 */
#include "settings_store/IniInteger.h"

namespace {

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

std::optional<std::int32_t> ParseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : digits) {
        const int digit = HexDigit(c.unicode());
        // Tested before the shift: above 0x0FFFFFFF the top four bits are in use and would be
        // lost.
        if (digit < 0 || value > 0x0FFFFFFFu)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // The magnitude may reach 2^31 for a negative value.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // Testing after each digit keeps the magnitude far inside 64 bits however long the text
        // is.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}

std::optional<std::int32_t> ParseIniInteger(QStringView text)
{
    // A bare "0x" is too short for this branch and fails in ParseDecimal at the "x".
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return ParseHex(text.mid(2));
    if (text.startsWith(u'$'))
        return ParseHex(text.mid(1));
    return ParseDecimal(text);
}
