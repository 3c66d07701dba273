#pragma once
// Reading picture files for the graphics: every check that outside input
// needs is made before anything is allocated from it, and every failure is
// an EInvalidGraphic whose message names the file. Only regular files are
// read (TRegularFile): anything else is refused as a file that cannot be
// opened.
#include "platform/graphics/ShownPart.h"
#include "platform/graphics/TBitmap.h"
#include "platform/system/RegularFile.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <optional>
#include <string>

struct TDecodedBitmap {
    QImage Image;
    TPixelFormat Format = pf24bit;
};

// Reads and decodes a BMP file, the whole picture or what a shown part keeps
// of it; the rows of an uncompressed one that the part keeps are the only
// ones read.
TDecodedBitmap ReadBitmapFile(const std::string& fileName, const std::optional<TShownPart>& part = std::nullopt);

// A JPEG file, open: the copies of a picture share it, and its pixels are
// decoded from it when they are needed, the file read as the decoder asks.
using TJpegFile = std::shared_ptr<TRegularFile>;

// Opens a JPEG file and checks its header and that it is complete; size
// receives the picture's size. Nothing is decoded, and nothing of the file
// is kept in memory.
TJpegFile OpenJpegFile(const std::string& fileName, QSize& size);

// Decodes a JPEG file that OpenJpegFile accepted, the whole picture or what
// a shown part keeps of it. name is the file's name for messages.
QImage DecodeJpeg(TRegularFile& file, const std::string& name, const std::optional<TShownPart>& part = std::nullopt);
