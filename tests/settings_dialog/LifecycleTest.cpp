// The settings dialog's form, its creation, showing, OK and Cancel, after a
// start-up as the program makes it; judged by what the dialog and the clock
// window show and by the settings file.
#include "tests/settings_dialog/DialogFixture.h"

#include "about_box/TF3.h"
#include "settings_store/BurstWriter.h"
#include "tests/settings_store/RefusingIo.h"

#include <QAccessible>
#include <QFile>

#include <functional>
#include <vector>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class DialogLifecycleTest : public DialogFixture { };

// The classes of the objects that Qt asked for their accessibility. A
// widget's text change asks, and the first ask makes Qt connect to the
// desktop's accessibility bus, which blocks a start-up for milliseconds.
std::vector<std::string> AccessibilityAsked;

QAccessibleInterface* RecordAccessibilityAsk(const QString& className, QObject*)
{
    AccessibilityAsked.push_back(className.toStdString());
    return nullptr;
}

void ForEachWindowed(const TWinControl& parent, const std::function<void(const TWinControl&)>& visit)
{
    for (const TWinControl* child : parent.WinControls()) {
        visit(*child);
        ForEachWindowed(*child, visit);
    }
}

// The hidden dialog and about box cost the start-up no Qt widget and no
// widget text; shown, the dialog has every control's widget in its place.
TEST_F(DialogLifecycleTest, TheStartUpMakesNoWidgetsOfTheHiddenForms)
{
    AccessibilityAsked.clear();
    QAccessible::installFactory(RecordAccessibilityAsk);
    StartUpAt(At("2008-09-25T10:20:30"));
    EXPECT_EQ(AccessibilityAsked, std::vector<std::string>{}) << "the forms' creation";
    F1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(F1));

    EXPECT_EQ(F2->findChildren<QWidget*>().size(), 0);
    EXPECT_EQ(F3->findChildren<QWidget*>().size(), 0);
    int windowed = 0;
    ForEachWindowed(*F2, [&](const TWinControl& control) {
        ++windowed;
        EXPECT_FALSE(control.WidgetMade()) << control.Name();
    });
    EXPECT_GT(windowed, 30);

    ShowDialog([] {
        ForEachWindowed(*F2, [](const TWinControl& control) {
            ASSERT_TRUE(control.WidgetMade()) << control.Name();
            const auto& parent = dynamic_cast<const TWinControl&>(*control.Parent());
            const QWidget& widget = *control.Widget();
            EXPECT_TRUE(parent.Widget()->isAncestorOf(&widget)) << control.Name();
            if (dynamic_cast<const TTabSheet*>(&control))
                return;
            EXPECT_EQ(widget.geometry(), QRect(control.Left(), control.Top(), control.Width(), control.Height()))
                << control.Name();
            EXPECT_EQ(widget.isVisibleTo(parent.Widget()), control.Visible()) << control.Name();
            EXPECT_EQ(widget.isEnabled(), control.Enabled() && parent.Widget()->isEnabled()) << control.Name();
        });
    });
    QAccessible::removeFactory(RecordAccessibilityAsk);
    // The record works: the shown dialog's texts reached it.
    EXPECT_FALSE(AccessibilityAsked.empty());
}

TEST_F(DialogLifecycleTest, AsDesigned)
{
    StartUp();
    EXPECT_EQ(F2->Caption(), QStringLiteral("Настройки"));
    EXPECT_EQ(F2->BorderStyle(), bsDialog);
    EXPECT_TRUE(F2->BorderIcons().Empty());
    EXPECT_EQ(QPoint(F2->Left(), F2->Top()), QPoint(452, 173));
    EXPECT_EQ(QSize(F2->ClientWidth(), F2->ClientHeight()), QSize(303, 338));
    EXPECT_FALSE(F2->isVisible());
    EXPECT_EQ(F2->SpeedButton1->Caption(), QStringLiteral("ОК"));
    EXPECT_EQ(F2->SpeedButton1->BoundsRect(), Bounds(62, 309, 98, 25));
    EXPECT_EQ(F2->SpeedButton2->Caption(), QStringLiteral("Отмена"));
    EXPECT_EQ(F2->SpeedButton2->BoundsRect(), Bounds(166, 309, 98, 25));
    EXPECT_EQ(F2->PageControl1->BoundsRect(), Bounds(0, 0, 303, 305));
    ASSERT_EQ(F2->PageControl1->PageCount(), 2);
    EXPECT_EQ(F2->PageControl1->Pages(0)->Caption(), QStringLiteral("Общие"));
    EXPECT_EQ(F2->PageControl1->Pages(1)->Caption(), QStringLiteral(" Фон "));
    EXPECT_EQ(F2->PageControl1->ActivePage(), F2->TabSheet1.get());
    EXPECT_EQ(F2->ImL->Count(), 21);
}

// The file of a first run in which the dialog's OK was pressed without a
// change and the clock window then closed at (100, 200): byte for byte the
// seed file of that run.
TEST_F(DialogLifecycleTest, AFirstRunsOkAndCloseWriteTheExampleFile)
{
    StartUp();
    EXPECT_FALSE(QFile::exists(SettingsFilePath())) << "start-up only reads";
    ShowDialog([] { QTest::mouseClick(F2->SpeedButton1->Widget(), Qt::LeftButton); });
    EXPECT_FALSE(F2->isVisible());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    WriteBurst(TBurst::ClockClose, SettingsFilePath(),
               [](const TBurstStep& step) -> TBurstValue { return step.Id == TSettingId::Left ? 100 : 200; });
    EXPECT_EQ(Contents(SettingsFilePath()), Contents(KRUGO_SOURCE_DIR "/tests/data/malformed/ini/first-run.ini"));
}

// A refused write: the message names the file, the file stays as it was,
// the dialog stays open and the clock gets neither the painted pattern nor
// the new font.
TEST_F(DialogLifecycleTest, ARefusedWriteStopsOkWithTheDialogOpen)
{
    Store([](TIniFile& ini) {
        ini.WriteInteger(SectionPosition, "AlphaBlend", 200);
        ini.WriteBool(SectionFon, "Radio_1", true);
        ini.WriteString(SectionFon, "Path", "/keep/me.jpg");
    });
    StartUp();
    const QByteArray before = Contents(SettingsFilePath());
    const TColor clockYear = F1->god->Font().Color();
    const TColor marker = F1->Im01->Canvas().Pixels(3, 3);
    TRefusingIo io(0);
    F2->SettingsIo = &io;

    bool openAfterOk = false;
    ShowDialog([&] {
        QTest::keyClick(F2->TrB->Widget(), Qt::Key_Right);
        F2->Col->SetSelectedColor(clRed);
        QTest::mouseClick(F2->GroupBox2->Widget(), Qt::LeftButton, {}, QPoint(206 + 35, 10 + 35));
        ChooseColour(*F2->col2, clLime);
        QTest::mouseClick(F2->SpeedButton1->Widget(), Qt::LeftButton);
        openAfterOk = F2->isVisible() && F2->ModalResult() == mrNone;
    });

    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown.at(0), QStringLiteral("Unable to write to ") + SettingsFilePath());
    EXPECT_EQ(Contents(SettingsFilePath()), before);
    EXPECT_EQ(F1->Im01->Canvas().Pixels(3, 3), marker);
    EXPECT_EQ(CountColour(ClockShot(F1->Im01->BoundsRect()), clRed), 0);
    EXPECT_EQ(F1->god->Font().Color(), clockYear);
    EXPECT_EQ(CountInk(ClockShot(F1->god->BoundsRect()), clLime), 0);
}

// Cancel undoes nothing applied live (the alpha stays, unsaved) and drops
// what was only previewed; the next showing shows the clock's state again.
TEST_F(DialogLifecycleTest, CancelKeepsTheLiveAlphaAndDropsThePreviews)
{
    Store([](TIniFile& ini) { ini.WriteInteger(SectionPosition, "AlphaBlend", 200); });
    StartUp();
    const TColor clockMonth = F1->mes->Font().Color();
    ShowDialog([] {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(F2->TrB->Widget(), Qt::Key_Right);
        ChooseColour(*F2->col3, clRed);
        EXPECT_GT(CountInk(Shot(*F2->mes, *F2->GroupBox3), clRed), 10) << "the month preview takes the colour";
        for (TLabel* other : {F2->chis.get(), F2->god.get(), F2->den.get()})
            EXPECT_EQ(CountInk(Shot(*other, *F2->GroupBox3), clRed), 0) << other->Name();
        QTest::mouseClick(F2->SpeedButton2->Widget(), Qt::LeftButton);
    });
    EXPECT_EQ(F1->AlphaBlendValue(), 197);
    EXPECT_EQ(F1->mes->Font().Color(), clockMonth);
    EXPECT_EQ(CountInk(ClockShot(F1->mes->BoundsRect()), clRed), 0);

    ShowDialog([&] {
        EXPECT_EQ(F2->col3->SelectedColor(), clockMonth);
        EXPECT_EQ(F2->mes->Font().Color(), clockMonth);
        EXPECT_EQ(CountInk(Shot(*F2->mes, *F2->GroupBox3), clRed), 0);
        EXPECT_EQ(F2->TrB->Position(), 255 - 197);
    });

    // Nothing was saved: the next start has the saved alpha.
    StartUp();
    EXPECT_EQ(F1->AlphaBlendValue(), 200);
}

// The system's close request (the dialog has no close box, but the window
// manager's close keystroke still asks) ends the showing as Cancel does.
TEST_F(DialogLifecycleTest, TheSystemsCloseActsAsCancel)
{
    StartUp();
    const TColor corner = F1->Im02->Canvas().Pixels(0, 0);
    const TModalResult result = ShowDialog([] {
        QTest::keyClick(F2->TrB->Widget(), Qt::Key_Right);
        F2->Col->SetSelectedColor(clRed);
        QTest::mouseClick(F2->GroupBox2->Widget(), Qt::LeftButton, {}, QPoint(141 + 1, 20 + 1));
        F2->close();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(F2->isVisible());
    EXPECT_EQ(F1->AlphaBlendValue(), 254);
    EXPECT_EQ(F1->Im02->Canvas().Pixels(0, 0), corner);
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));
}

// The first showing puts the clock's alpha on the slider: below 25 it stops
// at 230 and the alpha becomes 25; at 255 nothing changes, so the caption
// stays as designed.
TEST_F(DialogLifecycleTest, TheFirstShowingTakesTheClocksAlpha)
{
    struct Case {
        int Saved;
        int Position;
        int Alpha;
        const char* Caption;
    };
    for (const Case& c : {Case{10, 230, 25, " Прозрачность ( 90 % ) "}, Case{255, 0, 255, " Прозрачность ( 0 % ) "},
                          Case{128, 127, 128, " Прозрачность ( 50 % ) "}}) {
        Store([&](TIniFile& ini) { ini.WriteInteger(SectionPosition, "AlphaBlend", c.Saved); });
        StartUp();
        ShowDialog([&] {
            EXPECT_EQ(F2->TrB->Position(), c.Position) << c.Saved;
            EXPECT_EQ(F1->AlphaBlendValue(), c.Alpha) << c.Saved;
            EXPECT_EQ(F2->GroupBox1->Caption(), QString::fromUtf8(c.Caption)) << c.Saved;
        });
    }
}

// The saved styles show on the clock's labels from the start; a code that
// the table lacks ("200" from a flag saved as 2) leaves its label as designed.
TEST_F(DialogLifecycleTest, TheClocksLabelsShowTheSavedStylesFromTheStart)
{
    StartUp();
    const QImage plainYear = ClockShot(F1->god->BoundsRect());
    const QImage plainMonth = ClockShot(F1->mes->BoundsRect());

    Store([](TIniFile& ini) {
        ini.WriteString(SectionFont, "Check_g2", "1");
        ini.WriteString(SectionFont, "Check_k3", "1");
        ini.WriteString(SectionFont, "Check_g1", "2");
    });
    StartUp();
    EXPECT_EQ(F1->god->Font().Style(), TFontStyles{fsBold});
    EXPECT_EQ(F1->mes->Font().Style(), TFontStyles{fsItalic});
    EXPECT_TRUE(F1->chis->Font().Style().Empty());
    EXPECT_TRUE(F1->den->Font().Style().Empty());
    EXPECT_NE(ClockShot(F1->god->BoundsRect()), plainYear);
    EXPECT_NE(ClockShot(F1->mes->BoundsRect()), plainMonth);
}

}
