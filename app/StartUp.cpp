#include "app/StartUp.h"

#include "about_box/TF3.h"
#include "clock_window/TF1.h"
#include "platform/forms/TApplication.h"
#include "settings_dialog/TF2.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

void ChooseWindowSystem()
{
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (!asked.isEmpty() && asked != "xcb")
        std::fprintf(stderr, "krugo: runs on X11 (xcb; XWayland in a Wayland session) for its round shape, place and "
                             "move, not on QT_QPA_PLATFORM=%s\n",
                     asked.constData());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // WM_CLASS: Qt takes the instance name from the program file's name
    // unless told.
    qputenv("RESOURCE_NAME", "krugo");
}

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
