#pragma once
// A timer that calls OnTimer every Interval milliseconds while it is enabled,
// on the user-interface thread, inside the application's guard. It also
// fires during a modal showing and while an error box is open.
#include "platform/system/Classes.h"

#include <QTimer>

// Where a timer's ticks fall: Interval apart from the moment it was started,
// or just after each multiple of Interval on the wall clock (Now), so that a
// one-second timer fires on the second and its phase never drifts.
enum class TTimerPhase { FromStart, WallClock };

class TTimer final : public TObject {
public:
    TTimer();

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Milliseconds; 0 stops the timer. The platform's default is 1000.
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned interval);
    void SetPhase(TTimerPhase phase);
    // The timer runs only while a handler is set.
    void SetOnTimer(TNotifyEvent handler);

    // Runs OnTimer as one tick does (tools drive the clock with it).
    void Tick();

    // Milliseconds from the wall-clock instant `msecsSinceEpoch` to just after
    // the next multiple of `interval`: 1 to `interval`, never 0.
    static int DelayToNextMultiple(long long msecsSinceEpoch, unsigned interval);

private:
    void Update();
    void Fired();

    QTimer FTimer;
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TTimerPhase FPhase = TTimerPhase::FromStart;
    TNotifyEvent FOnTimer;
};
