// The drop-down month calendar: where it opens, its keys and clicks, the
// locale's week, today moving on, what it paints, and what a screen reader
// is shown of it.
#include "platform/forms/calendar/TMonthCalendar.h"
#include "platform/forms/calendar/MonthCalendarWindow.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"

#include "tests/platform/forms/RunEvents.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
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
    QTableView& Days() { return Window().Days(); }

    // A key as the keyboard sends it: to the widget that has the focus.
    void Key(Qt::Key key)
    {
        QWidget* focus = FCalendar.Window()->focusWidget();
        ASSERT_EQ(focus, &Days());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &press);
    }
    void Press(QPoint at)
    {
        QWidget* window = FCalendar.Window();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
    }
    // The table's cell of a week (1 to 6; 0 holds the weekdays' names) and a
    // column, in the window's pixels.
    QRect Cell(int week, int column)
    {
        return Days()
            .visualRect(Days().model()->index(week, column))
            .translated(Days().viewport()->mapTo(&Window(), QPoint()));
    }
    void ClickCell(int week, int column)
    {
        const QRect cell = Days().visualRect(Days().model()->index(week, column));
        QTest::mouseClick(Days().viewport(), Qt::LeftButton, {}, cell.center());
    }
    void ClickArrow(const char* name)
    {
        auto* arrow = Window().findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(arrow, nullptr);
        QTest::mouseClick(arrow, Qt::LeftButton);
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
        EXPECT_EQ(Window().selectedDate(), c.To) << c.From.toString(Qt::ISODate).toStdString() << " key " << c.Key;
        EXPECT_TRUE(FCalendar.DroppedDown());
    }
    EXPECT_EQ(FCalendar.Today(), QDate(2026, 12, 21));
    // Digits type no date: the drop-down has no date editor.
    Key(Qt::Key_1);
    EXPECT_EQ(FCalendar.Date(), QDate(2026, 12, 21));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(FCalendar.DroppedDown());
}

TEST_F(MonthCalendarTest, TheButtonsTurnTheMonthAndAClickMarksTheDayUnderIt)
{
    Open();
    FCalendar.SetDate(QDate(2026, 12, 21));
    ClickArrow("qt_calendar_prevmonth");
    EXPECT_EQ(FCalendar.Date(), QDate(2026, 11, 21));
    ClickArrow("qt_calendar_nextmonth");
    ClickArrow("qt_calendar_nextmonth");
    EXPECT_EQ(FCalendar.Date(), QDate(2027, 1, 21));
    EXPECT_EQ(Window().monthShown(), 1);
    // January 2027 from Monday: the first week starts on 28 December.
    ClickCell(1, 0);
    EXPECT_EQ(FCalendar.Date(), QDate(2026, 12, 28));
    EXPECT_EQ(Window().monthShown(), 12);
    // Now December, from 30 November.
    ClickCell(2, 1);
    EXPECT_EQ(FCalendar.Date(), QDate(2026, 12, 8));
    // The wheel turns the month, over the days as over the title.
    QWheelEvent wheel(QPointF(20, 10), Window().mapToGlobal(QPointF(20, 10)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&Window(), &wheel);
    EXPECT_EQ(FCalendar.Date(), QDate(2027, 1, 8));
    EXPECT_TRUE(FCalendar.DroppedDown());
}

TEST_F(MonthCalendarTest, TheWeekStartsAsTheLocaleStartsIt)
{
    // March 2026 starts on a Sunday: the last column from Monday, the first
    // from Sunday, where Qt's calendar shows a week of February before it.
    struct TCase {
        const char* Locale;
        QDate FirstCell;
    };
    for (const TCase c :
         {TCase{"ru_RU", QDate(2026, 2, 23)}, TCase{"en_US", QDate(2026, 2, 22)}, TCase{"ar_EG", QDate(2026, 2, 28)}}) {
        FCalendar.SetLocale(QLocale(QString::fromLatin1(c.Locale)));
        Open();
        FCalendar.SetDate(QDate(2026, 3, 15));
        ClickCell(1, 0);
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

TEST_F(MonthCalendarTest, ItPaintsTheTitleTheNamesAndTheDaysInTheirColours)
{
    TMonthCalColors colors;
    colors.BackColor = 0x401A08;
    colors.TextColor = 0xFFFF00;        // aqua
    colors.TitleTextColor = 0x1996A0;   // the month label's olive
    colors.YearTextColor = 0x0000FF;    // red
    colors.DayNameTextColor = 0x00FF00; // lime
    FCalendar.SetCalColors(colors);
    FCalendar.SetDate(QDate(2026, 12, 10));
    QWidget& window = Open();
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The pixels of a colour in a part of the window, or (for text, whose
    // edges are smoothed) close to it.
    const auto count = [&](const QRect& r, QRgb color, int within = 0) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = picture.pixel(x, y);
                n += std::abs(qRed(p) - qRed(color)) <= within && std::abs(qGreen(p) - qGreen(color)) <= within
                    && std::abs(qBlue(p) - qBlue(color)) <= within;
            }
        return n;
    };
    const QRgb aqua = qRgb(0, 255, 255);
    const QRgb olive = qRgb(160, 150, 25);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb lime = qRgb(0, 255, 0);
    // The title: "декабрь" in olive, "2026" in red beside it, between the
    // arrows in olive.
    const int titleHeight = Cell(0, 0).top();
    const int half = window.width() / 2;
    const QRect left(36, 0, half - 44, titleHeight);
    const QRect right(half + 8, 0, half - 44, titleHeight);
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        const auto* arrow = Window().findChild<QToolButton*>(QLatin1String(name));
        EXPECT_GT(count(arrow->geometry().translated(arrow->parentWidget()->pos()), olive, 40), 10) << name;
    }
    EXPECT_GT(count(left, olive, 40), 20);
    EXPECT_EQ(count(left, red, 40), 0);
    EXPECT_GT(count(right, red, 40), 20);
    EXPECT_EQ(count(right, olive, 40), 0);
    // Every weekday's name in its colour, the weekend's too.
    for (int column = 0; column < 7; ++column)
        EXPECT_GT(count(Cell(0, column), lime, 40), 8) << "column " << column;
    // December 2026 from Monday: the first week starts on 30 November, so the
    // 10th lies in the second week's fourth column, the 21st starts the
    // fourth week and the 20th ends the third.
    const QRect marked = Cell(2, 3);
    EXPECT_GT(count(marked, aqua), marked.width() * marked.height() / 3);
    // Lit inside the cell only: its corners show the ground, as the 9th's.
    EXPECT_EQ(picture.pixel(marked.topLeft()), picture.pixel(Cell(2, 2).topLeft()));
    EXPECT_GT(count(Cell(4, 0), olive), 2 * Cell(4, 0).height());
    EXPECT_EQ(count(Cell(3, 6), olive), 0);
    EXPECT_LT(count(Cell(3, 6), aqua), count(marked, aqua) / 3);
}

TEST_F(MonthCalendarTest, TheTableFollowsTheMarkedDayForAScreenReader)
{
    Open();
    FCalendar.SetDate(QDate(2026, 12, 21));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&Days());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    struct TCase {
        Qt::Key Key;
        const char* Day;
        const char* Month;
        QDate Date;
    };
    for (const TCase& c : {TCase{Qt::Key_Right, "22", "декабрь 2026", QDate(2026, 12, 22)},
                           TCase{Qt::Key_PageDown, "22", "январь 2027", QDate(2027, 1, 22)},
                           TCase{Qt::Key_Down, "29", "январь 2027", QDate(2027, 1, 29)},
                           TCase{Qt::Key_Home, "21", "декабрь 2026", QDate(2026, 12, 21)}}) {
        Key(c.Key);
        const QModelIndex current = Days().currentIndex();
        QAccessibleInterface* cell = table->tableInterface()->cellAt(current.row(), current.column());
        ASSERT_NE(cell, nullptr) << c.Day;
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromLatin1(c.Day));
        EXPECT_TRUE(cell->state().focused) << c.Day;
        EXPECT_TRUE(cell->state().selected) << c.Day;
        EXPECT_EQ(table->text(QAccessible::Name), QString::fromUtf8(c.Month));
        EXPECT_EQ(table->text(QAccessible::Description),
                  QLocale(QStringLiteral("ru_RU")).toString(c.Date, QLocale::LongFormat));
    }
    // The arrows say what they do.
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(
            Window().findChild<QToolButton*>(QLatin1String(name)));
        ASSERT_NE(arrow, nullptr);
        EXPECT_FALSE(arrow->text(QAccessible::Name).isEmpty()) << name;
    }
}

}
