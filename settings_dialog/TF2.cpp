#include "settings_dialog/TF2.h"

TF2* F2 = nullptr;

TF2::TF2()
{
    SetCaption(QStringLiteral("Настройки"));
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetClientSize(303, 338);
    SetLeft(452);
    SetTop(173);
}
