#pragma once
// The modal showing of a form and its closing: the form is shown above its
// owner, which takes no input meanwhile, and a nested message loop runs until
// the form's ModalResult is set and its OnClose lets it close. Timers and
// the painting of every other window go on during the loop.
class QEventLoop;
class TForm;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

class TModalLoop final {
public:
    explicit TModalLoop(TForm& form) : FForm(form) { }

    TModalResult Run();
    bool Running() const { return FLoop != nullptr; }
    TModalResult Result() const { return FResult; }
    // Ends the loop with this result (mrNone keeps it running).
    void SetResult(TModalResult result);
    // A request to close the form ends the loop with mrCancel. One from the
    // system (the window manager's close, as for Alt+F4) hides the form only
    // once the keys are released, so that the whole keystroke goes to the
    // form: the window manager acts on the key's press, and the release, or
    // the key's repeat, must not reach the window that the focus passes to.
    enum class TCloseBy { Program, System };
    void CloseRequested(TCloseBy by);

private:
    TForm& FForm;
    TModalResult FResult = mrNone;
    QEventLoop* FLoop = nullptr;
    bool FClosedBySystem = false;
};
