#pragma once
// The work of the program's start-up that runs beside it on workers: the
// font configuration is read while the Qt application is made, and the
// session bus is connected while the forms are made. Each worker's result
// is handed over inside the library that uses it (fontconfig, Qt D-Bus); the
// program only waits for the first one, in MakeQtApplication.
#include <memory>
#include <thread>

class QApplication;

class TStartUpWork final {
public:
    TStartUpWork() = default;
    TStartUpWork(const TStartUpWork&) = delete;
    TStartUpWork& operator=(const TStartUpWork&) = delete;
    ~TStartUpWork() { Finish(); }

    // Makes the Qt application (the platform plugin is chosen by then) while
    // a worker reads the font configuration and caches, the longest single
    // step of the start-up, which the Qt application does not use. Returns
    // when both are done.
    static std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv);
    // Connects to the session bus on a worker: Qt's accessibility connects,
    // and waits for the connection, when the first window shows, and by
    // then the connection is there.
    void ConnectSessionBus();
    // Waits for the session bus worker; before the Qt application goes.
    void Finish();

private:
    std::thread FSessionBus;
};
