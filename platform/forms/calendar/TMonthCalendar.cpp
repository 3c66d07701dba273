/*
 * Keeps a month calendar's state and shows it in a drop-down window that is made at the first
 * opening. The setters store a value and pass it on through Changed, which does nothing while
 * there is no window. DropDown then makes the window if needed, hands it the current state, places
 * it beside the owner and shows it. CloseUp hides the window without destroying it, so later
 * openings reuse it.
 */
#include "platform/forms/calendar/TMonthCalendar.h"

#include "platform/forms/calendar/MonthCalendarWindow.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/x11/NativeWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

QPoint DropDownPlace(const QRect& owner, const QSize& size, const QRect& room)
{
    // QRect::right() is the last column inside the rectangle, so this difference is the number of
    // free columns. An owner ending at column 299 in a room ending at 1919 leaves 1620, and a
    // window 240 wide opens at 300.
    const int rightRoom = room.right() - owner.right();
    const int leftRoom = owner.left() - room.left();
    int x;
    if (rightRoom >= size.width())
        x = owner.right() + 1;
    else if (leftRoom >= size.width())
        x = owner.left() - size.width();
    else
        x = rightRoom >= leftRoom ? owner.right() + 1 : owner.left() - size.width();
    // The lower bound is applied last: a window larger than the room starts at its left or top
    // edge and runs over the far one. With room 0 to 1919, a width of 240 wanted at 1800 moves to
    // 1680.
    const auto inside = [](int at, int length, int low, int high) {
        return std::max(low, std::min(at, high + 1 - length));
    };
    return QPoint(inside(x, size.width(), room.left(), room.right()),
                  inside(owner.top(), size.height(), room.top(), room.bottom()));
}

namespace {

// The screen that holds most of the window; the primary one when none does.
QScreen* ScreenOf(const QRect& window)
{
    QScreen* best = nullptr;
    long long bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(window);
        // Without an overlap the intersection is empty and its area 0, which cannot beat the
        // starting value; on a tie the earlier screen stays.
        const long long area = static_cast<long long>(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

}

TMonthCalendar::TMonthCalendar()
{
    FFont.SetHeight(-13);
}

// The window refers to the calendar: it goes first.
TMonthCalendar::~TMonthCalendar()
{
    FWindow.reset();
}

void TMonthCalendar::Changed()
{
    if (FWindow)
        FWindow->TakeCalendar();
}

void TMonthCalendar::SetDate(QDate date)
{
    // Moving from an unset date gives an invalid one, which is dropped here.
    if (!date.isValid() || date == FDate)
        return;
    FDate = date;
    Changed();
}

void TMonthCalendar::SetToday(QDate today)
{
    if (!today.isValid() || today == FToday)
        return;
    // Compared with the old today, so it must come before FToday is overwritten. With both on 9
    // May, a new today of 10 May moves both; a marked 20 May stays.
    if (FDate == FToday || !FDate.isValid())
        FDate = today;
    FToday = today;
    Changed();
}

void TMonthCalendar::SetCalColors(const TMonthCalColors& colors)
{
    if (colors == FColors)
        return;
    FColors = colors;
    Changed();
}

void TMonthCalendar::SetLocale(const QLocale& locale)
{
    FLocale = locale;
    Changed();
}

void TMonthCalendar::DropDown(TForm& owner)
{
    if (!FWindow) {
        FWindow = std::make_unique<TMonthCalendarWindow>(*this);
        // A drop-down, like a menu, is a window that no window manager
        // manages or withdraws, so its states, which a taskbar or a pager
        // may still read, stay from its first showing on.
        FWindow->winId();
        SetSkipTaskbar(FWindow.get());
    }
    TMonthCalendarWindow& window = *FWindow;
    // Comes before the placing, which reads the window's size. It also picks up changes made
    // through Font(), which do not call Changed.
    window.TakeCalendar();
    window.OpenedNow();
    const QRect ownerRect(owner.Left(), owner.Top(), owner.Width(), owner.Height());
    QScreen* screen = ScreenOf(ownerRect);
    window.move(DropDownPlace(ownerRect, window.size(), screen ? screen->availableGeometry() : ownerRect));
    if (QWindow* handle = window.windowHandle())
        handle->setTransientParent(owner.windowHandle());
    window.show();
    SetTransientFor(&window, &owner);
    window.raise();
    window.setFocus(Qt::PopupFocusReason);
    window.update();
}

void TMonthCalendar::CloseUp()
{
    if (FWindow)
        FWindow->hide();
}

bool TMonthCalendar::DroppedDown() const
{
    return FWindow && FWindow->isVisible();
}

QWidget* TMonthCalendar::Window() const
{
    return FWindow.get();
}
