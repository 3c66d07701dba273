// The time drawn in glyphs on Im and the date labels, with a fixed clock.
#include "clock_window/TimeDisplay.h"
#include "clock_window/RingTable.h"
#include "tests/clock_window/ClockFixture.h"

#include "OrImage/TOrImage.h"
#include "platform/system/FormatDateTime.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr int NoGlyph = -1;
using TCells = std::array<int, 5>;

// Whether `picture` is black with glyph cells[p] of `glyphs` at x = 1, 20,
// 39, 58, 77 (nothing where a cell holds NoGlyph).
testing::AssertionResult ShowsGlyphs(const TBitmap& picture, const TImageList& glyphs, const TCells& cells)
{
    if (picture.Width() != 95 || picture.Height() != 31)
        return testing::AssertionFailure() << "picture is " << picture.Width() << "x" << picture.Height();
    std::array<TBitmap, 5> images;
    for (std::size_t p = 0; p < cells.size(); ++p)
        if (cells[p] != NoGlyph)
            images[p] = glyphs.Image(cells[p]);
    int lit = 0;
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 95; ++x) {
            // Cells are 19 columns apart, 17 of glyph and 2 of gap, from column 1. So x = 20 gives
            // p = 1 and inCell = 0, while x = 18 gives p = 0 and inCell = 17, which is gap and
            // must be black. At x = 0 the division gives 0 and the remainder is -1, which is why x
            // >= 1 is tested before a glyph is read.
            const int p = (x - 1) / 19;
            const int inCell = (x - 1) % 19;
            TColor expected = clBlack;
            if (x >= 1 && p < 5 && inCell < 17 && cells[static_cast<std::size_t>(p)] != NoGlyph)
                expected = images[static_cast<std::size_t>(p)].PixelColor(inCell, y);
            lit += expected != clBlack;
            if (picture.PixelColor(x, y) != expected)
                return testing::AssertionFailure() << "pixel " << x << "," << y;
        }
    // A list of all-black glyphs would prove nothing.
    const bool anyGlyph = std::any_of(cells.begin(), cells.end(), [](int j) { return j != NoGlyph; });
    // Asked only when some cell holds a glyph, since the picture of an empty text is rightly all
    // black.
    if (anyGlyph && lit == 0)
        return testing::AssertionFailure() << "no lit pixel at all";
    return testing::AssertionSuccess();
}

class TimeDisplayTest : public ClockFixture {
protected:
    static const TBitmap& TimePicture() { return F1->Im->Picture().Bitmap(); }
};

TEST_F(TimeDisplayTest, DrawsEachCharacterInItsCellOnBlack)
{
    StartUpAt(At("2026-12-21T09:05:37"));
    struct Case {
        const char* Text;
        // A digit uses the glyph of its own value and a colon uses glyph 10. Characters fill the
        // cells from the left: 7:05 leaves the fifth cell empty, and the sixth character of 12:345
        // is not drawn.
        TCells Cells;
    };
    // One control for all, so each drawing must wipe the one before.
    const std::array<Case, 6> cases{{
        {"88:88", {8, 8, 10, 8, 8}},
        {"09:05", {0, 9, 10, 0, 5}},
        // A separator without a glyph leaves its cell empty.
        {"23.59", {2, 3, NoGlyph, 5, 9}},
        {"7:05", {7, 10, 0, 5, NoGlyph}},
        {"12:345", {1, 2, 10, 3, 4}},
        {"", {NoGlyph, NoGlyph, NoGlyph, NoGlyph, NoGlyph}},
    }};
    TOrImage im;
    im.SetBounds(34, 69, 95, 31);
    im.SetTransparent(true);
    for (const Case& c : cases) {
        DrawTime(im, *F1->IL, QString::fromLatin1(c.Text));
        EXPECT_TRUE(ShowsGlyphs(im.Picture().Bitmap(), *F1->IL, c.Cells)) << c.Text;
        // Columns 0 and 94 stay black, so black is the transparent colour.
        EXPECT_EQ(im.Picture().Bitmap().TransparentColor(), clBlack) << c.Text;
    }
}

TEST_F(TimeDisplayTest, ShowingANewTimeGivesThePixelsOfDrawingItAnew)
{
    StartUpAt(At("2026-12-21T09:05:37"));
    // A minute, an hour, a day and a separator turn; a character without a
    // glyph; a shorter and a longer text.
    const std::vector<const char*> texts{"09:59", "10:00", "10:01", "19:59",  "20:00",  "23:59", "00:00",
                                         "00.00", "00:00", "7:05",  "12:345", "12:346", "09:05"};
    // This image is carried through the whole series by ShowTime, while the other is done over by
    // DrawTime at each step. A pixel left from an earlier text makes the two differ.
    TOrImage shown;
    shown.SetBounds(34, 69, 95, 31);
    shown.SetTransparent(true);
    TOrImage drawn;
    drawn.SetBounds(34, 69, 95, 31);
    drawn.SetTransparent(true);
    // Starts empty and after each call holds the text just shown. ShowTime gets it back at the
    // next step, so it has to stay with the same image.
    QString text;
    for (const char* next : texts) {
        // The steps change different cells: 09:59 to 10:00 alters all four digits, 10:00 to 10:01
        // only the last, and 12:345 to 12:346 only the sixth character, which has no cell.
        ShowTime(shown, *F1->IL, QString::fromLatin1(next), text);
        DrawTime(drawn, *F1->IL, QString::fromLatin1(next));
        EXPECT_EQ(text, QString::fromLatin1(next));
        EXPECT_EQ(shown.Picture().Bitmap().Image(), drawn.Picture().Bitmap().Image()) << next;
    }
}

TEST_F(TimeDisplayTest, TheTimeTextHasTwoDigitsOnTheDayClockAndTheLocaleSeparator)
{
    // The locale is named in each case, so that the expected separator does not hang on the system
    // running the tests.
    struct Case {
        const char* When;
        QLocale Locale;
        const char* Text;
    };
    const std::array<Case, 5> cases{{
        {"2026-12-21T09:05:37", QLocale(QLocale::Russian, QLocale::Russia), "09:05"},
        {"2026-12-21T09:05:37", QLocale(QLocale::Finnish, QLocale::Finland), "09.05"},
        // A locale that shows am and pm still gets the day clock.
        {"2026-12-21T23:59:59", QLocale(QLocale::English, QLocale::UnitedStates), "23:59"},
        {"2026-12-21T00:00:00", QLocale(QLocale::English, QLocale::UnitedStates), "00:00"},
        {"2026-12-21T12:30:00", QLocale(QLocale::English, QLocale::UnitedStates), "12:30"},
    }};
    for (const Case& c : cases) {
        SetReadings({At(c.When)});
        EXPECT_EQ(TimeText(c.Locale), QString::fromLatin1(c.Text)) << c.When;
    }
}

TEST_F(TimeDisplayTest, TheTimeAppearsAtTheFirstTickAndIsLeftOutWhereBlack)
{
    // The system locale of the tests may have another separator.
    SetReadings({At("2026-12-21T09:05:38")});
    // TimeText reads the clock, so the reading has to be set before this line. Where the system
    // locale separates with something other than a colon, the third cell is expected to be empty.
    const TCells cells{0, 9, TimeText().startsWith(u"09:") ? 10 : NoGlyph, 0, 5};
    // A second start-up in the same minute shows the time as well.
    for (int run = 0; run < 2; ++run) {
        // The second run starts again in the minute that the first already showed. A remembered
        // text that outlived the first start would make the tick skip the drawing there.
        StartUpAt(At("2026-12-21T09:05:37"));
        EXPECT_EQ(F1->Im->Picture().Graphic(), nullptr);
        TickAt(At("2026-12-21T09:05:38"));
        EXPECT_TRUE(ShowsGlyphs(TimePicture(), *F1->IL, cells)) << run;
    }
    StartUpAt(At("2026-12-21T09:05:37"));
    const QImage before = F1->ComposedImage().copy();
    TickAt(At("2026-12-21T09:05:38"));
    // Fatal, because the comparison below takes this picture as its reference and would mean
    // nothing if the picture itself were wrong.
    ASSERT_TRUE(ShowsGlyphs(TimePicture(), *F1->IL, cells));
    // On the window the glyphs' lit pixels show, their black does not.
    const QImage& after = F1->ComposedImage();
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 95; ++x) {
            const TColor own = TimePicture().PixelColor(x, y);
            const QRgb shown = after.pixel(34 + x, 69 + y);
            if (own == clBlack) {
                EXPECT_EQ(shown, before.pixel(34 + x, 69 + y)) << x << "," << y;
            } else {
                EXPECT_EQ(shown, qRgb(GetRValue(own), GetGValue(own), GetBValue(own))) << x << "," << y;
            }
        }
}

TEST_F(TimeDisplayTest, EachWindowKnowsTheTimeItShows)
{
    StartUpAt(At("2026-12-21T09:05:37"));
    const int separator = TimeText().contains(u':') ? 10 : NoGlyph;
    TF1 other;
    SetReadings({At("2026-12-21T09:05:38")});
    // The second window now shows 09:05, and F1 is the first to go on to 09:06. If both shared one
    // remembered text, the next tick of the second window would find 09:06 already noted and leave
    // its 09:05 standing.
    other.T2Timer(nullptr);
    TickAt(At("2026-12-21T09:06:00"));
    SetReadings({At("2026-12-21T09:06:01")});
    other.T2Timer(nullptr);
    EXPECT_TRUE(ShowsGlyphs(other.Im->Picture().Bitmap(), *other.IL, {0, 9, separator, 0, 6}));
    EXPECT_TRUE(ShowsGlyphs(TimePicture(), *F1->IL, {0, 9, separator, 0, 6}));
}

TEST_F(TimeDisplayTest, ATickAtTheLastInstantOfAMinuteShowsTheNextMinute)
{
    StartUpAt(At("2026-12-21T10:20:58"));
    // The seconds are read first, the time text from a reading of its own.
    SetReadings({At("2026-12-21T10:20:59.999"), At("2026-12-21T10:21:00.000")});
    // Ticked directly, since two readings have to be in place. The first gives second 59 and the
    // second gives the text 10:21, so the ring is still in the old minute while the time shows the
    // new one.
    F1->T2->Tick();
    const TBitmap& face = F1->ff->Picture().Bitmap();
    EXPECT_EQ(face.PixelColor(SecondDotX[59], SecondDotY[59]), RGB(0, 255, 255));
    // No reset: the dots of the minute are still there.
    EXPECT_EQ(face.PixelColor(SecondDotX[1], SecondDotY[1]), RGB(0, 255, 255));
    const int separator = TimeText().contains(u':') ? 10 : NoGlyph;
    EXPECT_TRUE(ShowsGlyphs(TimePicture(), *F1->IL, {1, 0, separator, 2, 1}));
}

TEST_F(TimeDisplayTest, TheDateLabelsTakeTheLocaleNames)
{
    StartUpAt(At("2026-12-21T10:20:37"));
    struct Case {
        const char* When;
        QLocale Locale;
        std::array<const char*, 4> Captions; // den, mes, god, chis
    };
    // The Russian months stand in the nominative, декабрь and not декабря, as a label of its own
    // needs. The fifth of the month shows as 05, so the day keeps two digits.
    const std::array<Case, 3> cases{{
        {"2026-12-21T10:20:37", QLocale(QLocale::Russian, QLocale::Russia), {"понедельник", "декабрь", "2026", "21"}},
        {"2026-03-05T08:00:00", QLocale(QLocale::Russian, QLocale::Russia), {"четверг", "март", "2026", "05"}},
        {"2026-03-05T08:00:00", QLocale(QLocale::English, QLocale::UnitedStates), {"Thursday", "March", "2026", "05"}},
    }};
    for (const Case& c : cases) {
        SetReadings({At(c.When)});
        FillDateLabels(*F1, c.Locale);
        EXPECT_EQ(F1->den->Caption(), QString::fromUtf8(c.Captions[0])) << c.When;
        EXPECT_EQ(F1->mes->Caption(), QString::fromUtf8(c.Captions[1])) << c.When;
        EXPECT_EQ(F1->god->Caption(), QString::fromUtf8(c.Captions[2])) << c.When;
        EXPECT_EQ(F1->chis->Caption(), QString::fromUtf8(c.Captions[3])) << c.When;
    }
    // Each label reads the clock itself, in the order den, mes, god, chis.
    SetReadings(
        {At("2026-12-21T10:00:00"), At("2027-01-04T10:00:00"), At("2028-02-05T10:00:00"), At("2029-03-06T10:00:00")});
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    FillDateLabels(*F1, english);
    EXPECT_EQ(F1->den->Caption(), "Monday");
    // January can only come from the second reading, 2028 only from the third and 06 only from the
    // fourth, so each of these three captions tells which reading it took.
    EXPECT_EQ(F1->mes->Caption(), "January");
    EXPECT_EQ(F1->god->Caption(), "2028");
    EXPECT_EQ(F1->chis->Caption(), "06");
}

TEST_F(TimeDisplayTest, StartUpFillsTheDateAndTheFirstTickOfANewDayFillsItAgain)
{
    // Without a locale argument FormatDateTime is left to its default, so the test need not spell
    // out day and month names that depend on the system.
    const auto captionsAt = [](const char* when) {
        const QDateTime t = At(when);
        return std::array<QString, 4>{FormatDateTime("dddd", t), FormatDateTime("mmmm", t), FormatDateTime("yyyy", t),
                                      FormatDateTime("dd", t)};
    };
    const auto labels = [] {
        return std::array<QString, 4>{F1->den->Caption(), F1->mes->Caption(), F1->god->Caption(), F1->chis->Caption()};
    };
    const auto oldDay = captionsAt("2026-12-31T23:59:58");
    const auto newDay = captionsAt("2027-01-01T00:00:00");
    // Written-out digits for year and day tie the expectation to something other than
    // FormatDateTime itself, and show that the two days differ.
    EXPECT_EQ(oldDay[2], "2026");
    EXPECT_EQ(oldDay[3], "31");
    EXPECT_EQ(newDay[2], "2027");
    EXPECT_EQ(newDay[3], "01");
    struct Case {
        const char* Name;
        std::vector<const char*> Ticks;
        std::array<QString, 4> Captions;
    };
    // In the jump no tick reads midnight itself, and in the last case the date goes back to an
    // earlier day. The labels must therefore follow a change of date in either direction, not just
    // the passing of 00:00:00.
    const std::array<Case, 4> cases{{
        {"before midnight", {"2026-12-31T23:59:59"}, oldDay},
        {"at midnight", {"2026-12-31T23:59:59", "2027-01-01T00:00:00", "2027-01-01T00:00:01"}, newDay},
        {"a jump over midnight", {"2027-01-01T00:00:03"}, newDay},
        {"the clock set back to the day before", {"2027-01-01T00:00:00", "2026-12-31T23:59:50"}, oldDay},
    }};
    for (const Case& c : cases) {
        // Each case begins with a fresh start on the old day, so that none inherits the new day's
        // labels from the case before it.
        StartUpAt(At("2026-12-31T23:59:58"));
        EXPECT_EQ(labels(), oldDay) << c.Name;
        for (const char* tick : c.Ticks)
            TickAt(At(tick));
        EXPECT_EQ(labels(), c.Captions) << c.Name;
    }
    // The three centred labels keep their boxes; the day number sizes itself.
    EXPECT_EQ(F1->den->BoundsRect(), Bounds(37, 118, 100, 18));
    EXPECT_EQ(F1->mes->BoundsRect(), Bounds(37, 40, 100, 20));
    EXPECT_EQ(F1->god->BoundsRect(), Bounds(37, 24, 100, 20));
    EXPECT_TRUE(F1->chis->AutoSize());
    // The last case left the clock at 23:59:50 on the old day, which gives the digits 2, 3, 5 and
    // 9.
    const int separator = TimeText().contains(u':') ? 10 : NoGlyph;
    EXPECT_TRUE(ShowsGlyphs(TimePicture(), *F1->IL, {2, 3, separator, 5, 9}));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

}
