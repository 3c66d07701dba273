#include "app/StartUp.h"
#include "platform/forms/TApplication.h"

int main(int argc, char** argv)
{
    ChooseWindowSystem();
    TApplication application(argc, argv, TTextCache::DefaultPath());
    CreateForms(application);
    return application.Run();
}
