#include "platform/forms/menus/TPopupMenu.h"

#include "platform/forms/core/TApplication.h"
#include "platform/forms/menus/MenuStyle.h"

#include <QMenu>

void TMenuItem::Click()
{
    if (FAutoCheck)
        FChecked = !FChecked;
    // A copy: the handler may free this item, and the handler with it.
    const TNotifyEvent handler = OnClick;
    if (handler)
        handler(this);
}

TPopupMenu::TPopupMenu(const TMenuLook& look) : FStyle(std::make_unique<TMenuStyle>(look))
{
}

// The window goes before the style it uses.
TPopupMenu::~TPopupMenu()
{
    FWindow.reset();
}

TMenuItem* TPopupMenu::Add(const QString& caption)
{
    FItems.push_back(std::make_unique<TMenuItem>(caption));
    return FItems.back().get();
}

void TPopupMenu::Fill()
{
    QMenu& menu = *FWindow;
    menu.clear();
    for (const auto& owned : FItems) {
        TMenuItem* item = owned.get();
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(item->Caption());
        action->setEnabled(item->Enabled());
        action->setCheckable(item->AutoCheck() || item->Checked());
        action->setChecked(item->Checked());
        // Queued: the handler runs from the message loop once the menu has
        // closed, never inside the menu's own mouse or key handling, so it
        // may show a modal form or free the menu. The action is the context:
        // a choice still queued when the entries are made again is dropped.
        QObject::connect(
            action, &QAction::triggered, action, [item] { Application->Guard([item] { item->Click(); }); },
            Qt::QueuedConnection);
    }
}

void TPopupMenu::Popup(int X, int Y)
{
    if (!FWindow) {
        FWindow = std::make_unique<QMenu>();
        FWindow->setStyle(FStyle.get());
        FWindow->setFont(FStyle->ItemFont());
        // Every separator shows, also one at either end or beside another.
        FWindow->setSeparatorsCollapsible(false);
    }
    if (FWindow->isVisible())
        FWindow->hide();
    Fill();
    FWindow->popup(QPoint(X, Y));
}
