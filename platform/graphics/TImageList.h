#pragma once
// A list of images of one size, each with a one-bit mask in which a set bit
// (a white mask pixel) marks a transparent pixel. Drawing an image copies
// its opaque pixels and leaves the destination unchanged under the
// transparent ones.
#include "platform/graphics/TBitmap.h"

#include <QImage>

#include <functional>
#include <vector>

class TCanvas;

class TImageList {
public:
    TImageList(int width, int height) : FWidth(width), FHeight(height) { }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }

    // Cuts images of Width() x Height() from a strip, row by row, as many to
    // a row as the strip's width holds, and adds the first count of them (all
    // that fit when count is negative). The mask has the strip's size; a
    // mask pixel of any colour but black is transparent; without a mask
    // every pixel is opaque. Returns the index of the first image added.
    int AddStrip(const TBitmap& strip, const TBitmap* mask, int count = -1);

    // The images of the strip added first drawn at `scale`, on screens of
    // that scale: images of ScaledLength(Width(), scale) x
    // ScaledLength(Height(), scale), in the same order and layout. A drawing
    // on a bitmap with a picture at that scale (TBitmap::SetScaledImage)
    // draws them there.
    void AddScaledStrip(double scale, const TBitmap& strip, const TBitmap* mask);

    // Gives an image of Width() x Height() in any format: its pixels of alpha
    // 0 transparent, all others opaque.
    using TImageLoader = std::function<QImage()>;
    // Adds an image that `load` gives when the image is first drawn or read,
    // so that a list of pictures decodes only those used. A loaded picture
    // of another size throws EInvalidOperation at that first use. Returns
    // the index of the image.
    int AddLoaded(TImageLoader load);
    // Gives the image drawn at a scale, ScaledLength(Width(), scale) x
    // ScaledLength(Height(), scale), as TImageLoader does; a null image when
    // it has none at that scale.
    using TScaledImageLoader = std::function<QImage(double scale)>;
    // The same, and `loadScaled` gives the image for a drawing on a bitmap
    // with a picture at a scale (TBitmap::SetScaledImage), each time it is
    // drawn there: a list of large pictures keeps none of them at a scale.
    int AddLoaded(TImageLoader load, TScaledImageLoader loadScaled);

    // Draws image index with its top-left corner at (x, y). A disabled image
    // is drawn as a grey relief of its dark pixels, as the platform shows
    // disabled images. An index outside the list draws nothing.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

    // The image's pixels as a 32-bit bitmap, transparent pixels black.
    TBitmap Image(int index) const;

private:
    // The disabled look of an image, in the same form as the images.
    QImage DisabledRelief(const QImage& image) const;

    // An image: what makes it until it is first used.
    struct TSlot {
        // Gives the image in its stored form; empty once it has.
        std::function<QImage()> Make;
        // Gives the image at a scale; empty for an image without.
        TScaledImageLoader MakeScaled;
        // Format_ARGB32: transparent pixels 0, the others of alpha 255.
        QImage Image;
    };

    // Image index in its stored form, made on first use.
    const QImage& Stored(int index) const;
    // Image index at `scale`, in its stored form; null when it has none.
    QImage ScaledImage(int index, double scale) const;

    int FWidth;
    int FHeight;
    mutable std::vector<TSlot> FImages;
    struct TScaledImages {
        double Scale;
        std::vector<QImage> Images;
    };
    std::vector<TScaledImages> FScaledImages;
};
