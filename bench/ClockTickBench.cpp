// One tick of the clock window's timer with the repaint that it causes, on
// the offscreen platform with a clock that advances one second a tick.
//
//   bench_clock_tick [benchmark options]   Google Benchmark: time per tick
//   bench_clock_tick --ticks N             N ticks in RunTicks (the function
//                                          that bench/clock-tick has callgrind
//                                          count), then the private memory at
//                                          the first tick and after the last
#include "app/StartUp.h"
#include "clock_window/TF1.h"
#include "platform/forms/core/TApplication.h"
#include "platform/system/Now.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The clock the window reads: every reading of a tick is the same second.
// A fixed offset from UTC, as the machine's clock reads (Now): a local-time
// QDateTime would look the zone up at every reading.
QDateTime Clock = QDateTime::fromString(QStringLiteral("2026-12-21T10:20:37"), Qt::ISODate).toOffsetFromUtc(3 * 3600);

// The clock window, started as the program starts it, shown offscreen.
class TClock {
public:
    TClock(int& argc, char** argv) : FApplication(argc, argv)
    {
        qputenv("XDG_CONFIG_HOME", FConfig.path().toUtf8());
        SetClockSource([] { return Clock; });
        CreateForms(FApplication);
        F1->Show();
        QCoreApplication::processEvents();
    }

private:
    QTemporaryDir FConfig;
    TApplication FApplication;
};

// One tick: the next second, the handler, then the paint that it asked for.
void Tick()
{
    Clock = Clock.addSecs(1);
    F1->T2->Tick();
    QCoreApplication::processEvents();
}

void ClockTick(benchmark::State& state)
{
    for (auto _ : state)
        Tick();
}
BENCHMARK(ClockTick);

long PrivateDirtyKb()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    long kb = -1;
    while (rollup >> key)
        if (key == "Private_Dirty:" && rollup >> kb)
            break;
    return kb;
}

// Not inlined, so that callgrind can count exactly their instructions: all
// the ticks, and apart the ticks that turn the minute (the ring's reset, the
// time's new digits) and the others. noipa: two functions of the same code
// would otherwise be folded into one.
[[gnu::noipa]] void MinuteTurnTick()
{
    Tick();
}

[[gnu::noipa]] void OrdinaryTick()
{
    Tick();
}

[[gnu::noinline]] void RunTicks(long n)
{
    for (long i = 0; i < n; ++i) {
        if (Clock.time().second() == 59)
            MinuteTurnTick();
        else
            OrdinaryTick();
    }
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--ticks") == 0) {
        const long n = std::stol(argv[2]);
        int qtArgc = 1;
        TClock clock(qtArgc, argv);
        // The first tick makes the time picture; memory counts from there.
        Tick();
        const long first = PrivateDirtyKb();
        RunTicks(n);
        const long last = PrivateDirtyKb();
        std::printf("ticks=%ld\nprivate_dirty_first_kb=%ld\nprivate_dirty_last_kb=%ld\n", n, first, last);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    TClock clock(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
