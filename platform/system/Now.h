#pragma once
// The wall clock the system reads. Every reading goes through one replaceable
// clock source, so tests and tools can start the program at a chosen second.
#include <QDateTime>

#include <ctime>
#include <functional>

using TDateTime = QDateTime;
using TClockSource = std::function<TDateTime()>;

// The current local date and time, from the clock source.
TDateTime Now();
// The same instant as milliseconds since 1970 UTC. From the machine's clock
// it is read without making a date and time: the clock's timer asks at
// every tick, to aim at the next second.
qint64 NowMSecsSinceEpoch();

// The local time of `utc` (seconds since 1970 UTC) as localtime_r gives
// it, false where that fails. The zone's rules are read again once a minute,
// so a change of the machine's time zone shows within a minute without a
// look at the zone's file every second.
bool LocalTime(time_t utc, tm& local);

// What the clock face of `when` reads, as milliseconds since 1970-01-01
// 00:00 on that face: a count of local days, minutes and seconds that the
// time zone's offset does not change.
qint64 LocalMSecs(const TDateTime& when);

// Replaces the clock source and returns the previous one. An empty function
// restores the machine's clock.
TClockSource SetClockSource(TClockSource source);
