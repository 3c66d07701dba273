#pragma once
// The application: the one guard through which Qt calls into the system, the
// forms in the order of their creation (the first is the main form), and the
// message loop.
#include "platform/forms/TextCache.h"
#include "platform/system/Classes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

class QApplication;
class TForm;

class TApplication final {
public:
    // Makes the Qt application; the platform plugin is chosen by then. With
    // a text cache file (TTextCache) the labels show the text kept there
    // while the program starts, and the fonts are prepared after the main
    // form's first paint; without one they are prepared from the start.
    TApplication(int& argc, char** argv, const QString& textCachePath = {});
    // For a Qt application made elsewhere (tests make their own).
    TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    // Frees the forms, the newest first, then the Qt application if it made it.
    ~TApplication();

    // Creates a form of class F and stores it in `reference` before its
    // OnCreate runs, as later forms' creation may reach the earlier ones
    // through their references. The first form created becomes the main form.
    // An error in the constructor is shown and leaves `reference` empty; an
    // error in OnCreate is shown, skips the rest of OnCreate and keeps the form.
    template <class F>
    void CreateForm(F*& reference);

    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and runs the message loop until the main form
    // closes. Returns the loop's exit code.
    int Run();
    // Ends the message loop and every modal showing.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Runs a handler; whatever it throws is shown by the exception handler
    // and goes no further. Returns true when the handler finished. The forms
    // that the handler changed are brought to the screen as it returns (the
    // outermost one, where handlers run inside each other).
    bool Guard(const std::function<void()>& handler);

    // Called by a form whose pixels changed: true when a handler is running,
    // which then brings the form to the screen as it returns; false when the
    // form must see to it itself.
    bool PaintAfterHandler(TForm* form);

    // Shows an error's text: by default in a message box titled with Title().
    void ShowException(const QString& message);
    using TExceptionHandler = std::function<void(const QString& message)>;
    // Replaces what ShowException does (tests read the text); an empty
    // handler restores the message box. Returns the previous handler.
    TExceptionHandler SetExceptionHandler(TExceptionHandler handler);

    QString Title() const;

    // Called by a form's destructor, so a form freed elsewhere leaves the list.
    void FormDestroyed(TForm* form);

    // The cache of drawn text, if the application keeps one.
    TTextCache* TextCache() const { return FTextCache.get(); }
    // Replaces the cache (tests keep one of their own).
    void SetTextCache(std::unique_ptr<TTextCache> cache) { FTextCache = std::move(cache); }
    // Called by a form that painted: the main form's first paint starts the
    // preparation of the fonts that the text cache saved the start-up.
    void FormPainted(TForm* form);

private:
    friend class TNestedLoopScope;
    friend class TPaintHold;

    struct TFormEntry {
        TForm* Form = nullptr;
        std::function<void()> ClearReference;
    };

    void RunCreate(TForm* form);
    void PaintChangedForms();
    void Initialize();

    void PrepareFonts();

    std::unique_ptr<QApplication> FQtApplication;
    // The forms' labels tell it when they go: the forms are freed first.
    std::unique_ptr<TTextCache> FTextCache;
    // Prepares the forms' fonts: ahead of the forms, or after the main
    // form's first paint when the text cache had what the forms show.
    std::thread FFontMatching;
    bool FFontsLater = false;
    bool FFontsPrepared = false;
    // Opens the session bus connection ahead of the first showing.
    std::thread FSessionBus;
    std::vector<TFormEntry> FForms;
    TForm* FMainForm = nullptr;
    TExceptionHandler FExceptionHandler;
    bool FShowingException = false;
    bool FTerminated = false;
    int FHandlerDepth = 0;
    // Compositions under way (TPaintHold).
    int FPaintHolds = 0;
    bool FPaintingForms = false;
    std::vector<TForm*> FChangedForms;
    std::vector<TForm*> FFormsBeingPainted;
    // The end of each turn of the message loop, which paints and flushes.
    QMetaObject::Connection FTurnEnd;
};

// Holds the painting of changed forms while a composition is made: the
// controls paint inside guards of their own, whose ends must not bring a
// form to the screen before every layer of it is composed. What changes
// meanwhile is painted by the handler or the message loop around it.
class TPaintHold final {
public:
    TPaintHold();
    ~TPaintHold();
    TPaintHold(const TPaintHold&) = delete;
    TPaintHold& operator=(const TPaintHold&) = delete;
};

// Marks a nested message loop that a handler runs (a modal showing, a file
// dialog, a message box). While it runs, what changes outside the handlers
// it calls is painted by the message loop at once instead of waiting for the
// handler that opened it, which returns only when the loop ends: the clock
// goes on ticking behind a dialog.
class TNestedLoopScope final {
public:
    TNestedLoopScope();
    ~TNestedLoopScope();
    TNestedLoopScope(const TNestedLoopScope&) = delete;
    TNestedLoopScope& operator=(const TNestedLoopScope&) = delete;

private:
    int FSavedDepth = 0;
    int FSavedHolds = 0;
};

// The one application object of the program, set while a TApplication exists.
extern TApplication* Application;

// Wraps a handler so that it runs inside the application's guard: the form
// of every handler that a Qt signal calls.
template <class Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... arguments) {
        Application->Guard([&] {
            // A signal may pass more than the handler takes (Qt's private tag).
            if constexpr (std::is_invocable_v<const Handler&, decltype(arguments)...>)
                handler(arguments...);
            else
                handler();
        });
    };
}

template <class F>
void TApplication::CreateForm(F*& reference)
{
    reference = nullptr;
    F* created = nullptr;
    Guard([&] { created = new F(); });
    if (!created)
        return;
    reference = created;
    FForms.push_back({created, [&reference] { reference = nullptr; }});
    if (!FMainForm)
        FMainForm = created;
    RunCreate(created);
}
