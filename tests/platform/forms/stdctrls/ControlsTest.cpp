// Graphic controls on a form: text layout of labels, and where the form
// sends the mouse.
#include "platform/forms/core/QtFont.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/stdctrls/TImage.h"
#include "platform/forms/stdctrls/TLabel.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts labels and probe controls on a small form and checks the picture the form composes, the
// bounds the labels report and the controls that mouse events reach. A test changes a control,
// then reads a size or takes ComposedImage(), and either one must already reflect the change. Text
// is found by its pixels on the form's background, with Qt's font metrics or earlier measurements
// as the yardstick. The mouse test sends Qt events to the form itself and compares one log shared
// by all probes, so the order of events across controls counts too.
class ControlsTest : public testing::Test {
protected:
    ControlsTest()
    {
        FApplication.SetExceptionHandler([this](const QString& message) { Shown << message; });
        // The numbers in the tests rest on this size: the last column is 119, so text cut at the
        // form's edge must reach about 117.
        FForm.SetClientSize(120, 60);
        // InkColumns takes any pixel that is not pure black for text, so the background must be
        // black while it is used.
        FForm.SetColor(clBlack);
    }

    // The columns (x range) where a label's text is drawn on the black form.
    std::pair<int, int> InkColumns(const TLabel& label)
    {
        const QImage& image = FForm.ComposedImage();
        // -1 marks that no ink was found yet; a label that draws nothing gives {-1, -1}.
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = label.Top(); y < label.Top() + label.Height(); ++y)
                if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                    // Columns are scanned from left to right, so first is set once and last ends
                    // at the rightmost inked column. The scan covers the form's whole width, so
                    // ink beside the label in its rows counts too.
                    first = first < 0 ? x : first;
                    last = x;
                }
        return {first, last};
    }

    // Declared before the form, so the application is made first and destroyed last.
    TApplication FApplication;
    TForm FForm;
    QStringList Shown;
};

TEST_F(ControlsTest, LabelAlignsEachLineInItsWidthAndAutoSizeFitsTheText)
{
    TLabel label;
    label.SetParent(&FForm);
    label.Font().SetName("MS Sans Serif");
    // A negative height gives the character height without the leading, so a line is at least 13
    // pixels high.
    label.Font().SetHeight(-13);
    label.Font().SetColor(clWhite);
    label.SetTransparent(true);
    label.SetCaption(QStringLiteral("2008"));
    // Measured while auto size is on; the fixed box and the two-line caption below are checked
    // against these two values.
    const int textWidth = label.Width();
    const int lineHeight = label.Height();
    EXPECT_GT(textWidth, 20);
    EXPECT_GE(lineHeight, 13);

    label.SetAutoSize(false);
    // The box covers columns 10 to 109. Text at the left starts by 12, centred text has its middle
    // near 59.5, and text at the right ends at 106 or later; the slack is for the blank edges of
    // the glyphs.
    label.SetBounds(10, 5, 100, lineHeight);
    const auto [leftFirst, leftLast] = InkColumns(label);
    EXPECT_LE(leftFirst, 12);
    label.SetAlignment(taCenter);
    const auto [centreFirst, centreLast] = InkColumns(label);
    EXPECT_NEAR((centreFirst + centreLast) / 2.0, 60, 2);
    label.SetAlignment(taRightJustify);
    EXPECT_GE(InkColumns(label).second, 106);

    // A carriage return alone breaks the line; auto size takes the widest.
    label.SetAlignment(taLeftJustify);
    label.SetAutoSize(true);
    // The lines are "20" and "2008": the wider one gives the old width, and two lines give twice
    // the height.
    label.SetCaption(QStringLiteral("20\r2008"));
    EXPECT_EQ(label.Width(), textWidth);
    EXPECT_EQ(label.Height(), 2 * lineHeight);
    // Right-justified, auto size keeps the right edge.
    label.SetAlignment(taRightJustify);
    // The right edge was 10 + textWidth, so the narrower text moves Left to the right.
    label.SetCaption(QStringLiteral("20"));
    EXPECT_EQ(label.Left() + label.Width(), 10 + textWidth);
}

TEST_F(ControlsTest, OpaqueLabelFillsItsBoxAndTakesTheFormsFont)
{
    FForm.Font().SetHeight(-20);
    TLabel label;
    label.SetParent(&FForm);
    // The form's font was set before the label got its parent, and the label has taken it over.
    EXPECT_EQ(label.Font().Height(), -20);
    EXPECT_TRUE(label.ParentFont());
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 30, 20);
    label.SetColor(clNavy);
    // (29, 19) is the last pixel inside a 30 by 20 box at the origin.
    EXPECT_EQ(FForm.ComposedImage().pixel(29, 19), qRgb(0, 0, 128));
    // Changing the label's own font ends its tie to the form's font, so the -30 set next does not
    // reach it.
    label.Font().SetHeight(-9);
    FForm.Font().SetHeight(-30);
    EXPECT_FALSE(label.ParentFont());
    EXPECT_EQ(label.Font().Height(), -9);
}

TEST_F(ControlsTest, DisabledLabelIsEmbossedInTheButtonHighlightAndShadow)
{
    // Black on white shows the text's coverage; disabled, every pixel is the
    // shadow over the highlight one pixel down and right, over the form.
    FForm.SetColor(clWhite);
    TLabel label;
    label.SetParent(&FForm);
    label.Font().SetName("Courier New");
    label.Font().SetHeight(-16);
    label.Font().SetColor(clBlack);
    label.SetTransparent(true);
    label.SetCaption(QStringLiteral("Рисунок 1"));
    label.SetLeft(4);
    // A deep copy that later painting cannot alter: it supplies the coverage for the whole
    // comparison and is compared again at the end.
    const QImage enabled = FForm.ComposedImage().copy();
    FForm.SetColor(RGB(200, 200, 200));
    label.SetEnabled(false);
    const QImage& disabled = FForm.ComposedImage();
    const auto inside = [&](int x, int y) {
        return x >= label.Left() && y >= label.Top() && x < label.Left() + label.Width()
            && y < label.Top() + label.Height();
    };
    // Black text on white turns into coverage by inversion: red 255 is 0, red 55 is 200, red 0 is
    // 255. Outside the label there is no text, so the shifted lookup at the label's edges gives 0.
    const auto coverage = [&](int x, int y) { return inside(x, y) ? 255 - qRed(enabled.pixel(x, y)) : 0; };
    const auto mix = [](int over, int under, int covered) {
        // Adding 127 rounds to the nearest value. Shadow 160 over 200 at coverage 128 is 46007 /
        // 255 = 180, where plain division would give 179.
        return (over * covered + under * (255 - covered) + 127) / 255;
    };
    int shadowPixels = 0;
    int highlightOnly = 0;
    // Both loops run one pixel past the label, where a highlight that spilled out of the rectangle
    // would show.
    for (int y = 0; y < label.Top() + label.Height() + 1; ++y)
        for (int x = 0; x < label.Left() + label.Width() + 1; ++x) {
            // The label draws inside its own rectangle only.
            const int raised = inside(x, y) ? coverage(x - 1, y - 1) : 0;
            // The highlight is laid on the form first and the shadow over it. Full text gives 160,
            // a bare pixel below and right of full text gives 255, and an untouched pixel stays
            // 200.
            const int expected = mix(160, mix(255, 200, raised), coverage(x, y));
            ASSERT_EQ(disabled.pixel(x, y), qRgb(expected, expected, expected)) << x << "," << y;
            shadowPixels += coverage(x, y) == 255;
            highlightOnly += coverage(x, y) == 0 && raised == 255;
        }
    // These counts make sure that the comparison met real text and real highlight, and not just an
    // empty background.
    EXPECT_GT(shadowPixels, 20);
    EXPECT_GT(highlightOnly, 5);
    FForm.SetColor(clWhite);
    label.SetEnabled(true);
    EXPECT_EQ(FForm.ComposedImage(), enabled);
}

// A label measures its text only when its size is needed; whatever reads
// the size, or paints, sees the text's size at once.
TEST_F(ControlsTest, AutoSizeLabelHasItsTextsSizeWheneverItIsRead)
{
    // The size of a one-line label's text in the label's font now.
    const auto textSize = [](const TLabel& label) {
        // The font is read at each call, so the expected size follows font changes and does not
        // depend on which fonts are installed.
        const QFontMetrics metrics(ToQFont(label.Font()));
        return QSize(metrics.horizontalAdvance(label.Caption()), metrics.height());
    };
    TLabel label;
    label.SetParent(&FForm);
    label.SetCaption(QStringLiteral("2008"));
    EXPECT_EQ(QSize(label.Width(), label.Height()), textSize(label));
    const int height = label.Height();
    label.SetCaption(QStringLiteral("20082008"));
    EXPECT_EQ(label.Width(), textSize(label).width());
    label.Font().SetName("Times New Roman");
    label.Font().SetHeight(-26);
    // A colour leaves the size alone, but it must not lose the new measure that the name and
    // height set just before call for.
    label.Font().SetColor(clWhite);
    EXPECT_GT(label.Height(), height * 3 / 2);
    EXPECT_EQ(label.BoundsRect(), Bounds(0, 0, textSize(label).width(), textSize(label).height()));
    label.Font().SetHeight(-13);
    EXPECT_EQ(label.ClientRect(), Rect(0, 0, textSize(label).width(), textSize(label).height()));

    // A move keeps the size, also where the text changed just before.
    label.SetCaption(QStringLiteral("2008"));
    label.SetLeft(7);
    label.SetTop(3);
    EXPECT_EQ(label.BoundsRect(), Bounds(7, 3, textSize(label).width(), textSize(label).height()));
    // Bounds set after a change replace the text's size, as the last word.
    label.SetCaption(QStringLiteral("2"));
    label.SetBounds(1, 2, 90, 40);
    EXPECT_EQ(label.BoundsRect(), Bounds(1, 2, 90, 40));
    label.SetCaption(QStringLiteral("20"));
    // Only the width is fixed after the new caption: 80 stays, while the height goes from 40 to
    // that of the text.
    label.SetWidth(80);
    EXPECT_EQ(label.BoundsRect(), Bounds(1, 2, 80, textSize(label).height()));
}

TEST_F(ControlsTest, LabelWithoutAutoSizeKeepsItsBounds)
{
    TLabel label;
    label.SetParent(&FForm);
    // Turned off right after it was made, before any size was read.
    label.SetAutoSize(false);
    // 65 by 17 is the size a label is made with; it stays because no text was measured before auto
    // size went off.
    EXPECT_EQ(label.BoundsRect(), Bounds(0, 0, 65, 17));
    label.SetBounds(4, 5, 30, 12);
    label.SetCaption(QStringLiteral("Сентябрь 2008"));
    label.Font().SetHeight(-30);
    label.Font().SetName("Courier New");
    EXPECT_EQ(label.BoundsRect(), Bounds(4, 5, 30, 12));
    // Painting must not resize the label to its text either.
    FForm.ComposedImage();
    EXPECT_EQ(label.BoundsRect(), Bounds(4, 5, 30, 12));
}

TEST_F(ControlsTest, RightJustifiedAutoSizeLabelKeepsItsRightEdgeThroughChangesAndMoves)
{
    TLabel label;
    label.SetParent(&FForm);
    label.SetAlignment(taRightJustify);
    // This puts the right edge at 10 + 100 = 110, and the captions that follow grow and shrink
    // from there.
    label.SetBounds(10, 0, 100, 17);
    label.SetCaption(QStringLiteral("2008"));
    const int width = label.Width();
    EXPECT_EQ(label.Left(), 110 - width);
    label.SetCaption(QStringLiteral("20082008"));
    label.Font().SetColor(clWhite);
    EXPECT_EQ(label.Left() + label.Width(), 110);
    // A move after a change places the label as sized by that change.
    label.SetCaption(QStringLiteral("2008"));
    // The label first shrinks to the width of "2008" and then moves, so its right edge becomes 50
    // + width. The next caption grows to the left from that edge.
    label.SetLeft(50);
    EXPECT_EQ(label.BoundsRect(), Bounds(50, 0, width, label.Height()));
    label.SetCaption(QStringLiteral("20082008"));
    EXPECT_GT(label.Width(), width);
    EXPECT_EQ(label.Left() + label.Width(), 50 + width);
}

// Nothing reads the size between the change and the paint: the paint covers
// both what the text covered and what it covers now.
TEST_F(ControlsTest, PaintedTextFollowsAPendingSize)
{
    TLabel wide;
    wide.SetParent(&FForm);
    wide.SetTransparent(true);
    wide.Font().SetColor(clWhite);
    wide.SetLeft(2);
    wide.SetCaption(QStringLiteral("20"));
    // The ink of the short text is kept to compare with after the label has grown and shrunk
    // again.
    const auto [first, last] = InkColumns(wide);
    EXPECT_LE(first, 4);
    wide.SetCaption(QStringLiteral("2008200820"));
    FForm.ComposedImage();
    wide.SetCaption(QStringLiteral("20082008200820082008"));
    const QImage& grown = FForm.ComposedImage();
    int grownLast = -1;
    // Fixed rows are scanned, so the loop does not ask the label for its size.
    for (int x = 0; x < grown.width(); ++x)
        for (int y = 0; y < 17; ++y)
            if (grown.pixel(x, y) != qRgb(0, 0, 0))
                grownLast = x;
    // The text is cut at the form's edge only.
    EXPECT_GE(grownLast, 117);
    wide.SetCaption(QStringLiteral("20"));
    const QImage& shrunk = FForm.ComposedImage();
    bool leftOver = false;
    // Starts two columns after the old ink, which leaves one column of tolerance.
    for (int x = last + 2; x < shrunk.width(); ++x)
        for (int y = 0; y < 17; ++y)
            leftOver = leftOver || shrunk.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_FALSE(leftOver);
    EXPECT_EQ(InkColumns(wide), std::make_pair(first, last));

    // Hidden, it takes its size when it shows again.
    wide.SetVisible(false);
    wide.SetCaption(QStringLiteral("20082008200820082008"));
    FForm.ComposedImage();
    wide.SetVisible(true);
    EXPECT_GE(InkColumns(wide).second, 117);
}

// Records the mouse events a control gets.
class TProbe final : public TGraphicControl {
public:
    // Not owned. It must be set before the first event, as the handlers write through it
    // unchecked.
    QStringList* Log = nullptr;
    void MouseDown(TMouseButton, TShiftState, int x, int y) override
    {
        *Log << QString("%1 down %2,%3").arg(QString::fromStdString(Name())).arg(x).arg(y);
    }
    void MouseMove(TShiftState shift, int x, int y) override
    {
        *Log << QString("%1 move %2,%3%4")
                    .arg(QString::fromStdString(Name()))
                    .arg(x)
                    .arg(y)
                    .arg(shift.Contains(ssLeft) ? " held" : "");
    }
    void MouseUp(TMouseButton, TShiftState, int, int) override { *Log << QString::fromStdString(Name()) + " up"; }
    void Click() override { *Log << QString::fromStdString(Name()) + " click"; }
};

void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The position is given in the form's coordinates. `button` is the one that changed and `held`
    // those down after the event, so a release passes no held button.
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST_F(ControlsTest, MouseGoesToTheTopmostVisibleEnabledControlAndStaysWithThePress)
{
    QStringList log;
    std::array<std::unique_ptr<TProbe>, 4> probes;
    // Later probes lie above earlier ones, so the hidden and the disabled one cover the whole form
    // and would take the mouse if their state were ignored.
    const std::array<const char*, 4> names{"frame", "marker", "hidden", "disabled"};
    for (std::size_t i = 0; i < probes.size(); ++i) {
        probes[i] = std::make_unique<TProbe>();
        probes[i]->Log = &log;
        probes[i]->SetName(names[i]);
        probes[i]->SetParent(&FForm);
    }
    probes[0]->SetBounds(0, 0, 120, 60);
    probes[1]->SetBounds(50, 10, 10, 10);
    probes[2]->SetBounds(0, 0, 120, 60);
    probes[2]->SetVisible(false);
    probes[3]->SetBounds(0, 0, 120, 60);
    probes[3]->SetEnabled(false);

    Send(FForm, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    Send(FForm, QEvent::MouseButtonPress, {55, 15}, Qt::LeftButton, Qt::LeftButton);
    // The press keeps the mouse with the marker at (50, 10), so the form's (5, 5) arrives as (-45,
    // -5). The release out there gives an up without a click.
    Send(FForm, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::LeftButton);
    Send(FForm, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    Send(FForm, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // Press and release fall on the same control one pixel apart, which is still a click, and it
    // is logged before the up.
    Send(FForm, QEvent::MouseButtonRelease, {6, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log,
              QStringList({"frame move 5,5", "marker down 5,5", "marker move -45,-5 held", "marker up",
                           "frame down 5,5", "frame click", "frame up"}));
}

}
