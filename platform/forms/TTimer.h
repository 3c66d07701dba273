#pragma once
// A timer that calls OnTimer every Interval milliseconds while it is enabled,
// on the user-interface thread, inside the application's guard. It also
// fires during a modal showing and while an error box is open.
#include "platform/system/Classes.h"

#include <QTimer>

class TTimer final : public TObject {
public:
    TTimer();

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Milliseconds; 0 stops the timer. The platform's default is 1000.
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned interval);
    // The timer runs only while a handler is set.
    void SetOnTimer(TNotifyEvent handler);

    // Runs OnTimer as one tick does (tools drive the clock with it).
    void Tick();

private:
    void Update();

    QTimer FTimer;
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
};
