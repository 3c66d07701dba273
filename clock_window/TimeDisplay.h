#pragma once
// The digital time "hh:mm", drawn from the glyph images of IL on Im every
// tick, and the four date labels, filled at start-up and on each new day.
#include <QDate>
#include <QLocale>
#include <QString>

#include <array>

class TF1;
class TImageList;
class TOrImage;

// Entry j names the character that image j of the glyph list draws.
inline constexpr std::array<char16_t, 11> GlyphChars{u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':'};

// The time text of this instant: hour and minutes in two digits each, with
// the locale's time separator between them.
QString TimeText(const QLocale& locale = QLocale::system());

// Blackens the whole picture of `im` (making it first if it has none), then
// draws the glyph of each of the first five characters of `text` through its
// mask in the cells at x = 1, 20, 39, 58, 77. A character without a glyph
// leaves its cell black.
void DrawTime(TOrImage& im, const TImageList& glyphs, const QString& text);

// Draws the time on `im` unless it shows that text already (`shown`, which
// it then updates): the same text gives the same pixels, and a tick that
// changes none repaints none.
void ShowTime(TOrImage& im, const TImageList& glyphs, const QString& text, QString& shown);

// The date as a screen reader speaks it: "понедельник, 4 января 2027", the
// weekday, the day without a leading zero, the month in the form a date
// takes (the genitive in Russian, where the month label stands alone) and
// the year.
QString SpokenDate(const QDate& date, const QLocale& locale = QLocale::system());

// Weekday, month name, year and day number of this instant, each from a
// reading of the clock of its own, into den, mes, god and chis: at start-up
// and at the first tick of each new day.
void FillDateLabels(TF1& form, const QLocale& locale = QLocale::system());
