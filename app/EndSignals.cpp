/*
 * Turns three signals into calls of one callback from the event loop. The handler writes a byte to
 * a pipe; Drain empties it and runs the callback. One object may live at a time, as the handler
 * finds the pipe through a file-wide descriptor.
 */
#include "app/EndSignals.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int EndSignalNumbers[3] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's writing end, for the handler: one per process, as the signal's
// action is.
int SignalPipe = -1;

void NoteEndSignal(int)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: the byte may be dropped.
    [[maybe_unused]] const ssize_t written = write(SignalPipe, &byte, 1);
    errno = saved;
}

}

TEndSignals::TEndSignals(std::function<void()> onEnd) : FOnEnd(std::move(onEnd))
{
    Q_ASSERT(SignalPipe < 0);
    if (pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("krugo: no pipe for the end signals (%s): they end the program without closing the clock",
                 strerror(errno));
        return;
    }
    SignalPipe = FPipe[1];
    FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { Drain(); });
    struct sigaction action = {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(EndSignalNumbers[i], &action, &FEarlier[i]);
}

TEndSignals::~TEndSignals()
{
    if (SignalPipe < 0)
        return;
    // Restored before the pipe closes, so that no handler writes to a closed descriptor.
    for (int i = 0; i < 3; ++i)
        sigaction(EndSignalNumbers[i], &FEarlier[i], nullptr);
    FNotifier.reset();
    SignalPipe = -1;
    close(FPipe[0]);
    close(FPipe[1]);
}

void TEndSignals::Drain()
{
    char bytes[64];
    // Three waiting bytes are read together and give one call; the next read, non-blocking, fails
    // and ends the loop.
    while (read(FPipe[0], bytes, sizeof bytes) > 0) {
    }
    FOnEnd();
}
