#pragma once
// Reading picture files for the graphics: every check that outside input
// needs is made before anything is allocated from it, and every failure is
// an EInvalidGraphic whose message names the file.
#include "platform/graphics/TBitmap.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>

struct TDecodedBitmap {
    QImage Image;
    TPixelFormat Format = pf24bit;
};

// Reads and decodes a BMP file.
TDecodedBitmap ReadBitmapFile(const std::string& fileName);

// Reads a JPEG file's bytes and checks its header and that it is complete;
// size receives the picture's size. Nothing is decoded.
QByteArray ReadJpegFile(const std::string& fileName, QSize& size);

// Decodes JPEG bytes that ReadJpegFile accepted. name is the file's name for messages.
QImage DecodeJpeg(const QByteArray& data, const std::string& name);
