#include "platform/forms/calendar/MonthCalendarWindow.h"

#include "platform/forms/calendar/TMonthCalendar.h"
#include "platform/forms/core/QtFont.h"
#include "platform/forms/core/TApplication.h"
#include "platform/graphics/PixelRows.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cassert>

namespace {

constexpr int Margin = 6;

// The parts of Qt's calendar, by the names its style sheets know them by.
template <typename T>
T& Part(const QCalendarWidget& calendar, const char* name)
{
    T* part = calendar.findChild<T*>(QLatin1String(name));
    assert(part);
    return *part;
}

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

// A triangle pointing back (way -1) or on (way 1), for a month button of
// `button` pixels: an icon of `size` pixels, drawn at the screen's scale.
QIcon ArrowIcon(int button, int size, double way, const QColor& color, qreal pixelRatio)
{
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QPointF c(size / 2.0, size / 2.0);
    const double s = button / 4.0;
    const QPointF triangle[3] = {{c.x() + way * s, c.y()},
                                 {c.x() - way * s * 0.7, c.y() - s},
                                 {c.x() - way * s * 0.7, c.y() + s}};
    painter.drawPolygon(triangle, 3);
    return QIcon(pixmap);
}

}

TMonthCalendarWindow::TMonthCalendarWindow(TMonthCalendar& calendar)
    : FCalendar(calendar), FDays(Part<QTableView>(*this, "qt_calendar_calendarview"))
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setWindowTitle(QCoreApplication::translate("TMonthCalendarWindow", "krugo calendar"));
    // The glass is painted here; Qt's parts lie on it with grounds of none.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    Part<QWidget>(*this, "qt_calendar_navigationbar").setAutoFillBackground(false);
    // The title is painted, one line in two colours: not Qt's month menu and
    // year box, which the drop-down does not offer.
    Part<QToolButton>(*this, "qt_calendar_monthbutton").hide();
    Part<QToolButton>(*this, "qt_calendar_yearbutton").hide();
    Part<QToolButton>(*this, "qt_calendar_prevmonth")
        .setAccessibleName(QCoreApplication::translate("TMonthCalendarWindow", "Previous month"));
    Part<QToolButton>(*this, "qt_calendar_nextmonth")
        .setAccessibleName(QCoreApplication::translate("TMonthCalendarWindow", "Next month"));
    setVerticalHeaderFormat(NoVerticalHeader);
    setHorizontalHeaderFormat(ShortDayNames);
    setDateEditEnabled(false);
    layout()->setContentsMargins(Margin, 0, Margin, Margin);
    FDays.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FDays.installEventFilter(this);

    connect(this, &QCalendarWidget::selectionChanged, this, &TMonthCalendarWindow::MarkedDayChanged);
    connect(this, &QCalendarWidget::currentPageChanged, this, &TMonthCalendarWindow::PageShown);
    TakeCalendar();
    PageShown(yearShown(), monthShown());
    MarkedDayChanged();
}

void TMonthCalendarWindow::TakeCalendar()
{
    setLocale(FCalendar.FLocale);
    setFirstDayOfWeek(FCalendar.FLocale.firstDayOfWeek());
    TakeFont();
    TakeColors();
    if (FCalendar.FDate.isValid())
        setSelectedDate(FCalendar.FDate);
    update();
    updateCells();
}

void TMonthCalendarWindow::TakeFont()
{
    FFont = ToQFont(FCalendar.FFont);
    FFont.setBold(false);
    FFont.setItalic(false);
    FFont.setUnderline(false);
    FFont.setStrikeOut(false);
    setFont(FFont);

    const QFontMetrics metrics(FFont);
    // A cell holds a two-digit day and the widest short weekday name with
    // room around them.
    int nameWidth = metrics.horizontalAdvance(QStringLiteral("00"));
    for (int day = 1; day <= 7; ++day)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(locale().dayName(day, QLocale::ShortFormat)));
    FCellSize = QSize(std::max(26, nameWidth + 10), std::max(20, metrics.height() + 5));
    FTitleHeight = std::max(28, metrics.height() + 13);
    const int dayNamesHeight = metrics.height() + 9;
    const int weeks = 6;

    FDays.verticalHeader()->setMinimumSectionSize(1);
    FDays.verticalHeader()->setDefaultSectionSize(FCellSize.height());
    FDays.verticalHeader()->resizeSection(0, dayNamesHeight);
    Part<QWidget>(*this, "qt_calendar_navigationbar").setFixedHeight(FTitleHeight);
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        auto& arrow = Part<QToolButton>(*this, name);
        arrow.setFixedSize(ArrowButtonSize(), ArrowButtonSize());
        arrow.setIconSize(QSize(ArrowIconSize(), ArrowIconSize()));
    }
    setFixedSize(2 * Margin + 7 * FCellSize.width(),
                 FTitleHeight + dayNamesHeight + weeks * FCellSize.height() + Margin);
}

void TMonthCalendarWindow::TakeColors()
{
    const TMonthCalColors& colors = FCalendar.FColors;
    QPalette palette = this->palette();
    // The marked day is lit by paintCell, not by the style's selection.
    for (const QPalette::ColorRole role :
         {QPalette::Base, QPalette::AlternateBase, QPalette::Window, QPalette::Highlight})
        palette.setColor(role, Qt::transparent);
    // The arrows' ground while the pointer is over them or they are down.
    palette.setColor(QPalette::Button, ColorOf(colors.BackColor).lighter(160));
    setPalette(palette);

    QTextCharFormat dayNames;
    dayNames.setForeground(ColorOf(colors.DayNameTextColor));
    dayNames.setBackground(Qt::transparent);
    dayNames.setFont(FFont);
    setHeaderTextFormat(dayNames);
    // Qt marks the weekend red; here every name has the one colour.
    setWeekdayTextFormat(Qt::Saturday, {});
    setWeekdayTextFormat(Qt::Sunday, {});

    const QColor title = ColorOf(colors.TitleTextColor);
    const qreal ratio = devicePixelRatioF();
    const int button = ArrowButtonSize();
    const int size = ArrowIconSize();
    Part<QToolButton>(*this, "qt_calendar_prevmonth")
        .setIcon(ArrowIcon(button, size, isRightToLeft() ? 1 : -1, title, ratio));
    Part<QToolButton>(*this, "qt_calendar_nextmonth")
        .setIcon(ArrowIcon(button, size, isRightToLeft() ? -1 : 1, title, ratio));
}

QString TMonthCalendarWindow::ShownMonth() const
{
    // As the clock's month label: the stand-alone name, "декабрь", not "декабря".
    return locale().standaloneMonthName(monthShown(), QLocale::LongFormat);
}

void TMonthCalendarWindow::PageShown(int year, int month)
{
    // The marked day goes with the month shown, as with PageUp and PageDown.
    const QDate marked = selectedDate();
    const int months = (year - marked.year()) * 12 + month - marked.month();
    if (months != 0)
        setSelectedDate(marked.addMonths(months));
    FDays.setAccessibleName(ShownMonth() + QLatin1Char(' ') + QString::number(year));
    update(0, 0, width(), FTitleHeight);
}

void TMonthCalendarWindow::MarkedDayChanged()
{
    FCalendar.FDate = selectedDate();
    FDays.setAccessibleDescription(locale().toString(selectedDate(), QLocale::LongFormat));
}

void TMonthCalendarWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TMonthCalColors& colors = FCalendar.FColors;

    // The clock's glass: deep under the title, with a glow rising from the
    // bottom, a sheen over the title, and a dark rim with a grey line about it.
    const QColor back = ColorOf(colors.BackColor);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, back.lighter(115));
    shade.setColorAt(0.35, back.darker(125));
    shade.setColorAt(1, back.lighter(150));
    painter.fillRect(rect(), shade);

    const QRectF sheen = QRectF(0, 0, width(), FTitleHeight).adjusted(3, 3, -3, -1);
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

    // The title: the month in its colour, the year in its own.
    painter.setFont(FFont);
    const QString month = ShownMonth();
    const QString year = QStringLiteral(" ") + QString::number(yearShown());
    const QFontMetrics metrics(FFont);
    int x = (width() - 1) / 2 - (metrics.horizontalAdvance(month) + metrics.horizontalAdvance(year)) / 2;
    const int baseline = (FTitleHeight - 1) / 2 + (metrics.ascent() - metrics.descent()) / 2 + 1;
    painter.setPen(ColorOf(colors.TitleTextColor));
    painter.drawText(x, baseline, month);
    x += metrics.horizontalAdvance(month);
    painter.setPen(ColorOf(colors.YearTextColor));
    painter.drawText(x, baseline, year);

    // A rule under the weekdays' names, through Qt's table, which has no ground.
    const QRect names = FDays.visualRect(FDays.model()->index(0, 0))
                            .translated(FDays.viewport()->mapTo(this, QPoint()));
    painter.setPen(QPen(WithAlpha(ColorOf(colors.DayNameTextColor), 110), 1));
    const double y = names.bottom() - 0.5;
    painter.drawLine(QPointF(Margin + 2, y), QPointF(width() - Margin - 3, y));
}

void TMonthCalendarWindow::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    const TMonthCalColors& colors = FCalendar.FColors;
    const QColor text = ColorOf(colors.TextColor);
    const QColor back = ColorOf(colors.BackColor);
    const QRectF cell = QRectF(rect).adjusted(2, 1, -2, -1);
    QColor color = date.month() == monthShown() ? text : Faded(text, back.darker(130), 0.6);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (date == selectedDate()) {
        // The marked day: lit in the day numbers' colour.
        painter->setPen(Qt::NoPen);
        painter->setBrush(text);
        painter->drawRoundedRect(cell, 4, 4);
        painter->setBrush(Qt::NoBrush);
        color = back.darker(180);
    }
    QFont font = FFont;
    if (date == FCalendar.FToday) {
        painter->setPen(QPen(ColorOf(colors.TitleTextColor), 1.6));
        painter->drawRoundedRect(cell.adjusted(0.8, 0.8, -0.8, -0.8), 4, 4);
        font.setBold(true);
    }
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(cell, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

bool TMonthCalendarWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The table has the keyboard and moves the day by its arrows and the
    // month by PageUp and PageDown; Home, which would go to the month's
    // first day there, goes back to today here.
    if (watched == &FDays && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Home:
            FCalendar.SetDate(FCalendar.FToday);
            return true;
        case Qt::Key_Escape:
            FCalendar.CloseUp();
            return true;
        default:
            break;
        }
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void TMonthCalendarWindow::mousePressEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint())) {
        QCalendarWidget::mousePressEvent(event);
        return;
    }
    // A popup sees every press while it is open. One outside closes it;
    // one on what opened it must not reach that, which would open it again.
    const QPoint global = event->globalPosition().toPoint();
    bool onOpener = false;
    if (FCalendar.DropDownArea)
        Application->Guard([&] { onOpener = FCalendar.DropDownArea(global.x(), global.y()); });
    setAttribute(Qt::WA_NoMouseReplay, onOpener);
    FCalendar.CloseUp();
}

void TMonthCalendarWindow::wheelEvent(QWheelEvent* event)
{
    // Over the title as over the days, the wheel turns the month.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        FCalendar.MoveMonths(-steps);
    event->accept();
}
