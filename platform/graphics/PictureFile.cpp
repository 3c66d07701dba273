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
        throw EInvalidGraphic(
            LoaderMessage(LoaderText::CannotOpen, fileName, {QString::fromStdString(file.ErrorText())}));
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
        throw EInvalidGraphic(
            LoaderMessage(LoaderText::TooManyPixels, fileName, {QString::number(width), QString::number(height)}));
}

// What the header of a BMP file declares.
struct TBitmapHeader {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    int BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t PixelOffset = 0;
    std::uint32_t InfoSize = 0;
    std::uint32_t ColoursUsed = 0;
    // Rows stored top row first (a negative height in the file).
    bool TopDown = false;
};

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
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
        header.ColoursUsed = infoSize >= 36 && data.size() >= 50 ? LittleEndian(data, 46, 4) : 0;
    } else {
        throw EInvalidGraphic(invalid);
    }
    // Pixels that would start inside the headers.
    if (std::int64_t{header.PixelOffset} < 14 + std::int64_t{infoSize})
        throw EInvalidGraphic(invalid);
    return header;
}

bool Uncompressed(const TBitmapHeader& header)
{
    return header.Compression == BiRgb || header.Compression == BiBitfields;
}

// The run-length encodings the reader takes: of 8-bit and of 4-bit rows.
bool RunLengthEncoded(const TBitmapHeader& header)
{
    return (header.Compression == BiRle8 && header.BitCount == 8)
        || (header.Compression == BiRle4 && header.BitCount == 4);
}

std::int64_t RowBytes(std::int64_t width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

std::int64_t RowBytes(const TBitmapHeader& header)
{
    return RowBytes(header.Width, header.BitCount);
}

// Uncompressed rows have a known size: a file that is shorter is cut off.
// Compressed ones need at least one byte.
void CheckBitmapComplete(const TBitmapHeader& header, std::int64_t fileSize, const std::string& fileName)
{
    const std::int64_t pixelBytes = Uncompressed(header) ? RowBytes(header) * header.Height : 1;
    if (std::int64_t{header.PixelOffset} + pixelBytes > fileSize)
        throw EInvalidGraphic(LoaderMessage(LoaderText::BitmapIncomplete, fileName));
}

void PutLittleEndian(QByteArray& data, qsizetype at, int bytes, std::uint32_t value)
{
    if (at + bytes > data.size())
        return;
    for (int i = 0; i < bytes; ++i)
        data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The rows a part keeps, as a BMP file of their own: the original's row
// (0 the top one) of each row of the part.
int SourceRow(const TBitmapHeader& header, const TKeptRows& kept, int row)
{
    return row < kept.TopRows ? row : static_cast<int>(header.Height) - 1;
}

// Where in the file's order the rows of a picture of height rows are: a
// bottom-up file stores its bottom row first.
int StoredRow(bool topDown, int height, int row)
{
    return topDown ? row : height - 1 - row;
}

// Reads a file forward from an offset, a piece at a time.
class TByteReader final {
public:
    TByteReader(TRegularFile& file, std::int64_t offset) : FFile(file), FOffset(offset), FPiece(64 * 1024) { }

    bool Next(std::uint8_t& byte)
    {
        if (FAt == FEnd) {
            const auto count = static_cast<std::size_t>(
                std::clamp<std::int64_t>(FFile.Size() - FOffset, 0, static_cast<std::int64_t>(FPiece.size())));
            if (count == 0 || !FFile.ReadAt(FOffset, FPiece.data(), count))
                return false;
            FOffset += static_cast<std::int64_t>(count);
            FAt = 0;
            FEnd = count;
        }
        byte = static_cast<std::uint8_t>(FPiece[FAt++]);
        return true;
    }

private:
    TRegularFile& FFile;
    std::int64_t FOffset;
    std::vector<char> FPiece;
    std::size_t FAt = 0;
    std::size_t FEnd = 0;
};

// Decodes the run-length encoded rows of a bitmap one row at a time, and
// writes the first kept.Width indices of each kept row to the row of the
// part's file (8 bits a pixel) that holds it. Pixels that the runs leave
// out are index 0; a run is cut at the end of its row.
void DecodeRunLengthRows(TRegularFile& file, const TBitmapHeader& header, const TKeptRows& kept, char* rows,
                         std::int64_t rowBytes, const std::string& fileName)
{
    const bool fourBits = header.Compression == BiRle4;
    const auto width = static_cast<int>(header.Width);
    const auto height = static_cast<int>(header.Height);
    const int keptHeight = kept.Height();
    // The part's row of each row of the picture, or -1.
    std::vector<int> partRow(static_cast<std::size_t>(height), -1);
    for (int row = 0; row < keptHeight; ++row)
        partRow[static_cast<std::size_t>(SourceRow(header, kept, row))] = row;

    std::vector<std::uint8_t> line(static_cast<std::size_t>(width), 0);
    int x = 0;
    int stored = 0;
    bool written = false;
    const auto put = [&](std::uint8_t index) {
        if (x < width) {
            line[static_cast<std::size_t>(x++)] = index;
            written = true;
        }
    };
    const auto endRow = [&] {
        if (stored < height && written) {
            const int row = partRow[static_cast<std::size_t>(StoredRow(header.TopDown, height, stored))];
            if (row >= 0)
                std::memcpy(rows + StoredRow(header.TopDown, keptHeight, row) * rowBytes, line.data(),
                            static_cast<std::size_t>(kept.Width));
            std::fill(line.begin(), line.end(), 0);
        }
        written = false;
    };
    const auto incomplete = [&] { return EInvalidGraphic(LoaderMessage(LoaderText::BitmapIncomplete, fileName)); };

    TByteReader in(file, header.PixelOffset);
    std::uint8_t count = 0;
    std::uint8_t code = 0;
    while (stored < height && in.Next(count) && in.Next(code)) {
        if (count > 0) {
            // A run of one index, or of two alternating ones.
            for (int i = 0; i < count && x < width; ++i)
                put(fourBits ? static_cast<std::uint8_t>(i % 2 ? code & 0x0F : code >> 4) : code);
        } else if (code == 0) {
            endRow();
            x = 0;
            ++stored;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            std::uint8_t right = 0;
            std::uint8_t up = 0;
            if (!in.Next(right) || !in.Next(up))
                break;
            if (up > 0) {
                endRow();
                stored += up;
            }
            x = std::min(x + right, width);
        } else {
            // Indices as they are, padded to a whole number of 16-bit words.
            const int bytes = fourBits ? (code + 1) / 2 : code;
            std::uint8_t byte = 0;
            for (int i = 0; i < bytes; ++i) {
                if (!in.Next(byte))
                    throw incomplete();
                if (!fourBits) {
                    put(byte);
                } else {
                    put(static_cast<std::uint8_t>(byte >> 4));
                    if (2 * i + 1 < code)
                        put(static_cast<std::uint8_t>(byte & 0x0F));
                }
            }
            if (bytes % 2 == 1 && !in.Next(byte))
                throw incomplete();
        }
    }
    endRow();
}

// A BMP file of what a part keeps of a bitmap: the same headers and palette
// for the part's size, so that the same reader decodes them to the same
// pixels, and the kept rows, each cut to the part's width. Uncompressed rows
// are read by their offsets; run-length encoded ones are decoded a row at a
// time into 8-bit rows. head holds the file's headers and palette.
QByteArray KeptRowsFile(TRegularFile& file, QByteArray head, const TBitmapHeader& header, const TKeptRows& kept,
                        const std::string& fileName)
{
    const bool encoded = RunLengthEncoded(header);
    const int bitCount = encoded ? 8 : header.BitCount;
    const std::int64_t rowBytes = RowBytes(kept.Width, bitCount);
    const int keptHeight = kept.Height();
    QByteArray data = std::move(head);
    const qsizetype start = data.size();
    data.resize(start + static_cast<qsizetype>(rowBytes * keptHeight));
    char* rows = data.data() + start;
    std::memset(rows, 0, static_cast<std::size_t>(rowBytes * keptHeight));
    if (encoded) {
        DecodeRunLengthRows(file, header, kept, rows, rowBytes, fileName);
    } else {
        const auto used = static_cast<std::size_t>((std::int64_t{kept.Width} * bitCount + 7) / 8);
        for (int row = 0; row < keptHeight; ++row) {
            const int stored = StoredRow(header.TopDown, static_cast<int>(header.Height), SourceRow(header, kept, row));
            if (!file.ReadAt(header.PixelOffset + stored * RowBytes(header),
                             rows + StoredRow(header.TopDown, keptHeight, row) * rowBytes, used))
                throw EInvalidGraphic(LoaderMessage(LoaderText::BitmapIncomplete, fileName));
        }
    }
    const auto height = static_cast<std::uint32_t>(keptHeight);
    PutLittleEndian(data, 2, 4, static_cast<std::uint32_t>(data.size()));
    PutLittleEndian(data, 10, 4, static_cast<std::uint32_t>(start));
    if (header.InfoSize == 12) {
        PutLittleEndian(data, 18, 2, static_cast<std::uint32_t>(kept.Width));
        PutLittleEndian(data, 20, 2, height);
        return data;
    }
    PutLittleEndian(data, 18, 4, static_cast<std::uint32_t>(kept.Width));
    PutLittleEndian(data, 22, 4,
                    header.TopDown ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(height)) : height);
    if (encoded) {
        PutLittleEndian(data, 28, 2, 8);
        PutLittleEndian(data, 30, 4, BiRgb);
        if (header.InfoSize >= 36)
            PutLittleEndian(data, 46, 4, header.ColoursUsed != 0 ? header.ColoursUsed : 1U << header.BitCount);
    }
    if (header.InfoSize >= 24)
        PutLittleEndian(data, 34, 4, static_cast<std::uint32_t>(rowBytes) * height);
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
    case 1:
        return pf1bit;
    case 4:
    case 8:
        return pf8bit;
    case 32:
        return pf32bit;
    default:
        return pf24bit;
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
std::int64_t FirstScanData(TRegularFile& file)
{
    std::int64_t at = 2;
    std::uint8_t bytes[4];
    while (at + 4 <= file.Size()) {
        if (!file.ReadAt(at, reinterpret_cast<char*>(bytes), sizeof bytes) || bytes[0] != 0xFF)
            return -1;
        const std::uint8_t marker = bytes[1];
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
        const int length = (bytes[2] << 8) | bytes[3];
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
// a file cut off anywhere after its header lacks them. The file is read a
// piece at a time up to the marker; what follows it is not read.
bool JpegComplete(TRegularFile& file)
{
    const std::int64_t scan = FirstScanData(file);
    if (scan < 0 || scan > file.Size())
        return false;
    std::vector<char> piece(64 * 1024);
    bool afterFF = false;
    for (std::int64_t at = scan; at < file.Size();) {
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(file.Size() - at, static_cast<std::int64_t>(piece.size())));
        if (!file.ReadAt(at, piece.data(), count))
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            const auto byte = static_cast<std::uint8_t>(piece[i]);
            if (afterFF && byte == 0xD9)
                return true;
            afterFF = byte == 0xFF;
        }
        at += static_cast<std::int64_t>(count);
    }
    return false;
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
    if (part && (Uncompressed(header) || RunLengthEncoded(header))) {
        // The headers and palette lie before the pixels, within the first
        // piece read.
        const QByteArray rows = KeptRowsFile(file, head.left(header.PixelOffset), header, kept, fileName);
        decoded.Image = ReadImage(rows, "bmp", fileName);
    } else {
        // The whole picture; or a part of one the reader cannot take at
        // all, which its headers alone refuse.
        decoded.Image = ReadImage(part ? head : ReadRest(file, fileName), "bmp", fileName);
        if (part)
            decoded.Image = KeepShownPart(decoded.Image, kept);
    }
    if (decoded.Format == pf8bit && decoded.Image.format() != QImage::Format_Indexed8)
        decoded.Format = pf24bit;
    if (decoded.Format == pf1bit && decoded.Image.format() != QImage::Format_Mono)
        decoded.Format = pf24bit;
    return decoded;
}

TJpegFile OpenJpegFile(const std::string& fileName, QSize& size)
{
    auto file = std::make_shared<TRegularFile>(fileName);
    CheckOpen(*file, fileName);
    std::uint8_t start[2] = {};
    if (file->Size() < 4 || !file->ReadAt(0, reinterpret_cast<char*>(start), sizeof start) || start[0] != 0xFF
        || start[1] != 0xD8)
        throw EInvalidGraphic(LoaderMessage(LoaderText::NotJpeg, fileName));
    const TJpegHeader header = ReadJpegHeader(*file, fileName);
    if (!JpegComplete(*file))
        throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, fileName));
    size = QSize(header.Width, header.Height);
    return file;
}

QImage DecodeJpeg(TRegularFile& file, const std::string& name, const std::optional<TShownPart>& part)
{
    return DecodeJpegFile(file, name, part);
}
