#pragma once
// A form: a top-level window and the windowed control that holds the
// others. Its graphic controls are composed, bottom to top, onto a back
// buffer of the client size filled with the form's Color; with
// TransparentColor on, every pixel of the buffer that has exactly
// TransparentColorValue is cut out of the window (neither shown nor hit by
// the mouse), and AlphaBlendValue is the opacity of the rest.
//
// Its jobs are parts of their own: the top-level window (TTopLevelWindow),
// the composition and the mouse dispatch of every container (TWinControl),
// the picture at a scaled screen's pixels (TScaledOutput), the writing of
// changed pixels to the screen (TScreenWriter, FormPainting.cpp), and the
// modal showing with its closing (TModalLoop).
#include "platform/forms/core/Composition.h"
#include "platform/forms/core/HostWidget.h"
#include "platform/forms/core/KeyCodes.h"
#include "platform/forms/core/ModalLoop.h"
#include "platform/forms/core/ScaledOutput.h"
#include "platform/forms/core/ScreenWriter.h"
#include "platform/forms/core/TWinControl.h"
#include "platform/forms/x11/TopLevelWindow.h"
#include "platform/system/Classes.h"

#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The one message a form takes through Perform: the system command, whose
// move code (SC_MOVE with the low bits of the mouse's way of starting it,
// 61458 when the caption is dragged) starts the window manager's move.
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned SC_MOVE = 0xF010;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
// A key pressed, as its virtual-key code (KeyCodes.h): a handler that sets
// Key to 0 has used the key up.
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;

class TForm : public TMouseForwarding<QWidget>, public TWinControl {
public:
    TForm();
    ~TForm() override;

    // Window properties. Set the border before the form is first shown, as
    // the design of a form does; the others may change at any time.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    // The buttons of the caption bar; without biSystemMenu there is no close box.
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool on);
    std::uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(std::uint8_t value);
    bool TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(bool on);
    TColor TransparentColorValue() const { return FTransparentColorValue; }
    void SetTransparentColorValue(TColor color);
    // Normal stacking or stay on top, switched without re-creating the window.
    TFormStyle FormStyle() const { return FWindow.StayOnTop() ? fsStayOnTop : fsNormal; }
    void SetFormStyle(TFormStyle style);
    // A desktop gadget shows on every workspace; set before the first showing.
    void SetOnEveryWorkspace(bool on) { FWindow.SetOnEveryWorkspace(on); }
    bool OnEveryWorkspace() const { return FWindow.OnEveryWorkspace(); }
    // Where a compositing manager runs the window gets per-pixel alpha: the
    // key colour's pixels transparent, its outline smooth by the coverage of
    // each client pixel that `edge` gives at a scale of the screen's pixels
    // (Format_Grayscale8 of the client's size at that scale; a null image
    // covers every pixel) and AlphaBlendValue in every pixel. Set before the
    // first showing; elsewhere the window keeps its shape. A compositing
    // manager that starts or stops later gets the window made anew to fit.
    using TEdgeCoverage = TScaledOutput::TEdgeCoverage;
    void SetAlphaWhereComposited(TEdgeCoverage edge)
    {
        FWindow.SetAlphaWhereComposited([this] { FollowCompositingManager(); });
        FEdgeAlpha = edge(1);
        FEdgeAt = std::move(edge);
    }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Left and Top are the window's screen position; it may lie off every
    // screen. Width and Height are the client size.
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientSize(int clientWidth, int clientHeight) { SetBounds(Left(), Top(), clientWidth, clientHeight); }

    bool Active() const { return isActiveWindow(); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TCloseEvent OnClose;
    // A key pressed on the form that no windowed control of it took.
    TKeyEvent OnKeyDown;

    void Show();
    // For a form that shows later than the program starts (a dialog): its
    // controls are sized at its first showing, not while the program starts
    // (see TControl::DisableAutoSizing).
    void DisableAutoSizingUntilShown();
    void Hide();
    // Asks the form to close: OnClose decides. The main form's closing ends
    // the program; a modal form's ends its modal showing with mrCancel.
    void Close();
    // Shows the form modally above its owner and runs a nested message loop
    // until ModalResult is set or the form is closed; timers and painting of
    // every window go on.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModal.Result(); }
    void SetModalResult(TModalResult result) { FModal.SetResult(result); }

    // Handles a message at once (the platform's Perform); 0 for a message
    // the form does not take. WM_SYSCOMMAND with SC_MOVE moves the window
    // with the pointer while the left button is held, and releases the
    // mouse capture, as the button's release then never reaches the form.
    long Perform(unsigned message, unsigned long wParam, long lParam);

    // Runs OnCreate inside the application's guard (TApplication::CreateForm).
    void DoCreate();

    // Composes what changed and writes it to the screen: the application's
    // paint event calls it for every form that changed.
    void PaintChanges();
    // The part not yet on the screen, and whether the application will write it.
    const QRegion& Unpainted() const { return FScreen.Unpainted(); }

    // The composed picture of the client area, composed now if anything changed.
    const QImage& ComposedImage();
    // The part of the client area that the window keeps: every pixel, or
    // with TransparentColor the pixels that are not the key colour.
    QRegion WindowShape();

    // The control host.
    void InvalidateRect(const TRect& rect) override;
    void UpdateNow() override;
    QImage* Surface() override;
    std::optional<TColor> WindowColorKey() const override;
    bool FormActive() const override;
    void SendPaletteMessage() override;
    void PostPaletteMessage() override;

protected:
    void setVisible(bool visible) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    TWinControl& MouseHost() override { return *this; }
    // After OnKeyDown, the context-menu key and Shift+F10 open the form's
    // menu, or else that of the topmost control at the client area's centre
    // that has one, at that centre.
    void keyPressEvent(QKeyEvent* event) override;

    void BoundsChanged(const TRect& before) override;
    void VisibleChanged() override;
    void PaintLayers(QImage& surface, const TRect& clip) override;

private:
    friend class TModalLoop;

    bool PopupMenuAtCentre();
    // Gives the window its client size, fixed unless the border is sizeable.
    void ApplySize();
    // Composes what changed, at 1 x and at a scaled screen's pixels, and
    // brings the shape up to date.
    void Compose();
    // The pixels the window shows, brought up to date within `changed`
    // (client coordinates): the composed ones, at 1 x or at the screen's
    // scale, or with per-pixel alpha those made from them.
    const QImage& ScreenPixels(const QRegion& changed);
    // Makes `area` of FAlphaPixels from `composed` with the coverage `edge`;
    // all of it when FAlphaPixels has another size.
    void PutAlphaPixels(const QImage& composed, QRegion area, const QImage& edge);
    // Makes the native window anew with the output that fits whether a
    // compositing manager runs, when it no longer does: shown again at its
    // place with its states, the program's other windows owned by it.
    void FollowCompositingManager();
    // OnClose with the given default; false when the form is to stay.
    bool RunClose(TCloseAction& action);
    // Hides the window without asking OnClose (the end of a modal showing).
    void HideWindow() { QWidget::setVisible(false); }

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    bool FAlphaBlend = false;
    std::uint8_t FAlphaBlendValue = 255;
    bool FTransparentColor = false;
    TColor FTransparentColorValue = clBlack;

    TTopLevelWindow FWindow{*this};
    TScaledOutput FScaled{[this](QImage& surface, const QRect& area) { PaintLook(surface, area); }, Controls()};
    TEdgeCoverage FEdgeAt;
    // The edge coverage at 1 x.
    QImage FEdgeAlpha;
    // The window's pixels with per-pixel alpha, at 1 x or at the scaled output's scale.
    QImage FAlphaPixels;
    TModalLoop FModal{*this};
    bool FShapeCheckNeeded = true;
    bool FAutoSizingUntilShown = false;
    // Holds the part of the composition not yet on the screen, and writes it.
    TScreenWriter FScreen{*this};
};
