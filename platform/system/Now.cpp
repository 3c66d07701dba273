#include "platform/system/Now.h"

#include <utility>

namespace {

TClockSource& ClockSource()
{
    static TClockSource source;
    return source;
}

}

TDateTime Now()
{
    const TClockSource& source = ClockSource();
    return source ? source() : QDateTime::currentDateTime();
}

TClockSource SetClockSource(TClockSource source)
{
    return std::exchange(ClockSource(), std::move(source));
}
