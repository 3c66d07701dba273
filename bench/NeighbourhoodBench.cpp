// Each neighbourhood effect at its heaviest setting on a 1920 x 1080
// picture, as its setter runs it: a fresh copy of the original, then the routine.
#include "BenchPictures.h"
#include "OrImage/NeighbourhoodEffects.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

void Effect(benchmark::State& state, const std::function<void(const TBitmap&, TBitmap&)>& apply)
{
    const TBitmap original = PhotoLikePicture(1920, 1080);
    for (auto _ : state) {
        TBitmap copy;
        copy.AssignBitmap(original);
        apply(original, copy);
        benchmark::DoNotOptimize(copy.ScanLine(0));
    }
}

void Emboss(benchmark::State& state) { Effect(state, [](const TBitmap&, TBitmap& b) { EmbossBitmap(b); }); }
void Mosaic50(benchmark::State& state) { Effect(state, [](const TBitmap&, TBitmap& b) { MosaicBitmap(b, 50); }); }
void SplitBlur3(benchmark::State& state) { Effect(state, [](const TBitmap&, TBitmap& b) { SplitBlurBitmap(b, 3); }); }
void SplitBlur255(benchmark::State& state) { Effect(state, [](const TBitmap&, TBitmap& b) { SplitBlurBitmap(b, 255); }); }

void GaussianBlur50(benchmark::State& state)
{
    Effect(state, [](const TBitmap&, TBitmap& b) {
        for (int pass = 0; pass < 51; ++pass)
            SplitBlurBitmap(b, 3);
    });
}

void AntiAlias50(benchmark::State& state)
{
    Effect(state, [](const TBitmap&, TBitmap& b) {
        for (int pass = 0; pass < 50; ++pass)
            AntiAliasRect(b, 0, 0, b.Width(), b.Height());
    });
}

void Trace10(benchmark::State& state) { Effect(state, [](const TBitmap&, TBitmap& b) { TraceBitmap(b, 10); }); }

void Tile17(benchmark::State& state)
{
    Effect(state, [](const TBitmap& original, TBitmap& b) {
        const TTileLayout layout = TileLayout(17, b.Width(), b.Height());
        TileBitmap(original, b, layout.TileWidth, layout.TileHeight);
    });
}

} // namespace

BENCHMARK(Emboss)->Unit(benchmark::kMillisecond);
BENCHMARK(Mosaic50)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitBlur3)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitBlur255)->Unit(benchmark::kMillisecond);
BENCHMARK(GaussianBlur50)->Unit(benchmark::kMillisecond);
BENCHMARK(AntiAlias50)->Unit(benchmark::kMillisecond);
BENCHMARK(Trace10)->Unit(benchmark::kMillisecond);
BENCHMARK(Tile17)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
