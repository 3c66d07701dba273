// The program in the language that the session asks for: the run of this
// test names the language it expects in KRUGO_EXPECT_LANGUAGE ("en", "ru",
// or empty for the source texts) and runs under that session's LANG and
// LANGUAGE. The menu, the dialog, the about box and the messages read as
// that language has them, and every caption fits its place in the fixed
// layout of the dialog, the menu and the about box.
#include "about_box/TF3.h"
#include "platform/forms/core/QtFont.h"
#include "platform/graphics/TPicture.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Translations.h"
#include "tests/settings_dialog/DialogFixture.h"
#include "tests/settings_store/Printers.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <map>

namespace {

QString Expected()
{
    return qEnvironmentVariable("KRUGO_EXPECT_LANGUAGE");
}

bool English()
{
    return Expected() == QStringLiteral("en");
}

// A text of the dialogs as the Russian source has it, or its English.
QString Ui(const char* russian, const char* english)
{
    return QString::fromUtf8(English() ? english : russian);
}

// A message as the English source has it, or its Russian.
QString Message(const char* english, const char* russian)
{
    return QString::fromUtf8(Expected() == QStringLiteral("ru") ? russian : english);
}

class LanguagesTest : public DialogFixture {
protected:
    void SetUp() override { StartUp(); }
};

TEST_F(LanguagesTest, TheFirstTranslatedLanguageOfTheSessionIsChosen)
{
    EXPECT_EQ(ChooseLanguage(QLocale().uiLanguages(), TranslatedLanguages(QStringLiteral("krugo"))), Expected())
        << qPrintable(QLocale().uiLanguages().join(u' '));
    EXPECT_EQ(TranslatedLanguages(QStringLiteral("krugo")), (QStringList{QStringLiteral("en"), QStringLiteral("ru")}));
    // Qt's own texts follow: none translated where the program shows its sources.
    const std::map<QString, const char*> cancel{{QString(), "Cancel"},
                                                {QStringLiteral("en"), "Cancel"},
                                                {QStringLiteral("ru"), "Отмена"}};
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(cancel.at(Expected())));
}

TEST_F(LanguagesTest, MenuDialogAndAboutBoxReadInTheLanguage)
{
    EXPECT_EQ(F1->N1->Caption(), Ui("Настройки", "Settings"));
    EXPECT_EQ(F1->N2->Caption(), Ui("Поверх всех окон", "Always on top"));
    EXPECT_EQ(F1->N5->Caption(), Ui("О программе", "About"));
    EXPECT_EQ(F1->N4->Caption(), Ui("Закрыть", "Close"));
    EXPECT_EQ(F1->windowTitle(), QStringLiteral("krugo"));

    EXPECT_EQ(F2->windowTitle(), Ui("Настройки", "Settings"));
    EXPECT_EQ(F2->TabSheet1->Caption(), Ui("Общие", "General"));
    EXPECT_EQ(F2->TabSheet2->Caption(), Ui(" Фон ", " Background "));
    EXPECT_EQ(F2->SpeedButton1->Caption(), Ui("ОК", "OK"));
    EXPECT_EQ(F2->SpeedButton2->Caption(), Ui("Отмена", "Cancel"));
    EXPECT_EQ(F2->GroupBox1->Caption(), Ui(" Прозрачность ( 0 % ) ", " Transparency ( 0 % ) "));
    EXPECT_EQ(F2->GroupBox2->Caption(), Ui(" Цвет точек ", " Dot colour "));
    EXPECT_EQ(F2->GroupBox3->Caption(), Ui(" Стиль текста ", " Text style "));
    EXPECT_EQ(F2->R1->Caption(), Ui("Фоновый рисунок  ", "Built-in picture  "));
    EXPECT_EQ(F2->R2->Caption(), Ui("Пользовательский", "Your own picture"));
    EXPECT_EQ(F2->R3->Caption(), Ui(" Без фона", " No background"));
    EXPECT_EQ(F2->Gr6->Caption(), Ui(" Настройка изображения ", " Picture adjustment "));
    EXPECT_EQ(F2->Label1->Caption(), Ui("Яркость", "Brightness"));
    EXPECT_EQ(F2->Label2->Caption(), Ui("Контраст", "Contrast"));
    EXPECT_EQ(F2->Label3->Caption(), Ui("Насыщенность", "Saturation"));
    EXPECT_EQ(F2->Lab->Caption(), Ui("Рисунок 1", "Picture 1"));
    EXPECT_EQ(F2->Op->Filter(),
              Ui("Все типы изображений (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp",
                 "All pictures (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp"));
    EXPECT_EQ(F2->TrB1->Widget()->accessibleName(), Ui("Яркость", "Brightness"));
    EXPECT_EQ(F2->g2->Widget()->accessibleName(), Ui("Год: жирный", "Year: bold"));
    // The slider's caption keeps its blanks and its number in every language.
    F2->TrB->SetPosition(128);
    EXPECT_EQ(F2->GroupBox1->Caption(), Ui(" Прозрачность ( 50 % ) ", " Transparency ( 50 % ) "));

    QTimer::singleShot(0, F3, [] {
        EXPECT_EQ(F3->L->Caption().split(u'\r').constFirst(),
                  Ui("Круглые прозрачные часы", "A round, see-through clock"));
        F3->Close();
    });
    F3->ShowModal();
}

TEST_F(LanguagesTest, MessagesReadInTheLanguage)
{
    TPicture picture;
    const auto message = [&](const std::string& file) {
        try {
            picture.LoadFromFile(file);
        } catch (const Exception& error) {
            return QString::fromStdString(error.Message());
        }
        return QString();
    };
    EXPECT_EQ(message("/nonexistent/a.png"),
              Message("Unknown picture file extension (.png)", "Неизвестное расширение файла рисунка (.png)"));
    EXPECT_EQ(message(KRUGO_SOURCE_DIR "/tests/data/malformed/pictures/wrong-magic.jpg"),
              Message("The file \"" KRUGO_SOURCE_DIR "/tests/data/malformed/pictures/wrong-magic.jpg\" is not a "
                      "valid JPEG image",
                      "Файл \"" KRUGO_SOURCE_DIR "/tests/data/malformed/pictures/wrong-magic.jpg\" не является "
                      "рисунком JPEG"));
    EXPECT_EQ(Translated("SingleClock", "a clock already runs on this display; it was brought forward"),
              Message("a clock already runs on this display; it was brought forward",
                      "на этом дисплее часы уже идут; они выведены на передний план"));
    EXPECT_EQ(QCoreApplication::translate("TMonthCalendarWindow", "krugo calendar"),
              Message("krugo calendar", "календарь krugo"));
}

// A caption button's text, without the blanks at its ends that it may cut,
// fits the button's fixed size.
void ExpectButtonFits(TWinControl& control)
{
    auto& button = static_cast<QAbstractButton&>(*control.Widget());
    const QString caption = button.text();
    SCOPED_TRACE(qPrintable(caption));
    button.setText(caption.trimmed());
    EXPECT_LE(button.sizeHint().width(), control.Width());
    EXPECT_LE(button.sizeHint().height(), control.Height() + 2);
    button.setText(caption);
}

void ExpectGroupTitleFits(TGroupBox& box)
{
    auto& group = static_cast<QGroupBox&>(*box.Widget());
    SCOPED_TRACE(qPrintable(group.title()));
    // The title stands 8 pixels in from the frame's left end, as the Fusion
    // style draws it, and must end before its right end.
    EXPECT_LE(8 + QFontMetrics(group.font()).horizontalAdvance(group.title()), box.Width() - 8);
}

// A label as wide as its text, inside its parent's frame.
void ExpectLabelFits(TLabel& label, int parentWidth)
{
    SCOPED_TRACE(qPrintable(label.Caption()));
    EXPECT_GE(label.Width(), QFontMetrics(ToQFont(label.Font())).horizontalAdvance(label.Caption()));
    EXPECT_LE(label.Left() + label.Width(), parentWidth);
}

TEST_F(LanguagesTest, EveryCaptionIsWholeInTheFixedLayout)
{
    ShowDialog([&] {
        for (TWinControl* control : std::initializer_list<TWinControl*>{F2->SpeedButton1.get(), F2->SpeedButton2.get(),
                                                                        F2->R1.get(), F2->R2.get(), F2->R3.get()})
            ExpectButtonFits(*control);
        for (TGroupBox* box : {F2->GroupBox1.get(), F2->GroupBox2.get(), F2->GroupBox3.get(), F2->Gr6.get()})
            ExpectGroupTitleFits(*box);
        // The box's title at its widest, 90 %.
        F2->TrB->SetPosition(230);
        ExpectGroupTitleFits(*F2->GroupBox1);
        for (TLabel* label : {F2->Label1.get(), F2->Label2.get(), F2->Label3.get()})
            ExpectLabelFits(*label, F2->Gr6->Width() - 2);
        ExpectLabelFits(*F2->Lab, F2->GroupBox5->Width() - 2);
        // The picture's name at its widest, inside its frame Shape2.
        F2->Up->SetPosition(20);
        F2->UpClick(nullptr, btNext);
        EXPECT_LE(F2->Lab->Left() + F2->Lab->Width(), F2->Shape2->Left() + F2->Shape2->Width() - 1);
        // Each tab as wide as its caption asks, and the tabs within the dialog.
        QTabBar& tabs = *static_cast<QTabWidget&>(*F2->PageControl1->Widget()).tabBar();
        for (int tab = 0; tab < tabs.count(); ++tab) {
            SCOPED_TRACE(qPrintable(tabs.tabText(tab)));
            EXPECT_GE(tabs.tabRect(tab).width(), QFontMetrics(tabs.font()).horizontalAdvance(tabs.tabText(tab)) + 8);
            EXPECT_LE(tabs.tabRect(tab).right(), F2->PageControl1->Width());
        }
    });

    // The menu sizes itself: each item has room for its text beside the icon bar.
    F1->Pop->Popup(100, 80);
    ASSERT_TRUE(F1->Pop->Window());
    QMenu& menu = *F1->Pop->Window();
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(qPrintable(action->text()));
        EXPECT_LE(QFontMetrics(menu.font()).horizontalAdvance(action->text()) + 24,
                  menu.actionGeometry(action).width());
    }
    menu.close();

    // The about box's text, sized as shown, inside the frame's inner area
    // (2..214, 2..128).
    QTimer::singleShot(0, F3, [] {
        EXPECT_EQ(F3->L->Caption().count(u'\r'), 5);
        EXPECT_LE(F3->L->Left() + F3->L->Width(), 215);
        EXPECT_LE(F3->L->Top() + F3->L->Height(), 129);
        F3->Close();
    });
    F3->ShowModal();
}

} // namespace
