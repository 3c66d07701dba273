#include "platform/forms/stdctrls/TPageControl.h"

#include "platform/forms/core/TApplication.h"

#include <QTabWidget>

#include <algorithm>

TTabSheet::TTabSheet(TObject* owner) : TWinControl(owner)
{
}

TTabSheet::~TTabSheet()
{
    // Leaves its page control while still a page: from the windowed
    // control's destructor it would leave as some other control, its tab
    // still there and the page control still counting it.
    SetPageControl(nullptr);
}

void TTabSheet::SetCaption(const QString& caption)
{
    FCaption = caption;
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

TPageControl::TPageControl(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl()
{
    // The pages that leave with the control take their tabs along: no
    // handler runs for that.
    if (WidgetMade())
        Tabs().blockSignals(true);
}

QWidget* TPageControl::MakeWidget()
{
    auto* tabs = new QTabWidget;
    // The program's changes of page hold the signal back: only the user's reach here.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, Guarded([this](int tab) {
                         for (const TTabSheet* page : FPages)
                             if (TabOf(*page) == tab)
                                 FActivePageIndex = IndexOf(*page);
                         if (OnChange)
                             OnChange(this);
                     }));
    return tabs;
}

QTabWidget& TPageControl::Tabs() const
{
    return *static_cast<QTabWidget*>(Widget());
}

void TPageControl::PlaceChild(TWinControl& child)
{
    auto* page = dynamic_cast<TTabSheet*>(&child);
    if (!page) {
        TWinControl::PlaceChild(child);
        return;
    }
    // Pages may get their widgets in any order: the tab goes after the tabs
    // of the pages before it.
    const int index = IndexOf(*page);
    const int tab = static_cast<int>(std::count_if(FPages.begin(), FPages.begin() + index,
                                                   [this](const TTabSheet* before) { return TabOf(*before) >= 0; }));
    const QSignalBlocker quiet(&Tabs());
    Tabs().insertTab(tab, page->Widget(), page->Caption());
    ShowActivePage();
}

void TPageControl::InsertControl(TControl& control)
{
    TWinControl::InsertControl(control);
    if (auto* page = dynamic_cast<TTabSheet*>(&control)) {
        FPages.push_back(page);
        if (FActivePageIndex < 0)
            FActivePageIndex = 0;
    }
}

void TPageControl::RemoveControl(TControl& control)
{
    if (auto* page = dynamic_cast<TTabSheet*>(&control); page && IndexOf(*page) < PageCount()) {
        const int index = IndexOf(*page);
        const int tab = TabOf(*page);
        FPages.erase(FPages.begin() + index);
        // As a tab control does, the page to the right takes the place of
        // the active one, or the one to the left at the end.
        if (index < FActivePageIndex || FActivePageIndex >= PageCount())
            --FActivePageIndex;
        if (tab >= 0) {
            const QSignalBlocker quiet(&Tabs());
            Tabs().removeTab(tab);
            ShowActivePage();
        }
    }
    TWinControl::RemoveControl(control);
}

int TPageControl::IndexOf(const TTabSheet& page) const
{
    return static_cast<int>(std::find(FPages.begin(), FPages.end(), &page) - FPages.begin());
}

int TPageControl::TabOf(const TTabSheet& page) const
{
    if (!WidgetMade() || !page.WidgetMade())
        return -1;
    return Tabs().indexOf(page.Widget());
}

TTabSheet* TPageControl::Pages(int index) const
{
    return index >= 0 && index < PageCount() ? FPages[static_cast<std::size_t>(index)] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->PageControl() == this)
        SetActivePageIndex(IndexOf(*page));
}

void TPageControl::SetActivePageIndex(int index)
{
    // The program's change of page runs no handler, as on the original
    // platform; an index without a page changes nothing.
    if (index < 0 || index >= PageCount())
        return;
    FActivePageIndex = index;
    if (WidgetMade())
        ShowActivePage();
}

void TPageControl::ShowActivePage()
{
    const TTabSheet* page = ActivePage();
    const int tab = page ? TabOf(*page) : -1;
    if (tab < 0)
        return;
    const QSignalBlocker quiet(&Tabs());
    Tabs().setCurrentIndex(tab);
}

void TPageControl::PageCaptionChanged(TTabSheet& page)
{
    const int tab = TabOf(page);
    if (tab >= 0)
        Tabs().setTabText(tab, page.Caption());
}
