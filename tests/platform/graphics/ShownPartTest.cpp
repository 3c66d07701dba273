// Loading only what a control shows of a picture (TShownPart): the kept
// pixels are those of the whole picture, JPEG decoding fails on any decoder
// warning, and paths that are not regular files are refused at once.
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TJPEGImage.h"
#include "platform/graphics/TPicture.h"
#include "platform/system/Exceptions.h"
#include "tests/support/HostilePaths.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::string Picture(const std::string& name)
{
    return std::string(KRUGO_SOURCE_DIR) + "/tests/data/pictures/" + name;
}

std::string Malformed(const std::string& name)
{
    return std::string(KRUGO_SOURCE_DIR) + "/tests/data/malformed/pictures/" + name;
}

// The picture as a 24-bit bitmap: whole, or what part keeps of it.
TBitmap Loaded(const std::string& fileName, const TShownPart* part = nullptr)
{
    TPicture picture;
    if (part)
        picture.LoadFromFile(fileName, *part);
    else
        picture.LoadFromFile(fileName);
    TBitmap bitmap;
    bitmap.Assign(picture.Graphic());
    bitmap.SetPixelFormat(pf24bit);
    return bitmap;
}

// What a part keeps of a whole picture, by its definition: the top-left
// rows and, when the picture is taller, its bottom row below them.
void ExpectKeptOf(const TBitmap& whole, const TBitmap& kept, const TShownPart& part)
{
    const int width = std::min(whole.Width(), part.Width);
    const int top = std::min(whole.Height(), part.Height);
    ASSERT_EQ(kept.Width(), width);
    ASSERT_EQ(kept.Height(), top + (whole.Height() > part.Height ? 1 : 0));
    int wrong = 0;
    for (int y = 0; y < kept.Height(); ++y) {
        const int from = y < top ? y : whole.Height() - 1;
        for (int x = 0; x < width; ++x)
            wrong += kept.PixelColor(x, y) != whole.PixelColor(x, from);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(kept.TransparentColor(), whole.TransparentColor());
}

constexpr std::array Parts{TShownPart{192, 190}, TShownPart{37, 53}, TShownPart{5, 4}, TShownPart{1000, 1000}};

} // namespace

// Every subsampling, progressive, grey and CMYK: the pixels are those Qt's
// reader gives, whole and in every part.
TEST(ShownPart, JpegPixelsAreThoseOfQtsReader)
{
    for (const std::string& file : {Picture("s444.jpg"), Picture("s422.jpg"), Picture("s420.jpg"), Picture("prog420.jpg"),
             Picture("grey.jpg"), Picture("cmyk.jpg"), Malformed("baseline.jpg"), Malformed("progressive.jpg"),
             Malformed("grey.jpg"), Malformed("cmyk.jpg"), Malformed("trailing-junk.jpg")}) {
        SCOPED_TRACE(file);
        QImageReader reader(QString::fromStdString(file), "jpeg");
        reader.setAutoTransform(false);
        const QImage qt = reader.read().convertToFormat(QImage::Format_BGR888);
        ASSERT_FALSE(qt.isNull());
        const TBitmap whole = Loaded(file);
        ASSERT_EQ(whole.Width(), qt.width());
        ASSERT_EQ(whole.Height(), qt.height());
        int wrong = 0;
        for (int y = 0; y < qt.height(); ++y)
            wrong += std::memcmp(whole.ScanLine(y), qt.constScanLine(y), static_cast<std::size_t>(3 * qt.width())) != 0;
        EXPECT_EQ(wrong, 0) << "rows that differ";
        for (const TShownPart& part : Parts) {
            SCOPED_TRACE(std::to_string(part.Width) + " x " + std::to_string(part.Height));
            ExpectKeptOf(whole, Loaded(file, &part), part);
        }
    }
}

// Bitmaps of every depth, bottom-up and top-down, compressed or not: a
// part's pixels and depth are those of the whole picture.
TEST(ShownPart, BitmapPartsKeepThePixelsAndTheDepth)
{
    QTemporaryDir dir;
    QImage colours(230, 214, QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(x, y, (x * y) % 256));
    const std::string big24 = dir.path().toStdString() + "/big24.bmp";
    const std::string big8 = dir.path().toStdString() + "/big8.bmp";
    const std::string big1 = dir.path().toStdString() + "/big1.bmp";
    ASSERT_TRUE(colours.save(QString::fromStdString(big24), "bmp"));
    ASSERT_TRUE(colours.convertToFormat(QImage::Format_Indexed8).save(QString::fromStdString(big8), "bmp"));
    ASSERT_TRUE(colours.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(big1), "bmp"));
    for (const std::string& file : {big24, big8, big1, Malformed("bits1.bmp"), Malformed("bits4.bmp"),
             Malformed("bits8.bmp"), Malformed("rle8.bmp"), Malformed("bits16.bmp"), Malformed("bits24.bmp"),
             Malformed("bits32.bmp"), Malformed("topdown.bmp")}) {
        SCOPED_TRACE(file);
        TPicture whole;
        whole.LoadFromFile(file);
        const auto& wholeBitmap = dynamic_cast<const TBitmap&>(*whole.Graphic());
        for (const TShownPart& part : Parts) {
            SCOPED_TRACE(std::to_string(part.Width) + " x " + std::to_string(part.Height));
            TPicture kept;
            kept.LoadFromFile(file, part);
            EXPECT_EQ(dynamic_cast<const TBitmap&>(*kept.Graphic()).PixelFormat(), wholeBitmap.PixelFormat());
            ExpectKeptOf(Loaded(file), Loaded(file, &part), part);
        }
    }
}

// A JPEG cut short with its end marker put back reads as a whole file, but
// its decoder warns of the missing data: the load fails, the picture stays.
TEST(ShownPart, ATruncatedJpegIsRefusedWhenDecoded)
{
    for (const bool whole : {true, false}) {
        TPicture picture;
        picture.Bitmap().SetSize(3, 3);
        picture.OnChange = [&](TObject*) {
            if (auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic()))
                jpeg->Bitmap();
        };
        try {
            if (whole)
                picture.LoadFromFile(Malformed("cut-with-end.jpg"));
            else
                picture.LoadFromFile(Malformed("cut-with-end.jpg"), TShownPart{192, 190});
            FAIL() << "the picture loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(std::string(e.what()), "The JPEG file \"" + Malformed("cut-with-end.jpg") + "\" is incomplete");
        }
        EXPECT_EQ(picture.Width(), 3);
    }
}

// Pictures at paths that are not regular files: a clear error at once,
// nothing else touched.
TEST(ShownPart, HostilePathsAreRefusedAtOnce)
{
    for (const char* extension : {".jpg", ".bmp"}) {
        const THostilePaths hostile(QString::fromLatin1(extension));
        for (const THostilePath& path : hostile.Paths()) {
            SCOPED_TRACE(std::string(path.What) + " " + extension);
            const TWatchdog watchdog(path.What);
            for (const bool part : {false, true}) {
                TPicture picture;
                try {
                    if (part)
                        picture.LoadFromFile(path.Path.toStdString(), TShownPart{192, 190});
                    else
                        picture.LoadFromFile(path.Path.toStdString());
                    FAIL() << "the picture loaded";
                } catch (const EInvalidGraphic& e) {
                    const std::string expected = path.Path.contains("notes") ? "not a valid" : "Cannot open file";
                    EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
                }
            }
        }
        hostile.ExpectUntouched();
    }
}
