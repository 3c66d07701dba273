// Every routine at several settings on pictures of every size from 0 x 0 to
// 12 x 12. Run under AddressSanitizer, this shows that no routine reads or
// writes outside a bitmap, however few neighbours a pixel has; in every
// build it checks that sizes and formats stay and that a one-colour picture
// keeps its colour where the effect promises it.
#include "OrImage/NeighbourhoodEffects.h"
#include "OrImage/NoiseLayers.h"
#include "OrImage/PixelPipeline.h"
#include "OrImage/TOrImage.h"

#include "Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// One effect with its settings already bound, so that the test can run them all in one loop. Name
// only serves the failure messages.
struct Routine {
    std::string Name;
    std::function<void(TBitmap&)> Apply;
    // False for an effect that changes even a flat picture, as embossing does by turning it grey.
    // Such a routine still runs on the solid picture, but the result is not compared.
    bool KeepsOneColour;
};

std::vector<Routine> Routines()
{
    std::vector<Routine> routines{
        {"emboss", [](TBitmap& b) { EmbossBitmap(b); }, false},
        {"trace 1", [](TBitmap& b) { TraceBitmap(b, 1); }, true},
        {"trace 3", [](TBitmap& b) { TraceBitmap(b, 3); }, true},
        {"anti-alias inside", [](TBitmap& b) { AntiAliasRect(b, 0, 0, b.Width(), b.Height()); }, true},
        {"anti-alias beyond", [](TBitmap& b) { AntiAliasRect(b, 20, -7, -3, 40); }, true},
        {"anti-alias one pixel", [](TBitmap& b) { AntiAliasRect(b, 1, 1, 1, 1); }, true},
    };
    // Blocks of 1 pixel, blocks that divide 12 evenly, blocks that do not, and blocks larger than
    // the whole picture.
    for (const int n : {1, 2, 3, 5, 12, 50})
        routines.push_back({"mosaic " + std::to_string(n), [n](TBitmap& b) { MosaicBitmap(b, n); }, true});
    // The largest side is 12, so 11, 12 and 13 lie around the distance at which no pixel has a
    // partner that far away any more.
    for (const int a : {0, 1, 2, 3, 5, 6, 11, 12, 13, 255})
        routines.push_back({"split blur " + std::to_string(a), [a](TBitmap& b) { SplitBlurBitmap(b, a); }, true});
    for (const int n : {1, 3, 17, 50})
        routines.push_back({"tile " + std::to_string(n),
                            [n](TBitmap& b) {
                                // A layout value of 0 means that the picture is too small to be
                                // tiled. The picture is then left as it is, and the checks still
                                // hold.
                                const TTileLayout layout = TileLayout(n, b.Width(), b.Height());
                                // The source is a copy because TileBitmap writes to its second
                                // argument while it still needs the untouched picture.
                                if (layout.Value > 0)
                                    TileBitmap(TBitmap(b), b, layout.TileWidth, layout.TileHeight);
                            },
                            true});
    for (const auto& size : {std::pair{1, 1}, std::pair{1, 7}, std::pair{5, 1}, std::pair{12, 12}, std::pair{13, 3}})
        routines.push_back({"resample into " + std::to_string(size.first) + "x" + std::to_string(size.second),
                            [w = size.first, h = size.second](TBitmap& b) {
                                // Here b is only read, and the target is dropped again; the entry
                                // is there for the accesses at the edges. Targets of one column,
                                // of one row, and larger than the source are all among the sizes.
                                TBitmap target(w, h, pf24bit);
                                ResampleBitmap(b, target);
                            },
                            true});
    return routines;
}

// There are 13 x 13 = 169 pairs, with the width running fastest, so that pair number i has width i
// % 13 and height i / 13.
std::vector<std::pair<int, int>> AllSizes()
{
    std::vector<std::pair<int, int>> sizes;
    for (int h = 0; h <= 12; ++h)
        for (int w = 0; w <= 12; ++w)
            sizes.emplace_back(w, h);
    return sizes;
}

} // namespace

TEST(EffectSizes, NeighbourhoodRoutinesStayInsideEveryPicture)
{
    const TRgb colour{90, 180, 45};
    for (const Routine& routine : Routines())
        for (const auto& [w, h] : AllSizes()) {
            // The seed depends on the size alone, so a failure comes back with the same pixels in
            // every run.
            TBitmap random = RandomPicture(w, h, static_cast<unsigned>(w * 13 + h));
            // The size is asked from the bitmap and not taken from w and h, so the check does not
            // depend on what a bitmap with an empty side reports.
            const int width = random.Width();
            const int height = random.Height();
            routine.Apply(random);
            ASSERT_EQ(random.Width(), width) << routine.Name;
            ASSERT_EQ(random.Height(), height) << routine.Name;
            ASSERT_EQ(random.PixelFormat(), pf24bit) << routine.Name;

            TBitmap solid = SolidPicture(w, h, colour);
            routine.Apply(solid);
            if (routine.KeepsOneColour) {
                EXPECT_EQ(PixelBytes(solid), PixelBytes(SolidPicture(w, h, colour)))
                    << routine.Name << " " << w << "x" << h;
            }
        }
}

TEST(EffectSizes, PixelPassAndNoiseStayInsideEveryPicture)
{
    // Two sets of effects share the work: this one combines the steps that shift or scale the
    // channels, the other grey, inversion and posterizing. A third, default set is added in the
    // loop.
    TPixelEffects busy;
    busy.Brightness = 12;
    busy.Contrast = 40;
    busy.Saturation = 70;
    busy.Splitlight = 2;
    busy.Solorize = 30;
    TPixelEffects grey;
    grey.GrayScale = true;
    grey.Invert = true;
    grey.Posterize = 7;
    const auto sizes = AllSizes();
    for (const auto& [w, h] : sizes) {
        const TBitmap source = RandomPicture(w, h, static_cast<unsigned>(w + 31 * h));
        TBitmap colourNoise(w, h, pf24bit);
        FillColorNoise(colourNoise, 40);
        TBitmap monoNoise(w, h, pf24bit);
        FillMonoNoise(monoNoise, 700);
        for (const TPixelEffects& e : {TPixelEffects{}, busy, grey})
            for (const TBitmap* noise : std::array<const TBitmap*, 3>{nullptr, &colourNoise, &monoNoise}) {
                TBitmap out(w, h, pf24bit);
                RunPixelPass(e, source, noise, out);
                // The pass over a whole bitmap has to give exactly what ApplyPixelSteps gives for
                // each pixel alone, so the two must be changed together.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(PixelAt(out, x, y),
                                  ApplyPixelSteps(e, PixelAt(source, x, y), noise ? PixelAt(*noise, x, y) : TRgb{}));
                // A destination of another size: only the common area is written.
                const auto& [ow, oh] = sizes[(w * 7 + h * 3) % sizes.size()];
                // The index formula picks a different shape without trying all pairs: 12 x 12
                // gives 84 + 36 = 120, which is the size 3 x 9. Other sources meet destinations
                // that are larger in one or both directions.
                TBitmap other(ow, oh, pf24bit);
                const int otherWidth = other.Width();
                RunPixelPass(e, source, noise, other);
                ASSERT_EQ(other.Width(), otherWidth);
            }
    }
}

TEST(EffectSizes, EverySetterOnEveryPictureSize)
{
    using TSetter = void (*)(TOrImage&, int);
    // Many values lie outside the useful range on purpose. Two thousand million still fits into an
    // int, but twice as much does not, so a setter that calculated with it before limiting it
    // could overflow.
    const std::vector<std::pair<TSetter, std::vector<int>>> setters{
        {[](TOrImage& i, int v) { i.SetPicBrightness(v); }, {-300, 40}},
        {[](TOrImage& i, int v) { i.SetPicContrast(v); }, {-255, 2000000000}},
        {[](TOrImage& i, int v) { i.SetPicGrayScale(v != 0); }, {1}},
        {[](TOrImage& i, int v) { i.SetPicLightness(v); }, {-2000000000, 128}},
        {[](TOrImage& i, int v) { i.SetPicDarkness(v); }, {-50, 255}},
        {[](TOrImage& i, int v) { i.SetPicSaturation(v); }, {-255, 2000000000}},
        {[](TOrImage& i, int v) { i.SetPicSplitlight(v); }, {3}},
        {[](TOrImage& i, int v) { i.SetPicInvert(v != 0); }, {1}},
        {[](TOrImage& i, int v) { i.SetPicColorNoise(v); }, {600, 5}},
        {[](TOrImage& i, int v) { i.SetPicMonoNoise(v); }, {2000000000}},
        {[](TOrImage& i, int v) { i.SetPicPosterize(v); }, {2000000000, 3}},
        {[](TOrImage& i, int v) { i.SetPicSolorize(v); }, {100}},
        {[](TOrImage& i, int v) { i.SetPicEmboss(v != 0); }, {1}},
        {[](TOrImage& i, int v) { i.SetPicMosaic(v); }, {3, 500}},
        {[](TOrImage& i, int v) { i.SetPicSplitBlur(v); }, {1, 255}},
        {[](TOrImage& i, int v) { i.SetPicGaussianBlur(v); }, {2}},
        {[](TOrImage& i, int v) { i.SetPicAntiAlias(v); }, {3}},
        {[](TOrImage& i, int v) { i.SetPicTrace(v); }, {2}},
        {[](TOrImage& i, int v) { i.SetPicTile(v); }, {1, 50}},
    };
    for (const auto& [w, h] : AllSizes()) {
        const TBitmap original = RandomPicture(w, h, static_cast<unsigned>(3 * w + h));
        // One control goes through the whole table without a reset in between, so the later
        // setters run while the earlier effects are still switched on.
        TOrImage image;
        image.PictureOriginal().SetGraphic(&original);
        for (const auto& [set, values] : setters)
            for (const int v : values) {
                set(image, v);
                // The pointer is fetched again after each call because a setter may put another
                // graphic into the working picture. Even for a 0 x 0 original there must be a
                // bitmap, not an empty picture.
                const auto* working = dynamic_cast<const TBitmap*>(image.Picture().Graphic());
                ASSERT_NE(working, nullptr);
                ASSERT_EQ(working->Width(), original.Width());
                ASSERT_EQ(working->Height(), original.Height());
                // There may be no effect bitmap, depending on the effects in use; if there is one,
                // it must have the original's width.
                if (const TBitmap* effect = image.EffectBitmap()) {
                    ASSERT_EQ(effect->Width(), original.Width());
                }
            }
        // After all the effects have piled up, a single reset has to bring back the original byte
        // for byte.
        image.ResetEffects();
        ASSERT_EQ(PixelBytes(*dynamic_cast<const TBitmap*>(image.Picture().Graphic())), PixelBytes(original));
    }
}
