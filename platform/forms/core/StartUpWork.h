#pragma once
// The work of the program's start-up that runs beside it: the font
// configuration is read on a worker while the Qt application is made.
#include <memory>

class QApplication;

// Makes the Qt application (the platform plugin is chosen by then) while a
// worker reads the font configuration and caches, the longest single step of
// the start-up, which the Qt application does not use. Returns when both are
// done; the configuration is fontconfig's current one from then on.
std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv);
