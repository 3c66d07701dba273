// The cost of a user's picture as the settings dialog loads it into the
// clock's background fon (192 x 190, painted transparent, only its shown
// part read): the process's peak resident memory after the load, and the
// median time of a brightness step on it. With --whole the whole picture is
// loaded instead, as a control that shows all of it would (the cost before
// pictures were cropped). With --none nothing is loaded: the peak of the
// same process with fon and no picture, the base the others are read
// against. One picture per process, so that the peak is the load's own;
// bench/picture-memory runs it.
//
//   bench_picture_load_memory [--whole] PICTURE | --none
// prints: peak_kb=... load_ms=... brightness_ms=... size=WxH
#include "OrImage/TOrImage.h"
#include "platform/graphics/TPicture.h"
#include "platform/system/Exceptions.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}

int main(int argc, char** argv)
{
    const bool whole = argc == 3 && std::strcmp(argv[1], "--whole") == 0;
    if (argc != 2 && !whole) {
        std::fprintf(stderr, "usage: %s [--whole] PICTURE | --none\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const std::string file = argv[argc - 1];
    TOrImage fon;
    fon.SetBounds(-4, -5, 192, 190);
    fon.SetTransparent(true);
    if (!whole && file == "--none") {
        std::printf("peak_kb=%ld\n", PeakKilobytes());
        return 0;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        if (whole)
            fon.PictureOriginal().LoadFromFile(file);
        else
            fon.PictureOriginal().LoadFromFile(file, TShownPart{fon.Width(), fon.Height()});
    } catch (const Exception& e) {
        std::printf("peak_kb=%ld load_ms=%.1f refused=\"%s\"\n", PeakKilobytes(), Milliseconds(started), e.what());
        return 0;
    }
    const double loadMs = Milliseconds(started);
    std::vector<double> steps;
    for (int i = 1; i <= 21; ++i) {
        const auto step = std::chrono::steady_clock::now();
        fon.SetPicBrightness(i % 2 ? 40 : -40);
        steps.push_back(Milliseconds(step));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    std::printf("peak_kb=%ld load_ms=%.1f brightness_ms=%.3f size=%dx%d\n", PeakKilobytes(), loadMs,
                steps[steps.size() / 2], fon.PictureOriginal().Width(), fon.PictureOriginal().Height());
    return 0;
}
