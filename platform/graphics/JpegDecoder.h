#pragma once
// JPEG decoding on libjpeg(-turbo) itself rather than through QImageReader,
// for two things Qt's reader cannot give: exactness, because a warning of the
// decoder (data cut short, a damaged segment) must fail the load, where Qt
// prints it and returns a picture whose rest is grey; and cost, because the
// clock shows only a corner of a picture, and libjpeg-turbo can crop the
// rows it decodes (jpeg_crop_scanline) and skip rows without producing them
// (jpeg_skip_scanlines), which Qt's reader does not use. The pixels are those
// Qt's reader gives (the same decoder settings and colour conversions).
//
// The decoder reads the open file as it asks for bytes, a buffer at a time:
// the file is never held whole, and whatever follows the end of the picture
// is never read.
#include "platform/graphics/ShownPart.h"

#include <QImage>

#include <optional>
#include <string>

class TRegularFile;

// What a JPEG file's header declares.
struct TJpegHeader {
    int Width = 0;
    int Height = 0;
};

// Reads the header of a JPEG file and checks that the file can hold the
// size it declares. Throws EInvalidGraphic naming the file.
TJpegHeader ReadJpegHeader(TRegularFile& file, const std::string& fileName);

// Decodes the whole picture, or what a shown part keeps of it, into a
// Format_BGR888 image. Any warning of the decoder fails it with the
// incomplete-file error. Throws EInvalidGraphic naming the file.
QImage DecodeJpegFile(TRegularFile& file, const std::string& fileName, const std::optional<TShownPart>& part);
