#include "platform/system/MonthGrid.h"

#include <gtest/gtest.h>

#include <array>

namespace {

QDate Day(int year, int month, int day)
{
    return QDate(year, month, day);
}

struct TCase {
    const char* What;
    int Year;
    int Month;
    Qt::DayOfWeek FirstDay;
    QDate First;       // the grid's first cell
    int FirstOfMonth;  // the cell of the month's first day
    int LastOfMonth;   // the cell of its last day
};

TEST(MonthGrid, SixWeeksThatHoldTheWholeMonth)
{
    const std::array cases{
        // The 1st is the last day of a Monday week: the first row holds only
        // it, and the month fills all six rows.
        TCase{"March 2026 from Monday, starts on a Sunday", 2026, 3, Qt::Monday, Day(2026, 2, 23), 6, 36},
        TCase{"March 2026 from Sunday", 2026, 3, Qt::Sunday, Day(2026, 3, 1), 0, 30},
        TCase{"February 2026 from Monday, starts on a Sunday", 2026, 2, Qt::Monday, Day(2026, 1, 26), 6, 33},
        TCase{"February of a leap year", 2024, 2, Qt::Monday, Day(2024, 1, 29), 3, 31},
        TCase{"February of a leap year from Sunday", 2024, 2, Qt::Sunday, Day(2024, 1, 28), 4, 32},
        // A February that fills four whole weeks from the 1st.
        TCase{"February 2021 from Monday", 2021, 2, Qt::Monday, Day(2021, 2, 1), 0, 27},
        TCase{"December into January", 2026, 12, Qt::Monday, Day(2026, 11, 30), 1, 31},
        TCase{"January after December", 2027, 1, Qt::Monday, Day(2026, 12, 28), 4, 34},
        TCase{"a week from Saturday", 2026, 12, Qt::Saturday, Day(2026, 11, 28), 3, 33},
    };
    for (const TCase& c : cases) {
        const TMonthGrid grid = MonthGrid(c.Year, c.Month, c.FirstDay);
        EXPECT_EQ(grid.front(), c.First) << c.What;
        EXPECT_EQ(grid[static_cast<std::size_t>(c.FirstOfMonth)], Day(c.Year, c.Month, 1)) << c.What;
        const QDate last = Day(c.Year, c.Month, 1).addMonths(1).addDays(-1);
        EXPECT_EQ(grid[static_cast<std::size_t>(c.LastOfMonth)], last) << c.What;
        // Every row starts on the week's first day, and the days run on one by one.
        for (int i = 0; i < MonthGridDays; ++i) {
            EXPECT_EQ(grid[static_cast<std::size_t>(i)], c.First.addDays(i)) << c.What << " cell " << i;
            if (i % 7 == 0) {
                EXPECT_EQ(grid[static_cast<std::size_t>(i)].dayOfWeek(), c.FirstDay) << c.What << " row " << i / 7;
            }
        }
    }
}

TEST(MonthGrid, WeekdayColumnsFollowTheWeeksFirstDay)
{
    EXPECT_EQ(WeekdayColumn(Qt::Monday, Qt::Monday), 0);
    EXPECT_EQ(WeekdayColumn(Qt::Sunday, Qt::Monday), 6);
    EXPECT_EQ(WeekdayColumn(Qt::Sunday, Qt::Sunday), 0);
    EXPECT_EQ(WeekdayColumn(Qt::Saturday, Qt::Sunday), 6);
    EXPECT_EQ(WeekdayColumn(Qt::Friday, Qt::Saturday), 6);
}

}
