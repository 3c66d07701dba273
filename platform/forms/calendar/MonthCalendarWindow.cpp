#include "platform/forms/calendar/MonthCalendarWindow.h"

#include "platform/forms/core/QtFont.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/calendar/TMonthCalendar.h"
#include "platform/graphics/PixelRows.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int Margin = 6;

QColor ColorOf(TColor color)
{
    return QColor::fromRgb(ToQRgb(color));
}

// `color` moved towards `towards` by `amount`, 0 to 1.
QColor Faded(const QColor& color, const QColor& towards, double amount)
{
    const auto mix = [amount](int a, int b) { return static_cast<int>(a + (b - a) * amount + 0.5); };
    return QColor(mix(color.red(), towards.red()), mix(color.green(), towards.green()),
                  mix(color.blue(), towards.blue()));
}

QColor WithAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

}

TMonthCalendarLayout::TMonthCalendarLayout(const QFont& font, const QLocale& locale)
{
    const QFontMetrics metrics(font);
    // A cell holds a two-digit day and the widest short weekday name with
    // room around them.
    int nameWidth = metrics.horizontalAdvance(QStringLiteral("00"));
    for (int day = 1; day <= 7; ++day)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(locale.standaloneDayName(day, QLocale::ShortFormat)));
    FCellSize = QSize(std::max(26, nameWidth + 10), std::max(20, metrics.height() + 5));
    const int width = 2 * Margin + 7 * FCellSize.width();
    const int titleHeight = std::max(28, metrics.height() + 13);
    Title = QRect(0, 0, width, titleHeight);
    const int button = titleHeight - 8;
    PreviousButton = QRect(Margin, 4, button, button);
    NextButton = QRect(width - Margin - button, 4, button, button);
    DayNames = QRect(Margin, titleHeight + 2, 7 * FCellSize.width(), metrics.height() + 4);
    FGridTopLeft = QPoint(Margin, DayNames.bottom() + 4);
    Size = QSize(width, FGridTopLeft.y() + MonthGridWeeks * FCellSize.height() + Margin);
}

QRect TMonthCalendarLayout::Cell(int index) const
{
    return QRect(FGridTopLeft + QPoint(index % 7 * FCellSize.width(), index / 7 * FCellSize.height()), FCellSize);
}

int TMonthCalendarLayout::CellAt(QPoint point) const
{
    const QPoint p = point - FGridTopLeft;
    if (p.x() < 0 || p.y() < 0 || p.x() >= 7 * FCellSize.width() || p.y() >= MonthGridWeeks * FCellSize.height())
        return -1;
    return p.y() / FCellSize.height() * 7 + p.x() / FCellSize.width();
}

TMonthCalendarWindow::TMonthCalendarWindow(TMonthCalendar& calendar)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , FCalendar(calendar)
    , FLayout(font(), calendar.FLocale)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QCoreApplication::translate("TMonthCalendarWindow", "krugo calendar"));
    TakeFont();
}

void TMonthCalendarWindow::TakeFont()
{
    FFont = ToQFont(FCalendar.FFont);
    FFont.setBold(false);
    FFont.setItalic(false);
    FFont.setUnderline(false);
    FFont.setStrikeOut(false);
    FLayout = TMonthCalendarLayout(FFont, FCalendar.FLocale);
    setFixedSize(FLayout.Size);
}

void TMonthCalendarWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(FFont);
    PaintBackground(painter);
    PaintTitle(painter);
    PaintDayNames(painter);
    PaintDays(painter);
}

void TMonthCalendarWindow::PaintBackground(QPainter& painter) const
{
    // The clock's glass: deep under the title, with a glow rising from the
    // bottom, a sheen over the title, and a dark rim with a grey line about it.
    const QColor back = ColorOf(FCalendar.FColors.BackColor);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, back.lighter(115));
    shade.setColorAt(0.35, back.darker(125));
    shade.setColorAt(1, back.lighter(150));
    painter.fillRect(rect(), shade);

    const QRectF sheen = QRectF(FLayout.Title).adjusted(3, 3, -3, -1);
    QLinearGradient gloss(sheen.topLeft(), sheen.bottomLeft());
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 6));
    QPainterPath path;
    path.addRoundedRect(sheen, 5, 5);
    painter.fillPath(path, gloss);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(112, 112, 112));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QColor(10, 10, 12));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.setRenderHint(QPainter::Antialiasing);
}

void TMonthCalendarWindow::PaintTitle(QPainter& painter) const
{
    const TMonthCalColors& colors = FCalendar.FColors;
    const QDate date = FCalendar.FDate;
    const QLocale& locale = FCalendar.FLocale;
    // As the clock's month label: the stand-alone name, "декабрь", not "декабря".
    const QString month = locale.standaloneMonthName(date.month(), QLocale::LongFormat);
    const QString year = QStringLiteral(" ") + QString::number(date.year());
    const QFontMetrics metrics(FFont);
    const int width = metrics.horizontalAdvance(month) + metrics.horizontalAdvance(year);
    int x = FLayout.Title.center().x() - width / 2;
    const int baseline = FLayout.Title.center().y() + (metrics.ascent() - metrics.descent()) / 2 + 1;
    painter.setPen(ColorOf(colors.TitleTextColor));
    painter.drawText(x, baseline, month);
    x += metrics.horizontalAdvance(month);
    painter.setPen(ColorOf(colors.YearTextColor));
    painter.drawText(x, baseline, year);

    // The buttons: a triangle pointing back and one pointing on.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorOf(colors.TitleTextColor));
    for (const QRect& button : {FLayout.PreviousButton, FLayout.NextButton}) {
        const QPointF c = QRectF(button).center();
        const double s = button.height() / 4.0;
        const double way = button == FLayout.PreviousButton ? -1 : 1;
        const QPointF triangle[3] = {{c.x() + way * s, c.y()}, {c.x() - way * s * 0.7, c.y() - s},
                                     {c.x() - way * s * 0.7, c.y() + s}};
        painter.drawPolygon(triangle, 3);
    }
    painter.setBrush(Qt::NoBrush);
}

void TMonthCalendarWindow::PaintDayNames(QPainter& painter) const
{
    const QLocale& locale = FCalendar.FLocale;
    const Qt::DayOfWeek first = locale.firstDayOfWeek();
    const QColor color = ColorOf(FCalendar.FColors.DayNameTextColor);
    painter.setPen(color);
    for (int column = 0; column < 7; ++column) {
        const int day = (static_cast<int>(first) - 1 + column) % 7 + 1;
        QRect cell = FLayout.Cell(column);
        cell.moveTop(FLayout.DayNames.top());
        cell.setHeight(FLayout.DayNames.height());
        painter.drawText(cell, Qt::AlignCenter, locale.standaloneDayName(day, QLocale::ShortFormat));
    }
    painter.setPen(QPen(WithAlpha(color, 110), 1));
    const double y = FLayout.DayNames.bottom() + 2.5;
    painter.drawLine(QPointF(FLayout.DayNames.left() + 2, y), QPointF(FLayout.DayNames.right() - 2, y));
}

void TMonthCalendarWindow::PaintDays(QPainter& painter) const
{
    const TMonthCalColors& colors = FCalendar.FColors;
    const QDate date = FCalendar.FDate;
    const QColor text = ColorOf(colors.TextColor);
    const QColor back = ColorOf(colors.BackColor);
    const QColor trailing = Faded(text, back.darker(130), 0.6);
    const TMonthGrid grid = MonthGrid(date.year(), date.month(), FCalendar.FLocale.firstDayOfWeek());
    QFont bold = FFont;
    bold.setBold(true);
    for (int i = 0; i < MonthGridDays; ++i) {
        const QDate day = grid[static_cast<std::size_t>(i)];
        const QRectF cell = QRectF(FLayout.Cell(i)).adjusted(2, 1, -2, -1);
        const bool today = day == FCalendar.FToday;
        QColor color = day.month() == date.month() ? text : trailing;
        if (day == date) {
            // The marked day: lit in the day numbers' colour.
            painter.setPen(Qt::NoPen);
            painter.setBrush(text);
            painter.drawRoundedRect(cell, 4, 4);
            painter.setBrush(Qt::NoBrush);
            color = back.darker(180);
        }
        if (today) {
            painter.setPen(QPen(ColorOf(colors.TitleTextColor), 1.6));
            painter.drawRoundedRect(cell.adjusted(0.8, 0.8, -0.8, -0.8), 4, 4);
        }
        painter.setFont(today ? bold : FFont);
        painter.setPen(color);
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
    }
    painter.setFont(FFont);
}

void TMonthCalendarWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        FCalendar.MoveDays(-1);
        break;
    case Qt::Key_Right:
        FCalendar.MoveDays(1);
        break;
    case Qt::Key_Up:
        FCalendar.MoveDays(-7);
        break;
    case Qt::Key_Down:
        FCalendar.MoveDays(7);
        break;
    case Qt::Key_PageUp:
        FCalendar.MoveMonths(-1);
        break;
    case Qt::Key_PageDown:
        FCalendar.MoveMonths(1);
        break;
    case Qt::Key_Home:
        FCalendar.SetDate(FCalendar.FToday);
        break;
    case Qt::Key_Escape:
        FCalendar.CloseUp();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TMonthCalendarWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) {
        // A popup sees every press while it is open. One outside closes it;
        // one on what opened it must not reach that, which would open it again.
        const QPoint global = event->globalPosition().toPoint();
        bool onOpener = false;
        if (FCalendar.DropDownArea)
            Application->Guard([&] { onOpener = FCalendar.DropDownArea(global.x(), global.y()); });
        if (onOpener)
            setAttribute(Qt::WA_NoMouseReplay);
        FCalendar.CloseUp();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (FLayout.PreviousButton.contains(at))
        FCalendar.MoveMonths(-1);
    else if (FLayout.NextButton.contains(at))
        FCalendar.MoveMonths(1);
    else if (const int cell = FLayout.CellAt(at); cell >= 0)
        FCalendar.SetDate(MonthGrid(FCalendar.FDate.year(), FCalendar.FDate.month(),
                                    FCalendar.FLocale.firstDayOfWeek())[static_cast<std::size_t>(cell)]);
}

void TMonthCalendarWindow::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        FCalendar.MoveMonths(-steps);
    event->accept();
}
