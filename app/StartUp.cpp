#include "app/StartUp.h"

#include "about_box/TF3.h"
#include "clock_window/TF1.h"
#include "platform/forms/TApplication.h"
#include "settings_dialog/TF2.h"

void CreateForms(TApplication& application)
{
    application.CreateForm(F1);
    application.CreateForm(F2);
    application.CreateForm(F3);
    // The clock window's menu opens the dialogs; it knows them only so.
    if (F1) {
        F1->ShowSettings = [] {
            if (F2)
                F2->ShowModal();
        };
        F1->ShowAbout = [] {
            if (F3)
                F3->ShowModal();
        };
    }
}
