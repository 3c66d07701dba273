/*
 * Draws a caption by way of a coverage image, one byte a pixel, that is kept until the text, font,
 * alignment or size changes. Paint blends the text colour over the canvas by that coverage, and
 * PaintScaled does the same on a 32-bit surface with a second coverage image drawn at the screen's
 * scale. MeasureText and DrawCoverage split the caption and step its lines in the same way, so an
 * automatically sized label fits what is drawn.
 */
#include "platform/forms/stdctrls/TLabel.h"

#include "platform/forms/core/QtFont.h"
#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TBitmap.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace {

QStringList LinesOf(const QString& caption)
{
    // CR LF, a lone CR and a lone LF each end a line, as on the original platform.
    QString text = caption;
    // The pair must go first: otherwise a CR LF would become two line breaks and add an empty
    // line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Blends one colour channel by a coverage of 0 to 255. The 127 rounds to the nearest value: 200
// over 100 at coverage 127 gives 38327 / 255, so 150, where plain division would give 149.
int Mix(int over, int under, int coverage)
{
    return (over * coverage + under * (255 - coverage) + 127) / 255;
}

}

TLabel::TLabel(TObject* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 65, 17);
    StartWithAutoSize();
}

void TLabel::SetCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    TextChanged();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    TextChanged();
}

void TLabel::SetTransparent(bool transparent)
{
    if (transparent == FTransparent)
        return;
    FTransparent = transparent;
    // Transparency does not alter the text's coverage, so a repaint is enough.
    Invalidate();
}

void TLabel::TextChanged()
{
    // A new text, font or alignment can leave the size as it was, so the size test in Coverage
    // would not notice it.
    FCoverageStale = true;
    AdjustSize();
    Invalidate();
}

QSize TLabel::MeasureText() const
{
    const QFontMetrics metrics(ToQFont(Font()));
    // An empty caption keeps the size of a blank.
    const QStringList lines = LinesOf(FCaption.isEmpty() ? QStringLiteral(" ") : FCaption);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() * static_cast<int>(lines.size())};
}

bool TLabel::CanAutoSize(int& newWidth, int& newHeight)
{
    const QSize size = MeasureText();
    newWidth = size.width();
    newHeight = size.height();
    return true;
}

QImage TLabel::DrawCoverage(double scale) const
{
    QImage coverage(std::max(ScaledLength(Width(), scale), 1), std::max(ScaledLength(Height(), scale), 1),
                    QImage::Format_Alpha8);
    coverage.fill(0);
    const QFont font = ToQFont(Font());
    const QFontMetrics metrics(font);
    QPainter painter(&coverage);
    // At a screen's scale the same lines at the same places, in a font of
    // more pixels.
    painter.scale(scale, scale);
    painter.setFont(font);
    // The format stores alpha alone, so an opaque pen makes each byte the text's coverage of that
    // pixel.
    painter.setPen(QColor(0, 0, 0, 255));
    const QStringList lines = LinesOf(FCaption);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Measured in unscaled units, since the painter does the scaling. With a width of 100 and
        // an advance of 30, centred text starts at 35 and right-justified text at 70; a line wider
        // than the label starts left of it and is cut there.
        const int advance = metrics.horizontalAdvance(lines[i]);
        int x = 0;
        if (FAlignment == taCenter)
            x = (Width() - advance) / 2;
        else if (FAlignment == taRightJustify)
            x = Width() - advance;
        const int top = metrics.height() * static_cast<int>(i);
        painter.drawText(QPoint(x, top + metrics.ascent()), lines[i]);
    }
    return coverage;
}

const QImage& TLabel::Coverage()
{
    // The same minimum of one pixel as in DrawCoverage, so a label without a size can still match
    // its kept image.
    const QSize size(std::max(Width(), 1), std::max(Height(), 1));
    if (!FCoverageStale && FCoverage.size() == size)
        return FCoverage;
    FCoverageStale = false;
    FCoverage = DrawCoverage();
    return FCoverage;
}

void TLabel::Paint()
{
    TCanvas& canvas = TGraphicControl::Canvas();
    if (!FTransparent) {
        canvas.Brush().SetColor(Color());
        canvas.FillRect(ClientRect());
    }
    if (FCaption.isEmpty())
        return;
    const QImage& coverage = Coverage();
    const std::optional<TColor> key = Parent() ? Parent()->WindowColorKey() : std::nullopt;
    // The text drawn with its top-left corner at (dx, dy) in the label.
    const auto drawText = [&](TColor text, int dx, int dy) {
        // Keeps the reads within the coverage image when the text is shifted: at dx = 1 in a label
        // 65 wide, x runs from 1 to 64 and reads bytes 0 to 63.
        const TRect area = IntersectRect(canvas.ClipRect(),
                                         IntersectRect(ClientRect(), OffsetRect(ClientRect(), dx, dy)));
        for (int y = area.Top; y < area.Bottom; ++y) {
            const uchar* row = coverage.constScanLine(y - dy);
            for (int x = area.Left; x < area.Right; ++x) {
                const int covered = row[x - dx];
                if (covered == 0)
                    continue;
                const TColor under = canvas.Pixels(x, y);
                if (key && under == *key) {
                    if (covered >= 128)
                        canvas.SetPixels(x, y, text);
                    continue;
                }
                canvas.SetPixels(x, y,
                                 covered == 255 ? text
                                                : RGB(Mix(GetRValue(text), GetRValue(under), covered),
                                                      Mix(GetGValue(text), GetGValue(under), covered),
                                                      Mix(GetBValue(text), GetBValue(under), covered)));
            }
        }
    };
    if (Enabled()) {
        drawText(ColorToRGB(Font().Color()), 0, 0);
        return;
    }
    // The platform's disabled label: the text embossed, in the button
    // highlight one pixel down and right, then in the button shadow.
    drawText(ColorToRGB(clBtnHighlight), 1, 1);
    // The shadow comes second so that it lies over the highlight where the two overlap.
    drawText(ColorToRGB(clBtnShadow), 0, 0);
}

bool TLabel::PaintScaled(QImage& surface, double scale, const QRect& clip)
{
    // The code below writes QRgb pixels straight into the surface and draws the text once, so
    // other formats and the two-pass disabled text are declined.
    if (!Enabled() || surface.format() != QImage::Format_RGB32)
        return false;
    const int left = ScaledLength(Left(), scale);
    const int top = ScaledLength(Top(), scale);
    // The size is the distance between scaled edges, so labels that touch at 1 x share an edge at
    // any scale.
    const QRect bounds(left, top, ScaledLength(Left() + Width(), scale) - left,
                       ScaledLength(Top() + Height(), scale) - top);
    const QRect area = bounds.intersected(clip).intersected(surface.rect());
    if (area.isEmpty())
        return true;
    const QRgb text = ToQRgb(ColorToRGB(Font().Color()));
    if (!FTransparent) {
        const QRgb ground = ToQRgb(ColorToRGB(Color()));
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(surface.scanLine(y)) + area.left(), area.width(), ground);
    }
    if (FCaption.isEmpty())
        return true;
    // Coverage redraws a stale image, and a new image has a new key. The scaled coverage is thus
    // redrawn after a change of text, font or alignment even when its size stays the same.
    const qint64 of = Coverage().cacheKey();
    if (FScaledCoverageOf != of || FScaledCoverage.isNull()
        || FScaledCoverage.size() != QSize(std::max(bounds.width(), 1), std::max(bounds.height(), 1))) {
        FScaledCoverage = DrawCoverage(scale);
        FScaledCoverageOf = of;
    }
    const std::optional<TColor> key = Parent() ? Parent()->WindowColorKey() : std::nullopt;
    // The alpha byte is left out on both sides, so only the colours are compared.
    const QRgb keyPixel = key ? ToQRgb(*key) & 0xFFFFFFu : 0;
    // The coverage is sized from the scaled width and height, the bounds from scaled edges. The
    // intersection keeps each read inside the image however these round.
    const QRect covered = area.intersected(QRect(QPoint(left, top), FScaledCoverage.size()));
    // The same blending as at 1 x (Paint).
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        const uchar* row = FScaledCoverage.constScanLine(y - top);
        auto* out = reinterpret_cast<QRgb*>(surface.scanLine(y));
        for (int x = covered.left(); x <= covered.right(); ++x) {
            const int cover = row[x - left];
            if (cover == 0)
                continue;
            const QRgb under = out[x];
            if (key && (under & 0xFFFFFFu) == keyPixel) {
                if (cover >= 128)
                    out[x] = text | 0xFF000000u;
                continue;
            }
            out[x] = qRgb(Mix(qRed(text), qRed(under), cover), Mix(qGreen(text), qGreen(under), cover),
                          Mix(qBlue(text), qBlue(under), cover));
        }
    }
    return true;
}
