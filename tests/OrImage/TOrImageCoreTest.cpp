/*
 * The tests drive one image control through its two pictures. An original given to the control is
 * turned into a 24-bit bitmap and copied to the working picture, which is what effects, canvas
 * drawing and painting use; ResetEffects goes back from the original to the working picture. A
 * fake host stands in for the parent window: it records the rectangles the control asks to repaint
 * and the palette messages, and it paints into a QImage whose pixels the tests read. Since set-up
 * calls ask for repaints too, tests that compare the recorded rectangles clear the list first.
 */
#include "OrImage/TOrImage.h"

#include "platform/graphics/TJPEGImage.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/controls/FakeControlHost.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The far sides of a Rect are excluded, so (0, 0, width, height) fills the bitmap up to its last
// row and column. For pf8bit the colour has to be one the palette holds exactly, as clRed and
// clBlue are here, or later comparisons with it would fail.
TBitmap Filled(int width, int height, TColor colour, TPixelFormat format = pf24bit)
{
    TBitmap bitmap(width, height, format);
    bitmap.Canvas().Brush().SetColor(colour);
    bitmap.Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

// Callers pass temporaries such as PictureOf(Filled(...)), which are gone when the statement ends,
// so the returned picture relies on Assign leaving it independent of its argument.
std::unique_ptr<TPicture> PictureOf(const TBitmap& bitmap)
{
    auto picture = std::make_unique<TPicture>();
    picture->Assign(&bitmap);
    return picture;
}

// Null means either that the picture holds no graphic or that the graphic is of another class, for
// example a JPEG. Tests in which that could happen assert on the pointer before they use it.
const TBitmap* BitmapOf(const TPicture& picture)
{
    return dynamic_cast<const TBitmap*>(picture.Graphic());
}

// The comparison takes three bytes for each pixel, so it is meant for pf24bit bitmaps only. Going
// row by row over 3 * Width bytes leaves out the padding at the end of a scan line, which may
// differ between equal pictures.
bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<std::size_t>(3 * a.Width())) != 0)
            return false;
    return true;
}

std::string Sample(const std::string& name)
{
    return std::string(KRUGO_SOURCE_DIR) + "/tests/data/malformed/pictures/" + name;
}

// A control on a host of 200 x 200, at (0, 0).
struct TPlacedImage {
    // Members are destroyed in reverse order, so the host has to be declared before the image: the
    // control then still has a living parent while its own destructor runs.
    TFakeControlHost Host{200, 200};
    TOrImage Image;
    TPlacedImage() { Image.SetParent(&Host); }
};

} // namespace

TEST(TOrImageCore, NewControlIsEmptyAndPaintsOnlyTheDesignFrame)
{
    TPlacedImage placed;
    TOrImage& image = placed.Image;
    EXPECT_EQ(image.Width(), 105);
    EXPECT_EQ(image.Height(), 105);
    EXPECT_EQ(image.Picture().Graphic(), nullptr);
    EXPECT_EQ(image.PictureOriginal().Graphic(), nullptr);
    EXPECT_TRUE(image.ControlStyle().Contains(csReplicatable));
    EXPECT_FALSE(image.ControlStyle().Contains(csOpaque));
    EXPECT_EQ(image.PicBrightness(), 0);
    EXPECT_FALSE(image.Center() || image.Stretch() || image.Transparent() || image.IncrementalDisplay());

    // Nothing is drawn by an empty control at run time, so the white read here is the host's own
    // background. Later checks for white rely on the same background.
    placed.Host.PaintAll();
    EXPECT_EQ(placed.Host.Image().pixel(0, 0), qRgb(255, 255, 255)) << "nothing at run time";

    // The design flag is set directly in the component state, which by itself asks for no repaint
    // that the test relies on; PaintAll then draws the control anew.
    image.ComponentState().Include(csDesigning);
    placed.Host.PaintAll();
    const QImage& surface = placed.Host.Image();
    EXPECT_EQ(surface.pixel(0, 0), qRgb(0, 0, 0));
    // The first dash covers columns 0 to 17, so 17 is its last black pixel and 18 starts the gap.
    // Both sides of the change are checked to fix the dash length.
    EXPECT_EQ(surface.pixel(17, 0), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(18, 0), qRgb(255, 255, 255)) << "a gap of the dashed frame";
    EXPECT_EQ(surface.pixel(104, 50), qRgb(0, 0, 0)) << "the right edge, inside the control";
    EXPECT_EQ(surface.pixel(50, 50), qRgb(255, 255, 255)) << "the frame's brush is clear";
    EXPECT_EQ(surface.pixel(105, 0), qRgb(255, 255, 255)) << "right edge excluded";
}

TEST(TOrImageCore, CanvasOfAnEmptyControlIsAWhiteBitmapOfItsSize)
{
    TPlacedImage placed;
    TOrImage& image = placed.Image;
    // A position away from the origin and two different sides make a mix-up of offset and size, or
    // of width and height, visible in the rectangle expected below.
    image.SetBounds(34, 69, 95, 31);
    placed.Host.Invalidated.clear();

    // The first call on an empty control has a side effect: it creates the bitmap in the working
    // picture. Callers may keep the reference, because a second call must not replace that bitmap.
    TCanvas& canvas = image.Canvas();
    const TBitmap* bitmap = BitmapOf(image.Picture());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 95);
    EXPECT_EQ(bitmap->Height(), 31);
    EXPECT_EQ(bitmap->PixelColor(0, 0), clWhite);
    EXPECT_EQ(bitmap->PixelColor(94, 30), clWhite);
    EXPECT_EQ(&image.Canvas(), &canvas) << "the second call gives the same canvas";
    EXPECT_EQ(BitmapOf(image.Picture()), bitmap) << "of the same bitmap";
    EXPECT_EQ(image.PictureOriginal().Graphic(), nullptr) << "the original stays empty";

    // Each drawing marks the picture changed, which asks for a repaint.
    const std::size_t before = placed.Host.Invalidated.size();
    canvas.Brush().SetColor(clBlack);
    // With the corner at (-1, -1) the left and top outline fall outside the bitmap, while the
    // excluded far sides put the other two on column 94 and row 30, the last ones of 95 x 31.
    canvas.Rectangle(-1, -1, 95, 31);
    // The count was taken before the brush colour was set, so the two calls together may ask for
    // one repaint only.
    EXPECT_EQ(placed.Host.Invalidated.size(), before + 1);
    // The request is in the parent's coordinates: 34 + 95 = 129 and 69 + 31 = 100.
    EXPECT_EQ(placed.Host.Invalidated.back(), Rect(34, 69, 129, 100));
    EXPECT_EQ(bitmap->PixelColor(94, 30), clBlack) << "the whole picture is black";
}

TEST(TOrImageCore, CanvasRefusesAWorkingPictureThatIsNotABitmap)
{
    TOrImage image;
    // Loading straight into the working picture goes round the conversion that an original gets,
    // so the JPEG object stays in place and there is no bitmap to draw on.
    image.Picture().LoadFromFile(Sample("baseline.jpg"));
    try {
        image.Canvas();
        // FAIL returns from the test instead of throwing, so the handler below sees only what
        // Canvas throws. A catch block is used because the message is checked as well as the type.
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Can only modify an image if it contains a bitmap");
    }
}

TEST(TOrImageCore, JpegOriginalBecomesA24BitBitmapOfItsSize)
{
    QTemporaryDir dir;
    // Flat halves of 8 x 8 blocks, which survive the compression nearly unchanged.
    QImage source(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            source.setPixel(x, y, x < 8 ? qRgb(200, 30, 30) : qRgb(20, 40, 220));
    const QString path = dir.path() + "/picture.jpg";
    ASSERT_TRUE(source.save(path, "jpeg", 95));

    TPlacedImage placed;
    TOrImage& image = placed.Image;
    // Loading into the picture that the control hands out changes it without a setter call. The
    // control has to notice the change itself, convert the JPEG and renew the working picture.
    image.PictureOriginal().LoadFromFile(path.toStdString());
    const TBitmap* original = BitmapOf(image.PictureOriginal());
    ASSERT_NE(original, nullptr) << "the JPEG object is gone";
    EXPECT_EQ(original->PixelFormat(), pf24bit);
    EXPECT_EQ(original->Width(), 16);
    EXPECT_EQ(original->Height(), 8);
    const TBitmap* working = BitmapOf(image.Picture());
    ASSERT_NE(working, nullptr);
    EXPECT_TRUE(SamePixels(*working, *original));
    // The decoded pixels, not a blank bitmap: near the colours saved.
    EXPECT_NEAR(GetRValue(original->PixelColor(2, 3)), 200, 12);
    EXPECT_NEAR(GetBValue(original->PixelColor(13, 5)), 220, 12);

    // The conversion is over: a later original is taken in as usual.
    image.SetPictureOriginal(PictureOf(Filled(3, 2, clRed)).get());
    EXPECT_EQ(image.Picture().Width(), 3);
    EXPECT_EQ(BitmapOf(image.Picture())->PixelColor(2, 1), clRed);
}

// Both ways to a new original are tried with a file that cannot be decoded: loading into the
// control's own picture, and assigning a picture from outside. After either one the old red
// original must still be there, and the control must go on reacting to changes.
TEST(TOrImageCore, OriginalThatFailsToDecodeLeavesBothPicturesAsTheyWere)
{
    TOrImage image;
    const auto red = PictureOf(Filled(4, 4, clRed));
    image.SetPictureOriginal(red.get());
    EXPECT_THROW(image.PictureOriginal().LoadFromFile(Sample("bad-scan.jpg")), EInvalidGraphic);
    const TBitmap* original = BitmapOf(image.PictureOriginal());
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->PixelColor(3, 3), clRed);
    EXPECT_EQ(BitmapOf(image.Picture())->PixelColor(3, 3), clRed);
    TPicture broken;
    // A picture outside the control loads the damaged file without an error, since nothing decodes
    // it yet. The exception comes only when the control needs its pixels for the 24-bit bitmap.
    broken.LoadFromFile(Sample("bad-scan.jpg"));
    EXPECT_THROW(image.SetPictureOriginal(&broken), EInvalidGraphic);
    EXPECT_EQ(BitmapOf(image.PictureOriginal())->PixelColor(3, 3), clRed);

    // The original still reports its changes.
    image.PictureOriginal().Bitmap().SetPixelColor(0, 0, clBlue);
    EXPECT_EQ(BitmapOf(image.Picture())->PixelColor(0, 0), clBlue);
}

TEST(TOrImageCore, EightBitOriginalIsConvertedInPlace)
{
    TOrImage image;
    const auto picture = PictureOf(Filled(5, 4, clBlue, pf8bit));
    ASSERT_EQ(BitmapOf(*picture)->PixelFormat(), pf8bit);
    image.SetPictureOriginal(picture.get());
    EXPECT_EQ(BitmapOf(image.PictureOriginal())->PixelFormat(), pf24bit);
    // Pixel (4, 3) is the last of the 5 x 4 picture, so a conversion that stops short of a row's
    // end or of the last row would show.
    EXPECT_EQ(BitmapOf(image.PictureOriginal())->PixelColor(4, 3), clBlue);
    EXPECT_EQ(BitmapOf(image.Picture())->PixelFormat(), pf24bit);

    // The second conversion starts from a change inside the original and not from
    // SetPictureOriginal, so both entrances are covered for indexed bitmaps.
    image.PictureOriginal().LoadFromFile(Sample("bits8.bmp"));
    EXPECT_EQ(BitmapOf(image.PictureOriginal())->PixelFormat(), pf24bit);
    EXPECT_EQ(image.Picture().Width(), 16);
}

TEST(TOrImageCore, ResetEffectsRestoresTheOriginalAndClearsTheValues)
{
    TOrImage image;
    const auto face = PictureOf(Filled(20, 20, RGB(0, 0, 1)));
    image.SetPictureOriginal(face.get());
    // This text is not one of the effect values: the reset must clear the numbers and flags set
    // below but leave the text alone.
    image.SetPictureEffects("kept");
    image.SetPicBrightness(30);
    image.SetPicGrayScale(true);
    image.SetPicTile(4);
    // The pixel is drawn after the setters and asserted at once, so that the working picture
    // certainly differs from the original when the reset starts.
    image.Canvas().SetPixels(5, 5, clAqua);
    ASSERT_EQ(BitmapOf(image.Picture())->PixelColor(5, 5), clAqua);

    image.ResetEffects();
    EXPECT_TRUE(SamePixels(*BitmapOf(image.Picture()), *BitmapOf(image.PictureOriginal())));
    EXPECT_EQ(image.PicBrightness(), 0);
    EXPECT_FALSE(image.PicGrayScale());
    EXPECT_EQ(image.PicTile(), 0);
    EXPECT_EQ(image.NoiseBitmap(), nullptr);
    EXPECT_EQ(image.EffectBitmap(), nullptr);
    EXPECT_EQ(image.PictureEffects(), "kept");
    EXPECT_EQ(BitmapOf(image.PictureOriginal())->PixelColor(5, 5), RGB(0, 0, 1))
        << "drawing never reaches the original";
}

// Taking the picture away is not a reset. The working picture loses its graphic, but the effect
// values survive the empty phase and are still there when the next original arrives.
TEST(TOrImageCore, EmptyOriginalEmptiesTheWorkingPictureAndKeepsTheValues)
{
    TOrImage image;
    const auto first = PictureOf(Filled(6, 6, clRed));
    image.SetPictureOriginal(first.get());
    image.SetPicContrast(40);
    image.SetPicInvert(true);

    // A default-constructed picture has no graphic at all, which is not the same as a bitmap of 0
    // x 0.
    const TPicture empty;
    image.SetPictureOriginal(&empty);
    EXPECT_EQ(image.Picture().Graphic(), nullptr);
    EXPECT_EQ(image.PicContrast(), 40);
    EXPECT_TRUE(image.PicInvert());

    const auto second = PictureOf(Filled(3, 3, clBlue));
    image.SetPictureOriginal(second.get());
    EXPECT_EQ(image.Picture().Width(), 3);
    EXPECT_EQ(image.PicContrast(), 40);
}

TEST(TOrImageCore, CenterAndStretchPlaceThePicture)
{
    TPlacedImage placed;
    TOrImage& image = placed.Image;
    image.SetBounds(0, 0, 100, 90);
    const auto wide = PictureOf(Filled(177, 31, clRed));
    image.SetPictureOriginal(wide.get());
    EXPECT_EQ(image.DestRect(), Rect(0, 0, 177, 31));
    image.SetCenter(true);
    // Half the free space goes to each side, and the division cuts towards zero: (100 - 177) / 2 =
    // -38, not -39, and (90 - 31) / 2 = 29. Adding the picture's size gives 139 and 60.
    EXPECT_EQ(image.DestRect(), Rect(-38, 29, 139, 60));
    image.SetStretch(true);
    EXPECT_EQ(image.DestRect(), Rect(0, 0, 100, 90)) << "Stretch comes first";
    image.SetStretch(false);

    // Painted centred, the picture's right part shows up to the control's edge.
    image.PictureOriginal().Bitmap().SetPixelColor(137, 30, clBlue);
    placed.Host.PaintAll();
    EXPECT_EQ(placed.Host.Image().pixel(99, 59), qRgb(0, 0, 255));
    EXPECT_EQ(placed.Host.Image().pixel(100, 59), qRgb(255, 255, 255)) << "clipped to the control";
    EXPECT_EQ(placed.Host.Image().pixel(50, 28), qRgb(255, 255, 255));
}

TEST(TOrImageCore, FlagSetToItsOwnValueCausesNoRepaint)
{
    TPlacedImage placed;
    TOrImage& image = placed.Image;
    const auto picture = PictureOf(Filled(10, 10, clRed));
    image.SetPictureOriginal(picture.get());
    placed.Host.Invalidated.clear();
    image.SetCenter(false);
    image.SetStretch(false);
    image.SetTransparent(false);
    EXPECT_TRUE(placed.Host.Invalidated.empty());
    // The three flags are off at this point, so each call is a real change. The count is taken
    // again in every round, and more than one request per change is allowed.
    for (const auto& change : {&TOrImage::SetCenter, &TOrImage::SetStretch, &TOrImage::SetTransparent}) {
        const std::size_t before = placed.Host.Invalidated.size();
        (image.*change)(true);
        EXPECT_GT(placed.Host.Invalidated.size(), before);
    }
    // The flag does not stay in the control: it is handed on to the graphic of the working
    // picture.
    EXPECT_TRUE(image.Picture().Graphic()->Transparent());
}

// An opaque control promises its parent to cover its whole area, so the style may be set only when
// no background can show through. For the 10 x 10 control here that takes a non-transparent
// graphic that is stretched or at least 10 pixels in both directions; 9 x 10 already leaves a
// column free.
TEST(TOrImageCore, OpaqueOnlyForANonTransparentGraphicThatCovers)
{
    struct TCase {
        bool Transparent;
        bool Stretch;
        int PictureWidth;
        int PictureHeight;
        bool Opaque;
    };
    const std::vector<TCase> cases{
        {false, false, 10, 10, true}, {false, false, 12, 11, true}, {false, false, 9, 10, false},
        {false, false, 10, 9, false}, {false, true, 2, 2, true},    {true, false, 20, 20, false},
        {true, true, 20, 20, false},
    };
    for (const TCase& test : cases) {
        TOrImage image;
        image.SetBounds(0, 0, 10, 10);
        // Both flags are set while there is no picture, so the style has to be worked out again
        // when the picture arrives and once more when it is taken away.
        image.SetTransparent(test.Transparent);
        image.SetStretch(test.Stretch);
        const auto picture = PictureOf(Filled(test.PictureWidth, test.PictureHeight, clRed));
        image.SetPictureOriginal(picture.get());
        EXPECT_EQ(image.ControlStyle().Contains(csOpaque), test.Opaque)
            << test.Transparent << test.Stretch << " " << test.PictureWidth << "x" << test.PictureHeight;
        const TPicture empty;
        image.SetPictureOriginal(&empty);
        EXPECT_FALSE(image.ControlStyle().Contains(csOpaque)) << "no graphic";
    }
}

TEST(TOrImageCore, TransparentPaintLeavesOutTheBottomLeftColour)
{
    TPlacedImage placed;
    TOrImage& image = placed.Image;
    image.SetBounds(0, 0, 20, 20);
    image.SetTransparent(true);
    // The whole face has the colour of its bottom left pixel, so nothing of it is painted. RGB(0,
    // 0, 1) is one step of blue away from black, which shows that only an exact match is left out.
    const auto face = PictureOf(Filled(20, 20, RGB(0, 0, 1)));
    image.SetPictureOriginal(face.get());
    placed.Host.PaintAll();
    EXPECT_EQ(placed.Host.Image().pixel(5, 5), qRgb(255, 255, 255)) << "all of it is the transparent colour";

    // The new pixel is not in the bottom left corner, so the transparent colour stays RGB(0, 0,
    // 1): black is painted, and the neighbour at (6, 5) still lets the white through.
    image.Canvas().SetPixels(5, 5, clBlack);
    placed.Host.UpdateNow();
    EXPECT_EQ(placed.Host.Image().pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(placed.Host.Image().pixel(6, 5), qRgb(255, 255, 255));
}

TEST(TOrImageCore, AutoSizeTakesThePictureSizeAlongTheFreeSides)
{
    struct TCase {
        TAlign Align;
        int Width;
        int Height;
    };
    // The control starts at 30 x 40 and the picture is 7 x 5. A side that the alignment stretches
    // keeps its length: alLeft gives 7 x 40, alTop 30 x 5, and alClient changes nothing.
    for (const TCase& test :
         {TCase{alNone, 7, 5}, TCase{alLeft, 7, 40}, TCase{alTop, 30, 5}, TCase{alClient, 30, 40}}) {
        TOrImage image;
        image.SetBounds(0, 0, 30, 40);
        image.SetAlign(test.Align);
        const auto picture = PictureOf(Filled(7, 5, clRed));
        image.SetPictureOriginal(picture.get());
        image.SetAutoSize(true);
        EXPECT_EQ(image.Width(), test.Width) << test.Align;
        EXPECT_EQ(image.Height(), test.Height) << test.Align;
    }

    // Later pictures resize the control as they arrive.
    TOrImage image;
    // The order is now the other way round, with AutoSize on before there is a picture. The
    // control shrinks to width 0 and must still grow to 12 x 8 when one arrives.
    image.SetAutoSize(true);
    EXPECT_EQ(image.Width(), 0) << "an empty picture at run time";
    const auto picture = PictureOf(Filled(12, 8, clRed));
    image.SetPictureOriginal(picture.get());
    EXPECT_EQ(image.Width(), 12);
    EXPECT_EQ(image.Height(), 8);

    TOrImage designed;
    designed.ComponentState().Include(csDesigning);
    int width = 50;
    int height = 60;
    // The arguments are passed by reference, in with the proposed size and out with the chosen
    // one. True with both values unchanged means that the size is accepted as it is.
    EXPECT_TRUE(designed.CanAutoSize(width, height));
    EXPECT_EQ(width, 50) << "an empty picture at design time leaves the size";
    EXPECT_EQ(height, 60);
}

TEST(TOrImageCore, PaletteChangeGoesToAnActiveForm)
{
    TPlacedImage placed;
    TOrImage& image = placed.Image;
    const TBitmap indexed = Filled(4, 4, clRed, pf8bit);

    placed.Host.Active = false;
    // The indexed bitmap goes straight into the working picture, because as an original it would
    // be converted to 24 bits and lose its palette.
    image.Picture().Assign(&indexed);
    EXPECT_EQ(placed.Host.PalettePosted, 0);
    EXPECT_TRUE(image.Picture().Graphic()->PaletteModified()) << "kept for later";
    EXPECT_NE(image.GetPalette(), 0u);

    placed.Host.Active = true;
    // The flag left over from the inactive phase is used up here: the message is posted, not sent,
    // and the flag is cleared, so the next call finds nothing to do and returns false.
    EXPECT_TRUE(image.DoPaletteChange());
    EXPECT_EQ(placed.Host.PalettePosted, 1);
    EXPECT_EQ(placed.Host.PaletteSent, 0);
    EXPECT_FALSE(image.Picture().Graphic()->PaletteModified());
    EXPECT_FALSE(image.DoPaletteChange());

    // A graphic without a palette only has its flag cleared.
    TBitmap plain = Filled(4, 4, clRed);
    plain.SetPaletteModified(true);
    image.Picture().Assign(&plain);
    EXPECT_EQ(image.GetPalette(), 0u);
    EXPECT_FALSE(image.Picture().Graphic()->PaletteModified());
    EXPECT_EQ(placed.Host.PalettePosted, 1);
}

TEST(TOrImageCore, MouseAndProgressEventsReachTheHandlers)
{
    TPlacedImage placed;
    TOrImage& image = placed.Image;
    std::vector<std::string> calls;
    // The handlers capture the local variables by reference, which is fine as long as the control
    // calls them only within this test.
    image.OnMouseEnter = [&](TObject* sender) {
        EXPECT_EQ(sender, &image);
        calls.push_back("enter");
    };
    image.OnMouseExit = [&](TObject* sender) {
        EXPECT_EQ(sender, &image);
        calls.push_back("exit");
    };
    image.MouseEnter();
    image.MouseLeave();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));

    // A JPEG placed in the working picture decodes when painted.
    image.SetIncrementalDisplay(true);
    image.Picture().LoadFromFile(Sample("baseline.jpg"));
    std::vector<std::pair<TProgressStage, bool>> progress;
    // The sender is the graphic that decodes, not the control as with the mouse events. The
    // handler is attached after the file is loaded, so the list holds only what painting sets off.
    image.OnProgress = [&](TObject* sender, TProgressStage stage, std::uint8_t, bool redrawNow, const TRect& rect,
                           const std::string&) {
        EXPECT_EQ(sender, image.Picture().Graphic());
        EXPECT_EQ(rect, Rect(0, 0, 24, 16));
        progress.emplace_back(stage, redrawNow);
    };
    placed.Host.PaintAll();
    // The whole list is compared, so an extra stage between start and end would fail as well. Only
    // the last call asks for an immediate redraw.
    EXPECT_EQ(progress, (std::vector<std::pair<TProgressStage, bool>>{{psStarting, false}, {psEnding, true}}));
    EXPECT_NE(placed.Host.Image().pixel(3, 3), qRgb(255, 255, 255)) << "the decoded picture is painted";
}

TEST(TOrImageCore, ResetEffectsRepaintsTheTilesThatDifferFromTheOriginal)
{
    // Tiles of 4 x 8 pixels; 37 x 20 ends in a tile 1 wide and a row of
    // tiles 4 high. Touching tiles of one row of tiles are one rectangle.
    TPlacedImage placed;
    TOrImage& image = placed.Image;
    image.SetBounds(10, 20, 37, 20);
    const auto face = PictureOf(Filled(37, 20, RGB(0, 0, 1)));
    image.SetPictureOriginal(face.get());
    for (const TPoint p : {TPoint{3, 2}, TPoint{5, 3}, TPoint{15, 7}, TPoint{36, 10}, TPoint{20, 16}, TPoint{32, 19}})
        image.Canvas().SetPixels(p.X, p.Y, clAqua);
    // The drawing above asked for repaints of its own; they are dropped so that only the reset's
    // requests are compared.
    placed.Host.Invalidated.clear();

    image.ResetEffects();
    // Pixels (3, 2) and (5, 3) lie in the touching tiles 0..3 and 4..7, which join to 0..8 and,
    // moved by the control's position (10, 20), give 10..18. Pixel (15, 7) lies in tile 12..15, so
    // 22..26; (36, 10) lies in the tile of width 1. The order is part of the check: rows of tiles
    // downwards, and from left to right within each.
    const std::vector<TRect> expected{Rect(10, 20, 18, 28), Rect(22, 20, 26, 28), Rect(46, 28, 47, 36),
                                      Rect(30, 36, 34, 40), Rect(42, 36, 46, 40)};
    EXPECT_EQ(placed.Host.Invalidated, expected);
    EXPECT_TRUE(SamePixels(*BitmapOf(image.Picture()), *BitmapOf(image.PictureOriginal())));
}
