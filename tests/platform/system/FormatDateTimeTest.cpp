/*
 * Formats fixed moments with Delphi-style patterns in several locales and compares the text, then
 * checks the time separator and the replaceable clock. The locale is passed explicitly each time,
 * so the machine's own settings do not affect the formatted text.
 */
#include "platform/system/FormatDateTime.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Hour, minute and second are single digits, which shows whether leading zeros are kept. Month 9
// and minute 5 differ, so the two meanings of "mm" cannot be confused.
const TDateTime Thursday(QDate(2008, 9, 18), QTime(9, 5, 7));

struct Case {
    const char* locale;
    const char* format;
    TDateTime when;
    const char* expected;
};

TEST(FormatDateTime, TokensInTheLocalesNames)
{
    // In "dd.mm.yy" the "mm" gives month 09, while after "hh" it gives minute 05. Text in either
    // kind of quotes is copied unchanged, and "nn" is always the minutes. The ":" of a pattern
    // becomes the locale's separator, "." in Finnish.
    const std::array cases{
        Case{"ru_RU", "dddd", Thursday, "четверг"},
        Case{"ru_RU", "mmmm", Thursday, "сентябрь"},
        // The stand-alone form, not the genitive "декабря" of a full date.
        Case{"ru_RU", "mmmm", TDateTime(QDate(2010, 12, 6), QTime()), "декабрь"},
        Case{"ru_RU", "dddd", TDateTime(QDate(2010, 12, 6), QTime()), "понедельник"},
        Case{"en_US", "dddd", Thursday, "Thursday"},
        Case{"en_US", "mmmm", Thursday, "September"},
        Case{"ru_RU", "yyyy", Thursday, "2008"},
        Case{"ru_RU", "dd", Thursday, "18"},
        Case{"ru_RU", "dd", TDateTime(QDate(2008, 9, 3), QTime()), "03"},
        Case{"ru_RU", "ss", Thursday, "07"},
        Case{"ru_RU", "ss", TDateTime(QDate(2008, 9, 3), QTime(23, 59, 59)), "59"},
        // The hour keeps its leading zero, and "mm" after it is the minutes.
        Case{"ru_RU", "hh:mm", Thursday, "09:05"},
        Case{"ru_RU", "hh:mm", TDateTime(QDate(2008, 9, 3), QTime(23, 59)), "23:59"},
        Case{"en_US", "hh:mm", TDateTime(QDate(2008, 9, 3), QTime(15, 30)), "15:30"},
        Case{"fi_FI", "hh:mm", Thursday, "09.05"},
        // Tokens ignore letter case; "mm" away from an hour is the month.
        Case{"ru_RU", "HH:MM", Thursday, "09:05"},
        Case{"ru_RU", "dd.mm.yy", Thursday, "18.09.08"},
        Case{"ru_RU", "\"hh\" 'ss' nn", Thursday, "hh ss 05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.when, QLocale(QString::fromLatin1(c.locale))),
                  QString::fromUtf8(c.expected))
            << c.locale << " " << c.format;
}

TEST(FormatDateTime, TimeSeparatorComesFromTheShortTimeFormat)
{
    EXPECT_EQ(TimeSeparator(QLocale(QStringLiteral("ru_RU"))), QStringLiteral(":"));
    EXPECT_EQ(TimeSeparator(QLocale(QStringLiteral("fi_FI"))), QStringLiteral("."));
    EXPECT_EQ(TimeSeparator(QLocale(QStringLiteral("en_US"))), QStringLiteral(":"));
}

TEST(Now, ReadsTheReplaceableClockSource)
{
    const TDateTime fixed(QDate(2008, 9, 18), QTime(12, 0, 37));
    // The lambda refers to a local variable, so the previous source must be put back before the
    // test ends. EXPECT, unlike ASSERT, carries on after a failure and so reaches that line.
    TClockSource previous = SetClockSource([&] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(FormatDateTime(QStringLiteral("ss"), Now()), QStringLiteral("37"));
    SetClockSource(previous);
    EXPECT_LE(qAbs(Now().secsTo(QDateTime::currentDateTime())), 5);
}

}
