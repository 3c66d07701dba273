#include "app/CommandLine.h"
#include "app/SingleClock.h"
#include "app/CompositionDump.h"
#include "app/Say.h"
#include "app/EndSignals.h"
#include "app/StartUp.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/system/Translations.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtGlobal>

#include <cstdio>
#include <malloc.h>

int main(int argc, char** argv)
{
    // glibc gives every thread that allocates an arena of its own, whose
    // pages stay after the thread ends (the start-up's font worker, Qt's
    // event reader and pool thread): the later threads share the main
    // thread's and the font worker's. Sharing one arena with the main
    // thread, the worker and it waited for each other's lock all through
    // the start-up, and the clock painted 0.7 ms later; one arena for all
    // keeps 36 kB less after the settings dialog.
    mallopt(M_ARENA_MAX, 2);
    // The translations are named after the program, also before the
    // application object that is named so is made.
    QCoreApplication::setApplicationName(QStringLiteral("krugo"));
    if (const std::optional<int> status = RunCommandLine(argc, argv))
        return *status;
    // Without a display Qt's xcb platform aborts with a core dump and advice
    // to reinstall; say what is missing instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        Say(stderr, Translated("main", "no X display (DISPLAY is not set): the clock needs an X11 session, or "
                                       "XWayland in a Wayland session"));
        return 1;
    }
    TSingleClock session;
    if (const TSingleClock::TClaim claim = session.Claim(); claim != TSingleClock::TClaim::First)
        return claim == TSingleClock::TClaim::Forwarded ? 0 : 1;
    ChooseWindowSystem();
    TApplication application = [&] {
        const TDisplayFailureReport report;
        return TApplication(argc, argv);
    }();
    // Qt's raster engine draws a large picture in bands on its global thread
    // pool. Showing the settings dialog started six threads that way, each
    // staying 30 s with a stack and a malloc arena of its own (170 kB); the
    // clock's pictures are too small to gain anything from more than one.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    CreateForms(application);
    // A session's end, a closed terminal and Ctrl+C close the clock as its
    // menu's "Закрыть" does, which stores its place.
    const TEndSignals endSignals([&application] {
        if (TForm* clock = application.MainForm())
            application.Guard([clock] { clock->Close(); });
    });
    session.Listen([&application] {
        if (TForm* clock = application.MainForm())
            application.Guard([clock] { BringForward(*clock); });
    });
    InstallCompositionDump();
    return application.Run();
}
