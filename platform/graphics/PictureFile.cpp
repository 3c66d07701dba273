#include "platform/graphics/PictureFile.h"

#include "platform/graphics/GraphicLimits.h"
#include "platform/graphics/JpegDecoder.h"
#include "platform/graphics/LoaderMessage.h"
#include "platform/system/Exceptions.h"
#include "platform/system/RegularFile.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The reader's own limit on what it allocates, in megabytes: a second line
// behind the checks of the declared size.
constexpr int AllocationLimitMegabytes = static_cast<int>(MaxPixelBytes >> 20);

// Opens a picture file; a path that is not a regular file is refused as
// one that cannot be opened.
void CheckOpen(const TRegularFile& file, const std::string& fileName)
{
    if (!file.IsOpen())
        throw EInvalidGraphic(LoaderMessage(LoaderText::CannotOpen, fileName,
                                            {QString::fromStdString(file.ErrorText())}));
    if (file.Size() > MaxPictureFileBytes)
        throw EInvalidGraphic(LoaderMessage(LoaderText::FileTooLarge, fileName));
}

QByteArray ReadRest(TRegularFile& file, const std::string& fileName)
{
    QByteArray data;
    switch (file.ReadAll(MaxPictureFileBytes, data)) {
    case TRegularFile::TRead::Whole:
        return data;
    case TRegularFile::TRead::TooLarge:
        throw EInvalidGraphic(LoaderMessage(LoaderText::FileTooLarge, fileName));
    case TRegularFile::TRead::Failed:
        break;
    }
    throw EInvalidGraphic(LoaderMessage(LoaderText::CannotRead, fileName));
}

QByteArray ReadWholeFile(const std::string& fileName)
{
    TRegularFile file(fileName);
    CheckOpen(file, fileName);
    return ReadRest(file, fileName);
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
        throw EInvalidGraphic(LoaderMessage(LoaderText::NoPixels, fileName));
    if (!PictureSizeAllowed(width, height))
        throw EInvalidGraphic(LoaderMessage(LoaderText::TooManyPixels, fileName,
                                            {QString::number(width), QString::number(height)}));
}

// What the header of a BMP file declares.
struct TBitmapHeader {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    int BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t PixelOffset = 0;
    std::uint32_t InfoSize = 0;
    // Rows stored top row first (a negative height in the file).
    bool TopDown = false;
};

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;

TBitmapHeader ReadBitmapHeader(const QByteArray& data, const std::string& fileName)
{
    const std::string invalid = LoaderMessage(LoaderText::NotBitmap, fileName);
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M')
        throw EInvalidGraphic(invalid);
    TBitmapHeader header;
    header.PixelOffset = LittleEndian(data, 10, 4);
    const std::uint32_t infoSize = LittleEndian(data, 14, 4);
    header.InfoSize = infoSize;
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
        header.TopDown = height < 0;
        header.BitCount = static_cast<int>(LittleEndian(data, 28, 2));
        header.Compression = infoSize >= 20 ? LittleEndian(data, 30, 4) : BiRgb;
    } else {
        throw EInvalidGraphic(invalid);
    }
    return header;
}

bool Uncompressed(const TBitmapHeader& header)
{
    return header.Compression == BiRgb || header.Compression == BiBitfields;
}

std::int64_t RowBytes(const TBitmapHeader& header)
{
    return (header.Width * header.BitCount + 31) / 32 * 4;
}

// Uncompressed rows have a known size: a file that is shorter is cut off.
void CheckBitmapComplete(const TBitmapHeader& header, std::int64_t fileSize, const std::string& fileName)
{
    if (!Uncompressed(header))
        return;
    if (std::int64_t{header.PixelOffset} + RowBytes(header) * header.Height > fileSize)
        throw EInvalidGraphic(LoaderMessage(LoaderText::BitmapIncomplete, fileName));
}

void PutLittleEndian(QByteArray& data, qsizetype at, int bytes, std::uint32_t value)
{
    for (int i = 0; i < bytes; ++i)
        data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A BMP file of the kept rows of an uncompressed one, read by their offsets:
// the same headers and palette with the new height, so that the same reader
// decodes them to the same pixels. head holds the file up to its pixels.
QByteArray KeptRowsFile(TRegularFile& file, QByteArray head, const TBitmapHeader& header, const TKeptRows& kept,
    const std::string& fileName)
{
    const std::int64_t rowBytes = RowBytes(header);
    std::vector<int> rows;
    for (int y = 0; y < kept.TopRows; ++y)
        rows.push_back(y);
    if (kept.BottomRow)
        rows.push_back(static_cast<int>(header.Height) - 1);
    if (!header.TopDown)
        std::reverse(rows.begin(), rows.end());
    QByteArray data = std::move(head);
    const qsizetype start = data.size();
    data.resize(start + static_cast<qsizetype>(rowBytes) * static_cast<qsizetype>(rows.size()));
    char* out = data.data() + start;
    for (const int y : rows) {
        const std::int64_t stored = header.TopDown ? y : header.Height - 1 - y;
        if (!file.ReadAt(header.PixelOffset + stored * rowBytes, out, static_cast<std::size_t>(rowBytes)))
            throw EInvalidGraphic(LoaderMessage(LoaderText::BitmapIncomplete, fileName));
        out += rowBytes;
    }
    const auto height = static_cast<std::uint32_t>(rows.size());
    PutLittleEndian(data, 2, 4, static_cast<std::uint32_t>(data.size()));
    if (header.InfoSize == 12) {
        PutLittleEndian(data, 20, 2, height);
    } else {
        PutLittleEndian(data, 22, 4, header.TopDown ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(height)) : height);
        if (header.InfoSize >= 24)
            PutLittleEndian(data, 34, 4, static_cast<std::uint32_t>(rowBytes) * height);
    }
    return data;
}

// What a shown part keeps of a decoded picture: its top rows and, below
// them, its bottom row, each as wide as the part.
QImage KeepShownPart(const QImage& image, const TKeptRows& kept)
{
    QImage part = image.copy(0, 0, kept.Width, kept.Height());
    if (kept.BottomRow)
        std::memcpy(part.scanLine(kept.TopRows), image.constScanLine(image.height() - 1),
                    static_cast<std::size_t>(part.bytesPerLine()));
    return part;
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
        throw EInvalidGraphic(LoaderMessage(LoaderText::CannotDecode, fileName, {reader.errorString()}));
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

TDecodedBitmap ReadBitmapFile(const std::string& fileName, const std::optional<TShownPart>& part)
{
    // Enough for the headers and palette of any bitmap our reader takes in.
    constexpr qsizetype HeadBytes = 64 * 1024;
    TRegularFile file(fileName);
    CheckOpen(file, fileName);
    QByteArray head(static_cast<qsizetype>(std::min<std::int64_t>(file.Size(), HeadBytes)), Qt::Uninitialized);
    if (!file.ReadAt(0, head.data(), static_cast<std::size_t>(head.size())))
        throw EInvalidGraphic(LoaderMessage(LoaderText::CannotRead, fileName));
    const TBitmapHeader header = ReadBitmapHeader(head, fileName);
    CheckDeclaredSize(header.Width, header.Height, fileName);
    CheckBitmapComplete(header, file.Size(), fileName);

    TDecodedBitmap decoded;
    decoded.Format = FormatOfBitCount(header.BitCount);
    // The whole picture, or what a shown part keeps of it.
    const auto width = static_cast<int>(header.Width);
    const auto height = static_cast<int>(header.Height);
    const TKeptRows kept = part ? KeptRows(width, height, *part) : TKeptRows{width, height, false};
    if (kept.Width <= 0 || kept.Height() <= 0)
        throw EInvalidGraphic(LoaderMessage(LoaderText::NoPixels, fileName));
    // The rows are read by their offsets where the headers lie before them.
    const bool byOffset = Uncompressed(header) && header.PixelOffset <= head.size()
        && std::int64_t{header.PixelOffset} >= 14 + std::int64_t{header.InfoSize};
    if (part && byOffset) {
        const QImage rows = ReadImage(KeptRowsFile(file, head.left(header.PixelOffset), header, kept, fileName), "bmp", fileName);
        decoded.Image = rows.width() == kept.Width ? rows : rows.copy(0, 0, kept.Width, rows.height());
    } else {
        // Compressed rows (RLE) are found only by decoding those before them.
        decoded.Image = ReadImage(ReadRest(file, fileName), "bmp", fileName);
        if (part)
            decoded.Image = KeepShownPart(decoded.Image, kept);
    }
    if (decoded.Format == pf8bit && decoded.Image.format() != QImage::Format_Indexed8)
        decoded.Format = pf24bit;
    if (decoded.Format == pf1bit && decoded.Image.format() != QImage::Format_Mono)
        decoded.Format = pf24bit;
    return decoded;
}

QByteArray ReadJpegFile(const std::string& fileName, QSize& size)
{
    QByteArray data = ReadWholeFile(fileName);
    if (data.size() < 4 || static_cast<std::uint8_t>(data[0]) != 0xFF || static_cast<std::uint8_t>(data[1]) != 0xD8)
        throw EInvalidGraphic(LoaderMessage(LoaderText::NotJpeg, fileName));
    const TJpegHeader header = ReadJpegHeader(data, fileName);
    if (!JpegComplete(data))
        throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, fileName));
    size = QSize(header.Width, header.Height);
    return data;
}

QImage DecodeJpeg(const QByteArray& data, const std::string& name, const std::optional<TShownPart>& part)
{
    return DecodeJpegData(data, name, part);
}
