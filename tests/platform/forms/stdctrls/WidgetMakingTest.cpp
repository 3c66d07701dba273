// Windowed controls make their Qt widgets only when first needed: what
// makes one, and that the state the program set before shows on it.
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/pickers/TColorPicker.h"
#include "platform/forms/stdctrls/TCheckBox.h"
#include "platform/forms/stdctrls/TEdit.h"
#include "platform/forms/stdctrls/TGroupBox.h"
#include "platform/forms/stdctrls/TPageControl.h"
#include "platform/forms/stdctrls/TPanel.h"
#include "platform/forms/stdctrls/TRadioButton.h"
#include "platform/forms/stdctrls/TSpeedButton.h"
#include "platform/forms/stdctrls/TTrackBar.h"
#include "platform/forms/stdctrls/TUpDown.h"
#include "tests/support/ControlWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A control made on a form, first, with the controls it holds after it.
using TMade = std::vector<std::unique_ptr<TWinControl>>;

template <class C>
std::unique_ptr<C> On(TWinControl& parent, TRect bounds)
{
    auto control = std::make_unique<C>();
    control->SetParent(&parent);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return control;
}

template <class C>
std::function<TMade(TForm&)> One(TRect bounds)
{
    return [bounds](TForm& form) {
        TMade made;
        made.push_back(On<C>(form, bounds));
        return made;
    };
}

// A page control with three pages.
TMade PagesOn(TForm& form)
{
    TMade made;
    made.push_back(On<TPageControl>(form, Bounds(5, 5, 190, 110)));
    auto& pages = static_cast<TPageControl&>(*made.front());
    for (const char* caption : {"Общие", " Фон ", "Цвет"}) {
        auto page = std::make_unique<TTabSheet>();
        page->SetCaption(QString::fromUtf8(caption));
        page->SetPageControl(&pages);
        made.push_back(std::move(page));
    }
    return made;
}

struct TStateCase {
    const char* Name;
    std::function<TMade(TForm&)> Make;
    // The program's state for the control (the first of what Make made).
    std::function<void(TMade&)> Set;
    // What the control reports, and its widget holds, after Set.
    std::function<void(TMade&)> Check;
    // Whether the state shows in the control's pixels.
    bool Shows = true;
};

template <class C>
C& First(TMade& made)
{
    return static_cast<C&>(*made.front());
}

const std::array<TStateCase, 9>& StateCases()
{
    static const std::array<TStateCase, 9> cases{{
        {"track bar", One<TTrackBar>(Bounds(5, 5, 190, 45)),
         [](TMade& made) {
             auto& bar = First<TTrackBar>(made);
             bar.SetMax(20);
             bar.SetMin(5);
             bar.SetFrequency(5);
             bar.SetPosition(15);
         },
         [](TMade& made) {
             auto& bar = First<TTrackBar>(made);
             EXPECT_EQ(bar.Position(), 15);
             EXPECT_EQ(bar.Min(), 5);
             EXPECT_EQ(bar.Max(), 20);
             EXPECT_EQ(SliderOf(bar).value(), 15);
             EXPECT_EQ(SliderOf(bar).minimum(), 5);
             EXPECT_EQ(SliderOf(bar).maximum(), 20);
         }},
        {"check box", One<TCheckBox>(Bounds(5, 5, 120, 17)),
         [](TMade& made) {
             auto& box = First<TCheckBox>(made);
             box.SetCaption(QStringLiteral("Жирный"));
             box.Font().SetColor(clRed);
             box.Font().SetStyle({fsBold});
             box.SetChecked(true);
         },
         [](TMade& made) {
             auto& box = First<TCheckBox>(made);
             EXPECT_TRUE(box.Checked());
             EXPECT_EQ(box.Caption(), QStringLiteral("Жирный"));
             EXPECT_TRUE(static_cast<QAbstractButton*>(box.Widget())->isChecked());
             EXPECT_TRUE(box.Widget()->font().bold());
         }},
        {"radio button", One<TRadioButton>(Bounds(5, 5, 120, 17)),
         [](TMade& made) {
             First<TRadioButton>(made).SetCaption(QStringLiteral("Фоновый рисунок"));
             First<TRadioButton>(made).SetChecked(true);
         },
         [](TMade& made) { EXPECT_TRUE(static_cast<QAbstractButton*>(made.front()->Widget())->isChecked()); }},
        {"edit", One<TEdit>(Bounds(5, 5, 120, 21)),
         [](TMade& made) { First<TEdit>(made).SetText(QStringLiteral("/home/user/картинки/длинный путь/фон.jpg")); },
         [](TMade& made) {
             auto& edit = First<TEdit>(made);
             EXPECT_EQ(edit.Text(), QStringLiteral("/home/user/картинки/длинный путь/фон.jpg"));
             const auto& line = static_cast<QLineEdit&>(*edit.Widget());
             EXPECT_EQ(line.text(), edit.Text());
             EXPECT_EQ(line.cursorPosition(), 0) << "a long path shows its beginning";
         }},
        {"up-down", One<TUpDown>(Bounds(5, 5, 17, 25)),
         [](TMade& made) {
             auto& upDown = First<TUpDown>(made);
             upDown.SetMax(10);
             upDown.SetPosition(7);
         },
         [](TMade& made) {
             // The arrows step from the stored position.
             auto& upDown = First<TUpDown>(made);
             EXPECT_EQ(upDown.Position(), 7);
             QTest::mouseClick(Arrow(upDown, Qt::UpArrow), Qt::LeftButton);
             EXPECT_EQ(upDown.Position(), 8);
             upDown.SetPosition(7);
         },
         false},
        {"page control", PagesOn, [](TMade& made) { First<TPageControl>(made).SetActivePageIndex(2); },
         [](TMade& made) {
             auto& pages = First<TPageControl>(made);
             EXPECT_EQ(pages.ActivePage(), made[3].get());
             const auto& tabs = static_cast<QTabWidget&>(*pages.Widget());
             ASSERT_EQ(tabs.count(), 3);
             EXPECT_EQ(tabs.tabText(1), QStringLiteral(" Фон "));
             EXPECT_EQ(tabs.currentWidget(), made[3]->Widget());
         }},
        {"group box", One<TGroupBox>(Bounds(5, 5, 150, 60)),
         [](TMade& made) { First<TGroupBox>(made).SetCaption(QStringLiteral(" Стиль текста ")); },
         [](TMade& made) { EXPECT_EQ(First<TGroupBox>(made).Caption(), QStringLiteral(" Стиль текста ")); }},
        {"colour picker", One<TColorPicker>(Bounds(5, 5, 105, 21)),
         [](TMade& made) { First<TColorPicker>(made).SetSelectedColor(clRed); },
         [](TMade& made) {
             EXPECT_EQ(First<TColorPicker>(made).SelectedColor(), clRed);
             EXPECT_EQ(First<TColorPicker>(made).Picker().SelectedColor(), clRed);
         }},
        {"disabled speed button", One<TSpeedButton>(Bounds(5, 5, 98, 25)),
         [](TMade& made) {
             First<TSpeedButton>(made).SetCaption(QStringLiteral("Отмена"));
             made.front()->SetEnabled(false);
         },
         [](TMade& made) {
             EXPECT_EQ(First<TSpeedButton>(made).Caption(), QStringLiteral("Отмена"));
             EXPECT_FALSE(made.front()->Widget()->isEnabled());
         }},
    }};
    return cases;
}

class WidgetMakingTest : public testing::Test {
protected:
    TApplication FApplication;
};

// A control whose state the program set before its widget existed looks,
// once the widget is made, as one set with the widget there, and not as
// one left as made.
TEST_F(WidgetMakingTest, StateSetBeforeTheWidgetExistsShowsOnceItIsMade)
{
    for (const TStateCase& row : StateCases()) {
        SCOPED_TRACE(row.Name);
        std::array<TForm, 3> forms;
        for (TForm& form : forms) {
            form.SetBorderStyle(bsNone);
            form.SetClientSize(200, 120);
        }
        TMade early = row.Make(forms[0]);
        row.Set(early);
        EXPECT_TRUE(forms[0].findChildren<QWidget*>().isEmpty());
        forms[0].Show();

        TMade late = row.Make(forms[1]);
        forms[1].Show();
        ASSERT_TRUE(late.front()->WidgetMade());
        row.Set(late);

        TMade plain = row.Make(forms[2]);
        forms[2].Show();

        // Qt's style paints the first slider of a process in other tick
        // colours: each widget is rendered once before the shots.
        for (const TMade* made : {&early, &late, &plain})
            made->front()->Widget()->grab();
        const QImage shot = early.front()->Widget()->grab().toImage();
        EXPECT_EQ(shot, late.front()->Widget()->grab().toImage());
        if (row.Shows) {
            EXPECT_NE(shot, plain.front()->Widget()->grab().toImage());
        }
        row.Check(early);
        row.Check(late);
    }
}

TEST_F(WidgetMakingTest, AWidgetIsMadeWhenItIsFirstNeeded)
{
    TForm form;
    TGroupBox box;
    box.SetParent(&form);
    TCheckBox inBox;
    inBox.SetParent(&box);
    inBox.SetBounds(8, 20, 97, 17);
    TEdit beside;
    beside.SetParent(&form);
    TTrackBar focused;
    focused.SetParent(&form);
    TPanel hidden;
    hidden.SetParent(&form);
    hidden.SetVisible(false);
    EXPECT_TRUE(form.findChildren<QWidget*>().isEmpty());

    // A windowed child needs its parent's widget, and nothing else.
    ASSERT_NE(inBox.Widget(), nullptr);
    EXPECT_TRUE(box.WidgetMade());
    EXPECT_EQ(inBox.Widget()->parentWidget(), box.Widget());
    EXPECT_EQ(inBox.Widget()->geometry(), QRect(8, 20, 97, 17));
    EXPECT_FALSE(beside.WidgetMade());
    // Taking the focus needs one.
    focused.SetFocus();
    EXPECT_TRUE(focused.WidgetMade());
    EXPECT_FALSE(beside.WidgetMade());

    // Showing the form makes the rest, a hidden control's too.
    form.Show();
    EXPECT_TRUE(beside.WidgetMade());
    EXPECT_TRUE(beside.Widget()->isVisible());
    ASSERT_TRUE(hidden.WidgetMade());
    EXPECT_FALSE(hidden.Widget()->isVisible());
    hidden.SetVisible(true);
    EXPECT_TRUE(hidden.Widget()->isVisible());

    // A control put on the shown form has its widget at once, in its place.
    TCheckBox late;
    late.SetParent(&box);
    EXPECT_TRUE(late.WidgetMade());
    EXPECT_TRUE(late.Widget()->isVisible());
    late.SetBounds(8, 40, 97, 17);
    EXPECT_EQ(late.Widget()->geometry(), QRect(8, 40, 97, 17));
}

TEST_F(WidgetMakingTest, PagesKeepTheirOrderAndTheActivePageWhateverWidgetIsMadeFirst)
{
    TForm form;
    form.SetClientSize(200, 120);
    TMade made = PagesOn(form);
    auto& pages = First<TPageControl>(made);
    int changes = 0;
    pages.OnChange = [&](TObject*) { ++changes; };
    pages.SetActivePage(static_cast<TTabSheet*>(made[2].get()));
    made[3]->Widget();
    made[2]->Widget();
    form.Show();

    auto& tabs = static_cast<QTabWidget&>(*pages.Widget());
    ASSERT_EQ(tabs.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.widget(i), made[1 + i]->Widget()) << i;
    EXPECT_EQ(tabs.currentWidget(), made[2]->Widget());
    EXPECT_EQ(changes, 0) << "the program's changes of page run nothing";

    // The user's choice of tab is the active page, and runs OnChange once.
    QTabBar& bar = *tabs.tabBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(2).center());
    EXPECT_EQ(pages.ActivePage(), made[3].get());
    EXPECT_EQ(changes, 1);

    // The active page leaving gives its place to the page to its left at the end.
    made[3]->SetParent(nullptr);
    EXPECT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.ActivePage(), made[2].get());
    EXPECT_EQ(tabs.currentWidget(), made[2]->Widget());
    EXPECT_EQ(changes, 1);

    // A page destroyed before its page control leaves it as a page does:
    // its tab goes, the page to its right becomes the active one, nothing runs.
    pages.SetActivePage(static_cast<TTabSheet*>(made[1].get()));
    made[1].reset();
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(pages.ActivePage(), made[2].get());
    EXPECT_EQ(tabs.currentWidget(), made[2]->Widget());
    EXPECT_EQ(changes, 1);
}

}
