#include "app/CommandLine.h"
#include "app/CompositionDump.h"
#include "app/EndSignals.h"
#include "app/Say.h"
#include "app/SingleClock.h"
#include "app/StartUp.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/system/Translations.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtGlobal>

#include <cstdio>

int main(int argc, char** argv)
{
    // The translations are named after the program, also before the
    // application object that is named so is made.
    QCoreApplication::setApplicationName(QStringLiteral("krugo"));
    if (const std::optional<int> status = RunCommandLine(argc, argv))
        return *status;
    // Without a display Qt's xcb platform aborts with a core dump and advice
    // to reinstall; say what is missing instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        Say(stderr,
            Translated("main",
                       "no X display (DISPLAY is not set): the clock needs an X11 session, or "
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
    // pool, each thread staying with a stack and a malloc arena of its own;
    // the clock's pictures are too small to gain anything from more than one.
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
