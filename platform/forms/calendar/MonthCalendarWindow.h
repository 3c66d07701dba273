#pragma once
// The drop-down window of a TMonthCalendar: Qt's calendar widget, which
// moves the marked day and the month by its keys, its buttons and clicks,
// and shows a screen reader the day it marks, drawn in the calendar's
// colours over the clock's glass. Home goes back to today; Escape and a
// press outside it close it.
#include <QCalendarWidget>
#include <QFont>
#include <QSize>

class QTableView;
class TMonthCalendar;

class TMonthCalendarWindow final : public QCalendarWidget {
public:
    explicit TMonthCalendarWindow(TMonthCalendar& calendar);

    // Takes the calendar's marked day, font, locale and colours: the
    // window's size follows the font and the locale.
    void TakeCalendar();
    // Each opening lets a press outside the window reach what lies under it
    // again (a press on the area that opened it did not).
    void OpenedNow() { setAttribute(Qt::WA_NoMouseReplay, false); }

    // The table of the weekdays' names and the days: it has the keyboard.
    QTableView& Days() const { return FDays; }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeFont();
    void TakeColors();
    void PageShown(int year, int month);
    void MarkedDayChanged();
    QString ShownMonth() const;
    // The arrows' buttons, and their icons, which fit inside the style's
    // frame of a button, so that it does not scale them.
    int ArrowButtonSize() const { return FTitleHeight - 8; }
    int ArrowIconSize() const { return FTitleHeight - 14; }

    TMonthCalendar& FCalendar;
    QTableView& FDays;
    QFont FFont;
    QSize FCellSize;
    int FTitleHeight = 0;
};
