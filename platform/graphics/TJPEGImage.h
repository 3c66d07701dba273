#pragma once
// A JPEG picture as the platform keeps it: the open file, decoded only when
// the picture is drawn or its pixels are asked for. Width and height
// come from the header alone (of what a shown part keeps, when the file was
// loaded for one).
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TGraphic.h"
#include "platform/system/RegularFile.h"

#include <memory>
#include <optional>
#include <string>

class TJPEGImage : public TGraphic {
public:
    TJPEGImage() = default;
    TJPEGImage(const TJPEGImage& other);
    TJPEGImage& operator=(const TJPEGImage&) = delete;
    ~TJPEGImage() override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }

    // The decoded picture, 24 bits per pixel; decodes on the first call.
    // Throws EInvalidGraphic when the data cannot be decoded.
    const TBitmap& Bitmap() const;

    std::unique_ptr<TGraphic> Clone() const override;
    // From a JPEG image: a copy (the decoded pixels shared). nullptr: empty.
    void Assign(const TGraphic* source) override;
    // Reads a ".jpg" or ".jpeg" file: its header and that it is complete are
    // checked now, the pixels are decoded when first needed.
    void LoadFromFile(const std::string& fileName) override;
    // The same, and only the kept pixels are decoded.
    void LoadShownPart(const std::string& fileName, const TShownPart& part) override;
    // Writes the bytes of the file that was read.
    void SaveToFile(const std::string& fileName) const override;
    // Decodes (reporting psStarting and psEnding) and draws the pixels.
    void Draw(TCanvas& canvas, const TRect& rect) const override;

private:
    std::shared_ptr<TRegularFile> FFile;
    std::string FFileName;
    int FWidth = 0;
    int FHeight = 0;
    std::optional<TShownPart> FPart;
    mutable std::unique_ptr<TBitmap> FBitmap;
};
