#include "about_box/TF3.h"

TF3* F3 = nullptr;

TF3::TF3()
{
    SetCaption(QStringLiteral("F3"));
    SetBorderStyle(bsNone);
    SetBorderIcons({});
    SetColor(clBtnFace);
    SetClientSize(218, 131);
    SetLeft(519);
    SetTop(264);
}
