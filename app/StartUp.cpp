#include "app/StartUp.h"

#include "about_box/TF3.h"
#include "clock_window/TF1.h"
#include "platform/forms/TApplication.h"
#include "settings_dialog/TF2.h"

void CreateForms(TApplication& application)
{
    // The settings dialog's backgrounds are the largest picture to decode:
    // a worker decodes them while the clock is created, unless the program
    // started that before making the application.
    PrefetchBuiltInBackgrounds();
    application.CreateForm(F1);
    application.CreateForm(F2);
    application.CreateForm(F3);
}
