/*
 * Keeps a graphic's transparency and palette flags and reports its changes to the handler, with
 * the touched area available only while an area change is being reported.
 */
#include "platform/graphics/TGraphic.h"

TGraphic::TGraphic(const TGraphic& other)
    : TObject(), FTransparent(other.FTransparent), FPaletteModified(other.FPaletteModified)
{
}

TGraphic& TGraphic::operator=(const TGraphic& other)
{
    FTransparent = other.FTransparent;
    FPaletteModified = other.FPaletteModified;
    return *this;
}

void TGraphic::SetTransparent(bool transparent)
{
    if (transparent == FTransparent)
        return;
    FTransparent = transparent;
    Changed();
}

void TGraphic::Changed()
{
    FChangedArea.reset();
    if (OnChange)
        OnChange(this);
}

void TGraphic::Changed(const TRect& area)
{
    // A change reported by the handler itself counts as a whole change.
    struct TReset {
        std::optional<TRect>& Area;
        // Clearing in a destructor drops the area even when the handler throws, so it cannot be
        // mistaken for part of a later change.
        ~TReset() { Area.reset(); }
    } reset{FChangedArea};
    FChangedArea = area;
    if (OnChange)
        OnChange(this);
}

void TGraphic::Progress(TProgressStage stage, std::uint8_t percentDone, bool redrawNow, const TRect& rect,
                        const std::string& message) const
{
    // The const_cast is needed because decoding steps report from const methods while the handler
    // takes a mutable sender.
    if (OnProgress)
        OnProgress(const_cast<TGraphic*>(this), stage, percentDone, redrawNow, rect, message);
}
