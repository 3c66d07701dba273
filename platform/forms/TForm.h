#pragma once
// A form: a top-level window that paints its graphic controls itself. The
// controls are composed, bottom to top, onto a back buffer of the client size
// filled with the form's Color; with TransparentColor on, every pixel of the
// buffer that has exactly TransparentColorValue is cut out of the window
// (neither shown nor hit by the mouse), and AlphaBlendValue is the opacity
// of the rest. The form passes mouse events to the topmost visible, enabled
// control under the pointer, and while a button is held to the control
// where it was pressed.
#include "platform/forms/NativeWindow.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TGraphicControl.h"
#include "platform/graphics/TSet.h"
#include "platform/system/Classes.h"

#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QEventLoop;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle { fsNormal, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public QWidget, public TObject, public TControlHost {
public:
    TForm();
    ~TForm() override;

    // Window properties. Set them before the form is first shown, as the
    // design of a form does; position and size may change at any time.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    // The buttons of the caption bar; without biSystemMenu there is no close box.
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool on);
    std::uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(std::uint8_t value);
    bool TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(bool on);
    TColor TransparentColorValue() const { return FTransparentColorValue; }
    void SetTransparentColorValue(TColor color);
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Screen position of the window's top-left corner; it may lie off every screen.
    int Left() const { return x(); }
    int Top() const { return y(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientSize(int clientWidth, int clientHeight) { resize(clientWidth, clientHeight); }

    bool Active() const { return isActiveWindow(); }

    // The font that controls with ParentFont take.
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TCloseEvent OnClose;

    void Show();
    void Hide();
    // Asks the form to close: OnClose decides. The main form's closing ends
    // the program; a modal form's ends its modal showing with mrCancel.
    void Close();
    // Shows the form modally and runs a nested message loop until ModalResult
    // is set or the form is closed; timers of every window keep firing.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result);

    // Runs OnCreate inside the application's guard (TApplication::CreateForm).
    void DoCreate();

    // Brings the pixels changed since the last time to the screen now.
    void PaintChanges();
    // Has the message loop do PaintChanges.
    void PaintLater();

    // The composed picture of the client area, composed now if anything changed.
    const QImage& ComposedImage();
    // The part of the client area that the window keeps: every pixel, or
    // with TransparentColor the pixels that are not the key colour.
    QRegion WindowShape();
    // The graphic controls in their stacking order, bottom first.
    const std::vector<TGraphicControl*>& Controls() const { return FControls; }
    // The topmost visible and enabled control at a client point, or nullptr.
    TGraphicControl* ControlAtPos(int x, int y) const;

    // The control host.
    void InsertControl(TGraphicControl& control) override;
    void RemoveControl(TGraphicControl& control) override;
    void InvalidateRect(const TRect& rect) override;
    void UpdateNow() override;
    QImage* Surface() override;
    bool FormActive() const override;
    void SendPaletteMessage() override;
    void PostPaletteMessage() override;

protected:
    // Paints the form's layers within clip onto the back buffer, which holds
    // the form's Color there: by default the visible controls that meet clip,
    // bottom first.
    virtual void PaintLayers(QImage& surface, const TRect& clip);

    void setVisible(bool visible) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Compose();
    // Writes the composed pixels of `changed` straight into the window's
    // backing store and flushes them; false when the window cannot take them
    // that way now.
    bool WriteToBackingStore(const QRegion& changed);
    static QEvent::Type PaintChangesEvent();
    // Brings the shape up to date after the pixels in `changed` were composed
    // again: the shape is rebuilt only when the key pixels there changed.
    void UpdateShape(const QRegion& changed);
    void ApplyWindowFlags();
    void ApplyOpacity();
    // OnClose with the given default; false when the form is to stay.
    bool RunClose(TCloseAction& action);
    // Tells the control under the pointer that the pointer came, the one
    // before that it left.
    void TrackPointer(TGraphicControl* control);

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TColor FColor = clBtnFace;
    bool FAlphaBlend = false;
    std::uint8_t FAlphaBlendValue = 255;
    bool FTransparentColor = false;
    TColor FTransparentColorValue = clBlack;

    TFont FFont;
    std::vector<TGraphicControl*> FControls;
    TGraphicControl* FCaptured = nullptr;
    TGraphicControl* FHovered = nullptr;

    QImage FSurface;
    // The part of the back buffer to compose again; empty when it is current.
    // A region, not one bounding rectangle: a tick changes a few small areas
    // far apart.
    QRegion FDirty;
    // The part of FDirty not yet on the screen; a paint of it is scheduled
    // when it is not empty.
    QRegion FUnpainted;
    // One bit per client pixel, set where the key colour is: the shape is
    // rebuilt only when this changes. Empty when every pixel is to be checked.
    std::vector<std::uint64_t> FKeyBits;
    bool FMaskApplied = false;
    bool FShapeCheckNeeded = true;
    QRegion FShape;
    bool FNativeWindowReady = false;
    NativePixelWriter FNativePixels;

    TModalResult FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
};

// The region of the pixels of `image` whose colour is not `key`, as bands of
// rectangles: the window shape of a colour-keyed form.
QRegion RegionWithoutColor(const QImage& image, TColor key);
