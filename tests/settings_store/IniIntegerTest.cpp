/*
 * Runs a table of texts through ParseIniInteger and compares each result with the expected 32-bit
 * value, or with an empty optional where the whole text must be refused.
 */
#include "settings_store/IniInteger.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace {

TEST(IniInteger, ReadsDecimalAndBothHexadecimalForms)
{
    // An empty value stands for refused text; zero is a valid result, so "0" and "-0" stay
    // distinct from "" and "-".
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Decimal text must fit the signed range, so 2147483648 is refused. Hexadecimal is limited by
    // its significant bits instead: 0x00000000FFFF00 has 14 digits yet gives 16776960, while
    // $100000000 needs 33 bits and is refused.
    const std::array cases{
        Case{"0", 0},
        Case{"300", 300},
        Case{"-1", -1},
        Case{"+42", 42},
        Case{"-0", 0},
        Case{"007", 7},
        Case{"2147483647", 2147483647},
        Case{"-2147483648", INT32_MIN},
        Case{"2147483648", std::nullopt},
        Case{"-2147483649", std::nullopt},
        Case{"99999999999999999999", std::nullopt},
        Case{"0xFF", 255},
        Case{"0XfF", 255},
        Case{"$FF", 255},
        Case{"$ff", 255},
        Case{"0x0", 0},
        // Hexadecimal is a 32-bit pattern.
        Case{"$FFFFFFFF", -1},
        Case{"0xFFFFFFFF", -1},
        Case{"0x80000000", INT32_MIN},
        Case{"$7FFFFFFF", 2147483647},
        Case{"0x00000000FFFF00", 16776960},
        Case{"$100000000", std::nullopt},
        Case{"0x1FFFFFFFF", std::nullopt},
        // "0x" alone is too short to be hexadecimal and is not decimal.
        Case{"0x", std::nullopt},
        Case{"$", std::nullopt},
        Case{"0xG", std::nullopt},
        Case{"-$FF", std::nullopt},
        Case{"-0xFF", std::nullopt},
        Case{"$-1", std::nullopt},
        Case{"$0xFF", std::nullopt},
        Case{"0x$FF", std::nullopt},
        Case{"", std::nullopt},
        Case{"-", std::nullopt},
        Case{"+", std::nullopt},
        Case{"yes", std::nullopt},
        Case{"1 2", std::nullopt},
        Case{" 1", std::nullopt},
        Case{"1.5", std::nullopt},
        Case{"1e3", std::nullopt},
        // Arabic-Indic and full-width digits are not decimal digits here.
        Case{"\xD9\xA3", std::nullopt},
        Case{"\xEF\xBC\x91", std::nullopt},
    };
    // EXPECT lets the remaining cases run after a failure.
    for (const Case& c : cases)
        EXPECT_EQ(ParseIniInteger(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

}
