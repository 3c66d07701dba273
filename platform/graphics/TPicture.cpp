/*
 * Owns one graphic or none and passes its change and progress reports on as the picture's own. A
 * new graphic is first built, by cloning, loading or as an empty bitmap, and then goes through
 * Replace, which attaches the handlers, reports the change and restores the old graphic if that
 * report throws.
 */
#include "platform/graphics/TPicture.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TJPEGImage.h"
#include "platform/system/Exceptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

namespace {

std::unique_ptr<TGraphic> GraphicForExtension(const std::string& fileName)
{
    // The extension as the file name has it, dot included ("" without one).
    const QString name = QString::fromStdString(fileName);
    // The suffix is what follows the last dot: "a.b.JPG" gives "JPG", compared in lower case but
    // shown in the message as written.
    const QString suffix = QFileInfo(name).suffix();
    const QString extension = suffix.isEmpty() ? QString() : "." + suffix;
    const QString lower = extension.toLower();
    if (lower == ".bmp")
        return std::make_unique<TBitmap>();
    if (lower == ".jpg" || lower == ".jpeg")
        return std::make_unique<TJPEGImage>();
    throw EInvalidGraphic(QCoreApplication::translate("PictureLoader", "Unknown picture file extension (%1)")
                              .arg(extension)
                              .toStdString());
}

} // namespace

TPicture::~TPicture()
{
    // The handlers hold this picture's address, so they are removed before the graphic is
    // destroyed with the members.
    if (FGraphic) {
        FGraphic->OnChange = nullptr;
        FGraphic->OnProgress = nullptr;
    }
}

void TPicture::Attach()
{
    if (!FGraphic)
        return;
    FGraphic->OnChange = [this](TObject*) { Changed(); };
    FGraphic->OnProgress = [this](TObject* sender, TProgressStage stage, std::uint8_t percent, bool redrawNow,
                                  const TRect& rect, const std::string& message) {
        if (OnProgress)
            OnProgress(sender, stage, percent, redrawNow, rect, message);
    };
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TPicture::Replace(std::unique_ptr<TGraphic> graphic)
{
    // A graphic that the handler of OnChange cannot take in (a JPEG image
    // whose data fails to decode while it is converted) is given back, so
    // the picture keeps what it held and a failed change changes nothing.
    std::unique_ptr<TGraphic> previous = std::move(FGraphic);
    FGraphic = std::move(graphic);
    // Attached before the report, so that decoding started by the OnChange handler already reports
    // its progress through the picture.
    Attach();
    try {
        Changed();
    } catch (...) {
        FGraphic = std::move(previous);
        Attach();
        throw;
    }
}

void TPicture::SetGraphic(const TGraphic* graphic)
{
    // Giving the picture its own graphic changes nothing and reports nothing; nullptr still goes
    // on to Replace, even when the picture is already empty.
    if (graphic == FGraphic.get() && graphic)
        return;
    Replace(graphic ? graphic->Clone() : nullptr);
}

TBitmap& TPicture::Bitmap()
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get()))
        return *bitmap;
    // Destroys a graphic of another kind and fires OnChange, so pointers from an earlier Graphic()
    // call no longer hold.
    Replace(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*FGraphic);
}

int TPicture::Width() const
{
    return FGraphic ? FGraphic->Width() : 0;
}

int TPicture::Height() const
{
    return FGraphic ? FGraphic->Height() : 0;
}

void TPicture::Assign(const TPicture* source)
{
    SetGraphic(source ? source->Graphic() : nullptr);
}

void TPicture::LoadFromFile(const std::string& fileName)
{
    std::unique_ptr<TGraphic> graphic = GraphicForExtension(fileName);
    // The picture's handlers are not attached yet, so a change reported during the load does not
    // reach OnChange; Replace reports it once.
    graphic->LoadFromFile(fileName);
    Replace(std::move(graphic));
}

void TPicture::LoadFromFile(const std::string& fileName, const TShownPart& part)
{
    std::unique_ptr<TGraphic> graphic = GraphicForExtension(fileName);
    graphic->LoadShownPart(fileName, part);
    Replace(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName) const
{
    if (!FGraphic)
        throw EInvalidOperation("Cannot save an empty picture to \"" + fileName + "\"");
    FGraphic->SaveToFile(fileName);
}
