#pragma once
// A page control with its tab pages. A TTabSheet joins the page control
// that it is put on as a page whose tab shows its caption; the controls of a
// page are placed from the page's top-left corner. The active page stays as
// the user or the program left it, also while the form is hidden.
#include "platform/forms/TWinControl.h"

#include <QString>

class QTabWidget;
class TPageControl;

class TTabSheet final : public TWinControl {
public:
    explicit TTabSheet(TObject* owner = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    // The page control the page belongs to; the same as SetParent.
    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pageControl);

protected:
    void ParentChanged(TControlHost* before) override;

private:
    QString FCaption;
};

class TPageControl final : public TWinControl {
public:
    explicit TPageControl(TObject* owner = nullptr);

    int PageCount() const;
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    // A page's caption changed.
    void PageCaptionChanged(TTabSheet& page);

    // Pages join the tabs; other controls sit on the page control itself.
    void InsertControl(TControl& control) override;
    void RemoveControl(TControl& control) override;

    TNotifyEvent OnChange;

private:
    QTabWidget& Tabs() const;
};
