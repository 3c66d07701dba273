#include "app/CommandLine.h"
#include "app/SingleClock.h"
#include "app/CompositionDump.h"
#include "app/StartUp.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = RunCommandLine(argc, argv))
        return *status;
    TSingleClock session;
    if (const TSingleClock::TClaim claim = session.Claim(); claim != TSingleClock::TClaim::First)
        return claim == TSingleClock::TClaim::Forwarded ? 0 : 1;
    ChooseWindowSystem();
    TApplication application(argc, argv);
    CreateForms(application);
    session.Listen([&application] {
        if (TForm* clock = application.MainForm())
            application.Guard([clock] { BringForward(*clock); });
    });
    InstallCompositionDump();
    return application.Run();
}
