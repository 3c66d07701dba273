#pragma once
// The clock window: a borderless disc of stacked picture layers and date
// labels on a form whose own green is keyed out. Its controls are public, as
// the settings dialog works on them directly.
#include "OrImage/TOrImage.h"
#include "platform/forms/calendar/TMonthCalendar.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/core/TTimer.h"
#include "platform/forms/menus/TPopupMenu.h"
#include "platform/forms/stdctrls/TImage.h"
#include "platform/forms/stdctrls/TLabel.h"
#include "platform/graphics/TImageList.h"
#include "platform/system/Now.h"
#include "settings_store/SettingsKeys.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TF1 : public TForm {
    // The form's texts are translated in the context "TF1".
    Q_DECLARE_TR_FUNCTIONS(TF1)

public:
    TF1();
    ~TF1() override;

    // The controls, from the bottom of the stacking order to the top.
    std::unique_ptr<TOrImage> fon;  // background picture
    std::unique_ptr<TOrImage> ff;   // face: the seconds ring is drawn on its working picture
    std::unique_ptr<TOrImage> Im;   // digital time
    std::unique_ptr<TImage> Im02;   // small dot pattern (hidden)
    std::unique_ptr<TLabel> den;    // weekday name
    std::unique_ptr<TLabel> god;    // year
    std::unique_ptr<TLabel> mes;    // month name
    std::unique_ptr<TOrImage> kant; // frame
    std::unique_ptr<TImage> Im01;   // large dot pattern, also the 12 o'clock marker
    std::unique_ptr<TLabel> chis;   // day of the month
    std::unique_ptr<TOrImage> OrI;  // empty picture control outside the client area (hidden)

    std::unique_ptr<TImageList> IL; // the eleven time glyphs
    std::unique_ptr<TTimer> T2;

    // The frame's right-click menu and its items, which the menu owns.
    std::unique_ptr<TPopupMenu> Pop;
    TMenuItem* N1 = nullptr; // "Настройки"
    TMenuItem* N2 = nullptr; // "Поверх всех окон"
    TMenuItem* N5 = nullptr; // "О программе"
    TMenuItem* N3 = nullptr; // separator
    TMenuItem* N4 = nullptr; // "Закрыть"

    // This month's calendar, which a click on the date opens (DateCalendar.cpp).
    std::unique_ptr<TMonthCalendar> kal;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void T2Timer(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void kantMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void N1Click(TObject* Sender);
    void N2Click(TObject* Sender);
    void N4Click(TObject* Sender);
    void N5Click(TObject* Sender);
    // The date labels' left click, on the frame over the year, month and
    // weekday and on the day number: it opens and closes kal.
    void DateMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DateClick(TObject* Sender);

    // The window's position to store: where the X server shows it, as the
    // next start asks for it, in the server's pixels (Left and Top where
    // there is no X server). The closing, the end of a drag and the
    // session's save all store this. ShownPosition is the same place in
    // Qt's coordinates, as Left and Top are.
    TPoint PositionToStore() const;
    TPoint ShownPosition() const;

    // What "Настройки" and "О программе" open: the start-up gives the
    // settings dialog and the about box, which this window does not know.
    std::function<void()> ShowSettings;
    std::function<void()> ShowAbout;

    // Stores the window's place as the closing does, unless the settings
    // file holds it already: after a drag and at a session manager's save,
    // so that an end without a closing (the X server's) loses no move.
    void StoreMovedPosition();

private:
    // The menu, the drag on the frame and the closing (Interaction.cpp).
    void SetUpInteraction();
    // The calendar and the date's click (DateCalendar.cpp).
    void SetUpCalendar();
    // A client point lies over a date label.
    bool OnDateLabel(int x, int y) const;
    // The date label whose font colour a settings key holds.
    TLabel& ColoredLabel(TSettingId id) const;
    // Brings a window stored off the screens onto the nearest one.
    void KeepOnScreens();
    // The closing's burst: writes PositionToStore as "Left" and "Top".
    void StorePosition();
    // From a motion with the left button held on: waits for the button's
    // release, then stores a moved window's place once (DragEndTimer).
    void WatchDragEnd();
    void DragEndTimer(TObject* Sender);

    // The reading of the clock whose second the ring and whose day the date
    // labels show: the start-up's, then each tick's.
    TDateTime FRingShown;
    // The time text that Im shows; none before the first tick.
    QString FTimeShown;
    // Where the left button went down over a date label, in client pixels,
    // until it is released or moves.
    std::optional<TPoint> FDatePress;
    // The closing's write was refused once: the next closing goes through.
    bool FCloseRefused = false;
    // The place that the settings file holds as far as this window knows:
    // the one read at its creation, then each one that it stored.
    TPoint FStoredPosition;
    // Polls the left button while a drag may go on: the window manager's
    // move takes the button's release away from the program.
    std::unique_ptr<TTimer> FDragEnd;
    // The last poll found the button released.
    bool FDragReleased = false;
};

extern TF1* F1;
