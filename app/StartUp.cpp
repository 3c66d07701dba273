#include "app/StartUp.h"

#include "about_box/TF3.h"
#include "app/Say.h"
#include "clock_window/TF1.h"
#include "platform/forms/core/TApplication.h"
#include "platform/system/SettingsPath.h"
#include "platform/system/Translations.h"
#include "resources/Art.h"
#include "settings_dialog/TF2.h"
#include "settings_store/TIniFile.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

void ChooseWindowSystem()
{
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (!asked.isEmpty() && asked != "xcb")
        Say(stderr,
            Translated("StartUp",
                       "runs on X11 (xcb; XWayland in a Wayland session) for its round shape, "
                       "place and move, not on QT_QPA_PLATFORM=%1")
                .arg(QString::fromLocal8Bit(asked)));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // WM_CLASS: Qt takes the instance name from the program file's name
    // unless told.
    qputenv("RESOURCE_NAME", "krugo");
}

namespace {
// Qt's messages while the application is made: shown once it is made, and
// dropped when it cannot be, as they only echo the failure.
QStringList HeldMessages;

void ReportDisplayFailure(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        HeldMessages.append(qFormatLogMessage(type, context, message));
        return;
    }
    Say(stderr,
        Translated("StartUp",
                   "cannot connect to the X display %1: the clock needs a running X11 session, "
                   "or XWayland in a Wayland session")
            .arg(qEnvironmentVariable("DISPLAY")));
    // Inside Qt's half-made application: end without running destructors.
    std::_Exit(1);
}
} // namespace

TDisplayFailureReport::TDisplayFailureReport()
{
    qInstallMessageHandler(ReportDisplayFailure);
}

TDisplayFailureReport::~TDisplayFailureReport()
{
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::exchange(HeldMessages, {}))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void CreateForms(TApplication& application)
{
    // A writer killed before its rename left its temporary file: it goes
    // now, not at the next write, which may be weeks away.
    RemoveStaleTemporaryFiles(SettingsFilePath());
    // A built-in background at a screen's scale is drawn while the clock
    // window is made.
    DrawSavedBackgroundAhead();
    // Window lists and Alt+Tab (IceWM's, xfwm4's) show the icon the window
    // carries in _NET_WM_ICON; without one they show a generic one.
    QIcon icon;
    for (ArtPicture size : {ArtPicture::Icon16, ArtPicture::Icon32, ArtPicture::Icon48})
        icon.addPixmap(QPixmap::fromImage(ArtImage(size)));
    QGuiApplication::setWindowIcon(icon);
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
#if QT_CONFIG(sessionmanager)
    // A session manager saves the session before it ends it, and may end it
    // without a signal that closes the clock: its place is stored now. The
    // clock comes back with the desktop through its autostart entry; a
    // session's restart would run it with "-session", which its command line
    // refuses.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        if (Application && F1)
            Application->Guard([] { F1->StoreMovedPosition(); });
    });
#endif
}
