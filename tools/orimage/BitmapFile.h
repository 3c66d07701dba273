#pragma once
// Quick reading and writing of uncompressed 24-bit BMP files, row by row
// straight between the file and the bitmap's rows. The tool's pictures are
// large and its timings are compared with other tools, so the general picture
// loader (which decodes through an intermediate image) is kept for every
// other kind of file.
#include <string>

class TBitmap;

// Reads an uncompressed 24-bit BMP file into bitmap. Returns false, leaving
// bitmap alone, for any file that is not exactly that (another depth,
// compression, a damaged or cut-off file, a picture too large): the general
// loader then reads it or reports what is wrong.
bool ReadPlainBitmapFile(const std::string& fileName, TBitmap& bitmap);

// Writes a 24-bit bitmap as an uncompressed 24-bit BMP file, bottom row
// first. Throws EInvalidOperation naming the file when it cannot be written.
void WriteBitmapFile24(const TBitmap& bitmap, const std::string& fileName);
