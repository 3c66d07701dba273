#include "app/CompositionDump.h"
#include "app/StartUp.h"
#include "platform/forms/TApplication.h"

int main(int argc, char** argv)
{
    // The window's shape, placement and move need X11; a Wayland desktop
    // runs the program through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    TApplication application(argc, argv, TTextCache::DefaultPath());
    CreateForms(application);
    InstallCompositionDump();
    return application.Run();
}
