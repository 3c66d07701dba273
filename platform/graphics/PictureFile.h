#pragma once
// Reading picture files for the graphics: every check that outside input
// needs is made before anything is allocated from it, and every failure is
// an EInvalidGraphic whose message names the file. Only regular files are
// read (TRegularFile): anything else is refused as a file that cannot be
// opened.
#include "platform/graphics/ShownPart.h"
#include "platform/graphics/TBitmap.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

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

// Reads a JPEG file's bytes and checks its header and that it is complete;
// size receives the picture's size. Nothing is decoded.
QByteArray ReadJpegFile(const std::string& fileName, QSize& size);

// Decodes JPEG bytes that ReadJpegFile accepted, the whole picture or what a
// shown part keeps of it. name is the file's name for messages.
QImage DecodeJpeg(const QByteArray& data, const std::string& name, const std::optional<TShownPart>& part = std::nullopt);
