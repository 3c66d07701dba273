#include "platform/forms/TApplication.h"

#include "platform/forms/NativeWindow.h"
#include "platform/forms/TForm.h"
#include "platform/system/Exceptions.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDBusConnection>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <new>
#include <thread>
#include <utility>

TApplication* Application = nullptr;

namespace {

// The fonts the forms name are the original platform's; these stand-ins have
// the same metrics.
void SubstituteFonts()
{
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
}

// The fonts of the clock window's labels, which its first paint draws, each
// matched once at its size with the text the labels show (digits, Latin and
// Cyrillic letters). Qt keeps the family matches and the fallback families
// found for each for every thread: done on a worker at start-up, they are
// ready when that paint comes, and the labels measure nothing before it.
// Font engines and glyphs are the painting thread's own. The dialogs' faces
// (Courier New; Tahoma in the menu) are matched when they are first shown,
// so the worker holds Qt's font lock no longer than the clock needs.
void MatchFormFonts()
{
    const QString sample = QStringLiteral("0123456789: Az Яя");
    const std::pair<const char*, int> fonts[] = {{"MS Sans Serif", 13}, {"Times New Roman", 21}};
    for (const auto& [family, pixels] : fonts) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(pixels);
        QFontMetrics(font).horizontalAdvance(sample);
    }
}

}

TApplication::TApplication(int& argc, char** argv, const QString& textCachePath)
{
    // Reading the font configuration and caches is the longest single step
    // of the start-up. With the text the forms show kept in the text cache,
    // the first paint needs no font, and the fonts are prepared after it;
    // else the configuration is read beside the making of the Qt
    // application, which does not use it, and the families the forms use
    // are matched beside the making of the forms. (A thread working beside
    // the start-up slows it down too, so nothing runs beside it that the
    // first paint does not need.)
    std::unique_ptr<TTextCache> cache;
    if (!textCachePath.isEmpty())
        cache = std::make_unique<TTextCache>(textCachePath);
    FFontsLater = cache && !cache->IsEmpty();
    std::thread fonts;
    if (!FFontsLater)
        fonts = std::thread([] { FcInit(); });
    FQtApplication = std::make_unique<QApplication>(argc, argv);
    if (fonts.joinable())
        fonts.join();
    Initialize();
    FTextCache = std::move(cache);
    if (!FFontsLater)
        FFontMatching = std::thread(MatchFormFonts);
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
    SubstituteFonts();
    QCoreApplication::setApplicationName(QStringLiteral("krugo"));
    // The program ends when its main form closes, not when the last window
    // does: the dialogs are hidden forms that live as long as the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The end of every turn of every loop (the program's, a modal showing's,
    // a message box's): what changed in it reaches the screen before the loop
    // waits, and so does every request made to the window system.
    FTurnEnd = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, [this] {
        PaintChangedForms();
        FlushX11();
    });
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
    if (FFontMatching.joinable())
        FFontMatching.join();
    // What the labels drew since the fonts were ready is kept for the next run.
    if (FTextCache)
        FTextCache->Save();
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

void TApplication::FormPainted(TForm* form)
{
    if (form != FMainForm || !FTextCache || FFontsPrepared)
        return;
    FFontsPrepared = true;
    // Queued, so that the paint reaches the screen first.
    QMetaObject::invokeMethod(qApp, [this] { PrepareFonts(); }, Qt::QueuedConnection);
}

void TApplication::PrepareFonts()
{
    // The labels that showed kept text draw it with the fonts on the main
    // thread, where Qt keeps its font engines.
    const auto ready = [this] {
        Guard([this] {
            if (FTextCache)
                FTextCache->FontsReady();
        });
    };
    if (!FFontsLater) {
        // Prepared from the start: the cache only saves what was drawn.
        ready();
        return;
    }
    FFontMatching = std::thread([ready] {
        FcInit();
        MatchFormFonts();
        QMetaObject::invokeMethod(qApp, ready, Qt::QueuedConnection);
    });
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
    // What the handler drew is shown, also when it failed half-way: by the
    // outermost handler, as one inside another (a control painting while a
    // form composes) would show a composition half done.
    if (--FHandlerDepth == 0 && FPaintHolds == 0)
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
    // The pixels leave now, not after what else the loop does in this turn
    // (Qt's repaint of the widget that called the handler).
    FlushX11();
    // A form changed while it painted (a control that invalidates itself as
    // it paints) waits for the message loop, so painting never runs in circles.
    for (TForm* form : FChangedForms)
        form->PaintLater();
    FChangedForms.clear();
}

TPaintHold::TPaintHold()
{
    if (Application)
        ++Application->FPaintHolds;
}

TPaintHold::~TPaintHold()
{
    if (Application)
        --Application->FPaintHolds;
}

TNestedLoopScope::TNestedLoopScope()
{
    if (!Application)
        return;
    // What the opening handler drew so far goes to the screen now.
    Application->PaintChangedForms();
    FSavedDepth = std::exchange(Application->FHandlerDepth, 0);
    FSavedHolds = std::exchange(Application->FPaintHolds, 0);
}

TNestedLoopScope::~TNestedLoopScope()
{
    if (Application) {
        Application->FHandlerDepth = FSavedDepth;
        Application->FPaintHolds = FSavedHolds;
    }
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
