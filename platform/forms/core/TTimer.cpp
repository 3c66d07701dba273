#include "platform/forms/core/TTimer.h"

#include "platform/forms/core/TApplication.h"
#include "platform/system/Now.h"

#include <utility>

TTimer::TTimer()
{
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Fired(); });
}

void TTimer::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    Update();
}

void TTimer::SetInterval(unsigned interval)
{
    FInterval = interval;
    Update();
}

void TTimer::SetPhase(TTimerPhase phase)
{
    FPhase = phase;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    FOnTimer = std::move(handler);
    Update();
}

void TTimer::Tick()
{
    if (FOnTimer)
        Application->Guard([this] { FOnTimer(this); });
}

int TTimer::DelayToNextMultiple(long long msecsSinceEpoch, unsigned interval)
{
    const long long period = interval;
    long long into = msecsSinceEpoch % period;
    if (into < 0)
        into += period;
    // A reading of the clock is whole milliseconds, truncated: the instant is
    // somewhere in the millisecond read, so a wait of what is left of the
    // period ends at or just after the multiple, never before it.
    return static_cast<int>(period - into);
}

void TTimer::Fired()
{
    Tick();
    // Aimed again at the next multiple after every tick, from the clock as
    // it reads now: a late tick, a handler that took long or a clock that
    // was set do not carry over to the next tick. A handler that changed
    // the timer has started or stopped it already.
    if (FPhase == TTimerPhase::WallClock && !FTimer.isActive() && FEnabled && FInterval != 0 && FOnTimer)
        FTimer.start(DelayToNextMultiple(NowMSecsSinceEpoch(), FInterval));
}

void TTimer::Update()
{
    if (!FEnabled || FInterval == 0 || !FOnTimer) {
        FTimer.stop();
        return;
    }
    if (FPhase == TTimerPhase::WallClock) {
        // One wake-up a tick, none early: a coarse timer may fire a few
        // percent of its interval off the mark.
        FTimer.setTimerType(Qt::PreciseTimer);
        FTimer.setSingleShot(true);
        FTimer.start(DelayToNextMultiple(NowMSecsSinceEpoch(), FInterval));
    } else {
        FTimer.setTimerType(Qt::CoarseTimer);
        FTimer.setSingleShot(false);
        FTimer.start(static_cast<int>(FInterval));
    }
}
