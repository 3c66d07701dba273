// The drop-down colour picker: what it shows closed, what the program's
// setting and the user's choices do, and the drop-down's ways of closing.
#include "platform/forms/pickers/ColorGrid.h"
#include "platform/forms/pickers/ColorPickerPopup.h"
#include "platform/forms/pickers/ColorPickerWidget.h"
#include "platform/forms/pickers/ColorSwatch.h"

#include "tests/platform/forms/RunEvents.h"

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>

namespace {

// Pixels of exactly `color` in the picker as it shows.
int PixelsOf(QWidget& widget, TColor color)
{
    // The widget is rendered afresh off the screen, so the count follows its present state without
    // waiting for a paint event.
    const QImage image = widget.grab().toImage();
    // QColor::rgb() carries an opaque alpha byte, so each pixel's alpha is forced to 0xFF before
    // the comparison. Blended pixels at the edge of a glyph or frame do not match and are not
    // counted.
    const QRgb wanted = ToQColor(color).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xFF000000u) == wanted;
    return count;
}

// The picture with every pixel of exactly `from` made `to`.
QImage Repainted(QImage image, TColor from, TColor to)
{
    // In this format pixels read back as 0xFFRRGGBB, so they compare directly with rgb(). The
    // image is taken by value, so the caller's picture stays as it was.
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == ToQColor(from).rgb())
                image.setPixel(x, y, ToQColor(to).rgb());
    return image;
}

// Searches the application's top-level widgets, so a test needs no pointer from the picker. A
// dialog that still exists but is hidden is passed over, so nullptr also serves to tell that the
// dialog has closed.
QColorDialog* ShownColorDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QColorDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Each test gets a fresh picker, already shown, with both extra buttons allowed, and a spy that
// has been counting its choices since before the first action.
class ColorPickerTest : public testing::Test {
protected:
    ColorPickerTest()
    {
        // The settings dialog's font.
        QFont font(QStringLiteral("Liberation Sans"));
        // A size in pixels does not depend on the screen's resolution, which matters to the tests
        // that count text pixels.
        font.setPixelSize(11);
        FPicker.setFont(font);
        FPicker.setGeometry(8, 32, 105, 21);
        FPicker.SetOptions({coNoneButton, coColorsButton});
        FPicker.show();
    }

    // Clicks the middle of the picker, as a user does, and hands back the popup. The check is an
    // EXPECT because GoogleTest's ASSERT macros only work in functions returning void.
    ColorPickerPopup& Open()
    {
        QTest::mouseClick(&FPicker, Qt::LeftButton);
        EXPECT_TRUE(FPicker.DroppedDown());
        return *FPicker.DropDown();
    }

    ColorPickerWidget FPicker;
    // Must stay declared after FPicker: members are initialised in order of declaration, and the
    // spy connects to the picker as it is built.
    QSignalSpy FChosen{&FPicker, &ColorPickerWidget::ColorChosen};
};

TEST(ColorPickerText, IsTheValueInEightUpperCaseHexDigits)
{
    // A TColor keeps red in its lowest byte, so the text reads blue, green, red: RGB(0x12, 0xAB,
    // 0xCD) is 0x00CDAB12. The top byte is printed too, which is what tells clNone from white.
    struct Case {
        TColor Color;
        const char* Text;
    };
    const std::array<Case, 6> cases{{
        {clWhite, "$00FFFFFF"},
        {clRed, "$000000FF"},
        {clBlue, "$00FF0000"},
        {clBlack, "$00000000"},
        {RGB(0x12, 0xAB, 0xCD), "$00CDAB12"},
        {clNone, "$1FFFFFFF"},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(ColorPickerText(c.Color), QString::fromLatin1(c.Text)) << c.Text;
}

TEST_F(ColorPickerTest, ShowsTheSwatchAndTextWhereTheyFitAndTheSwatchAloneWhenNarrow)
{
    // White at start.
    EXPECT_EQ(FPicker.SelectedColor(), clWhite);

    // Two colours one step apart whose texts differ: with the swatches
    // painted alike, what still differs is the text.
    const TColor red = clRed;
    const TColor other = RGB(0, 0, 0xFE);
    // Selects a colour, checks that its swatch is really there, then paints that colour lime. Two
    // such pictures have the same swatch, so only the digits can tell them apart.
    const auto picture = [&](TColor color) {
        FPicker.SetSelectedColor(color);
        EXPECT_GT(PixelsOf(FPicker, color), 100);
        return Repainted(FPicker.grab().toImage(), color, clLime);
    };
    int textPixels = 0;
    const QImage wideRed = picture(red);
    const QImage wideOther = picture(other);
    for (int y = 0; y < wideRed.height(); ++y)
        for (int x = 0; x < wideRed.width(); ++x)
            textPixels += wideRed.pixel(x, y) != wideOther.pixel(x, y);
    EXPECT_GT(textPixels, 10);

    // Narrow, the swatch takes the whole field and no text is drawn.
    FPicker.resize(42, 21);
    // QImage compares contents, so a single pixel of text left in the narrow field would make the
    // pictures differ.
    EXPECT_EQ(picture(red), picture(other));
}

TEST_F(ColorPickerTest, TheProgramsColourShowsAtOnceAndEmitsNothing)
{
    // The setter stays silent, so ColorChosen reports only what the user does, and a handler of it
    // may set the colour without being called again.
    FPicker.SetSelectedColor(clNavy);
    EXPECT_EQ(FPicker.SelectedColor(), clNavy);
    EXPECT_GT(PixelsOf(FPicker, clNavy), 100);
    EXPECT_EQ(FChosen.count(), 0);
}

TEST_F(ColorPickerTest, AClickOnACellChoosesItOnceAndCloses)
{
    ColorPickerPopup& popup = Open();
    // Qt closes a window of this type on a press outside it and sends it the mouse while it is
    // open; the closing tests below rely on that.
    EXPECT_EQ(popup.windowType(), Qt::Popup);
    ColorGrid& grid = *popup.Grid();
    // The cell's colour has to differ from the white the picker starts with, since choosing the
    // selected colour emits nothing.
    const int cell = 11;
    const TColor colour = ColorGrid::Palette()[cell];
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(cell).center());

    // An ASSERT, because reading the first entry of an empty spy would go out of range.
    ASSERT_EQ(FChosen.count(), 1);
    EXPECT_EQ(FChosen.at(0).at(0).value<TColor>(), colour);
    EXPECT_FALSE(FPicker.DroppedDown());
    EXPECT_EQ(FPicker.SelectedColor(), colour);
    EXPECT_GT(PixelsOf(FPicker, colour), 100);

    // The colour already selected, chosen again, is no change.
    Open();
    // The grid is the one from the first opening, so the picker has to keep its popup between
    // openings; a popup built anew each time would leave this reference dangling.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(cell).center());
    EXPECT_FALSE(FPicker.DroppedDown());
    EXPECT_EQ(FChosen.count(), 1);
}

TEST_F(ColorPickerTest, TheNoColourButtonChoosesNone)
{
    // Red first, so that the last check proves the old swatch was painted over.
    FPicker.SetSelectedColor(clRed);
    ColorPickerPopup& popup = Open();
    ASSERT_TRUE(popup.NoneButton()->isVisible());
    QTest::mouseClick(popup.NoneButton(), Qt::LeftButton);
    ASSERT_EQ(FChosen.count(), 1);
    EXPECT_EQ(FChosen.at(0).at(0).value<TColor>(), clNone);
    EXPECT_EQ(FPicker.SelectedColor(), clNone);
    EXPECT_FALSE(FPicker.DroppedDown());
    EXPECT_EQ(PixelsOf(FPicker, clRed), 0);
}

TEST_F(ColorPickerTest, WithoutOptionsTheDropDownHasOnlyTheGrid)
{
    FPicker.SetOptions({});
    ColorPickerPopup& popup = Open();
    EXPECT_FALSE(popup.NoneButton()->isVisible());
    EXPECT_FALSE(popup.ColorsButton()->isVisible());
    // Set while the drop-down is open: the buttons must follow at once, without another opening.
    FPicker.SetOptions(coColorsButton);
    EXPECT_FALSE(popup.NoneButton()->isVisible());
    EXPECT_TRUE(popup.ColorsButton()->isVisible());
}

TEST_F(ColorPickerTest, EscapeAndClicksOutsideCloseWithoutAChange)
{
    FPicker.SetSelectedColor(clTeal);
    ColorPickerPopup& popup = Open();
    // Right moves only the current cell. Escape must drop that move, so teal is still selected at
    // the end.
    QTest::keyClick(popup.Grid(), Qt::Key_Right);
    QTest::keyClick(popup.Grid(), Qt::Key_Escape);
    EXPECT_FALSE(FPicker.DroppedDown());

    // A press outside the drop-down, delivered to it as Qt does while it is open.
    Open();
    // The position is relative to the popup, so this point lies to the left of it and below it.
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(-30, popup.height() + 30));
    EXPECT_FALSE(FPicker.DroppedDown());

    // A click on the picker itself closes it and does not open it again.
    Open();
    QTest::mouseClick(&FPicker, Qt::LeftButton);
    // Runs what is still queued, so that a reopening that was merely posted would show up in the
    // check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(FPicker.DroppedDown());

    // Checked once for all three ways of closing, as the spy counts from the start of the test.
    EXPECT_EQ(FChosen.count(), 0);
    EXPECT_EQ(FPicker.SelectedColor(), clTeal);
    EXPECT_GT(PixelsOf(FPicker, clTeal), 100);
}

TEST_F(ColorPickerTest, TheKeyboardOpensTheDropDownAndWalksTheGrid)
{
    FPicker.SetSelectedColor(clBlack);
    FPicker.setFocus();
    const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 3> openKeys{{
        {Qt::Key_F4, Qt::NoModifier},
        {Qt::Key_Down, Qt::AltModifier},
        {Qt::Key_Space, Qt::NoModifier},
    }};
    // The drop-down is hidden after each key, so the next one starts from a closed picker.
    for (const auto& [key, modifiers] : openKeys) {
        QTest::keyClick(&FPicker, key, modifiers);
        EXPECT_TRUE(FPicker.DroppedDown()) << key;
        FPicker.HideDropDown();
    }
    // From black (the first cell): right, down, and Enter chooses cell 9;
    // left from the first column wraps to the end of the row.
    QTest::keyClick(&FPicker, Qt::Key_F4);
    ColorGrid& grid = *FPicker.DropDown()->Grid();
    // A row has eight cells: Right goes from 0 to 1, Down from 1 to 1 + 8 = 9.
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(FChosen.count(), 1);
    EXPECT_EQ(FChosen.at(0).at(0).value<TColor>(), ColorGrid::Palette()[9]);
    EXPECT_FALSE(FPicker.DroppedDown());

    // Reopened, the grid starts at the selected cell 9, the second of its row. Left gives 8, and
    // Left again wraps to 15, the last cell of the same row, not to 7.
    QTest::keyClick(&FPicker, Qt::Key_F4);
    QTest::keyClick(&grid, Qt::Key_Left);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.CurrentCell(), 15);
    // Up from the first row reaches the no-colour button, Enter presses it.
    QTest::keyClick(&grid, Qt::Key_Up);
    // The first Up went from 15 to 7; this one leaves the grid.
    QTest::keyClick(&grid, Qt::Key_Up);
    ASSERT_TRUE(FPicker.DropDown()->NoneButton()->hasFocus());
    QTest::keyClick(FPicker.DropDown()->NoneButton(), Qt::Key_Return);
    ASSERT_EQ(FChosen.count(), 2);
    EXPECT_EQ(FPicker.SelectedColor(), clNone);
}

TEST_F(ColorPickerTest, AColourOutsideTheGridMarksNoCellUntilAKeyMakesOne)
{
    // The current cell is framed in the highlight colour, which no cell has;
    // the selected one in the text colour, just outside the current frame.
    const auto highlighted = [](ColorGrid& grid) {
        const QImage image = grid.grab().toImage();
        const QRgb highlight = grid.palette().color(QPalette::Highlight).rgb();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == highlight;
        return n;
    };
    // Looks at one pixel, two up and two left of the cell's corner, where the frame of the
    // selected cell passes.
    const auto framed = [](ColorGrid& grid, int cell) {
        const QPoint corner = grid.CellRect(cell).topLeft() - QPoint(2, 2);
        return grid.grab().toImage().pixel(corner) == grid.palette().color(QPalette::WindowText).rgb();
    };
    FPicker.SetSelectedColor(RGB(1, 2, 3));
    ColorGrid& grid = *Open().Grid();
    ASSERT_TRUE(grid.hasFocus());
    EXPECT_EQ(grid.CurrentCell(), -1);
    EXPECT_EQ(highlighted(grid), 0);
    for (int cell = 0; cell < ColorGrid::CellCount; ++cell)
        EXPECT_FALSE(framed(grid, cell)) << cell;
    // With no current cell Enter has nothing to choose, so it neither emits nor closes.
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(FChosen.count(), 0);
    EXPECT_TRUE(FPicker.DroppedDown());
    // From no cell a key goes to the first one instead of moving by a row.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.CurrentCell(), 0);
    EXPECT_GT(highlighted(grid), 0);
    EXPECT_FALSE(framed(grid, 0));
    FPicker.HideDropDown();

    // Black, the first cell, is marked when it is the colour.
    FPicker.SetSelectedColor(clBlack);
    Open();
    EXPECT_EQ(grid.CurrentCell(), 0);
    EXPECT_GT(highlighted(grid), 0);
    // Moves the current cell to 1 while black stays selected, so the selected frame of cell 0 is
    // seen apart from the current one.
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_TRUE(framed(grid, 0));
}

TEST_F(ColorPickerTest, MoreColoursOpensQtsColourDialogWhoseColourIsTakenUnlessCancelled)
{
    FPicker.SetSelectedColor(clRed);
    struct Case {
        bool Accept;
        TColor Expected;
        int Emitted;
    };
    const TColor picked = RGB(10, 20, 30);
    // The cancelled round must come first: the spy's count runs on through both rounds, and each
    // expects the dialog to open with red.
    for (const Case c : {Case{false, clRed, 0}, Case{true, picked, 1}}) {
        ColorPickerPopup& popup = Open();
        QTest::mouseClick(popup.ColorsButton(), Qt::LeftButton);
        EXPECT_FALSE(FPicker.DroppedDown());
        ASSERT_TRUE(RunEventsUntil([] { return ShownColorDialog() != nullptr; }));
        QColorDialog* dialog = ShownColorDialog();
        // With this option Qt shows its own dialog even where the platform offers a native one.
        EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->currentColor(), ToQColor(clRed));
        dialog->setCurrentColor(ToQColor(picked));
        if (c.Accept)
            dialog->accept();
        else
            dialog->reject();
        // The next round must not find this dialog still visible and take it for its own.
        ASSERT_TRUE(RunEventsUntil([] { return ShownColorDialog() == nullptr; }));
        EXPECT_EQ(FChosen.count(), c.Emitted);
        EXPECT_EQ(FPicker.SelectedColor(), c.Expected);
        EXPECT_GT(PixelsOf(FPicker, c.Expected), 100);
    }
}

}
