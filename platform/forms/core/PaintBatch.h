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
    // The application's guard runs a handler between these two; true when
    // the outermost handler ended outside every composition, which then
    // paints what changed (one inside another, a control painting while a
    // form composes, would show a composition half done).
    void HandlerStarted() { ++FHandlerDepth; }
    bool HandlerEnded() { return --FHandlerDepth == 0 && FPaintHolds == 0; }
    // Paints the forms that changed while the handlers ran.
    void PaintChangedForms();
    // A form freed is painted no more.
    void FormDestroyed(TForm* form);

private:
    friend class TNestedLoopScope;
    friend class TPaintHold;

    int FHandlerDepth = 0;
    // Compositions under way (TPaintHold).
    int FPaintHolds = 0;
    bool FPaintingForms = false;
    std::vector<TForm*> FChangedForms;
    std::vector<TForm*> FFormsBeingPainted;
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
