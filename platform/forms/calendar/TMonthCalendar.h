#pragma once
// A month calendar that drops down beside a form: the month of the marked
// day, six weeks of it, the week starting as the locale starts it, with the
// month's and the weekdays' names in the locale's language and today
// marked. The arrow keys move the marked day, PageUp and PageDown (and the
// title's two buttons) the month, Home goes back to today; Escape, a click
// outside it or a click on the area that opened it closes it.
//
// Like a popup menu, the drop-down is a window of its own that takes the
// mouse and the keyboard while it is open and lies above every other window.
// It is made at its first showing; until then the calendar only keeps its
// state. A screen reader follows the marked day in the drop-down's table.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/system/Classes.h"

#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class TForm;
class TMonthCalendarWindow;
class QWidget;

// The calendar's colours. The background runs from a lighter shade of
// BackColor at the top to a darker one at the bottom; the days of the months
// before and after are TextColor faded towards the background.
struct TMonthCalColors {
    TColor BackColor = clNavy;
    TColor TitleTextColor = clWhite;   // the month's name
    TColor YearTextColor = clWhite;    // the year beside it
    TColor DayNameTextColor = clWhite; // the weekdays' names
    TColor TextColor = clWhite;        // the day numbers
    friend bool operator==(const TMonthCalColors&, const TMonthCalColors&) = default;
};

// Where a drop-down of `size` opens beside the window `owner`, both in screen
// pixels, on the screen whose free area is `room`: on the owner's right
// where it fits there, else on its left, else on the side with more room;
// level with the owner's top, and always wholly inside `room`.
QPoint DropDownPlace(const QRect& owner, const QSize& size, const QRect& room);

class TMonthCalendar final : public TObject {
public:
    TMonthCalendar();
    ~TMonthCalendar() override;

    // The marked day; the calendar shows its month.
    QDate Date() const { return FDate; }
    void SetDate(QDate date);
    // The day marked as today. When today moves on, a marked day that was
    // today moves with it.
    QDate Today() const { return FToday; }
    void SetToday(QDate today);

    const TMonthCalColors& CalColors() const { return FColors; }
    void SetCalColors(const TMonthCalColors& colors);
    // The face and height of the text (its colour and styles are not used).
    TFont& Font() { return FFont; }
    // The names and the first day of the week; the user's locale by default.
    const QLocale& Locale() const { return FLocale; }
    void SetLocale(const QLocale& locale);

    // Moves the marked day by days or by months (a day that the month lacks
    // becomes its last day).
    void MoveDays(int days) { SetDate(FDate.addDays(days)); }
    void MoveMonths(int months) { SetDate(FDate.addMonths(months)); }

    // The screen point lies on what opens the calendar: a press there while
    // the calendar is open closes it and goes no further, so that it does
    // not open the calendar again.
    std::function<bool(int X, int Y)> DropDownArea;

    // Opens the calendar beside the owner's window, on the screen that holds
    // most of it; transient for it and kept off the taskbar and the pager.
    // An open calendar moves there.
    void DropDown(TForm& owner);
    void CloseUp();
    bool DroppedDown() const;

    // The drop-down's window: nullptr until the first DropDown.
    QWidget* Window() const;

private:
    friend class TMonthCalendarWindow;
    void Changed();

    QDate FDate;
    QDate FToday;
    TMonthCalColors FColors;
    TFont FFont;
    QLocale FLocale = QLocale::system();
    std::unique_ptr<TMonthCalendarWindow> FWindow;
};
