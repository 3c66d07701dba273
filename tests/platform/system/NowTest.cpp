#include "platform/system/Now.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <tuple>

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

// Every field of localtime_r, for comparing a reading with the zone's rules.
void ExpectSameLocalTime(time_t utc)
{
    tm expected{};
    ASSERT_NE(localtime_r(&utc, &expected), nullptr);
    tm got{};
    ASSERT_TRUE(LocalTime(utc, got));
    EXPECT_EQ(std::tie(got.tm_year, got.tm_mon, got.tm_mday, got.tm_hour, got.tm_min, got.tm_sec, got.tm_wday,
                       got.tm_yday, got.tm_isdst, got.tm_gmtoff),
              std::tie(expected.tm_year, expected.tm_mon, expected.tm_mday, expected.tm_hour, expected.tm_min,
                       expected.tm_sec, expected.tm_wday, expected.tm_yday, expected.tm_isdst, expected.tm_gmtoff))
        << "at " << utc;
}

TEST(Now, LocalTimeFollowsTheZonesRulesSecondBySecond)
{
    struct TCase {
        const char* Zone;
        time_t From; // the first second read
        int Step;    // seconds between readings, negative going back
    };
    // 2021-03-28 01:00:00 UTC starts summer time in central Europe; an
    // offset with seconds turns the local minute in the middle of a UTC one.
    const time_t summer = 1616893200;
    for (const TCase& c :
         {TCase{"CET-1CEST,M3.5.0,M10.5.0/3", summer - 130, 1}, TCase{"CET-1CEST,M3.5.0,M10.5.0/3", summer + 70, -1},
          TCase{"LMT-0:19:32", summer - 130, 1}, TCase{"LMT-0:19:32", summer, 7}, TCase{"UTC0", -130, 1}}) {
        SCOPED_TRACE(c.Zone);
        ASSERT_EQ(setenv("TZ", c.Zone, 1), 0);
        tzset();
        for (int i = 0; i < 200; ++i)
            ExpectSameLocalTime(c.From + static_cast<time_t>(i) * c.Step);
    }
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
