/*
 * Turns a format string into text by walking it once from left to right, taking a quoted part, a
 * separator, a run of one letter or a single other character at each step. Letter runs are filled
 * from the date, the time or the locale's names, while ":" and "/" are replaced by separators
 * found by scanning the locale's own short formats. One flag passes from token to token, telling
 * whether the last one was an hour, and it decides between minutes and month for "m". The time
 * separator is cached per thread; the date separator is worked out at each call.
 */
#include "platform/system/FormatDateTime.h"

#include <algorithm>

namespace {

// The separator that follows the first run of one of `fieldLetters` in a Qt
// date or time format: plain characters up to the next letter, or the text
// of a quoted part.
QString SeparatorAfterField(const QString& qtFormat, const QString& fieldLetters, const QString& fallback)
{
    // For "HH:mm" and the letters "hH", the first loop stops at 0, the second at 2, and the
    // separator is the ":" before "mm".
    qsizetype i = 0;
    while (i < qtFormat.size() && !fieldLetters.contains(qtFormat[i]))
        ++i;
    while (i < qtFormat.size() && fieldLetters.contains(qtFormat[i]))
        ++i;
    // The format ends with the field or has no such field at all.
    if (i >= qtFormat.size())
        return fallback;
    if (qtFormat[i] == u'\'') {
        // Without a closing quote the rest of the format counts as quoted. An empty pair of quotes
        // gives the fallback.
        const qsizetype end = qtFormat.indexOf(u'\'', i + 1);
        const QString quoted = qtFormat.mid(i + 1, end < 0 ? -1 : end - i - 1);
        return quoted.isEmpty() ? fallback : quoted;
    }
    QString separator;
    // Spaces belong to the separator: "d. M. yyyy" gives ". ".
    while (i < qtFormat.size() && !qtFormat[i].isLetter() && qtFormat[i] != u'\'')
        separator += qtFormat[i++];
    return separator.isEmpty() ? fallback : separator;
}

QString TwoDigits(int value)
{
    if (value >= 0 && value < 100) {
        const QChar digits[2] = {QChar(u'0' + value / 10), QChar(u'0' + value % 10)};
        return QString(digits, 2);
    }
    // Values outside 0 to 99, such as the hour -1 of an invalid time, are padded to two characters
    // but not cut.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Length of the run of `letter` (either case) starting at `from`.
qsizetype RunLength(const QString& format, qsizetype from, QChar letter)
{
    // `letter` must be in lower case, since only the format's characters are lowered here.
    qsizetype n = 0;
    while (from + n < format.size() && format[from + n].toLower() == letter)
        ++n;
    return n;
}

}

QString TimeSeparator(const QLocale& locale)
{
    // The clock asks every second; a locale's formats stay as they are for
    // the life of the process, so the last answer is kept.
    static thread_local QLocale asked = QLocale::c();
    static thread_local QString separator;
    // SeparatorAfterField never returns an empty string with this fallback, so empty means that
    // nothing has been looked up yet, even when the first locale asked for is the C locale.
    if (separator.isEmpty() || locale != asked) {
        separator = SeparatorAfterField(locale.timeFormat(QLocale::ShortFormat), QStringLiteral("hH"),
                                        QStringLiteral(":"));
        asked = locale;
    }
    return separator;
}

QString DateSeparator(const QLocale& locale)
{
    return SeparatorAfterField(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("dMy"), QStringLiteral("/"));
}

QString FormatDateTime(const QString& format, const TDateTime& when, const QLocale& locale)
{
    const QDate date = when.date();
    const QTime time = when.time();
    QString out;
    // "m" right after an hour token means minutes, as in "hh:mm"; literal
    // characters between the two do not break the link.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        const QChar letter = c.toLower();
        if (c == u'"' || c == u'\'') {
            // Only the same kind of quote closes the part, so "o'clock" in double quotes keeps its
            // apostrophe. An unclosed quote takes the rest of the format.
            const qsizetype end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == u':') {
            out += TimeSeparator(locale);
            ++i;
            continue;
        }
        if (c == u'/') {
            out += DateSeparator(locale);
            ++i;
            continue;
        }
        const qsizetype run = RunLength(format, i, letter);
        qsizetype used = run;
        bool hourToken = false;
        if (letter == u'y') {
            // At most four letters are used and the rest start a new token: "yyyyyy" in 2024 gives
            // "2024" and then "24".
            used = std::min<qsizetype>(run, 4);
            out += used >= 3 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                             : TwoDigits(date.year() % 100);
        } else if (letter == u'm' && run <= 2 && afterHour) {
            // Three or more letters mean a month name even after an hour, so they do not come
            // here.
            out += run == 2 ? TwoDigits(time.minute()) : QString::number(time.minute());
        } else if (letter == u'm') {
            used = std::min<qsizetype>(run, 4);
            if (used == 4)
                out += locale.standaloneMonthName(date.month(), QLocale::LongFormat);
            else if (used == 3)
                out += locale.standaloneMonthName(date.month(), QLocale::ShortFormat);
            else
                out += used == 2 ? TwoDigits(date.month()) : QString::number(date.month());
        } else if (letter == u'd') {
            used = std::min<qsizetype>(run, 4);
            if (used == 4)
                out += locale.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (used == 3)
                out += locale.standaloneDayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += used == 2 ? TwoDigits(date.day()) : QString::number(date.day());
        } else if (letter == u'h') {
            used = std::min<qsizetype>(run, 2);
            out += used == 2 ? TwoDigits(time.hour()) : QString::number(time.hour());
            hourToken = true;
        } else if (letter == u'n' || letter == u's') {
            used = std::min<qsizetype>(run, 2);
            const int value = letter == u'n' ? time.minute() : time.second();
            out += used == 2 ? TwoDigits(value) : QString::number(value);
        } else {
            // Copies `c`, not `letter`, to keep the case. Like the quotes and separators above, it
            // skips the update of `afterHour` below.
            out += c;
            ++i;
            continue;
        }
        // Only the token just before counts: in "hh:mm mm" the first "mm" is minutes and the
        // second the month.
        afterHour = hourToken;
        i += used;
    }
    return out;
}
