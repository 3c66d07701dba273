// The seconds ring: the table of dot places, the dot step on bitmaps, and the
// ring of the clock window through start-up and timer ticks with a fixed clock.
#include "clock_window/SecondsRing.h"
#include "clock_window/RingTable.h"
#include "tests/clock_window/ClockFixture.h"
#include "tests/platform/controls/FakeControlHost.h"
#include "tests/platform/forms/RunEvents.h"

#include "OrImage/TOrImage.h"
#include "platform/forms/core/TApplication.h"
#include "settings_dialog/TF2.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr TColor B = RGB(0, 0, 1);
constexpr TColor C = RGB(0, 255, 255);
constexpr TColor S = RGB(192, 192, 192);
constexpr int FaceSize = 157;

// The face that the dots of `seconds`, drawn in that order, give on a clean
// face: each pattern pixel put where it belongs, one by one.
class TFaceModel {
public:
    void Dot(int s, const TCanvas& smallDot, const TCanvas& largeDot)
    {
        const int x = SecondDotX[static_cast<std::size_t>(s)];
        const int y = SecondDotY[static_cast<std::size_t>(s)];
        Put(smallDot, 5, x - 2, y - 2);
        if (s % 5 == 0)
            Put(largeDot, 7, x - 3, y - 3);
    }
    TColor At(int x, int y) const { return FPixels[static_cast<std::size_t>(y * FaceSize + x)]; }

private:
    void Put(const TCanvas& pattern, int size, int left, int top)
    {
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                const int x = left + px;
                const int y = top + py;
                if (x >= 0 && y >= 0 && x < FaceSize && y < FaceSize)
                    FPixels[static_cast<std::size_t>(y * FaceSize + x)] = pattern.Pixels(px, py);
            }
    }

    std::vector<TColor> FPixels = std::vector<TColor>(FaceSize * FaceSize, B);
};

// The pixels of the face that differ from the model, with the first of them.
testing::AssertionResult FaceIs(const TBitmap& face, const TFaceModel& model)
{
    if (face.Width() != FaceSize || face.Height() != FaceSize)
        return testing::AssertionFailure() << "face is " << face.Width() << "x" << face.Height();
    int wrong = 0;
    std::string first;
    for (int y = 0; y < FaceSize; ++y)
        for (int x = 0; x < FaceSize; ++x)
            if (face.PixelColor(x, y) != model.At(x, y) && wrong++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
    if (wrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels differ, the first at " << first;
}

// A pattern whose every pixel has a colour of its own, so that a shifted or
// mirrored copy shows.
TBitmap Gradient(int size, int base)
{
    TBitmap bitmap(size, size + 1, pf24bit);
    for (int y = 0; y <= size; ++y)
        for (int x = 0; x < size; ++x)
            bitmap.SetPixelColor(x, y, y == size ? B : RGB(base + 10 * x, base + 10 * y, 200));
    return bitmap;
}

TEST(RingTable, HoldsTheDotPlacesWithRowZeroAtTheCorner)
{
    // Rows of (s, x, y) four to a line: s, s + 15, s + 30, s + 45.
    constexpr std::array<std::array<int, 12>, 15> rows{{
        {0, 0, 0, 15, 151, 76, 30, 77, 149, 45, 3, 76},
        {1, 86, 4, 16, 150, 85, 31, 68, 148, 46, 4, 67},
        {2, 93, 5, 17, 149, 92, 32, 61, 147, 47, 5, 60},
        {3, 99, 7, 18, 147, 98, 33, 55, 145, 48, 7, 54},
        {4, 105, 10, 19, 144, 104, 34, 49, 142, 49, 10, 48},
        {5, 112, 14, 20, 140, 111, 35, 42, 138, 50, 14, 41},
        {6, 119, 18, 21, 135, 118, 36, 35, 134, 51, 19, 34},
        {7, 125, 23, 22, 130, 124, 37, 29, 129, 52, 24, 28},
        {8, 130, 28, 23, 125, 129, 38, 24, 124, 53, 29, 23},
        {9, 135, 34, 24, 119, 134, 39, 19, 118, 54, 35, 18},
        {10, 140, 41, 25, 112, 138, 40, 14, 111, 55, 42, 14},
        {11, 144, 48, 26, 105, 142, 41, 10, 104, 56, 49, 10},
        {12, 147, 54, 27, 99, 145, 42, 7, 98, 57, 55, 7},
        {13, 149, 60, 28, 93, 147, 43, 5, 92, 58, 61, 5},
        {14, 150, 67, 29, 86, 148, 44, 4, 85, 59, 68, 4},
    }};
    FillRingTable();
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); i += 3) {
            const auto s = static_cast<std::size_t>(row[i]);
            EXPECT_EQ(SecondDotX[s], row[i + 1]) << "x of " << s;
            EXPECT_EQ(SecondDotY[s], row[i + 2]) << "y of " << s;
        }
}

TEST(SecondDot, CentresThePatternsOnTheRingAndClipsAtTheCorner)
{
    FillRingTable();
    TBitmap smallDot = Gradient(5, 20);
    TBitmap largeDot = Gradient(7, 110);
    // 0: clipped at the corner; 5, 10, 45: a large dot over the small one;
    // 15, 45: the ring's rightmost and leftmost places.
    for (const int s : {0, 1, 5, 10, 14, 15, 29, 45, 59}) {
        TBitmap face(FaceSize, FaceSize, pf24bit);
        face.Canvas().Brush().SetColor(B);
        face.Canvas().FillRect(Rect(0, 0, FaceSize, FaceSize));
        DrawSecondDot(face.Canvas(), smallDot.Canvas(), largeDot.Canvas(), s);
        TFaceModel model;
        model.Dot(s, smallDot.Canvas(), largeDot.Canvas());
        EXPECT_TRUE(FaceIs(face, model)) << "second " << s;
    }
    // No dot reaches the bottom-left pixel: the face keeps its transparent colour.
    TBitmap face(FaceSize, FaceSize, pf24bit);
    face.Canvas().Brush().SetColor(B);
    face.Canvas().FillRect(Rect(0, 0, FaceSize, FaceSize));
    for (int s = 0; s < 60; ++s)
        DrawSecondDot(face.Canvas(), smallDot.Canvas(), largeDot.Canvas(), s);
    EXPECT_EQ(face.TransparentColor(), B);
}

TEST(SecondDot, RepaintsOnlyTheDotsSquaresOfTheFace)
{
    FillRingTable();
    TFakeControlHost host(172, 168);
    TOrImage face;
    face.SetBounds(9, 8, 163, 169);
    face.SetTransparent(true);
    TBitmap clean(FaceSize, FaceSize, pf24bit);
    clean.Canvas().Brush().SetColor(B);
    clean.Canvas().FillRect(Rect(0, 0, FaceSize, FaceSize));
    TPicture original;
    original.SetGraphic(&clean);
    face.SetPictureOriginal(&original);
    face.SetParent(&host);
    TBitmap smallDot = Gradient(5, 20);
    TBitmap largeDot = Gradient(7, 110);
    host.Invalidated.clear();
    DrawSecondDot(face.Canvas(), smallDot.Canvas(), largeDot.Canvas(), 15);
    // Second 15 at face point (151, 76), client point (160, 84).
    EXPECT_EQ(host.Invalidated, (std::vector<TRect>{Rect(158, 82, 163, 87), Rect(157, 81, 164, 88)}));
    // The bottom-left pixel is the face's transparent colour: changing it
    // repaints the whole face.
    host.Invalidated.clear();
    face.Canvas().SetPixels(0, FaceSize - 1, clRed);
    EXPECT_EQ(host.Invalidated, std::vector<TRect>{face.BoundsRect()});
}

class SecondsRingTest : public ClockFixture {
protected:
    // The model of the clock window's face after the dots of `seconds`.
    static TFaceModel Model(std::initializer_list<int> seconds)
    {
        TFaceModel model;
        for (const int s : seconds)
            model.Dot(s, F1->Im02->Canvas(), F1->Im01->Canvas());
        return model;
    }

    static TFaceModel ModelUpTo(int last)
    {
        TFaceModel model;
        for (int s = 0; s <= last; ++s)
            model.Dot(s, F1->Im02->Canvas(), F1->Im01->Canvas());
        return model;
    }

    static const TBitmap& Face() { return F1->ff->Picture().Bitmap(); }

    // The client point of the centre of second s's dot.
    static QPoint Centre(int s)
    {
        return {9 + SecondDotX[static_cast<std::size_t>(s)], 8 + SecondDotY[static_cast<std::size_t>(s)]};
    }
};

TEST_F(SecondsRingTest, StartUpDrawsTheSecondsAlreadyPast)
{
    StartUpAt(At("2026-12-21T10:20:37"));
    EXPECT_TRUE(FaceIs(Face(), ModelUpTo(37)));
    // On the window: dots 1 to 37, large ones at 5 … 35; the rest of the
    // ring shows what lies beneath the face.
    const QImage window = F1->ComposedImage().copy();
    F1->ff->SetVisible(false);
    const QImage beneath = F1->ComposedImage().copy();
    F1->ff->SetVisible(true);
    for (int s = 1; s < 60; ++s) {
        const QPoint centre = Centre(s);
        if (s <= 37) {
            EXPECT_EQ(window.pixel(centre), qRgb(0, 255, 255)) << s;
        } else {
            EXPECT_EQ(window.pixel(centre), beneath.pixel(centre)) << s;
        }
        // The large pattern's grey shows above and left of the centre.
        const bool large = s <= 37 && s % 5 == 0;
        EXPECT_EQ(window.pixel(centre + QPoint(-1, -2)) == qRgb(192, 192, 192), large) << s;
    }
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_F(SecondsRingTest, StartUpAtSecondZeroLeavesOnlyTheMarker)
{
    StartUpAt(At("2026-12-21T10:20:00"));
    EXPECT_TRUE(FaceIs(Face(), Model({0})));
    // Second 0's dot lies under the frame's keyed-out corner: the window is
    // the same as without the face.
    const QImage window = F1->ComposedImage().copy();
    F1->ff->SetVisible(false);
    EXPECT_EQ(window, F1->ComposedImage());
    EXPECT_EQ(window.pixel(82 + 3, 7 + 3), qRgb(0, 255, 255));
}

TEST_F(SecondsRingTest, ATickBringsTheRingToItsSecondWhateverHappenedSinceTheLast)
{
    // After the ticks the face holds the dots of seconds 0 to Last, and no other.
    struct Case {
        const char* Name;
        const char* Start;
        std::vector<const char*> Ticks;
        int Last;
    };
    const std::vector<Case> cases{
        {"next second", "2026-12-21T10:20:09", {"2026-12-21T10:20:10"}, 10},
        {"minute turn",
         "2026-12-21T10:20:58",
         {"2026-12-21T10:20:59", "2026-12-21T10:21:00", "2026-12-21T10:21:01"},
         1},
        {"same second twice", "2026-12-21T10:20:09", {"2026-12-21T10:20:10.100", "2026-12-21T10:20:10.900"}, 10},
        {"a tick 3 s late", "2026-12-21T10:20:09", {"2026-12-21T10:20:10", "2026-12-21T10:20:14"}, 14},
        // The old minute's dots go although no tick read second 0.
        {"second zero skipped", "2026-12-21T10:20:58", {"2026-12-21T10:20:59", "2026-12-21T10:21:01"}, 1},
        {"a late first tick skips second 0", "2026-12-21T10:20:59", {"2026-12-21T10:21:02"}, 2},
        {"clock set back 30 s", "2026-12-21T10:20:40", {"2026-12-21T10:20:41", "2026-12-21T10:20:11"}, 11},
        {"clock set back over a minute turn",
         "2026-12-21T10:21:10",
         {"2026-12-21T10:21:11", "2026-12-21T10:20:41"},
         41},
        {"woken an hour later", "2026-12-21T10:20:50", {"2026-12-21T11:47:03", "2026-12-21T11:47:04"}, 4},
    };
    for (const Case& c : cases) {
        StartUpAt(At(c.Start));
        for (const char* tick : c.Ticks)
            TickAt(At(tick));
        EXPECT_TRUE(FaceIs(Face(), ModelUpTo(c.Last))) << c.Name;
        // The face's original is never drawn on.
        const TBitmap& original = F1->ff->PictureOriginal().Bitmap();
        EXPECT_EQ(original.PixelColor(86, 4), B) << c.Name;
        EXPECT_EQ(original.PixelColor(151, 76), B) << c.Name;
    }
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_F(SecondsRingTest, TicksRepaintTheWindowAsAFullCompositionWould)
{
    StartUpAt(At("2026-12-21T10:20:57"));
    F1->ComposedImage();
    for (const char* tick : {"2026-12-21T10:20:58", "2026-12-21T10:20:59", "2026-12-21T10:21:00", "2026-12-21T10:21:01",
                             "2026-12-21T10:21:05"}) {
        TickAt(At(tick));
        const QImage window = F1->ComposedImage().copy();
        const QRegion shape = F1->WindowShape();
        F1->InvalidateRect(Rect(0, 0, F1->ClientWidth(), F1->ClientHeight()));
        EXPECT_EQ(window, F1->ComposedImage()) << tick;
        EXPECT_EQ(shape, F1->WindowShape()) << tick;
    }
}

TEST_F(SecondsRingTest, ANewPatternShowsInLaterDotsAndAtOnceInTheMarker)
{
    StartUpAt(At("2026-12-21T10:20:08"));
    TBitmap oldSmall = F1->Im02->Picture().Bitmap();
    TBitmap oldLarge = F1->Im01->Picture().Bitmap();
    TFaceModel model;
    for (int s = 0; s <= 8; ++s)
        model.Dot(s, oldSmall.Canvas(), oldLarge.Canvas());
    // What the settings dialog does on OK: it writes the pattern pixels.
    const TBitmap newSmall = Gradient(5, 20);
    const TBitmap newLarge = Gradient(7, 110);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            if (x < 5 && y < 5)
                F1->Im02->Canvas().SetPixels(x, y, newSmall.PixelColor(x, y));
            F1->Im01->Canvas().SetPixels(x, y, newLarge.PixelColor(x, y));
        }
    EXPECT_EQ(F1->ComposedImage().pixel(82 + 1, 7 + 2), qRgb(120, 130, 200));
    TickAt(At("2026-12-21T10:20:09"));
    TickAt(At("2026-12-21T10:20:10"));
    model.Dot(9, F1->Im02->Canvas(), F1->Im01->Canvas());
    model.Dot(10, F1->Im02->Canvas(), F1->Im01->Canvas());
    EXPECT_TRUE(FaceIs(Face(), model));
}

TEST_F(SecondsRingTest, TheRingCountsOnWhileTheSettingsDialogIsOpen)
{
    StartUpAt(At("2026-12-21T10:20:05"));
    SetReadings({At("2026-12-21T10:20:06")});
    // A faster timer keeps the test short; the nested loop of the modal
    // dialog must run it.
    F1->T2->SetInterval(20);
    QTimer::singleShot(300, [] { F2->SetModalResult(mrCancel); });
    F2->ShowModal();
    EXPECT_TRUE(FaceIs(Face(), ModelUpTo(6)));
    EXPECT_EQ(F1->Im->Picture().Width(), 95);
}

TEST(TimerPhase, WaitsForJustAfterTheNextMultipleOfTheInterval)
{
    struct Case {
        long long Now;
        unsigned Interval;
        int Delay;
    };
    const std::array<Case, 6> cases{{
        {1'000'138, 1000, 862},
        {1'000'999, 1000, 1},
        // On the second: the next one, a whole interval on, not at once.
        {1'000'000, 1000, 1000},
        {1'000'001, 1000, 999},
        {1'000'013, 20, 7},
        // Before 1970 the remainder is negative.
        {-1'400, 1000, 400},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(TTimer::DelayToNextMultiple(c.Now, c.Interval), c.Delay) << c.Now << " " << c.Interval;
}

TEST_F(SecondsRingTest, TheFirstTickComesOnTheNextSecondNotASecondAfterTheStart)
{
    struct Case {
        const char* Start;
        bool TickedSoon;
    };
    // The clock stays at the start time: the timer aims at the second after it.
    for (const Case c : {Case{"2026-12-21T10:20:09.980", true}, Case{"2026-12-21T10:20:09.020", false}}) {
        StartUpAt(At(c.Start));
        ASSERT_EQ(F1->Im->Picture().Graphic(), nullptr);
        const bool ticked = RunEventsUntil([] { return F1->Im->Picture().Graphic() != nullptr; }, 600);
        EXPECT_EQ(ticked, c.TickedSoon) << c.Start;
    }
}

}
