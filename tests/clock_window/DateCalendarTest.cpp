// The month calendar that a click on the date opens beside the clock: which
// clicks open and close it, what it shows, its colours, and the day it
// follows across midnight.
#include "tests/clock_window/ClockFixture.h"

#include "clock_window/DateCalendar.h"
#include "platform/forms/calendar/TMonthCalendar.h"
#include "tests/platform/forms/RunEvents.h"

#include <QColor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

class DateCalendarTest : public ClockFixture {
public:
    void StartShownAt(const char* when)
    {
        StartUpAt(At(when));
        F1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(F1));
    }

    bool Open() const { return F1->kal->DroppedDown(); }
    bool MenuOpen() const { return F1->Pop->Window() && F1->Pop->Window()->isVisible(); }

    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(F1, button, {}, at);
        QCoreApplication::processEvents();
    }

    // A press, a move of a few pixels with the button held, and the release.
    void Drag(QPoint from)
    {
        const QPoint to = from + QPoint(3, 1);
        QTest::mousePress(F1, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), F1->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(F1, &move);
        QTest::mouseRelease(F1, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }

    static QPoint Centre(const TControl& control)
    {
        return QPoint(control.Left() + control.Width() / 2, control.Top() + control.Height() / 2);
    }
};

TEST_F(DateCalendarTest, AClickOnEachDateLabelOpensThisMonthWithTodayMarkedAndASecondClickClosesIt)
{
    StartShownAt("2026-12-21T10:20:05");
    struct TCase {
        const char* What;
        QPoint At;
    };
    // The year's right half: its left end lies under the day number.
    const QPoint year(F1->god->Left() + 80, F1->god->Top() + 6);
    for (const TCase& c : {TCase{"year", year}, TCase{"month", Centre(*F1->mes)}, TCase{"weekday", Centre(*F1->den)},
                           TCase{"day number", Centre(*F1->chis)}}) {
        Click(c.At);
        ASSERT_TRUE(Open()) << c.What;
        EXPECT_EQ(F1->kal->Today(), QDate(2026, 12, 21)) << c.What;
        EXPECT_EQ(F1->kal->Date(), QDate(2026, 12, 21)) << c.What;
        Click(c.At);
        EXPECT_FALSE(Open()) << c.What;
    }
    // Each opening starts from today again.
    Click(Centre(*F1->mes));
    F1->kal->MoveMonths(5);
    F1->kal->CloseUp();
    Click(Centre(*F1->mes));
    EXPECT_EQ(F1->kal->Date(), QDate(2026, 12, 21));
    F1->kal->CloseUp();
}

TEST_F(DateCalendarTest, NothingElseOpensItNeitherADragNorTheRightButton)
{
    StartShownAt("2026-12-21T10:20:05");
    for (const QPoint at : {QPoint(80, 85), QPoint(120, 145), QPoint(85, 10), QPoint(20, 84)}) {
        Click(at);
        EXPECT_FALSE(Open()) << at.x() << "," << at.y();
    }
    // A move with the button held is the window's move on the frame and
    // nothing on the day number.
    for (const QPoint at : {Centre(*F1->mes), Centre(*F1->den), Centre(*F1->chis)}) {
        Drag(at);
        EXPECT_FALSE(Open()) << at.x() << "," << at.y();
    }
    // The right button: the frame's menu over the month, nothing over the day number.
    Click(Centre(*F1->chis), Qt::RightButton);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(MenuOpen());
    Click(Centre(*F1->mes), Qt::RightButton);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(MenuOpen());
    F1->Pop->Window()->hide();
    // A click that follows a drag is a click again.
    Click(Centre(*F1->mes));
    EXPECT_TRUE(Open());
    F1->kal->CloseUp();
}

TEST_F(DateCalendarTest, ItOpensBesideTheClockOnTheSideWithRoom)
{
    StartShownAt("2026-12-21T10:20:05");
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase {
        const char* What;
        QPoint Clock;
    };
    for (const TCase& c : {TCase{"left", room.topLeft() + QPoint(10, 20)},
                           TCase{"right and bottom edges", room.bottomRight() - QPoint(171, 167)}}) {
        F1->SetLeft(c.Clock.x());
        F1->SetTop(c.Clock.y());
        Click(Centre(*F1->mes));
        ASSERT_TRUE(Open()) << c.What;
        const QRect calendar = F1->kal->Window()->geometry();
        const QRect clock(c.Clock, QSize(172, 168));
        EXPECT_TRUE(room.contains(calendar)) << c.What;
        EXPECT_FALSE(calendar.intersects(clock)) << c.What;
        EXPECT_TRUE(calendar.left() == clock.right() + 1 || calendar.right() + 1 == clock.left()) << c.What;
        F1->kal->CloseUp();
    }
}

TEST_F(DateCalendarTest, OpenAcrossMidnightTodayMovesOn)
{
    StartShownAt("2026-12-31T23:59:58");
    Click(Centre(*F1->den));
    ASSERT_TRUE(Open());
    EXPECT_EQ(F1->kal->Today(), QDate(2026, 12, 31));
    TickAt(At("2026-12-31T23:59:59"));
    EXPECT_EQ(F1->kal->Today(), QDate(2026, 12, 31));
    TickAt(At("2027-01-01T00:00:00"));
    EXPECT_EQ(F1->kal->Today(), QDate(2027, 1, 1));
    EXPECT_EQ(F1->kal->Date(), QDate(2027, 1, 1));
    EXPECT_TRUE(Open());
    F1->kal->CloseUp();
}

TEST_F(DateCalendarTest, ItDrawsInTheLabelColoursOnAGroundTakenFromTheClock)
{
    StartShownAt("2026-12-21T10:20:05");
    F1->god->Font().SetColor(0x0000FF);
    F1->mes->Font().SetColor(0x00FF00);
    F1->den->Font().SetColor(0xFF0000);
    F1->chis->Font().SetColor(0xFFFFFF);
    Click(Centre(*F1->mes));
    ASSERT_TRUE(Open());
    const TMonthCalColors& colors = F1->kal->CalColors();
    EXPECT_EQ(colors.YearTextColor, 0x0000FFu);
    EXPECT_EQ(colors.TitleTextColor, 0x00FF00u);
    EXPECT_EQ(colors.DayNameTextColor, 0xFF0000u);
    EXPECT_EQ(colors.TextColor, 0xFFFFFFu);
    // The built-in background is a dark blue glass: so is the ground.
    const QColor back = QColor::fromRgb(
        qRgb(colors.BackColor & 0xFF, colors.BackColor >> 8 & 0xFF, colors.BackColor >> 16 & 0xFF));
    EXPECT_GT(back.blue(), back.red());
    EXPECT_LT(back.lightness(), 110);
    F1->kal->CloseUp();
}

double Luminance(TColor color)
{
    const auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color & 0xFF) + 0.7152 * channel(color >> 8 & 0xFF) + 0.0722 * channel(color >> 16 & 0xFF);
}

TEST(LegibleBackColor, TheDayNumbersStandOutOnTheGroundWhateverTheirColour)
{
    const TColor looks[] = {0x3A2010, 0x808080, 0xF0F0F0, 0x000000, 0x1996A0};
    const TColor texts[] = {clAqua, clWhite, clBlack, 0x1996A0, clGreen, 0x3A2010, clNavy, 0x808080};
    for (const TColor look : looks)
        for (const TColor text : texts) {
            const TColor back = LegibleBackColor(look, text);
            const double a = Luminance(back);
            const double b = Luminance(text);
            EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << std::hex << look << " " << text;
        }
    // A ground that is legible already stays as it is.
    EXPECT_EQ(LegibleBackColor(0x3A2010, clAqua), 0x3A2010u);
}

}
