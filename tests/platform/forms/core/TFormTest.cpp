/*
 * Checks a form on its way from composed image to window, and then its opacity, placement, modal
 * showing, closing and timers. PaintLayers draws a test's picture into the back buffer,
 * ComposedImage and WindowShape expose the result, and WindowPixel tells what has reached the
 * window itself. The repaint tests hinge on the gap between these stages: a mark made with
 * InvalidateRect can be composed on request but reaches the window only when the event loop runs.
 * Errors thrown by timer and close handlers end up in the fixture's Shown list.
 */
#include "platform/forms/core/TForm.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TTimer.h"
#include "platform/forms/stdctrls/TLabel.h"

#include "platform/system/Exceptions.h"
#include "tests/platform/forms/RunEvents.h"
#include "tests/platform/forms/WindowPixel.h"

#include <QBackingStore>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>

namespace {

class FormTest : public testing::Test {
protected:
    FormTest()
    {
        FApplication.SetExceptionHandler([this](const QString& message) { Shown.push_back(message); });
    }

    TApplication FApplication;
    QStringList Shown;
};

// A form whose one layer is a picture painted at the top-left corner.
class TPictureForm final : public TForm {
public:
    QImage Layer;
    int Compositions = 0;

protected:
    // Draws the whole layer whatever rectangle it is asked for, so an old pixel still in the
    // window means that the form held the new one back. A null layer has size 0 and draws nothing.
    void PaintLayers(QImage& surface, const TRect&) override
    {
        ++Compositions;
        for (int y = 0; y < Layer.height() && y < surface.height(); ++y)
            for (int x = 0; x < Layer.width() && x < surface.width(); ++x)
                surface.setPixel(x, y, Layer.pixel(x, y));
    }
};

constexpr QRgb Green = 0xFF008000;

TEST_F(FormTest, ColorFillsTheBackBufferAndTheKeyCutsExactlyItsPixels)
{
    TPictureForm form;
    form.SetClientSize(9, 7);
    form.SetColor(clGreen);
    form.SetTransparentColor(true);
    form.SetTransparentColorValue(clGreen);
    // A layer with holes of the key colour, runs of different lengths and
    // rows that repeat, over the form's own green at its right and bottom.
    const std::array<const char*, 5> rows{"#.#..#", "#.#..#", "######", "......", ".##.#."};
    form.Layer = QImage(6, 5, QImage::Format_RGB32);
    // The kept colour is one step of blue away from the key, (0,128,1) against (0,128,0), so a key
    // that matched only roughly would cut it too.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            form.Layer.setPixel(x, y, rows[y][x] == '#' ? qRgb(0, 128, 1) : Green);

    const QImage& composed = form.ComposedImage();
    const QRegion shape = form.WindowShape();
    ASSERT_EQ(composed.size(), QSize(9, 7));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool kept = y < 5 && x < 6 && rows[y][x] == '#';
            EXPECT_EQ(composed.pixel(x, y), kept ? qRgb(0, 128, 1) : Green) << x << "," << y;
            EXPECT_EQ(shape.contains(QPoint(x, y)), kept) << x << "," << y;
        }
}

TEST_F(FormTest, ShapeIsTheWholeWindowWithoutTheKeyAndIsRecomposedOnlyWhenInvalid)
{
    TPictureForm form;
    form.SetClientSize(4, 4);
    form.SetColor(clGreen);
    // The layer is still null, so the form is plain green: without the key all 16 pixels belong to
    // the shape, and with it every one drops out.
    EXPECT_EQ(form.WindowShape(), QRegion(0, 0, 4, 4));
    form.SetTransparentColor(true);
    form.SetTransparentColorValue(clGreen);
    EXPECT_TRUE(form.WindowShape().isEmpty());
    const int compositions = form.Compositions;
    form.ComposedImage();
    EXPECT_EQ(form.Compositions, compositions);
    // Assigning Layer tells the form nothing; the mark below makes it compose again. The white
    // square then leaves a 2 x 2 shape after exactly one more composition.
    form.Layer = QImage(2, 2, QImage::Format_RGB32);
    form.Layer.fill(Qt::white);
    form.InvalidateRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(form.WindowShape(), QRegion(0, 0, 2, 2));
    EXPECT_EQ(form.Compositions, compositions + 1);
}

TEST_F(FormTest, TextInTheKeyColourCutsTheShapeFromTheFirstShowingOn)
{
    // The first showing shapes the window before the text is composed, and
    // the text's own key pixels then join the shape.
    TForm form;
    form.SetBorderStyle(bsNone);
    form.SetClientSize(120, 60);
    form.SetColor(clWhite);
    form.SetTransparentColor(true);
    form.SetTransparentColorValue(clGreen);
    TLabel label(&form);
    label.SetParent(&form);
    label.SetLeft(4);
    label.SetTop(4);
    label.Font().SetName("MS Sans Serif");
    label.Font().SetHeight(-40);
    label.Font().SetColor(clGreen);
    label.SetCaption(QStringLiteral("HH"));
    form.Show();

    const QImage& composed = form.ComposedImage();
    const QRegion shape = form.WindowShape();
    int cut = 0;
    for (int y = 0; y < composed.height(); ++y)
        for (int x = 0; x < composed.width(); ++x) {
            // Only an exact match is cut: a glyph edge blended between green and white is another
            // colour and stays in the shape.
            const bool key = composed.pixel(x, y) == Green;
            cut += key ? 1 : 0;
            EXPECT_EQ(shape.contains(QPoint(x, y)), !key) << x << "," << y;
        }
    // Without a floor on the count, the loop above would also pass if no text had been drawn.
    EXPECT_GT(cut, 100);
    EXPECT_GT(label.Width(), 40);
}

namespace {

// Fully opaque, because WindowPixel sets the alpha byte of what it reads.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// Shows a frameless 8 x 8 form whose layer is a red square of `side` pixels
// in its top-left corner; true once its window shows the square.
bool ShowRedCorner(TPictureForm& form, int side)
{
    form.SetBorderStyle(bsNone);
    form.SetClientSize(8, 8);
    form.Layer = QImage(side, side, QImage::Format_RGB32);
    form.Layer.fill(Red);
    form.Show();
    // Waits for the square's far corner. Until there is a backing store WindowPixel gives 0, which
    // never equals Red.
    return RunEventsUntil([&] { return WindowPixel(form, side - 1, side - 1) == Red; });
}

} // namespace

TEST_F(FormTest, ChangesReachTheWindowAtTheTurnsEndAndOnlyWhatWasMarked)
{
    // Marks from a handler and from outside one, with a composition asked
    // for in between (a control's Update), all go out at the end of the
    // loop's turn, not before it.
    constexpr QRgb White = 0xFFFFFFFF;
    TPictureForm form;
    ASSERT_TRUE(ShowRedCorner(form, 4));

    // Changes the picture only; the window still holds red.
    form.Layer.fill(Blue);
    FApplication.Guard([&] {
        form.InvalidateRect(Rect(0, 0, 1, 1));
        form.InvalidateRect(Rect(1, 1, 2, 2));
        // This brings the back buffer up to date, but the first two marks must stay owed to the
        // window, or (0,0) and (1,1) would remain red.
        form.ComposedImage();
        form.InvalidateRect(Rect(2, 2, 3, 3));
    });
    // Right and bottom are exclusive, so this marks the single pixel (0,3).
    form.InvalidateRect(Rect(0, 3, 1, 4));
    EXPECT_EQ(WindowPixel(form, 0, 0), Red) << "written before the turn ended";
    EXPECT_TRUE(FApplication.PaintScheduled(&form));
    QCoreApplication::processEvents();
    EXPECT_FALSE(FApplication.PaintScheduled(&form));
    EXPECT_TRUE(form.Unpainted().isEmpty());
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 2), QPoint(0, 3)})
        EXPECT_EQ(WindowPixel(form, p.x(), p.y()), Blue) << p.x() << "," << p.y();
    EXPECT_EQ(WindowPixel(form, 3, 3), Red) << "an unmarked pixel was written";

    form.Layer.fill(White);
    form.InvalidateRect(Rect(3, 3, 4, 4));
    EXPECT_TRUE(RunEventsUntil([&] { return WindowPixel(form, 3, 3) == White; }));
    // (0,1) was marked in neither round and still shows the first red, though the layer has since
    // been blue and then white.
    EXPECT_EQ(WindowPixel(form, 0, 1), Red);
}

// A form whose layer asks for another paint every time it paints.
class TRestlessForm final : public TForm {
public:
    int Paints = 0;
    bool Restless = false;

protected:
    // The new mark is made while an older one is being painted. It has to be kept for a later
    // turn: dropped, the change would be lost; served at once each time, painting would never end.
    void PaintLayers(QImage&, const TRect&) override
    {
        ++Paints;
        if (Restless)
            InvalidateRect(Rect(0, 0, 1, 1));
    }
};

TEST_F(FormTest, AFormThatInvalidatesAsItPaintsPaintsOnceATurn)
{
    TRestlessForm form;
    form.SetBorderStyle(bsNone);
    form.SetClientSize(4, 4);
    form.Show();
    // A condition that is never true runs the loop for the full 50 ms, to let the paints of the
    // first showing finish before the count is taken.
    RunEventsUntil([] { return false; }, 50);
    ASSERT_NE(WindowPixel(form, 0, 0), 0u);
    const int paints = form.Paints;
    form.Restless = true;
    form.InvalidateRect(Rect(0, 0, 2, 2));
    QCoreApplication::processEvents();
    EXPECT_GT(form.Paints, paints);
    // The bound leaves room for a few compositions within one turn and still catches an endless
    // round.
    EXPECT_LT(form.Paints, paints + 10) << "painting ran in circles";
    EXPECT_TRUE(FApplication.PaintScheduled(&form)) << "what it marked as it painted was lost";
}

TEST_F(FormTest, AlphaBlendValueIsTheWindowOpacity)
{
    TForm form;
    form.SetAlphaBlendValue(200);
    // The value has no effect until blending is on; then the 200 set earlier gives 200/255, about
    // 0.78.
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    form.SetAlphaBlend(true);
    EXPECT_NEAR(form.windowOpacity(), 200 / 255.0, 1e-9);
    form.SetAlphaBlendValue(0);
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 0.0);
}

TEST_F(FormTest, FramelessWindowKeepsItsPlaceAndSize)
{
    TForm form;
    form.SetBorderStyle(bsNone);
    form.SetClientSize(172, 168);
    // Showing must not pull the window back from a negative left edge.
    form.SetLeft(-40);
    form.SetTop(2000);
    form.Show();
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.Left(), -40);
    EXPECT_EQ(form.Top(), 2000);
    EXPECT_EQ(form.ClientWidth(), 172);
    EXPECT_EQ(form.ClientHeight(), 168);
}

TEST_F(FormTest, ShowModalRunsOtherTimersAndEndsWithTheModalResult)
{
    TForm dialog;
    TTimer clockTimer;
    clockTimer.SetInterval(10);
    int ticks = 0;
    // ShowModal blocks, so the timer has to tick inside its loop to end it. The comparison with 3
    // matches once, so later ticks during the second showing set no result.
    clockTimer.SetOnTimer([&](TObject*) {
        if (++ticks == 3)
            dialog.SetModalResult(mrOk);
    });
    QStringList closes;
    dialog.OnClose = [&](TObject*, TCloseAction& action) {
        closes << "close";
        EXPECT_EQ(action, caHide);
    };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(dialog.isVisible());

    // Closed by the window system: Cancel.
    QTimer::singleShot(10, &dialog, [&] { dialog.Close(); });
    // The close is queued beforehand because this call returns only when the dialog ends. mrCancel
    // also shows that the earlier mrOk was not kept.
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(closes, QStringList({"close", "close"}));
}

TEST_F(FormTest, CloseRefusedByAnErrorOrByOnCloseKeepsTheFormOpen)
{
    TForm form;
    int attempts = 0;
    // The first close ends in an exception, the second in caNone. Both leave the form showing, but
    // only the exception adds a text to Shown.
    form.OnClose = [&](TObject*, TCloseAction& action) {
        if (++attempts == 1)
            throw Exception("Unable to write to /x/krugo.ini");
        action = caNone;
    };
    form.Show();
    form.Close();
    form.Close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(Shown, QStringList({"Unable to write to /x/krugo.ini"}));
    form.OnClose = nullptr;
    form.Close();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormTest, TimerErrorsReachTheErrorHandlerAndTheTimerGoesOn)
{
    TTimer timer;
    timer.SetInterval(5);
    int ticks = 0;
    timer.SetOnTimer([&](TObject*) {
        ++ticks;
        throw Exception("tick failed");
    });
    // Two ticks are needed: the second shows that the throw in the first did not stop the timer.
    RunEventsUntil([&] { return ticks >= 2; });
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(Shown.size(), ticks);
    timer.SetEnabled(false);
    const int stopped = ticks;
    // 30 ms is six intervals, long enough for a timer still running to tick again.
    RunEventsUntil([] { return false; }, 30);
    EXPECT_EQ(ticks, stopped);
}

}
