// What a screen reader learns of the dialog and the clock, read through Qt's
// accessibility interface.
#include "tests/settings_dialog/DialogFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The Qt accessibility interface of the control's widget. Qt owns it, so callers don't delete it,
// and it may be null, which the table loop asserts against before using it. The tests ask inside
// ShowDialog, because a hidden dialog has no widgets yet.
QAccessibleInterface* Accessible(const TWinControl& control)
{
    return QAccessible::queryAccessibleInterface(control.Widget());
}

// Dereferences its argument unchecked. The text comes back as UTF-8, so it compares directly with
// the Russian literals.
std::string Name(QAccessibleInterface* accessible)
{
    return accessible->text(QAccessible::Name).toStdString();
}

class ScreenReaderTest : public DialogFixture {};

}

TEST_F(ScreenReaderTest, EveryControlOfTheDialogSaysWhatItSets)
{
    StartUp();
    ShowDialog([] {
        struct Row {
            const TWinControl* Control;
            const char* Name;
            QAccessible::Role Role;
        };
        // A sample of each kind of control. In the style boxes' names the letter gives the style
        // (g bold, k italic, h underlined) and the digit the label (1 day, 2 year, 3 month, 4
        // weekday), so k2 is "Год: курсив".
        const Row rows[] = {
            {F2->g1.get(), "Число: жирный", QAccessible::CheckBox},
            {F2->k2.get(), "Год: курсив", QAccessible::CheckBox},
            {F2->h3.get(), "Месяц: подчёркнутый", QAccessible::CheckBox},
            {F2->g4.get(), "День недели: жирный", QAccessible::CheckBox},
            {F2->TrB.get(), "Прозрачность", QAccessible::Slider},
            {F2->TrB1.get(), "Яркость", QAccessible::Slider},
            {F2->TrB2.get(), "Контраст", QAccessible::Slider},
            {F2->TrB3.get(), "Насыщенность", QAccessible::Slider},
            {F2->col2.get(), "Год: цвет", QAccessible::Client},
            {F2->Col.get(), "Цвет точек", QAccessible::Client},
            {F2->R1.get(), "Фоновый рисунок", QAccessible::RadioButton},
            {F2->R2.get(), "Пользовательский рисунок", QAccessible::RadioButton},
            {F2->R3.get(), "Без фона", QAccessible::RadioButton},
        };
        for (const Row& row : rows) {
            QAccessibleInterface* accessible = Accessible(*row.Control);
            // A failed assertion leaves only this lambda; ShowDialog then still cancels the open
            // dialog.
            ASSERT_NE(accessible, nullptr) << row.Name;
            EXPECT_EQ(Name(accessible), row.Name);
            EXPECT_EQ(accessible->role(), row.Role) << row.Name;
        }

        // The twelve style boxes have twelve names.
        std::set<std::string> styleNames;
        for (const TCheckBox* box : {F2->g1.get(), F2->g2.get(), F2->g3.get(), F2->g4.get(), F2->k1.get(),
                                     F2->k2.get(), F2->k3.get(), F2->k4.get(), F2->h1.get(), F2->h2.get(),
                                     F2->h3.get(), F2->h4.get()})
            styleNames.insert(Name(Accessible(*box)));
        // The set drops duplicates: two boxes sharing one name would leave 11.
        EXPECT_EQ(styleNames.size(), 12u);

        // A radio button says whether it is checked, and pressing it checks it.
        QAccessibleInterface* none = Accessible(*F2->R3);
        EXPECT_TRUE(none->state().checkable);
        EXPECT_FALSE(none->state().checked);
        EXPECT_TRUE(Accessible(*F2->R1)->state().checked);
        // Presses through the accessibility interface, not the mouse. The control and the reported
        // state must both follow, and R1 must give up its check. state() returns a copy, so each
        // check asks again.
        none->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(F2->R3->Checked());
        EXPECT_TRUE(none->state().checked);
        EXPECT_FALSE(Accessible(*F2->R1)->state().checked);
    });
}

TEST_F(ScreenReaderTest, AColourPickerSaysItsColour)
{
    StartUp();
    ShowDialog([] {
        // The colour is set from code here and by clicks in the grid below; the description must
        // follow both ways.
        F2->col3->SetSelectedColor(RGB(160, 150, 25));
        EXPECT_EQ(Accessible(*F2->col3)->text(QAccessible::Description).toStdString(),
                  "красный 160, зелёный 150, синий 25");
        ChooseColour(*F2->col3, clRed);
        EXPECT_EQ(Accessible(*F2->col3)->text(QAccessible::Description).toStdString(),
                  "красный 255, зелёный 0, синий 0");
    });
}

TEST_F(ScreenReaderTest, TheClockWindowSaysTheTimeAndTheDateAsShownEachMinute)
{
    StartUpAt(At("2008-09-25T10:20:58"));
    // This one interface is asked again after each tick, so a name fixed at its creation would
    // fail.
    QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(F1);
    ASSERT_NE(clock, nullptr);
    TickAt(At("2008-09-25T10:20:59"));
    // Weekday and month are taken from the clock's own captions, so the expected text holds
    // whatever wording they use.
    const std::string shown = "10:20, " + F1->den->Caption().toStdString() + ", 25 "
        + F1->mes->Caption().toStdString() + " 2008";
    EXPECT_EQ(Name(clock), shown);
    TickAt(At("2008-09-25T10:21:00"));
    EXPECT_EQ(Name(clock), "10:21, " + F1->den->Caption().toStdString() + ", 25 " + F1->mes->Caption().toStdString()
                  + " 2008");
    // Past midnight the date follows.
    TickAt(At("2008-09-26T00:00:00"));
    // "00:00, " is seven ASCII characters, hence seven bytes. The weekday after it may take
    // several bytes a letter, so the day is searched for instead.
    EXPECT_EQ(Name(clock).substr(0, 7), "00:00, ");
    EXPECT_NE(Name(clock).find(", 26 "), std::string::npos) << Name(clock);
}
