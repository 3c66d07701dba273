/*
 * Steps back from the 1st to the start of its week, then fills the grid with consecutive days.
 */
#include "platform/system/MonthGrid.h"

int WeekdayColumn(Qt::DayOfWeek day, Qt::DayOfWeek firstDay)
{
    // Adding 7 avoids a negative remainder: Monday in a week from Sunday gives (1 - 7 + 7) % 7 =
    // 1.
    return (static_cast<int>(day) - static_cast<int>(firstDay) + 7) % 7;
}

TMonthGrid MonthGrid(int year, int month, Qt::DayOfWeek firstDay)
{
    const QDate first(year, month, 1);
    const QDate start = first.addDays(-WeekdayColumn(static_cast<Qt::DayOfWeek>(first.dayOfWeek()), firstDay));
    TMonthGrid grid;
    for (int i = 0; i < MonthGridDays; ++i)
        grid[static_cast<std::size_t>(i)] = start.addDays(i);
    return grid;
}

