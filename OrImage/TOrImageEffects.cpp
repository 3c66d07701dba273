// The effect pipeline of TOrImage and the setters of its effect properties.
#include "OrImage/TOrImage.h"

#include <algorithm>
#include <cstring>

void TOrImage::ApplyEffects()
{
    const auto* source = dynamic_cast<const TBitmap*>(FPictureOriginal->Graphic());
    auto* target = dynamic_cast<TBitmap*>(FPicture->Graphic());
    if (!source || !target)
        return;
    // The rows are written directly, without a change notification of the
    // working picture; only what both bitmaps hold is copied.
    const int rows = std::min(source->Height(), target->Height());
    const int width = std::min(source->Width(), target->Width());
    const auto bytes = static_cast<std::size_t>(
        (std::int64_t{width} * std::min(source->Image().depth(), target->Image().depth()) + 7) / 8);
    for (int y = 0; y < rows && width > 0; ++y)
        std::memcpy(target->ScanLine(y), source->ScanLine(y), bytes);
    Repaint();
}

void TOrImage::SetPicBrightness(int value)
{
    FPicBrightness = value;
    ApplyEffects();
}

void TOrImage::SetPicContrast(int value)
{
    FPicContrast = value;
    ApplyEffects();
}

void TOrImage::SetPicGrayScale(bool value)
{
    FPicGrayScale = value;
    ApplyEffects();
}

void TOrImage::SetPicLightness(int value)
{
    FPicLightness = value;
    ApplyEffects();
}

void TOrImage::SetPicDarkness(int value)
{
    FPicDarkness = value;
    ApplyEffects();
}

void TOrImage::SetPicSaturation(int value)
{
    FPicSaturation = value;
    ApplyEffects();
}

void TOrImage::SetPicSplitlight(int value)
{
    FPicSplitlight = value;
    ApplyEffects();
}

void TOrImage::SetPicInvert(bool value)
{
    FPicInvert = value;
    ApplyEffects();
}

void TOrImage::SetPicColorNoise(int value)
{
    FPicColorNoise = value;
    ApplyEffects();
}

void TOrImage::SetPicMonoNoise(int value)
{
    FPicMonoNoise = value;
    ApplyEffects();
}

void TOrImage::SetPicPosterize(int value)
{
    FPicPosterize = value;
    ApplyEffects();
}

void TOrImage::SetPicSolorize(int value)
{
    FPicSolorize = value;
    ApplyEffects();
}

void TOrImage::SetPicEmboss(bool value)
{
    FPicEmboss = value;
    ApplyEffects();
}

void TOrImage::SetPicMosaic(int value)
{
    FPicMosaic = value;
    ApplyEffects();
}

void TOrImage::SetPicSplitBlur(int value)
{
    FPicSplitBlur = value;
    ApplyEffects();
}

void TOrImage::SetPicGaussianBlur(int value)
{
    FPicGaussianBlur = value;
    ApplyEffects();
}

void TOrImage::SetPicAntiAlias(int value)
{
    FPicAntiAlias = value;
    ApplyEffects();
}

void TOrImage::SetPicTrace(int value)
{
    FPicTrace = value;
    ApplyEffects();
}

void TOrImage::SetPicTile(int value)
{
    FPicTile = value;
    ApplyEffects();
}
