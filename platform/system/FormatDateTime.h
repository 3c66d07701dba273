#pragma once
// Date and time formatting with the platform's format tokens, in the names and
// separators of a locale (the user's by default, which follows LANG/LC_TIME).
//
//   yyyy, yy       year in four or two digits
//   mmmm, mmm      stand-alone month name, long or short
//   mm, m          month number, two digits or as is; minutes right after an hour
//   dddd, ddd      stand-alone weekday name, long or short
//   dd, d          day of the month
//   hh, h          hour on the 24-hour clock
//   nn, n          minutes
//   ss, s          seconds
//   :              the locale's time separator
//   /              the locale's date separator
//   "text", 'text' the text as is
// Tokens are matched without regard to letter case; every other character is
// copied.
#include "platform/system/Now.h"

#include <QLocale>
#include <QString>

QString FormatDateTime(const QString& format, const TDateTime& when, const QLocale& locale = QLocale::system());

// The separator between hours and minutes in the locale's short time format
// (":" for ru_RU, "." for fi_FI); ":" when the format shows none.
QString TimeSeparator(const QLocale& locale = QLocale::system());
// The separator between the parts of the locale's short date format.
QString DateSeparator(const QLocale& locale = QLocale::system());
