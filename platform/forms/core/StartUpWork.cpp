/*
 * Overlaps FcInit with the QApplication constructor, then joins before returning, as destroying a
 * joinable std::thread terminates the program.
 */
#include "platform/forms/core/StartUpWork.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <thread>

std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv)
{
    std::thread fonts([] { FcInit(); });
    auto application = std::make_unique<QApplication>(argc, argv);
    fonts.join();
    return application;
}
