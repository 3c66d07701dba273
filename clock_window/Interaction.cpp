// Working the clock window: the drag on its frame, the frame's right-click
// menu and the closing, which stores the window's position, as the end of a
// drag does.
#include "clock_window/TF1.h"

#include "platform/forms/core/MouseDispatch.h"
#include "platform/forms/x11/WindowManager.h"
#include "platform/forms/x11/WindowPlace.h"
#include "platform/system/Exceptions.h"
#include "platform/system/SettingsPath.h"
#include "settings_store/BurstWriter.h"

#include <utility>

void TF1::SetUpInteraction()
{
    Pop = std::make_unique<TPopupMenu>();
    const auto item = [this](const char* name, const QString& caption, void (TF1::*handler)(TObject*)) {
        TMenuItem* added = Pop->Add(caption);
        added->SetName(name);
        if (handler)
            added->OnClick = [this, handler](TObject* sender) { (this->*handler)(sender); };
        return added;
    };
    N1 = item("N1", tr("Настройки"), &TF1::N1Click);
    N2 = item("N2", tr("Поверх всех окон"), &TF1::N2Click);
    N2->SetAutoCheck(true);
    N5 = item("N5", tr("О программе"), &TF1::N5Click);
    N3 = item("N3", QStringLiteral("-"), nullptr);
    N4 = item("N4", tr("Закрыть"), &TF1::N4Click);

    // The frame covers the whole client area: the window is dragged and its
    // menu opened from every point of the disc but the marker and the day
    // number, which lie above it.
    kant->SetPopupMenu(Pop.get());
    kant->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
        kantMouseMove(sender, shift, x, y);
    };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    FDragEnd = std::make_unique<TTimer>();
    FDragEnd->SetEnabled(false);
    FDragEnd->SetInterval(100);
    FDragEnd->SetOnTimer([this](TObject* sender) { DragEndTimer(sender); });
    SetUpCalendar();
}

void TF1::kantMouseMove(TObject*, TShiftState Shift, int, int)
{
    // The move goes on only while the left button is held; it starts nothing
    // when the button is up.
    ReleaseCapture();
    Perform(WM_SYSCOMMAND, 61458, 0);
    if (Shift.Contains(ssLeft))
        WatchDragEnd();
}

void TF1::WatchDragEnd()
{
    if (FDragEnd->Enabled())
        return;
    FDragReleased = false;
    FDragEnd->SetEnabled(true);
}

void TF1::DragEndTimer(TObject*)
{
    if (LeftButtonDown()) {
        FDragReleased = false;
        return;
    }
    // One poll more after the release: the window manager's last move of
    // the window may reach the program just after it.
    if (!std::exchange(FDragReleased, true))
        return;
    FDragEnd->SetEnabled(false);
    StoreMovedPosition();
}

void TF1::N1Click(TObject*)
{
    if (ShowSettings)
        ShowSettings();
}

void TF1::N2Click(TObject*)
{
    SetFormStyle(N2->Checked() ? fsStayOnTop : fsNormal);
}

void TF1::N4Click(TObject*)
{
    Close();
}

void TF1::N5Click(TObject*)
{
    if (ShowAbout)
        ShowAbout();
}

void TF1::FormClose(TObject*, TCloseAction&)
{
    // A refused write raises here: the closing is abandoned and the window
    // stays, its stored position as it was. The error is shown once; asked
    // again, the window closes whatever the file says, or the program could
    // not be closed from its menu at all.
    try {
        StorePosition();
    } catch (const EIniFileException&) {
        if (!std::exchange(FCloseRefused, true))
            throw;
    }
}

TPoint TF1::PositionToStore() const
{
    // What the window manager told Qt may be wrong or stale (weston does
    // not report a finished move); the X server shows where the user left
    // the window. Its pixels are the same place at every scale of the screen.
    const QPoint place = ServerPixelPosition(*this).value_or(ToServerPixels(*this, QPoint(Left(), Top())));
    return {place.x(), place.y()};
}

TPoint TF1::ShownPosition() const
{
    const QPoint place = ServerPosition(*this).value_or(QPoint(Left(), Top()));
    return {place.x(), place.y()};
}

void TF1::StorePosition()
{
    const TPoint place = PositionToStore();
    WriteBurst(TBurst::ClockClose, SettingsFilePath(), [place](const TBurstStep& step) -> TBurstValue {
        return step.Id == TSettingId::Left ? place.X : place.Y;
    });
    FStoredPosition = place;
}

void TF1::StoreMovedPosition()
{
    if (PositionToStore() != FStoredPosition)
        StorePosition();
}
