/*
 * Answers every question about the present time from a replaceable source function if one is set,
 * and otherwise from the machine's real-time clock. The machine's reading is given the zone offset
 * that the C library reports for that instant.
 */
#include "platform/system/Now.h"

#include <ctime>
#include <utility>

namespace {

TClockSource& ClockSource()
{
    static TClockSource source;
    return source;
}

TDateTime MachineNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    if (!LocalTime(now.tv_sec, local))
        return QDateTime::currentDateTime();
    // A leap second reads as the last second of its minute.
    const qint64 leap = local.tm_sec > 59 ? local.tm_sec - 59 : 0;
    // With tm_sec at 60, `leap` is 1 and the time steps back to second 59, keeping its
    // milliseconds.
    const qint64 ms = (qint64{now.tv_sec} - leap) * 1000 + now.tv_nsec / 1'000'000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, static_cast<int>(local.tm_gmtoff));
}

}

bool LocalTime(time_t utc, tm& local)
{
    thread_local long long zoneMinute = -1;
    const auto seconds = static_cast<long long>(utc);
    // Rounds down before 1970 too: -61 seconds gives minute -2, where plain division gives -1.
    const long long minute = seconds / 60 - (seconds % 60 < 0 ? 1 : 0);
    if (minute != zoneMinute) {
        zoneMinute = minute;
        tzset();
    }
    return localtime_r(&utc, &local) != nullptr;
}

TDateTime Now()
{
    const TClockSource& source = ClockSource();
    return source ? source() : MachineNow();
}

qint64 NowMSecsSinceEpoch()
{
    if (const TClockSource& source = ClockSource())
        return source().toMSecsSinceEpoch();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

qint64 LocalMSecs(const TDateTime& when)
{
    // At 00:00 UTC on 1970-01-01 a clock three hours ahead gives 10,800,000.
    return when.toMSecsSinceEpoch() + qint64{when.offsetFromUtc()} * 1000;
}

TClockSource SetClockSource(TClockSource source)
{
    return std::exchange(ClockSource(), std::move(source));
}
