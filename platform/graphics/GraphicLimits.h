#pragma once
// The largest pictures the platform agrees to hold or read. Larger requests
// are refused with an error instead of exhausting memory.
#include <cstdint>

// Pixels of a picture at four bytes each: 2^28 bytes (8192 x 8192).
constexpr std::int64_t MaxPixelBytes = std::int64_t{1} << 28;
// The longest side a picture file may declare.
constexpr int MaxPictureSide = 16384;
// The largest picture file that is read at all.
constexpr std::int64_t MaxPictureFileBytes = std::int64_t{1} << 28;

constexpr bool PictureSizeAllowed(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide
        && width * height * 4 <= MaxPixelBytes;
}
