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
    explicit TModalLoop(TForm& form) : FForm(form) {}

    TModalResult Run();
    bool Running() const { return FLoop != nullptr; }
    TModalResult Result() const { return FResult; }
    // Ends the loop with this result (mrNone keeps it running).
    void SetResult(TModalResult result);

private:
    TForm& FForm;
    TModalResult FResult = mrNone;
    QEventLoop* FLoop = nullptr;
};
