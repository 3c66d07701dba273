// Each neighbourhood effect at its heaviest setting on a 1920 x 1080
// picture: the routine on a fresh copy of the original, and the whole
// setter of a control (the routine and the per-pixel rebuild).
#include "BenchPictures.h"
#include "OrImage/NeighbourhoodEffects.h"
#include "OrImage/TOrImage.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// The picture is made once, outside the timed loop. The effect gets the untouched original beside
// the copy because TileBitmap reads one and writes the other; the remaining effects work in place
// and ignore the first argument.
void Effect(benchmark::State& state, const std::function<void(const TBitmap&, TBitmap&)>& apply)
{
    const TBitmap original = PhotoLikePicture(1920, 1080);
    for (auto _ : state) {
        // A new copy at every iteration, since an effect that works in place would otherwise run
        // on its own last result. The copying is inside the timed loop, so each figure includes
        // it.
        TBitmap copy;
        copy.AssignBitmap(original);
        apply(original, copy);
        benchmark::DoNotOptimize(copy.ScanLine(0));
    }
}

void Emboss(benchmark::State& state)
{
    Effect(state, [](const TBitmap&, TBitmap& b) { EmbossBitmap(b); });
}
void Mosaic50(benchmark::State& state)
{
    Effect(state, [](const TBitmap&, TBitmap& b) { MosaicBitmap(b, 50); });
}
// One pass of what GaussianBlur50 repeats, so the two figures can be read against each other.
void SplitBlur3(benchmark::State& state)
{
    Effect(state, [](const TBitmap&, TBitmap& b) { SplitBlurBitmap(b, 3); });
}
void SplitBlur255(benchmark::State& state)
{
    Effect(state, [](const TBitmap&, TBitmap& b) { SplitBlurBitmap(b, 255); });
}

void GaussianBlur50(benchmark::State& state)
{
    Effect(state, [](const TBitmap&, TBitmap& b) {
        // Passes 0 to 50, so 51 in all, each blurring the result of the one before.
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

void Trace10(benchmark::State& state)
{
    Effect(state, [](const TBitmap&, TBitmap& b) { TraceBitmap(b, 10); });
}

void Tile17(benchmark::State& state)
{
    Effect(state, [](const TBitmap& original, TBitmap& b) {
        // The copy has the original's size, so one layout serves both; working it out is part of
        // the time.
        const TTileLayout layout = TileLayout(17, b.Width(), b.Height());
        TileBitmap(original, b, layout.TileWidth, layout.TileHeight);
    });
}

// The whole setter on a control: the effect, then the per-pixel rebuild.
void Setter(benchmark::State& state, void (*set)(TOrImage&))
{
    // Declared before the control, so it is destroyed after it. The picture is handed over before
    // the timing, which leaves only the setter's calls in the loop.
    const TBitmap original = PhotoLikePicture(1920, 1080);
    TOrImage image;
    image.PictureOriginal().SetGraphic(&original);
    for (auto _ : state)
        set(image);
}

} // namespace

// These lambdas must capture nothing: only then do they convert to the plain function pointer that
// Setter takes.
BENCHMARK_CAPTURE(Setter, PicEmboss, [](TOrImage& i) { i.SetPicEmboss(true); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setter, PicMosaic50, [](TOrImage& i) { i.SetPicMosaic(50); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setter, PicSplitBlur3, [](TOrImage& i) { i.SetPicSplitBlur(3); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setter, PicGaussianBlur50, [](TOrImage& i) {
    i.SetPicGaussianBlur(50);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setter, PicAntiAlias50, [](TOrImage& i) { i.SetPicAntiAlias(50); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setter, PicTrace10, [](TOrImage& i) { i.SetPicTrace(10); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setter, PicTile17, [](TOrImage& i) { i.SetPicTile(17); })->Unit(benchmark::kMillisecond);
// Colour noise is timed through its setter alone; no routine above stands beside it.
BENCHMARK_CAPTURE(Setter, PicColorNoise100, [](TOrImage& i) {
    i.SetPicColorNoise(100);
})->Unit(benchmark::kMillisecond);

BENCHMARK(Emboss)->Unit(benchmark::kMillisecond);
BENCHMARK(Mosaic50)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitBlur3)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitBlur255)->Unit(benchmark::kMillisecond);
BENCHMARK(GaussianBlur50)->Unit(benchmark::kMillisecond);
BENCHMARK(AntiAlias50)->Unit(benchmark::kMillisecond);
BENCHMARK(Trace10)->Unit(benchmark::kMillisecond);
BENCHMARK(Tile17)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
