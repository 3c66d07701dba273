#pragma once
// A popup menu and its items. The menu opens at a screen point and returns
// at once; the item the user chooses runs its OnClick later, from the
// message loop, inside the application's guard. The menu window is a QMenu
// painted by a TMenuStyle, so keyboard and mouse work as in every Qt menu.
#include "platform/controls/TPopupMenuBase.h"
#include "platform/forms/menus/MenuLook.h"
#include "platform/system/Classes.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QMenu;
class TMenuStyle;

class TMenuItem final : public TObject {
public:
    explicit TMenuItem(const QString& caption = {}) : FCaption(caption) { }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    // "&" marks the access key; a caption of "-" makes the item a separator.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption) { FCaption = caption; }
    bool IsLine() const { return FCaption == QLatin1String("-"); }
    bool Checked() const { return FChecked; }
    void SetChecked(bool checked) { FChecked = checked; }
    // Choosing the item turns Checked over before OnClick runs.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool on) { FAutoCheck = on; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled) { FEnabled = enabled; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }

    TNotifyEvent OnClick;

    // What choosing the item does: AutoCheck's turn of Checked, then OnClick
    // with the item as Sender. OnClick may free the item (and its menu).
    void Click();

private:
    std::string FName;
    QString FCaption;
    bool FChecked = false;
    bool FAutoCheck = false;
    bool FEnabled = true;
    bool FVisible = true;
};

class TPopupMenu final : public TPopupMenuBase {
public:
    explicit TPopupMenu(const TMenuLook& look = Office2007LunaMenuLook);
    ~TPopupMenu() override;

    // Appends an item that the menu owns and returns it.
    TMenuItem* Add(const QString& caption);
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }

    // Opens the menu with its top-left corner at the screen point (X, Y), as
    // far as the screen allows, showing the items as they are now. Returns at
    // once; a menu already open is closed and opened again.
    void Popup(int X, int Y) override;

    // The menu's window: nullptr until the first Popup.
    QMenu* Window() const { return FWindow.get(); }

private:
    // Makes the menu's entries from the items' present state.
    void Fill();

    std::unique_ptr<TMenuStyle> FStyle;
    std::unique_ptr<QMenu> FWindow;
    std::vector<std::unique_ptr<TMenuItem>> FItems;
};
