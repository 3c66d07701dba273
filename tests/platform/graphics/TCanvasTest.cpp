/*
 * Draws through TCanvas on small bitmaps and compares the result, mostly as rows of letters that
 * GridOf makes from the pixels. New bitmaps start white, so a white letter in an expected grid
 * usually marks a pixel the drawing left alone. The later tests cover change reports, indexed
 * bitmaps, a canvas on a foreign QImage, and the scaled picture a bitmap can carry beside its own
 * pixels.
 */
#include "PixelGrid.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A colour not listed here comes out of GridOf as '?', so a blended or slightly wrong colour fails
// the comparison.
const TLegend Colours{{'.', clWhite}, {'K', clBlack}, {'R', clRed}};

// One drawing on a fresh bitmap. Expected needs Height rows of Width letters, since whole grids
// are compared.
struct TShapeCase {
    std::string Name;
    int Width;
    int Height;
    std::function<void(TCanvas&)> Draw;
    std::vector<std::string> Expected;
};

// Setting a colour also turns a clear brush solid, so a case that needs bsClear has to set the
// style after this or leave this out.
void RedBrush(TCanvas& c)
{
    c.Brush().SetColor(clRed);
}

} // namespace

TEST(TCanvas, RectanglesAndFillsFollowTheDeviceRules)
{
    // Black pen, red brush unless a case says otherwise.
    const std::vector<TShapeCase> cases{
        {"outline and fill",
         6,
         5,
         [](TCanvas& c) {
             RedBrush(c);
             // The right and bottom edges are excluded: columns 1 to 4 and rows 1 to 3 are
             // covered, and the one-pixel outline leaves columns 2 and 3 of row 2 to the brush.
             c.Rectangle(1, 1, 5, 4);
         },
         {"......", ".KKKK.", ".KRRK.", ".KKKK.", "......"}},
        {"corners in any order",
         6,
         5,
         [](TCanvas& c) {
             RedBrush(c);
             c.Rectangle(5, 4, 1, 1);
         },
         {"......", ".KKKK.", ".KRRK.", ".KKKK.", "......"}},
        // Right and bottom are excluded: the outline of (-1, -1, w, h) shows
        // in the last column and the last row.
        {"beyond the top-left",
         6,
         5,
         [](TCanvas& c) {
             RedBrush(c);
             c.Rectangle(-1, -1, 6, 5);
         },
         {"RRRRRK", "RRRRRK", "RRRRRK", "RRRRRK", "KKKKKK"}},
        {"no pen fills one pixel less",
         6,
         5,
         [](TCanvas& c) {
             RedBrush(c);
             c.Pen().SetStyle(psClear);
             // Without a pen the fill loses one more column and row than the outline would cover:
             // columns 1 to 3 and rows 1 and 2, although the corner is at 5, 4.
             c.Rectangle(1, 1, 5, 4);
         },
         {"......", ".RRR..", ".RRR..", "......", "......"}},
        {"clear brush",
         6,
         5,
         [](TCanvas& c) {
             c.Brush().SetStyle(bsClear);
             c.Rectangle(1, 1, 5, 4);
         },
         {"......", ".KKKK.", ".K..K.", ".KKKK.", "......"}},
        {"one column",
         4,
         3,
         [](TCanvas& c) {
             RedBrush(c);
             c.Rectangle(2, 0, 3, 3);
         },
         {"..K.", "..K.", "..K."}},
        {"two columns, no inside",
         4,
         3,
         [](TCanvas& c) {
             RedBrush(c);
             c.Rectangle(1, 0, 3, 3);
         },
         {".KK.", ".KK.", ".KK."}},
        {"no width",
         4,
         3,
         [](TCanvas& c) {
             RedBrush(c);
             c.Rectangle(2, 0, 2, 3);
         },
         {"....", "....", "...."}},
        // 18 pixels on, 6 off, clockwise from the top-left corner.
        {"dashed, clear brush",
         10,
         6,
         [](TCanvas& c) {
             c.Pen().SetStyle(psDash);
             c.Brush().SetStyle(bsClear);
             // The 18 pixels on are the 10 of the top row, 5 down the right column and 3 leftwards
             // along the bottom. The 6 off end at the bottom-left corner, and the next dash goes
             // up the left column.
             c.Rectangle(0, 0, 10, 6);
         },
         {"KKKKKKKKKK", "K........K", "K........K", "K........K", "K........K", "......KKKK"}},
        {"dashed, gaps in the brush colour",
         10,
         6,
         [](TCanvas& c) {
             c.Pen().SetStyle(psDash);
             RedBrush(c);
             // The dashes fall as in the case before, but a solid brush paints the 6 pixels of the
             // gap too.
             c.Rectangle(0, 0, 10, 6);
         },
         {"KKKKKKKKKK", "KRRRRRRRRK", "KRRRRRRRRK", "KRRRRRRRRK", "KRRRRRRRRK", "RRRRRRKKKK"}},
        {"fill",
         4,
         3,
         [](TCanvas& c) {
             RedBrush(c);
             // FillRect fills up to the excluded edges, here columns 1 and 2, unlike a Rectangle
             // without a pen. The bottom at 5 is cut off at the bitmap's height of 3.
             c.FillRect(Rect(1, 1, 3, 5));
         },
         {"....", ".RR.", ".RR."}},
        {"fill of a reversed rectangle",
         4,
         3,
         [](TCanvas& c) {
             RedBrush(c);
             // FillRect takes reversed corners as an empty area; it does not sort them as
             // Rectangle does.
             c.FillRect(Rect(3, 3, 1, 1));
         },
         {"....", "....", "...."}},
        {"fill with a clear brush",
         4,
         3,
         [](TCanvas& c) {
             c.Brush().SetStyle(bsClear);
             c.FillRect(Rect(0, 0, 4, 3));
         },
         {"....", "....", "...."}},
        {"a colour makes a clear brush solid",
         4,
         3,
         [](TCanvas& c) {
             c.Brush().SetStyle(bsClear);
             RedBrush(c);
             c.FillRect(Rect(0, 0, 1, 3));
         },
         {"R...", "R...", "R..."}},
        {"pixels, outside ignored",
         4,
         3,
         [](TCanvas& c) {
             c.SetPixels(3, 2, clRed);
             // Columns run from 0 to 3, so 4 and -1 are the nearest ones outside on either side.
             c.SetPixels(4, 0, clBlack);
             c.SetPixels(-1, 0, clBlack);
         },
         {"....", "....", "...R"}},
    };
    for (const TShapeCase& test : cases) {
        // A new bitmap for each case keeps pen, brush and pixels of one case out of the next.
        TBitmap bitmap(test.Width, test.Height, pf24bit);
        test.Draw(bitmap.Canvas());
        EXPECT_EQ(GridOf(bitmap, Colours), test.Expected) << test.Name;
    }
}

TEST(TCanvas, CopyRectStretchesShrinksMirrorsAndClips)
{
    // Sixteen colours, one per letter.
    TLegend legend{{'.', clWhite}};
    // The colours run from RGB(10, 200, 0) for 'a' to RGB(235, 50, 45) for 'p'. All differ from
    // each other and from white, so each letter names one source pixel.
    for (int i = 0; i < 16; ++i)
        legend['a' + i] = RGB(10 + 15 * i, 200 - 10 * i, 3 * i);
    const TBitmap source = BitmapFromGrid({"abcd", "efgh", "ijkl", "mnop"}, legend);
    // The copies read from this one, and source stays aside to show at the end that nothing was
    // written to it.
    TBitmap sourceCopy = source;

    struct TCopyCase {
        std::string Name;
        TRect Dest;
        TRect Source;
        std::vector<std::string> Expected;
    };
    // Destination pixel d reads source pixel (d + 0.5) * source size / destination size, rounded
    // down. Four into two gives 1 and 3, hence "fh"; three into two gives 0.75 and 2.25, hence
    // "ac". Clipping does not shift this: with the destination starting at -1, pixel 0 is the
    // second one and shows 'f'. Where the source has no pixel, the target keeps its own.
    const std::vector<TCopyCase> cases{
        {"same size", Rect(1, 1, 3, 3), Rect(0, 0, 2, 2), {"......", ".ab...", ".ef...", "......", "......"}},
        {"twice the size", Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), {"aabb..", "aabb..", "eeff..", "eeff..", "......"}},
        // Each destination pixel takes the source pixel under its centre.
        {"half the size", Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), {"fh....", "np....", "......", "......", "......"}},
        {"three wide into two", Rect(0, 0, 2, 1), Rect(0, 0, 3, 1), {"ac....", "......", "......", "......", "......"}},
        {"cut at the top-left",
         Rect(-1, -1, 1, 1),
         Rect(0, 0, 2, 2),
         {"f.....", "......", "......", "......", "......"}},
        {"cut at the bottom-right",
         Rect(4, 3, 8, 7),
         Rect(0, 0, 4, 4),
         {"......", "......", "......", "....ab", "....ef"}},
        {"mirrored", Rect(3, 0, 0, 1), Rect(0, 0, 3, 1), {"cba...", "......", "......", "......", "......"}},
        {"upside down", Rect(0, 2, 1, 0), Rect(0, 0, 1, 2), {"e.....", "a.....", "......", "......", "......"}},
        {"source partly outside",
         Rect(0, 0, 3, 1),
         Rect(2, 0, 5, 1),
         {"cd....", "......", "......", "......", "......"}},
        {"source wholly outside",
         Rect(0, 0, 2, 2),
         Rect(4, 4, 6, 6),
         {"......", "......", "......", "......", "......"}},
        {"empty source", Rect(0, 0, 2, 2), Rect(1, 1, 1, 3), {"......", "......", "......", "......", "......"}},
    };
    for (const TCopyCase& test : cases) {
        TBitmap target(6, 5, pf24bit);
        target.Canvas().CopyRect(test.Dest, sourceCopy.Canvas(), test.Source);
        EXPECT_EQ(GridOf(target, legend), test.Expected) << test.Name;
    }
    EXPECT_EQ(GridOf(sourceCopy, legend), GridOf(source, legend)) << "the source is only read";

    // Onto a 32-bit bitmap: the same pixels through the other row format.
    TBitmap wide(6, 5, pf32bit);
    wide.Canvas().CopyRect(Rect(0, 0, 4, 4), sourceCopy.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(GridOf(wide, legend), (std::vector<std::string>{"aabb..", "aabb..", "eeff..", "eeff..", "......"}));
}

TEST(TCanvas, CopyWithinOneBitmapReadsTheOldPixels)
{
    const TLegend legend{{'a', clRed}, {'b', clBlack}, {'c', clWhite}, {'d', clBlue}};
    TBitmap bitmap = BitmapFromGrid({"abcd"}, legend);
    // The areas overlap. Copying in place from left to right would carry the first pixel along and
    // give "aaaa".
    bitmap.Canvas().CopyRect(Rect(1, 0, 4, 1), bitmap.Canvas(), Rect(0, 0, 3, 1));
    EXPECT_EQ(GridOf(bitmap, legend), std::vector<std::string>{"aabc"});
}

TEST(TCanvas, TransparentGraphicLeavesOutItsBottomLeftColour)
{
    const TLegend legend{{'.', clWhite}, {'x', clLime}, {'a', clRed}, {'b', clBlue}, {'c', clBlack}};
    TBitmap sprite = BitmapFromGrid({"xax", "xbc"}, legend);

    TBitmap opaque(4, 2, pf24bit);
    // Drawn before the sprite is made transparent, so the lime pixels arrive like the others.
    opaque.Canvas().Draw(1, 0, &sprite);
    EXPECT_EQ(GridOf(opaque, legend), (std::vector<std::string>{".xax", ".xbc"}));

    sprite.SetTransparent(true);
    EXPECT_EQ(sprite.TransparentColor(), clLime);
    TBitmap keyed(4, 2, pf24bit);
    keyed.Canvas().Draw(1, 0, &sprite);
    EXPECT_EQ(GridOf(keyed, legend), (std::vector<std::string>{"..a.", "..bc"}));

    TBitmap stretched(6, 4, pf24bit);
    // The key is applied to the stretched pixels too: each lime pixel leaves a 2 x 2 block of the
    // target untouched.
    stretched.Canvas().StretchDraw(Rect(0, 0, 6, 4), &sprite);
    EXPECT_EQ(GridOf(stretched, legend), (std::vector<std::string>{"..aa..", "..aa..", "..bbcc", "..bbcc"}));

    // The key is the bottom-left pixel at drawing time.
    sprite.SetPixelColor(0, 1, clBlack);
    TBitmap rekeyed(3, 2, pf24bit);
    // Black is the key now, so the black pixel at the bottom right is left out as well, while lime
    // has become an ordinary colour and is drawn.
    rekeyed.Canvas().Draw(0, 0, &sprite);
    EXPECT_EQ(GridOf(rekeyed, legend), (std::vector<std::string>{"xax", ".b."}));
}

// The number of reports is part of the contract: a Rectangle that paints outline and fill reports
// once, and so does one that lies wholly outside the bitmap.
TEST(TCanvas, EveryDrawingOperationMarksTheBitmapChangedOnce)
{
    TBitmap other(2, 2, pf24bit);
    const std::vector<std::pair<std::string, std::function<void(TCanvas&)>>> operations{
        {"Rectangle", [](TCanvas& c) { c.Rectangle(0, 0, 2, 2); }},
        {"Rectangle outside", [](TCanvas& c) { c.Rectangle(10, 10, 12, 12); }},
        {"FillRect", [](TCanvas& c) { c.FillRect(Rect(0, 0, 1, 1)); }},
        {"SetPixels", [](TCanvas& c) { c.SetPixels(1, 1, clRed); }},
        {"CopyRect", [&](TCanvas& c) { c.CopyRect(Rect(0, 0, 2, 2), other.Canvas(), Rect(0, 0, 2, 2)); }},
        {"Draw", [&](TCanvas& c) { c.Draw(0, 0, &other); }},
        {"StretchDraw", [&](TCanvas& c) { c.StretchDraw(Rect(0, 0, 3, 3), &other); }},
    };
    for (const auto& [name, operation] : operations) {
        TBitmap bitmap(3, 3, pf24bit);
        int changes = 0;
        // Set after construction, so only the operation is counted. The sender has to be the
        // bitmap itself, not its canvas.
        bitmap.OnChange = [&](TObject* sender) {
            EXPECT_EQ(sender, &bitmap);
            ++changes;
        };
        operation(bitmap.Canvas());
        EXPECT_EQ(changes, 1) << name;
    }
}

TEST(TCanvas, DrawsOnIndexedBitmapsThroughTheirPalette)
{
    TBitmap indexed(3, 1, pf8bit);
    // A colour next to pure red, which the bitmap can only store as a palette entry: it reads back
    // as clRed, and the format stays 8-bit.
    indexed.Canvas().Brush().SetColor(RGB(250, 5, 5));
    indexed.Canvas().FillRect(Rect(0, 0, 2, 1));
    EXPECT_EQ(indexed.PixelFormat(), pf8bit);
    EXPECT_EQ(indexed.PixelColor(0, 0), clRed);
    EXPECT_EQ(indexed.PixelColor(2, 0), clWhite);

    TBitmap mono(10, 1, pf1bit);
    // At one bit a pixel, pixels 8 and 9 share the second byte of the row, so the checks below
    // also show that setting one bit leaves its neighbour alone.
    mono.Canvas().SetPixels(9, 0, RGB(20, 20, 20));
    EXPECT_EQ(mono.PixelColor(9, 0), clBlack);
    EXPECT_EQ(mono.PixelColor(8, 0), clWhite);
}

TEST(TCanvas, SurfaceCanvasDrawsAtItsOriginInsideItsClip)
{
    QImage surface(6, 5, QImage::Format_RGB32);
    surface.fill(Qt::white);
    TCanvas canvas;
    EXPECT_EQ(canvas.Pixels(0, 0), -1) << "no surface yet";
    // The origin and the clip are both given in surface coordinates, while ClipRect answers in the
    // canvas's own: (2, 1, 5, 3) less the origin (2, 1) is (0, 0, 3, 2).
    canvas.SetSurface(&surface, Point(2, 1), Rect(2, 1, 5, 3));
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 3, 2));
    canvas.Brush().SetColor(clRed);
    // The outline runs at -1 and 9, outside the clip on every side, so only the red fill shows.
    canvas.Rectangle(-1, -1, 10, 10);
    EXPECT_EQ(GridOf(surface, Colours), (std::vector<std::string>{"......", "..RRR.", "..RRR.", "......", "......"}));
    EXPECT_EQ(canvas.Pixels(0, 0), clRed);
    // This is surface pixel (2, 3), which exists but lies just below the clip; reading obeys the
    // clip as drawing does.
    EXPECT_EQ(canvas.Pixels(0, 2), -1) << "outside the clip";
}

TEST(TBitmap, SizeWithAZeroSideKeepsTheOtherSide)
{
    TBitmap bitmap;
    // With the height still 0 there are no pixels, yet the width must be remembered until
    // SetHeight makes the bitmap real.
    bitmap.SetWidth(95);
    EXPECT_EQ(bitmap.Width(), 95);
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetHeight(31);
    EXPECT_EQ(bitmap.Height(), 31);
    ASSERT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.PixelColor(94, 30), clWhite);
    // Rows run from 0 to 30, so 31 is the first one past the end.
    EXPECT_THROW(bitmap.ScanLine(31), EInvalidGraphicOperation);
}

TEST(TBitmap, ChangesAreReportedAndCopiesAreIndependent)
{
    TBitmap bitmap(2, 2, pf24bit);
    int changes = 0;
    bitmap.OnChange = [&](TObject*) { ++changes; };
    // Of these five calls, the first format change, the new size and the first SetTransparent
    // count; the repeats set what is already set.
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(3, 2);
    bitmap.SetTransparent(true);
    bitmap.SetTransparent(true);
    EXPECT_EQ(changes, 3) << "only real changes";

    // Size, format and transparency go with the copy, but neither the handler nor the pixels are
    // shared with the original.
    TBitmap copy = bitmap;
    copy.SetPixelColor(0, 0, clRed);
    EXPECT_EQ(changes, 3) << "a copy has no handler";
    EXPECT_EQ(bitmap.PixelColor(0, 0), clWhite);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.Width(), 3);
}

TEST(TBitmap, EightBitConversionUsesTheHalftonePalette)
{
    TBitmap bitmap(2, 1, pf24bit);
    bitmap.SetPixelColor(0, 0, RGB(250, 128, 3));
    // A palette handle of 0 means that the bitmap has none, as with 24-bit pixels.
    EXPECT_EQ(bitmap.Palette(), 0u);
    bitmap.SetPixelFormat(pf8bit);
    EXPECT_NE(bitmap.Palette(), 0u);
    EXPECT_TRUE(bitmap.PaletteModified());
    EXPECT_EQ(bitmap.Image().colorTable(), HalftonePalette());
    // Each pixel becomes an entry of the palette, here (250, 128, 3) turning into (255, 153, 0).
    // The way back to 24 bits keeps that entry, as the old colour is gone.
    EXPECT_EQ(bitmap.PixelColor(0, 0), RGB(255, 153, 0));
    bitmap.SetPixelFormat(pf24bit);
    EXPECT_EQ(bitmap.PixelColor(0, 0), RGB(255, 153, 0));
    EXPECT_EQ(bitmap.ScanLine(0)[2], 255) << "red is the third byte";
}

namespace {

// A bitmap of one colour with a picture at 1.5 x of the same colour.
TBitmap ScaledBitmap(int width, int height, QRgb colour)
{
    // The scaled picture is attached last, because a later write to the pixels that bypasses the
    // canvas, like the one through ScanLine in the last test, would make ScaledImage return null.
    TBitmap bitmap(width, height, pf32bit);
    bitmap.Image().fill(colour);
    QImage scaled(ScaledLength(width, 1.5), ScaledLength(height, 1.5), QImage::Format_RGB32);
    scaled.fill(colour);
    bitmap.SetScaledImage(1.5, scaled);
    return bitmap;
}

} // namespace

TEST(ScaledPicture, ACopyAtItsOwnSizeDrawsTheSourcesScaledPixelsTheSameAtEveryPlace)
{
    // A 5 x 5 dot whose picture at 1.5 x is 8 x 8 of its own design (a
    // border of 2): copied to odd and even places, it keeps those 8 x 8.
    TBitmap dot = ScaledBitmap(5, 5, qRgb(0, 0, 1));
    QImage dotArt(8, 8, QImage::Format_RGB32);
    dotArt.fill(qRgb(0, 0, 1));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            dotArt.setPixel(x, y, qRgb(0, 255, 255));
    dot.Canvas().SetPixels(2, 2, clAqua);
    // Attached after SetPixels, since a drawing carries its own pixels into the scaled picture and
    // would spoil the art.
    dot.SetScaledImage(1.5, dotArt);
    TBitmap face = ScaledBitmap(40, 40, qRgb(0, 0, 1));
    // 4 and 20 scale to the whole positions 6 and 30, but 11 falls on 16.5. Rounding both edges
    // there could give 17 and 24, only 7 pixels apart, and the copy must still show all 8. The
    // three places do not overlap.
    for (const int at : {4, 11, 20}) {
        face.Canvas().CopyRect(Rect(at, at, at + 5, at + 5), dot.Canvas(), Rect(0, 0, 5, 5));
        const QImage* scaled = face.ScaledImage(1.5);
        ASSERT_NE(scaled, nullptr) << at;
        const int left = ScaledLength(at, 1.5);
        EXPECT_EQ(scaled->copy(left, left, 8, 8), dotArt) << at;
    }
}

TEST(ScaledPicture, OtherDrawingsBringTheirPixelsOverAndAWriteThroughTheRowsIsCaught)
{
    TBitmap bitmap = ScaledBitmap(10, 10, qRgb(255, 255, 255));
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(Rect(2, 2, 4, 4));
    const QImage* scaled = bitmap.ScaledImage(1.5);
    ASSERT_NE(scaled, nullptr);
    // The filled square from 2 to 4 becomes 3 to 6 at 1.5 x, with the end excluded again: pixel 3
    // is red and pixel 6 still white.
    EXPECT_EQ(scaled->pixel(ScaledLength(2, 1.5), ScaledLength(2, 1.5)), qRgb(255, 0, 0));
    EXPECT_EQ(scaled->pixel(ScaledLength(4, 1.5), ScaledLength(4, 1.5)), qRgb(255, 255, 255));
    // A copy carries it; a write that no drawing reported leaves it behind.
    const TBitmap copy(bitmap);
    EXPECT_NE(copy.ScaledImage(1.5), nullptr);
    // The byte goes from 255 to 0 without any drawing call, so the scaled picture no longer
    // matches the bitmap and must not be handed out.
    bitmap.ScanLine(7)[0] = 0;
    EXPECT_EQ(bitmap.ScaledImage(1.5), nullptr);
    // No picture was ever set for a scale of 2, and none is made up from the one at 1.5.
    EXPECT_EQ(bitmap.ScaledImage(2), nullptr);
}
