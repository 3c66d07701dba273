#include "OrImageTool.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <iostream>

int main(int argc, char* argv[])
{
    // The picture loader's format plugins need the application object.
    QCoreApplication application(argc, argv);
    // One thread, as the tools it is compared with are run: Qt would
    // otherwise convert large pictures on several.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    return RunOrImage(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
