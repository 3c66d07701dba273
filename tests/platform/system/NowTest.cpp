#include "platform/system/Now.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(Now, IsTheLocalTimeOfTheMachinesZone)
{
    // A zone half an hour off the hour, which a reading in UTC or in whole
    // hours would get wrong; each test runs in a process of its own.
    ASSERT_EQ(setenv("TZ", "IST-5:30", 1), 0);
    tzset();
    const TDateTime before = QDateTime::currentDateTimeUtc();
    const TDateTime now = Now();
    const TDateTime after = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(now.offsetFromUtc(), 5 * 3600 + 30 * 60);
    EXPECT_LE(before.toMSecsSinceEpoch() / 1000, now.toMSecsSinceEpoch() / 1000);
    EXPECT_LE(now.toMSecsSinceEpoch(), after.toMSecsSinceEpoch());
    const QDateTime wall = now.toUTC().addSecs(5 * 3600 + 30 * 60);
    EXPECT_EQ(now.date(), wall.date());
    EXPECT_EQ(now.time().hour(), wall.time().hour());
    EXPECT_EQ(now.time().minute(), wall.time().minute());
    EXPECT_EQ(now.time().second(), wall.time().second());
}

TEST(Now, ComesFromTheClockSourceWhileOneIsSet)
{
    const TDateTime fixed(QDate(2010, 12, 31), QTime(23, 59, 59, 999));
    const TClockSource machine = SetClockSource([&] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    SetClockSource(machine);
    EXPECT_GT(Now().date().year(), 2020);
}

}
