#pragma once
// A page control with its tab pages. A TTabSheet joins the page control
// that it is put on as a page whose tab shows its caption; the controls of a
// page are placed from the page's top-left corner. The active page stays as
// the user or the program left it, also while the form is hidden.
#include "platform/forms/core/TWinControl.h"

#include <QString>

#include <vector>

class QTabWidget;
class TPageControl;

class TTabSheet final : public TWinControl {
public:
    explicit TTabSheet(TObject* owner = nullptr);
    ~TTabSheet() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    // The page control the page belongs to; the same as SetParent.
    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pageControl);

private:
    QString FCaption;
};

class TPageControl final : public TWinControl {
public:
    explicit TPageControl(TObject* owner = nullptr);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return Pages(FActivePageIndex); }
    void SetActivePage(TTabSheet* page);
    void SetActivePageIndex(int index);

    // A page's caption changed.
    void PageCaptionChanged(TTabSheet& page);

    // Pages join the tabs; other controls sit on the page control itself.
    void InsertControl(TControl& control) override;
    void RemoveControl(TControl& control) override;

    TNotifyEvent OnChange;

protected:
    QWidget* MakeWidget() override;
    // A page's widget goes among the tabs, in the pages' order.
    void PlaceChild(TWinControl& child) override;

private:
    QTabWidget& Tabs() const;
    int IndexOf(const TTabSheet& page) const;
    // The tab that shows a page, or -1 while its widget is not among the tabs.
    int TabOf(const TTabSheet& page) const;
    // Turns the tabs to the active page; runs nothing.
    void ShowActivePage();

    // In the order they joined, which is the order of the tabs.
    std::vector<TTabSheet*> FPages;
    // As a tab control does, the first page to join becomes the active one.
    int FActivePageIndex = -1;
};
