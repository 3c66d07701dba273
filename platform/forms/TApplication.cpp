#include "platform/forms/TApplication.h"

#include "platform/forms/TForm.h"
#include "platform/system/Exceptions.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMessageBox>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <new>
#include <thread>
#include <utility>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
{
    // Reading the font configuration and caches is the longest single step
    // of the start-up: it is read beside the making of the Qt application,
    // which does not use it.
    std::thread fonts([] { FcInit(); });
    FQtApplication = std::make_unique<QApplication>(argc, argv);
    fonts.join();
    Initialize();
    // Qt's accessibility connects to the session bus, and waits for it, when
    // the first window shows; connected here, beside the making of the forms,
    // the connection is there by then.
    FSessionBus = std::thread([] { QDBusConnection::sessionBus(); });
}

TApplication::TApplication()
{
    Q_ASSERT(qApp);
    Initialize();
}

void TApplication::Initialize()
{
    Q_ASSERT(!Application);
    Application = this;
    QCoreApplication::setApplicationName(QStringLiteral("krugo"));
    // The program ends when its main form closes, not when the last window
    // does: the dialogs are hidden forms that live as long as the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    while (!FForms.empty()) {
        TFormEntry entry = FForms.back();
        FForms.pop_back();
        entry.ClearReference();
        delete entry.Form;
    }
    Application = nullptr;
    if (FSessionBus.joinable())
        FSessionBus.join();
    FQtApplication.reset();
}

void TApplication::RunCreate(TForm* form)
{
    form->DoCreate();
}

void TApplication::FormDestroyed(TForm* form)
{
    const auto found = std::find_if(FForms.begin(), FForms.end(),
                                    [form](const TFormEntry& entry) { return entry.Form == form; });
    if (found != FForms.end()) {
        found->ClearReference();
        FForms.erase(found);
    }
    if (FMainForm == form)
        FMainForm = nullptr;
    std::erase(FChangedForms, form);
    std::erase(FFormsBeingPainted, form);
}

int TApplication::Run()
{
    if (!FMainForm)
        return 0;
    if (!Guard([this] { FMainForm->Show(); }))
        return 1;
    return QApplication::exec();
}

void TApplication::Terminate()
{
    FTerminated = true;
    QCoreApplication::quit();
}

bool TApplication::Guard(const std::function<void()>& handler)
{
    QString message;
    bool finished = false;
    ++FHandlerDepth;
    try {
        handler();
        finished = true;
    } catch (const Exception& error) {
        message = QString::fromStdString(error.Message());
    } catch (const std::bad_alloc&) {
        message = QStringLiteral("Out of memory");
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    --FHandlerDepth;
    // What the handler drew is shown, also when it failed half-way.
    PaintChangedForms();
    if (!finished)
        ShowException(message);
    return finished;
}

bool TApplication::PaintAfterHandler(TForm* form)
{
    if (FHandlerDepth == 0)
        return false;
    if (std::find(FChangedForms.begin(), FChangedForms.end(), form) == FChangedForms.end())
        FChangedForms.push_back(form);
    return true;
}

void TApplication::PaintChangedForms()
{
    // Painting runs each control inside a guard of its own: those guards
    // must not start painting again.
    if (FPaintingForms || FChangedForms.empty())
        return;
    FPaintingForms = true;
    // Swapped, not moved: both lists keep their room, so a tick allocates nothing here.
    FFormsBeingPainted.swap(FChangedForms);
    while (!FFormsBeingPainted.empty()) {
        TForm* form = FFormsBeingPainted.back();
        FFormsBeingPainted.pop_back();
        form->PaintChanges();
    }
    FPaintingForms = false;
    // A form changed while it painted (a control that invalidates itself as
    // it paints) waits for the message loop, so painting never runs in circles.
    for (TForm* form : FChangedForms)
        form->PaintLater();
    FChangedForms.clear();
}

TNestedLoopScope::TNestedLoopScope()
{
    if (!Application)
        return;
    // What the opening handler drew so far goes to the screen now.
    Application->PaintChangedForms();
    FSavedDepth = std::exchange(Application->FHandlerDepth, 0);
}

TNestedLoopScope::~TNestedLoopScope()
{
    if (Application)
        Application->FHandlerDepth = FSavedDepth;
}

void TApplication::ShowException(const QString& message)
{
    if (FExceptionHandler) {
        FExceptionHandler(message);
        return;
    }
    // A handler that fails on every tick or every paint would otherwise stack
    // one box on the other while the first is open.
    if (FShowingException) {
        qWarning("%s", qUtf8Printable(message));
        return;
    }
    FShowingException = true;
    const TNestedLoopScope nested;
    QMessageBox::critical(QApplication::activeWindow(), Title(), message);
    FShowingException = false;
}

TApplication::TExceptionHandler TApplication::SetExceptionHandler(TExceptionHandler handler)
{
    return std::exchange(FExceptionHandler, std::move(handler));
}

QString TApplication::Title() const
{
    return QCoreApplication::applicationName();
}
