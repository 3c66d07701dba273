// The page " Фон " driven through its real widgets on the offscreen platform,
// judged by what the clock window shows of its background on the disc.
#include "clock_window/TF1.h"
#include "platform/forms/stdctrls/TOpenDialog.h"
#include "platform/system/SettingsPath.h"
#include "resources/Art.h"
#include "settings_dialog/TF2.h"
#include "settings_store/TIniFile.h"
#include "tests/clock_window/ClockFixture.h"
#include "tests/support/ControlWidgets.h"
#include "tests/support/HostilePaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>

namespace {

// Parts of the disc where the clock shows nothing but its background: clear
// of the date labels, the time and the seconds ring.
constexpr std::array<TRect, 3> Probes{{{15, 60, 33, 115}, {40, 102, 130, 116}, {60, 138, 110, 150}}};
// fon sits at (-4, -5) on the clock window.
constexpr int FonLeft = -4;
// Clock pixel (x, y) therefore lies over fon's pixel (x + 4, y + 5): the first corner of the
// probes, (15, 60), reads (19, 65). The three probes hold 990 + 1260 + 600 = 2850 pixels, against
// which the thresholds of 1000 and 2000 in the tests are to be read.
constexpr int FonTop = -5;

QRgb Rgb(QRgb pixel)
{
    return pixel & 0xFFFFFF;
}

// A built-in picture drawn on a white field of fon's size, as R1 and the
// up-down draw it.
TBitmap BuiltIn(int index)
{
    TBitmap field(192, 190, pf24bit);
    // The pictures come from F2's ImL, so StartUp must have created F2 before this is called.
    F2->ImL->Draw(field.Canvas(), 0, 0, index);
    return field;
}

// A picture as fon shows it with these adjustments.
QImage Adjusted(const TBitmap& picture, int brightness, int contrast = 0, int saturation = 0)
{
    // The expected picture is made by a TOrImage of its own. A comparison with it therefore checks
    // which picture and which values reached the clock, not the arithmetic of the adjustments.
    TOrImage reference;
    TPicture original;
    original.SetGraphic(&picture);
    reference.SetPictureOriginal(&original);
    reference.SetPicBrightness(brightness);
    reference.SetPicContrast(contrast);
    reference.SetPicSaturation(saturation);
    return reference.Picture().Bitmap().Image().convertToFormat(QImage::Format_RGB32);
}

QImage Plain(const TBitmap& picture)
{
    return Adjusted(picture, 0);
}

QImage DesignedPicture()
{
    return ArtImage(ArtPicture::fon).convertToFormat(QImage::Format_RGB32);
}

QAbstractButton& Widget(TWinControl& control)
{
    // The cast is unchecked: pass only controls whose widget is a Qt button, such as the radio
    // buttons R1 to R3 and Sp.
    return *static_cast<QAbstractButton*>(control.Widget());
}

QFileDialog* ShownOpenDialog()
{
    // Hidden dialogs are skipped, so ChooseWithSp can use this both to wait for the dialog and to
    // see whether it has closed.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(TOpenDialog::DialogObjectName) && widget->isVisible())
            return qobject_cast<QFileDialog*>(widget);
    return nullptr;
}

class BackgroundPageTest : public ClockFixture {
protected:
    void Store(const std::function<void(TIniFile&)>& write)
    {
        // Call this before StartUp, since the saved values take effect while the forms are
        // created. The TIniFile is gone again when Store returns.
        TIniFile ini(SettingsFilePath());
        write(ini);
    }

    void StartUp()
    {
        StartUpAt(At("2024-03-05T10:20:30"));
        ASSERT_NE(F2, nullptr);
        F2->PageControl1->SetActivePage(F2->TabSheet2.get());
        F2->Show();
    }

    // grab() renders the window with its child widgets, so nothing is read from a screen. The
    // fixed 32-bit format lets its pixels be compared directly with the expected pictures.
    static QImage Clock() { return F1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Probe pixels of the clock that do not show this picture of fon. Where
    // the picture has the colour of its bottom-left pixel, fon paints nothing.
    static int Mismatches(const QImage& fonPicture)
    {
        const QImage clock = Clock();
        const QRgb key = Rgb(fonPicture.pixel(0, fonPicture.height() - 1));
        int n = 0;
        for (const TRect& r : Probes)
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x) {
                    // The probes reach as far right as x = 129 and as far down as y = 149, so
                    // fonPicture must be at least 134 pixels wide and 155 high.
                    const QRgb expected = Rgb(fonPicture.pixel(x - FonLeft, y - FonTop));
                    // A probe pixel where the picture has the key colour adds nothing, whatever
                    // the clock shows there. Zero therefore means that no painted pixel is wrong;
                    // a picture of a single colour would give zero against any clock.
                    n += expected != key && Rgb(clock.pixel(x, y)) != expected;
                }
        return n;
    }

    // Probe pixels that differ between two pictures of the clock.
    static int Differences(const QImage& a, const QImage& b)
    {
        // Unlike Mismatches, this makes no exception for the key colour, so it also notices a
        // change where fon paints nothing.
        int n = 0;
        for (const TRect& r : Probes)
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x)
                    n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    static void Click(TWinControl& control) { QTest::mouseClick(&Widget(control), Qt::LeftButton); }

    // Chooses a file in the open dialog that "..." shows; returns the filter
    // the dialog offered.
    QString ChooseWithSp(const QString& path)
    {
        // The dialog opens on the file, as on the one chosen last.
        F2->Op->SetFileName(path);
        QString filter;
        QTimer::singleShot(0, [&] {
            QElapsedTimer waited;
            waited.start();
            while (!ShownOpenDialog() && waited.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QFileDialog* dialog = ShownOpenDialog();
            if (!dialog)
                return;
            filter = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            QTest::mouseClick(
                dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open),
                Qt::LeftButton);
            if (ShownOpenDialog())
                dialog->reject();
        });
        QTest::mouseClick(&Widget(*F2->Sp), Qt::LeftButton);
        return filter;
    }

    // A picture of 800 x 600 whose every pixel tells where it is, with a
    // block in the bottom-left pixel's colour at fon's (20, 80) to (40, 100).
    QString UserPicture(const QString& name = QStringLiteral("user.bmp"))
    {
        QImage picture(800, 600, QImage::Format_RGB888);
        // Red and green repeat after 256 pixels, and blue tells the repetitions apart: pixel (300,
        // 520) becomes (44, 8, 100 + 40 + 20) = (44, 8, 160). Blue runs from 100 to 240, so
        // KeyColour with its blue of 3 cannot occur by chance.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, 100 + x / 256 * 40 + y / 256 * 10));
        for (int y = 80; y < 100; ++y)
            for (int x = 20; x < 40; ++x)
                picture.setPixel(x, y, KeyColour);
        // The bottom-left pixel decides which colour is transparent, so this one pixel makes the
        // block above transparent.
        picture.setPixel(0, 599, KeyColour);
        const QString path = QDir(FFolder.path()).absoluteFilePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // BMP keeps the exact colours; JPEG compression would alter them and break the comparisons
        // pixel by pixel.
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }

    static constexpr QRgb KeyColour = qRgb(1, 2, 3);
    QTemporaryDir FFolder;
};

bool Overlap(const TControl& a, const TControl& b)
{
    return !IntersectRect(a.BoundsRect(), b.BoundsRect()).IsEmpty();
}

// Whether a lies wholly above b, as a reader meets it first.
bool Above(const TControl& a, const TControl& b)
{
    return a.BoundsRect().Bottom <= b.BoundsRect().Top;
}

// The page as a user reads it, not its numbers: every control in its own
// container and wholly inside it; the three choices down the page, each of
// the first two standing in its group's caption; within a group, the rows
// top to bottom and the controls of a row side by side without covering
// each other.
TEST_F(BackgroundPageTest, PageLaysOutItsControlsAsAUserReadsThem)
{
    StartUp();
    TWinControl* page = F2->TabSheet2.get();
    TGroupBox* builtIn = F2->GroupBox5.get();
    TGroupBox* user = F2->GroupBox4.get();
    TGroupBox* adjust = F2->Gr6.get();
    const std::array<std::pair<TControl*, TWinControl*>, 17> placed{{
        {F2->R1.get(), page},
        {builtIn, page},
        {F2->R2.get(), page},
        {user, page},
        {adjust, page},
        {F2->R3.get(), page},
        {F2->Shape2.get(), builtIn},
        {F2->Lab.get(), builtIn},
        {F2->Up.get(), builtIn},
        {F2->e.get(), user},
        {F2->Sp.get(), user},
        {F2->Label1.get(), adjust},
        {F2->TrB1.get(), adjust},
        {F2->Label2.get(), adjust},
        {F2->TrB2.get(), adjust},
        {F2->Label3.get(), adjust},
        {F2->TrB3.get(), adjust},
    }};
    for (const auto& [control, parent] : placed) {
        SCOPED_TRACE(control->Name());
        EXPECT_EQ(control->Parent(), parent);
        const TRect r = control->BoundsRect();
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_EQ(IntersectRect(r, parent->ClientRect()), r) << "outside " << parent->Name();
    }
    // The three choices, their groups and the last choice, top to bottom.
    EXPECT_TRUE(Above(*builtIn, *user));
    EXPECT_TRUE(Above(*user, *adjust));
    EXPECT_TRUE(Above(*adjust, *F2->R3));
    for (const auto& [radio, group] : {std::pair<TControl*, TControl*>{F2->R1.get(), builtIn}, {F2->R2.get(), user}}) {
        SCOPED_TRACE(radio->Name());
        const TRect r = radio->BoundsRect();
        const TRect g = group->BoundsRect();
        EXPECT_TRUE(r.Top < g.Top && g.Top < r.Bottom) << "not on the group's top edge";
        EXPECT_TRUE(g.Left < r.Left && r.Right < g.Right) << "not within the group's width";
    }
    // The picture's name in its frame, the arrows beside it.
    EXPECT_EQ(IntersectRect(F2->Lab->BoundsRect(), F2->Shape2->BoundsRect()), F2->Lab->BoundsRect());
    EXPECT_FALSE(Overlap(*F2->Lab, *F2->Up));
    EXPECT_LT(F2->Lab->BoundsRect().Right, F2->Up->BoundsRect().Left);
    // The path, then "..." on the same row.
    EXPECT_FALSE(Overlap(*F2->e, *F2->Sp));
    EXPECT_LE(F2->e->BoundsRect().Right, F2->Sp->BoundsRect().Left);
    EXPECT_TRUE(F2->e->Top() < F2->Sp->BoundsRect().Bottom && F2->Sp->Top() < F2->e->BoundsRect().Bottom);
    // Each adjustment's name over its bar (a name may reach into the bar
    // above), the bars one below the other.
    const std::array<TControl*, 6> rows{F2->Label1.get(), F2->TrB1.get(),   F2->Label2.get(),
                                        F2->TrB2.get(),   F2->Label3.get(), F2->TrB3.get()};
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1]->Top(), rows[i]->Top()) << rows[i]->Name();
    EXPECT_TRUE(Above(*F2->TrB1, *F2->TrB2) && Above(*F2->TrB2, *F2->TrB3));

    for (TControl* control :
         std::initializer_list<TControl*>{F2->R1.get(), builtIn, F2->Shape2.get(), F2->Up.get(), F2->R2.get(), user,
                                          adjust, F2->TrB1.get(), F2->TrB2.get(), F2->TrB3.get(), F2->R3.get(),
                                          F2->Lab.get(), F2->Label1.get(), F2->Label2.get(), F2->Label3.get(), page})
        EXPECT_TRUE(control->Enabled()) << control->Name();
    EXPECT_FALSE(F2->e->Enabled());
    EXPECT_FALSE(F2->Sp->Enabled());
    EXPECT_TRUE(F2->R1->Checked());
    EXPECT_FALSE(F2->R2->Checked());
    EXPECT_FALSE(F2->R3->Checked());
    EXPECT_EQ(F2->R1->Caption(), "Фоновый рисунок  ");
    EXPECT_EQ(F2->R2->Caption(), "Пользовательский");
    EXPECT_EQ(F2->R3->Caption(), " Без фона");
    EXPECT_EQ(F2->R1->Font().Color(), clBlue);
    EXPECT_EQ(F2->R2->Font().Color(), clBlue);
    EXPECT_EQ(F2->GroupBox5->Caption(), "         ");
    EXPECT_EQ(F2->GroupBox4->Caption(), "         ");
    EXPECT_EQ(F2->Gr6->Caption(), " Настройка изображения ");
    EXPECT_EQ(F2->Shape2->Pen().Color(), TColor(12615808));
    EXPECT_EQ(F2->Shape2->Brush().Style(), bsClear);
    EXPECT_EQ(F2->Lab->Caption(), "Рисунок 1");
    EXPECT_EQ(F2->Lab->Font().Name(), "Courier New");
    EXPECT_EQ(F2->Lab->Font().Height(), -16);
    EXPECT_EQ(F2->Lab->Font().Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ((std::array{F2->Label1->Caption(), F2->Label2->Caption(), F2->Label3->Caption()}),
              (std::array<QString, 3>{"Яркость", "Контраст", "Насыщенность"}));
    EXPECT_EQ(F2->Label3->Font().Height(), -11);
    EXPECT_EQ(F2->Up->Min(), 0);
    EXPECT_EQ(F2->Up->Max(), 20);
    for (TTrackBar* bar : {F2->TrB1.get(), F2->TrB2.get(), F2->TrB3.get()}) {
        EXPECT_EQ(bar->Min(), -255);
        EXPECT_EQ(bar->Max(), 255);
        EXPECT_EQ(bar->Frequency(), 10);
        EXPECT_EQ(bar->ThumbLength(), 15);
        EXPECT_EQ(bar->Position(), 0);
    }
    EXPECT_TRUE(F2->e->ReadOnly());
    EXPECT_EQ(F2->Sp->Caption(), "...");
    EXPECT_EQ(F2->Op->Filter(), "Все типы изображений (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp");
    // Without settings the clock shows the designed picture, built-in picture 0.
    EXPECT_EQ(Mismatches(DesignedPicture()), 0);
    EXPECT_EQ(Mismatches(Plain(BuiltIn(0))), 0);
    EXPECT_GT(Mismatches(Plain(BuiltIn(1))), 1000);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_F(BackgroundPageTest, UpDownArrowsChooseTheBuiltInPictureAndStopAtTheEnds)
{
    StartUp();
    QToolButton* up = Arrow(*F2->Up, Qt::UpArrow);
    QToolButton* down = Arrow(*F2->Up, Qt::DownArrow);
    ASSERT_TRUE(up && down);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    // Lab shows the position plus one: three clicks take Up from 0 to 3, hence "Рисунок 4".
    EXPECT_EQ(F2->Lab->Caption(), "Рисунок 4");
    EXPECT_EQ(Mismatches(Plain(BuiltIn(3))), 0);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(F2->Lab->Caption(), "Рисунок 3");
    EXPECT_EQ(Mismatches(Plain(BuiltIn(2))), 0);

    // Down from 0 and up from 20 change nothing.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(F2->Lab->Caption(), "Рисунок 1");
    EXPECT_EQ(Mismatches(Plain(BuiltIn(0))), 0);
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(F2->Lab->Caption(), "Рисунок 21");
    const QImage at20 = Clock();
    EXPECT_EQ(Mismatches(Plain(BuiltIn(20))), 0);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(F2->Up->Position(), 20);
    EXPECT_EQ(F2->Lab->Caption(), "Рисунок 21");
    EXPECT_EQ(Differences(Clock(), at20), 0);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_F(BackgroundPageTest, SavedNomerOutsideTheListDrawsNothingAndTheArrowComesBack)
{
    // The saved value is beyond Up's maximum of 20. Lab still counts from it, 25 + 1 = 26, while
    // the clock keeps the designed picture.
    Store([](TIniFile& ini) { ini.WriteInteger("Fon", "Nomer", 25); });
    StartUp();
    EXPECT_EQ(F2->Lab->Caption(), "Рисунок 26");
    EXPECT_EQ(Mismatches(DesignedPicture()), 0);
    // A click on the up arrow lowers the choice here: the result is held to the maximum of 20, so
    // picture 20 is drawn and Lab shows 21.
    QTest::mouseClick(Arrow(*F2->Up, Qt::UpArrow), Qt::LeftButton);
    EXPECT_EQ(F2->Lab->Caption(), "Рисунок 21");
    EXPECT_EQ(Mismatches(Plain(BuiltIn(20))), 0);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

// Saved choices that leave the clock with its designed picture, as the
// saved adjustments make it; Lab still follows "Nomer".
TEST_F(BackgroundPageTest, SavedChoiceWithoutPictureKeepsTheDesignedPictureAdjusted)
{
    struct Case {
        const char* Name;
        bool Radio1, Radio2;
        bool UserControls;
    };
    for (const Case& c :
         {Case{"Radio_2 with an empty path", false, true, true}, Case{"every radio key false", false, false, true}}) {
        SCOPED_TRACE(c.Name);
        Store([&](TIniFile& ini) {
            ini.WriteBool("Fon", "Radio_1", c.Radio1);
            ini.WriteBool("Fon", "Radio_2", c.Radio2);
            ini.WriteBool("Fon", "Radio_3", false);
            ini.WriteInteger("Fon", "Nomer", 4);
            ini.WriteInteger("Fon", "Яркость", 60);
            ini.WriteInteger("Fon", "Насыщенность", -100);
        });
        StartUp();
        EXPECT_EQ(F2->R1->Checked(), c.Radio1);
        EXPECT_EQ(F2->R2->Checked(), c.Radio2);
        EXPECT_FALSE(F2->R3->Checked());
        EXPECT_EQ(F2->Lab->Caption(), "Рисунок 5");
        TBitmap designed;
        designed.SetImage(ArtImage(ArtPicture::fon), pf24bit);
        EXPECT_EQ(Mismatches(Adjusted(designed, 60, 0, -100)), 0);
        EXPECT_EQ(F2->e->Enabled(), c.Radio2);
        EXPECT_EQ(F2->Sp->Enabled(), c.Radio2);
        EXPECT_TRUE(F2->TrB1->Enabled());
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
    }
}

TEST_F(BackgroundPageTest, NoBackgroundThenBuiltInMakesTheSlidersUsableAndShowsTheirValues)
{
    Store([](TIniFile& ini) {
        ini.WriteBool("Fon", "Radio_1", false);
        ini.WriteBool("Fon", "Radio_3", true);
        ini.WriteInteger("Fon", "Яркость", 80);
    });
    StartUp();
    const QImage withBackground = Clock();
    EXPECT_TRUE(F2->R3->Checked());
    EXPECT_FALSE(F1->fon->Visible());
    for (TControl* control : std::array<TControl*, 8>{F2->TrB1.get(), F2->TrB2.get(), F2->TrB3.get(), F2->Gr6.get(),
                                                      F2->Lab.get(), F2->Up.get(), F2->e.get(), F2->Sp.get()})
        EXPECT_FALSE(control->Enabled()) << control->Name();
    TBitmap designed;
    designed.SetImage(ArtImage(ArtPicture::fon), pf24bit);
    EXPECT_GT(Mismatches(Adjusted(designed, 80)), 1000);

    Click(*F2->R1);
    EXPECT_TRUE(F1->fon->Visible());
    for (TControl* control : std::array<TControl*, 6>{F2->TrB1.get(), F2->TrB2.get(), F2->TrB3.get(), F2->Gr6.get(),
                                                      F2->Lab.get(), F2->Up.get()})
        EXPECT_TRUE(control->Enabled()) << control->Name();
    EXPECT_FALSE(F2->e->Enabled());
    EXPECT_EQ(Mismatches(Adjusted(BuiltIn(0), 80)), 0);
    EXPECT_GT(Differences(Clock(), withBackground), 1000);

    // The slider, dragged by the user, acts on the clock at once.
    QSlider& slider = SliderOf(*F2->TrB1);
    const QPoint grip = HandleRect(slider).center();
    QTest::mousePress(&slider, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&slider, grip - QPoint(60, 0));
    EXPECT_LT(F2->TrB1->Position(), 80);
    EXPECT_EQ(Mismatches(Adjusted(BuiltIn(0), F2->TrB1->Position())), 0);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, grip - QPoint(60, 0));
    EXPECT_EQ(F1->fon->PicBrightness(), F2->TrB1->Position());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_F(BackgroundPageTest, UserPictureShowsUnscaledFromTheCornerWithoutItsBottomLeftColour)
{
    const QString path = UserPicture();
    StartUp();
    // Hiding fon for one capture shows what lies beneath it, which is what the clock has to show
    // wherever the user's picture is transparent. fon must be visible again before the test goes
    // on.
    const QImage clockWithoutFon = [] {
        F1->fon->SetVisible(false);
        QImage image = Clock();
        F1->fon->SetVisible(true);
        return image;
    }();
    Click(*F2->R2);
    EXPECT_TRUE(F2->Sp->Enabled());
    EXPECT_FALSE(F2->Up->Enabled());
    EXPECT_EQ(ChooseWithSp(path), "Все типы изображений (*.jpg;*.jpeg;*.bmp;)");
    EXPECT_EQ(F2->e->Text(), path);

    const QImage clock = Clock();
    int shownAsIs = 0;
    int keyedOut = 0;
    int wrong = 0;
    for (const TRect& r : Probes)
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const int fx = x - FonLeft;
                const int fy = y - FonTop;
                const bool key = fx >= 20 && fx < 40 && fy >= 80 && fy < 100;
                // In the probes fx and fy stay below 256, so UserPicture's formula reduces to red
                // fx, green fy and blue 100.
                const QRgb expected = key ? clockWithoutFon.pixel(x, y) : qRgb(fx, fy, 100);
                (Rgb(clock.pixel(x, y)) == Rgb(expected) ? (key ? keyedOut : shownAsIs) : wrong)++;
            }
    EXPECT_EQ(wrong, 0);
    // The block covers fon's columns 20 to 39, which are clock columns 16 to 35. The first probe
    // ends at column 32, so 17 columns remain; the block's rows, 75 to 94 on the clock, lie wholly
    // inside it.
    EXPECT_EQ(keyedOut, 17 * 20); // the block's part in the first probe
    // Without the 340 keyed pixels, 2850 - 340 = 2510 are left for the picture itself.
    EXPECT_GT(shownAsIs, 2000);

    // R1 discards it: the built-in picture on a fresh white field.
    Click(*F2->R1);
    EXPECT_EQ(Mismatches(Plain(BuiltIn(0))), 0);
    EXPECT_EQ(F1->fon->PictureOriginal().Width(), 192);
    EXPECT_EQ(F1->fon->PictureOriginal().Height(), 190);
    // R2 loads it again from e.
    Click(*F2->R2);
    EXPECT_EQ(Rgb(Clock().pixel(50, 105)), Rgb(qRgb(54, 110, 100)));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_F(BackgroundPageTest, PictureThatCannotBeLoadedShowsTheErrorAndTheClockKeepsItsPicture)
{
    StartUp();
    Click(*F2->R2);
    const QImage before = Clock();
    const QString samples = QStringLiteral(KRUGO_SOURCE_DIR "/tests/data/malformed/pictures/");
    struct Case {
        const char* File;
        const char* Message;
    };
    for (const Case& c :
         {Case{"wrong-magic.bmp", "not a valid bitmap"}, Case{"truncated.bmp", "incomplete"},
          Case{"truncated.jpg", "incomplete"}, Case{"wrong-magic.jpg", "not a valid JPEG image"},
          Case{"huge.jpg", "too large"}, Case{"cut-with-end.jpg", "incomplete"}, Case{"bomb.jpg", "incomplete"}}) {
        SCOPED_TRACE(c.File);
        Shown.clear();
        ChooseWithSp(samples + QString::fromLatin1(c.File));
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].contains(QString::fromLatin1(c.Message))) << Shown[0].toStdString();
        EXPECT_EQ(F2->e->Text(), samples + QString::fromLatin1(c.File));
        EXPECT_EQ(Differences(Clock(), before), 0);
    }
}

TEST_F(BackgroundPageTest, SavedPictureThatCannotBeLoadedStopsTheCreationAndKeepsTheDesignedPicture)
{
    // A FIFO would block the start for ever, /dev/zero fill the memory.
    for (const char* name : {"missing.jpg", "picture.png", "fifo.jpg", "zero.bmp"}) {
        SCOPED_TRACE(name);
        const TWatchdog watchdog(name);
        const QString path = QDir(FFolder.path()).absoluteFilePath(QString::fromLatin1(name));
        // This file is an intact PNG, so the error comes from its format and not from damage.
        // "missing.jpg" has no branch here because it must not exist.
        if (QString::fromLatin1(name).endsWith(".png")) {
            ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB888).save(path, "PNG"));
        }
        if (QString::fromLatin1(name) == "fifo.jpg") {
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        if (QString::fromLatin1(name) == "zero.bmp") {
            ASSERT_TRUE(QFile::link("/dev/zero", path));
        }
        Store([&](TIniFile& ini) {
            ini.WriteBool("Fon", "Radio_2", true);
            ini.WriteString("Fon", "Path", path);
            ini.WriteInteger("Fon", "Nomer", 6);
        });
        Shown.clear();
        StartUp();
        ASSERT_EQ(Shown.size(), 1);
        // The rest of the creation was skipped.
        EXPECT_EQ(F2->Lab->Caption(), "Рисунок 1");
        EXPECT_EQ(Mismatches(DesignedPicture()), 0);
        // Choosing it again shows the error again.
        Click(*F2->R1);
        Click(*F2->R2);
        EXPECT_EQ(Shown.size(), 2);
        // The click on R1 drew built-in picture 6, so the saved "Nomer" had been taken over
        // although Lab stayed at "Рисунок 1". The failed load after R2 then leaves that picture in
        // place.
        EXPECT_EQ(Mismatches(Plain(BuiltIn(6))), 0);
    }
}

TEST_F(BackgroundPageTest, PathThatTheSettingsFileCannotGiveBackIsRefusedBeforeAnythingChanges)
{
    // 2048 characters in all: eight folders of 220 letters and the file,
    // whose name takes what the test's folder leaves.
    QString deep;
    for (int i = 0; i < 8; ++i)
        deep += QString(220, QChar(u'a' + i)) + u'/';
    const QString folder = QDir(FFolder.path()).absolutePath() + u'/';
    deep += QString(2048 - folder.size() - deep.size() - 4, u'f') + QStringLiteral(".bmp");
    struct TRow {
        QString Name;
        const char* Says;
    };
    const std::array rows{
        TRow{QStringLiteral("图片/user.bmp"), "Windows-1251"},
        TRow{QStringLiteral("two\nlines/user.bmp"), "перевод строки"},
        TRow{QStringLiteral("cr\r/user.bmp"), "перевод строки"},
        TRow{deep, "длиной 2048 знаков длиннее 2047"},
        TRow{QStringLiteral("user.bmp "), "кончается пробелом"},
    };
    StartUp();
    Click(*F2->R2);
    const QImage before = Clock();
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Says);
        const QString path = UserPicture(row.Name);
        ASSERT_TRUE(QFileInfo::exists(path));
        Shown.clear();
        ChooseWithSp(path);
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].contains(QString::fromUtf8(row.Says))) << Shown[0].toStdString();
        EXPECT_EQ(F2->e->Text(), "");
        EXPECT_EQ(Differences(Clock(), before), 0);
    }

    // A Cyrillic folder name is fine, and so is the longest path the file holds.
    for (const QString& name : {QStringLiteral("Рисунки/user.bmp"), deep.sliced(1)}) {
        Shown.clear();
        const QString path = UserPicture(name);
        ChooseWithSp(path);
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
        EXPECT_EQ(F2->e->Text(), path);
        EXPECT_EQ(Rgb(Clock().pixel(50, 105)), Rgb(qRgb(54, 110, 100)));
    }
}
}
