// The clock window composed on the offscreen platform, compared pixel by
// pixel, after a start-up with a temporary settings folder.
#include "app/StartUp.h"
#include "clock_window/TF1.h"
#include "platform/forms/core/TApplication.h"
#include "platform/system/Now.h"
#include "platform/system/SettingsPath.h"
#include "settings_store/SettingsKeys.h"
#include "settings_store/TIniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// One step of blue away from plain black, so a comparison can tell a dot's background from black
// drawn by another layer.
constexpr TColor B = RGB(0, 0, 1);
constexpr TColor C = RGB(0, 255, 255);
constexpr TColor L = RGB(106, 106, 255);
constexpr TColor S = RGB(192, 192, 192);

// Indexed [y][x], row first, whereas Pixels(x, y) and PixelKey(x, y) take the column first.
constexpr std::array<std::array<TColor, 5>, 5> SmallDot{
    {{B, B, B, B, B}, {B, L, C, L, B}, {B, C, C, C, B}, {B, L, C, L, B}, {B, B, B, B, B}}};
constexpr std::array<std::array<TColor, 7>, 7> LargeDot{{{B, B, B, B, B, B, B},
                                                         {B, B, S, C, S, B, B},
                                                         {B, S, C, C, C, S, B},
                                                         {B, C, C, C, C, C, B},
                                                         {B, S, C, C, C, S, B},
                                                         {B, B, S, C, S, B, B},
                                                         {B, B, B, B, B, B, B}}};

// TColor keeps red in its low byte and QRgb keeps it in the third, so the raw values can't be
// compared. RGB(106, 106, 255) is 0xFF6A6A as a TColor and becomes 0xFF6A6AFF here, with full
// alpha on top.
QRgb Pixel(TColor color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Each test gets its own empty settings folder. Whatever it passes to Store must be written before
// StartUp, because the forms take their settings while they are created.
class ClockWindowTest : public testing::Test {
protected:
    ClockWindowTest() { qputenv("XDG_CONFIG_HOME", FConfig.path().toUtf8()); }
    ~ClockWindowTest() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Writes the settings file that the start-up will read.
    void Store(const std::function<void(TIniFile&)>& write)
    {
        // The TIniFile lives only for this call, so it is gone before StartUp opens the same path.
        TIniFile ini(SettingsFilePath());
        write(ini);
    }

    // Returns void because ASSERT_NE leaves the function with a plain return.
    void StartUp()
    {
        FApplication = std::make_unique<TApplication>();
        // Set before CreateForms, so that a message raised while the forms are being built also
        // lands in Shown.
        FApplication->SetExceptionHandler([this](const QString& message) { Shown << message; });
        CreateForms(*FApplication);
        ASSERT_NE(F1, nullptr);
    }

    // Pixels of a rectangle of the composed window that have this colour.
    int CountColor(const TRect& r, TColor color)
    {
        // Right and Bottom are exclusive: Bounds(37, 118, 100, 18) covers x 37 to 136 and y 118 to
        // 135.
        const QImage& image = F1->ComposedImage();
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += image.pixel(x, y) == Pixel(color);
        return n;
    }

    // Pixels of the label's rectangle in its text colour, drawn over the
    // keyed-out inside of the rim (the background hidden), where every pixel
    // the text covers by half or more is the plain colour.
    int PlainTextPixels(TLabel& label)
    {
        // The composed image depends on which controls are visible, so the count must fall between
        // the two calls. The background is switched back on unconditionally, which expects it to
        // be visible on entry.
        F1->fon->SetVisible(false);
        const int n = CountColor(label.BoundsRect(), label.Font().Color());
        F1->fon->SetVisible(true);
        return n;
    }

    // Declared before FApplication and so destroyed after it: the folder outlasts the application
    // that uses it.
    QTemporaryDir FConfig;
    std::unique_ptr<TApplication> FApplication;
    QStringList Shown;
};

TEST_F(ClockWindowTest, HoldsItsControlsInStackingOrderAtTheirPlaces)
{
    StartUp();
    struct Row {
        const char* Name;
        TRect Bounds;
        bool Visible;
    };
    // The order is part of the check, since row i is compared with Controls()[i]. An empty TRect
    // skips the exact comparison; chis has one because its size comes from font metrics, and it is
    // checked with a tolerance further down.
    const std::array<Row, 11> rows{{
        {"fon", Bounds(-4, -5, 192, 190), true},
        {"ff", Bounds(9, 8, 163, 169), true},
        {"Im", Bounds(34, 69, 95, 31), true},
        {"Im02", Bounds(13, 163, 5, 5), false},
        {"den", Bounds(37, 118, 100, 18), true},
        {"god", Bounds(37, 24, 100, 20), true},
        {"mes", Bounds(37, 40, 100, 20), true},
        {"kant", Bounds(-14, -14, 198, 185), true},
        {"Im01", Bounds(82, 7, 7, 7), true},
        {"chis", TRect{}, true},
        {"OrI", Bounds(200, 56, 65, 49), false},
    }};
    // Fatal, because the loop below indexes Controls() by the rows' count.
    ASSERT_EQ(F1->Controls().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TGraphicControl& control = *F1->Controls()[i];
        EXPECT_EQ(control.Name(), rows[i].Name);
        EXPECT_EQ(control.Visible(), rows[i].Visible) << rows[i].Name;
        if (!rows[i].Bounds.IsEmpty()) {
            EXPECT_EQ(control.BoundsRect(), rows[i].Bounds) << rows[i].Name;
        }
    }
    // The day number sizes itself to "00" in its serif font.
    EXPECT_EQ(F1->chis->Left(), 40);
    EXPECT_EQ(F1->chis->Top(), 24);
    EXPECT_NEAR(F1->chis->Width(), 22, 1);
    EXPECT_NEAR(F1->chis->Height(), 23, 1);
    EXPECT_EQ(F1->ClientWidth(), 172);
    EXPECT_EQ(F1->ClientHeight(), 168);
    EXPECT_EQ(F1->BorderStyle(), bsNone);
    EXPECT_EQ(F1->Caption(), "krugo");
    EXPECT_EQ(F1->IL->Count(), 11);
    EXPECT_TRUE(F1->T2->Enabled());
    EXPECT_EQ(F1->T2->Interval(), 1000u);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_F(ClockWindowTest, WithoutSettingsStartsAtTheCornerOpaqueWithTheDesignedColoursAndDots)
{
    StartUp();
    EXPECT_EQ(F1->Left(), 0);
    EXPECT_EQ(F1->Top(), 0);
    EXPECT_EQ(F1->AlphaBlendValue(), 255);
    EXPECT_EQ(F1->god->Font().Color(), clAqua);
    EXPECT_EQ(F1->den->Font().Color(), clAqua);
    EXPECT_EQ(F1->chis->Font().Color(), clAqua);
    EXPECT_EQ(F1->mes->Font().Color(), RGB(160, 150, 25));
    TCanvas& small = F1->Im02->Canvas();
    TCanvas& large = F1->Im01->Canvas();
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            // One 7 x 7 loop serves both patterns; this guard keeps the smaller one within its 5 x
            // 5 array.
            if (x < 5 && y < 5) {
                EXPECT_EQ(small.Pixels(x, y), SmallDot[y][x]) << x << "," << y;
            }
            EXPECT_EQ(large.Pixels(x, y), LargeDot[y][x]) << x << "," << y;
        }
    // The large pattern is the 12 o'clock marker, its background left out.
    const QImage& window = F1->ComposedImage();
    EXPECT_EQ(window.pixel(82 + 3, 7 + 3), Pixel(C));
    EXPECT_EQ(window.pixel(82 + 2, 7 + 1), Pixel(S));
    // The pattern's corner is B, so any other colour here shows that the marker's background was
    // not painted.
    EXPECT_NE(window.pixel(82, 7), Pixel(B));
    for (TLabel* label : {F1->god.get(), F1->mes.get(), F1->den.get(), F1->chis.get()})
        EXPECT_GT(PlainTextPixels(*label), 20) << label->Name();
}

TEST_F(ClockWindowTest, TakesTheStoredColoursPositionAndDotPixels)
{
    Store([](TIniFile& ini) {
        ini.WriteInteger("Font", "God_color", clRed);
        ini.WriteInteger("Font", "Mes_color", clYellow);
        ini.WriteInteger("Font", "Day_Color", clLime);
        ini.WriteInteger("Font", "Chis_Color", clFuchsia);
        ini.WriteInteger("Position", "Left", -50);
        ini.WriteInteger("Position", "Top", 500);
        // One pixel of the small pattern and two of the large are stored. The others have no key
        // and must keep their designed colours, which the checks of (1, 1) and (2, 3) below
        // confirm.
        ini.WriteInteger(SectionSmallDot, PixelKey(2, 2), clRed);
        ini.WriteInteger(SectionLargeDot, PixelKey(3, 3), clBlue);
        ini.WriteInteger(SectionLargeDot, PixelKey(0, 6), clYellow);
    });
    StartUp();
    // A clock that is only partly off the screen is left where it was stored: at -50, 122 of its
    // 172 columns still show. Compare the positions wholly outside in the next two tests.
    EXPECT_EQ(F1->Left(), -50);
    EXPECT_EQ(F1->Top(), 500);
    EXPECT_EQ(F1->god->Font().Color(), clRed);
    EXPECT_EQ(F1->mes->Font().Color(), clYellow);
    EXPECT_EQ(F1->den->Font().Color(), clLime);
    EXPECT_EQ(F1->chis->Font().Color(), clFuchsia);
    for (TLabel* label : {F1->god.get(), F1->mes.get(), F1->den.get(), F1->chis.get()})
        EXPECT_GT(PlainTextPixels(*label), 20) << label->Name();
    EXPECT_EQ(F1->Im02->Canvas().Pixels(2, 2), clRed);
    EXPECT_EQ(F1->Im02->Canvas().Pixels(1, 1), L);
    const QImage& window = F1->ComposedImage();
    EXPECT_EQ(window.pixel(82 + 3, 7 + 3), Pixel(clBlue));
    EXPECT_EQ(window.pixel(82 + 0, 7 + 6), Pixel(clYellow));
    EXPECT_EQ(window.pixel(82 + 2, 7 + 3), Pixel(C));
    // The extra bottom row stays the background, so it stays the key colour.
    EXPECT_EQ(F1->Im01->Picture().Bitmap().TransparentColor(), B);
}

TEST_F(ClockWindowTest, StoredPositionsBeyondWhatX11HoldsComeUpOnTheScreen)
{
    // Brought into X11's range before any arithmetic (the sanitizers' build
    // sees an overflow), then onto the offscreen platform's 800 x 800 screen.
    struct Case {
        const char* Stored;
        int Left;
        int Top;
    };
    // The first and second cases are the limits of a 32-bit int, 40000 lies above the 16-bit
    // maximum of 32767, and -32768 is the 16-bit minimum. Too large a value ends flush with the
    // far edges, at 800 - 172 = 628 and 800 - 168 = 632; too small a one ends at 0.
    for (const Case c : {Case{"2147483647", 800 - 172, 800 - 168}, Case{"-2147483648", 0, 0},
                         Case{"40000", 800 - 172, 800 - 168}, Case{"-32768", 0, 0}}) {
        Store([&](TIniFile& ini) {
            ini.WriteString("Position", "Left", c.Stored);
            ini.WriteString("Position", "Top", c.Stored);
        });
        StartUp();
        EXPECT_EQ(F1->Left(), c.Left) << c.Stored;
        EXPECT_EQ(F1->Top(), c.Top) << c.Stored;
        // StartUp assigns a new application over the old pointer, which would build the second
        // before destroying the first. The reset ends this one before the next turn.
        FApplication.reset();
    }
}

TEST_F(ClockWindowTest, AClockStoredOffTheScreenComesUpWholeOnItAndTheFileKeepsThePlace)
{
    // The offscreen platform has one screen of 800 x 800.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    Store([](TIniFile& ini) {
        ini.WriteInteger("Position", "Left", 1700);
        ini.WriteInteger("Position", "Top", -900);
    });
    StartUp();
    EXPECT_EQ(F1->Left(), 800 - 172);
    EXPECT_EQ(F1->Top(), 0);
    // Read through a fresh object while the application still runs: moving the clock onto the
    // screen must not write the corrected place back. The default of 0 differs from both expected
    // values, so a lost key fails too.
    const TIniFile ini(SettingsFilePath());
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 0), 1700);
    EXPECT_EQ(ini.ReadInteger("Position", "Top", 0), -900);
}

TEST_F(ClockWindowTest, AlphaIsTheLowByteOfTheStoredValue)
{
    struct Case {
        int Stored;
        int Alpha;
    };
    // 300 is 256 + 44 and leaves 44; -1 has all bits set and leaves 255; 256 leaves 0, a fully
    // transparent window; 200 fits in a byte and stays.
    for (const Case c : {Case{300, 44}, Case{-1, 255}, Case{256, 0}, Case{200, 200}}) {
        Store([&](TIniFile& ini) { ini.WriteInteger("Position", "AlphaBlend", c.Stored); });
        StartUp();
        EXPECT_EQ(F1->AlphaBlendValue(), c.Alpha) << c.Stored;
        // Blending is on for every case, even at 255, where the window is opaque.
        EXPECT_TRUE(F1->AlphaBlend());
        EXPECT_NEAR(F1->windowOpacity(), c.Alpha / 255.0, 1e-9) << c.Stored;
        FApplication.reset();
    }
}

TEST_F(ClockWindowTest, TheFrameCutsTheWindowToADisc)
{
    StartUp();
    const QRegion shape = F1->WindowShape();
    const QImage& window = F1->ComposedImage();
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < 168; ++y)
        for (int x = 0; x < 172; ++x) {
            // Distance from the pixel's centre to the disc's centre at (84.5, 84.5). Pixel (0, 0)
            // gives about 118.8 and must be cut away. Between 78 and 84 lies the rim's uneven
            // edge, where only the agreement between shape and colour is checked.
            const double r = std::hypot(x + 0.5 - 84.5, y + 0.5 - 84.5);
            const bool kept = shape.contains(QPoint(x, y));
            // Exactly the pixels that are not the key green are kept.
            EXPECT_EQ(kept, window.pixel(x, y) != Pixel(clGreen)) << x << "," << y;
            if (r > 84)
                outside += kept;
            if (r < 78)
                inside += !kept;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 0);
    // The rim is dark.
    EXPECT_LT(qGray(window.pixel(84, 3)), 128);
}

TEST_F(ClockWindowTest, GreenInAnyLayerIsAHole)
{
    Store([](TIniFile& ini) {
        ini.WriteInteger(SectionLargeDot, PixelKey(3, 3), clGreen);
        ini.WriteInteger("Font", "Day_Color", clGreen);
    });
    // A Monday: the weekday's name, and so its count of text pixels, must
    // not depend on the day the test runs.
    struct FixedClock {
        // SetClockSource returns the source it replaces, which the destructor puts back at the end
        // of the test body, so the fixed time doesn't reach other tests. It has to be in place
        // before StartUp.
        TClockSource Previous = SetClockSource([] { return TDateTime(QDate(2008, 9, 15), QTime(10, 8, 37)); });
        ~FixedClock() { SetClockSource(Previous); }
    } fixedClock;
    StartUp();
    TCanvas& background = F1->fon->Canvas();
    background.Brush().SetColor(clGreen);
    // The background sits at (-4, -5), so this square of its canvas covers x 86 to 89 and y 85 to
    // 88 of the window. The checks below take its first pixel, (86, 85), and the neighbour to its
    // left, (85, 85).
    background.FillRect(Rect(90, 90, 94, 94));
    // Taken after the fill, so that the shape includes the new square.
    const QRegion shape = F1->WindowShape();
    EXPECT_FALSE(shape.contains(QPoint(82 + 3, 7 + 3)));
    EXPECT_TRUE(shape.contains(QPoint(82 + 2, 7 + 3)));
    EXPECT_FALSE(shape.contains(QPoint(90 - 4, 90 - 5)));
    EXPECT_TRUE(shape.contains(QPoint(90 - 5, 90 - 5)));
    // The weekday's fully covered text pixels are holes.
    const TRect den = F1->den->BoundsRect();
    // Green in this rectangle can't come from outside the disc: its farthest corner pixel, (136,
    // 135), is about 73 from the centre, within the radius of 78 that the frame keeps whole.
    EXPECT_GT(CountColor(den, clGreen), 5);
    for (int y = den.Top; y < den.Bottom; ++y)
        for (int x = den.Left; x < den.Right; ++x)
            if (F1->ComposedImage().pixel(x, y) == Pixel(clGreen)) {
                EXPECT_FALSE(shape.contains(QPoint(x, y)));
            }
}

// A smoothed glyph edge would mix the text colour with green. Such a mixture is not the key
// colour, so it would stay in the window as a greenish outline.
TEST_F(ClockWindowTest, TextOverTheKeyedOutInsideLeavesNoFringe)
{
    StartUp();
    // Without the background the inside of the rim is the form's green.
    F1->fon->SetVisible(false);
    for (TLabel* label : {F1->god.get(), F1->mes.get(), F1->den.get(), F1->chis.get()}) {
        label->SetVisible(false);
        // ComposedImage returns a reference to the form's own image, so a deep copy is needed to
        // keep this state once the label is shown again.
        const QImage without = F1->ComposedImage().copy();
        label->SetVisible(true);
        const QImage& with = F1->ComposedImage();
        const TRect r = label->BoundsRect();
        int text = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                // Only pixels that are green without the label are judged; elsewhere another layer
                // supplies the colour.
                if (without.pixel(x, y) != Pixel(clGreen))
                    continue;
                const QRgb p = with.pixel(x, y);
                const bool plain = p == Pixel(label->Font().Color());
                text += plain;
                EXPECT_TRUE(plain || p == Pixel(clGreen)) << label->Name() << " " << x << "," << y;
            }
        // Without this the test would also pass for a label that drew nothing.
        EXPECT_GT(text, 20) << label->Name();
    }
}

}
