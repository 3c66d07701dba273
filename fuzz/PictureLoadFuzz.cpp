// Takes any bytes as a picture file, once named ".bmp" and once ".jpg":
// loading either gives a picture or one of the platform's errors, loading
// only a shown part of it gives at most that part and the bottom row, and a
// loaded picture given to a TOrImage leaves a 24-bit original with a working
// bitmap of its size (or, when it cannot be decoded, the control as it was).
// Aborts when that fails; a crash or a leak is a fault of its own.
#include "OrImage/TOrImage.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TPicture.h"
#include "platform/system/Exceptions.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string TempFolder()
{
    static const std::string folder = [] {
        std::string pattern = "/tmp/krugo-picture-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        static std::string removed = pattern;
        std::atexit([] { rmdir(removed.c_str()); });
        return pattern;
    }();
    return folder;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
        std::abort();
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A small part, so that cropping and skipping rows are tried on pictures
// of every size.
void TryShownPart(const std::string& path)
{
    const TShownPart part{5, 4};
    TOrImage image;
    try {
        image.PictureOriginal().LoadFromFile(path, part);
    } catch (const Exception&) {
        return;
    }
    const auto* original = dynamic_cast<const TBitmap*>(image.PictureOriginal().Graphic());
    Check(original && original->PixelFormat() == pf24bit);
    Check(original->Width() <= part.Width && original->Height() <= part.Height + 1);
}

void TryFile(const std::string& path)
{
    TryShownPart(path);
    TPicture picture;
    try {
        picture.LoadFromFile(path);
    } catch (const Exception&) {
        return;
    }
    Check(picture.Graphic() != nullptr && picture.Width() > 0 && picture.Height() > 0);

    TOrImage image;
    const TBitmap placeholder(2, 3, pf24bit);
    image.PictureOriginal().Assign(&placeholder);
    try {
        image.SetPictureOriginal(&picture);
    } catch (const Exception&) {
        Check(image.PictureOriginal().Width() == 2 || image.PictureOriginal().Graphic() == nullptr);
        return;
    }
    const auto* original = dynamic_cast<const TBitmap*>(image.PictureOriginal().Graphic());
    const auto* working = dynamic_cast<const TBitmap*>(image.Picture().Graphic());
    Check(original && working);
    Check(original->PixelFormat() == pf24bit);
    Check(original->Width() == picture.Width() && original->Height() == picture.Height());
    Check(working->Width() == original->Width() && working->Height() == original->Height());

    // Drawing the picture shrunk, transparent, onto a small bitmap.
    image.SetTransparent(true);
    TBitmap target(7, 5, pf24bit);
    target.Canvas().StretchDraw(Rect(0, 0, 7, 5), image.Picture().Graphic());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt's readers report every oddity of a damaged file; here they are all expected.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool initialised = (LLVMFuzzerInitialize(nullptr, nullptr), true);
    (void)initialised;
    for (const char* name : {"/input.bmp", "/input.jpg"}) {
        const std::string path = TempFolder() + name;
        WriteFile(path, data, size);
        TryFile(path);
        unlink(path.c_str());
    }
    return 0;
}
