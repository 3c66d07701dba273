// Working the clock window on the offscreen platform: the frame's menu and
// its items, stay-on-top, the dialogs it opens, and the closing that stores
// the window's position.
#include "tests/clock_window/ClockFixture.h"

#include "about_box/TF3.h"
#include "platform/system/SettingsPath.h"
#include "settings_dialog/TF2.h"
#include "tests/platform/forms/RunEvents.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty array, just like an empty file, so a comparison
// with the expected bytes fails in both cases instead of stopping the test.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder is made first because QFile does not create missing folders. Without QIODevice::Text
// the bytes go out as given, so the line ends stay CRLF. A failed ASSERT_TRUE returns from this
// helper only; the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The helpers are public, not protected, because the lambdas in ClosingTest::Ways call Choose
// through a reference from outside the class.
class InteractionTest : public ClockFixture {
public:
    // May be called twice in one test: the second call stands for the next start of the program.
    // It waits for exposure because the tests go on to click the window and to look at its native
    // handle.
    void StartShown()
    {
        StartUpAt(At("2026-12-21T10:20:05"));
        F1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(F1));
    }

    QMenu* OpenMenu() const { return F1->Pop->Window(); }
    bool MenuOpen() const { return OpenMenu() && OpenMenu()->isVisible(); }

    // The point is in the window's client coordinates. The events that the click posted are run
    // before returning, so MenuOpen can be asked right after.
    void RightClick(QPoint at)
    {
        QTest::mouseClick(F1, Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Opens the menu on the disc and chooses the entry at this index (the
    // separator counts but is passed over by the keys); the item's handler
    // runs before this returns.
    void Choose(int index)
    {
        RightClick(QPoint(120, 140));
        ASSERT_TRUE(MenuOpen());
        // The keys skip the separator at index 3, so an entry after it needs one press less: index
        // 2 takes three Downs, index 4 takes four, not five.
        QMenu* menu = OpenMenu();
        // The first Down selects the first entry.
        for (int i = 0; i <= (index > 3 ? index - 1 : index); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        // A handler that opens a modal dialog keeps Choose from returning until that dialog
        // closes, so whatever must happen meanwhile has to be scheduled before the call.
        ASSERT_TRUE(RunEventsUntil([menu] { return !menu->isVisible(); }));
        QCoreApplication::processEvents();
    }

    // The lock file beside the settings file, made a folder: every write of
    // the file is refused, also for root, and the file stays as it was.
    QString RefuseWrites()
    {
        const QString lock = QFileInfo(SettingsFilePath()).path() + QStringLiteral("/.krugo.ini.lock");
        QDir().mkpath(lock);
        return lock;
    }
};

TEST_F(InteractionTest, TheFramesMenuHoldsTheFiveItemsInOrderWithStayOnTopUnticked)
{
    StartShown();
    struct TRow {
        const char* Name;
        const char* Caption;
        bool AutoCheck;
        bool HasHandler;
    };
    const std::vector<TRow> rows{
        {"N1", "Настройки", false, true}, {"N2", "Поверх всех окон", true, true}, {"N5", "О программе", false, true},
        {"N3", "-", false, false},        {"N4", "Закрыть", false, true},
    };
    // Fatal, because the loop below indexes rows by the menu's own count and would run past their
    // end on a longer menu.
    ASSERT_EQ(F1->Pop->Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < F1->Pop->Count(); ++i) {
        const TMenuItem& item = *F1->Pop->Items(i);
        EXPECT_EQ(item.Name(), rows[i].Name);
        EXPECT_EQ(item.Caption(), QString::fromUtf8(rows[i].Caption));
        EXPECT_EQ(item.AutoCheck(), rows[i].AutoCheck) << rows[i].Name;
        EXPECT_EQ(static_cast<bool>(item.OnClick), rows[i].HasHandler) << rows[i].Name;
        EXPECT_FALSE(item.Checked()) << rows[i].Name;
    }
    EXPECT_EQ(F1->kant->PopupMenu(), F1->Pop.get());
    EXPECT_EQ(F1->FormStyle(), fsNormal);

    RightClick(QPoint(120, 140));
    ASSERT_TRUE(MenuOpen());
    const QList<QAction*> entries = OpenMenu()->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_TRUE(entries[1]->isCheckable());
    EXPECT_FALSE(entries[1]->isChecked());
    EXPECT_TRUE(entries[3]->isSeparator());
    // At the pointer.
    EXPECT_LE((OpenMenu()->pos() - F1->mapToGlobal(QPoint(120, 140))).manhattanLength(), 2);
    OpenMenu()->hide();
}

TEST_F(InteractionTest, TheMenuOpensFromTheDiscButNotFromTheMarkerOrTheDayNumber)
{
    StartShown();
    struct TCase {
        QPoint At;
        bool Opens;
        const char* What;
    };
    const QPoint dayNumber(F1->chis->Left() + F1->chis->Width() / 2, F1->chis->Top() + F1->chis->Height() / 2);
    for (const TCase c : {TCase{{85, 10}, false, "marker"}, TCase{dayNumber, false, "day number"},
                          TCase{{120, 140}, true, "disc"}, TCase{{3, 3}, true, "corner, which only X cuts away"}}) {
        RightClick(c.At);
        EXPECT_EQ(MenuOpen(), c.Opens) << c.What;
        if (MenuOpen())
            OpenMenu()->hide();
    }
}

TEST_F(InteractionTest, ARightClickWithTheMouseMovedBetweenPressAndReleaseOpensTheMenu)
{
    StartShown();
    // Every motion over the frame releases the mouse capture; the release
    // still reaches the frame under the pointer.
    QTest::mousePress(F1, Qt::RightButton, {}, QPoint(120, 140));
    QMouseEvent move(QEvent::MouseMove, QPointF(122, 141), F1->mapToGlobal(QPointF(122, 141)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(F1, &move);
    QTest::mouseRelease(F1, Qt::RightButton, {}, QPoint(122, 141));
    QCoreApplication::processEvents();
    EXPECT_TRUE(MenuOpen());
}

TEST_F(InteractionTest, StayOnTopFollowsTheTickAndKeepsTheWindowAsItWas)
{
    StartShown();
    F1->SetLeft(230);
    F1->SetTop(140);
    F1->SetAlphaBlendValue(180);
    const QRegion shape = F1->WindowShape();
    // Kept from before the first toggle: the comparison in the loop is there to show a native
    // window that was replaced when the flag changed.
    QWindow* native = F1->windowHandle();
    // The start is unticked, so the first choice ticks the item; the three passes cover on, off
    // and on again.
    for (const bool on : {true, false, true}) {
        Choose(1);
        EXPECT_EQ(F1->N2->Checked(), on);
        EXPECT_EQ(F1->FormStyle(), on ? fsStayOnTop : fsNormal);
        EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        // The same native window, shown, in its place, shaped, translucent, frameless.
        EXPECT_EQ(F1->windowHandle(), native);
        EXPECT_TRUE(F1->isVisible());
        EXPECT_EQ(F1->pos(), QPoint(230, 140));
        EXPECT_EQ(F1->WindowShape(), shape);
        EXPECT_NEAR(F1->windowOpacity(), 180 / 255.0, 1e-9);
        EXPECT_TRUE(native->flags().testFlag(Qt::FramelessWindowHint));
    }
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();

    // Not stored: the next start is unticked, with normal stacking.
    StartShown();
    EXPECT_FALSE(F1->N2->Checked());
    EXPECT_EQ(F1->FormStyle(), fsNormal);
}

TEST_F(InteractionTest, SettingsAndAboutOpenModallyAboveTheClockWhichGoesOnTicking)
{
    StartShown();
    Choose(1); // on top: the dialogs must still open above the clock
    // With a tick every 20 ms there is time for about fifteen before the 300 ms shot below fires,
    // so the test need not wait for a whole second.
    F1->T2->SetInterval(20);
    struct TCase {
        int Index;
        TForm* Dialog;
    };
    for (const TCase c : {TCase{0, F2}, TCase{2, F3}}) {
        bool seen = false;
        // The rectangle is the 95 by 31 box of the time picture at (34, 69). It is copied before
        // the new reading is set, so that it keeps the old time.
        const QImage before = F1->ComposedImage().copy(34, 69, 95, 31);
        SetReadings({At("2026-12-21T11:47:06")});
        // Armed before Choose because Choose does not return while the dialog is open; the shot
        // runs inside the dialog's own event loop and closes it. The locals captured by reference
        // are still alive then.
        QTimer::singleShot(300, c.Dialog, [&] {
            seen = true;
            EXPECT_TRUE(c.Dialog->isVisible());
            EXPECT_EQ(c.Dialog->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(c.Dialog->windowHandle()->transientParent(), F1->windowHandle());
            EXPECT_NE(F1->ComposedImage().copy(34, 69, 95, 31), before) << "the time stood still";
            c.Dialog->Close();
        });
        Choose(c.Index);
        EXPECT_TRUE(seen) << c.Dialog->Caption().toStdString();
        EXPECT_FALSE(c.Dialog->isVisible());
        // Puts 10:20 back on the window; otherwise the second pass would take its picture with
        // 11:47 already showing and then find no change.
        SetReadings({At("2026-12-21T10:20:05")});
        F1->T2->Tick();
    }
    EXPECT_TRUE(F1->isVisible());
    EXPECT_EQ(F1->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

// Every way of closing the clock window: its menu, the program's Close, and
// the window system's close request (the window manager's close command).
struct TCloseWay {
    const char* Name;
    std::function<void(InteractionTest&)> Close;
};

// The parameter is an index into Ways and not the function itself, so that WayName can look up the
// same row for the test's name.
class ClosingTest : public InteractionTest, public testing::WithParamInterface<int> {
public:
    static const std::vector<TCloseWay>& Ways()
    {
        // Built at the first call, which may come before any fixture exists, when the tests are
        // named. The lambdas capture nothing: they read F1 when called and so act on the window of
        // the running test.
        static const std::vector<TCloseWay> ways{
            {"Menu", [](InteractionTest& test) { test.Choose(4); }},
            {"Close", [](InteractionTest&) { F1->Close(); }},
            {"WindowSystem", [](InteractionTest&) { F1->windowHandle()->close(); }},
        };
        return ways;
    }

protected:
    void CloseTheClock() { Ways()[static_cast<std::size_t>(GetParam())].Close(*this); }
};

TEST_P(ClosingTest, StoresThePositionAndEndsTheProgram)
{
    StartShown();
    F1->SetLeft(-37);
    F1->SetTop(412);
    CloseTheClock();
    EXPECT_EQ(FileBytes(SettingsFilePath()), QByteArray("[Position]\r\nLeft=-37\r\nTop=412\r\n"));
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(F1->isVisible());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();

    // The next start is there.
    StartUpAt(At("2026-12-21T10:20:05"));
    EXPECT_EQ(F1->Left(), -37);
    EXPECT_EQ(F1->Top(), 412);
}

TEST_P(ClosingTest, ARefusedWriteIsShownAndTheWindowStaysOpenAndRunning)
{
    // AlphaBlend is a key that closing does not change: it must still be there, with 200, after
    // the later write that turns 7 and 8 into 300 and 400.
    const QByteArray stored = "[Position]\r\nAlphaBlend=200\r\nLeft=7\r\nTop=8\r\n";
    WriteFile(SettingsFilePath(), stored);
    StartShown();
    F1->SetLeft(300);
    F1->SetTop(400);
    const QString lock = RefuseWrites();
    CloseTheClock();
    EXPECT_EQ(Shown, QStringList{QStringLiteral("Unable to write to ") + SettingsFilePath()});
    EXPECT_EQ(FileBytes(SettingsFilePath()), stored);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(F1->isVisible());
    ASSERT_NE(F1->windowHandle(), nullptr);
    EXPECT_TRUE(F1->windowHandle()->isVisible());
    EXPECT_TRUE(F1->T2->Enabled());
    EXPECT_EQ(F1->pos(), QPoint(300, 400));

    // Once the file may be written again, the next close goes through.
    QDir(lock).removeRecursively();
    // Drops the message of the first refusal, so that the last check sees only what the second
    // close shows.
    Shown.clear();
    CloseTheClock();
    EXPECT_EQ(FileBytes(SettingsFilePath()), QByteArray("[Position]\r\nAlphaBlend=200\r\nLeft=300\r\nTop=400\r\n"));
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(ClosingTest, TheSecondCloseEndsTheProgramThoughTheWriteIsStillRefused)
{
    const QByteArray stored = "[Position]\r\nLeft=7\r\nTop=8\r\n";
    WriteFile(SettingsFilePath(), stored);
    StartShown();
    F1->SetLeft(300);
    RefuseWrites();
    CloseTheClock();
    EXPECT_FALSE(Application->Terminated());
    CloseTheClock();
    // Shown is not cleared between the two closes, so a single entry means that the second refusal
    // passed without a message of its own.
    EXPECT_EQ(Shown, QStringList{QStringLiteral("Unable to write to ") + SettingsFilePath()});
    EXPECT_EQ(FileBytes(SettingsFilePath()), stored);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(F1->isVisible());
}

// GoogleTest puts this at the end of the test's name, as in
// EveryWay/ClosingTest.StoresThePositionAndEndsTheProgram/Menu, so the names in Ways must be
// unique and free of spaces and punctuation.
std::string WayName(const testing::TestParamInfo<int>& way)
{
    return ClosingTest::Ways()[static_cast<std::size_t>(way.param)].Name;
}

// Range leaves out its end: 0, 1 and 2, one for each row of Ways. A further row needs a larger end
// here, or it is never run.
INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingTest, testing::Range(0, 3), WayName);

}
