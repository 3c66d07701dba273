#pragma once
// The application: the one guard through which Qt calls into the system, the
// forms in the order of their creation (the first is the main form), the
// message loop, and the one place changed forms are written to the screen
// from. The work of its start-up is in StartUpWork.h.
#include "platform/system/Classes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QApplication;
class TForm;

class TApplication final {
public:
    // Makes the Qt application; the platform plugin is chosen by then.
    TApplication(int& argc, char** argv);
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

    // Runs a handler; whatever it throws is shown (ShowException) and goes
    // no further. Returns true when the handler finished.
    bool Guard(const std::function<void()>& handler);

    // A form whose pixels changed: at the end of the loop's turn every
    // changed form is written to the screen (TForm::PaintChanges), and the
    // requests of the turn leave for the X server.
    void FormChanged(TForm* form);
    // Whether a form's changes wait for the end of the turn.
    bool PaintScheduled(const TForm* form) const;

    // Shows an error's text: by default in a message box titled with Title(),
    // opened from a posted event, so that no loop runs inside a handler or a
    // composition.
    void ShowException(const QString& message);
    using TExceptionHandler = std::function<void(const QString& message)>;
    // Replaces what ShowException does (tests read the text); an empty
    // handler restores the message box. Returns the previous handler.
    TExceptionHandler SetExceptionHandler(TExceptionHandler handler);

    QString Title() const;

    // Gives the heap's free pages back to the system, which glibc keeps for
    // later allocations unless asked: a form that hides gives back its buffers.
    void GiveBackFreedMemory();

    // Called by a form's destructor, so a form freed elsewhere leaves the list.
    void FormDestroyed(TForm* form);

private:
    struct TFormEntry {
        TForm* Form = nullptr;
        std::function<void()> ClearReference;
    };

    void RunCreate(TForm* form);
    void Initialize();
    void PaintChangedForms();
    void ShowMessageBox(const QString& message);

    std::unique_ptr<QApplication> FQtApplication;
    // What the application's posted events go to: they go with it.
    std::unique_ptr<QObject> FEvents;
    std::vector<TFormEntry> FForms;
    TForm* FMainForm = nullptr;
    TExceptionHandler FExceptionHandler;
    bool FShowingException = false;
    bool FTerminated = false;
    std::vector<TForm*> FChangedForms;
    // Swapped with FChangedForms, so that both keep their room and a tick allocates nothing.
    std::vector<TForm*> FFormsBeingPainted;
    QMetaObject::Connection FTurnEnd;
    QMetaObject::Connection FAwake;
};

// The one application object of the program, set while a TApplication exists.
extern TApplication* Application;

// Runs a handler inside the application's guard with the arguments it takes:
// a signal may pass more than the handler takes (Qt's private tag).
template <class Handler, class... Arguments>
void CallGuarded(const Handler& handler, Arguments&&... arguments)
{
    if constexpr (std::is_invocable_v<const Handler&, Arguments...>)
        Application->Guard([&] { handler(arguments...); });
    else
        Application->Guard([&] { handler(); });
}

// Wraps a handler so that it runs inside the application's guard: the form
// of every handler that a Qt signal calls.
template <class Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... arguments) { CallGuarded(handler, arguments...); };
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
