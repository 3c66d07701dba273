#include "platform/graphics/PictureFile.h"

#include "platform/graphics/GraphicLimits.h"
#include "platform/system/Exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cstdint>

namespace {

// The reader's own limit on what it allocates, in megabytes: a second line
// behind the checks of the declared size.
constexpr int AllocationLimitMegabytes = static_cast<int>(MaxPixelBytes >> 20);

std::string Quoted(const std::string& fileName)
{
    return "\"" + fileName + "\"";
}

QByteArray ReadWholeFile(const std::string& fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic("Cannot open file " + Quoted(fileName) + ": " + file.errorString().toStdString());
    if (file.size() > MaxPictureFileBytes)
        throw EInvalidGraphic("The picture file " + Quoted(fileName) + " is too large");
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInvalidGraphic("Cannot read file " + Quoted(fileName) + ": " + file.errorString().toStdString());
    return data;
}

std::uint32_t LittleEndian(const QByteArray& data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

void CheckDeclaredSize(std::int64_t width, std::int64_t height, const std::string& fileName)
{
    if (width <= 0 || height <= 0)
        throw EInvalidGraphic("The picture " + Quoted(fileName) + " has no pixels");
    if (!PictureSizeAllowed(width, height))
        throw EInvalidGraphic("The picture " + Quoted(fileName) + " is too large (" + std::to_string(width) + " x "
            + std::to_string(height) + " pixels)");
}

// What the header of a BMP file declares.
struct TBitmapHeader {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    int BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t PixelOffset = 0;
};

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;

TBitmapHeader ReadBitmapHeader(const QByteArray& data, const std::string& fileName)
{
    const std::string invalid = "The file " + Quoted(fileName) + " is not a valid bitmap";
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M')
        throw EInvalidGraphic(invalid);
    TBitmapHeader header;
    header.PixelOffset = LittleEndian(data, 10, 4);
    const std::uint32_t infoSize = LittleEndian(data, 14, 4);
    if (infoSize == 12) {
        // The old OS/2 header: 16-bit sizes, no compression.
        header.Width = LittleEndian(data, 18, 2);
        header.Height = LittleEndian(data, 20, 2);
        header.BitCount = static_cast<int>(LittleEndian(data, 24, 2));
    } else if (infoSize >= 16 && data.size() >= 34) {
        header.Width = static_cast<std::int32_t>(LittleEndian(data, 18, 4));
        // A negative height is a picture stored top row first.
        const auto height = static_cast<std::int32_t>(LittleEndian(data, 22, 4));
        header.Height = height < 0 ? -std::int64_t{height} : height;
        header.BitCount = static_cast<int>(LittleEndian(data, 28, 2));
        header.Compression = infoSize >= 20 ? LittleEndian(data, 30, 4) : BiRgb;
    } else {
        throw EInvalidGraphic(invalid);
    }
    return header;
}

// Uncompressed rows have a known size: a file that is shorter is cut off.
void CheckBitmapComplete(const TBitmapHeader& header, const QByteArray& data, const std::string& fileName)
{
    if (header.Compression != BiRgb && header.Compression != BiBitfields)
        return;
    const std::int64_t rowBytes = (header.Width * header.BitCount + 31) / 32 * 4;
    if (std::int64_t{header.PixelOffset} + rowBytes * header.Height > data.size())
        throw EInvalidGraphic("The bitmap file " + Quoted(fileName) + " is incomplete");
}

TPixelFormat FormatOfBitCount(int bitCount)
{
    switch (bitCount) {
    case 1: return pf1bit;
    case 4:
    case 8: return pf8bit;
    case 32: return pf32bit;
    default: return pf24bit;
    }
}

QImage ReadImage(const QByteArray& data, const char* format, const std::string& fileName)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic("Cannot read the picture " + Quoted(fileName) + ": " + reader.errorString().toStdString());
    return image;
}

// Offset just past the header of the first scan, or -1 when the markers
// before it are broken. Every marker segment before the first scan states
// its length.
qsizetype FirstScanData(const QByteArray& data)
{
    qsizetype at = 2;
    while (at + 4 <= data.size()) {
        if (static_cast<std::uint8_t>(data[at]) != 0xFF)
            return -1;
        const auto marker = static_cast<std::uint8_t>(data[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9)
            return -1;
        const qsizetype length = (static_cast<std::uint8_t>(data[at + 2]) << 8) | static_cast<std::uint8_t>(data[at + 3]);
        if (length < 2)
            return -1;
        if (marker == 0xDA)
            return at + 2 + length;
        at += 2 + length;
    }
    return -1;
}

// True when the end-of-image marker follows the first scan. Coded data
// never holds the bytes FF D9 (a data byte FF is always followed by 00), so
// a file cut off anywhere after its header lacks them.
bool JpegComplete(const QByteArray& data)
{
    const qsizetype scan = FirstScanData(data);
    if (scan < 0 || scan > data.size())
        return false;
    return data.indexOf(QByteArrayView("\xFF\xD9", 2), scan) >= 0;
}

} // namespace

TDecodedBitmap ReadBitmapFile(const std::string& fileName)
{
    const QByteArray data = ReadWholeFile(fileName);
    const TBitmapHeader header = ReadBitmapHeader(data, fileName);
    CheckDeclaredSize(header.Width, header.Height, fileName);
    CheckBitmapComplete(header, data, fileName);
    TDecodedBitmap decoded;
    decoded.Format = FormatOfBitCount(header.BitCount);
    decoded.Image = ReadImage(data, "bmp", fileName);
    if (decoded.Format == pf8bit && decoded.Image.format() != QImage::Format_Indexed8)
        decoded.Format = pf24bit;
    if (decoded.Format == pf1bit && decoded.Image.format() != QImage::Format_Mono)
        decoded.Format = pf24bit;
    return decoded;
}

QByteArray ReadJpegFile(const std::string& fileName, QSize& size)
{
    QByteArray data = ReadWholeFile(fileName);
    const std::string invalid = "The file " + Quoted(fileName) + " is not a valid JPEG image";
    if (data.size() < 4 || static_cast<std::uint8_t>(data[0]) != 0xFF || static_cast<std::uint8_t>(data[1]) != 0xD8)
        throw EInvalidGraphic(invalid);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QSize declared = reader.size();
    if (!declared.isValid())
        throw EInvalidGraphic(invalid);
    CheckDeclaredSize(declared.width(), declared.height(), fileName);
    if (!JpegComplete(data))
        throw EInvalidGraphic("The JPEG file " + Quoted(fileName) + " is incomplete");
    size = declared;
    return data;
}

QImage DecodeJpeg(const QByteArray& data, const std::string& name)
{
    return ReadImage(data, "jpeg", name);
}
