#pragma once
// The ends that a desktop asks of a running program by a signal: SIGTERM (a
// session manager at logout, a shutdown, kill), SIGHUP (the terminal closed)
// and SIGINT (Ctrl+C). Each becomes a call on the user-interface thread from
// the event loop: the handler only writes a byte to a pipe, which a socket
// notifier reads, as nothing else is safe inside a signal handler.
#include <QSocketNotifier>

#include <csignal>
#include <functional>
#include <memory>

class TEndSignals final {
public:
    // From now on each of the three signals runs `onEnd` from the event loop,
    // once for the signals that came since the loop last looked.
    explicit TEndSignals(std::function<void()> onEnd);
    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;
    // Gives the signals back their earlier actions.
    ~TEndSignals();

private:
    void Drain();

    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::function<void()> FOnEnd;
    struct sigaction FEarlier[3] = {};
};
