// The effect properties of TOrImage: limits, switching each other off, the
// life of the two cached layers, and the rebuild on demand.
#include "OrImage/TOrImage.h"

#include "OrImage/NeighbourhoodEffects.h"
#include "OrImage/NoiseLayers.h"
#include "OrImage/PixelPipeline.h"
#include "Pictures.h"
#include "tests/platform/controls/FakeControlHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Noise is drawn from the global RandSeed, so each test starts from seed 0 and puts it back for
// whatever runs next. The helpers read the control's pictures and rebuild what the working picture
// should hold from its own layers.
class OrImageEffects : public testing::Test {
protected:
    void SetUp() override { RandSeed = 0; }
    void TearDown() override { RandSeed = 0; }

    static void SetOriginal(TOrImage& image, const TBitmap& bitmap) { image.PictureOriginal().SetGraphic(&bitmap); }

    // Gives the control's own bitmap, not a copy, so it shows the state after the latest setter.
    static const TBitmap& Working(const TOrImage& image)
    {
        const auto* bitmap = dynamic_cast<const TBitmap*>(image.Picture().Graphic());
        EXPECT_NE(bitmap, nullptr);
        return *bitmap;
    }

    // What the working picture must hold: the per-pixel pass over the
    // cached effect bitmap (or the original) with the cached noise layer.
    static std::vector<std::uint8_t> ExpectedWorking(const TOrImage& image, const TPixelEffects& effects)
    {
        // Taking the layers from the control means this checks how they are combined, not whether
        // the blur or noise in them is right; other tests compare those with separately built
        // pictures.
        const TBitmap* source = image.EffectBitmap();
        if (!source)
            source = dynamic_cast<const TBitmap*>(image.PictureOriginal().Graphic());
        TBitmap expected(source->Width(), source->Height(), pf24bit);
        RunPixelPass(effects, *source, image.NoiseBitmap(), expected);
        return PixelBytes(expected);
    }

    // The pixels' identity: it changes whenever the bitmap's rows are written.
    static qint64 Generation(const TBitmap* bitmap) { return bitmap ? bitmap->Image().cacheKey() : 0; }

    // The limits expected for mosaic and tile depend on this 20 x 10 size.
    const TBitmap FOriginal = RandomPicture(20, 10, 11);
};

// Every effect property by name, its setter, and its value read back as an integer.
struct Property {
    std::string Name;
    // Everything passes as int, so for the bool properties any value but 0 means on and reads back
    // as 1.
    std::function<void(TOrImage&, int)> Set;
    std::function<int(const TOrImage&)> Get;
};

// The one name yields the text used for lookup, the setter with Set in front, and the getter, so
// the three cannot drift apart.
#define KRUGO_PROPERTY(Name, Type)                                                                                     \
    Property                                                                                                           \
    {                                                                                                                  \
#Name,                                                                                                         \
            [](TOrImage & i,                                                                                           \
               int v) { i.Set##Name(static_cast<Type>(v)); },                                                          \
                                                           [](const TOrImage&                                          \
                                                                  i) { return static_cast<int>(i.Name()); }            \
    }

// The list is built on the first call and then shared, which avoids depending on the order in
// which globals are initialised.
const std::vector<Property>& Properties()
{
    static const std::vector<Property> properties{
        KRUGO_PROPERTY(PicBrightness, int),   KRUGO_PROPERTY(PicContrast, int),  KRUGO_PROPERTY(PicGrayScale, bool),
        KRUGO_PROPERTY(PicLightness, int),    KRUGO_PROPERTY(PicDarkness, int),  KRUGO_PROPERTY(PicSaturation, int),
        KRUGO_PROPERTY(PicSplitlight, int),   KRUGO_PROPERTY(PicInvert, bool),   KRUGO_PROPERTY(PicColorNoise, int),
        KRUGO_PROPERTY(PicMonoNoise, int),    KRUGO_PROPERTY(PicPosterize, int), KRUGO_PROPERTY(PicSolorize, int),
        KRUGO_PROPERTY(PicEmboss, bool),      KRUGO_PROPERTY(PicMosaic, int),    KRUGO_PROPERTY(PicSplitBlur, int),
        KRUGO_PROPERTY(PicGaussianBlur, int), KRUGO_PROPERTY(PicAntiAlias, int), KRUGO_PROPERTY(PicTrace, int),
        KRUGO_PROPERTY(PicTile, int)};
    return properties;
}

const Property& Find(const std::string& name)
{
    for (const Property& p : Properties())
        if (p.Name == name)
            return p;
    // A misspelt name ends the test with an error rather than silently checking nothing.
    throw std::invalid_argument(name);
}

// The group in which at most one effect is on at a time. Each entry must match a name in
// Properties(), since the tests look them up with Find.
const std::vector<std::string> NeighbourhoodNames{"PicEmboss",    "PicMosaic", "PicSplitBlur", "PicGaussianBlur",
                                                  "PicAntiAlias", "PicTrace",  "PicTile"};

} // namespace

TEST_F(OrImageEffects, EveryEffectAtZeroLeavesTheOriginal)
{
    TOrImage image;
    SetOriginal(image, FOriginal);
    EXPECT_EQ(PixelBytes(Working(image)), PixelBytes(FOriginal));
    // The zeros are written one after another to the same control, so a setter that leaves
    // anything behind also spoils the later checks.
    for (const Property& p : Properties()) {
        p.Set(image, 0);
        ASSERT_EQ(PixelBytes(Working(image)), PixelBytes(FOriginal)) << p.Name;
    }
    EXPECT_EQ(image.NoiseBitmap(), nullptr);
    EXPECT_EQ(image.EffectBitmap(), nullptr);
}

TEST_F(OrImageEffects, SettersLimitTheirValues)
{
    // Limits are not symmetric for every property: contrast is held at -255 below but keeps 5000,
    // whereas lightness is held at 255 above but keeps -900. Mosaic stops at 20 here, the longer
    // side of the original, and tile 3 becomes 2.
    struct Case {
        std::string Name;
        int Written;
        int Stored;
    };
    // On a 20 x 10 original.
    const std::vector<Case> cases{
        {"PicBrightness", 300, 255},
        {"PicBrightness", -300, -255},
        {"PicContrast", -1000, -255},
        {"PicContrast", 5000, 5000},
        {"PicLightness", 300, 255},
        {"PicLightness", -900, -900},
        {"PicDarkness", 256, 255},
        {"PicDarkness", -900, -900},
        {"PicSaturation", -256, -255},
        {"PicSaturation", 900, 900},
        {"PicSplitlight", 11, 10},
        {"PicSplitlight", -1, 0},
        {"PicPosterize", -5, 0},
        {"PicPosterize", 900, 900},
        {"PicSolorize", 300, 255},
        {"PicSolorize", -3, 0},
        {"PicColorNoise", -5, 0},
        {"PicColorNoise", 100000, 100000},
        {"PicMonoNoise", -1, 0},
        {"PicMosaic", 50, 20},
        {"PicMosaic", -2, 0},
        {"PicSplitBlur", 300, 255},
        {"PicSplitBlur", -1, 0},
        {"PicGaussianBlur", 51, 50},
        {"PicAntiAlias", 60, 50},
        {"PicTrace", 11, 10},
        {"PicTrace", -7, 0},
        {"PicTile", 1, 1},
        {"PicTile", 3, 2},
        {"PicTile", -3, 0},
    };
    for (const Case& c : cases) {
        // A fresh control for each case keeps values written earlier from playing a part. The
        // original goes in before the value, because the limits that depend on its size cannot
        // apply without it.
        TOrImage image;
        SetOriginal(image, FOriginal);
        Find(c.Name).Set(image, c.Written);
        EXPECT_EQ(Find(c.Name).Get(image), c.Stored) << c.Name << " " << c.Written;
    }
}

TEST_F(OrImageEffects, ExclusiveSettersSwitchEachOtherOff)
{
    TOrImage image;
    SetOriginal(image, FOriginal);
    image.SetPicPosterize(4);
    image.SetPicSolorize(9);
    EXPECT_EQ(image.PicPosterize(), 0);
    image.SetPicPosterize(4);
    EXPECT_EQ(image.PicSolorize(), 0);

    image.SetPicColorNoise(30);
    // Writing 0 to one noise setter still switches the other off, so no noise remains and the
    // layer is released.
    image.SetPicMonoNoise(0);
    EXPECT_EQ(image.PicColorNoise(), 0);
    EXPECT_EQ(image.NoiseBitmap(), nullptr);
    image.SetPicMonoNoise(30);
    // The same holds for a value that is limited to 0 first.
    image.SetPicColorNoise(-5);
    EXPECT_EQ(image.PicMonoNoise(), 0);
    EXPECT_EQ(image.PicColorNoise(), 0);
    EXPECT_EQ(image.NoiseBitmap(), nullptr);

    for (const std::string& name : NeighbourhoodNames) {
        // Any value written, off included, leaves at most the written one on.
        for (const std::string& other : NeighbourhoodNames) {
            // Covers every ordered pair, including an effect with itself: the first is switched
            // on, then 0 is written to the second, and the whole group must be off.
            Find(other).Set(image, 1);
            Find(name).Set(image, 0);
            for (const std::string& each : NeighbourhoodNames)
                EXPECT_EQ(Find(each).Get(image), 0) << other << " then " << name << " 0";
            EXPECT_EQ(image.EffectBitmap(), nullptr);
        }
        // The effect stays on into the next round, so switching over from a live one is tested as
        // well. For PicEmboss the 2 simply means true.
        Find(name).Set(image, 2);
        EXPECT_NE(image.EffectBitmap(), nullptr) << name;
    }
    image.SetPicEmboss(true);
    image.SetPicMosaic(5);
    EXPECT_FALSE(image.PicEmboss());
    EXPECT_EQ(image.PicMosaic(), 5);
}

TEST_F(OrImageEffects, ChangingAPerPixelEffectReusesTheCachedLayers)
{
    TOrImage image;
    SetOriginal(image, FOriginal);
    image.SetPicColorNoise(60);
    image.SetPicGaussianBlur(3);
    const TBitmap* effect = image.EffectBitmap();
    const TBitmap* noise = image.NoiseBitmap();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(noise, nullptr);
    // The pointer alone would miss a bitmap rewritten in place, so the pixels' key is recorded
    // too.
    const qint64 effectGeneration = Generation(effect);
    const qint64 noiseGeneration = Generation(noise);
    // Drawing noise moves the seed on, so an unchanged seed shows that no new noise was drawn.
    const std::uint32_t seed = RandSeed;

    TPixelEffects e;
    // Coming back to 40 after -40 must give the plain result for 40; brightness applied on top of
    // the previous working picture would pile up, and clamped channels could not be recovered.
    for (const int brightness : {40, -40, 40}) {
        image.SetPicBrightness(brightness);
        e.Brightness = brightness;
        EXPECT_EQ(image.EffectBitmap(), effect);
        EXPECT_EQ(Generation(image.EffectBitmap()), effectGeneration);
        EXPECT_EQ(Generation(image.NoiseBitmap()), noiseGeneration);
        EXPECT_EQ(RandSeed, seed);
        EXPECT_EQ(PixelBytes(Working(image)), ExpectedWorking(image, e));
    }
    const auto withBrightness = PixelBytes(Working(image));
    image.SetPicBrightness(40);
    EXPECT_EQ(PixelBytes(Working(image)), withBrightness);

    // Writing the same values again recomputes: a new noise pattern, a new blur.
    const auto pattern = PixelBytes(*image.NoiseBitmap());
    // The new pattern continues from the current seed, which is why the same value 60 gives
    // different noise.
    image.SetPicColorNoise(60);
    EXPECT_NE(RandSeed, seed);
    EXPECT_NE(PixelBytes(*image.NoiseBitmap()), pattern);
    image.SetPicGaussianBlur(3);
    EXPECT_NE(Generation(image.EffectBitmap()), effectGeneration);
    EXPECT_EQ(PixelBytes(Working(image)), ExpectedWorking(image, e));
}

TEST_F(OrImageEffects, NeighbourhoodEffectsBuildFromTheOriginal)
{
    TOrImage image;
    SetOriginal(image, FOriginal);
    image.SetPicGaussianBlur(1);
    // Gaussian blur 1 is expected to equal two split blurs of 3, each working in place on a copy
    // of the original.
    TBitmap twice = FOriginal;
    SplitBlurBitmap(twice, 3);
    SplitBlurBitmap(twice, 3);
    EXPECT_EQ(PixelBytes(Working(image)), PixelBytes(twice));

    // Again: from the original, not from the earlier result.
    image.SetPicGaussianBlur(1);
    // Building on the earlier result would amount to four blurs here.
    EXPECT_EQ(PixelBytes(Working(image)), PixelBytes(twice));

    // Contrast is written before the blur, yet the expected picture blurs first and applies
    // contrast afterwards: the order of the setter calls does not matter. Writing the split blur
    // also drops the Gaussian one, so a single blur is expected.
    image.SetPicContrast(50);
    image.SetPicSplitBlur(2);
    TBitmap split = FOriginal;
    SplitBlurBitmap(split, 2);
    TPixelEffects e;
    e.Contrast = 50;
    TBitmap expected(20, 10, pf24bit);
    RunPixelPass(e, split, nullptr, expected);
    EXPECT_EQ(PixelBytes(Working(image)), PixelBytes(expected));
}

TEST_F(OrImageEffects, ValuesWrittenWithoutAnOriginalApplyOnceOneArrives)
{
    TOrImage image;
    image.SetPicMosaic(500);
    image.SetPicMonoNoise(5);
    image.SetPicBrightness(10);
    // Without an original there is no size to limit by, so 500 is kept as written, and no layer or
    // working picture is built.
    EXPECT_EQ(image.PicMosaic(), 500);
    EXPECT_EQ(image.PicMonoNoise(), 5);
    EXPECT_EQ(image.NoiseBitmap(), nullptr);
    EXPECT_EQ(image.EffectBitmap(), nullptr);
    EXPECT_EQ(image.Picture().Graphic(), nullptr);

    SetOriginal(image, FOriginal);
    // The original's arrival limits the stored value to 20 and builds both layers in one go.
    EXPECT_EQ(image.PicMosaic(), 20);
    ASSERT_NE(image.NoiseBitmap(), nullptr);
    ASSERT_NE(image.EffectBitmap(), nullptr);
    EXPECT_EQ(image.NoiseBitmap()->Width(), 20);
    EXPECT_EQ(image.NoiseBitmap()->Height(), 10);
    TPixelEffects e;
    e.Brightness = 10;
    EXPECT_EQ(PixelBytes(Working(image)), ExpectedWorking(image, e));
    // A mosaic of 20 covers the whole 20 x 10 picture with one block, which takes the colour of
    // its top left pixel.
    EXPECT_EQ(PixelBytes(*image.EffectBitmap()), PixelBytes(SolidPicture(20, 10, PixelAt(FOriginal, 0, 0))));

    // A new original of another size drops both layers and gets its own.
    const std::uint32_t seed = RandSeed;
    const TBitmap other = RandomPicture(7, 30, 12);
    SetOriginal(image, other);
    // The value stays at the earlier limit; the 500 written at first does not come back.
    EXPECT_EQ(image.PicMosaic(), 20);
    EXPECT_NE(RandSeed, seed);
    ASSERT_NE(image.NoiseBitmap(), nullptr);
    EXPECT_EQ(image.NoiseBitmap()->Width(), 7);
    EXPECT_EQ(image.EffectBitmap()->Height(), 30);
    EXPECT_EQ(PixelBytes(Working(image)), ExpectedWorking(image, e));
}

TEST_F(OrImageEffects, TileOnASmallPictureSwitchesItselfOff)
{
    TOrImage image;
    image.SetPicTile(5);
    EXPECT_EQ(image.PicTile(), 5);
    image.SetPicInvert(true);
    const TBitmap small = RandomPicture(9, 8, 13);
    SetOriginal(image, small);
    // A 9 x 8 picture is too small for tiling, so the stored 5 turns into 0 and the pass runs on
    // the original itself, with the inversion still applied.
    EXPECT_EQ(image.PicTile(), 0);
    EXPECT_EQ(image.EffectBitmap(), nullptr);
    TPixelEffects e;
    e.Invert = true;
    EXPECT_EQ(PixelBytes(Working(image)), ExpectedWorking(image, e));

    // The side 177 is 3 * 59, so three tiles across are exactly 59 pixels wide.
    const TBitmap square = RandomPicture(177, 177, 14);
    SetOriginal(image, square);
    image.SetPicTile(3);
    TBitmap tile(59, 59, pf24bit);
    ResampleBitmap(square, tile);
    // The point (66, 148) lies in the second column and third row, at (7, 30) within its tile. The
    // inversion set earlier is still on, so it applies to the resampled pixel.
    EXPECT_EQ(PixelAt(Working(image), 59 + 7, 118 + 30), ApplyPixelSteps(e, PixelAt(tile, 7, 30), TRgb{}));
}

TEST_F(OrImageEffects, SameCallsDrawTheSameNoise)
{
    // The seed is reset inside the lambda, since the first run has moved it on, and each run uses
    // a new control so that no cached layer is carried over.
    auto run = [this] {
        RandSeed = 0;
        TOrImage image;
        SetOriginal(image, FOriginal);
        image.SetPicMonoNoise(80);
        image.SetPicBrightness(5);
        return PixelBytes(Working(image));
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    EXPECT_NE(first, PixelBytes(FOriginal));
}

TEST_F(OrImageEffects, WorkingPictureOfAnotherSizeIsWrittenWhereItOverlaps)
{
    TOrImage image;
    SetOriginal(image, FOriginal);
    // This replaces the working picture after the original was set, so its 5 x 40 size no longer
    // follows the original's 20 x 10.
    const TBitmap replaced = SolidPicture(5, 40, TRgb{});
    image.Picture().SetGraphic(&replaced);
    TPixelEffects e;
    e.Brightness = 1;
    image.SetPicBrightness(1);
    const TBitmap& working = Working(image);
    ASSERT_EQ(working.Width(), 5);
    ASSERT_EQ(working.Height(), 40);
    // The setter keeps the replaced bitmap's size and writes only the shared 5 x 10 pixels; from
    // row 10 down the black remains.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(PixelAt(working, x, y), y < 10 ? ApplyPixelSteps(e, PixelAt(FOriginal, x, y), TRgb{}) : TRgb{})
                << x << "," << y;
}

TEST_F(OrImageEffects, ASetterRepaintsOnceAndOnlyWithAnOriginal)
{
    TFakeControlHost host(40, 20);
    TOrImage image;
    image.SetParent(&host);
    // Attaching to the host may itself invalidate, and that must not count against the setter.
    host.Invalidated.clear();
    image.SetPicBrightness(10);
    EXPECT_EQ(host.Updates, 0);
    EXPECT_TRUE(host.Invalidated.empty());

    SetOriginal(image, FOriginal);
    // Setting the original repaints too, so both records are cleared before the setter being
    // measured.
    host.Invalidated.clear();
    host.Updates = 0;
    image.SetPicContrast(30);
    // One repaint at once; writing the rows raised no change notification.
    EXPECT_EQ(host.Updates, 1);
    EXPECT_EQ(host.Invalidated.size(), 1u);
    TPixelEffects e;
    // The brightness written before the original arrived is still in force and combines with the
    // new contrast.
    e.Brightness = 10;
    e.Contrast = 30;
    const TRgb expected = ApplyPixelSteps(e, PixelAt(FOriginal, 3, 2), TRgb{});
    EXPECT_EQ(host.Image().pixel(3, 2), qRgb(expected.R, expected.G, expected.B));
}

// On a scaled screen the original carries a picture of more pixels
// (TBitmap::SetScaledImage): the per-pixel effects run over it as well, so
// the working picture has them at the screen's pixels; the 1 x pixels are
// those of the pass without it. A neighbourhood effect, whose reach is in
// 1 x pixels, makes no scaled picture: the working picture is then shown by
// the nearest pixel.
TEST_F(OrImageEffects, PixelEffectsRunOverTheOriginalsPictureAtAScale)
{
    const TBitmap plain = RandomPicture(6, 4, 11);
    TBitmap original = plain;
    // The larger picture has random pixels of its own, so the result at scale 2 cannot be mistaken
    // for an enlargement of the 6 x 4 one.
    const TBitmap scaledPixels = RandomPicture(12, 8, 12);
    original.SetScaledImage(2, scaledPixels.Image());
    TOrImage image;
    // Holds the same 1 x pixels without a scaled picture and gets the same setter calls, so it
    // shows what the 1 x result must be.
    TOrImage reference;
    SetOriginal(image, original);
    SetOriginal(reference, plain);
    EXPECT_FALSE(Working(reference).HasScaledImages()) << "at 1 x nothing of it runs";

    TPixelEffects effects;
    effects.Brightness = 40;
    effects.Contrast = -30;
    effects.Saturation = 90;
    for (TOrImage* control : {&image, &reference}) {
        control->SetPicBrightness(effects.Brightness);
        control->SetPicContrast(effects.Contrast);
        control->SetPicSaturation(effects.Saturation);
    }
    EXPECT_EQ(PixelBytes(Working(image)), PixelBytes(Working(reference)));
    const QImage* scaled = Working(image).ScaledImage(2);
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(scaled->size(), QSize(12, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // The expectation comes straight from the 12 x 8 source pixels, with no noise.
            const TRgb expected = ApplyPixelSteps(effects, PixelAt(scaledPixels, x, y), {});
            const QRgb shown = scaled->pixel(x, y);
            ASSERT_EQ((TRgb{qRed(shown), qGreen(shown), qBlue(shown)}), expected) << x << "," << y;
        }

    image.SetPicGaussianBlur(2);
    // The blur drops the scaled picture that the per-pixel setters had produced.
    EXPECT_EQ(Working(image).ScaledImage(2), nullptr);
}
