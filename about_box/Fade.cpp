// The about box's showing: opaque at first, two steps more transparent
// every tick, closed after the tick that would take it past 250 steps, so it
// is last seen at opacity 5. Every showing starts afresh.
#include "about_box/TF3.h"

#include <QString>

std::int32_t FadeCounter = 0;

namespace {

// Six lines, each ended by a lone carriage return but the last: a notice of
// two lines, a statement, an empty line, the author and where to write.
QString AboutText()
{
    return TF3::tr("Круглые прозрачные часы\r"
                   "с календарём для рабочего стола.\r"
                   "Это окно закроется само.\r"
                   "\r"
                   "Автор: участники проекта krugo\r"
                   "Связь: см. README проекта");
}

}

void TF3::FormShow(TObject*)
{
    FadeCounter = 0;
    SetAlphaBlendValue(255);
    SetAlphaBlend(true);
    T->SetEnabled(true);
    L->SetCaption(AboutText());
    // The caption "F3" is never seen, and the label has no window: a screen
    // reader says the box's text as its name, a line at a time.
    SetAccessibleName(AboutText().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TF3::TTimer(TObject*)
{
    FadeCounter += 2;
    if (FadeCounter <= 250) {
        SetAlphaBlendValue(static_cast<std::uint8_t>((255 - FadeCounter) & 0xFF));
    } else {
        Close();
        T->SetEnabled(false);
    }
}

void TF3::FormClose(TObject*, TCloseAction&)
{
    T->SetEnabled(false);
    SetAlphaBlend(false);
}
