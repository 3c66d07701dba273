// Loading only what a control shows of a picture (TShownPart): the kept
// pixels are those of the whole picture, for pictures of any size and
// layout, JPEG decoding fails on any decoder warning, and paths that are not
// regular files are refused at once.
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TJPEGImage.h"
#include "platform/graphics/TPicture.h"
#include "platform/system/Exceptions.h"
#include "tests/support/HostilePaths.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

extern "C" {
#include <jpeglib.h>
}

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
    for (const std::string& file :
         {Picture("s444.jpg"), Picture("s422.jpg"), Picture("s420.jpg"), Picture("prog420.jpg"), Picture("grey.jpg"),
          Picture("cmyk.jpg"), Malformed("baseline.jpg"), Malformed("progressive.jpg"), Malformed("grey.jpg"),
          Malformed("cmyk.jpg"), Malformed("trailing-junk.jpg"), Malformed("progressive-444.jpg")}) {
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
    for (const std::string& file :
         {big24, big8, big1, Malformed("bits1.bmp"), Malformed("bits4.bmp"), Malformed("bits8.bmp"),
          Malformed("rle8.bmp"), Malformed("bits16.bmp"), Malformed("bits24.bmp"), Malformed("bits32.bmp"),
          Malformed("topdown.bmp"), Malformed("gap.bmp"), Malformed("rle4.bmp")}) {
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

// JPEG files that read as whole ones but fail when decoded: the load fails,
// the picture stays. One cut short with its end marker put back (its
// decoder warns of the missing data), and one of 190 scans (a pass over the
// picture each).
TEST(ShownPart, JpegsThatFailWhenDecodedLeaveThePicture)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"cut-with-end.jpg", "The JPEG file \"" + Malformed("cut-with-end.jpg") + "\" is incomplete"},
        {"many-scans.jpg", "Cannot read the picture \"" + Malformed("many-scans.jpg") + "\": more than 100 scans"},
    };
    for (const auto& [file, message] : cases) {
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(file + (whole ? " whole" : " shown part"));
            TPicture picture;
            picture.Bitmap().SetSize(3, 3);
            picture.OnChange = [&](TObject*) {
                if (auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic()))
                    jpeg->Bitmap();
            };
            try {
                if (whole)
                    picture.LoadFromFile(Malformed(file));
                else
                    picture.LoadFromFile(Malformed(file), TShownPart{192, 190});
                FAIL() << "the picture loaded";
            } catch (const EInvalidGraphic& e) {
                EXPECT_EQ(std::string(e.what()), message);
            }
            EXPECT_EQ(picture.Width(), 3);
        }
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

namespace {

// A picture with detail everywhere, so that a wrong block or row shows.
QRgb Pattern(int x, int y)
{
    return qRgb((x * 7 + y * 3) & 0xFF, (x ^ y) & 0xFF, ((x * y) >> 4) & 0xFF);
}

// Writes the pattern as a JPEG with libjpeg: progressive or not, every
// component at full size (4:4:4) or the colour at half size (4:2:0).
void WriteJpeg(const std::string& path, int width, int height, bool progressive, bool fullColour)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (fullColour)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = Pattern(x, y);
            row[3 * x] = static_cast<JSAMPLE>(qRed(pixel));
            row[3 * x + 1] = static_cast<JSAMPLE>(qGreen(pixel));
            row[3 * x + 2] = static_cast<JSAMPLE>(qBlue(pixel));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    ASSERT_EQ(std::fclose(file), 0);
}

void Append16(QByteArray& data, std::uint32_t value)
{
    data.append(static_cast<char>(value & 0xFF));
    data.append(static_cast<char>((value >> 8) & 0xFF));
}

void Append32(QByteArray& data, std::uint32_t value)
{
    Append16(data, value & 0xFFFF);
    Append16(data, value >> 16);
}

// A BMP file: the headers for width x height at bitCount with compression,
// a grey palette of colours entries, gap bytes, then pixels.
QByteArray BitmapFile(int width, int height, int bitCount, std::uint32_t compression, int colours, int gap,
                      const QByteArray& pixels)
{
    QByteArray data("BM");
    const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * colours + gap);
    Append32(data, offset + static_cast<std::uint32_t>(pixels.size()));
    Append32(data, 0);
    Append32(data, offset);
    Append32(data, 40);
    Append32(data, static_cast<std::uint32_t>(width));
    Append32(data, static_cast<std::uint32_t>(height));
    Append16(data, 1);
    Append16(data, static_cast<std::uint32_t>(bitCount));
    Append32(data, compression);
    Append32(data, static_cast<std::uint32_t>(pixels.size()));
    Append32(data, 2835);
    Append32(data, 2835);
    Append32(data, static_cast<std::uint32_t>(colours));
    Append32(data, 0);
    for (int i = 0; i < colours; ++i)
        Append32(data, static_cast<std::uint32_t>(((i * 255 / std::max(colours - 1, 1)) * 0x010101) ^ (i * 0x30)));
    data.append(QByteArray(gap, '\x5A'));
    return data + pixels;
}

// The pattern as 24-bit rows that start gap bytes after the headers.
QByteArray GapBitmap(int width, int height, int gap)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QByteArray pixels(static_cast<qsizetype>(rowBytes) * height, '\0');
    for (int y = 0; y < height; ++y) {
        char* row = pixels.data() + static_cast<qsizetype>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = Pattern(x, y);
            row[3 * x] = static_cast<char>(qBlue(pixel));
            row[3 * x + 1] = static_cast<char>(qGreen(pixel));
            row[3 * x + 2] = static_cast<char>(qRed(pixel));
        }
    }
    return BitmapFile(width, height, 24, 0, 0, gap, pixels);
}

// Run-length encoded rows, bottom row first: each an absolute run of odd
// length, runs of one index (RLE8) or of two alternating ones (RLE4) to the
// end of the row, and an end of line; an end of bitmap after the last.
QByteArray RunLengthBitmap(int width, int height, bool fourBits)
{
    QByteArray pixels;
    const int mask = fourBits ? 0x0F : 0xFF;
    for (int stored = 0; stored < height; ++stored) {
        const int y = height - 1 - stored;
        constexpr int Literal = 5;
        pixels.append('\0');
        pixels.append(static_cast<char>(Literal));
        if (fourBits) {
            for (int i = 0; i < Literal; i += 2)
                pixels.append(static_cast<char>(((y + i) & mask) << 4 | ((y + i + 1) & mask)));
            pixels.append('\0');
        } else {
            for (int i = 0; i < Literal; ++i)
                pixels.append(static_cast<char>((y + i) & mask));
            pixels.append('\0');
        }
        for (int x = Literal, run = 0; x < width; ++run) {
            const int count = std::min(width - x, 37 + (run * 91 + y) % 219);
            const int index = (run + y / 3) & mask;
            pixels.append(static_cast<char>(count));
            pixels.append(static_cast<char>(fourBits ? index << 4 | (~index & mask) : index));
            x += count;
        }
        pixels.append('\0');
        pixels.append('\0');
    }
    pixels.append('\0');
    pixels.append('\1');
    return BitmapFile(width, height, fourBits ? 4 : 8, fourBits ? 2 : 1, fourBits ? 16 : 256, 0, pixels);
}

void WriteBytes(const std::string& path, const QByteArray& data)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

// The whole picture as Qt's reader gives it, as a 24-bit bitmap.
TBitmap ReadByQt(const std::string& path, const char* format)
{
    QImageReader reader(QString::fromStdString(path), format);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(1024);
    TBitmap bitmap;
    bitmap.SetImage(reader.read().convertToFormat(QImage::Format_BGR888), pf24bit);
    return bitmap;
}

} // namespace

// Pictures whose size or layout once made the clock read or keep them
// whole, or refuse them: each loads for the clock's background, with the
// pixels of the whole picture in its shown part (bench/picture-memory gives
// what each costs). The files are made here, in a temporary folder.
TEST(ShownPart, LargePicturesOfEveryLayoutLoadTheirShownPart)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    struct TCase {
        const char* File;
        std::function<void(const std::string&)> Make;
        // The whole picture to compare with: Qt's reader of the file, or of
        // another file with the same pixels.
        std::function<TBitmap(const std::string&)> Whole;
    };
    const auto byQt = [](const char* format) {
        return [format](const std::string& path) { return ReadByQt(path, format); };
    };
    const std::vector<TCase> cases{
        // The pixels start 70,000 bytes after the headers.
        {"gap.bmp", [](const std::string& path) { WriteBytes(path, GapBitmap(2001, 1203, 70000)); }, byQt("bmp")},
        // 20 MB after the end of the picture.
        {"trailing.jpg",
         [&](const std::string& path) {
             WriteJpeg(folder + "/plain.jpg", 1600, 1200, false, false);
             ASSERT_TRUE(QFile::copy(QString::fromStdString(folder + "/plain.jpg"), QString::fromStdString(path)));
             ASSERT_EQ(::truncate(path.c_str(), QFileInfo(QString::fromStdString(path)).size() + (20 << 20)), 0);
         },
         [&](const std::string&) { return ReadByQt(folder + "/plain.jpg", "jpeg"); }},
        {"progressive-6000x4000-444.jpg", [](const std::string& path) { WriteJpeg(path, 6000, 4000, true, true); },
         byQt("jpeg")},
        {"progressive-7000x5000-420.jpg", [](const std::string& path) { WriteJpeg(path, 7000, 5000, true, false); },
         byQt("jpeg")},
        {"rle8-8192x8192.bmp", [](const std::string& path) { WriteBytes(path, RunLengthBitmap(8192, 8192, false)); },
         byQt("bmp")},
        {"rle4-3001x2001.bmp", [](const std::string& path) { WriteBytes(path, RunLengthBitmap(3001, 2001, true)); },
         byQt("bmp")},
    };
    const TShownPart part{192, 190};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.File);
        const std::string path = folder + "/" + test.File;
        test.Make(path);
        if (HasFatalFailure())
            return;
        const TBitmap kept = Loaded(path, &part);
        ExpectKeptOf(test.Whole(path), kept, part);
        QFile::remove(QString::fromStdString(path));
    }
}
