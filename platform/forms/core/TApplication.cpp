#include "platform/forms/core/TApplication.h"

#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/core/StartUpWork.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/x11/WindowStates.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Translations.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>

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
    QCoreApplication::setApplicationName(QStringLiteral("krugo"));
    // The program ends when its main form closes, not when the last window
    // does: the dialogs are hidden forms that live as long as the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The end of every turn of every loop (the program's, a modal showing's,
    // a message box's): what changed in it reaches the screen before the loop
    // waits, and so does every request made to the window system.
    FTurnEnd = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, [this] {
        FPaintBatch.PaintChangedForms();
        FlushX11();
    });
    InstallTranslations(QCoreApplication::applicationName());
    TWindowStates::Install();
}

TApplication::~TApplication()
{
    // A Qt application made elsewhere outlives this one.
    QObject::disconnect(FTurnEnd);
    while (!FForms.empty()) {
        TFormEntry entry = FForms.back();
        FForms.pop_back();
        entry.ClearReference();
        delete entry.Form;
    }
    Application = nullptr;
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
    FPaintBatch.FormDestroyed(form);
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
    FPaintBatch.HandlerStarted();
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
    // What the handler drew is shown, also when it failed half-way: by the
    // outermost handler, as one inside another (a control painting while a
    // form composes) would show a composition half done.
    if (FPaintBatch.HandlerEnded())
        FPaintBatch.PaintChangedForms();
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
