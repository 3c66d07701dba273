#pragma once
// The paint batch: the forms whose pixels changed while a handler ran are
// brought to the screen together as the handler returns, not one by one as
// they change; nested message loops (a modal showing, a file dialog, a
// message box) paint what changes in them at once.
#include <vector>

class TForm;

class TPaintBatch final {
public:
    // Called by a form whose pixels changed: true when a handler is running,
    // which then brings the form to the screen as it returns; false when the
    // form must see to it itself.
    bool PaintAfterHandler(TForm* form);
    // The application's guard runs a handler between these two.
    void HandlerStarted() { ++FHandlerDepth; }
    void HandlerEnded() { --FHandlerDepth; }
    // Paints the forms that changed while the handlers ran.
    void PaintChangedForms();
    // A form freed is painted no more.
    void FormDestroyed(TForm* form);

private:
    friend class TNestedLoopScope;

    int FHandlerDepth = 0;
    bool FPaintingForms = false;
    std::vector<TForm*> FChangedForms;
    std::vector<TForm*> FFormsBeingPainted;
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
};
