#pragma once
// A picture: a holder for one graphic (a bitmap or a JPEG image) or none.
// Assigning copies; a change of the graphic, or of which graphic is held,
// is reported through OnChange; a graphic's progress through OnProgress.
#include "platform/graphics/TGraphic.h"

#include <memory>
#include <string>

class TBitmap;

class TPicture : public TObject {
public:
    TPicture() = default;
    ~TPicture() override;

    // The graphic held, or nullptr.
    TGraphic* Graphic() { return FGraphic.get(); }
    const TGraphic* Graphic() const { return FGraphic.get(); }
    // A copy of graphic becomes the picture's graphic; nullptr empties the
    // picture. When the handler of OnChange throws, the picture keeps what it
    // held and the error goes on to the caller.
    void SetGraphic(const TGraphic* graphic);

    // The graphic as a bitmap. When the picture holds none or another kind of
    // graphic, that is first replaced by a new empty bitmap.
    TBitmap& Bitmap();

    // Width and height of the graphic; 0 without one.
    int Width() const;
    int Height() const;

    // Copies another picture's graphic, or empties the picture for nullptr
    // or an empty picture.
    void Assign(const TPicture* source);
    void Assign(const TGraphic* source) { SetGraphic(source); }

    // Loads a file by its extension, in any letter case: ".bmp" as a
    // bitmap, ".jpg" and ".jpeg" as a JPEG image. Throws EInvalidGraphic with
    // a readable message for any other extension ("Unknown picture file
    // extension (.xyz)") and for a file that is missing, damaged, incomplete
    // or too large. When the file cannot be read, or its picture cannot be
    // taken in by whoever handles OnChange, the picture keeps what it held.
    void LoadFromFile(const std::string& fileName);
    // The same for a picture shown unscaled from its top-left corner, clipped
    // to part: only what the part keeps of the file's picture is read and
    // decoded (ShownPart.h), so a photo costs what is shown of it.
    void LoadFromFile(const std::string& fileName, const TShownPart& part);
    // Writes the graphic in its own format; throws EInvalidOperation without one.
    void SaveToFile(const std::string& fileName) const;

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

private:
    // Makes graphic the held one and reports the change.
    void Replace(std::unique_ptr<TGraphic> graphic);
    void Attach();
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
};
