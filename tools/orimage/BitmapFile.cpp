/*
 * Reads and writes uncompressed 24-bit BMP files, copying pixel bytes straight between the file
 * and the rows of a TBitmap. Both directions share the 54-byte header layout, the little-endian
 * helpers and the row padding rule. The reader checks the header and the file length before it
 * creates a bitmap, and returns false for a file it does not take. The writer reports failure by
 * throwing EInvalidOperation.
 */
#include "BitmapFile.h"

#include "platform/graphics/GraphicLimits.h"
#include "platform/graphics/TBitmap.h"
#include "platform/system/Exceptions.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t FileHeaderBytes = 14;
constexpr std::size_t InfoHeaderBytes = 40;
constexpr std::size_t BufferBytes = std::size_t{1} << 20;

// unique_ptr skips the deleter for a null pointer, so a failed fopen never reaches fclose. The
// result of fclose is lost here, which is why the writer closes its file itself.
struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

std::uint32_t Read32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before the shift, so a top byte of 128 or more does not run
    // into a sign bit. Working byte by byte makes the result independent of the machine's byte
    // order.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint16_t Read16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void Write32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Write16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Rows of a BMP file are padded to whole 32-bit words.
std::int64_t RowBytes(std::int64_t width)
{
    // Width 7 gives (21 + 3) / 4 * 4 = 24, and width 8 gives 27 / 4 * 4 = 24, with no padding. The
    // 64-bit type keeps 3 * width from overflowing for any 32-bit width.
    return (3 * width + 3) / 4 * 4;
}

} // namespace

bool ReadPlainBitmapFile(const std::string& fileName, TBitmap& bitmap)
{
    // Declared before the file so that it is destroyed after it: the stream may use this memory
    // until it is closed.
    std::vector<char> buffer(BufferBytes);
    TFile file(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        return false;
    std::array<std::uint8_t, FileHeaderBytes + InfoHeaderBytes> header{};
    if (std::fread(header.data(), 1, header.size(), file.get()) != header.size())
        return false;
    const std::uint8_t* info = header.data() + FileHeaderBytes;
    const std::uint32_t pixelOffset = Read32(header.data() + 10);
    const std::uint32_t infoBytes = Read32(info);
    const std::int64_t width = static_cast<std::int32_t>(Read32(info + 4));
    const auto declaredHeight = static_cast<std::int32_t>(Read32(info + 8));
    // A longer info header is accepted, because the pixels are found through pixelOffset. The
    // other fields must say one plane, 24 bits and no compression.
    if (header[0] != 'B' || header[1] != 'M' || infoBytes < InfoHeaderBytes || Read16(info + 12) != 1
        || Read16(info + 14) != 24 || Read32(info + 16) != 0 || pixelOffset < FileHeaderBytes + infoBytes)
        return false;
    // A negative height is a picture stored top row first.
    const bool bottomUp = declaredHeight > 0;
    // Widened before the sign is changed, since -2147483648 has no positive 32-bit counterpart. A
    // height of 0 stays 0 and goes to the size check.
    const std::int64_t height = bottomUp ? std::int64_t{declaredHeight} : -std::int64_t{declaredHeight};
    if (!PictureSizeAllowed(width, height))
        return false;
    const std::int64_t rowBytes = RowBytes(width);
    // A header that claims more rows than the file holds is refused before memory is taken for
    // them. A failed ftell gives -1, which is also too small.
    if (std::fseek(file.get(), 0, SEEK_END) != 0 || std::ftell(file.get()) < pixelOffset + rowBytes * height
        || std::fseek(file.get(), pixelOffset, SEEK_SET) != 0)
        return false;

    std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
    // Filled apart from the caller's bitmap, which therefore keeps its contents when a row cannot
    // be read.
    TBitmap read(static_cast<int>(width), static_cast<int>(height), pf24bit);
    std::array<std::uint8_t, 4> padding{};
    const auto pixelBytes = static_cast<std::size_t>(3 * width);
    const auto paddingBytes = static_cast<std::size_t>(rowBytes) - pixelBytes;
    for (std::int64_t r = 0; r < height; ++r) {
        // With 5 rows stored bottom up, the first row in the file goes to row 4.
        std::uint8_t* row = read.ScanLine(static_cast<int>(bottomUp ? height - 1 - r : r));
        if (std::fread(row, 1, pixelBytes, file.get()) != pixelBytes
            || std::fread(padding.data(), 1, paddingBytes, file.get()) != paddingBytes)
            return false;
    }
    file.reset();
    bitmap = read;
    return true;
}

void WriteBitmapFile24(const TBitmap& bitmap, const std::string& fileName)
{
    // Always throws, so the code after a call to it runs only when the check passed.
    auto fail = [&](const std::string& reason) {
        throw EInvalidOperation("Cannot write the file \"" + fileName + "\": " + reason);
    };
    if (bitmap.PixelFormat() != pf24bit || bitmap.Empty())
        fail("the picture is not a 24-bit bitmap with pixels");
    const std::int64_t width = bitmap.Width();
    const std::int64_t height = bitmap.Height();
    const std::int64_t rowBytes = RowBytes(width);
    const std::int64_t imageBytes = rowBytes * height;

    // Fields not set below stay zero, among them the compression field, which the reader requires
    // to be 0.
    std::array<std::uint8_t, FileHeaderBytes + InfoHeaderBytes> header{};
    header[0] = 'B';
    header[1] = 'M';
    Write32(header.data() + 2, static_cast<std::uint32_t>(header.size() + imageBytes));
    Write32(header.data() + 10, static_cast<std::uint32_t>(header.size()));
    std::uint8_t* info = header.data() + FileHeaderBytes;
    Write32(info, InfoHeaderBytes);
    Write32(info + 4, static_cast<std::uint32_t>(width));
    // A positive height declares the rows bottom up, so the loop below must start with the last
    // row.
    Write32(info + 8, static_cast<std::uint32_t>(height));
    Write16(info + 12, 1);
    Write16(info + 14, 24);
    Write32(info + 20, static_cast<std::uint32_t>(imageBytes));
    Write32(info + 24, 2835); // 72 dots per inch
    Write32(info + 28, 2835);

    std::error_code ignored;
    // Asked before fopen, which creates the file and would make the answer always true.
    const bool existed = std::filesystem::exists(fileName, ignored);
    std::vector<char> buffer(BufferBytes);
    TFile file(std::fopen(fileName.c_str(), "wb"));
    if (!file)
        fail(std::strerror(errno));
    std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
    bool written = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size();
    const std::array<std::uint8_t, 4> padding{};
    const auto pixelBytes = static_cast<std::size_t>(3 * width);
    const auto paddingBytes = static_cast<std::size_t>(rowBytes) - pixelBytes;
    for (std::int64_t r = 0; written && r < height; ++r) {
        const std::uint8_t* row = bitmap.ScanLine(static_cast<int>(height - 1 - r));
        written = std::fwrite(row, 1, pixelBytes, file.get()) == pixelBytes
            && std::fwrite(padding.data(), 1, paddingBytes, file.get()) == paddingBytes;
    }
    // Saved at once, because fclose may overwrite errno.
    const int error = errno;
    // Buffered bytes may reach the disk only now, so a full disk can first show here. Releasing
    // the pointer keeps the deleter from closing the file a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        // If all writes succeeded, the close failed and errno is its own; otherwise the saved
        // value tells why the write stopped.
        const std::string reason = std::strerror(written ? errno : error);
        // No half-written picture is left behind, but only a file this call
        // made is removed: never a device or a file that was there before.
        if (!existed && std::filesystem::is_regular_file(fileName, ignored))
            std::filesystem::remove(fileName, ignored);
        fail(reason);
    }
}
