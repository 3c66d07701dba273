/*
 * Keeps pictures of one size as slots, and turns each slot's source, a region of a strip or a
 * loader function, into one stored form when it is first needed. Stored runs the slot's maker and
 * keeps the result, so Draw and Image write to the list although they are const. In the stored
 * form a pixel is either 0 or fully opaque; CutFromStrip and FromLoaded both produce it.
 * ScaledImage works outside that path: it looks among the strips cut by AddScaledStrip, then asks
 * the slot's own scaled loader.
 */
#include "platform/graphics/TImageList.h"

#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TCanvas.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Colours of the relief: the platform's button highlight and shadow.
constexpr QRgb ReliefHighlight = 0xFFFFFFFFu;
constexpr QRgb ReliefShadow = 0xFF808080u;

// Which of the mask's pixels x .. x + clear.size() - 1 of row y are
// transparent: any colour but black. A one-bit mask is read bit by bit
// through its colour table; other formats through a run of colours.
void ReadMaskRun(const QImage& mask, int x, int y, std::vector<std::uint8_t>& clear, std::vector<QRgb>& colours)
{
    const int count = static_cast<int>(clear.size());
    if ((mask.format() == QImage::Format_Mono || mask.format() == QImage::Format_MonoLSB) && mask.colorCount() == 2) {
        // The alpha byte is left out of the test, so opaque black 0xFF000000 counts as black. With
        // black at entry 0 and white at entry 1, clearOf is {false, true} and a set bit means
        // transparent.
        const bool clearOf[2] = {(mask.color(0) & 0xFFFFFFu) != 0, (mask.color(1) & 0xFFFFFFu) != 0};
        const bool lsbFirst = mask.format() == QImage::Format_MonoLSB;
        const std::uint8_t* row = mask.constScanLine(y);
        for (int i = 0; i < count; ++i) {
            const int at = x + i;
            // For at = 10 the bit lies in byte 1: shifted down by 2 when the lowest bit comes
            // first, by 5 otherwise.
            const int bit = lsbFirst ? (row[at >> 3] >> (at & 7)) & 1 : (row[at >> 3] >> (7 - (at & 7))) & 1;
            clear[static_cast<std::size_t>(i)] = clearOf[bit] ? 1 : 0;
        }
        return;
    }
    ReadRun(mask, x, y, count, colours.data());
    for (int i = 0; i < count; ++i)
        clear[static_cast<std::size_t>(i)] = (colours[static_cast<std::size_t>(i)] & 0xFFFFFFu) != 0 ? 1 : 0;
}

// The pictures a strip was added from.
struct TStrip {
    QImage Image;
    QImage Mask; // null: every pixel opaque
};

// The image of width x height at (left, top) of a strip in the stored form
// of a list's images.
QImage CutFromStrip(const TStrip& source, int left, int top, int width, int height)
{
    const QImage& strip = source.Image;
    const QImage& mask = source.Mask;
    // A 32-bit strip is read in place.
    const bool direct = strip.format() == QImage::Format_RGB32 || strip.format() == QImage::Format_ARGB32;
    std::vector<QRgb> pixels(static_cast<std::size_t>(width));
    std::vector<QRgb> maskPixels(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(width), 0);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const QRgb* colours = pixels.data();
        if (direct)
            colours = reinterpret_cast<const QRgb*>(strip.constScanLine(top + y)) + left;
        else
            ReadRun(strip, left, top + y, width, pixels.data());
        if (!mask.isNull())
            ReadMaskRun(mask, left, top + y, clear, maskPixels);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Any alpha in the strip is overwritten with 255; the mask alone decides what is
        // transparent, and without one clear stays all zeros. Each pixel must be written, since a
        // new QImage has undefined contents.
        for (int x = 0; x < width; ++x)
            row[x] = clear[static_cast<std::size_t>(x)] ? 0u : colours[x] | 0xFF000000u;
    }
    return image;
}

// A loaded picture in the stored form of a list's images.
QImage FromLoaded(const QImage& loaded, int width, int height)
{
    if (loaded.width() != width || loaded.height() != height)
        throw EInvalidOperation("The image must have the size of the list");
    // ARGB32 holds colours that are not multiplied by alpha, so a half-transparent pixel such as
    // 0x80FF0000 becomes full red 0xFFFF0000 below.
    QImage image = loaded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qAlpha(row[x]) == 0 ? 0u : row[x] | 0xFF000000u;
    }
    return image;
}

} // namespace

int TImageList::AddStrip(const TBitmap& strip, const TBitmap* mask, int count)
{
    if (FWidth <= 0 || FHeight <= 0)
        throw EInvalidOperation("Invalid image size");
    if (mask && (mask->Width() != strip.Width() || mask->Height() != strip.Height()))
        throw EInvalidOperation("The mask must have the size of the images");
    const int first = Count();
    const int perRow = strip.Width() / FWidth;
    const int rows = strip.Height() / FHeight;
    // Leftover columns and rows are ignored: a strip 100 wide holds 3 images of width 32 in a row.
    // A strip smaller than one image gives 0, so the loop that divides by perRow does not run.
    const int fits = perRow * rows;
    const int wanted = count < 0 ? fits : std::min(count, fits);
    // The images are cut when first drawn: a list of many large images costs
    // only what is shown. The pictures are shared, not copied, until the
    // bitmaps change.
    auto source = std::make_shared<const TStrip>(TStrip{strip.Image(), mask ? mask->Image() : QImage()});
    for (int i = 0; i < wanted; ++i) {
        const int left = (i % perRow) * FWidth;
        const int top = (i / perRow) * FHeight;
        // The maker holds a share of the source and the size by value; the strip's pictures are
        // released when the last maker that refers to them is gone.
        FImages.push_back(TSlot{[source, left, top, width = FWidth, height = FHeight] {
                                    return CutFromStrip(*source, left, top, width, height);
                                },
                                nullptr, QImage()});
    }
    return first;
}

void TImageList::AddScaledStrip(double scale, const TBitmap& strip, const TBitmap* mask)
{
    const int width = ScaledLength(FWidth, scale);
    const int height = ScaledLength(FHeight, scale);
    if (width <= 0 || height <= 0 || (mask && (mask->Width() != strip.Width() || mask->Height() != strip.Height())))
        throw EInvalidOperation("The mask must have the size of the images");
    const TStrip source{strip.Image(), mask ? mask->Image() : QImage()};
    const int perRow = strip.Width() / width;
    const int fits = perRow * (strip.Height() / height);
    std::vector<QImage> images;
    // Image i here stands for image i of the list, so cutting stops at Count(); images added to
    // the list later get no picture from this strip.
    for (int i = 0; i < std::min(fits, Count()); ++i)
        images.push_back(CutFromStrip(source, (i % perRow) * width, (i / perRow) * height, width, height));
    // Replaces an earlier strip for exactly the same scale. This comes after the cutting, so an
    // exception there leaves the earlier images in place.
    std::erase_if(FScaledImages, [scale](const TScaledImages& list) { return list.Scale == scale; });
    FScaledImages.push_back({scale, std::move(images)});
}

int TImageList::AddLoaded(TImageLoader load)
{
    if (FWidth <= 0 || FHeight <= 0)
        throw EInvalidOperation("Invalid image size");
    FImages.push_back(
        TSlot{[load = std::move(load), width = FWidth, height = FHeight] { return FromLoaded(load(), width, height); },
              nullptr, QImage()});
    return Count() - 1;
}

int TImageList::AddLoaded(TImageLoader load, TScaledImageLoader loadScaled)
{
    const int index = AddLoaded(std::move(load));
    FImages.back().MakeScaled = [loadScaled = std::move(loadScaled), width = FWidth, height = FHeight](double scale) {
        const QImage loaded = loadScaled(scale);
        // Null means no picture at this scale and is passed on, because FromLoaded would throw on
        // its size.
        return loaded.isNull() ? loaded : FromLoaded(loaded, ScaledLength(width, scale), ScaledLength(height, scale));
    };
    return index;
}

QImage TImageList::ScaledImage(int index, double scale) const
{
    // Scales are compared exactly. A strip too short for index is passed over, and the slot's own
    // loader is asked instead.
    for (const TScaledImages& scaled : FScaledImages)
        if (scaled.Scale == scale && index < static_cast<int>(scaled.Images.size()))
            return scaled.Images[static_cast<std::size_t>(index)];
    const TSlot& slot = FImages[static_cast<std::size_t>(index)];
    return slot.MakeScaled ? slot.MakeScaled(scale) : QImage();
}

const QImage& TImageList::Stored(int index) const
{
    TSlot& slot = FImages[static_cast<std::size_t>(index)];
    // If Make throws, it stays set and the next use tries again. Clearing it afterwards marks the
    // image as made and frees what the maker captured.
    if (slot.Make) {
        slot.Image = slot.Make();
        slot.Make = nullptr;
    }
    return slot.Image;
}

QImage TImageList::DisabledRelief(const QImage& image) const
{
    // The dark opaque pixels are the ink: drawn in the highlight one pixel
    // down and right, then in the shadow in place.
    QImage relief(image.width(), image.height(), QImage::Format_ARGB32);
    relief.fill(0u);
    auto ink = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return false;
        const QRgb c = image.pixel(x, y);
        // Grey 192 and above is left out: 0xFF808080 is ink, 0xFFC0C0C0 is not.
        return qAlpha(c) != 0 && qGray(c) < 192;
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(relief.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // An ink pixel at (2, 2) gives shadow there and highlight at (3, 3), unless (3, 3) is
            // ink itself; from the last row or column the highlight falls outside the image.
            if (ink(x, y))
                row[x] = ReliefShadow;
            else if (ink(x - 1, y - 1))
                row[x] = ReliefHighlight;
        }
    }
    return relief;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    const QImage& image = Stored(index);
    canvas.DrawImage(Bounds(x, y, FWidth, FHeight), enabled ? image : DisabledRelief(image),
                     Rect(0, 0, FWidth, FHeight), std::nullopt);
    // The relief has no version at other scales, so a disabled image is drawn from the list's own
    // size alone.
    if (enabled)
        canvas.DrawOnScaled(Bounds(x, y, FWidth, FHeight), [&](double scale) { return ScaledImage(index, scale); });
    canvas.Changed(Bounds(x, y, FWidth, FHeight));
}

TBitmap TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    TBitmap bitmap;
    QImage image = Stored(index).convertToFormat(QImage::Format_RGB32);
    // Transparent pixels were stored as 0: black once the alpha is gone.
    bitmap.SetImage(image, pf32bit);
    return bitmap;
}
