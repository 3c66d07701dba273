#pragma once
// The days a month calendar shows for one month: six weeks of seven days,
// the weeks starting on a given weekday, the month's first day in the first
// week. Six weeks hold every month, so the calendar keeps one size.
#include <QDate>

#include <array>

constexpr int MonthGridWeeks = 6;
constexpr int MonthGridDays = MonthGridWeeks * 7;

using TMonthGrid = std::array<QDate, MonthGridDays>;

// The column of a weekday in a week that starts on `firstDay`, 0 to 6.
int WeekdayColumn(Qt::DayOfWeek day, Qt::DayOfWeek firstDay);

// The days of the month of `year` and `month`, row by row: the days before
// the month's first day and after its last are those of the months around it.
TMonthGrid MonthGrid(int year, int month, Qt::DayOfWeek firstDay);

