// Shapes on a form: the frame and fill they leave in the composed picture.
#include "platform/forms/stdctrls/TShape.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

QRgb Rgb(TColor color)
{
    const TColor c = ColorToRGB(color);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The pixel of a frame `width` pixels wide round `rect` (host coordinates),
// `fill` inside it and `outside` elsewhere.
std::function<QRgb(int, int)> Framed(TRect rect, int width, QRgb frame, QRgb fill, QRgb outside)
{
    return [=](int x, int y) {
        if (x < rect.Left || x >= rect.Right || y < rect.Top || y >= rect.Bottom)
            return outside;
        const int edge = std::min({x - rect.Left, rect.Right - 1 - x, y - rect.Top, rect.Bottom - 1 - y});
        return edge < width ? frame : fill;
    };
}

// How many pixels of the image differ from what `expected` says, and the first of them.
std::string Mismatches(const QImage& image, const std::function<QRgb(int, int)>& expected)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (expected(x, y) & 0xFFFFFF) && count++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return std::to_string(count) + first;
}

class TShapeTest : public testing::Test {
protected:
    TShapeTest()
    {
        FForm.SetClientSize(40, 30);
        FForm.SetColor(clNavy);
        FShape.SetParent(&FForm);
        FShape.SetBounds(5, 4, 20, 12);
    }

    TApplication FApplication;
    TForm FForm;
    TShape FShape;
};

TEST_F(TShapeTest, DefaultsAreAWhiteRectangleInAThinBlackFrame)
{
    EXPECT_EQ(FShape.Shape(), stRectangle);
    EXPECT_EQ(FShape.Pen().Color(), clBlack);
    EXPECT_EQ(FShape.Pen().Width(), 1);
    EXPECT_EQ(FShape.Brush().Style(), bsSolid);
    EXPECT_EQ(
        Mismatches(FForm.ComposedImage(), Framed(Bounds(5, 4, 20, 12), 1, Rgb(clBlack), Rgb(clWhite), Rgb(clNavy))),
        "0");
}

// The about box's frame: one pixel inside a form of the same face colour.
TEST_F(TShapeTest, AboutBoxFrame)
{
    FForm.SetClientSize(218, 131);
    FForm.SetColor(clBtnFace);
    FShape.SetBounds(1, 1, 215, 129);
    FShape.Brush().SetColor(clBtnFace);
    EXPECT_EQ(Mismatches(FForm.ComposedImage(),
                         Framed(Bounds(1, 1, 215, 129), 1, Rgb(clBlack), Rgb(clBtnFace), Rgb(clBtnFace))),
              "0");
    // The frame's right column is 215 and its bottom row 129.
    EXPECT_EQ(FForm.ComposedImage().pixel(215, 129), Rgb(clBlack));
    EXPECT_EQ(FForm.ComposedImage().pixel(216, 129), Rgb(clBtnFace));
}

// Each change repaints: the composed picture follows pen, brush and shape.
TEST_F(TShapeTest, ChangesRepaint)
{
    const TRect bounds = Bounds(5, 4, 20, 12);
    const QRgb navy = Rgb(clNavy);
    FForm.ComposedImage();

    FShape.Pen().SetColor(12615808);
    FShape.Brush().SetStyle(bsClear);
    EXPECT_EQ(Mismatches(FForm.ComposedImage(), Framed(bounds, 1, qRgb(128, 128, 192), navy, navy)), "0");

    // A colour makes a clear brush solid again.
    FShape.Brush().SetColor(3947580);
    EXPECT_EQ(FShape.Brush().Style(), bsSolid);
    EXPECT_EQ(Mismatches(FForm.ComposedImage(), Framed(bounds, 1, qRgb(128, 128, 192), qRgb(60, 60, 60), navy)), "0");

    FShape.Pen().SetWidth(3);
    EXPECT_EQ(Mismatches(FForm.ComposedImage(), Framed(bounds, 3, qRgb(128, 128, 192), qRgb(60, 60, 60), navy)), "0");

    // The largest square, centred: 12 × 12 in the middle of 20 × 12.
    FShape.Pen().SetWidth(1);
    FShape.SetShape(stSquare);
    EXPECT_EQ(
        Mismatches(FForm.ComposedImage(), Framed(Bounds(9, 4, 12, 12), 1, qRgb(128, 128, 192), qRgb(60, 60, 60), navy)),
        "0");
}

// A shape over another control leaves it showing through a clear brush.
TEST_F(TShapeTest, ClearBrushShowsWhatLiesBelow)
{
    TShape over;
    over.SetParent(&FForm);
    over.SetBounds(8, 6, 10, 6);
    over.Brush().SetStyle(bsClear);
    over.Pen().SetColor(clRed);
    const auto below = Framed(Bounds(5, 4, 20, 12), 1, Rgb(clBlack), Rgb(clWhite), Rgb(clNavy));
    const auto overFrame = Framed(Bounds(8, 6, 10, 6), 1, Rgb(clRed), 0, 0);
    EXPECT_EQ(Mismatches(FForm.ComposedImage(),
                         [&](int x, int y) {
                             const QRgb frame = overFrame(x, y);
                             return frame == Rgb(clRed) ? frame : below(x, y);
                         }),
              "0");
}

}
