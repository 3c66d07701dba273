/*
 * Compose turns the changed client region into device pixels, invalidates them in the composition
 * and has it paint through PaintLayers, which goes through the visible controls in list order.
 * FFailed carries a control's refusal from PaintLayers back to Compose. DeviceRegion, Edge and
 * PaintLayers read the FScale that the last Compose at a scale other than 1 left.
 */
#include "platform/forms/core/ScaledOutput.h"

#include "platform/forms/core/TApplication.h"
#include "platform/graphics/TBitmap.h"

#include <cmath>
#include <utility>

TScaledOutput::TScaledOutput(TComposition::TPaintLook look, const std::vector<TGraphicControl*>& controls)
    : FControls(controls),
      FComposition(std::move(look), [this](QImage& surface, const TRect& clip) { PaintLayers(surface, clip); })
{
}

bool TScaledOutput::Compose(QSize clientSize, double scale, const QRegion& changed)
{
    if (scale == 1) {
        FShown = false;
        return false;
    }
    const QSize size(ScaledLength(clientSize.width(), scale), ScaledLength(clientSize.height(), scale));
    // A picture that was not shown last time may have missed changes or been left half painted, so
    // it is composed whole as well.
    FRenewed = scale != FScale || FComposition.Size() != size || !FShown;
    if (FRenewed) {
        FScale = scale;
        FComposition.SetSize(size);
        FComposition.InvalidateAll();
        FComposition.Surface().setDevicePixelRatio(scale);
    } else {
        for (const QRect& r : DeviceRegion(changed))
            FComposition.Invalidate(r);
    }
    FFailed = false;
    FComposition.Compose();
    FShown = !FFailed;
    return FShown;
}

QRegion TScaledOutput::DeviceRegion(const QRegion& logical) const
{
    QRegion device;
    // QRect's right and bottom are inclusive, hence the + 1: at scale 1.5, columns 10 to 19 cover
    // device columns 15 to 29 and give 14 to 30.
    for (const QRect& r : logical)
        device += QRect(QPoint(static_cast<int>(std::floor(r.left() * FScale)) - 1,
                               static_cast<int>(std::floor(r.top() * FScale)) - 1),
                        QPoint(static_cast<int>(std::ceil((r.right() + 1) * FScale)),
                               static_cast<int>(std::ceil((r.bottom() + 1) * FScale))));
    return device;
}

const QImage& TScaledOutput::Edge(const TEdgeCoverage& edgeAt)
{
    if (FEdgeScale != FScale) {
        FEdge = edgeAt ? edgeAt(FScale) : QImage();
        FEdgeScale = FScale;
    }
    return FEdge;
}

void TScaledOutput::PaintLayers(QImage& surface, const TRect& clip)
{
    const QRect area(clip.Left, clip.Top, clip.Width(), clip.Height());
    for (TGraphicControl* control : FControls) {
        // After one refusal the picture will not be shown, so the remaining controls are skipped.
        if (!control->Visible() || FFailed)
            continue;
        auto paint = [&] {
            if (!control->PaintScaled(surface, FScale, area))
                FFailed = true;
        };
        Application->Guard(std::ref(paint));
    }
}
