// The per-pixel pass beside the plainest passes over the same bytes: a copy
// of each row (memcpy), the floor of reading and writing the picture, and
// one lookup table a byte, which is not that floor but several times slower
// than the copy: it loads and stores byte by byte where the copy moves whole
// vectors. bench/README.md has the figures.
#include "BenchPictures.h"
#include "OrImage/NoiseLayers.h"
#include "OrImage/PixelPipeline.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The library multiplies the pixel count by the iterations, divides by the time and inverts the
// rate, which gives seconds a pixel. A pass over 1920 x 1080 = 2073600 pixels in 2.0736 ms comes
// out as 1e-9, one nanosecond.
void SetPixels(benchmark::State& state)
{
    state.counters["ns/pixel"] = benchmark::Counter(static_cast<double>(state.range(0) * state.range(1)),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

void MemoryCopy(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const TBitmap source = PhotoLikePicture(w, h);
    TBitmap destination(w, h, pf24bit);
    for (auto _ : state) {
        // Row by row through ScanLine, 3 bytes a pixel: 5760 bytes for a width of 1920. Whatever
        // may lie between the rows is not copied.
        for (int y = 0; y < h; ++y)
            std::memcpy(destination.ScanLine(y), source.ScanLine(y), static_cast<std::size_t>(3 * w));
        // Makes the compiler take the written memory as used, so that it cannot drop the copies.
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}

void LookupTablePass(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const TBitmap source = PhotoLikePicture(w, h);
    TBitmap destination(w, h, pf24bit);
    std::array<std::uint8_t, 256> table{};
    // Inverts a byte, 0 to 255 and 200 to 55. One table serves all three channels, so the inner
    // loop counts bytes, not pixels.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(255 - i);
    for (auto _ : state) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* in = source.ScanLine(y);
            std::uint8_t* out = destination.ScanLine(y);
            for (int i = 0; i < 3 * w; ++i)
                out[i] = table[in[i]];
        }
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}

// Every iteration reads the same source and writes a separate destination, so no result feeds the
// next one and no fresh copy is needed.
void Pass(benchmark::State& state, const TPixelEffects& effects, bool noise)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const TBitmap source = PhotoLikePicture(w, h);
    TBitmap layer(w, h, pf24bit);
    // Filled before the timing, and also when noise is false; the flag only decides whether the
    // pass gets the layer or null.
    FillColorNoise(layer, 30);
    TBitmap destination(w, h, pf24bit);
    for (auto _ : state) {
        RunPixelPass(effects, source, noise ? &layer : nullptr, destination);
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}

TPixelEffects BrightnessContrastSaturation()
{
    TPixelEffects e;
    e.Brightness = 15;
    e.Contrast = 20;
    e.Saturation = 50;
    return e;
}

void BrightnessContrast(benchmark::State& state)
{
    // Starts from the shared settings and clears one, so that the difference from
    // BrightnessContrastSaturationPass is the cost of saturation.
    TPixelEffects e = BrightnessContrastSaturation();
    e.Saturation = 0;
    Pass(state, e, false);
}

void BrightnessContrastSaturationPass(benchmark::State& state)
{
    Pass(state, BrightnessContrastSaturation(), false);
}

// The same settings as the benchmark before it, so the difference is the cost of the noise layer.
void WithColourNoise(benchmark::State& state)
{
    Pass(state, BrightnessContrastSaturation(), true);
}

void GreyScale(benchmark::State& state)
{
    TPixelEffects e;
    e.GrayScale = true;
    e.Brightness = 10;
    Pass(state, e, false);
}

void Solarize(benchmark::State& state)
{
    TPixelEffects e;
    e.Solorize = 80;
    Pass(state, e, false);
}

// Width first, then height, the order in which the benchmarks read range(0) and range(1). The
// second picture has 12000000 pixels, nearly six times the first, so the time a pixel shows
// whether the cost grows with the size.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1920, 1080})->Args({4000, 3000})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(MemoryCopy)->Apply(Sizes);
BENCHMARK(LookupTablePass)->Apply(Sizes);
BENCHMARK(BrightnessContrast)->Apply(Sizes);
BENCHMARK(BrightnessContrastSaturationPass)->Apply(Sizes);
BENCHMARK(WithColourNoise)->Apply(Sizes);
BENCHMARK(GreyScale)->Apply(Sizes);
BENCHMARK(Solarize)->Apply(Sizes);

BENCHMARK_MAIN();
