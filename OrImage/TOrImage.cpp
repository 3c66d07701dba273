#include "OrImage/TOrImage.h"

#include "platform/controls/PictureControl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Sets a flag for the lifetime of a scope and puts back what it held.
class TFlagScope {
public:
    // FSaved takes the old value before the body overwrites the flag. Restoring that value instead
    // of writing false lets scopes on one flag nest.
    TFlagScope(bool& flag, bool value) : FFlag(flag), FSaved(flag) { FFlag = value; }
    ~TFlagScope() { FFlag = FSaved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};

} // namespace

TOrImage::TOrImage(TObject* owner)
    : TGraphicControl(owner), FPictureOriginal(std::make_unique<TPicture>()), FPicture(std::make_unique<TPicture>())
{
    ControlStyle() += csReplicatable;
    FPictureOriginal->OnChange = [this](TObject* sender) { OriginalChanged(sender); };
    FPicture->OnChange = [this](TObject* sender) { PictureChanged(sender); };
    FPicture->OnProgress = [this](TObject* sender, TProgressStage stage, std::uint8_t percent, bool redrawNow,
                                  const TRect& rect, const std::string& message) {
        Progress(sender, stage, percent, redrawNow, rect, message);
    };
    SetBounds(Left(), Top(), 105, 105);
}

TOrImage::~TOrImage()
{
    FPictureOriginal.reset();
    FPicture.reset();
    FNoiseBitmap.reset();
    FEffectBitmap.reset();
}

void TOrImage::SetPictureOriginal(const TPicture* picture)
{
    FPictureOriginal->Assign(picture);
}

void TOrImage::OriginalChanged(TObject*)
{
    if (FConverting)
        return;
    TGraphic* graphic = FPictureOriginal->Graphic();
    if (!graphic) {
        // Without an original the working picture is emptied too. The return skips ApplyEffects,
        // which does nothing without two bitmaps.
        FPicture->Assign(static_cast<const TGraphic*>(nullptr));
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
        // The original's own bitmap is converted in place, before the copy, so both pictures have
        // the 24-bit format that the pixel pass requires.
        bitmap->SetPixelFormat(pf24bit);
        FPicture->Assign(bitmap);
    } else {
        ConvertOriginal(*graphic);
    }
    // Both layers were made from the previous original. ApplyEffects builds only a layer that is
    // absent, so they must go before the call or the old picture's pixels would be used again.
    FNoiseBitmap.reset();
    FEffectBitmap.reset();
    ApplyEffects();
}

// The graphic passed in belongs to FPictureOriginal, so its size and pixels are taken into the
// local bitmap before the original is emptied; it must not be used after that. The working picture
// receives the bitmap first and the original is then filled from it. FConverting holds back
// OriginalChanged only; PictureChanged still runs.
void TOrImage::ConvertOriginal(const TGraphic& graphic)
{
    // Decoding the graphic while it is drawn must raise no notification of
    // its own, and the notifications of the original that the steps below
    // cause return at once.
    TBitmap bitmap;
    TFlagScope converting(FConverting, true);
    FPictureOriginal->Graphic()->OnChange = nullptr;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetWidth(graphic.Width());
    bitmap.SetHeight(graphic.Height());
    bitmap.Canvas().Draw(0, 0, &graphic);
    FPictureOriginal->Assign(static_cast<const TGraphic*>(nullptr));
    FPicture->Assign(&bitmap);
    FPictureOriginal->Assign(FPicture.get());
}

void TOrImage::PictureChanged(TObject*)
{
    // An empty picture leaves the bounds alone, so clearing the picture does not shrink the
    // control to nothing.
    if (AutoSize() && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    if (TGraphic* graphic = FPicture->Graphic()) {
        // Bitmaps and JPEG images are the only graphics here, and both take
        // the control's transparency.
        graphic->SetTransparent(FTransparent);
        UpdatePictureOpacity(*this, graphic, FStretch);
        if (DoPaletteChange() && FDrawing)
            Update();
    } else {
        ControlStyle() -= csOpaque;
    }
    // During Paint an invalidation would ask for another paint from within the current one. During
    // a reset it would cover more than the differing tiles.
    if (!FDrawing && !FRepaintingTiles)
        InvalidateChange();
}

void TOrImage::InvalidateChange()
{
    // Drawing on part of an unscaled picture repaints that part only: a
    // clock tick changes a few small areas of its pictures.
    const TGraphic* graphic = FPicture->Graphic();
    const std::optional<TRect> area = graphic ? graphic->ChangedArea() : std::nullopt;
    // The bottom-left pixel is the transparent colour: changing it changes
    // the whole picture's look.
    const bool keyChanged = area && graphic->Transparent() && area->Contains(0, graphic->Height() - 1);
    // The changed area is in picture pixels and can be moved to the control by an offset only
    // while the picture is unscaled. Stretching, or no known area, therefore repaints everything.
    if (!area || FStretch || keyChanged) {
        Invalidate();
        return;
    }
    const TRect dest = DestRect();
    InvalidateRect(OffsetRect(*area, dest.Left, dest.Top));
}

void TOrImage::Paint()
{
    // The qualified call gets the control's own surface; TOrImage::Canvas hides it and returns the
    // canvas of the working picture.
    TCanvas& canvas = TGraphicControl::Canvas();
    if (ComponentState().Contains(csDesigning)) {
        canvas.Pen().SetStyle(psDash);
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(0, 0, Width(), Height());
    }
    TFlagScope drawing(FDrawing, true);
    canvas.StretchDraw(DestRect(), FPicture->Graphic());
}

TRect TOrImage::DestRect() const
{
    return PictureDestRect(Width(), Height(), FPicture->Width(), FPicture->Height(), FStretch, FCenter);
}

TCanvas& TOrImage::Canvas()
{
    return PictureCanvas(*FPicture, Width(), Height());
}

void TOrImage::ResetEffects()
{
    FEffects = {};
    FNoiseBitmap.reset();
    FEffectBitmap.reset();
    const std::optional<std::vector<TRect>> changed = DifferingTiles();
    if (!changed) {
        FPicture->Assign(FPictureOriginal.get());
        return;
    }
    {
        TFlagScope resetting(FRepaintingTiles, true);
        // Both are bitmaps of one size and format (DifferingTiles). Copied
        // rather than shared, the working picture is drawn on next without a
        // copy of all of it first (the clock's first dot after a minute turn).
        TBitmap& working = FPicture->Bitmap();
        TBitmap& original = FPictureOriginal->Bitmap();
        if (working.Scales() == original.Scales()) {
            const TRect all = Rect(0, 0, working.Width(), working.Height());
            working.Canvas().CopyRect(all, original.Canvas(), all);
        } else {
            FPicture->Assign(FPictureOriginal.get());
        }
    }
    const TRect dest = DestRect();
    for (const TRect& tile : *changed)
        InvalidateRect(OffsetRect(tile, dest.Left, dest.Top));
}

std::optional<std::vector<TRect>> TOrImage::DifferingTiles() const
{
    // A reset that restores a few drawn dots on a large picture repaints
    // those parts only: the clock empties its ring every minute, and the
    // whole face composed again would cost that tick far more than the others.
    const auto* working = dynamic_cast<const TBitmap*>(FPicture->Graphic());
    const auto* original = dynamic_cast<const TBitmap*>(FPictureOriginal->Graphic());
    if (!working || !original || FStretch || working->PixelFormat() != pf24bit || original->PixelFormat() != pf24bit
        || working->Width() != original->Width() || working->Height() != original->Height() || working->Empty())
        return std::nullopt;
    const int width = working->Width();
    const int height = working->Height();
    // The bottom-left pixel is the transparent colour: when it differs, the
    // whole picture looks different.
    if (std::memcmp(working->ScanLine(height - 1), original->ScanLine(height - 1), 3) != 0)
        return std::nullopt;
    // Tiles of 4 x 8 pixels; the differing tiles of one row of tiles that
    // touch each other are one rectangle. A second's dot is 5 or 7 pixels
    // wide: tiles half as wide as high leave out much of what 8 x 8 tiles
    // about the dots would compose again.
    constexpr int TileWidth = 4;
    constexpr int TileHeight = 8;
    std::vector<TRect> tiles;
    constexpr std::size_t TileBytes = 3 * TileWidth;
    // Rows found from the first one, as the minute turn compares every row.
    const std::uint8_t* workingRows = working->Image().constBits();
    const std::uint8_t* originalRows = original->Image().constBits();
    const qsizetype workingStride = working->Image().bytesPerLine();
    const qsizetype originalStride = original->Image().bytesPerLine();
    std::vector<std::uint8_t> differs(static_cast<std::size_t>((width + TileWidth - 1) / TileWidth));
    for (int top = 0; top < height; top += TileHeight) {
        const int bottom = std::min(height, top + TileHeight);
        std::fill(differs.begin(), differs.end(), std::uint8_t{0});
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* a = workingRows + y * workingStride;
            const std::uint8_t* b = originalRows + y * originalStride;
            if (std::memcmp(a, b, static_cast<std::size_t>(width) * 3) == 0)
                continue;
            // A whole tile's compare has a constant size, which the compiler does in place.
            const std::size_t wholeTiles = static_cast<std::size_t>(width / TileWidth);
            for (std::size_t t = 0; t < wholeTiles; ++t)
                if (std::memcmp(a + TileBytes * t, b + TileBytes * t, TileBytes) != 0)
                    differs[t] = 1;
            const std::size_t rest = static_cast<std::size_t>(width) * 3 - TileBytes * wholeTiles;
            if (rest > 0 && std::memcmp(a + TileBytes * wholeTiles, b + TileBytes * wholeTiles, rest) != 0)
                differs.back() = 1;
        }
        for (std::size_t t = 0; t < differs.size();) {
            if (!differs[t]) {
                ++t;
                continue;
            }
            const std::size_t first = t;
            while (t < differs.size() && differs[t])
                ++t;
            tiles.push_back(Rect(static_cast<int>(first) * TileWidth, top,
                                 std::min(width, static_cast<int>(t) * TileWidth), bottom));
        }
    }
    return tiles;
}

bool TOrImage::DoPaletteChange()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!Visible() || ComponentState().Contains(csLoading) || !graphic || !graphic->PaletteModified())
        return false;
    if (graphic->Palette() == 0) {
        graphic->SetPaletteModified(false);
        return false;
    }
    TControlHost* host = Parent();
    // The modified mark stays set here, so a later call can still realise the palette once the
    // form is active.
    if (!host || !host->FormActive())
        return false;
    if (FDrawing)
        host->SendPaletteMessage();
    else
        host->PostPaletteMessage();
    graphic->SetPaletteModified(false);
    return true;
}

HPALETTE TOrImage::GetPalette() const
{
    const TGraphic* graphic = FPicture->Graphic();
    return graphic ? graphic->Palette() : 0;
}

void TOrImage::Progress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow,
                        const TRect& rect, const std::string& message)
{
    if (FIncrementalDisplay && redrawNow) {
        if (DoPaletteChange())
            Update();
        else
            Paint();
    }
    if (OnProgress)
        OnProgress(sender, stage, percentDone, redrawNow, rect, message);
}

bool TOrImage::CanAutoSize(int& newWidth, int& newHeight)
{
    const bool hasSize = FPicture->Width() > 0 && FPicture->Height() > 0;
    // At design time an empty picture leaves the proposed size as it is, while at run time it
    // proposes 0. A side fixed by the alignment is not touched: with alTop only the height follows
    // the picture.
    if (!ComponentState().Contains(csDesigning) || hasSize) {
        if (Align() == alNone || Align() == alLeft || Align() == alRight)
            newWidth = FPicture->Width();
        if (Align() == alNone || Align() == alTop || Align() == alBottom)
            newHeight = FPicture->Height();
    }
    return true;
}

void TOrImage::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TOrImage::MouseLeave()
{
    if (OnMouseExit)
        OnMouseExit(this);
}

void TOrImage::SetCenter(bool center)
{
    if (center == FCenter)
        return;
    FCenter = center;
    PictureChanged(this);
}

void TOrImage::SetStretch(bool stretch)
{
    if (stretch == FStretch)
        return;
    FStretch = stretch;
    PictureChanged(this);
}

void TOrImage::SetTransparent(bool transparent)
{
    if (transparent == FTransparent)
        return;
    FTransparent = transparent;
    // PictureChanged hands the new value on to the graphic as well as repainting, so storing the
    // field alone would not be enough.
    PictureChanged(this);
}

bool TOrImage::PaintScaled(QImage& surface, double scale, const QRect& clip)
{
    // Takes the same DestRect as Paint, in unscaled control coordinates, with the scale passed
    // beside it.
    return PaintPictureScaled(*this, FPicture->Graphic(), DestRect(), surface, scale, clip);
}
