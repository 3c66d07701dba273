#pragma once
// The per-pixel pass of the effect pipeline: source (the original or the
// cached neighbourhood effect) plus the optional noise layer, through the
// ten pixel steps, into the working bitmap.
#include "OrImage/Effects.h"

#include <array>
#include <cstdint>
#include <vector>

class TBitmap;

struct TRgb {
    int R = 0;
    int G = 0;
    int B = 0;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

// The pixel steps for one pixel, written out step by step: the reference the
// fast pass is tested against. noise holds the layer's bytes (0 without a layer).
TRgb ApplyPixelSteps(const TPixelEffects& effects, TRgb source, TRgb noise);

// Lookup tables of the pixel steps, built once per pass: every step that
// depends on one channel value alone, and the saturation, which depends on
// the channel and the pixel's mean. Sums that go beyond a byte are kept to
// -256..256, which still clamps the same after any later addend of 0..255.
struct TPixelTables {
    // Steps 1 (posterize) and 3 to 5 plus the brightness, for a channel
    // value after step 1's solarize: c' + k + l + d + brightness, unclamped.
    std::array<std::int16_t, 256> ChannelSum{};
    // Index sum + noise + 256: step 6's clamp and step 7's splitlight, and
    // the inversion when no grey or saturation step comes between.
    std::array<std::uint8_t, 768> AfterSum{};
    // AfterSum[ChannelSum[c] + 256]: the whole channel chain without noise.
    std::array<std::uint8_t, 256> Direct{};
    // Index 256 m + c: step 8's saturation of channel c in a pixel of mean m,
    // clamped, and step 9's inversion. Empty unless the saturation step runs.
    std::vector<std::uint8_t> SaturationByMean;
    // Step 9 on its own (after the grey of step 8): identity, or 255 - v.
    std::array<std::uint8_t, 256> Inversion{};
};

TPixelTables BuildPixelTables(const TPixelEffects& effects);

// Writes every pixel that the source, the destination and the noise layer
// (when given) all have: their common width and height, so that no bitmap
// is read or written outside. All three must be 24 bits per pixel; a pass
// over other formats writes nothing.
void RunPixelPass(const TPixelEffects& effects, const TBitmap& source, const TBitmap* noise, TBitmap& destination);
