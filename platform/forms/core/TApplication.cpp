#include "platform/forms/core/TApplication.h"

#include "platform/forms/core/StartUpWork.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/x11/WindowStates.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Translations.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>

#include <malloc.h>

#include <algorithm>
#include <new>
#include <utility>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
{
    FQtApplication = MakeQtApplication(argc, argv);
    Initialize();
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
    FEvents = std::make_unique<QObject>();
    QCoreApplication::setApplicationName(QStringLiteral("krugo"));
    // The program ends when its main form closes, not when the last window
    // does: the dialogs are hidden forms that live as long as the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The end of every turn of every loop (the program's, a modal showing's,
    // a message box's): the dispatcher wakes from a wait once the turn's
    // events are handled, and is about to wait again; a loop that never
    // waits (processEvents) wakes at the start of each call. The changed
    // forms are written there, and before a wait the turn's requests leave
    // for the X server, Qt's own with them.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    FAwake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, FEvents.get(),
                              [this] { PaintChangedForms(); });
    FTurnEnd = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, FEvents.get(), [this] {
        PaintChangedForms();
        FlushX11();
    });
    InstallTranslations(QCoreApplication::applicationName());
    // Gone with this application, whose forms it asks about, though Qt's may
    // live on (as in the tests).
    TWindowStates::Install(FEvents.get(), [this] {
        return TWindowStates::TMainWindow{FMainForm, FMainForm && FMainForm->OnEveryWorkspace()};
    });
}

TApplication::~TApplication()
{
    QObject::disconnect(FTurnEnd);
    QObject::disconnect(FAwake);
    while (!FForms.empty()) {
        TFormEntry entry = FForms.back();
        FForms.pop_back();
        entry.ClearReference();
        delete entry.Form;
    }
    Application = nullptr;
    FEvents.reset();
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

void TApplication::GiveBackFreedMemory()
{
    malloc_trim(0);
}

void TApplication::FormChanged(TForm* form)
{
    if (PaintScheduled(form))
        return;
    FChangedForms.push_back(form);
}

bool TApplication::PaintScheduled(const TForm* form) const
{
    return std::find(FChangedForms.begin(), FChangedForms.end(), form) != FChangedForms.end();
}

void TApplication::PaintChangedForms()
{
    // A form that changes as it paints (a control that invalidates itself
    // while it paints) waits for the next turn, so painting never runs in circles.
    FFormsBeingPainted.swap(FChangedForms);
    while (!FFormsBeingPainted.empty()) {
        TForm* form = FFormsBeingPainted.back();
        FFormsBeingPainted.pop_back();
        form->PaintChanges();
    }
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
    // Not quit(): Qt's quit first closes every window, and a modal form
    // refuses (its loop asks OnClose), which leaves the program running.
    QCoreApplication::exit(0);
}

bool TApplication::Guard(const std::function<void()>& handler)
{
    QString message;
    bool finished = false;
    try {
        handler();
        finished = true;
    } catch (const Exception& error) {
        message = QString::fromStdString(error.Message());
    } catch (const std::bad_alloc&) {
        message = QCoreApplication::translate("TApplication", "Out of memory");
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QCoreApplication::translate("TApplication", "Unknown error");
    }
    if (!finished)
        ShowException(message);
    return finished;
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
    QMetaObject::invokeMethod(
        FEvents.get(), [this, message] { ShowMessageBox(message); }, Qt::QueuedConnection);
}

void TApplication::ShowMessageBox(const QString& message)
{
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
