#pragma once
// The wall clock the system reads. Every reading goes through one replaceable
// clock source, so tests and tools can start the program at a chosen second.
#include <QDateTime>

#include <functional>

using TDateTime = QDateTime;
using TClockSource = std::function<TDateTime()>;

// The current local date and time, from the clock source.
TDateTime Now();

// What the clock face of `when` reads, as milliseconds since 1970-01-01
// 00:00 on that face: a count of local days, minutes and seconds that the
// time zone's offset does not change.
qint64 LocalMSecs(const TDateTime& when);

// Replaces the clock source and returns the previous one. An empty function
// restores the machine's clock.
TClockSource SetClockSource(TClockSource source);
