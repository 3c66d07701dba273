// What a screen reader calls the dialog's controls. Their captions say
// little on their own: the style boxes have none (their column heads are
// pictures), and the sliders and pickers stand under a group box's title
// that covers several of them.
#include "settings_dialog/TF2.h"

#include <array>

void TF2::NameControlsForScreenReaders()
{
    TrB->SetAccessibleName(QStringLiteral("Прозрачность"));
    Col->SetAccessibleName(QStringLiteral("Цвет точек"));
    // The rows of the style group: 1 day number, 2 year, 3 month, 4 weekday.
    const std::array<QString, 4> rows{QStringLiteral("Число"), QStringLiteral("Год"), QStringLiteral("Месяц"),
                                      QStringLiteral("День недели")};
    const std::array<QString, 3> styles{QStringLiteral("жирный"), QStringLiteral("курсив"),
                                        QStringLiteral("подчёркнутый")};
    for (int row = 0; row < 4; ++row) {
        RowPicker(row).SetAccessibleName(rows[row] + QStringLiteral(": цвет"));
        for (int cell = 0; cell < 3; ++cell)
            StyleBox(row, cell).SetAccessibleName(rows[row] + QStringLiteral(": ") + styles[cell]);
    }

    R1->SetAccessibleName(QStringLiteral("Фоновый рисунок"));
    Up->SetAccessibleName(QStringLiteral("Номер фонового рисунка"));
    R2->SetAccessibleName(QStringLiteral("Пользовательский рисунок"));
    e->SetAccessibleName(QStringLiteral("Файл рисунка"));
    Sp->SetAccessibleName(QStringLiteral("Выбрать файл рисунка"));
    TrB1->SetAccessibleName(QStringLiteral("Яркость"));
    TrB2->SetAccessibleName(QStringLiteral("Контраст"));
    TrB3->SetAccessibleName(QStringLiteral("Насыщенность"));
    R3->SetAccessibleName(QStringLiteral("Без фона"));
}
