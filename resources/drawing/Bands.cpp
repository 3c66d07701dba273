/*
 * Hands every band but the first to std::async, paints that one itself, then waits for the others.
 */
#include "resources/drawing/Bands.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

void PaintInBands(int rows, const std::function<void(int first, int last)>& paint)
{
    // hardware_concurrency() may return 0, hence the lower bound.
    const int bands = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::future<void>> painting;
    // Shared bounds leave no gaps: 10 rows in 4 bands split at 2, 5 and 7.
    for (int band = 1; band < bands; ++band)
        painting.push_back(std::async(std::launch::async, paint, rows * band / bands, rows * (band + 1) / bands));
    paint(0, rows / bands);
    // get() also rethrows what a band threw.
    for (std::future<void>& band : painting)
        band.get();
}
