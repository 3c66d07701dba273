#include "clock_window/SecondsRing.h"

#include "clock_window/RingTable.h"
#include "clock_window/TF1.h"
#include "clock_window/TimeDisplay.h"

#include "platform/system/FormatDateTime.h"
#include "settings_store/SettingsKeys.h"

namespace {

// Copies the size x size pattern at the top-left of `pattern` so that its
// centre lands on (x, y) of the face.
void CopyPattern(TCanvas& face, const TCanvas& pattern, int size, int x, int y)
{
    const int half = size / 2;
    face.CopyRect(Rect(x - half, y - half, x + half + 1, y + half + 1), pattern, Rect(0, 0, size, size));
}

}

int CurrentSeconds()
{
    return FormatDateTime(QStringLiteral("ss"), Now()).toInt();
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

void RingTickStep(TF1& form, int s)
{
    if (s == 0)
        form.ff->ResetEffects();
    SecondDotStep(form, s);
}

void StartUpCatchUp(TF1& form)
{
    const int s = CurrentSeconds();
    for (int i = 0; i <= s; ++i) {
        SecondDotStep(form, i);
        FillDateLabels(form);
    }
}
