#pragma once
// Runs the event loop until a condition holds or a time has passed.
#include <QCoreApplication>
#include <QElapsedTimer>

template <class Condition>
bool RunEventsUntil(Condition done, int milliseconds = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
