/*
 * Moves slow library set-up onto threads that run beside the start-up.
 */
#include "platform/forms/StartUpWork.h"

#include <QApplication>
#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

std::unique_ptr<QApplication> TStartUpWork::MakeQtApplication(int& argc, char** argv)
{
    std::thread fonts([] { FcInit(); });
    auto application = std::make_unique<QApplication>(argc, argv);
    fonts.join();
    return application;
}

void TStartUpWork::ConnectSessionBus()
{
    FSessionBus = std::thread([] { QDBusConnection::sessionBus(); });
}

void TStartUpWork::Finish()
{
    // Not joinable if never started or already joined, so the destructor can repeat an explicit
    // call.
    if (FSessionBus.joinable())
        FSessionBus.join();
}
