// A bitmap's change notifications say which part of it a drawing touched, so
// that a control repaints only that part; a control passes it to its host.
#include "FakeControlHost.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TImageList.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// The areas that the notifications of one operation on a 10 x 8 bitmap report.
std::vector<std::optional<TRect>> AreasOf(const std::function<void(TBitmap&)>& operation)
{
    TBitmap bitmap(10, 8, pf24bit);
    std::vector<std::optional<TRect>> areas;
    bitmap.OnChange = [&](TObject*) { areas.push_back(bitmap.ChangedArea()); };
    operation(bitmap);
    // Outside a notification there is no area.
    EXPECT_FALSE(bitmap.ChangedArea().has_value());
    return areas;
}

TEST(ChangedArea, EachDrawingReportsThePartOfTheBitmapItTouched)
{
    TBitmap small(3, 2, pf24bit);
    TImageList list(4, 3);
    list.AddStrip(TBitmap(4, 3, pf24bit), nullptr);
    struct Case {
        const char* Name;
        std::function<void(TBitmap&)> Operation;
        TRect Area;
    };
    const std::vector<Case> cases{
        {"pixel", [](TBitmap& b) { b.Canvas().SetPixels(3, 4, clRed); }, Rect(3, 4, 4, 5)},
        {"rectangle, corners swapped", [](TBitmap& b) { b.Canvas().Rectangle(5, 6, 2, 1); }, Rect(2, 1, 5, 6)},
        {"fill", [](TBitmap& b) { b.Canvas().FillRect(Rect(1, 1, 4, 3)); }, Rect(1, 1, 4, 3)},
        {"copy, mirrored", [&](TBitmap& b) { b.Canvas().CopyRect(Rect(7, 5, 4, 2), small.Canvas(), Rect(0, 0, 3, 2)); },
         Rect(4, 2, 7, 5)},
        {"copy, clipped at the corner",
         [&](TBitmap& b) { b.Canvas().CopyRect(Rect(-2, -1, 1, 1), small.Canvas(), Rect(0, 0, 3, 2)); },
         Rect(0, 0, 1, 1)},
        {"copy, all outside",
         [&](TBitmap& b) { b.Canvas().CopyRect(Rect(20, 0, 23, 2), small.Canvas(), Rect(0, 0, 3, 2)); }, TRect{}},
        {"draw", [&](TBitmap& b) { b.Canvas().Draw(8, 7, &small); }, Rect(8, 7, 10, 8)},
        {"stretch", [&](TBitmap& b) { b.Canvas().StretchDraw(Rect(1, 2, 7, 6), &small); }, Rect(1, 2, 7, 6)},
        {"image list", [&](TBitmap& b) { list.Draw(b.Canvas(), 2, 3, 0); }, Rect(2, 3, 6, 6)},
    };
    for (const Case& c : cases) {
        const auto areas = AreasOf(c.Operation);
        ASSERT_EQ(areas.size(), 1u) << c.Name;
        ASSERT_TRUE(areas[0].has_value()) << c.Name;
        EXPECT_EQ(*areas[0], c.Area) << c.Name;
    }
    // A change of the whole picture names no area.
    const auto resized = AreasOf([](TBitmap& b) { b.SetSize(12, 8); });
    ASSERT_FALSE(resized.empty());
    EXPECT_FALSE(resized.back().has_value());
}

// A control that paints a bitmap at its top-left corner and repaints what
// the bitmap's notifications name.
class TBitmapBox : public TGraphicControl {
public:
    TBitmapBox()
    {
        FBitmap.OnChange = [this](TObject*) {
            if (FBitmap.ChangedArea())
                InvalidateRect(*FBitmap.ChangedArea());
            else
                Invalidate();
        };
    }
    TBitmap FBitmap{6, 6, pf24bit};
};

TEST(ChangedArea, AControlInvalidatesThePartOnItsHost)
{
    TFakeControlHost host(20, 20);
    TBitmapBox box;
    box.SetBounds(5, 4, 4, 4);
    box.SetParent(&host);
    host.Invalidated.clear();
    box.FBitmap.Canvas().FillRect(Rect(1, 2, 3, 3));
    // Clipped to the control, which is smaller than its bitmap.
    box.FBitmap.Canvas().FillRect(Rect(2, 2, 6, 6));
    box.FBitmap.Canvas().FillRect(Rect(4, 4, 6, 6));
    EXPECT_EQ(host.Invalidated, (std::vector<TRect>{Rect(6, 6, 8, 7), Rect(7, 6, 9, 8)}));
}

}
