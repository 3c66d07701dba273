/*
 * Draws pseudo-random bytes into a bitmap layer. FillLayer fixes the pixel order, and each byte
 * comes from Random, which advances the shared RandSeed, so the order of draws decides the
 * picture.
 */
#include "OrImage/NoiseLayers.h"

#include "OrImage/EffectMath.h"
#include "platform/graphics/TBitmap.h"

std::uint32_t RandSeed = 0;

int Random(int n)
{
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
    RandSeed = RandSeed * 134775813u + 1u;
    return static_cast<int>((std::uint64_t{RandSeed} * static_cast<std::uint32_t>(n)) >> 32);
}

int NoiseAmount(int n)
{
    // For n = 10 the draws 0..9 become -5..4 and clamp to 0..4, so six of ten give 0.
    return ClampByte(Random(n) - n / 2);
}

namespace {

// Visits every pixel of the layer, rows top to bottom, pixels left to right.
template <typename DrawPixel>
void FillLayer(TBitmap& layer, DrawPixel draw)
{
    layer.SetPixelFormat(pf24bit);
    const int width = layer.Width();
    for (int y = 0; width > 0 && y < layer.Height(); ++y) {
        std::uint8_t* row = layer.ScanLine(y);
        for (int x = 0; x < width; ++x)
            draw(row + 3 * x);
    }
}

std::uint8_t NoiseByte(int amplitude)
{
    return static_cast<std::uint8_t>(NoiseAmount(amplitude));
}

} // namespace

void FillColorNoise(TBitmap& layer, int amplitude)
{
    FillLayer(layer, [amplitude](std::uint8_t* pixel) {
        pixel[2] = NoiseByte(amplitude);
        pixel[1] = NoiseByte(amplitude);
        pixel[0] = NoiseByte(amplitude);
    });
}

void FillMonoNoise(TBitmap& layer, int amplitude)
{
    // One draw serves three channels, so the seed advances once per pixel.
    FillLayer(layer, [amplitude](std::uint8_t* pixel) { pixel[0] = pixel[1] = pixel[2] = NoiseByte(amplitude); });
}
