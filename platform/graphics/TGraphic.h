#pragma once
// The base of every picture that a TPicture holds: a bitmap or a JPEG image.
// A graphic reports each change of its contents through OnChange and the
// stages of a lengthy decoding through OnProgress.
#include "platform/graphics/ShownPart.h"
#include "platform/graphics/Types.h"
#include "platform/system/Classes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TCanvas;

enum TProgressStage { psStarting, psRunning, psEnding };

// Sender, stage, percent done, whether the picture should be redrawn now,
// the rectangle that changed, a message.
using TProgressEvent = std::function<void(TObject* Sender, TProgressStage Stage, std::uint8_t PercentDone,
                                          bool RedrawNow, const TRect& R, const std::string& Msg)>;

// A palette handle; 0 stands for none.
using HPALETTE = std::uintptr_t;

class TGraphic : public TObject {
public:
    TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;

    // A transparent graphic is drawn without the pixels of its transparent colour.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);

    // The graphic's palette, 0 for one without (every 24-bit or 32-bit picture).
    virtual HPALETTE Palette() const { return 0; }
    // Set when the graphic's palette was made or replaced, until someone
    // realises it and clears the flag.
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool modified) { FPaletteModified = modified; }

    // A copy of the same class with the same picture, without handlers.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // Copies another graphic's picture (nullptr empties this one); throws
    // EInvalidGraphic when the source's kind cannot be copied into this one.
    virtual void Assign(const TGraphic* source) = 0;
    // Throws EInvalidGraphic with a message naming the file when it cannot be
    // read as this kind of graphic; the graphic is then unchanged.
    virtual void LoadFromFile(const std::string& fileName) = 0;
    // Loads only what a shown part keeps of the file's picture (ShownPart.h);
    // Width and Height are then those of the kept pixels.
    virtual void LoadShownPart(const std::string& fileName, const TShownPart& part) = 0;
    virtual void SaveToFile(const std::string& fileName) const = 0;

    // Draws the graphic onto rect of canvas, stretched to its size. Called
    // through TCanvas::Draw and TCanvas::StretchDraw.
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;

    // Reports a change of the picture to OnChange. Every change of a graphic
    // calls it, drawing on a bitmap's canvas included.
    void Changed();
    // The same for a change that touched only `area` of the picture (in its
    // pixels), so that a control repaints that part only.
    void Changed(const TRect& area);
    // While OnChange runs: the part of the picture that the change touched,
    // or nothing when it may have touched all of it.
    const std::optional<TRect>& ChangedArea() const { return FChangedArea; }

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    // Copies carry the picture's state but never the handlers.
    TGraphic(const TGraphic& other);
    TGraphic& operator=(const TGraphic& other);

    void Progress(TProgressStage stage, std::uint8_t percentDone, bool redrawNow, const TRect& rect,
                  const std::string& message) const;
    // Takes another graphic's transparency without reporting a change.
    void CopyTransparency(const TGraphic& other) { FTransparent = other.FTransparent; }

private:
    bool FTransparent = false;
    bool FPaletteModified = false;
    std::optional<TRect> FChangedArea;
};
