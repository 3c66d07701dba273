/*
 * Runs a QTimer whose state follows from three stored values: each setter ends in Update, which
 * starts or stops it.
 */
#include "platform/forms/TTimer.h"

#include "platform/forms/TApplication.h"

#include <utility>

TTimer::TTimer()
{
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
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

void TTimer::Update()
{
    // Starting a running QTimer restarts it, so each setter call that passes here begins a full
    // interval anew.
    if (FEnabled && FInterval != 0 && FOnTimer)
        FTimer.start(static_cast<int>(FInterval));
    else
        FTimer.stop();
}
