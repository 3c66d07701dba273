#pragma once
// TOrImage: a windowless picture control that keeps two pictures. The
// original (PictureOriginal) is what callers load and what a form stores;
// the working picture (Picture(), the field FPicture) is what the control
// paints. The working picture is rebuilt from the original through the
// effect pipeline (ApplyEffects) whenever the original or an effect value
// changes, and callers may draw on it through Canvas().
#include "OrImage/Effects.h"
#include "platform/controls/TGraphicControl.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TPicture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TOrImage : public TGraphicControl {
public:
    // A control of 105 x 105 without pictures and with every effect off.
    explicit TOrImage(TObject* owner = nullptr);
    ~TOrImage() override;

    // The canvas of the working bitmap. A control without a working picture
    // first gets a white bitmap of its own size. Throws EInvalidOperation
    // when the working picture holds another kind of graphic.
    TCanvas& Canvas();

    // Sets every effect value to 0 or false, drops both cached bitmaps and
    // makes the working picture a copy of the original (PictureEffects stays).
    void ResetEffects();

    // The original picture; callers may load files into it directly.
    TPicture& PictureOriginal() { return *FPictureOriginal; }
    const TPicture& PictureOriginal() const { return *FPictureOriginal; }
    // Copies a picture into the original (nullptr empties it).
    void SetPictureOriginal(const TPicture* picture);
    // The working picture, FPicture: what Paint draws.
    TPicture& Picture() { return *FPicture; }
    const TPicture& Picture() const { return *FPicture; }

    // Where Paint draws the working picture, in control coordinates.
    TRect DestRect() const;

    // The change handlers of the original and of the working picture.
    void OriginalChanged(TObject* sender);
    void PictureChanged(TObject* sender);
    // Realises a modified palette of the working graphic through the form;
    // true when a palette message was sent or posted.
    bool DoPaletteChange();
    HPALETTE GetPalette() const;
    // Always true; the proposed size becomes the picture's along the sides
    // that the alignment leaves free.
    bool CanAutoSize(int& newWidth, int& newHeight) override;

    void MouseEnter() override;
    void MouseLeave() override;

    bool Center() const { return FCenter; }
    void SetCenter(bool center);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool incremental) { FIncrementalDisplay = incremental; }
    // Free text kept with the control; nothing in the control reads it.
    const std::string& PictureEffects() const { return FPictureEffects; }
    void SetPictureEffects(const std::string& effects) { FPictureEffects = effects; }

    // Rebuilds the working picture from the original (or the cached effect
    // bitmap) through the per-pixel effects, then repaints at once.
    void ApplyEffects();

    // The effect properties. Each setter stores its value and calls ApplyEffects.
    int PicBrightness() const { return FEffects.Brightness; }
    void SetPicBrightness(int value);
    int PicContrast() const { return FEffects.Contrast; }
    void SetPicContrast(int value);
    bool PicGrayScale() const { return FEffects.GrayScale; }
    void SetPicGrayScale(bool value);
    int PicLightness() const { return FEffects.Lightness; }
    void SetPicLightness(int value);
    int PicDarkness() const { return FEffects.Darkness; }
    void SetPicDarkness(int value);
    int PicSaturation() const { return FEffects.Saturation; }
    void SetPicSaturation(int value);
    int PicSplitlight() const { return FEffects.Splitlight; }
    void SetPicSplitlight(int value);
    bool PicInvert() const { return FEffects.Invert; }
    void SetPicInvert(bool value);
    int PicColorNoise() const { return FEffects.ColorNoise; }
    void SetPicColorNoise(int value);
    int PicMonoNoise() const { return FEffects.MonoNoise; }
    void SetPicMonoNoise(int value);
    int PicPosterize() const { return FEffects.Posterize; }
    void SetPicPosterize(int value);
    int PicSolorize() const { return FEffects.Solorize; }
    void SetPicSolorize(int value);
    bool PicEmboss() const { return FEffects.Neighbourhood.Emboss; }
    void SetPicEmboss(bool value);
    int PicMosaic() const { return FEffects.Neighbourhood.Mosaic; }
    void SetPicMosaic(int value);
    int PicSplitBlur() const { return FEffects.Neighbourhood.SplitBlur; }
    void SetPicSplitBlur(int value);
    int PicGaussianBlur() const { return FEffects.Neighbourhood.GaussianBlur; }
    void SetPicGaussianBlur(int value);
    int PicAntiAlias() const { return FEffects.Neighbourhood.AntiAlias; }
    void SetPicAntiAlias(int value);
    int PicTrace() const { return FEffects.Neighbourhood.Trace; }
    void SetPicTrace(int value);
    int PicTile() const { return FEffects.Neighbourhood.Tile; }
    void SetPicTile(int value);

    // The cached layers, for inspection: nullptr when absent.
    const TBitmap* NoiseBitmap() const { return FNoiseBitmap.get(); }
    const TBitmap* EffectBitmap() const { return FEffectBitmap.get(); }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;
    TProgressEvent OnProgress;

protected:
    void Paint() override;
    bool PaintScaled(QImage& surface, double scale, const QRect& clip) override;
    // The progress handler of the working picture.
    void Progress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow, const TRect& rect,
                  const std::string& message);

private:
    // Repaints what the change being reported touched.
    void InvalidateChange();
    // The 4 x 8 tiles, as rectangles of the picture, in which the working
    // picture differs from the original; none when the two cannot be
    // compared that way (another format or size, a stretched picture, a
    // different transparent colour), and the whole control is to repaint.
    std::optional<std::vector<TRect>> DifferingTiles() const;
    // Makes the original a 24-bit bitmap copy of a graphic of another kind.
    void ConvertOriginal(const TGraphic& graphic);

    // Effect helpers (TOrImageEffects.cpp).
    // Stores a noise amplitude, switches the other noise off, and draws the
    // layer with fill, or drops it when off or without an original.
    void SetNoise(int& amplitude, int& other, int value, void (*fill)(TBitmap&, int));
    void SwitchOffNeighbourhoodEffects();
    // Builds the effect bitmap from the original when on and an original
    // exists, else drops it.
    void BuildEffectBitmap(bool on, const std::function<void(TBitmap&)>& effect);
    bool NeighbourhoodEffectOn() const;
    // Runs the setter of the first neighbourhood effect that is on.
    void RebuildNeighbourhoodEffect();

    std::unique_ptr<TPicture> FPictureOriginal;
    std::unique_ptr<TBitmap> FNoiseBitmap;
    std::unique_ptr<TBitmap> FEffectBitmap;
    bool FConverting = false;
    TEffects FEffects;
    std::string FPictureEffects;
    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FIncrementalDisplay = false;
    bool FTransparent = false;
    bool FDrawing = false;
    // Set while ResetEffects restores the working picture: it repaints the
    // differing tiles itself.
    bool FRepaintingTiles = false;
};
