/*
 * Checks a graphic control against the fake host: where its painting lands, and which rectangles
 * it invalidates when it moves, hides or stays put. The test control paints past its own edges, so
 * a missing clip shows up as extra red in the pixel grids. The host's log is cleared before a step
 * under test, because setting the parent and bounds may already have added entries.
 */
#include "FakeControlHost.h"
#include "tests/platform/graphics/PixelGrid.h"

#include "platform/controls/TGraphicControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Paints its whole canvas red, and a little beyond it.
class TRedBox : public TGraphicControl {
public:
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TCanvas& canvas = Canvas();
        canvas.Brush().SetColor(clRed);
        canvas.Pen().SetColor(clRed);
        // For a 3 x 2 control this is Rectangle(-5, -5, 8, 7), so the control's clip has to cut it
        // back to its bounds.
        canvas.Rectangle(-5, -5, Width() + 5, Height() + 5);
    }
};

const TLegend Colours{{'.', clWhite}, {'R', clRed}};

} // namespace

TEST(TGraphicControl, PaintsOnTheHostAtItsPlaceInsideItsRectangle)
{
    TFakeControlHost host(6, 4);
    TRedBox box;
    box.SetBounds(1, 1, 3, 2);
    box.SetParent(&host);
    ASSERT_EQ(host.Controls.size(), 1u);
    host.PaintAll();
    EXPECT_EQ(GridOf(host.Image(), Colours), (std::vector<std::string>{"......", ".RRR..", ".RRR..", "......"}));

    // A paint limited to part of the control draws only there.
    TFakeControlHost partial(6, 4);
    box.SetParent(&partial);
    EXPECT_TRUE(host.Controls.empty());
    // The control covers columns 1 to 3 and the clip begins at column 3, which leaves one column,
    // two pixels high.
    box.PaintOn(*partial.Surface(), Rect(3, 0, 6, 4));
    EXPECT_EQ(GridOf(partial.Image(), Colours), (std::vector<std::string>{"......", "...R..", "...R..", "......"}));

    // Outside a paint the canvas draws on the host's surface directly.
    TFakeControlHost direct(6, 4);
    box.SetParent(&direct);
    box.Canvas().SetPixels(0, 0, clRed);
    EXPECT_EQ(direct.Image().pixel(1, 1), qRgb(255, 0, 0));
}

TEST(TGraphicControl, InvalidatesWhatChangesOnTheHost)
{
    TFakeControlHost host(20, 20);
    auto box = std::make_unique<TRedBox>();
    box->SetParent(&host);
    box->SetBounds(1, 2, 3, 4);
    host.Invalidated.clear();

    box->SetBounds(5, 6, 3, 4);
    EXPECT_EQ(host.Invalidated, (std::vector<TRect>{Rect(1, 2, 4, 6), Rect(5, 6, 8, 10)})) << "old and new place";
    host.Invalidated.clear();
    box->SetBounds(5, 6, 3, 4);
    EXPECT_TRUE(host.Invalidated.empty()) << "nothing moved";

    box->SetVisible(false);
    EXPECT_EQ(host.Invalidated.size(), 1u) << "the hidden control's place";
    box->Invalidate();
    EXPECT_EQ(host.Invalidated.size(), 1u) << "a hidden control asks for no paint";

    box->SetVisible(true);
    box->Repaint();
    // One paint in all: the invalidations before Repaint have only been recorded.
    EXPECT_EQ(box->Paints, 1);
    EXPECT_EQ(host.Updates, 1);

    box.reset();
    EXPECT_TRUE(host.Controls.empty()) << "a destroyed control leaves its host";
}
