/*
 * Controls join and leave through InsertControl and RemoveControl, and their InvalidateRect calls
 * are both logged in Invalidated and merged into one dirty area. Nothing is drawn until UpdateNow,
 * PaintArea or PaintAll runs, so a test can check the log first and the pixels in Image()
 * afterwards. Palette messages are only counted.
 */
#pragma once
// A control host for tests: a white surface, the rectangles invalidated, and
// painting of the controls on demand, bottom first.
#include "platform/controls/TGraphicControl.h"

#include <QImage>

#include <algorithm>
#include <vector>

class TFakeControlHost : public TControlHost {
public:
    TFakeControlHost(int width, int height) : FSurface(width, height, QImage::Format_RGB32)
    {
        FSurface.fill(Qt::white);
    }
    // A host that goes first takes its controls off itself.
    ~TFakeControlHost() override
    {
        // Each SetParent(nullptr) has to come back through RemoveControl and shorten Controls, or
        // this loop would not end.
        while (!Controls.empty())
            Controls.back()->SetParent(nullptr);
    }

    void InsertControl(TControl& control) override
    {
        if (auto* graphic = dynamic_cast<TGraphicControl*>(&control))
            Controls.push_back(graphic);
    }
    void RemoveControl(TControl& control) override
    {
        // A control that InsertControl skipped, not being a TGraphicControl, is not found here and
        // nothing is erased.
        Controls.erase(std::remove(Controls.begin(), Controls.end(), &control), Controls.end());
    }
    void InvalidateRect(const TRect& rect) override
    {
        Invalidated.push_back(rect);
        // The smallest rectangle around both: (6, 6, 8, 7) and (7, 6, 9, 8) give (6, 6, 9, 8). An
        // empty FDirty is replaced, since merging with its zeros would stretch the area to the
        // origin.
        FDirty = FDirty.IsEmpty() ? rect
                                  : Rect(std::min(FDirty.Left, rect.Left), std::min(FDirty.Top, rect.Top),
                                         std::max(FDirty.Right, rect.Right), std::max(FDirty.Bottom, rect.Bottom));
    }
    void UpdateNow() override
    {
        // Counts calls that find nothing to paint too. Invalidated is kept, so a test clears it
        // itself.
        ++Updates;
        if (!FDirty.IsEmpty())
            PaintArea(FDirty);
        FDirty = TRect{};
    }
    QImage* Surface() override { return &FSurface; }
    const TFont& HostFont() const override { return Font; }
    TColor HostColor() const override { return clWhite; }
    std::optional<TColor> WindowColorKey() const override { return std::nullopt; }
    bool FormActive() const override { return Active; }
    void SendPaletteMessage() override { ++PaletteSent; }
    void PostPaletteMessage() override { ++PalettePosted; }

    // Whitens the area and paints every visible control that meets it.
    void PaintArea(const TRect& area)
    {
        // setPixel needs coordinates inside the image, so an area reaching past the surface is cut
        // first.
        const TRect clip = IntersectRect(area, Rect(0, 0, FSurface.width(), FSurface.height()));
        for (int y = clip.Top; y < clip.Bottom; ++y)
            for (int x = clip.Left; x < clip.Right; ++x)
                FSurface.setPixel(x, y, qRgb(255, 255, 255));
        // In order of insertion, so a later control covers an earlier one.
        for (TGraphicControl* control : Controls)
            if (control->Visible() && !IntersectRect(control->BoundsRect(), clip).IsEmpty())
                control->PaintOn(FSurface, clip);
    }
    void PaintAll() { PaintArea(Rect(0, 0, FSurface.width(), FSurface.height())); }
    const QImage& Image() const { return FSurface; }

    std::vector<TGraphicControl*> Controls;
    std::vector<TRect> Invalidated;
    int Updates = 0;
    int PaletteSent = 0;
    int PalettePosted = 0;
    bool Active = true;
    TFont Font;

private:
    QImage FSurface;
    TRect FDirty;
};
