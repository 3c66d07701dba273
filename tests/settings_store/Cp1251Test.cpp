#include "settings_store/Cp1251.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <array>

namespace {

// The C library's converter, as an independent reference for the table.
char16_t DecodeWithIconv(unsigned char byte, bool& defined)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    defined = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 2;
    iconv_close(cd);
    return static_cast<char16_t>(out[0] | out[1] << 8);
}

TEST(Cp1251, EveryDefinedByteDecodesAsTheCLibraryDoes)
{
    for (int b = 0; b < 256; ++b) {
        bool defined = false;
        const char16_t expected = DecodeWithIconv(static_cast<unsigned char>(b), defined);
        const char byte = static_cast<char>(b);
        const QString decoded = DecodeCp1251(QByteArrayView(&byte, 1));
        ASSERT_EQ(decoded.size(), 1);
        if (b == 0x98) {
            // Undefined in the code page: kept as U+0098 so that it survives.
            EXPECT_FALSE(defined);
            EXPECT_EQ(decoded[0].unicode(), 0x0098);
        } else {
            ASSERT_TRUE(defined) << b;
            EXPECT_EQ(decoded[0].unicode(), expected) << b;
        }
    }
}

TEST(Cp1251, AllBytesSurviveDecodingAndEncoding)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(EncodeCp1251(DecodeCp1251(all)), all);
}

TEST(Cp1251, EncodesCyrillicAndReplacesWhatItCannotHold)
{
    EXPECT_EQ(EncodeCp1251(u"Яркость"), QByteArray("\xDF\xF0\xEA\xEE\xF1\xF2\xFC"));
    EXPECT_EQ(EncodeCp1251(u"Точка_мал"), QByteArray("\xD2\xEE\xF7\xEA\xE0_\xEC\xE0\xEB"));
    // Japanese, a C1 control the code page lacks, an emoji (a surrogate
    // pair, one character) and a lone surrogate.
    EXPECT_EQ(EncodeCp1251(QString::fromUtf8("日本.\xC2\x81.\xF0\x9F\x98\x80.")), QByteArray("??.?.?."));
    EXPECT_EQ(EncodeCp1251(QString(QChar(0xD800))), QByteArray("?"));
}

TEST(Cp1251, LettersFoldWithTheirCapitals)
{
    // Every upper-case letter of the code page folds to its lower-case
    // letter; nothing else changes.
    int pairs = 0;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString c = DecodeCp1251(QByteArrayView(&byte, 1));
        const QByteArray lower = EncodeCp1251(c.toLower());
        const auto folded = FoldCp1251(static_cast<unsigned char>(b));
        if (c != c.toLower() && lower != "?") {
            EXPECT_EQ(folded, static_cast<unsigned char>(lower[0])) << b;
            ++pairs;
        } else {
            EXPECT_EQ(folded, b) << b;
        }
    }
    // A-Z, А-Я, and Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Ё Є Ї І Ѕ.
    EXPECT_EQ(pairs, 26 + 32 + 15);
    EXPECT_EQ(FoldCp1251(0xA8), 0xB8); // Ё ё
    EXPECT_EQ(FoldCp1251(0xB2), 0xB3); // І і
    EXPECT_EQ(FoldCp1251(0xB5), 0xB5); // µ has no capital here
}

}
