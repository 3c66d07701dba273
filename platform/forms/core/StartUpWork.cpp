#include "platform/forms/core/StartUpWork.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <thread>

namespace {

// Linux puts a new thread on its creator's processor. There the worker waits
// until the main thread first blocks on a reply from the X server, then
// keeps the processor for a whole time slice (about 3 ms) while that reply
// waits: the two run one after the other. The worker may run on any other
// processor the program may use; with just one it stays where it is.
void RunBeside(std::thread& worker)
{
    cpu_set_t others;
    const int current = sched_getcpu();
    if (current < 0 || sched_getaffinity(0, sizeof others, &others) != 0)
        return;
    CPU_CLR(current, &others);
    if (CPU_COUNT(&others) > 0)
        pthread_setaffinity_np(worker.native_handle(), sizeof others, &others);
}

} // namespace

std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv)
{
    std::thread fonts([] { FcInit(); });
    RunBeside(fonts);
    auto application = std::make_unique<QApplication>(argc, argv);
    fonts.join();
    return application;
}
