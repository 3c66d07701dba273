// What a screen reader learns of the dialog and the clock, read through Qt's
// accessibility interface, and what the keyboard alone does there.
#include "tests/settings_dialog/DialogFixture.h"

#include "clock_window/TimeDisplay.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Works only once the dialog is shown, because a control of the hidden dialog has no widget yet.
// Qt keeps and owns the interface it returns, so callers must not delete it.
QAccessibleInterface* Accessible(const TWinControl& control)
{
    return QAccessible::queryAccessibleInterface(control.Widget());
}

// Does not check for null, so a caller that cannot be sure of the interface asserts on it first.
std::string Name(QAccessibleInterface* accessible)
{
    return accessible->text(QAccessible::Name).toStdString();
}

// The windowed controls inside `parent` that Tab can reach, at every depth.
void TabControls(const TWinControl& parent, std::vector<const TWinControl*>& found)
{
    // WinControls() gives the direct children only, hence the recursion, which also goes into
    // children that Tab itself skips. The controls come out parent before child.
    for (const TWinControl* child : parent.WinControls()) {
        // TabFocus is one bit of the policy: StrongFocus contains it and passes, ClickFocus does
        // not. The policy says nothing about visibility, so controls on the page that is not in
        // front are collected too.
        if (child->Widget()->focusPolicy() & Qt::TabFocus)
            found.push_back(child);
        TabControls(*child, found);
    }
}

// What has the focus for a control: the page control's tab bar for it.
QAccessibleInterface* FocusAccessible(const TWinControl& control)
{
    // A QTabWidget hands its focus to its tab bar through the focus proxy, and the tab bar is what
    // carries the PageTabList role. A widget without a proxy answers for itself.
    QWidget* widget = control.Widget();
    return QAccessible::queryAccessibleInterface(widget->focusProxy() ? widget->focusProxy() : widget);
}

void PressKey(const TWinControl& control, Qt::Key key)
{
    // The press and release go to the control's own widget, so the control need not have the focus
    // first.
    QTest::keyClick(control.Widget(), key);
}

class ScreenReaderTest : public DialogFixture { };

}

TEST_F(ScreenReaderTest, EveryControlTabReachesHasANameOfItsOwnAndTheRoleOfWhatItIs)
{
    StartUp();
    ShowDialog([] {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(F2)->role(), QAccessible::Dialog);
        const std::set<QAccessible::Role> controlRoles{
            QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
            QAccessible::Slider,     QAccessible::ComboBox,     QAccessible::Canvas,
            QAccessible::SpinBox,    QAccessible::EditableText, QAccessible::PageTabList};
        std::vector<const TWinControl*> controls;
        TabControls(*F2, controls);
        std::set<std::string> names;
        for (const TWinControl* control : controls) {
            QAccessibleInterface* accessible = FocusAccessible(*control);
            // Inside a lambda an ASSERT leaves only the lambda; the test goes on after ShowDialog
            // with the failure recorded.
            ASSERT_NE(accessible, nullptr) << control->Name();
            const std::string name = Name(accessible);
            EXPECT_FALSE(QString::fromStdString(name).trimmed().isEmpty()) << control->Name();
            // insert() reports false in second when the name is already in the set, so a duplicate
            // is caught at the later of the two controls.
            EXPECT_TRUE(names.insert(name).second) << "two controls are named " << name;
            EXPECT_TRUE(controlRoles.contains(accessible->role()))
                << control->Name() << " has role " << accessible->role();
        }
        // The buttons, the sliders, the pickers and boxes of each row, the two
        // editors, the number, the file's edit and "…" among them.
        for (const TWinControl* control : std::initializer_list<const TWinControl*>{
                 F2->SpeedButton1.get(), F2->SpeedButton2.get(), F2->Im1Cursor.get(), F2->Im2Cursor.get(), F2->Up.get(),
                 F2->Sp.get(), F2->e.get(), F2->TrB.get(), F2->col4.get(), F2->h4.get()})
            EXPECT_NE(std::find(controls.begin(), controls.end(), control), controls.end()) << control->Name();

        // A radio button says whether it is checked, and pressing it checks it.
        QAccessibleInterface* none = Accessible(*F2->R3);
        EXPECT_TRUE(none->state().checkable);
        EXPECT_FALSE(none->state().checked);
        EXPECT_TRUE(Accessible(*F2->R1)->state().checked);
        // state() returns a copy, so it is asked for again after the press. R1 is checked
        // beforehand and must lose its check to R3, as the two exclude each other.
        none->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(F2->R3->Checked());
        EXPECT_TRUE(none->state().checked);
        EXPECT_FALSE(Accessible(*F2->R1)->state().checked);
    });
}

TEST_F(ScreenReaderTest, TheSliderAndTheNumberSayTheValuesTheirScreenShows)
{
    StartUp();
    ShowDialog([] {
        QAccessibleValueInterface* slider = Accessible(*F2->TrB)->valueInterface();
        ASSERT_NE(slider, nullptr);
        // Captures the digits alone: " Прозрачность ( 90 % ) " gives 90.
        const QRegularExpression percent(QStringLiteral("\\( (\\d+) % \\)"));
        // The slider counts 231 positions, but its accessible value is the percent of the caption.
        // Position 230 is 230 * 100 / 255 = 90.2, shown as 90, which is also the maximum expected
        // below.
        for (int position = 0; position <= 230; ++position) {
            F2->TrB->SetPosition(position);
            const QRegularExpressionMatch shown = percent.match(F2->GroupBox1->Caption());
            ASSERT_TRUE(shown.hasMatch()) << F2->GroupBox1->Caption().toStdString();
            ASSERT_EQ(slider->currentValue().toInt(), shown.captured(1).toInt()) << "at " << position;
        }
        EXPECT_EQ(slider->maximumValue().toInt(), 90);
        // A value asked for by the screen reader moves the slider as the user
        // would, to where the screen shows it.
        slider->setCurrentValue(50);
        // The caption is compared and not the position, since 231 positions share the 91 percents
        // from 0 to 90 and one percent can stand for several positions.
        EXPECT_EQ(F2->GroupBox1->Caption(), QStringLiteral(" Прозрачность ( 50 % ) "));

        QAccessibleValueInterface* number = Accessible(*F2->Up)->valueInterface();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(Accessible(*F2->Up)->role(), QAccessible::SpinBox);
        // Compares before each press, so the loop sees the first three values, and the position
        // check after it covers the third press.
        for (int press = 0; press < 3; ++press) {
            EXPECT_EQ(F2->Lab->Caption(), QStringLiteral("Рисунок %1").arg(number->currentValue().toInt()));
            PressKey(*F2->Up, Qt::Key_Up);
        }
        EXPECT_EQ(F2->Up->Position(), 3);
        PressKey(*F2->Up, Qt::Key_Down);
        // The caption counts from one and Position() from zero: Down goes from position 3 to 2,
        // which reads as 3. The maximum of 21 thus belongs to position 20.
        EXPECT_EQ(F2->Lab->Caption(), QStringLiteral("Рисунок 3"));
        EXPECT_EQ(number->maximumValue().toInt(), 21);
    });
}

TEST_F(ScreenReaderTest, TheKeyboardPaintsADotCellAsAPressOfTheMouseDoes)
{
    StartUp();
    ShowDialog([] {
        F2->Col->SetSelectedColor(RGB(160, 150, 25));
        struct Case {
            const char* Keys; // arrows as L, R, U, D; S for Space
            int Column, Row;
        };
        const Case cases[] = {
            {"RDS", 1, 1},
            {"LLLLUUUUS", 0, 0}, // the cell stays in the grid
            {"RRRRRRRRDDDDDDDDS", 4, 4},
        };
        // The cases share one cursor and build on each other. The first goes from (0, 0) to (1,
        // 1); the second starts there and is held at (0, 0); the third asks for eight steps each
        // way and is held at (4, 4), the last cell of a five by five grid.
        for (const Case& c : cases) {
            TCellCursor& cursor = *F2->Im1Cursor;
            for (const char* k = c.Keys; *k; ++k)
                PressKey(cursor,
                         *k == 'L'       ? Qt::Key_Left
                             : *k == 'R' ? Qt::Key_Right
                             : *k == 'U' ? Qt::Key_Up
                             : *k == 'D' ? Qt::Key_Down
                                         : Qt::Key_Space);
            EXPECT_EQ(cursor.Column(), c.Column) << c.Keys;
            EXPECT_EQ(cursor.Row(), c.Row) << c.Keys;
            TCanvas& canvas = F2->Im1->Canvas();
            // A cell is 10 pixels square, so cell (1, 1) covers 10 to 19 both ways, and every
            // pixel of it must have the colour.
            for (int y = 10 * c.Row; y < 10 * c.Row + 10; ++y)
                for (int x = 10 * c.Column; x < 10 * c.Column + 10; ++x)
                    ASSERT_EQ(canvas.Pixels(x, y), RGB(160, 150, 25)) << c.Keys << " at " << x << "," << y;
            // The spoken column and row count from one: cell (1, 1) is read as "клетка 2, 2".
            EXPECT_EQ(
                Accessible(cursor)->text(QAccessible::Description),
                QStringLiteral("клетка %1, %2: красный 160, зелёный 150, синий 25").arg(c.Column + 1).arg(c.Row + 1));
        }
        EXPECT_EQ(Accessible(*F2->Im2Cursor)->role(), QAccessible::Canvas);
    });
}

TEST_F(ScreenReaderTest, AColourPickerSaysItsColourAndItsDropDownItsColours)
{
    StartUp();
    ShowDialog([] {
        F2->col3->SetSelectedColor(RGB(160, 150, 25));
        EXPECT_EQ(Accessible(*F2->col3)->text(QAccessible::Description).toStdString(),
                  "красный 160, зелёный 150, синий 25");
        // The description has to follow a colour picked by ChooseColour as well as one set by the
        // program above.
        ChooseColour(*F2->col3, clRed);
        EXPECT_EQ(Accessible(*F2->col3)->text(QAccessible::Description).toStdString(),
                  "красный 255, зелёный 0, синий 0");

        F2->col3->Picker().ShowDropDown();
        ColorGrid& grid = *F2->col3->Picker().DropDown()->Grid();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&grid);
        ASSERT_EQ(list->role(), QAccessible::List);
        ASSERT_EQ(list->childCount(), ColorGrid::CellCount);
        std::set<QString> names;
        std::vector<QString> selected;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* cell = list->child(i);
            EXPECT_EQ(cell->role(), QAccessible::ListItem);
            // Parent and index must lead back to where the cell was found, or a reader moving
            // through the list would lose its place.
            EXPECT_EQ(cell->parent(), list);
            EXPECT_EQ(list->indexOfChild(cell), i);
            names.insert(cell->text(QAccessible::Name));
            if (cell->state().selected)
                selected.push_back(cell->text(QAccessible::Name));
        }
        // A set drops repeats, so its size equals CellCount only if no two cells share a name.
        EXPECT_EQ(names.size(), static_cast<std::size_t>(ColorGrid::CellCount));
        // Comparing the whole vector also fails if no cell, or more than one, is selected.
        EXPECT_EQ(selected, std::vector<QString>{QStringLiteral("красный 255, зелёный 0, синий 0")});
        F2->col3->Picker().HideDropDown();
    });
}

TEST_F(ScreenReaderTest, TheClockWindowSaysTheTimeAndTheSpokenDateEachMinute)
{
    StartUpAt(At("2008-09-05T10:20:58"));
    QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(F1);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->role(), QAccessible::Window);
    const QLocale locale = QLocale::system();
    // Built from the system locale, so the test holds whatever language it runs in. Qt numbers
    // days from Monday as 1, and 5 September 2008 was a Friday, hence 5.
    const std::string date = locale.dayName(5).toStdString() + ", 5 " + locale.monthName(9).toStdString() + " 2008";
    // Still in the minute of the start-up, so the name must keep 10:20; the next tick crosses into
    // 10:21.
    TickAt(At("2008-09-05T10:20:59"));
    EXPECT_EQ(Name(clock), "10:20, " + date);
    TickAt(At("2008-09-05T10:21:00"));
    EXPECT_EQ(Name(clock), "10:21, " + date);
    // Past midnight the date follows.
    TickAt(At("2008-09-06T00:00:00"));
    EXPECT_EQ(Name(clock),
              "00:00, " + locale.dayName(6).toStdString() + ", 6 " + locale.monthName(9).toStdString() + " 2008");
}

// Names its locales, so the result does not depend on the system's. Russian needs the genitive in
// a date, "января" and not "январь", while English has one form for both.
TEST(SpokenDate, TheMonthTakesTheFormADateGivesIt)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(SpokenDate(QDate(2027, 1, 4), russian), QStringLiteral("понедельник, 4 января 2027"));
    EXPECT_EQ(SpokenDate(QDate(2008, 9, 25), russian), QStringLiteral("четверг, 25 сентября 2008"));
    EXPECT_EQ(SpokenDate(QDate(2027, 1, 4), QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("Monday, 4 January 2027"));
}
