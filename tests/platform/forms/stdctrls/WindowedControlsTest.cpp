// The windowed controls driven as a user drives them (QTest on the real
// widgets) and as the program sets them: which change runs which handler,
// how often, and whether inside the setter or inside the guard.
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/stdctrls/TCheckBox.h"
#include "platform/forms/stdctrls/TEdit.h"
#include "platform/forms/stdctrls/TOpenDialog.h"
#include "platform/forms/stdctrls/TRadioButton.h"
#include "platform/forms/stdctrls/TSpeedButton.h"
#include "platform/forms/stdctrls/TTrackBar.h"
#include "platform/forms/stdctrls/TUpDown.h"
#include "platform/graphics/TBitmap.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/forms/RunEvents.h"
#include "tests/support/ControlWidgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Drives windowed controls on a shown form, through their setters and through QTest input on their
// Qt widgets, and checks state, painting and handler runs. The table from EventCases() feeds two
// tests: a row makes a control wired to a TRuns, which counts the runs and can throw. An exception
// raised under a setter must reach the caller, while one raised under a user's action must end in
// the application's exception handler, which adds it to Shown. The dialog tests queue a timer
// before Execute(), because that call returns only when the dialog closes and the timer has to act
// inside its event loop. The last test lays out a whole form and measures the captions.
class WindowedControlsTest : public testing::Test {
protected:
    WindowedControlsTest()
    {
        FApplication.SetExceptionHandler([this](const QString& message) { Shown << message; });
        FForm.SetClientSize(303, 338);
        // With the form already shown, a control has its widget as soon as it gets its parent, and
        // QTest can drive it.
        FForm.Show();
    }

    // Declared before the form, so the application is made first and destroyed last.
    TApplication FApplication;
    TForm FForm;
    // The messages given to the exception handler, in order. A test that provokes one clears the
    // list before it provokes the next.
    QStringList Shown;
};

// A click where a user clicks a check box or radio button: on its indicator.
void ClickIndicator(TWinControl& control)
{
    // The indicator sits at the left and is centred in the height: for a control 26 pixels high
    // the click goes to (7, 13).
    QTest::mouseClick(control.Widget(), Qt::LeftButton, {}, QPoint(7, control.Height() / 2));
}

// One kind of control and the event that a case counts.
struct TEventCase {
    // Names the row in failure traces, and in the message its handler throws.
    const char* Name;
    // Makes the control on the form, `handler` run by the counted event.
    std::function<std::unique_ptr<TWinControl>(TForm&, std::function<void()>)> Make;
    // A change the program makes that runs the handler once; empty for
    // controls whose program changes run nothing.
    std::function<void(TWinControl&)> ProgramChange;
    // Changes the program makes that run nothing.
    std::function<void(TWinControl&)> ProgramQuiet;
    // A user's action that runs the handler once, repeatable.
    std::function<void(TWinControl&)> UserAction;
};

// Adapts an action on one control class to the table's common signature. The cast is unchecked, so
// a row must use the same class here as in its Maker. The class has to be named, as it cannot be
// deduced from a lambda.
template <class C>
std::function<void(TWinControl&)> On(std::function<void(C&)> action)
{
    return [action](TWinControl& control) { action(static_cast<C&>(control)); };
}

// Gives a factory for one control class; `wire` does what differs between the rows, namely the
// starting state and the event to connect.
template <class C, class Wire>
auto Maker(Wire wire)
{
    return [wire](TForm& form, std::function<void()> handler) -> std::unique_ptr<TWinControl> {
        // The caller owns the control through the returned pointer. In the tests it is declared
        // after the form and the TRuns it refers to, so it goes before both.
        auto control = std::make_unique<C>(&form);
        control->SetParent(&form);
        control->SetBounds(10, 10, 120, 26);
        // Wiring comes last, when the parent and the bounds are in place.
        wire(*control, handler);
        return control;
    };
}

// The fields of a row are the name, the maker, the counted program change, the quiet changes and
// the user's action. The table is built once and shared, so its functions keep no state of their
// own and work on the control they are given.
const std::array<TEventCase, 5>& EventCases()
{
    static const std::array<TEventCase, 5> cases{{
        {"check box", Maker<TCheckBox>([](TCheckBox& box, std::function<void()> handler) {
             box.SetCaption(QStringLiteral("Жирный"));
             box.OnClick = [handler](TObject*) { handler(); };
         }),
         On<TCheckBox>([](TCheckBox& box) { box.SetChecked(!box.Checked()); }),
         On<TCheckBox>([](TCheckBox& box) { box.SetChecked(box.Checked()); }),
         [](TWinControl& box) { ClickIndicator(box); }},
        {"radio button", Maker<TRadioButton>([](TRadioButton& radio, std::function<void()> handler) {
             radio.SetCaption(QStringLiteral("Пользовательский"));
             radio.OnClick = [handler](TObject*) { handler(); };
         }),
         On<TRadioButton>([](TRadioButton& radio) {
             // Unchecking runs nothing and makes the next line a real change, so a call runs the
             // handler once whatever the state was.
             radio.SetChecked(false);
             radio.SetChecked(true);
         }),
         On<TRadioButton>([](TRadioButton& radio) {
             // Neither setting the present value nor unchecking runs the handler.
             radio.SetChecked(radio.Checked());
             radio.SetChecked(false);
         }),
         On<TRadioButton>([](TRadioButton& radio) {
             // A click on a checked radio button changes nothing; unchecking first is what makes
             // the action repeatable.
             radio.SetChecked(false);
             ClickIndicator(radio);
         })},
        {"track bar", Maker<TTrackBar>([](TTrackBar& bar, std::function<void()> handler) {
             // Range and position are set before the handler is connected, so they are not
             // counted. Starting at 50 leaves room for the steps to come.
             bar.SetMax(100);
             bar.SetPosition(50);
             bar.OnChange = [handler](TObject*) { handler(); };
         }),
         On<TTrackBar>([](TTrackBar& bar) { bar.SetPosition(bar.Position() + 1); }), On<TTrackBar>([](TTrackBar& bar) {
             // The same position, the same Max and another tick spacing all leave the position
             // where it is.
             bar.SetPosition(bar.Position());
             bar.SetMax(bar.Max());
             bar.SetFrequency(10);
         }),
         On<TTrackBar>([](TTrackBar& bar) {
             bar.SetFocus();
             QTest::keyClick(bar.Widget(), Qt::Key_Right);
         })},
        {"up-down", Maker<TUpDown>([](TUpDown& upDown, std::function<void()> handler) {
             upDown.OnClick = [handler](TObject*, TUDBtnType) { handler(); };
         }),
         nullptr, On<TUpDown>([](TUpDown& upDown) {
             // Neither a position far out of range nor an ordinary one runs OnClick, which belongs
             // to the arrows. The position is left at 5 for the clicks that follow.
             upDown.SetPosition(-30000);
             upDown.SetPosition(5);
         }),
         On<TUpDown>([](TUpDown& upDown) { QTest::mouseClick(Arrow(upDown, Qt::UpArrow), Qt::LeftButton); })},
        {"speed button", Maker<TSpeedButton>([](TSpeedButton& button, std::function<void()> handler) {
             button.SetCaption(QStringLiteral("ОК"));
             button.OnClick = [handler](TObject*) { handler(); };
         }),
         nullptr, On<TSpeedButton>([](TSpeedButton& button) { button.SetCaption(QStringLiteral("Отмена")); }),
         [](TWinControl& button) { QTest::mouseClick(button.Widget(), Qt::LeftButton); }},
    }};
    return cases;
}

// The runs of a case's handler, which throws while Throwing is on.
struct TRuns {
    QString Failure;
    int Count = 0;
    // Switched by the tests between calls, so the same connected handler can first succeed and
    // then fail.
    bool Throwing = false;

    std::function<void()> Handler()
    {
        // The function holds a pointer to this object, so the TRuns must stay in place for as long
        // as the control may call it.
        return [this] {
            // Counted before the throw, so that a failing run counts as well.
            ++Count;
            if (Throwing)
                throw Exception(Failure.toStdString());
        };
    }
};

// The program's change runs the handler once, inside the setter: what it
// throws reaches the caller.
void ExpectProgramChangeRunsInTheSetter(const TEventCase& row, TWinControl& control, TRuns& runs)
{
    // The count starts from zero, so the totals of 1 and 2 below belong to the two changes made
    // here.
    runs.Count = 0;
    row.ProgramChange(control);
    EXPECT_EQ(runs.Count, 1);
    // The second change has the handler throw: the exception must come out of the setter, and a
    // count of 2 shows that the handler ran just once more.
    runs.Throwing = true;
    EXPECT_THROW(row.ProgramChange(control), Exception);
    EXPECT_EQ(runs.Count, 2);
    // Leaves the object quiet and at zero, which the callers rely on when they check ProgramQuiet
    // next.
    runs.Throwing = false;
    runs.Count = 0;
}

TEST_F(WindowedControlsTest, ProgramChangesRunTheirHandlerInTheSetterAndUserActionsInTheGuard)
{
    for (const TEventCase& row : EventCases()) {
        SCOPED_TRACE(row.Name);
        // The message carries the row's name, such as "check box failed", so the check of Shown
        // also proves whose error arrived.
        TRuns runs{QStringLiteral("%1 failed").arg(QLatin1String(row.Name))};
        const std::unique_ptr<TWinControl> control = row.Make(FForm, runs.Handler());
        // Drops whatever was counted while the control was being made.
        runs.Count = 0;
        // The up-down and the speed button have no such change, and calling an empty std::function
        // would throw.
        if (row.ProgramChange)
            ExpectProgramChangeRunsInTheSetter(row, *control, runs);
        row.ProgramQuiet(*control);
        EXPECT_EQ(runs.Count, 0);

        row.UserAction(*control);
        EXPECT_EQ(runs.Count, 1);
        // The user's action runs it in the guard, which shows the error.
        runs.Throwing = true;
        // The exception must not travel out through Qt's event delivery; the guard catches it and
        // passes its message to the exception handler.
        EXPECT_NO_THROW(row.UserAction(*control));
        EXPECT_EQ(runs.Count, 2);
        EXPECT_EQ(Shown, QStringList{runs.Failure});
        runs.Throwing = false;
        // The next row expects a list with its own message alone.
        Shown.clear();

        // A disabled control takes no input.
        control->SetEnabled(false);
        // For the radio button the action still unchecks through the setter, but its click has no
        // effect; the count stays at 2 in every row.
        row.UserAction(*control);
        EXPECT_EQ(runs.Count, 2);
    }
}

// On a form not shown yet the controls have no widgets; the program's
// changes run their handlers just the same.
TEST_F(WindowedControlsTest, ProgramChangesBeforeTheWidgetExistsRunTheirHandlerInTheSetter)
{
    // Never shown, so nothing asks for widgets. It is declared outside the loop and so outlives
    // the controls put on it.
    TForm hidden;
    for (const TEventCase& row : EventCases()) {
        if (!row.ProgramChange)
            continue;
        SCOPED_TRACE(row.Name);
        TRuns runs{QStringLiteral("failed")};
        const std::unique_ptr<TWinControl> control = row.Make(hidden, runs.Handler());
        ExpectProgramChangeRunsInTheSetter(row, *control, runs);
        row.ProgramQuiet(*control);
        EXPECT_EQ(runs.Count, 0);
        // Neither the setters nor the handler runs may have made a widget along the way.
        EXPECT_FALSE(control->WidgetMade());
    }
    // The errors went straight to the callers, so none reached the application's handler.
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(WindowedControlsTest, CheckBoxStateFollowsTheUserAndTheProgram)
{
    TCheckBox box;
    box.SetParent(&FForm);
    std::vector<bool> seen;
    // Reads the state through the sender at the moment of the event: the click records true, the
    // space key false, and the setter true again.
    box.OnClick = [&](TObject* sender) { seen.push_back(static_cast<TCheckBox*>(sender)->Checked()); };
    ClickIndicator(box);
    QTest::keyClick(box.Widget(), Qt::Key_Space);
    box.SetChecked(true);
    // The handler sees the new state.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(box.Checked());
}

TEST_F(WindowedControlsTest, RadioButtonsOfOneParentAreOneGroupThatMayHaveNoneChecked)
{
    std::array<TRadioButton, 3> radios;
    std::array<int, 3> clicks{};
    for (int i = 0; i < 3; ++i) {
        radios[i].SetParent(&FForm);
        // The tops are 5, 30 and 55, so the buttons do not overlap and a click reaches the one
        // meant.
        radios[i].SetBounds(21, 5 + 25 * i, 116, 17);
        radios[i].OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
    }
    TForm otherForm;
    TRadioButton elsewhere;
    elsewhere.SetParent(&otherForm);
    // Checked on another parent from the start; it has to stay so through all the changes to the
    // first group.
    elsewhere.SetChecked(true);
    const auto checked = [&] {
        return std::array<bool, 3>{radios[0].Checked(), radios[1].Checked(), radios[2].Checked()};
    };

    // Checked in the design, then set from saved values in order: the last
    // true one wins, and a true for the checked one runs nothing.
    radios[0].SetChecked(true);
    // Forgets the run caused by the first check, which stands for the design's own state.
    clicks = {};
    radios[0].SetChecked(true);
    // Checking this one unchecks radios[0] without running its handler, so the count rises for
    // radios[1] alone.
    radios[1].SetChecked(true);
    radios[2].SetChecked(false);
    EXPECT_EQ(checked(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(clicks, (std::array<int, 3>{0, 1, 0}));
    // All false leaves none checked and runs nothing.
    radios[1].SetChecked(false);
    EXPECT_EQ(checked(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(clicks, (std::array<int, 3>{0, 1, 0}));

    // From none checked, one change by the program and one by the user add a run each, which
    // brings the counts to 1, 1, 1.
    radios[0].SetChecked(true);
    ClickIndicator(radios[2]);
    EXPECT_EQ(checked(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(clicks, (std::array<int, 3>{1, 1, 1}));
    // A click on the checked one keeps it checked and runs nothing.
    ClickIndicator(radios[2]);
    EXPECT_EQ(checked(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(clicks, (std::array<int, 3>{1, 1, 1}));
    // A group of another parent is its own.
    EXPECT_TRUE(elsewhere.Checked());
    // Now the other way round: with the other group empty, checking radios[1] takes the mark from
    // radios[2] and leaves `elsewhere` alone.
    elsewhere.SetChecked(false);
    radios[1].SetChecked(true);
    EXPECT_FALSE(elsewhere.Checked());
    EXPECT_EQ(checked(), (std::array<bool, 3>{false, true, false}));
}

TEST_F(WindowedControlsTest, TrackBarKeepsItsPositionInTheRangeAndReportsEveryChange)
{
    TTrackBar bar;
    bar.SetParent(&FForm);
    bar.SetBounds(8, 24, 265, 26);
    std::vector<int> changes;
    bar.OnChange = [&](TObject*) { changes.push_back(bar.Position()); };
    // Widening the range around the position does not move it, so no change is reported.
    bar.SetMin(-255);
    bar.SetMax(255);
    bar.SetFrequency(10);
    EXPECT_EQ(SliderOf(bar).tickInterval(), 10);
    EXPECT_EQ(SliderOf(bar).tickPosition(), QSlider::TicksBelow);
    EXPECT_TRUE(changes.empty());

    // 300 is cut to 255 and reported; 256 is cut to 255 as well, which is no change by then.
    bar.SetPosition(300);
    bar.SetPosition(256);
    EXPECT_EQ(changes, (std::vector<int>{255}));
    // A range that cuts the position off moves it; a Min above Max raises Max.
    bar.SetMax(100);
    // Max 100 pulls the position from 255 to 100. Min 150 then raises Max to 150 and takes the
    // position along.
    bar.SetMin(150);
    EXPECT_EQ(bar.Max(), 150);
    EXPECT_EQ(changes, (std::vector<int>{255, 100, 150}));
    // Widening the range again does not bring back an earlier position; it stays at 150 and
    // nothing is reported.
    bar.SetMin(-255);
    bar.SetMax(255);
    EXPECT_EQ(changes.size(), 3U);
    EXPECT_EQ(SliderOf(bar).value(), 150);

    changes.clear();
    bar.SetFocus();
    // As on the platform: Left, Up and Page Up towards Min, the others
    // towards Max; the page is PageSize (2).
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Left,
                              Qt::Key_End, Qt::Key_End})
        QTest::keyClick(bar.Widget(), key);
    // Eight keys give seven changes from 150: +1, -2, -1, +2, +1, -1, then End goes to 255 and the
    // second End has nowhere to go.
    EXPECT_EQ(changes, (std::vector<int>{151, 149, 148, 150, 151, 150, 255}));
    // With a page of 20, Page Up goes from 255 to 235, Home to -255, and Page Down to -235.
    bar.SetPageSize(20);
    QTest::keyClick(bar.Widget(), Qt::Key_PageUp);
    QTest::keyClick(bar.Widget(), Qt::Key_Home);
    QTest::keyClick(bar.Widget(), Qt::Key_PageDown);
    EXPECT_EQ(changes, (std::vector<int>{151, 149, 148, 150, 151, 150, 255, 235, -255, -235}));

    // Dragging reports each position on the way, before the button is up.
    changes.clear();
    // This is itself a change, from -235, and makes the first of the four entries expected below.
    bar.SetPosition(-255);
    QSlider& slider = SliderOf(bar);
    // Taken after the position is set, as the grip moves with it and the press must land on the
    // handle.
    const QPoint grip = HandleRect(slider).center();
    QTest::mousePress(&slider, Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(&slider, grip + QPoint(30 * step, 0));
    const std::size_t whileDragging = changes.size();
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, grip + QPoint(90, 0));
    // One entry from SetPosition and one for each of the three moves, all before the release.
    EXPECT_EQ(whileDragging, 4U);
    // 510 units on a bar 265 pixels wide are at least 1.9 units a pixel, so 90 pixels make well
    // over 100.
    EXPECT_GT(bar.Position(), -255 + 100);
    EXPECT_EQ(changes.back(), bar.Position());
}

TEST_F(WindowedControlsTest, UpDownStoresTheProgramsPositionAndClampsTheUsersSteps)
{
    TUpDown up;
    up.SetParent(&FForm);
    up.SetBounds(176, 16, 25, 25);
    up.SetMin(0);
    up.SetMax(20);
    std::vector<std::pair<int, TUDBtnType>> clicks;
    up.OnClick = [&](TObject*, TUDBtnType button) { clicks.emplace_back(up.Position(), button); };
    QToolButton* next = Arrow(up, Qt::UpArrow);
    QToolButton* previous = Arrow(up, Qt::DownArrow);
    ASSERT_TRUE(next && previous);
    // The up arrow lies wholly above the down arrow.
    EXPECT_LT(next->geometry().bottom(), previous->geometry().top());

    // Outside the range, and signed 16-bit: stored as given, no event.
    up.SetPosition(25);
    EXPECT_EQ(up.Position(), 25);
    up.SetPosition(70000);
    // The value wraps as a signed 16-bit number does: 70000 is stored as 4464, and -40000 below as
    // 25536.
    EXPECT_EQ(up.Position(), 70000 - 65536);
    up.SetPosition(-40000);
    EXPECT_EQ(up.Position(), -40000 + 65536);
    EXPECT_TRUE(clicks.empty());

    // The steps run 19 to 20, then no step at Max, then back to 19.
    up.SetPosition(19);
    QTest::mouseClick(next, Qt::LeftButton);
    // At the limit a press changes nothing and runs nothing.
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(previous, Qt::LeftButton);
    up.SetPosition(0);
    QTest::mouseClick(previous, Qt::LeftButton);
    // A position set outside the range comes back to it.
    up.SetPosition(25);
    // One step down from 25 would be 24, still above Max, so the position becomes 20 and the click
    // is reported with it.
    QTest::mouseClick(previous, Qt::LeftButton);
    using Click = std::pair<int, TUDBtnType>;
    EXPECT_EQ(clicks, (std::vector<Click>{{20, btNext}, {19, btPrev}, {20, btPrev}}));
}

TEST_F(WindowedControlsTest, EditShowsTextFromItsBeginningAndReadOnlyOrDisabledTakesNoTyping)
{
    TEdit edit;
    edit.SetParent(&FForm);
    edit.SetBounds(6, 17, 233, 21);
    const QString path = QStringLiteral("/home/user/Изображения/a/very/long/folder/name/for/a/picture.jpg");
    edit.SetText(path);
    EXPECT_EQ(edit.Text(), path);
    auto& line = *static_cast<QLineEdit*>(edit.Widget());
    // A line edit scrolls to keep its cursor in view, so with the cursor at 0 the start of a long
    // path is what shows.
    EXPECT_EQ(line.cursorPosition(), 0);

    edit.SetReadOnly(true);
    edit.SetFocus();
    QTest::keyClicks(&line, QStringLiteral("x"));
    EXPECT_EQ(edit.Text(), path);
    edit.SetReadOnly(false);
    edit.SetEnabled(false);
    QTest::keyClicks(&line, QStringLiteral("x"));
    EXPECT_EQ(edit.Text(), path);
    edit.SetEnabled(true);
    // Emptied first, so that the text at the end is just what was typed. The typing also shows
    // that the edit takes input again after both locks are lifted.
    edit.SetText(QString());
    edit.SetFocus();
    QTest::keyClicks(&line, QStringLiteral("ok"));
    EXPECT_EQ(edit.Text(), QStringLiteral("ok"));
}

// The number of pixels of an image that are clearly blue, and the darkest
// grey value of any pixel.
int BluePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pure blue counts; a half-covered edge on white, about (127, 127, 255), does not, and
            // neither does any grey.
            count += c.blue() > 150 && c.red() < 100 && c.green() < 100;
        }
    return count;
}

int Darkest(const QImage& image)
{
    // Starts at white, so an image without darker pixels gives 255.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

TEST_F(WindowedControlsTest, WhatTheControlsShowFollowsStateFontColourAndEnabling)
{
    TCheckBox box;
    box.SetParent(&FForm);
    box.SetBounds(64, 26, 17, 17);
    // Kept as an image of its own, to compare with the picture after the check.
    const QImage unchecked = box.Widget()->grab().toImage();
    box.SetChecked(true);
    EXPECT_NE(box.Widget()->grab().toImage(), unchecked);

    // The font's colour is the caption's, for radio buttons and check boxes alike.
    TRadioButton radio;
    radio.SetParent(&FForm);
    radio.SetBounds(21, 60, 120, 19);
    radio.SetCaption(QStringLiteral("Пользовательский"));
    TCheckBox labelled;
    labelled.SetParent(&FForm);
    labelled.SetBounds(21, 90, 120, 17);
    labelled.SetCaption(QStringLiteral("Пользовательский"));
    for (TButtonControl* control : std::array<TButtonControl*, 2>{&radio, &labelled}) {
        // No blue before the colour is set, neither in the indicator nor in the frame, so the blue
        // counted afterwards comes from the new font colour.
        EXPECT_EQ(BluePixels(control->Widget()->grab().toImage()), 0);
        control->Font().SetColor(clBlue);
        EXPECT_GT(BluePixels(control->Widget()->grab().toImage()), 40);
    }

    TEdit edit;
    edit.SetParent(&FForm);
    edit.SetBounds(6, 120, 233, 21);
    edit.SetText(QStringLiteral("/home/user/фон.jpg"));
    // Taken while the edit is enabled; the disabled text must be at least 60 grey levels lighter
    // than this.
    const int enabledInk = Darkest(edit.Widget()->grab().toImage());
    edit.SetEnabled(false);
    const int disabledInk = Darkest(edit.Widget()->grab().toImage());
    EXPECT_LT(enabledInk, 60);
    EXPECT_GT(disabledInk, enabledInk + 60);
}

TEST(QtNameFiltersTest, TurnsThePlatformsFilterIntoQtNameFilters)
{
    struct TCase {
        // Descriptions and patterns alternate between bars, and semicolons part the patterns of
        // one description.
        const char* Filter;
        QStringList Expected;
    };
    // Blanks around patterns and empty patterns drop out: " *.jpg ;; *.png ;" becomes "*.jpg
    // *.png". Two pairs give two filters, and an empty filter gives an empty list.
    const std::array<TCase, 4> cases{{
        // Qt reads the patterns from the last parentheses; the description keeps its own.
        {"Все типы изображений (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp",
         {QStringLiteral("Все типы изображений (*.jpg;*.jpeg;*.bmp;) (*.jpg *.jpeg *.bmp)")}},
        {"Bitmaps|*.bmp|All files|*.*", {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("All files (*.*)")}},
        {"Pictures| *.jpg ;; *.png ;", {QStringLiteral("Pictures (*.jpg *.png)")}},
        {"", {}},
    }};
    for (const TCase& row : cases)
        EXPECT_EQ(QtNameFilters(QString::fromUtf8(row.Filter)), row.Expected) << row.Filter;
}

QFileDialog* ShownOpenDialog()
{
    // A dialog counts only when it has the known object name and is visible, so one that is made
    // but not yet on the screen is passed over. Null means that none is up, and the callers poll
    // for that.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(TOpenDialog::DialogObjectName) && widget->isVisible())
            return qobject_cast<QFileDialog*>(widget);
    return nullptr;
}

// A click on a name in the dialog's list.
void ClickListed(QFileDialog& dialog, const QString& name)
{
    // "listView", like the other object names used in these helpers, is the one Qt gives the parts
    // of its own file dialog, so the helpers need that dialog and not a native one.
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row) {
        const QModelIndex index = list->model()->index(row, 0, root);
        // The click goes to the viewport, where an item view gets its mouse events. A name that is
        // not listed is not clicked at all.
        if (index.data().toString() == name)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
}

QPushButton* DialogButton(QFileDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

// The file names the dialog lists in its folder.
QStringList Listed(QFileDialog& dialog)
{
    QStringList names;
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    // The list may be asked for while the dialog is still coming up; an empty answer keeps the
    // caller waiting.
    if (!list)
        return names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names << list->model()->index(row, 0, root).data().toString();
    // Sorting makes the result independent of the dialog's order. Capitals come first, so "C.BMP"
    // stands before "a.jpg".
    names.sort();
    return names;
}

TEST_F(WindowedControlsTest, OpenDialogOffersThePicturesOfItsFilterAndReturnsTheChosenPath)
{
    QTemporaryDir folder;
    // Three of the five names match the filter below; d.png and e.txt must stay out.
    for (const char* name : {"a.jpg", "b.jpeg", "C.BMP", "d.png", "e.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TOpenDialog dialog(&FForm);
    dialog.SetFilter(QStringLiteral("Все типы изображений (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp"));
    // The dialog opens in the folder of this file, so no initial folder is needed.
    dialog.SetFileName(folder.filePath(QStringLiteral("a.jpg")));

    QStringList listed;
    QString filterShown;
    bool ranNested = false;
    QTimer::singleShot(0, [&] {
        // Qt fills the list in the background, so the dialog being visible is not enough; the test
        // waits for the three names.
        ranNested = RunEventsUntil([&] {
            QFileDialog* shown = ShownOpenDialog();
            return shown && Listed(*shown).size() == 3;
        });
        QFileDialog* shown = ShownOpenDialog();
        ASSERT_TRUE(shown);
        // What the dialog shows is copied out now, as it closes before the checks run.
        listed = Listed(*shown);
        filterShown = shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
        ClickListed(*shown, QStringLiteral("C.BMP"));
        QTest::mouseClick(DialogButton(*shown, QDialogButtonBox::Open), Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(ranNested);
    // Patterns match whatever the case of the name, as on the original platform.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("C.BMP"), QStringLiteral("a.jpg"), QStringLiteral("b.jpeg")}));
    // The box shows the program's description without the patterns that QtNameFilters adds behind
    // it.
    EXPECT_EQ(filterShown, QStringLiteral("Все типы изображений (*.jpg;*.jpeg;*.bmp;)"));
    EXPECT_EQ(dialog.FileName(), QDir(folder.path()).absoluteFilePath(QStringLiteral("C.BMP")));

    // Cancelled: false, and the name stays.
    QTimer::singleShot(0, [] {
        RunEventsUntil([] { return ShownOpenDialog() != nullptr; });
        if (QFileDialog* shown = ShownOpenDialog())
            QTest::mouseClick(DialogButton(*shown, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    // Holds the path chosen in the first run, which a cancelled run must leave alone.
    const QString before = dialog.FileName();
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), before);
}

// Calls a function with every event of the objects it watches.
class TEventWatch final : public QObject {
public:
    explicit TEventWatch(std::function<void(QObject*, QEvent*)> seen) : FSeen(std::move(seen)) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        FSeen(watched, event);
        // False lets the event go on to its object, so the watch changes nothing.
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> FSeen;
};

// A completion list that is still open when the dialog closes leaves before
// the dialog does: nothing of the dialog stays alone on the screen.
TEST_F(WindowedControlsTest, OpenDialogsCompletionListLeavesBeforeTheDialog)
{
    QTemporaryDir folder;
    // Both names begin with "b", so typing that letter gives the completer something to offer.
    for (const char* name : {"bad.bmp", "bee.bmp"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TOpenDialog dialog(&FForm);
    dialog.SetInitialDir(folder.path());
    bool listShown = false;
    // Starts as true, so the test passes only if the dialog's hiding was seen with the list
    // already gone from the screen.
    bool listShownAtHide = true;
    // Turns null if the list is destroyed, so the watch does not touch a dead widget.
    QPointer<QWidget> list;
    TEventWatch hidden([&](QObject*, QEvent* event) {
        if (event->type() == QEvent::Hide && list)
            listShownAtHide = list->isVisible();
    });
    QTimer::singleShot(0, [&] {
        RunEventsUntil([] { return ShownOpenDialog() && Listed(*ShownOpenDialog()).size() == 2; });
        QFileDialog* shown = ShownOpenDialog();
        ASSERT_TRUE(shown);
        auto* edit = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit && edit->completer());
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("b"));
        list = edit->completer()->popup();
        // The list must really be open before the dialog closes, or the test would prove nothing;
        // listShown is checked for that at the end.
        listShown = RunEventsUntil([&] { return list && list->isVisible(); });
        // Installed just before the dialog closes, so the Hide it records is the closing one.
        shown->installEventFilter(&hidden);
        shown->reject();
    });
    dialog.Execute();
    ASSERT_TRUE(listShown);
    EXPECT_FALSE(listShownAtHide);
}

TEST(OpenDialogStartTest, StartsInTheFilesFolderElseTheInitialFolderElseThePictures)
{
    QTemporaryDir home;
    // The environment belongs to the whole process, so the old values are kept and put back after
    // the last case.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // Points at a folder that does not exist, so the account's own settings for its standard
    // folders cannot move Pictures out of the test's home.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    const QString shots = home.filePath(QStringLiteral("shots"));
    // This folder is not created, so it stands for a place that no longer exists.
    const QString gone = home.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(shots));
    struct TCase {
        QString FileName;
        QString InitialDir;
        bool PicturesExist;
        QString Expected;
    };
    // The first folder that exists wins, in the order file, initial, Pictures, home. In the first
    // row a.bmp itself is absent; its folder is enough.
    const TCase cases[] = {
        {shots + QStringLiteral("/a.bmp"), gone, true, shots},
        {gone + QStringLiteral("/a.bmp"), shots, true, shots},
        {gone + QStringLiteral("/a.bmp"), gone, true, pictures},
        {QString(), QString(), true, pictures},
        {QString(), QString(), false, home.path()},
    };
    for (const TCase& c : cases) {
        // The cases share one home, so Pictures is made or removed to suit each row; the last row
        // needs it gone to fall back to the home folder.
        if (c.PicturesExist)
            ASSERT_TRUE(QDir().mkpath(pictures));
        else
            ASSERT_TRUE(QDir(pictures).removeRecursively());
        // The dialog is not run; StartFolder() works out the folder by itself.
        TOpenDialog dialog;
        dialog.SetFileName(c.FileName);
        dialog.SetInitialDir(c.InitialDir);
        EXPECT_EQ(dialog.StartFolder(), c.Expected) << c.FileName.toStdString() << " " << c.InitialDir.toStdString();
    }
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

// Every control at its size in the dialog, to look at: controls.png beside
// the test program.
TEST_F(WindowedControlsTest, DemoFormShowsEveryCaptionWhole)
{
    FForm.SetCaption(QStringLiteral("Настройки"));
    TRadioButton r1(&FForm), r2(&FForm), r3(&FForm);
    TCheckBox g1(&FForm), k1(&FForm), bold(&FForm);
    TUpDown up(&FForm);
    TEdit e(&FForm);
    TSpeedButton sp(&FForm), ok(&FForm), cancel(&FForm);
    TTrackBar trackBar(&FForm);
    // Gives a control its parent first and then its bounds, in the form's client coordinates.
    const auto place = [&](TWinControl& control, int left, int top, int width, int height) {
        control.SetParent(&FForm);
        control.SetBounds(left, top, width, height);
    };
    place(r1, 21, 5, 116, 17);
    // The blanks at the end belong to the caption; the fit check below trims them.
    r1.SetCaption(QStringLiteral("Фоновый рисунок  "));
    r1.Font().SetColor(clBlue);
    r1.SetChecked(true);
    place(up, 176, 16, 25, 25);
    place(r2, 21, 60, 120, 19);
    r2.SetCaption(QStringLiteral("Пользовательский"));
    r2.Font().SetColor(clBlue);
    place(e, 12, 81, 233, 21);
    e.SetReadOnly(true);
    e.SetText(QStringLiteral("/home/user/Изображения/фон.jpg"));
    e.SetEnabled(false);
    place(sp, 245, 81, 23, 22);
    sp.SetCaption(QStringLiteral("..."));
    TBitmap glyph(8, 6, pf24bit);
    glyph.Canvas().Brush().SetColor(clNavy);
    // The right and bottom edges are exclusive: columns 1 to 6 and rows 0 to 4 turn navy, which
    // leaves a margin at the left, the right and the bottom.
    glyph.Canvas().FillRect(Rect(1, 0, 7, 5));
    sp.SetGlyph(glyph);
    sp.SetEnabled(false);
    place(trackBar, 14, 148, 265, 26);
    // The range comes before the position, so that 60 already lies inside it when it is set.
    trackBar.SetMin(-255);
    trackBar.SetMax(255);
    trackBar.SetFrequency(10);
    trackBar.SetThumbLength(15);
    trackBar.SetPosition(60);
    place(r3, 21, 256, 113, 17);
    r3.SetCaption(QStringLiteral(" Без фона"));
    place(g1, 64, 200, 17, 17);
    g1.SetChecked(true);
    place(k1, 88, 200, 17, 17);
    place(bold, 120, 200, 97, 17);
    bold.SetCaption(QStringLiteral("Жирный"));
    place(ok, 62, 309, 98, 25);
    ok.SetCaption(QStringLiteral("ОК"));
    place(cancel, 166, 309, 98, 25);
    cancel.SetCaption(QStringLiteral("Отмена"));

    // Just the controls whose captions must fit; the check boxes without text and the small "..."
    // button are left out.
    for (TWinControl* control : std::array<TWinControl*, 6>{&r1, &r2, &r3, &bold, &ok, &cancel}) {
        // All six have widgets derived from QAbstractButton, which the cast depends on.
        auto& widget = static_cast<QAbstractButton&>(*control->Widget());
        const QString caption = widget.text();
        SCOPED_TRACE(qPrintable(caption));
        EXPECT_TRUE(widget.isVisible());
        EXPECT_EQ(widget.font().pixelSize(), 11);
        // The room the visible text needs: trailing blanks may be cut.
        widget.setText(caption.trimmed());
        EXPECT_LE(widget.sizeHint().width(), control->Width());
        // Two pixels of tolerance in the height: a control 17 pixels high may ask for 19.
        EXPECT_LE(widget.sizeHint().height(), control->Height() + 2);
        // Put back so that the saved picture shows the captions as the program set them.
        widget.setText(caption);
    }
    FForm.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/controls.png"));
}

}
