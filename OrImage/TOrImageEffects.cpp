// The effect pipeline of TOrImage and the setters of its effect properties.
// Every setter limits and stores its value and rebuilds at once; the noise
// and neighbourhood setters also rebuild or drop their cached layer, which
// ApplyEffects then reuses until something drops it.
#include "OrImage/TOrImage.h"

#include "OrImage/EffectMath.h"
#include "OrImage/NeighbourhoodEffects.h"
#include "OrImage/NoiseLayers.h"
#include "OrImage/PixelPipeline.h"

#include <algorithm>
#include <optional>

namespace {

TBitmap* AsBitmap(TPicture& picture)
{
    return dynamic_cast<TBitmap*>(picture.Graphic());
}

// On a screen of a scale above 1 the same pass runs over the source's
// pictures at that scale (TBitmap::SetScaledImage): a built-in background
// drawn at the scale, a user's picture scaled smoothly from its file. The
// working picture then shows the effects at the screen's pixels. The noise
// layer goes along pixel by pixel, each a block at the scale. A source
// without a picture for its present pixels (a neighbourhood effect's bitmap)
// makes none, and the working picture is shown by the nearest pixel.
void RunScaledPixelPasses(const TPixelEffects& effects, const TBitmap& source, const TBitmap* noise, TBitmap& working)
{
    for (const double scale : source.Scales()) {
        const QImage* scaled = source.ScaledImage(scale);
        if (!scaled)
            continue;
        TBitmap in;
        in.SetImage(scaled->convertToFormat(StorageFormat(pf24bit)), pf24bit);
        TBitmap out = in;
        std::optional<TBitmap> scaledNoise;
        if (noise) {
            scaledNoise.emplace();
            scaledNoise->SetImage(
                noise->Image().scaled(ScaledLength(noise->Width(), scale), ScaledLength(noise->Height(), scale)),
                pf24bit);
        }
        RunPixelPass(effects, in, scaledNoise ? &*scaledNoise : nullptr, out);
        // A pass that changed nothing (the frame's, the face's) shares the
        // source's pixels, as the working picture at 1 x does.
        const bool unchanged = out.Image().constBits() == in.Image().constBits();
        working.SetScaledImage(scale, unchanged ? *scaled : out.Image());
    }
}

} // namespace

void TOrImage::ApplyEffects()
{
    // 1. Nothing to do without two bitmaps.
    if (!AsBitmap(*FPictureOriginal) || !AsBitmap(*FPicture))
        return;

    // 2. The noise layer on demand: each setter ends with its own (nested) rebuild.
    if (FEffects.ColorNoise > 0 && !FNoiseBitmap)
        SetPicColorNoise(FEffects.ColorNoise);
    if (FEffects.MonoNoise > 0 && !FNoiseBitmap)
        SetPicMonoNoise(FEffects.MonoNoise);

    // 3. The source: the active neighbourhood effect's bitmap, built on
    // demand, or the original. A setter that reduced its value to 0 leaves
    // no effect bitmap, and the original is used.
    const bool effectOn = NeighbourhoodEffectOn();
    if (effectOn && !FEffectBitmap)
        RebuildNeighbourhoodEffect();

    // The nested rebuilds above leave both pictures in place, but a handler
    // they reached may not have: look again.
    const TBitmap* original = AsBitmap(*FPictureOriginal);
    TBitmap* working = AsBitmap(*FPicture);
    if (!original || !working)
        return;
    const TBitmap* source = NeighbourhoodEffectOn() && FEffectBitmap ? FEffectBitmap.get() : original;

    // 4. The per-pixel pass, row by row. The rows are written directly, which
    // raises no change notification. A working bitmap that a user of the
    // control replaced by one of another format is brought to 24 bits first.
    working->SetPixelFormat(pf24bit);
    RunPixelPass(FEffects, *source, FNoiseBitmap.get(), *working);
    if (source->HasScaledImages())
        RunScaledPixelPasses(FEffects, *source, FNoiseBitmap.get(), *working);

    // 5. Show it at once.
    Repaint();
}

// The per-pixel properties: limit, store, rebuild.

void TOrImage::SetPicBrightness(int value)
{
    FEffects.Brightness = std::clamp(value, -255, 255);
    ApplyEffects();
}

void TOrImage::SetPicContrast(int value)
{
    FEffects.Contrast = std::max(value, -255);
    ApplyEffects();
}

void TOrImage::SetPicGrayScale(bool value)
{
    FEffects.GrayScale = value;
    ApplyEffects();
}

void TOrImage::SetPicLightness(int value)
{
    FEffects.Lightness = std::min(value, 255);
    ApplyEffects();
}

void TOrImage::SetPicDarkness(int value)
{
    FEffects.Darkness = std::min(value, 255);
    ApplyEffects();
}

void TOrImage::SetPicSaturation(int value)
{
    FEffects.Saturation = std::max(value, -255);
    ApplyEffects();
}

void TOrImage::SetPicSplitlight(int value)
{
    FEffects.Splitlight = std::clamp(value, 0, 10);
    ApplyEffects();
}

void TOrImage::SetPicInvert(bool value)
{
    FEffects.Invert = value;
    ApplyEffects();
}

// Posterize and solarize exclude each other.

void TOrImage::SetPicPosterize(int value)
{
    FEffects.Posterize = std::max(value, 0);
    FEffects.Solorize = 0;
    ApplyEffects();
}

void TOrImage::SetPicSolorize(int value)
{
    FEffects.Solorize = std::clamp(value, 0, 255);
    FEffects.Posterize = 0;
    ApplyEffects();
}

// The noise layers: the two properties share one layer and exclude each other.

void TOrImage::SetPicColorNoise(int value)
{
    SetNoise(FEffects.ColorNoise, FEffects.MonoNoise, value, FillColorNoise);
}

void TOrImage::SetPicMonoNoise(int value)
{
    SetNoise(FEffects.MonoNoise, FEffects.ColorNoise, value, FillMonoNoise);
}

void TOrImage::SetNoise(int& amplitude, int& other, int value, void (*fill)(TBitmap&, int))
{
    amplitude = std::max(value, 0);
    other = 0;
    if (amplitude > 0 && FPictureOriginal->Graphic()) {
        // A new layer of the original's size; an existing one is reused.
        if (!FNoiseBitmap)
            FNoiseBitmap = std::make_unique<TBitmap>();
        FNoiseBitmap->SetPixelFormat(pf24bit);
        FNoiseBitmap->SetWidth(FPictureOriginal->Width());
        FNoiseBitmap->SetHeight(FPictureOriginal->Height());
        fill(*FNoiseBitmap, amplitude);
    } else {
        FNoiseBitmap.reset();
    }
    ApplyEffects();
}

// The neighbourhood effects: at most one is on. Each setter stores its
// limited value, switches the other six off, and builds the effect bitmap
// from the original (or drops it when off or without an original).

void TOrImage::SetPicEmboss(bool value)
{
    SwitchOffNeighbourhoodEffects();
    FEffects.Neighbourhood.Emboss = value;
    BuildEffectBitmap(FEffects.Neighbourhood.Emboss, [](TBitmap& bitmap) { EmbossBitmap(bitmap); });
    ApplyEffects();
}

void TOrImage::SetPicMosaic(int value)
{
    int stored = std::max(value, 0);
    if (stored > 0 && FPictureOriginal->Graphic())
        stored = IntMin(stored, IntMax(FPictureOriginal->Height(), FPictureOriginal->Width()));
    SwitchOffNeighbourhoodEffects();
    FEffects.Neighbourhood.Mosaic = stored;
    BuildEffectBitmap(FEffects.Neighbourhood.Mosaic > 0,
                      [this](TBitmap& bitmap) { MosaicBitmap(bitmap, FEffects.Neighbourhood.Mosaic); });
    ApplyEffects();
}

void TOrImage::SetPicSplitBlur(int value)
{
    SwitchOffNeighbourhoodEffects();
    FEffects.Neighbourhood.SplitBlur = std::clamp(value, 0, 255);
    BuildEffectBitmap(FEffects.Neighbourhood.SplitBlur > 0,
                      [this](TBitmap& bitmap) { SplitBlurBitmap(bitmap, FEffects.Neighbourhood.SplitBlur); });
    ApplyEffects();
}

void TOrImage::SetPicGaussianBlur(int value)
{
    SwitchOffNeighbourhoodEffects();
    FEffects.Neighbourhood.GaussianBlur = std::clamp(value, 0, 50);
    BuildEffectBitmap(FEffects.Neighbourhood.GaussianBlur > 0, [this](TBitmap& bitmap) {
        for (int pass = 0; pass <= FEffects.Neighbourhood.GaussianBlur; ++pass)
            SplitBlurBitmap(bitmap, 3);
    });
    ApplyEffects();
}

void TOrImage::SetPicAntiAlias(int value)
{
    SwitchOffNeighbourhoodEffects();
    FEffects.Neighbourhood.AntiAlias = std::clamp(value, 0, 50);
    BuildEffectBitmap(FEffects.Neighbourhood.AntiAlias > 0, [this](TBitmap& bitmap) {
        for (int pass = 0; pass < FEffects.Neighbourhood.AntiAlias; ++pass)
            AntiAliasRect(bitmap, 0, 0, bitmap.Width(), bitmap.Height());
    });
    ApplyEffects();
}

void TOrImage::SetPicTrace(int value)
{
    SwitchOffNeighbourhoodEffects();
    FEffects.Neighbourhood.Trace = std::clamp(value, 0, 10);
    BuildEffectBitmap(FEffects.Neighbourhood.Trace > 0,
                      [this](TBitmap& bitmap) { TraceBitmap(bitmap, FEffects.Neighbourhood.Trace); });
    ApplyEffects();
}

void TOrImage::SetPicTile(int value)
{
    // The tiles come from the original's size; without an original the
    // value is kept as written.
    TTileLayout layout = TileLayout(value, FPictureOriginal->Width(), FPictureOriginal->Height());
    if (value > 0 && !FPictureOriginal->Graphic())
        layout.Value = value;
    SwitchOffNeighbourhoodEffects();
    FEffects.Neighbourhood.Tile = layout.Value;
    // The effect bitmap holds the original's pixels when the tile is made from them.
    BuildEffectBitmap(FEffects.Neighbourhood.Tile > 0, [&](TBitmap& bitmap) {
        TileBitmap(TBitmap(bitmap), bitmap, layout.TileWidth, layout.TileHeight);
    });
    ApplyEffects();
}

void TOrImage::SwitchOffNeighbourhoodEffects()
{
    FEffects.Neighbourhood = {};
}

void TOrImage::BuildEffectBitmap(bool on, const std::function<void(TBitmap&)>& effect)
{
    if (!on || !FPictureOriginal->Graphic()) {
        FEffectBitmap.reset();
        return;
    }
    // Always from the original, never from an earlier result.
    if (!FEffectBitmap)
        FEffectBitmap = std::make_unique<TBitmap>();
    FEffectBitmap->Assign(FPictureOriginal->Graphic());
    FEffectBitmap->SetPixelFormat(pf24bit);
    effect(*FEffectBitmap);
}

bool TOrImage::NeighbourhoodEffectOn() const
{
    return FEffects.Neighbourhood.Emboss || FEffects.Neighbourhood.Mosaic > 0 || FEffects.Neighbourhood.SplitBlur > 0
        || FEffects.Neighbourhood.GaussianBlur > 0 || FEffects.Neighbourhood.AntiAlias > 0
        || FEffects.Neighbourhood.Trace > 0 || FEffects.Neighbourhood.Tile > 0;
}

void TOrImage::RebuildNeighbourhoodEffect()
{
    // The first effect that is on decides, in this order.
    if (FEffects.Neighbourhood.Emboss)
        SetPicEmboss(FEffects.Neighbourhood.Emboss);
    else if (FEffects.Neighbourhood.Mosaic > 0)
        SetPicMosaic(FEffects.Neighbourhood.Mosaic);
    else if (FEffects.Neighbourhood.SplitBlur > 0)
        SetPicSplitBlur(FEffects.Neighbourhood.SplitBlur);
    else if (FEffects.Neighbourhood.GaussianBlur > 0)
        SetPicGaussianBlur(FEffects.Neighbourhood.GaussianBlur);
    else if (FEffects.Neighbourhood.AntiAlias > 0)
        SetPicAntiAlias(FEffects.Neighbourhood.AntiAlias);
    else if (FEffects.Neighbourhood.Trace > 0)
        SetPicTrace(FEffects.Neighbourhood.Trace);
    else if (FEffects.Neighbourhood.Tile > 0)
        SetPicTile(FEffects.Neighbourhood.Tile);
}
