/*
 * Checks the picture tool by its exit code, its error text and the file it writes. The fixture
 * stores a small random picture in a temporary folder; a test passes arguments to RunOrImage, then
 * reads the output back and compares its bytes with the picture in memory. One test starts the
 * built program through the shell instead, because what it checks must hold between separate
 * processes.
 */
#include "OrImageTool.h"
#include "BitmapFile.h"

#include "OrImage/NoiseLayers.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TPicture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The same seed gives the same picture on every run. Only the 3 * width colour bytes of a row are
// filled.
TBitmap RandomBitmap(int width, int height, unsigned seed)
{
    std::mt19937 generator(seed);
    TBitmap bitmap(width, height, pf24bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x)
            bitmap.ScanLine(y)[x] = static_cast<std::uint8_t>(generator());
    return bitmap;
}

// Joins the rows from the top down without their padding, so two pictures can be compared as plain
// vectors; 7 by 5 pixels give 105 bytes.
std::vector<std::uint8_t> Pixels(const TBitmap& bitmap)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < bitmap.Height(); ++y)
        bytes.insert(bytes.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + 3 * bitmap.Width());
    return bytes;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OrImageTool : public testing::Test {
protected:
    // RandSeed is a global that outlives the fixture, so it is set to 0 before and after each
    // test, and no test depends on which ran earlier.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        WriteBitmapFile24(FPicture, In);
        RandSeed = 0;
    }
    void TearDown() override { RandSeed = 0; }

    std::string Path(const std::string& name) const
    {
        return FDir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Empties the error text first, so that a test which runs the tool several times sees only the
    // messages of the latest run.
    int Run(const std::vector<std::string>& arguments)
    {
        FErrors.str("");
        return RunOrImage(arguments, FErrors);
    }

    // A failed read is recorded but does not stop the test, as ASSERT_TRUE cannot be used in a
    // function that returns a value.
    TBitmap ReadBack(const std::string& path) const
    {
        TBitmap bitmap;
        EXPECT_TRUE(ReadPlainBitmapFile(path, bitmap)) << path;
        return bitmap;
    }

    // Must stay above In and Out: members are initialised in the order of declaration, and both
    // call Path, which reads FDir.
    QTemporaryDir FDir;
    // An odd width, so that the rows of the file carry padding.
    const TBitmap FPicture = RandomBitmap(7, 5, 1);
    const std::string In = Path("in.bmp");
    const std::string Out = Path("out.bmp");
    std::ostringstream FErrors;
};

} // namespace

TEST_F(OrImageTool, WritesWhatThePictureLoaderReadsBack)
{
    ASSERT_EQ(Run({In, Out}), ExitOk) << FErrors.str();
    EXPECT_EQ(Pixels(ReadBack(Out)), Pixels(FPicture));
    TPicture picture;
    picture.LoadFromFile(Out);
    const auto* loaded = dynamic_cast<const TBitmap*>(picture.Graphic());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->PixelFormat(), pf24bit);
    EXPECT_EQ(Pixels(*loaded), Pixels(FPicture));
    const std::string file = ReadAll(Out);
    // A row is 7 * 3 = 21 bytes, padded to 24 as rows end on a multiple of four; five rows after
    // the 54 header bytes make 174.
    EXPECT_EQ(file.size(), 54u + 5 * 24);
    EXPECT_EQ(file[28], 24) << "bits per pixel";
}

TEST_F(OrImageTool, ReadsPicturesStoredTopRowFirst)
{
    // The same picture with a negative height and its rows in the other order.
    std::string file = ReadAll(In);
    const int rowBytes = 24;
    std::string flipped = file.substr(0, 54);
    // The file holds the bottom row first, so copying its rows from the last to the first puts the
    // top row in front.
    for (int r = 4; r >= 0; --r)
        flipped += file.substr(54 + r * rowBytes, rowBytes);
    const std::int32_t negative = -5;
    // The height is the four-byte field at offset 22 of the header; a negative one marks the top
    // row as stored first.
    std::memcpy(flipped.data() + 22, &negative, 4);
    const std::string topDown = Path("top-down.bmp");
    std::ofstream(topDown, std::ios::binary) << flipped;
    EXPECT_EQ(Pixels(ReadBack(topDown)), Pixels(FPicture));
}

TEST_F(OrImageTool, RunsTheSettersInTheirOrder)
{
    // Brightness this high drives each channel to 255, whatever the random pixel was.
    ASSERT_EQ(Run({In, Out, "PicBrightness=300"}), ExitOk) << FErrors.str();
    EXPECT_EQ(Pixels(ReadBack(Out)), std::vector<std::uint8_t>(7 * 5 * 3, 255));

    ASSERT_EQ(Run({In, Out, "PicBrightness=300", "Reset"}), ExitOk);
    EXPECT_EQ(Pixels(ReadBack(Out)), Pixels(FPicture));

    // Solarize written after posterize switches it off again.
    ASSERT_EQ(Run({In, Out, "PicPosterize=100", "PicSolorize=0"}), ExitOk);
    EXPECT_EQ(Pixels(ReadBack(Out)), Pixels(FPicture));

    // A mosaic cell of 7 covers the whole 7 by 5 picture, so each pixel takes the colour of the
    // top left one, inverted: a channel of 200 there is expected as 55 everywhere.
    ASSERT_EQ(Run({In, Out, "PicInvert=1", "PicMosaic=7"}), ExitOk);
    const TBitmap mosaic = ReadBack(Out);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(mosaic.ScanLine(y)[3 * x + c], 255 - FPicture.ScanLine(0)[c]) << x << "," << y;
}

TEST_F(OrImageTool, WrongArgumentsAreExplained)
{
    struct Case {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    // Each message is a part of the expected error text. 2147483648 is one more than the largest
    // 32-bit integer.
    const std::vector<Case> cases{
        {{}, "an input and an output file are needed"},
        {{In}, "an input and an output file are needed"},
        {{In, Out, "PicBrightnes=3"}, "unknown property \"PicBrightnes\""},
        {{In, Out, "PicBrightness"}, "\"PicBrightness\" is not Prop=Value or Reset"},
        {{In, Out, "PicBrightness="}, "is not an integer"},
        {{In, Out, "PicBrightness=12x"}, "is not an integer"},
        {{In, Out, "PicBrightness=+5"}, "is not an integer"},
        {{In, Out, "PicContrast=2147483648"}, "outside the 32-bit range"},
        {{In, Out, "PicInvert=2"}, "PicInvert takes 0 or 1, not 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.Arguments), ExitUsage) << c.Message;
        EXPECT_NE(FErrors.str().find(c.Message), std::string::npos) << FErrors.str();
        EXPECT_NE(FErrors.str().find("usage: orimage"), std::string::npos);
    }
    // Checked before the next run, which succeeds and creates the file. That run also takes the
    // smallest 32-bit integer, the other end of the range.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Out)));
    EXPECT_EQ(Run({In, Out, "PicContrast=-2147483648", "PicGrayScale=1", "PicGrayScale=0"}), ExitOk);
    EXPECT_EQ(Run({"--help"}), ExitOk);
}

TEST_F(OrImageTool, FilesThatCannotBeReadOrWrittenAreReported)
{
    EXPECT_EQ(Run({Path("missing.bmp"), Out}), ExitFileError);
    EXPECT_NE(FErrors.str().find("missing.bmp"), std::string::npos) << FErrors.str();

    const std::string file = ReadAll(In);
    const std::string cut = Path("cut.bmp");
    // Leaves 164 of the 174 bytes: the header is whole, but the last row of pixels breaks off.
    std::ofstream(cut, std::ios::binary) << file.substr(0, file.size() - 10);
    EXPECT_EQ(Run({cut, Out}), ExitFileError);
    EXPECT_NE(FErrors.str().find("cut.bmp"), std::string::npos) << FErrors.str();

    EXPECT_EQ(Run({Path("picture.png"), Out}), ExitFileError);
    EXPECT_NE(FErrors.str().find(".png"), std::string::npos) << FErrors.str();

    EXPECT_EQ(Run({In, Path("no-such-folder/out.bmp")}), ExitFileError);
    EXPECT_NE(FErrors.str().find("no-such-folder/out.bmp"), std::string::npos) << FErrors.str();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Out)));
}

TEST_F(OrImageTool, ReadsJpegThroughThePictureLoader)
{
    // One flat colour, so the blur has no edges to spread and the centre pixel can be checked
    // against the colour that was filled in.
    QImage jpeg(13, 9, QImage::Format_RGB32);
    jpeg.fill(qRgb(200, 40, 90));
    const std::string path = Path("in.jpeg");
    ASSERT_TRUE(jpeg.save(QString::fromStdString(path), "jpeg", 95));
    ASSERT_EQ(Run({path, Out, "PicGaussianBlur=2"}), ExitOk) << FErrors.str();
    const TBitmap out = ReadBack(Out);
    EXPECT_EQ(out.Width(), 13);
    EXPECT_EQ(out.Height(), 9);
    // The centre pixel is x = 6, y = 4. Bytes run blue, green, red, so + 2 picks the red of 200;
    // the tolerance of 4 allows for JPEG loss.
    EXPECT_NEAR(out.ScanLine(4)[3 * 6 + 2], 200, 4);
}

TEST_F(OrImageTool, TwoRunsOfTheProgramDrawTheSameNoise)
{
    const std::string program = ORIMAGE_PROGRAM;
    std::vector<std::string> outputs;
    for (const char* name : {"first.bmp", "second.bmp"}) {
        const std::string out = Path(name);
        // The quotes keep a path with blanks in one piece for the shell.
        const std::string command = "'" + program + "' '" + In + "' '" + out + "' PicColorNoise=120 PicBrightness=-20";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        outputs.push_back(ReadAll(out));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // The same brightness without the noise. Were the noise missing from both outputs, they would
    // still equal each other, and only this comparison would show it.
    ASSERT_EQ(Run({In, Out, "PicBrightness=-20"}), ExitOk);
    EXPECT_NE(outputs[0], ReadAll(Out)) << "the noise shows";
}
