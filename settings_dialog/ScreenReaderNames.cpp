// What a screen reader calls the dialog's controls. Their captions say
// little on their own: the style boxes have none (their column heads are
// pictures), and the sliders and pickers stand under a group box's title
// that covers several of them.
#include "settings_dialog/TF2.h"

#include <array>

void TF2::NameControlsForScreenReaders()
{
    TrB->SetAccessibleName(tr("Прозрачность"));
    Col->SetAccessibleName(tr("Цвет точек"));
    Im1Cursor->SetAccessibleName(tr("Малая точка"));
    Im2Cursor->SetAccessibleName(tr("Большая точка"));
    // The rows of the style group: 1 day number, 2 year, 3 month, 4 weekday.
    const std::array<QString, 4> rows{tr("Число"), tr("Год"), tr("Месяц"), tr("День недели")};
    const std::array<QString, 3> styles{tr("жирный"), tr("курсив"), tr("подчёркнутый")};
    for (int row = 0; row < 4; ++row) {
        RowPicker(row).SetAccessibleName(tr("%1: цвет").arg(rows[row]));
        for (int cell = 0; cell < 3; ++cell)
            StyleBox(row, cell).SetAccessibleName(rows[row] + QStringLiteral(": ") + styles[cell]);
    }

    R1->SetAccessibleName(tr("Фоновый рисунок"));
    Up->SetAccessibleName(tr("Номер фонового рисунка"));
    R2->SetAccessibleName(tr("Пользовательский рисунок"));
    e->SetAccessibleName(tr("Файл рисунка"));
    Sp->SetAccessibleName(tr("Выбрать файл рисунка"));
    TrB1->SetAccessibleName(tr("Яркость"));
    TrB2->SetAccessibleName(tr("Контраст"));
    TrB3->SetAccessibleName(tr("Насыщенность"));
    R3->SetAccessibleName(tr("Без фона"));
}
