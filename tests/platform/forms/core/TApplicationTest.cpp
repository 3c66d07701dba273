/*
 * Checks how the application object catches errors, creates forms and frees them. The fixture
 * routes error texts into a list, and its tests compare that list with what their handlers threw.
 * The small forms report through file-wide variables: a creation log and one pointer per form
 * class, which CreateForm fills and the application's end clears. The last test goes without the
 * fixture because it has to watch its own application die.
 */
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/core/TTimer.h"
#include "platform/system/Exceptions.h"

#include "tests/platform/forms/RunEvents.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Tests read the error handler's texts instead of a message box.
class ApplicationTest : public testing::Test {
protected:
    ApplicationTest()
    {
        FApplication.SetExceptionHandler([this](const QString& message) { Shown.push_back(message); });
    }

    TApplication FApplication;
    QStringList Shown;
};

TEST_F(ApplicationTest, GuardShowsWhatAHandlerThrowsAndStopsIt)
{
    QStringList steps;
    // A false return marks a thrown error of whatever type: the two exception classes give their
    // own text, and the int, which has none, gives "Unknown error".
    EXPECT_FALSE(FApplication.Guard([&] {
        steps << "before";
        throw EIniFileException("Unable to write to /x/krugo.ini");
        steps << "after";
    }));
    EXPECT_FALSE(FApplication.Guard([] { throw std::runtime_error("plain"); }));
    EXPECT_FALSE(FApplication.Guard([] { throw 42; }));
    EXPECT_TRUE(FApplication.Guard([&] { steps << "fine"; }));
    EXPECT_EQ(steps, QStringList({"before", "fine"}));
    EXPECT_EQ(Shown, QStringList({"Unable to write to /x/krugo.ini", "plain", "Unknown error"}));
}

TEST_F(ApplicationTest, GuardedSignalHandlerNeverLetsAnErrorIntoQt)
{
    QTimer timer;
    timer.setSingleShot(true);
    // Guarded is given no application, yet its error must land in FApplication's handler. An
    // exception that left the slot would unwind through Qt's event loop, which Qt does not
    // support.
    QObject::connect(&timer, &QTimer::timeout,
                     Guarded([] { throw EInvalidOperation("Can only modify an image if it contains a bitmap"); }));
    timer.start(0);
    RunEventsUntil([&] { return !Shown.isEmpty(); });
    EXPECT_EQ(Shown, QStringList({"Can only modify an image if it contains a bitmap"}));
}

// Forms that record their creation, one of them failing half-way.
QStringList Created;

// The throw comes from OnCreate, when the object already exists, so First stays set.
class TFirstForm final : public TForm {
public:
    TFirstForm()
    {
        OnCreate = [](TObject*) {
            Created << "first";
            throw Exception("cannot load picture");
            Created << "first, rest";
        };
    }
};
TFirstForm* First = nullptr;

class TSecondForm final : public TForm {
public:
    TSecondForm()
    {
        // The earlier form's reference is set by now.
        OnCreate = [](TObject*) { Created << (First ? "second sees first" : "second alone"); };
    }
};
TSecondForm* Second = nullptr;

class TBrokenForm final : public TForm {
public:
    // Here the constructor itself fails, so there is no object to keep and Broken stays null.
    TBrokenForm() { throw Exception("no resources"); }
};
TBrokenForm* Broken = nullptr;

TEST_F(ApplicationTest, CreateFormGoesOnAfterAnErrorAndTheFirstFormIsTheMain)
{
    // The log outlives a test, and the lifetime test below adds to it too.
    Created.clear();
    FApplication.CreateForm(First);
    FApplication.CreateForm(Broken);
    FApplication.CreateForm(Second);
    EXPECT_EQ(Created, QStringList({"first", "second sees first"}));
    EXPECT_EQ(Shown, QStringList({"cannot load picture", "no resources"}));
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Broken, nullptr);
    EXPECT_EQ(FApplication.MainForm(), First);
}

TEST(ApplicationLifetime, FreesItsFormsNewestFirstAndClearsTheirReferences)
{
    QStringList destroyed;
    {
        TApplication application;
        application.SetExceptionHandler([](const QString&) {});
        application.CreateForm(Second);
        application.CreateForm(First);
        ASSERT_NE(Second, nullptr);
        ASSERT_NE(First, nullptr);
        QObject::connect(Second, &QObject::destroyed, [&] { destroyed << "second"; });
        QObject::connect(First, &QObject::destroyed, [&] { destroyed << "first"; });
    }
    // Second was created before First, so First is freed first. The list is declared outside the
    // block because the signals fire while the application is being destroyed.
    EXPECT_EQ(destroyed, QStringList({"first", "second"}));
    EXPECT_EQ(First, nullptr);
    EXPECT_EQ(Second, nullptr);
    EXPECT_EQ(Application, nullptr);
}

}
