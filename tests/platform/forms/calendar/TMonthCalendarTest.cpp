// The drop-down month calendar: where it opens, its keys and clicks, the
// locale's week, today moving on, and what it paints.
#include "platform/forms/calendar/MonthCalendarWindow.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/calendar/TMonthCalendar.h"

#include "tests/platform/forms/RunEvents.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

TEST(DropDownPlace, BesideTheOwnerOnTheSideWithRoomAndWhollyOnTheScreen)
{
    struct TCase {
        const char* What;
        QRect Owner;
        QPoint Expected;
    };
    const QRect room(0, 0, 1280, 1024);
    const QSize size(200, 180);
    const std::array cases{
        TCase{"room on the right", QRect(100, 100, 172, 168), QPoint(272, 100)},
        TCase{"at the right edge: on the left", QRect(1108, 300, 172, 168), QPoint(908, 300)},
        TCase{"just fits on the right", QRect(908, 300, 172, 168), QPoint(1080, 300)},
        TCase{"at the bottom edge: raised onto the screen", QRect(1108, 856, 172, 168), QPoint(908, 844)},
        TCase{"partly off the top", QRect(500, -60, 172, 168), QPoint(672, 0)},
        TCase{"partly off the left", QRect(-80, 400, 172, 168), QPoint(92, 400)},
        TCase{"partly off the right", QRect(1200, 400, 172, 168), QPoint(1000, 400)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DropDownPlace(c.Owner, size, room), c.Expected) << c.What;
    // Room on neither side: the side with more of it, kept on the screen.
    EXPECT_EQ(DropDownPlace(QRect(150, 0, 172, 168), size, QRect(0, 0, 500, 400)), QPoint(300, 0));
    EXPECT_EQ(DropDownPlace(QRect(180, 0, 172, 168), size, QRect(0, 0, 500, 400)), QPoint(0, 0));
    // A second screen to the right of the first.
    EXPECT_EQ(DropDownPlace(QRect(2388, 500, 172, 168), size, QRect(1280, 0, 1280, 1024)), QPoint(2188, 500));
}

class MonthCalendarTest : public testing::Test {
protected:
    MonthCalendarTest()
    {
        FCalendar.SetLocale(QLocale(QStringLiteral("ru_RU")));
        FCalendar.SetToday(QDate(2026, 12, 21));
        FOwner.SetBorderStyle(bsNone);
        FOwner.SetBounds(100, 100, 172, 168);
    }

    QWidget& Open()
    {
        FCalendar.DropDown(FOwner);
        return *FCalendar.Window();
    }
    TMonthCalendarWindow& Window() { return *static_cast<TMonthCalendarWindow*>(FCalendar.Window()); }

    void Key(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(FCalendar.Window(), &press);
    }
    void Press(QPoint at)
    {
        QWidget* window = FCalendar.Window();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
    }

    TApplication FApplication;
    TForm FOwner;
    TMonthCalendar FCalendar;
};

TEST_F(MonthCalendarTest, KeysMoveTheMarkedDayAndTheMonthAndHomeGoesBackToToday)
{
    struct TCase {
        QDate From;
        Qt::Key Key;
        QDate To;
    };
    const std::array cases{
        TCase{QDate(2026, 12, 31), Qt::Key_Right, QDate(2027, 1, 1)},
        TCase{QDate(2026, 12, 1), Qt::Key_Left, QDate(2026, 11, 30)},
        TCase{QDate(2026, 12, 3), Qt::Key_Up, QDate(2026, 11, 26)},
        TCase{QDate(2026, 12, 28), Qt::Key_Down, QDate(2027, 1, 4)},
        // A day the next month lacks becomes its last day.
        TCase{QDate(2026, 1, 31), Qt::Key_PageDown, QDate(2026, 2, 28)},
        TCase{QDate(2024, 1, 31), Qt::Key_PageDown, QDate(2024, 2, 29)},
        TCase{QDate(2026, 3, 31), Qt::Key_PageUp, QDate(2026, 2, 28)},
        TCase{QDate(2026, 12, 15), Qt::Key_PageDown, QDate(2027, 1, 15)},
        TCase{QDate(2025, 5, 9), Qt::Key_Home, QDate(2026, 12, 21)},
    };
    Open();
    for (const TCase& c : cases) {
        FCalendar.SetDate(c.From);
        Key(c.Key);
        EXPECT_EQ(FCalendar.Date(), c.To) << c.From.toString(Qt::ISODate).toStdString() << " key " << c.Key;
        EXPECT_TRUE(FCalendar.DroppedDown());
    }
    EXPECT_EQ(FCalendar.Today(), QDate(2026, 12, 21));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(FCalendar.DroppedDown());
}

TEST_F(MonthCalendarTest, TheButtonsTurnTheMonthAndAClickMarksTheDayUnderIt)
{
    Open();
    FCalendar.SetDate(QDate(2026, 12, 21));
    const TMonthCalendarLayout& layout = Window().Layout();
    Press(layout.PreviousButton.center());
    EXPECT_EQ(FCalendar.Date(), QDate(2026, 11, 21));
    Press(layout.NextButton.center());
    Press(layout.NextButton.center());
    EXPECT_EQ(FCalendar.Date(), QDate(2027, 1, 21));
    // January 2027 from Monday: the grid starts on 28 December.
    Press(layout.Cell(0).center());
    EXPECT_EQ(FCalendar.Date(), QDate(2026, 12, 28));
    // Now December, from 30 November.
    Press(layout.Cell(8).center());
    EXPECT_EQ(FCalendar.Date(), QDate(2026, 12, 8));
    EXPECT_TRUE(FCalendar.DroppedDown());
}

TEST_F(MonthCalendarTest, TheWeekStartsAsTheLocaleStartsIt)
{
    // March 2026 starts on a Sunday: the last column from Monday, the first from Sunday.
    struct TCase {
        const char* Locale;
        QDate FirstCell;
    };
    for (const TCase c : {TCase{"ru_RU", QDate(2026, 2, 23)}, TCase{"en_US", QDate(2026, 3, 1)},
                          TCase{"ar_EG", QDate(2026, 2, 28)}}) {
        FCalendar.SetLocale(QLocale(QString::fromLatin1(c.Locale)));
        Open();
        FCalendar.SetDate(QDate(2026, 3, 15));
        Press(Window().Layout().Cell(0).center());
        EXPECT_EQ(FCalendar.Date(), c.FirstCell) << c.Locale;
        FCalendar.CloseUp();
    }
}

TEST_F(MonthCalendarTest, APressOutsideClosesItAndOnlyAPressOnItsOpenerGoesNoFurther)
{
    FCalendar.DropDownArea = [this](int X, int Y) { return QRect(FOwner.Left(), FOwner.Top(), 50, 50).contains(X, Y); };
    QWidget& window = Open();
    // Beside the owner, transient for it.
    EXPECT_EQ(window.pos(), QPoint(272, 100));
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->transientParent(), FOwner.windowHandle());
    EXPECT_EQ(window.windowOpacity(), 1.0);

    Press(window.mapFromGlobal(QPoint(600, 500)));
    EXPECT_FALSE(FCalendar.DroppedDown());
    EXPECT_FALSE(window.testAttribute(Qt::WA_NoMouseReplay));

    Open();
    Press(window.mapFromGlobal(QPoint(110, 110)));
    EXPECT_FALSE(FCalendar.DroppedDown());
    EXPECT_TRUE(window.testAttribute(Qt::WA_NoMouseReplay));
    // The next opening lets presses outside through again.
    Open();
    EXPECT_FALSE(window.testAttribute(Qt::WA_NoMouseReplay));
}

TEST_F(MonthCalendarTest, TodayMovingOnCarriesTheMarkedDayOnlyWhenItWasToday)
{
    FCalendar.SetDate(QDate(2026, 12, 21));
    FCalendar.SetToday(QDate(2026, 12, 22));
    EXPECT_EQ(FCalendar.Date(), QDate(2026, 12, 22));
    // Into the next month and year.
    FCalendar.SetDate(QDate(2026, 12, 31));
    FCalendar.SetToday(QDate(2026, 12, 31));
    FCalendar.SetToday(QDate(2027, 1, 1));
    EXPECT_EQ(FCalendar.Date(), QDate(2027, 1, 1));
    // A day the user marked stays.
    FCalendar.SetDate(QDate(2027, 1, 20));
    FCalendar.SetToday(QDate(2027, 1, 2));
    EXPECT_EQ(FCalendar.Date(), QDate(2027, 1, 20));
    EXPECT_EQ(FCalendar.Today(), QDate(2027, 1, 2));
}

TEST_F(MonthCalendarTest, ItPaintsTheMarkedDayLitAndTodayRingedInItsColours)
{
    TMonthCalColors colors;
    colors.BackColor = 0x401A08;
    colors.TextColor = 0xFFFF00;      // aqua
    colors.TitleTextColor = 0x1996A0; // the month label's olive
    FCalendar.SetCalColors(colors);
    FCalendar.SetDate(QDate(2026, 12, 10));
    QWidget& window = Open();
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TMonthCalendarLayout& layout = Window().Layout();
    // December 2026 from Monday: the grid starts on 30 November, so the 10th
    // is cell 10 and the 21st cell 21.
    const auto count = [&](int cell, QRgb color) {
        int n = 0;
        const QRect r = layout.Cell(cell);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (picture.pixel(x, y) & 0xFFFFFFu) == (color & 0xFFFFFFu);
        return n;
    };
    const QRgb aqua = qRgb(0, 255, 255);
    const QRgb olive = qRgb(160, 150, 25);
    EXPECT_GT(count(10, aqua), layout.Cell(10).width() * layout.Cell(10).height() / 3);
    EXPECT_GT(count(21, olive), 2 * layout.Cell(21).height());
    EXPECT_EQ(count(20, olive), 0);
    EXPECT_LT(count(20, aqua), count(10, aqua) / 3);
}

}
