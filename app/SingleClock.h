#pragma once
// One clock per session. The first clock of a user on an X display holds a
// lock on a file in the user's runtime folder (or a private folder of ours
// where there is none that will do), named after the display, for
// as long as it runs; the kernel lets go of it when the process ends, however
// it ends, so a killed clock never blocks the next start. Beside the lock the
// first clock listens on a local socket, through which a later start asks it
// to come forward before that start ends. The socket is a plain Unix one:
// Qt Network and the libraries it loads would slow every start-up for it.
#include <QPointer>
#include <QSocketNotifier>
#include <QString>

#include <functional>

class TForm;

class TSingleClock final {
public:
    enum class TClaim {
        First,     // this start is the session's clock
        Forwarded, // another clock runs and was brought forward
        Failed,    // another clock holds the lock but does not answer
    };

    TSingleClock();
    TSingleClock(const TSingleClock&) = delete;
    TSingleClock& operator=(const TSingleClock&) = delete;
    ~TSingleClock();

    // Before the application is made: takes the lock, or asks the clock that
    // holds it to come forward and says so on standard output.
    TClaim Claim();
    // Once the clock window exists: each later start runs `bringForward`.
    void Listen(std::function<void()> bringForward);

private:
    QString FLockPath;
    QString FSocketPath;
    int FLock = -1;
    int FListener = -1;
    // A child of the Qt application, which it goes with.
    QPointer<QSocketNotifier> FIncoming;
};

// Brings the clock window back to the user: ends the showing of the desktop,
// moves it whole onto the nearest screen when no screen shows a grip of it,
// and has the window manager raise and activate it (from minimised too).
void BringForward(TForm& form);
