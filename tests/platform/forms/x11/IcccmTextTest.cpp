// WM_NAME's bytes for the titles the program shows: Latin-1 as STRING, the
// rest as compound text with its charset designations.
#include "platform/forms/x11/IcccmText.h"

#include <gtest/gtest.h>

namespace {

TEST(IcccmTextTest, LatinOneIsAStringAndEverythingElseCompoundText)
{
    struct TCase {
        QString Title;
        TIcccmText::TType Type;
        QByteArray Bytes;
    };
    const TCase cases[] = {
        {QStringLiteral("F1"), TIcccmText::String, "F1"},
        {QStringLiteral("Café\t1"), TIcccmText::String, "Caf\xe9\t1"},
        {QString(), TIcccmText::String, ""},
        // Cyrillic in the right half of ISO 8859-5, designated once.
        {QStringLiteral("Настройки"), TIcccmText::CompoundText, "\x1b-L\xbd\xd0\xe1\xe2\xe0\xde\xd9\xda\xd8"},
        // ASCII needs no designation; Ё, ё and № sit apart from the rest.
        {QStringLiteral("Выбор цвета Ёё №2"), TIcccmText::CompoundText,
         "\x1b-L\xb2\xeb\xd1\xde\xe0 \xe6\xd2\xd5\xe2\xd0 \xa1\xf1 \xf0"
         "2"},
        // Back to Latin-1 after Cyrillic, and UTF-8 for what neither holds.
        {QStringLiteral("Я é → ok"), TIcccmText::CompoundText, "\x1b-L\xcf \x1b-A\xe9 \x1b%G\xe2\x86\x92\x1b%@ ok"},
        {QStringLiteral("€Я"), TIcccmText::CompoundText, "\x1b%G\xe2\x82\xac\x1b%@\x1b-L\xcf"},
        // Control characters that neither type holds are left out.
        {QStringLiteral("a\rb\x7f"), TIcccmText::String, "ab"},
    };
    for (const TCase& c : cases) {
        const TIcccmText text = IcccmText(c.Title);
        EXPECT_EQ(text.Type, c.Type) << c.Title.toStdString();
        EXPECT_EQ(text.Bytes.toHex(' ').toStdString(), c.Bytes.toHex(' ').toStdString()) << c.Title.toStdString();
    }
}

}
