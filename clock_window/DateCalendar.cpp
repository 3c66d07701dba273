// The month calendar that a click on the date opens beside the clock: a
// press and a release of the left button over one of the date labels
// without a move between them. The frame lies above the year, month and
// weekday labels and takes their presses; a move with the button held
// starts the window's move and drops the frame's click, so only a click
// that did not move reaches here. The day number lies above the frame and
// takes its presses itself.
#include "clock_window/DateCalendar.h"

#include "clock_window/TF1.h"
#include "platform/graphics/PixelRows.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A dark blue glass, as the built-in background, for a clock shown without one.
constexpr TColor NoBackgroundLook = 0x301806;

double Luminance(const QColor& color)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ColorOf(TColor color)
{
    return QColor::fromRgb(ToQRgb(color));
}

TColor TColorOf(const QColor& color)
{
    return static_cast<TColor>(color.red() | color.green() << 8 | color.blue() << 16);
}

}

TColor FaceColor(const QImage& composed, TColor key)
{
    const QImage image = composed.convertToFormat(QImage::Format_RGB32);
    const QRgb keyPixel = ToQRgb(key) & 0xFFFFFFu;
    // Inside the rim, clear of it: the frame's circle has a radius of about
    // 79 pixels about (84.5, 84.5).
    const double cx = 84.5;
    const double cy = 84.5;
    const double radius = 70;
    std::vector<QRgb> face;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius && (row[x] & 0xFFFFFFu) != keyPixel)
                face.push_back(row[x]);
        }
    }
    if (face.empty())
        return NoBackgroundLook;
    // The darker half: the glass itself, without its gloss, the digits, the
    // dots and the text over it.
    const auto lighter = [](QRgb a, QRgb b) { return qGray(a) < qGray(b); };
    const auto middle = face.begin() + static_cast<std::ptrdiff_t>(face.size() / 2);
    std::nth_element(face.begin(), middle, face.end(), lighter);
    long long red = 0;
    long long green = 0;
    long long blue = 0;
    for (auto pixel = face.begin(); pixel <= middle; ++pixel) {
        red += qRed(*pixel);
        green += qGreen(*pixel);
        blue += qBlue(*pixel);
    }
    const long long count = middle - face.begin() + 1;
    return TColorOf(
        QColor(static_cast<int>(red / count), static_cast<int>(green / count), static_cast<int>(blue / count)));
}

TColor LegibleBackColor(TColor look, TColor text)
{
    const QColor foreground = ColorOf(text);
    QColor back = ColorOf(look);
    // Away from the text's lightness: light text gets a darker ground.
    const bool darken = Luminance(foreground) >= 0.18;
    for (int step = 0; step < 40 && Contrast(back, foreground) < 4.5; ++step) {
        float h, s, l;
        back.getHslF(&h, &s, &l);
        l = darken ? std::max(0.0f, l - 0.04f) : std::min(1.0f, l + 0.04f);
        back = QColor::fromHslF(h, s, l);
    }
    return TColorOf(back);
}

bool TF1::OnDateLabel(int x, int y) const
{
    for (const TLabel* label : {god.get(), mes.get(), den.get(), chis.get()})
        if (label->Visible() && label->BoundsRect().Contains(x, y))
            return true;
    return false;
}

void TF1::SetUpCalendar()
{
    kal = std::make_unique<TMonthCalendar>();
    kal->Font().SetName(den->Font().Name());
    kal->Font().SetHeight(den->Font().Height());
    // While the calendar is open a press on the date closes it, and only that.
    kal->DropDownArea = [this](int X, int Y) { return Visible() && OnDateLabel(X - Left(), Y - Top()); };
    const auto mouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        DateMouseDown(sender, button, shift, x, y);
    };
    const auto click = [this](TObject* sender) { DateClick(sender); };
    kant->OnMouseDown = mouseDown;
    kant->OnClick = click;
    chis->OnMouseDown = mouseDown;
    chis->OnClick = click;
    // The day number takes its own moves: one with the button held is no click.
    chis->OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) {
        if (shift.Contains(ssLeft) && FDatePress && *FDatePress != TPoint{x + chis->Left(), y + chis->Top()})
            FDatePress.reset();
    };
}

void TF1::DateMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    const auto& control = *static_cast<const TControl*>(Sender);
    const TPoint at{X + control.Left(), Y + control.Top()};
    FDatePress.reset();
    if (Button == mbLeft && OnDateLabel(at.X, at.Y))
        FDatePress = at;
}

void TF1::DateClick(TObject*)
{
    if (!FDatePress)
        return;
    FDatePress.reset();
    if (kal->DroppedDown()) {
        kal->CloseUp();
        return;
    }
    const QDate today = Now().date();
    kal->SetToday(today);
    kal->SetDate(today);
    TMonthCalColors colors;
    colors.TitleTextColor = mes->Font().Color();
    colors.YearTextColor = god->Font().Color();
    colors.DayNameTextColor = den->Font().Color();
    colors.TextColor = chis->Font().Color();
    const TColor look = fon->Visible() ? FaceColor(ComposedImage(), TransparentColorValue()) : NoBackgroundLook;
    colors.BackColor = LegibleBackColor(look, colors.TextColor);
    kal->SetCalColors(colors);
    // The calendar opens beside the place the server shows: weston's window
    // manager does not tell the clock where a drag left it. The window is
    // there already: nothing is asked of the window manager.
    const TPoint place = ShownPosition();
    TakeBounds(place.X, place.Y, Width(), Height());
    kal->DropDown(*this);
}
