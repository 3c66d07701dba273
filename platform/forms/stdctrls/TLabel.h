#pragma once
// A text label: a graphic control that draws its caption in its font, one
// line per line break, each line aligned in the label's width, from the top.
// With Transparent on only the text is drawn. Text is antialiased over the
// pixels below it; over the pixels of its form's colour key it is drawn in
// its plain colour where it covers at least half a pixel and leaves the key
// elsewhere, so keyed-out areas get no tinted fringe.
#include "platform/controls/TGraphicControl.h"
#include "platform/graphics/TFont.h"

#include <QImage>
#include <QString>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel final : public TGraphicControl {
public:
    explicit TLabel(TObject* owner = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    // With Transparent off the label's Color is drawn behind the text.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);

    // Auto size fits the text; a right-justified label keeps its right edge.
    bool CanAutoSize(int& newWidth, int& newHeight) override;

protected:
    void Paint() override;
    bool PaintScaled(QImage& surface, double scale, const QRect& clip) override;
    bool AutoSizeKeepsRightEdge() const override { return FAlignment == taRightJustify; }
    // Every change of the font repaints the label (and sizes it, with AutoSize).
    void FontChanged() override { TextChanged(); }
    void ColorChanged() override { Invalidate(); }

private:
    void TextChanged();
    // The text's coverage of the label's rectangle, 0 to 255 a pixel.
    const QImage& Coverage();
    // The size the text asks for, and its coverage, drawn with the font.
    QSize MeasureText() const;
    QImage DrawCoverage(double scale = 1) const;

    QString FCaption;
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
    QImage FCoverage;
    bool FCoverageStale = true;
    // The coverage at a screen's scale, and the 1 x coverage it was drawn with.
    QImage FScaledCoverage;
    qint64 FScaledCoverageOf = 0;
};
