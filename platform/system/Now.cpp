#include "platform/system/Now.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <utility>

namespace {

TClockSource& ClockSource()
{
    static TClockSource source;
    return source;
}

// The machine's local time. The zone's rules are read again once a minute,
// so a change of the machine's time zone shows within a minute: reading them
// at every call, as QDateTime::currentDateTime does, costs a clock tick more
// than its drawing.
TDateTime MachineNow()
{
    static std::atomic<long long> zoneMinute{-1};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long minute = static_cast<long long>(now.tv_sec) / 60;
    if (zoneMinute.exchange(minute) != minute)
        tzset();
    tm local{};
    if (!localtime_r(&now.tv_sec, &local))
        return QDateTime::currentDateTime();
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second reads as the last second of its minute.
    const QTime time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                     static_cast<int>(now.tv_nsec / 1'000'000));
    return QDateTime(date, time, Qt::OffsetFromUTC, static_cast<int>(local.tm_gmtoff));
}

}

TDateTime Now()
{
    const TClockSource& source = ClockSource();
    return source ? source() : MachineNow();
}

qint64 LocalMSecs(const TDateTime& when)
{
    return when.toMSecsSinceEpoch() + qint64{when.offsetFromUtc()} * 1000;
}

TClockSource SetClockSource(TClockSource source)
{
    return std::exchange(ClockSource(), std::move(source));
}
