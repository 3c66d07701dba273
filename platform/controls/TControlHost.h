#pragma once
// What a control needs of the control it sits on: a form, a tab page, a
// group box or a panel. Rectangles and points are in the host's client
// coordinates. A host that is destroyed before its controls takes each of
// them off itself first (SetParent(nullptr)).
#include "platform/graphics/TColor.h"
#include "platform/graphics/Types.h"

#include <optional>

class QImage;
class TControl;
class TFont;

class TControlHost {
public:
    virtual ~TControlHost() = default;

    // A control joins or leaves the host: the host paints its graphic
    // controls in the order they joined, bottom first, and passes mouse
    // events to them.
    virtual void InsertControl(TControl& control) = 0;
    virtual void RemoveControl(TControl& control) = 0;

    // Marks a rectangle to be repainted later.
    virtual void InvalidateRect(const TRect& rect) = 0;
    // Paints every marked rectangle at once; each graphic control whose
    // rectangle meets one is painted through TGraphicControl::PaintOn.
    virtual void UpdateNow() = 0;
    // The composition back buffer (Format_RGB32, the host's client size), or
    // nullptr when there is none yet. Controls that paint outside a paint of
    // the host draw on it.
    virtual QImage* Surface() = 0;

    // Whether the host's controls wait with their AutoSize (see
    // TControl::DisableAutoSizing); the host sizes them when it ends.
    virtual bool ControlsAutoSizeDelayed() const { return false; }

    // What a control with ParentFont or ParentColor takes.
    virtual const TFont& HostFont() const = 0;
    virtual TColor HostColor() const = 0;
    // The colour that the host's window cuts out of itself, if any.
    virtual std::optional<TColor> WindowColorKey() const = 0;

    // Whether the host's form is the active window and has its window.
    virtual bool FormActive() const = 0;
    // A palette change for the form (the platform's WM_QUERYNEWPALETTE):
    // handled at once, or posted to be handled later. On a true-colour
    // display both come down to repainting.
    virtual void SendPaletteMessage() = 0;
    virtual void PostPaletteMessage() = 0;
};
