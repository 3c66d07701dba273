#pragma once
// The program's start-up on the offscreen platform with a temporary settings
// folder and a clock that gives the readings a test chooses.
#include "app/StartUp.h"
#include "clock_window/TF1.h"
#include "platform/forms/core/TApplication.h"
#include "platform/system/Now.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>

// A local time from "YYYY-MM-DDTHH:MM:SS[.zzz]".
inline QDateTime At(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

class ClockFixture : public testing::Test {
protected:
    ClockFixture()
    {
        qputenv("XDG_CONFIG_HOME", FConfig.path().toUtf8());
        FPreviousClock = SetClockSource([this] { return Reading(); });
    }
    ~ClockFixture() override
    {
        FApplication.reset();
        SetClockSource(FPreviousClock);
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The clock gives these readings one by one, and then the last for good.
    void SetReadings(std::initializer_list<QDateTime> readings) { FReadings.assign(readings); }

    void StartUpAt(const QDateTime& when)
    {
        FApplication.reset();
        SetReadings({when});
        FApplication = std::make_unique<TApplication>();
        FApplication->SetExceptionHandler([this](const QString& message) { Shown << message; });
        CreateForms(*FApplication);
        ASSERT_NE(F1, nullptr);
    }

    // One tick of the clock window's timer, every reading of the clock at `when`.
    void TickAt(const QDateTime& when)
    {
        SetReadings({when});
        F1->T2->Tick();
    }

    QStringList Shown;

private:
    QDateTime Reading()
    {
        const QDateTime reading = FReadings.front();
        if (FReadings.size() > 1)
            FReadings.pop_front();
        return reading;
    }

    QTemporaryDir FConfig;
    TClockSource FPreviousClock;
    std::deque<QDateTime> FReadings{QDateTime::currentDateTime()};
    std::unique_ptr<TApplication> FApplication;
};
