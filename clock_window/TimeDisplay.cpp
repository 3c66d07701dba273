#include "clock_window/TimeDisplay.h"

#include "clock_window/TF1.h"

#include "OrImage/TOrImage.h"
#include "platform/graphics/TImageList.h"
#include "platform/system/FormatDateTime.h"

#include <algorithm>

namespace {

constexpr int TimeLength = 5;

// The left edge of the cell of character position p, 1 to 5.
constexpr int CellLeft(int p)
{
    return 19 * p - 18;
}

}

QString TimeText(const QLocale& locale)
{
    // The text changes once a minute: formatting it at every tick would cost
    // more than the tick's drawing.
    struct TLastText {
        int Minute = -1;
        QLocale Locale;
        QString Text;
    };
    thread_local TLastText last;
    const TDateTime now = Now();
    const int minute = now.time().hour() * 60 + now.time().minute();
    if (minute != last.Minute || locale != last.Locale) {
        last.Text = FormatDateTime(QStringLiteral("hh:mm"), now, locale);
        last.Minute = minute;
        last.Locale = locale;
    }
    return last.Text;
}

void DrawTime(TOrImage& im, const TImageList& glyphs, const QString& text)
{
    TCanvas& canvas = im.Canvas();
    // The pen stays black, so the outline's column and row inside the
    // picture are black as well.
    canvas.Brush().SetColor(clBlack);
    canvas.Rectangle(-1, -1, im.Width(), im.Height());
    const int positions = std::min<int>(TimeLength, static_cast<int>(text.size()));
    for (std::size_t j = 0; j < GlyphChars.size(); ++j)
        for (int p = 1; p <= positions; ++p)
            if (text[p - 1] == QChar(GlyphChars[j]))
                glyphs.Draw(canvas, CellLeft(p), 0, static_cast<int>(j), true);
}

void ShowTime(TOrImage& im, const TImageList& glyphs, const QString& text, QString& shown)
{
    // A control that holds no picture yet shows no text.
    const bool drawn = im.Picture().Graphic() && im.Picture().Width() == im.Width()
        && im.Picture().Height() == im.Height();
    if (drawn && text == shown)
        return;
    if (!drawn || text.size() != shown.size()) {
        DrawTime(im, glyphs, text);
        shown = text;
        return;
    }
    // A new minute changes one or two characters: only their cells are drawn
    // again, black then the glyph, which gives the pixels that DrawTime
    // gives, and only they are composed and sent again.
    TCanvas& canvas = im.Canvas();
    canvas.Brush().SetColor(clBlack);
    const int positions = std::min<int>(TimeLength, static_cast<int>(text.size()));
    for (int p = 1; p <= positions; ++p) {
        if (text[p - 1] == shown[p - 1])
            continue;
        canvas.FillRect(Bounds(CellLeft(p), 0, glyphs.Width(), glyphs.Height()));
        for (std::size_t j = 0; j < GlyphChars.size(); ++j)
            if (text[p - 1] == QChar(GlyphChars[j]))
                glyphs.Draw(canvas, CellLeft(p), 0, static_cast<int>(j), true);
    }
    shown = text;
}

QString SpokenDate(const QDate& date, const QLocale& locale)
{
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") + QString::number(date.day())
        + QLatin1Char(' ') + locale.monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ')
        + QString::number(date.year());
}

void FillDateLabels(TF1& form, const QLocale& locale)
{
    form.den->SetCaption(FormatDateTime(QStringLiteral("dddd"), Now(), locale));
    form.mes->SetCaption(FormatDateTime(QStringLiteral("mmmm"), Now(), locale));
    form.god->SetCaption(FormatDateTime(QStringLiteral("yyyy"), Now(), locale));
    form.chis->SetCaption(FormatDateTime(QStringLiteral("dd"), Now(), locale));
}
