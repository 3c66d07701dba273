#pragma once
// The drop-down window of a TMonthCalendar: it paints the calendar's state,
// turns keys and clicks into changes of it, and closes on Escape and on a
// press outside it.
#include "platform/system/MonthGrid.h"

#include <QFont>
#include <QLocale>
#include <QRect>
#include <QWidget>

class TMonthCalendar;

// Where the parts of the calendar lie in its window, for a font and the
// weekday names of a locale.
struct TMonthCalendarLayout {
    TMonthCalendarLayout(const QFont& font, const QLocale& locale);

    QSize Size;
    QRect Title;
    QRect PreviousButton;
    QRect NextButton;
    QRect DayNames;
    // The cell of the grid's day `index`, 0 to MonthGridDays - 1, row by row.
    QRect Cell(int index) const;
    // The grid's day at a point of the window, or -1.
    int CellAt(QPoint point) const;

private:
    QPoint FGridTopLeft;
    QSize FCellSize;
};

class TMonthCalendarWindow final : public QWidget {
public:
    explicit TMonthCalendarWindow(TMonthCalendar& calendar);

    // Takes the calendar's font and locale: the window's size follows them.
    void TakeFont();
    const TMonthCalendarLayout& Layout() const { return FLayout; }
    // Each opening lets a press outside the window reach what lies under it
    // again (a press on the area that opened it did not).
    void OpenedNow() { setAttribute(Qt::WA_NoMouseReplay, false); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PaintBackground(QPainter& painter) const;
    void PaintTitle(QPainter& painter) const;
    void PaintDayNames(QPainter& painter) const;
    void PaintDays(QPainter& painter) const;

    TMonthCalendar& FCalendar;
    QFont FFont;
    TMonthCalendarLayout FLayout;
};
