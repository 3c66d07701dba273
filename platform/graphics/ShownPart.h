#pragma once
// The part of a picture that a control can show when it paints the picture
// unscaled from its top-left corner, clipped to its own size: the picture's
// top-left Width × Height pixels. A picture loaded for such a control holds
// that part only, so a photo of millions of pixels costs what the control
// shows of it. Below the part, in a row of its own that the control never
// shows, it keeps the left end of the picture's bottom row: the bottom-left
// pixel, which a transparent picture leaves out wherever its colour
// occurs, stays the whole picture's, and an effect that changes every pixel
// alike changes it as it would in the whole picture.
struct TShownPart {
    int Width = 0;
    int Height = 0;
};

// The size of what is kept of a picture of width × height for a part.
struct TKeptRows {
    int Width = 0;
    // The picture's top rows that are kept.
    int TopRows = 0;
    // Whether the bottom row follows them (a picture taller than the part).
    bool BottomRow = false;
    int Height() const { return TopRows + (BottomRow ? 1 : 0); }
};

constexpr TKeptRows KeptRows(int width, int height, const TShownPart& part)
{
    TKeptRows kept;
    kept.Width = width < part.Width ? width : part.Width;
    kept.TopRows = height < part.Height ? height : part.Height;
    kept.BottomRow = height > part.Height;
    return kept;
}
