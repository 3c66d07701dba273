#pragma once
// The effects in which an output pixel depends on other pixels. Each routine
// works in place on a 24-bit bitmap, row by row from the top, reading the
// bitmap in its current state (so earlier rows already hold new values), and
// never reads or writes outside it, whatever its size.

class TBitmap;

// Each channel c with its partner p becomes (c + 255 - p) div 2; the partner
// is three columns right in the row below, or straight below in the last
// three columns; the last row pairs with the (already embossed) row above.
void EmbossBitmap(TBitmap& bitmap);

// Every pixel takes the colour of the top-left pixel of its block of
// blockSize x blockSize pixels.
void MosaicBitmap(TBitmap& bitmap, int blockSize);

// Every pixel becomes the mean of the four pixels distance rows and columns
// away diagonally; rows and columns near the border take partners inside.
void SplitBlurBitmap(TBitmap& bitmap, int distance);

// One smoothing pass over the inclusive rectangle, kept inside the border:
// every pixel becomes the mean of its four direct neighbours.
void AntiAliasRect(TBitmap& bitmap, int x1, int y1, int x2, int y2);

// Blackens the pixels along the boundaries between areas that the
// 256-colour halftone reduction maps to different colours.
void TraceBitmap(TBitmap& bitmap, int passes);

// The palette index that the platform's conversion to 8 bits per pixel gives
// a colour: the halftone palette's entry nearest to it (sum of the channel
// differences, the first entry on a tie). Found from the palette's layout, a
// 6 x 6 x 6 cube and 40 greys, without searching it: the conversion itself
// searches all 256 entries for every new colour, far too slow for a photograph.
int HalftoneIndex(int red, int green, int blue);

// Bilinear resampling of the whole source into the destination, whose size
// is set beforehand; fixed point with 15 fractional bits.
void ResampleBitmap(const TBitmap& source, TBitmap& destination);

// The tile setting for a picture: the stored value and the tile's size.
struct TTileLayout {
    int Value = 0;
    int TileWidth = 0;
    int TileHeight = 0;
};
TTileLayout TileLayout(int value, int width, int height);

// Resamples the original into one tile of the given size and repeats it
// over the whole of destination from the top-left corner, cut off at the border.
void TileBitmap(const TBitmap& original, TBitmap& destination, int tileWidth, int tileHeight);
