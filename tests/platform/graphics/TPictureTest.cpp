/*
 * Checks how a picture loads bitmap and JPEG files, copies its graphic and reports changes. The
 * file's extension picks the kind of graphic; a JPEG gives its size at once but is decoded when
 * its pixels are first asked for. Several tests turn on that gap, since a damaged scan or a
 * progress report then shows at drawing and not at loading. The failure tests also check that a
 * picture keeps its former graphic when a load throws. Files that a test writes go into a
 * temporary folder, which is removed when the test ends.
 */
#include "platform/graphics/TPicture.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TJPEGImage.h"
#include "platform/system/Exceptions.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Sample(const std::string& name)
{
    return std::string(KRUGO_SOURCE_DIR) + "/tests/data/malformed/pictures/" + name;
}

// The message of the EInvalidGraphic that loading throws, or "" when it loads.
std::string LoadError(TPicture& picture, const std::string& fileName)
{
    // An exception of another type is not caught here and fails the calling test.
    try {
        picture.LoadFromFile(fileName);
    } catch (const EInvalidGraphic& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(TPicture, LoadsBitmapsKeepingTheirDepth)
{
    struct TCase {
        std::string File;
        int Width;
        int Height;
        TPixelFormat Format;
    };
    // The format expected is not always the one the file's name suggests: bits4.bmp gives pf8bit
    // and bits16.bmp gives pf24bit.
    const std::vector<TCase> cases{
        {"bits1.bmp", 9, 7, pf1bit},   {"bits4.bmp", 9, 7, pf8bit},    {"bits8.bmp", 16, 12, pf8bit},
        {"rle8.bmp", 9, 7, pf8bit},    {"bits16.bmp", 9, 7, pf24bit},  {"bits24.bmp", 9, 7, pf24bit},
        {"bits32.bmp", 9, 7, pf32bit}, {"topdown.bmp", 5, 3, pf24bit},
    };
    for (const TCase& test : cases) {
        TPicture picture;
        // A failed load ends the test here, since the checks below follow the pointer to the
        // graphic.
        ASSERT_EQ(LoadError(picture, Sample(test.File)), "") << test.File;
        const auto* bitmap = dynamic_cast<const TBitmap*>(picture.Graphic());
        ASSERT_NE(bitmap, nullptr) << test.File;
        EXPECT_EQ(bitmap->Width(), test.Width) << test.File;
        EXPECT_EQ(bitmap->Height(), test.Height) << test.File;
        EXPECT_EQ(bitmap->PixelFormat(), test.Format) << test.File;
    }

    // A negative height in the header stores the top row first.
    TPicture topDown;
    topDown.LoadFromFile(Sample("topdown.bmp"));
    // These are the top right and bottom left corners of the 5 x 3 picture. With the rows taken
    // bottom first, the blue pixel would turn up at (4, 2) and the red one at (0, 0).
    EXPECT_EQ(topDown.Bitmap().PixelColor(4, 0), clBlue);
    EXPECT_EQ(topDown.Bitmap().PixelColor(0, 2), clRed);
}

TEST(TPicture, JpegIsDecodedOnlyWhenItsPixelsAreNeeded)
{
    for (const std::string file : {"baseline.jpg", "progressive.jpg", "cmyk.jpg", "grey.jpg", "trailing-junk.jpg"}) {
        TPicture picture;
        ASSERT_EQ(LoadError(picture, Sample(file)), "") << file;
        const auto* jpeg = dynamic_cast<const TJPEGImage*>(picture.Graphic());
        ASSERT_NE(jpeg, nullptr) << file;
        EXPECT_EQ(picture.Width(), 24) << file;
        EXPECT_EQ(picture.Height(), 16) << file;
        // The size above was known without decoding; asking for the bitmap is what decodes the
        // file.
        EXPECT_EQ(jpeg->Bitmap().Width(), 24) << file;
        EXPECT_EQ(jpeg->Bitmap().PixelFormat(), pf24bit) << file;
    }

    // A scan that cannot be decoded shows only when the picture is drawn.
    TPicture damaged;
    ASSERT_EQ(LoadError(damaged, Sample("bad-scan.jpg")), "");
    EXPECT_EQ(damaged.Width(), 24);
    TBitmap target(24, 16, pf24bit);
    EXPECT_THROW(target.Canvas().Draw(0, 0, damaged.Graphic()), EInvalidGraphic);
}

// A JPEG picture reads the file it was loaded from when it needs it: saved,
// it writes the file's bytes back (those after its end too); rewritten in
// place with another picture, the file is refused when decoded, and the
// picture keeps the size it was loaded with.
TEST(TPicture, JpegReadsTheFileItWasLoadedFrom)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.jpg");
    // The test rewrites its file further down, so it works on a copy and leaves the sample alone.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Sample("trailing-junk.jpg")), path));
    TPicture picture;
    ASSERT_EQ(LoadError(picture, path.toStdString()), "");
    const QString saved = dir.filePath("saved.jpg");
    picture.SaveToFile(saved.toStdString());
    QFile original(path);
    QFile copy(saved);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());

    QImage other(30, 20, QImage::Format_RGB32);
    other.fill(Qt::red);
    // Truncating the same path replaces the contents in place. The new 30 x 20 picture is written
    // as a proper JPEG, so it has to be refused for differing from what was loaded, not for being
    // damaged.
    QFile rewritten(path);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_TRUE(other.save(&rewritten, "jpeg"));
    // Closing writes out what is still buffered, so that the decoder meets the whole new file.
    rewritten.close();
    try {
        dynamic_cast<const TJPEGImage&>(*picture.Graphic()).Bitmap();
        FAIL() << "the rewritten file was decoded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("The JPEG file \"" + path.toStdString() + "\""), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(picture.Width(), 24);
}

TEST(TPicture, DecodingReportsProgressToThePicture)
{
    TPicture picture;
    picture.LoadFromFile(Sample("baseline.jpg"));
    std::vector<TProgressStage> stages;
    // The handler is set after loading, so the stages it records come from the drawings alone.
    picture.OnProgress = [&](TObject* sender, TProgressStage stage, std::uint8_t, bool, const TRect& rect,
                             const std::string&) {
        EXPECT_EQ(sender, picture.Graphic());
        EXPECT_EQ(rect, Rect(0, 0, 24, 16));
        stages.push_back(stage);
    };
    TBitmap target(24, 16, pf24bit);
    target.Canvas().Draw(0, 0, picture.Graphic());
    target.Canvas().Draw(0, 0, picture.Graphic());
    // Decoding again for the second drawing would add another psStarting and psEnding, making four
    // entries.
    EXPECT_EQ(stages, (std::vector<TProgressStage>{psStarting, psEnding})) << "decoded once";
}

TEST(TPicture, RefusesBadFilesWithAMessageNamingThem)
{
    struct TCase {
        std::string File;
        std::string MessagePart;
    };
    const std::vector<TCase> cases{
        {"missing.bmp", "Cannot open file"},
        {"zero-size.bmp", "not a valid bitmap"},
        {"wrong-magic.bmp", "not a valid bitmap"},
        {"png-named.bmp", "not a valid bitmap"},
        {"header-only.bmp", "incomplete"},
        {"truncated.bmp", "incomplete"},
        {"bad-offset.bmp", "incomplete"},
        {"zero-width.bmp", "has no pixels"},
        {"huge.bmp", "too large (100000 x 100000 pixels)"},
        {"missing.jpg", "Cannot open file"},
        {"wrong-magic.jpg", "not a valid JPEG image"},
        {"truncated-header.jpg", "not a valid JPEG image"},
        {"truncated.jpg", "incomplete"},
        // A few hundred bytes claiming 8192 x 8192 pixels.
        {"bomb.jpg", "incomplete"},
        {"bomb-progressive.jpg", "incomplete"},
        {"huge.jpg", "too large (60000 x 60000 pixels)"},
    };
    for (const TCase& test : cases) {
        TPicture picture;
        // A 3 x 3 bitmap is put in first, so that a failed load has something to lose and the
        // width check below can tell.
        picture.Bitmap().SetSize(3, 3);
        const std::string message = LoadError(picture, Sample(test.File));
        EXPECT_NE(message.find(test.MessagePart), std::string::npos) << test.File << ": " << message;
        EXPECT_NE(message.find(Sample(test.File)), std::string::npos) << test.File << ": " << message;
        EXPECT_EQ(picture.Width(), 3) << test.File << ": the picture stays as it was";
    }
}

TEST(TPicture, ExtensionChoosesTheGraphicInAnyLetterCase)
{
    QTemporaryDir dir;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    const std::string base = dir.path().toStdString() + "/picture";
    ASSERT_TRUE(image.save(QString::fromStdString(base + ".JPEG"), "jpeg"));
    // The names here differ only in letter case, so the test needs a file system that tells them
    // apart. Otherwise the copy to .jpg below would find its target already there, which copy_file
    // reports as an error.
    ASSERT_TRUE(image.save(QString::fromStdString(base + ".Jpg"), "jpeg"));
    ASSERT_TRUE(image.save(QString::fromStdString(base + ".BMP"), "bmp"));
    // A bitmap's bytes under a JPEG name are refused, not guessed.
    std::filesystem::copy_file(base + ".BMP", base + ".jpg");

    TPicture picture;
    EXPECT_EQ(LoadError(picture, base + ".JPEG"), "");
    EXPECT_NE(dynamic_cast<const TJPEGImage*>(picture.Graphic()), nullptr);
    EXPECT_EQ(LoadError(picture, base + ".Jpg"), "");
    EXPECT_EQ(LoadError(picture, base + ".BMP"), "");
    EXPECT_NE(dynamic_cast<const TBitmap*>(picture.Graphic()), nullptr);
    // This is the last pixel of the 4 x 3 image. The exact colour is asked of the bitmap only, as
    // JPEG compression may shift it.
    EXPECT_EQ(picture.Bitmap().PixelColor(3, 2), RGB(1, 2, 3));
    EXPECT_NE(LoadError(picture, base + ".jpg").find("not a valid JPEG image"), std::string::npos);

    // No file of this name was written, yet the message is about the extension and not about
    // opening the file, so the extension is checked first.
    EXPECT_EQ(LoadError(picture, base + ".xyz"), "Unknown picture file extension (.xyz)");
    EXPECT_EQ(LoadError(picture, base + ".Png"), "Unknown picture file extension (.Png)");
    EXPECT_EQ(LoadError(picture, base), "Unknown picture file extension ()");
}

TEST(TPicture, AssignCopiesAndReportsEveryChange)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &picture);
        ++changes;
    };
    TBitmap bitmap(2, 2, pf24bit);
    picture.Assign(&bitmap);
    EXPECT_EQ(changes, 1);
    bitmap.SetPixelColor(0, 0, clRed);
    EXPECT_EQ(picture.Bitmap().PixelColor(0, 0), clWhite) << "the picture holds a copy";

    // The change is made on the graphic, yet the picture reports it, with itself as the sender.
    picture.Bitmap().Canvas().SetPixels(1, 1, clRed);
    EXPECT_EQ(changes, 2) << "drawing on the held graphic";

    TPicture other;
    other.Assign(&picture);
    EXPECT_EQ(other.Bitmap().PixelColor(1, 1), clRed);
    EXPECT_NE(other.Graphic(), picture.Graphic());

    picture.Assign(static_cast<const TPicture*>(nullptr));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    other.Assign(&picture);
    EXPECT_EQ(other.Graphic(), nullptr) << "assigning an empty picture empties";
}

TEST(TPicture, FailedConversionInTheChangeHandlerKeepsThePicture)
{
    TPicture picture;
    picture.Bitmap().SetSize(5, 5);
    // The handler runs inside LoadFromFile and decodes the new JPEG at once, so the damaged scan
    // fails while the load is still under way. The cast makes it pass over a bitmap.
    picture.OnChange = [&](TObject*) {
        if (auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic()))
            jpeg->Bitmap();
    };
    EXPECT_THROW(picture.LoadFromFile(Sample("bad-scan.jpg")), EInvalidGraphic);
    // The exception has left LoadFromFile, and the 5 x 5 bitmap held before is back in place of
    // the JPEG.
    ASSERT_NE(dynamic_cast<const TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 5);
    // Writing a pixel shows that the bitmap can still be changed after the failed load, with the
    // handler still set.
    picture.Bitmap().SetPixelColor(0, 0, clRed);
}
