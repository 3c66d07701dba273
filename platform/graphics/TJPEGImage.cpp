/*
 * Holds an open JPEG file and its size, and decodes the pixels into FBitmap at the first call of
 * Bitmap, which Draw goes through as well. Loading sets the file, name, size and shown part
 * together and drops the decoded bitmap, so that FBitmap, when set, belongs to the current file.
 * Saving copies the file's bytes and needs no decoding.
 */
#include "platform/graphics/TJPEGImage.h"

#include "platform/graphics/LoaderMessage.h"
#include "platform/graphics/PictureFile.h"
#include "platform/graphics/TCanvas.h"
#include "platform/system/Exceptions.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <vector>

// The open file is shared with the copy; a copy made before decoding decodes for itself when its
// pixels are needed.
TJPEGImage::TJPEGImage(const TJPEGImage& other)
    : TGraphic(other), FFile(other.FFile), FFileName(other.FFileName), FWidth(other.FWidth), FHeight(other.FHeight),
      FPart(other.FPart), FBitmap(other.FBitmap ? std::make_unique<TBitmap>(*other.FBitmap) : nullptr)
{
}

TJPEGImage::~TJPEGImage() = default;

const TBitmap& TJPEGImage::Bitmap() const
{
    if (!FBitmap) {
        auto bitmap = std::make_unique<TBitmap>();
        if (FFile) {
            const TRect whole = Rect(0, 0, FWidth, FHeight);
            Progress(psStarting, 0, false, whole, "");
            QImage image = DecodeJpeg(*FFile, FFileName, FPart);
            // Width and Height have been answering with the size found at loading, so a decoded
            // picture of another size is refused. FBitmap is still null then, and a later call
            // decodes again.
            if (image.width() != FWidth || image.height() != FHeight)
                throw EInvalidGraphic(LoaderMessage(LoaderText::JpegChanged, FFileName));
            bitmap->SetImage(std::move(image), pf24bit);
            // Stored before psEnding is reported, so that a progress handler calling Bitmap gets
            // this picture instead of decoding again.
            FBitmap = std::move(bitmap);
            Progress(psEnding, 100, true, whole, "");
        } else {
            FBitmap = std::move(bitmap);
        }
    }
    return *FBitmap;
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    return std::make_unique<TJPEGImage>(*this);
}

void TJPEGImage::Assign(const TGraphic* source)
{
    if (source == nullptr) {
        FFile.reset();
        FFileName.clear();
        FWidth = 0;
        FHeight = 0;
        FPart.reset();
        FBitmap.reset();
    } else if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(source)) {
        if (jpeg == this)
            return;
        FFile = jpeg->FFile;
        FFileName = jpeg->FFileName;
        FWidth = jpeg->FWidth;
        FHeight = jpeg->FHeight;
        FPart = jpeg->FPart;
        FBitmap = jpeg->FBitmap ? std::make_unique<TBitmap>(*jpeg->FBitmap) : nullptr;
        CopyTransparency(*jpeg);
    } else {
        throw EInvalidGraphic("Cannot assign this picture to a JPEG image");
    }
    Changed();
}

void TJPEGImage::LoadFromFile(const std::string& fileName)
{
    QSize size;
    // The fields change only after the open has succeeded, so a failure leaves the picture as it
    // was.
    FFile = OpenJpegFile(fileName, size);
    FFileName = fileName;
    FWidth = size.width();
    FHeight = size.height();
    // A part left from LoadShownPart would otherwise be handed to the decoder with this file.
    FPart.reset();
    FBitmap.reset();
    Changed();
}

void TJPEGImage::LoadShownPart(const std::string& fileName, const TShownPart& part)
{
    QSize size;
    // Held in a local until KeptRows has returned, so an exception from either call leaves the
    // fields untouched.
    TJpegFile file = OpenJpegFile(fileName, size);
    const TKeptRows kept = KeptRows(size.width(), size.height(), part);
    FFile = std::move(file);
    FFileName = fileName;
    FWidth = kept.Width;
    FHeight = kept.Height();
    FPart = part;
    FBitmap.reset();
    Changed();
}

void TJPEGImage::SaveToFile(const std::string& fileName) const
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::WriteOnly))
        throw EInvalidOperation("Cannot create file \"" + fileName + "\": " + file.errorString().toStdString());
    if (!FFile)
        return;
    std::vector<char> piece(64 * 1024);
    // A file of 150000 bytes goes out in pieces of 65536, 65536 and 18928 bytes.
    for (std::int64_t at = 0; at < FFile->Size();) {
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(FFile->Size() - at, static_cast<std::int64_t>(piece.size())));
        if (!FFile->ReadAt(at, piece.data(), count))
            throw EInvalidOperation("Cannot read file \"" + FFileName + "\"");
        if (file.write(piece.data(), static_cast<qint64>(count)) != static_cast<qint64>(count))
            throw EInvalidOperation("Cannot create file \"" + fileName + "\": " + file.errorString().toStdString());
        at += static_cast<std::int64_t>(count);
    }
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) const
{
    const TBitmap& bitmap = Bitmap();
    if (bitmap.Empty())
        return;
    canvas.DrawImage(rect, bitmap.Image(), Rect(0, 0, bitmap.Width(), bitmap.Height()), std::nullopt);
}
