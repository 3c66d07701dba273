#pragma once
// A list of images of one size, each with a one-bit mask in which a set bit
// (a white mask pixel) marks a transparent pixel. Drawing an image copies
// its opaque pixels and leaves the destination unchanged under the
// transparent ones.
#include "platform/graphics/TBitmap.h"

#include <QImage>

#include <memory>
#include <vector>

class TCanvas;

class TImageList {
public:
    TImageList(int width, int height) : FWidth(width), FHeight(height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }

    // Cuts images of Width() x Height() from a strip, row by row, as many to
    // a row as the strip's width holds, and adds the first count of them (all
    // that fit when count is negative). The mask has the strip's size; a
    // mask pixel of any colour but black is transparent; without a mask
    // every pixel is opaque. Returns the index of the first image added.
    int AddStrip(const TBitmap& strip, const TBitmap* mask, int count = -1);

    // Draws image index with its top-left corner at (x, y). A disabled image
    // is drawn as a grey relief of its dark pixels, as the platform shows
    // disabled images. An index outside the list draws nothing.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

    // The image's pixels as a 32-bit bitmap, transparent pixels black.
    TBitmap Image(int index) const;

private:
    // The disabled look of an image, in the same form as the images.
    QImage DisabledRelief(const QImage& image) const;

    // The pictures a strip was added from.
    struct TStrip {
        QImage Image;
        QImage Mask; // null: every pixel opaque
    };
    // An image: its place in its strip until it is first cut.
    struct TSlot {
        std::shared_ptr<const TStrip> Source;
        int Left;
        int Top;
        // Format_ARGB32, alpha 0 where the mask is set and 255 elsewhere.
        QImage Image;
    };

    // Image index, cut from its strip on first use.
    const QImage& Cut(int index) const;

    int FWidth;
    int FHeight;
    mutable std::vector<TSlot> FImages;
};
