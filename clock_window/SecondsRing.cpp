#include "clock_window/SecondsRing.h"

#include "clock_window/RingTable.h"
#include "clock_window/TF1.h"
#include "clock_window/TimeDisplay.h"

#include "settings_store/SettingsKeys.h"

namespace {

// Copies the size x size pattern at the top-left of `pattern` so that its
// centre lands on (x, y) of the face.
void CopyPattern(TCanvas& face, const TCanvas& pattern, int size, int x, int y)
{
    const int half = size / 2;
    face.CopyRect(Rect(x - half, y - half, x + half + 1, y + half + 1), pattern, Rect(0, 0, size, size));
}

void DotsFromTo(TF1& form, int first, int last)
{
    for (int s = first; s <= last; ++s)
        SecondDotStep(form, s);
}

// Whole units of the local clock face, rounded down also before 1970.
qint64 LocalUnits(const TDateTime& when, qint64 unit)
{
    const qint64 ms = LocalMSecs(when);
    return ms / unit - (ms % unit < 0 ? 1 : 0);
}

constexpr qint64 MSecsPerMinute = 60'000;
constexpr qint64 MSecsPerDay = 86'400'000;

}

// The platform formats "ss" as these two digits; a tick reads them straight
// from the clock's count, which costs it less than formatting a text.
int SecondsOf(const TDateTime& when)
{
    return static_cast<int>((LocalMSecs(when) - LocalUnits(when, MSecsPerMinute) * MSecsPerMinute) / 1000);
}

bool SameMinute(const TDateTime& a, const TDateTime& b)
{
    return LocalUnits(a, MSecsPerMinute) == LocalUnits(b, MSecsPerMinute);
}

bool SameDay(const TDateTime& a, const TDateTime& b)
{
    return LocalUnits(a, MSecsPerDay) == LocalUnits(b, MSecsPerDay);
}

void DrawSecondDot(TCanvas& face, const TCanvas& smallDot, const TCanvas& largeDot, int s)
{
    const int x = SecondDotX[static_cast<std::size_t>(s)];
    const int y = SecondDotY[static_cast<std::size_t>(s)];
    CopyPattern(face, smallDot, SmallDotSize, x, y);
    if (s % 10 == 0 || s % 10 == 5)
        CopyPattern(face, largeDot, LargeDotSize, x, y);
}

void SecondDotStep(TF1& form, int s)
{
    DrawSecondDot(form.ff->Canvas(), form.Im02->Canvas(), form.Im01->Canvas(), s);
}

void RingTickStep(TF1& form, const TDateTime& shown, const TDateTime& now)
{
    const int s = SecondsOf(now);
    if (shown.isValid() && SameMinute(shown, now)) {
        const int last = SecondsOf(shown);
        if (s >= last) {
            // The same second again draws its dots again: nothing shows.
            DotsFromTo(form, s == last ? s : last + 1, s);
            return;
        }
    }
    // A late tick that missed second 0, or a clock set back, must not leave
    // the old minute's dots on the ring.
    form.ff->ResetEffects();
    DotsFromTo(form, 0, s);
}

TDateTime StartUpCatchUp(TF1& form)
{
    const TDateTime now = Now();
    DotsFromTo(form, 0, SecondsOf(now));
    // Every pass would fill the labels with the same date again: the pixels
    // are the same with one filling, and start-up costs the same at every
    // second.
    FillDateLabels(form);
    return now;
}
