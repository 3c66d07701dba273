#include "platform/forms/core/PaintBatch.h"

#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"

#include <algorithm>
#include <utility>

bool TPaintBatch::PaintAfterHandler(TForm* form)
{
    if (FHandlerDepth == 0)
        return false;
    if (std::find(FChangedForms.begin(), FChangedForms.end(), form) == FChangedForms.end())
        FChangedForms.push_back(form);
    return true;
}

void TPaintBatch::PaintChangedForms()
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

void TPaintBatch::FormDestroyed(TForm* form)
{
    std::erase(FChangedForms, form);
    std::erase(FFormsBeingPainted, form);
}

TPaintHold::TPaintHold()
{
    if (Application)
        ++Application->PaintBatch().FPaintHolds;
}

TPaintHold::~TPaintHold()
{
    if (Application)
        --Application->PaintBatch().FPaintHolds;
}

TNestedLoopScope::TNestedLoopScope()
{
    if (!Application)
        return;
    TPaintBatch& batch = Application->PaintBatch();
    // What the opening handler drew so far goes to the screen now.
    batch.PaintChangedForms();
    FSavedDepth = std::exchange(batch.FHandlerDepth, 0);
    FSavedHolds = std::exchange(batch.FPaintHolds, 0);
}

TNestedLoopScope::~TNestedLoopScope()
{
    if (!Application)
        return;
    TPaintBatch& batch = Application->PaintBatch();
    batch.FHandlerDepth = FSavedDepth;
    batch.FPaintHolds = FSavedHolds;
}
