// Controls inside windowed containers: what the window shows of graphic
// controls on pages and in group boxes, fonts taken from the real parent,
// the mouse inside a container, and modal showing beside a ticking form.
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/core/TTimer.h"
#include "platform/forms/menus/TPopupMenu.h"
#include "platform/forms/pickers/TColorPicker.h"
#include "platform/forms/stdctrls/TCheckBox.h"
#include "platform/forms/stdctrls/TEdit.h"
#include "platform/forms/stdctrls/TGroupBox.h"
#include "platform/forms/stdctrls/TImage.h"
#include "platform/forms/stdctrls/TLabel.h"
#include "platform/forms/stdctrls/TPageControl.h"
#include "platform/forms/stdctrls/TPanel.h"
#include "platform/forms/stdctrls/TRadioButton.h"
#include "platform/forms/stdctrls/TShape.h"
#include "platform/forms/stdctrls/TSpeedButton.h"
#include "platform/forms/stdctrls/TTrackBar.h"
#include "platform/forms/stdctrls/TUpDown.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/forms/RunEvents.h"
#include "tests/platform/forms/WindowPixel.h"

#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The group box sits on the second page, so what a test puts in it stays out of sight until that
// page is made active.
class ContainersTest : public testing::Test {
protected:
    ContainersTest()
    {
        // Messages of exceptions that leave a handler are collected here for the length of the
        // test.
        FApplication.SetExceptionHandler([this](const QString& message) { Shown << message; });
        Form.SetClientSize(300, 200);
        Form.SetLeft(10);
        Form.SetTop(10);
        Pages.SetParent(&Form);
        Pages.SetBounds(0, 0, 300, 200);
        First.SetCaption(QStringLiteral("Общие"));
        // The order of these calls is the order of the pages: First becomes page 0 and is the one
        // shown at the start.
        First.SetPageControl(&Pages);
        Second.SetCaption(QStringLiteral(" Фон "));
        Second.SetPageControl(&Pages);
        Box.SetParent(&Second);
        Box.SetBounds(10, 10, 200, 100);
        Box.SetCaption(QStringLiteral(" Настройка "));
    }

    // The pixels of a control's rectangle as the window shows them.
    QImage Shot(const TControl& control, const QWidget& in)
    {
        // Left and Top are relative to the parent, so `in` must be the widget of the control's
        // parent, or the form itself for a control directly on it. The grab is of the form, not of
        // the control, so it includes whatever covers the control and leaves out what a hidden
        // page holds.
        const QPoint origin = in.mapTo(&Form, QPoint(control.Left(), control.Top()));
        return Form.grab(QRect(origin, QSize(control.Width(), control.Height()))).toImage();
    }

    // Only the three colour bytes are compared, so alpha does not matter. The match is exact:
    // blended pixels at the edges of text are left out.
    static int CountColour(const QImage& image, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
        return count;
    }

    // The order of these members matters. The application is built before the form and outlives
    // it, and the reverse order of destruction takes the box before its page, the pages before the
    // page control and that before the form.
    TApplication FApplication;
    QStringList Shown;
    TForm Form;
    TPageControl Pages;
    TTabSheet First;
    TTabSheet Second;
    TGroupBox Box;
};

TEST_F(ContainersTest, AGraphicControlInAGroupBoxOnTheSecondPageShowsAfterTheSwitch)
{
    TShape red;
    red.SetParent(&Box);
    red.SetBounds(20, 30, 40, 20);
    red.Brush().SetColor(clRed);
    // The outline gets the colour of the inside, so the whole rectangle counts and the test can
    // ask for exactly 40 * 20 = 800 pixels.
    red.Pen().SetColor(clRed);
    TLabel text;
    text.SetParent(&Box);
    text.SetBounds(80, 30, 100, 20);
    text.SetTransparent(true);
    text.Font().SetColor(clBlue);
    text.Font().SetHeight(-16);
    text.SetCaption(QStringLiteral("2008"));
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));

    EXPECT_EQ(CountColour(Shot(red, *Box.Widget()), qRgb(255, 0, 0)), 0) << "the second page is not shown yet";
    Pages.SetActivePage(&Second);
    QCoreApplication::processEvents();
    EXPECT_EQ(CountColour(Shot(red, *Box.Widget()), qRgb(255, 0, 0)), 40 * 20);
    // Only pixels a glyph covers fully are pure blue, so a low bound is enough to show that the
    // text was drawn.
    EXPECT_GT(CountColour(Shot(text, *Box.Widget()), qRgb(0, 0, 255)), 10);

    // A change of the control reaches the window without a page switch.
    red.Brush().SetColor(clLime);
    QCoreApplication::processEvents();
    // Only the brush changed and the outline is still red, so fewer than 800 pixels turn lime; the
    // bound of 450 leaves room for it.
    EXPECT_GT(CountColour(Shot(red, *Box.Widget()), qRgb(0, 255, 0)), 30 * 15);
}

TEST_F(ContainersTest, WindowedChildrenCoverTheGraphicControlsOfTheirParent)
{
    TShape under;
    under.SetParent(&Box);
    under.SetBounds(20, 30, 60, 40);
    under.Brush().SetColor(clRed);
    TPanel panel;
    panel.SetParent(&Box);
    // Lies wholly inside the shape, which spans 20 to 80 across and 30 to 70 down, so all 400 of
    // its pixels must show in the shot.
    panel.SetBounds(40, 40, 20, 20);
    panel.SetColor(clBlue);
    Pages.SetActivePage(&Second);
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));

    const QImage shot = Shot(under, *Box.Widget());
    EXPECT_EQ(CountColour(shot, qRgb(0, 0, 255)), 20 * 20);
    // Point (5, 5) of the shot is (25, 35) in the box, to the left of the panel, where the shape
    // must still be seen. The panel covers it and does not replace it.
    EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(ContainersTest, FontAndColourComeFromTheRealParent)
{
    Form.Font().SetName("Courier New");
    // The form and the box get different fonts, so the label's font tells which of the two it came
    // from: the nearest parent wins.
    Box.Font().SetName("Times New Roman");
    Box.SetColor(clYellow);
    TLabel label;
    label.SetParent(&Box);
    EXPECT_EQ(label.Font().Name(), "Times New Roman");
    EXPECT_EQ(label.Color(), clYellow);
    // The label follows later changes too, not only what its parent had when SetParent was called.
    Box.Font().SetHeight(-20);
    EXPECT_EQ(label.Font().Height(), -20);
    // A page takes the form's font through the page control.
    EXPECT_EQ(First.Font().Name(), "Courier New");
    // A font of its own stops the label following its parent.
    label.Font().SetColor(clRed);
    // Setting the colour alone gave the label a whole font of its own, so its height stays at the
    // -20 it had by then instead of becoming -9.
    Box.Font().SetHeight(-9);
    EXPECT_EQ(label.Font().Height(), -20);
}

TEST_F(ContainersTest, TheMouseReachesAGraphicControlInsideAGroupBox)
{
    TShape target;
    target.SetParent(&Box);
    target.SetBounds(20, 30, 40, 20);
    QList<QPoint> presses;
    target.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { presses << QPoint(x, y); };
    Pages.SetActivePage(&Second);
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));

    // The clicks go to the group box's widget, which has to find the control under the pointer and
    // pass on coordinates relative to it: (29, 35) less the shape's corner (20, 30) is (9, 5). The
    // second click misses the shape and must leave no entry.
    QTest::mouseClick(Box.Widget(), Qt::LeftButton, {}, QPoint(29, 35));
    QTest::mouseClick(Box.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(presses, QList<QPoint>{QPoint(9, 5)});
}

TEST_F(ContainersTest, ARightClickOpensTheControlsMenuAtThePointer)
{
    TShape target;
    target.SetParent(&Box);
    target.SetBounds(20, 30, 40, 20);
    TPopupMenu menu;
    int chosen = 0;
    menu.Add(QStringLiteral("Настройки"))->OnClick = [&](TObject*) { ++chosen; };
    target.SetPopupMenu(&menu);
    Pages.SetActivePage(&Second);
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));

    // Outside the control nothing opens; over it the menu opens where the
    // pointer is, and the keyboard works it.
    QTest::mouseClick(Box.Widget(), Qt::RightButton, {}, QPoint(5, 60));
    // The menu may have no window before it first opens, so a null window counts as closed as
    // well.
    EXPECT_TRUE(!menu.Window() || !menu.Window()->isVisible());
    QTest::mouseClick(Box.Widget(), Qt::RightButton, {}, QPoint(25, 35));
    ASSERT_TRUE(menu.Window() && menu.Window()->isVisible());
    // The sum of the horizontal and vertical distances may be up to two pixels, which allows for a
    // frame or a small offset of the menu.
    EXPECT_LE((menu.Window()->pos() - Box.Widget()->mapToGlobal(QPoint(25, 35))).manhattanLength(), 2);
    // Down moves to the only item and Return chooses it.
    QTest::keyClick(menu.Window(), Qt::Key_Down);
    QTest::keyClick(menu.Window(), Qt::Key_Return);
    // The handler may run only after the key press has returned, so events are run until it has.
    EXPECT_TRUE(RunEventsUntil([&] { return chosen == 1; }));
}

TEST_F(ContainersTest, TheActivePageStaysBetweenShowings)
{
    Form.Show();
    // The page is switched after the first showing, so a second showing that went back to the
    // first page would be caught.
    Pages.SetActivePage(&Second);
    Form.Hide();
    Form.Show();
    EXPECT_EQ(Pages.ActivePage(), &Second);
    EXPECT_EQ(Pages.PageCount(), 2);
    EXPECT_EQ(Pages.Pages(0), &First);
}

TEST_F(ContainersTest, WhatChangedWhileTheFormWasHiddenShowsAtTheNextShowing)
{
    // A hidden form gives its back buffers back; the next showing must
    // compose them anew with what changed in between, in the form itself
    // and inside its containers.
    TShape inBox;
    inBox.SetParent(&Box);
    inBox.SetBounds(20, 30, 40, 20);
    // Leaves the bottom 40 rows of the form free. At its full height the page control would cover
    // the shape at y = 170, as windowed children cover graphic ones.
    Pages.SetBounds(0, 0, 300, 160);
    TShape onForm;
    onForm.SetParent(&Form);
    onForm.SetBounds(250, 170, 30, 20);
    for (TShape* shape : {&inBox, &onForm}) {
        shape->Brush().SetColor(clRed);
        shape->Pen().SetColor(clRed);
    }
    Pages.SetActivePage(&Second);
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    // The first showing has to be right, or the lime counted later would say nothing about
    // composing anew.
    ASSERT_EQ(CountColour(Shot(inBox, *Box.Widget()), qRgb(255, 0, 0)), 40 * 20);

    Form.Hide();
    // Lets the hiding take full effect before the shapes change, so that the changes really fall
    // in the hidden time.
    QCoreApplication::processEvents();
    for (TShape* shape : {&inBox, &onForm}) {
        shape->Brush().SetColor(clLime);
        shape->Pen().SetColor(clLime);
    }
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    QCoreApplication::processEvents();
    EXPECT_EQ(CountColour(Shot(inBox, *Box.Widget()), qRgb(0, 255, 0)), 40 * 20);
    // The shape sits directly on the form, so its own coordinates are already the form's. Pen and
    // brush are both lime, which makes the full 600 pixels count.
    EXPECT_EQ(CountColour(Shot(onForm, Form), qRgb(0, 255, 0)), 30 * 20);
}

TEST_F(ContainersTest, AFormKeepsPaintingWhileAnotherIsModal)
{
    // The modal form is opened from a handler, as a menu item does, so a
    // handler is running the whole time; the main form changes outside any
    // handler of its own meanwhile.
    TForm* main = nullptr;
    FApplication.CreateForm(main);
    main->SetBorderStyle(bsNone);
    main->SetClientSize(40, 40);
    TShape dot;
    dot.SetParent(main);
    dot.SetBounds(10, 10, 10, 10);
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    TForm dialog;
    dialog.SetClientSize(100, 50);
    int changes = 0;
    QTimer changer;
    // Each tick first looks whether the last change has reached the window and, if not, waits for
    // a later tick. Odd changes are red and even ones blue: after change 1 the pixel must be red
    // before change 2 makes it blue. The fifth change also ends the dialog, so mrOk means that
    // four changes were seen on the main form while the dialog was open.
    QObject::connect(&changer, &QTimer::timeout, [&] {
        // The point lies inside the dot, which covers 10 to 19 both ways.
        const QRgb shown = WindowPixel(*main, 15, 15);
        if (changes > 0 && shown != (changes % 2 ? 0xFFFF0000u : 0xFF0000FFu))
            return;
        if (++changes == 5)
            dialog.SetModalResult(mrOk);
        dot.Brush().SetColor(changes % 2 ? clRed : clBlue);
    });
    // The way out if the main form stops painting: the changes then never reach five, and after
    // three seconds the dialog ends with mrCancel instead of hanging the test.
    QTimer::singleShot(3000, &dialog, [&] { dialog.SetModalResult(mrCancel); });
    TModalResult result = mrNone;
    // Guard runs this as a handler of the application, which is the situation to be tested.
    // ShowModal returns only when one of the timers has set a result.
    FApplication.Guard([&] {
        changer.start(5);
        result = dialog.ShowModal();
    });
    EXPECT_EQ(result, mrOk) << "the other form froze behind the modal one after " << changes << " changes";
    // Opened above its owner, also when that stays on top.
    EXPECT_EQ(dialog.windowHandle()->transientParent(), main->windowHandle());
}

}

namespace {

// A form whose creation sets a check box; the box's handler fails.
class TCreatingForm final : public TForm {
public:
    TCreatingForm()
    {
        Box.SetParent(this);
        // Setting Checked from code runs OnClick just as a click does, so this exception passes
        // through SetChecked into the code that called it.
        Box.OnClick = [](TObject*) { throw Exception("Не удалось"); };
        OnCreate = [this](TObject*) {
            Box.SetChecked(true);
            // Reached only if SetChecked returns normally, so the flag tells whether the exception
            // cut the handler short.
            RestOfCreation = true;
        };
    }
    TCheckBox Box;
    bool RestOfCreation = false;
};

TEST(FormCreation, AnErrorInAHandlerThatASetterRunsSkipsTheRestOfCreation)
{
    TApplication application;
    QStringList shown;
    application.SetExceptionHandler([&](const QString& message) { shown << message; });
    TCreatingForm* form = nullptr;
    // CreateForm runs OnCreate. The exception ends that handler and goes to the exception handler
    // as a message, but the form is still handed back.
    application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Не удалось")});
    // The box took its new state before it called the handler, and the exception does not undo it.
    EXPECT_TRUE(form->Box.Checked());
    EXPECT_FALSE(form->RestOfCreation);
}

// Every kind of control on one form, to look at: saved as the PNG file that
// KRUGO_DEMO_FORM names, if set.
TEST_F(ContainersTest, ADemoFormShowsEveryControl)
{
    Form.SetCaption(QStringLiteral("Настройки"));
    Form.SetClientSize(303, 338);
    Pages.SetBounds(0, 0, 303, 305);
    Pages.SetActivePage(&First);
    // The form is the owner of these controls, yet they are locals: they are destroyed at the end
    // of the test, before the fixture's form.
    TGroupBox group(&Form);
    group.SetParent(&First);
    group.SetBounds(2, 8, 289, 121);
    group.SetCaption(QStringLiteral(" Стиль текста "));
    TShape dark(&Form);
    dark.SetParent(&group);
    dark.SetBounds(160, 11, 121, 105);
    // 3947580 is 0x3C3C3C, a dark grey with 60 in each channel; the pixel check below looks for
    // it.
    dark.Brush().SetColor(static_cast<TColor>(3947580));
    TLabel preview(&Form);
    preview.SetParent(&group);
    // Without this the label would fit itself to its text, and the area cut out below would no
    // longer be the label's own.
    preview.SetAutoSize(false);
    preview.SetBounds(173, 43, 97, 17);
    preview.SetAlignment(taCenter);
    preview.SetTransparent(true);
    preview.Font().SetColor(clYellow);
    preview.SetCaption(QStringLiteral("сентябрь"));
    TColorPicker picker(&Form);
    picker.SetParent(&group);
    picker.SetBounds(8, 23, 105, 21);
    TCheckBox bold(&Form);
    bold.SetParent(&group);
    bold.SetBounds(8, 50, 97, 17);
    bold.SetCaption(QStringLiteral("Жирный"));
    bold.SetChecked(true);
    TRadioButton radio(&Form);
    radio.SetParent(&group);
    radio.SetBounds(8, 74, 113, 17);
    radio.SetCaption(QStringLiteral("Фоновый рисунок"));
    radio.Font().SetColor(clBlue);
    radio.SetChecked(true);
    TImage editor(&Form);
    editor.SetParent(&group);
    editor.SetBounds(120, 60, 30, 30);
    editor.Canvas().Brush().SetColor(clAqua);
    // Fills only the top left 10 by 10 of the image, so in the group box the colour covers 120 to
    // 129 across and 60 to 69 down.
    editor.Canvas().FillRect(Rect(0, 0, 10, 10));
    TTrackBar slider(&Form);
    slider.SetParent(&First);
    slider.SetBounds(8, 140, 273, 29);
    slider.SetMax(230);
    slider.SetFrequency(10);
    slider.SetPosition(60);
    TEdit edit(&Form);
    edit.SetParent(&First);
    edit.SetBounds(8, 180, 233, 21);
    edit.SetText(QStringLiteral("/home/user/фон.jpg"));
    TUpDown up(&Form);
    up.SetParent(&First);
    up.SetBounds(250, 178, 25, 25);
    TSpeedButton ok(&Form);
    ok.SetParent(&Form);
    ok.SetBounds(62, 309, 98, 25);
    ok.SetCaption(QStringLiteral("ОК"));
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    QCoreApplication::processEvents();

    const QImage shot = Form.grab().toImage();
    if (const QString path = qEnvironmentVariable("KRUGO_DEMO_FORM"); !path.isEmpty())
        shot.save(path);
    // The graphic controls inside the group box on the page reach the window.
    const QPoint groupAt = group.Widget()->mapTo(&Form, QPoint(0, 0));
    // The point is inside the dark shape and below the label, which ends at y = 60, so only the
    // shape's brush can give this colour. The next point, (125, 65), falls in the filled corner of
    // the image.
    EXPECT_EQ(shot.pixel(groupAt + QPoint(165, 100)) & 0xFFFFFFu, 0x3C3C3Cu);
    EXPECT_EQ(shot.pixel(groupAt + QPoint(125, 65)) & 0xFFFFFFu, 0x00FFFFu);
    const QImage text = shot.copy(QRect(groupAt + QPoint(173, 43), QSize(97, 17)));
    // Smoothed glyphs are seldom pure yellow, so near yellow counts: red and green above 160, blue
    // below 100. The grey behind the text has 60 in each channel and fails the first test.
    int yellowish = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x)
            yellowish += qRed(text.pixel(x, y)) > 160 && qGreen(text.pixel(x, y)) > 160
                && qBlue(text.pixel(x, y)) < 100;
    EXPECT_GT(yellowish, 10);
}

}
