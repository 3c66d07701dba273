/*
 * Keeps the pages of a tabbed control in step with the tabs of a QTabWidget. A sheet's tab is
 * added in InsertControl and taken out in RemoveControl, and a later caption change travels from
 * the sheet to PageCaptionChanged. Pages and tabs are matched by widget pointer, so no index is
 * stored that could go stale.
 */
#include "platform/forms/TPageControl.h"

#include "platform/forms/HostWidget.h"
#include "platform/forms/TApplication.h"

#include <QTabWidget>

TTabSheet::TTabSheet(TObject* owner) : TWinControl(owner, new THostWidget<QWidget>(*this))
{
}

void TTabSheet::SetCaption(const QString& caption)
{
    FCaption = caption;
    // A sheet on no page control just keeps the text; InsertControl reads it when the tab is made.
    if (TPageControl* pages = PageControl())
        pages->PageCaptionChanged(*this);
}

TPageControl* TTabSheet::PageControl() const
{
    return dynamic_cast<TPageControl*>(Parent());
}

void TTabSheet::SetPageControl(TPageControl* pageControl)
{
    SetParent(pageControl);
}

void TTabSheet::ParentChanged(TControlHost* before)
{
    // The page control puts the page's widget among its tabs itself.
    if (PageControl())
        return;
    TWinControl::ParentChanged(before);
}

TPageControl::TPageControl(TObject* owner) : TWinControl(owner, new QTabWidget)
{
    SetBounds(0, 0, 289, 193);
    QObject::connect(&Tabs(), &QTabWidget::currentChanged, Guarded([this] {
                         if (OnChange)
                             OnChange(this);
                     }));
}

QTabWidget& TPageControl::Tabs() const
{
    return *static_cast<QTabWidget*>(Widget());
}

void TPageControl::InsertControl(TControl& control)
{
    TWinControl::InsertControl(control);
    if (auto* page = dynamic_cast<TTabSheet*>(&control)) {
        // The first tab added becomes current and emits currentChanged, which would run OnChange
        // without this blocker.
        const QSignalBlocker quiet(&Tabs());
        Tabs().addTab(page->Widget(), page->Caption());
    }
}

void TPageControl::RemoveControl(TControl& control)
{
    if (auto* page = dynamic_cast<TTabSheet*>(&control)) {
        // Removing the current tab makes another one current, which must not reach OnChange
        // either.
        const QSignalBlocker quiet(&Tabs());
        const int index = Tabs().indexOf(page->Widget());
        if (index >= 0)
            Tabs().removeTab(index);
    }
    TWinControl::RemoveControl(control);
}

int TPageControl::PageCount() const
{
    return Tabs().count();
}

TTabSheet* TPageControl::Pages(int index) const
{
    // Tab numbers differ from places in WinControls, which also holds controls that are not pages:
    // with a button joined first and a sheet second, Pages(0) passes over the button and returns
    // the sheet.
    QWidget* widget = Tabs().widget(index);
    for (TWinControl* control : WinControls())
        if (control->Widget() == widget)
            return dynamic_cast<TTabSheet*>(control);
    return nullptr;
}

TTabSheet* TPageControl::ActivePage() const
{
    return Pages(Tabs().currentIndex());
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // Null or a sheet of another page control leaves the active page as it is.
    if (page && page->PageControl() == this)
        SetActivePageIndex(Tabs().indexOf(page->Widget()));
}

int TPageControl::ActivePageIndex() const
{
    return Tabs().currentIndex();
}

void TPageControl::SetActivePageIndex(int index)
{
    // The program's change of page runs no handler, as on the original platform.
    const QSignalBlocker quiet(&Tabs());
    Tabs().setCurrentIndex(index);
}

void TPageControl::PageCaptionChanged(TTabSheet& page)
{
    const int index = Tabs().indexOf(page.Widget());
    if (index >= 0)
        Tabs().setTabText(index, page.Caption());
}
