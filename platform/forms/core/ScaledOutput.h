#pragma once
// A form's picture at the screen's pixels on a screen of a scale other than
// 1: the form's look and each graphic control painted at that scale, so that
// text and lines stay sharp, composed where the 1 x composition changed.
// Where a control cannot paint at a scale, or the form holds windowed
// controls, the form shows its 1 x picture scaled instead.
#include "platform/forms/core/Composition.h"

#include <QImage>
#include <QRegion>

#include <functional>
#include <vector>

class TScaledOutput final {
public:
    // The edge coverage of the form at a scale (see TForm::SetAlphaWhereComposited).
    using TEdgeCoverage = std::function<QImage(double scale)>;

    TScaledOutput(TComposition::TPaintLook look, const std::vector<TGraphicControl*>& controls);

    // Composes the part of the picture that `changed` (client coordinates)
    // covers at `scale`, all of it at a new scale or size. False when the
    // form shows its 1 x picture instead: a scale of 1, or a control that
    // cannot paint at this one.
    bool Compose(QSize clientSize, double scale, const QRegion& changed);
    // Whether the last Compose made the picture the form shows.
    bool Shown() const { return FShown; }
    // Whether the last Compose composed the whole picture anew.
    bool Renewed() const { return FRenewed; }
    double Scale() const { return FScale; }
    QImage& Surface() { return FComposition.Surface(); }
    // The screen's pixels that a client region covers, with one more all
    // round: a control's scaled pixels start at the rounded scaled place of
    // its corner, and a scaled dot keeps its size.
    QRegion DeviceRegion(const QRegion& logical) const;
    // The edge coverage at the scale, made when the scale is first used.
    const QImage& Edge(const TEdgeCoverage& edgeAt);
    // Gives the picture's memory back (a hidden form).
    void Release() { FComposition.Release(); }

private:
    void PaintLayers(QImage& surface, const TRect& clip);

    const std::vector<TGraphicControl*>& FControls;
    TComposition FComposition;
    double FScale = 1;
    bool FShown = false;
    bool FFailed = false;
    bool FRenewed = false;
    QImage FEdge;
    double FEdgeScale = 0;
};
