/*
 * Runs the per-pixel effect steps over a bitmap: posterize or solarize, the channel sum with
 * optional noise, the splitlight curve, grey or saturation, then inversion. RunPixelPass folds
 * what it can into lookup tables once per call, picks one row function for the steps that are on,
 * and calls it for each row of the area the bitmaps share. The tables are only read while the rows
 * run. ApplyPixelSteps takes one colour through the same steps without the tables, so a change to
 * a formula or to the order has to be made in both.
 */
#include "OrImage/PixelPipeline.h"

#include "OrImage/EffectMath.h"
#include "platform/graphics/TBitmap.h"

#include <algorithm>

namespace {

// Sums beyond -256..256 clamp to a byte the same after adding 0..255.
constexpr std::int16_t ClampToTable(std::int64_t v)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -256, 256));
}

// Steps 3 to 6 for one channel value c left by step 1, with its noise byte.
int SumAndClamp(const TPixelEffects& e, std::int64_t c, int noise)
{
    // The sum is clamped once, at the end, so a large step up and a large step down can cancel.
    // With c = 200, Brightness 100 and Darkness 255 the result is 200 - 200 + 100 = 100; clamping
    // after the brightness would give 255 - 200 = 55.
    return ClampByte(c + noise + ContrastDelta(c, e.Contrast) + LightnessDelta(c, e.Lightness)
                     + DarknessDelta(c, e.Darkness) + e.Brightness);
}

int SplitlightRepeated(int v, int times)
{
    // v indexes a 256-entry curve, so it must already be a byte value; with times 0 it comes back
    // unchanged.
    for (int i = 0; i < times; ++i)
        v = SplitlightCurve()[v];
    return v;
}

enum class TColourStep { None, Grey, Saturation };

// One row of the pass. Which steps run is decided once per call by the
// template arguments; the body is table look-ups and integer arithmetic.
template <bool Solarize, bool Noise, TColourStep Colour>
void PassRow(const TPixelTables& t, int solarizeLimit, const std::uint8_t* src, const std::uint8_t* noise,
             std::uint8_t* dst, int width)
{
    // Table addresses in locals: a byte written to dst may alias anything,
    // which would make the compiler read them again for every pixel.
    const std::uint8_t* afterSum = t.AfterSum.data() + 256;
    const std::int16_t* channelSum = t.ChannelSum.data();
    const std::uint8_t* direct = t.Direct.data();
    const std::uint8_t* inversion = t.Inversion.data();
    const std::uint8_t* saturation = t.SaturationByMean.data();
    for (int x = 0; x < width; ++x, src += 3, dst += 3) {
        int b = src[0];
        int g = src[1];
        int r = src[2];
        if constexpr (Solarize) {
            // The mean is an integer division, so with a limit of 155 a pixel turns over once its
            // channels add up to 468. This needs all three source channels and therefore cannot be
            // part of a one-channel table.
            if ((r + g + b) / 3 > solarizeLimit) {
                b = 255 - b;
                g = 255 - g;
                r = 255 - r;
            }
        }
        if constexpr (Noise) {
            // afterSum points 256 entries into its table, so the index may run from -256 to 511. A
            // sum of 250 with noise 20 reads entry 270, which was built from the clamped value
            // 255.
            b = afterSum[channelSum[b] + noise[0]];
            g = afterSum[channelSum[g] + noise[1]];
            r = afterSum[channelSum[r] + noise[2]];
            noise += 3;
        } else {
            b = direct[b];
            g = direct[g];
            r = direct[r];
        }
        if constexpr (Colour == TColourStep::Grey) {
            // Inversion comes after the grey is formed; the tables used above leave it out
            // whenever a colour step runs.
            b = g = r = inversion[GreyValue(r, g, b)];
        } else if constexpr (Colour == TColourStep::Saturation) {
            // The mean is taken from the adjusted channels before any of them is replaced, and
            // selects the 256-byte row holding the result for every c.
            const std::uint8_t* byMean = saturation + 256 * ((r + g + b) / 3);
            b = byMean[b];
            g = byMean[g];
            r = byMean[r];
        }
        dst[0] = static_cast<std::uint8_t>(b);
        dst[1] = static_cast<std::uint8_t>(g);
        dst[2] = static_cast<std::uint8_t>(r);
    }
}

// With every step a function of one channel the row is one table over its bytes.
void DirectRow(const TPixelTables& t, int, const std::uint8_t* src, const std::uint8_t*, std::uint8_t* dst, int width)
{
    const std::uint8_t* table = t.Direct.data();
    const std::ptrdiff_t bytes = std::ptrdiff_t{3} * width;
    for (std::ptrdiff_t i = 0; i < bytes; ++i)
        dst[i] = table[src[i]];
}

using TRowPass = void (*)(const TPixelTables&, int, const std::uint8_t*, const std::uint8_t*, std::uint8_t*, int);

template <bool Solarize, bool Noise>
TRowPass ChooseColour(TColourStep colour)
{
    switch (colour) {
    case TColourStep::Grey:
        return PassRow<Solarize, Noise, TColourStep::Grey>;
    case TColourStep::Saturation:
        return PassRow<Solarize, Noise, TColourStep::Saturation>;
    case TColourStep::None:
        break;
    }
    // Solarizing and noise need more than the one source byte, so the single-table row is valid
    // only when both are off.
    if constexpr (!Solarize && !Noise)
        return DirectRow;
    else
        return PassRow<Solarize, Noise, TColourStep::None>;
}

// Turns the run-time switches into template arguments, so the choice is made once per pass and not
// once per pixel.
TRowPass ChooseRowPass(bool solarize, bool noise, TColourStep colour)
{
    if (solarize)
        return noise ? ChooseColour<true, true>(colour) : ChooseColour<true, false>(colour);
    return noise ? ChooseColour<false, true>(colour) : ChooseColour<false, false>(colour);
}

bool IsIdentity(const std::array<std::uint8_t, 256>& table)
{
    for (int c = 0; c < 256; ++c)
        if (table[c] != c)
            return false;
    return true;
}

TColourStep ColourStep(const TPixelEffects& e)
{
    // Grey takes precedence: with both set, the saturation setting has no effect.
    if (e.GrayScale)
        return TColourStep::Grey;
    return e.Saturation != 0 ? TColourStep::Saturation : TColourStep::None;
}

} // namespace

TRgb ApplyPixelSteps(const TPixelEffects& e, TRgb source, TRgb noise)
{
    std::int64_t c[3] = {source.R, source.G, source.B};
    const int n[3] = {noise.R, noise.G, noise.B};

    // Posterize takes precedence over Solorize; RunPixelPass applies the same rule when it sets
    // solarize.
    if (e.Posterize != 0) {
        for (std::int64_t& v : c)
            v = Posterize(static_cast<int>(v), e.Posterize);
    } else if (e.Solorize != 0) {
        if ((c[0] + c[1] + c[2]) / 3 > 255 - e.Solorize)
            for (std::int64_t& v : c)
                v = 255 - v;
    }

    int out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = SplitlightRepeated(SumAndClamp(e, c[i], n[i]), std::max(e.Splitlight, 0));

    if (e.GrayScale) {
        out[0] = out[1] = out[2] = GreyValueExtended(out[0], out[1], out[2]);
    } else if (e.Saturation != 0) {
        const int m = (out[0] + out[1] + out[2]) / 3;
        for (int& v : out)
            v = Saturate(v, m, e.Saturation);
    }

    if (e.Invert)
        for (int& v : out)
            v = 255 - v;
    return TRgb{out[0], out[1], out[2]};
}

TPixelTables BuildPixelTables(const TPixelEffects& e)
{
    TPixelTables t;
    for (int c = 0; c < 256; ++c) {
        // Posterizing depends on one channel, so it is folded in here. Its result may pass 255
        // (255 in steps of 100 gives 300), and the deltas below are then computed from 300, as in
        // ApplyPixelSteps.
        const std::int64_t afterFirst = e.Posterize != 0 ? Posterize(c, e.Posterize) : c;
        t.ChannelSum[c] = ClampToTable(afterFirst + ContrastDelta(afterFirst, e.Contrast)
                                       + LightnessDelta(afterFirst, e.Lightness) + DarknessDelta(afterFirst, e.Darkness)
                                       + e.Brightness);
    }

    std::array<std::uint8_t, 256> splitlight{};
    for (int v = 0; v < 256; ++v)
        splitlight[v] = static_cast<std::uint8_t>(SplitlightRepeated(v, std::max(e.Splitlight, 0)));

    // Without a colour step, inversion is the last thing done to a channel and can go into
    // AfterSum, and through it into Direct. With one it must wait for the grey or saturated value,
    // or it would be applied twice.
    const bool invertNow = e.Invert && ColourStep(e) == TColourStep::None;
    for (int i = 0; i < 768; ++i) {
        const int v = splitlight[ClampByte(i - 256)];
        t.AfterSum[i] = static_cast<std::uint8_t>(invertNow ? 255 - v : v);
    }
    for (int c = 0; c < 256; ++c) {
        // ChannelSum lies in -256..256, so this index stays within 0..512. Both tables must be
        // complete before this loop.
        t.Direct[c] = t.AfterSum[t.ChannelSum[c] + 256];
        t.Inversion[c] = static_cast<std::uint8_t>(e.Invert ? 255 - c : c);
    }
    if (ColourStep(e) == TColourStep::Saturation) {
        // The scaled distance depends on c - m alone: 511 divisions, not 65536.
        std::array<std::int16_t, 511> scaled{};
        // A Saturation of 255 doubles the distance: d = 10 gives 10 * 510 / 255 = 20, so c = 110
        // with mean 100 becomes 120.
        for (int d = -255; d <= 255; ++d)
            scaled[d + 255] = ClampToTable(std::int64_t{d} * (std::int64_t{e.Saturation} + 255) / 255);
        // The 64 KB table is filled only for the saturation step; otherwise it stays empty, and
        // the other row functions never read from it.
        t.SaturationByMean.resize(256 * 256);
        std::uint8_t* byMean = t.SaturationByMean.data();
        const std::array<std::uint8_t, 256> inversion = t.Inversion;
        for (int m = 0; m < 256; ++m, byMean += 256)
            for (int c = 0; c < 256; ++c)
                byMean[c] = inversion[ClampByte(scaled[c - m + 255] + m)];
    }
    return t;
}

void RunPixelPass(const TPixelEffects& effects, const TBitmap& source, const TBitmap* noise, TBitmap& destination)
{
    // A bitmap in another format ends the call with the destination untouched, since the rows are
    // read and written as three bytes per pixel.
    if (source.PixelFormat() != pf24bit || destination.PixelFormat() != pf24bit
        || (noise && noise->PixelFormat() != pf24bit))
        return;
    // Only the top-left area common to all the bitmaps is processed; destination pixels outside it
    // keep their values.
    int width = std::min(source.Width(), destination.Width());
    int height = std::min(source.Height(), destination.Height());
    if (noise) {
        width = std::min(width, noise->Width());
        height = std::min(height, noise->Height());
    }
    if (width <= 0 || height <= 0)
        return;

    const TPixelTables tables = BuildPixelTables(effects);
    const bool solarize = effects.Posterize == 0 && effects.Solorize != 0;
    const TColourStep colour = ColourStep(effects);
    QImage& image = destination.Image();
    const bool whole = width == destination.Width() && height == destination.Height();
    if (!noise && !solarize && colour == TColourStep::None && IsIdentity(tables.Direct) && whole
        && image.constBits() == source.Image().constBits())
        return; // the destination shares the source's pixels, which the pass would copy unchanged
    // The new image starts with undefined pixels, so it may replace the old one only when the pass
    // covers the whole destination; a partial pass has to keep the rest.
    if (whole && !image.isDetached()) {
        // Every byte is written: a fresh image spares copying the shared pixels first.
        QImage fresh(image.width(), image.height(), image.format());
        // If the allocation fails the old image stays in use. On success, fresh goes out of scope
        // before the rows are written, leaving image as the sole owner.
        if (!fresh.isNull())
            image = fresh;
    }
    const TRowPass row = ChooseRowPass(solarize, noise != nullptr, colour);
    // A Solorize of 1 gives the limit 254, so only pure white, with mean 255, is inverted; larger
    // settings reach darker pixels.
    const int solarizeLimit = 255 - effects.Solorize;
    for (int y = 0; y < height; ++y)
        row(tables, solarizeLimit, source.ScanLine(y), noise ? noise->ScanLine(y) : nullptr, destination.ScanLine(y),
            width);
}
