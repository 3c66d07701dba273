#include "platform/graphics/JpegDecoder.h"

#include "platform/graphics/GraphicLimits.h"
#include "platform/graphics/LoaderMessage.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace {

// What libjpeg may allocate for one picture: the rows it works on, and for a
// progressive picture every coefficient of the whole picture (128 bytes for
// each 8 x 8 block of each component), which cropping does not spare. A
// progressive picture that needs more (8000 x 6000 with half-size colour
// needs 144 MB) is refused as too large.
constexpr long MaxDecoderMemory = 128L << 20;

// Columns decoded beyond the kept ones: smooth upsampling of the colour
// components reads one sample past a pixel, and a cropped decoding repeats
// its last column there instead, so the kept columns end an iMCU before.
constexpr int CropMargin = 16;

// libjpeg reports errors and warnings through its error manager. The
// calls below that can raise them each set a jump point of their own; no
// C++ object with a destructor lives between a jump point and a jump.
struct TErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    bool Warning;
    char Message[JMSG_LENGTH_MAX];
};

extern "C" void ExitOnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<TErrors*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// A warning (level -1: data cut short, a damaged segment) ends the decoding
// as an error does; trace messages (levels 0 and above) are ignored.
extern "C" void StopOnWarning(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    auto* errors = reinterpret_cast<TErrors*>(info->err);
    errors->Warning = true;
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

struct TDecompressor {
    jpeg_decompress_struct Info;
    TErrors Errors;
    bool Created;
};

bool Open(TDecompressor& d, const QByteArray& data)
{
    d.Info.err = jpeg_std_error(&d.Errors.Manager);
    d.Errors.Manager.error_exit = ExitOnError;
    d.Errors.Manager.emit_message = StopOnWarning;
    d.Errors.Warning = false;
    if (setjmp(d.Errors.Jump))
        return false;
    jpeg_create_decompress(&d.Info);
    d.Created = true;
    d.Info.mem->max_memory_to_use = MaxDecoderMemory;
    jpeg_mem_src(&d.Info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.Info, TRUE);
    return true;
}

// The output colours as Qt's reader asks for them, in our byte order.
bool Start(TDecompressor& d, int cropWidth)
{
    if (setjmp(d.Errors.Jump))
        return false;
    switch (d.Info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        d.Info.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        d.Info.out_color_space = JCS_CMYK;
        break;
    default:
        d.Info.out_color_space = JCS_EXT_BGR;
        break;
    }
    jpeg_start_decompress(&d.Info);
    if (cropWidth < static_cast<int>(d.Info.output_width)) {
        JDIMENSION offset = 0;
        auto width = static_cast<JDIMENSION>(cropWidth);
        jpeg_crop_scanline(&d.Info, &offset, &width);
    }
    return true;
}

bool ReadRow(TDecompressor& d, JSAMPROW row)
{
    if (setjmp(d.Errors.Jump))
        return false;
    jpeg_read_scanlines(&d.Info, &row, 1);
    return true;
}

bool SkipRows(TDecompressor& d, JDIMENSION rows)
{
    if (setjmp(d.Errors.Jump))
        return false;
    jpeg_skip_scanlines(&d.Info, rows);
    return true;
}

bool Finish(TDecompressor& d)
{
    if (setjmp(d.Errors.Jump))
        return false;
    jpeg_finish_decompress(&d.Info);
    return true;
}

// Owns a decompressor from its opening to the end of the call.
class TJpegDecoding final {
public:
    TJpegDecoding(const QByteArray& data, const std::string& fileName) : FFileName(fileName)
    {
        // Headers that cannot be read are no JPEG image, unless they are cut
        // short after the frame's size.
        FD.Created = false;
        FD.Info.image_width = 0;
        if (!Open(FD, data)) {
            // A constructor that throws runs no destructor.
            const bool cutShort = FD.Errors.Warning && FD.Info.image_width > 0;
            if (FD.Created)
                jpeg_destroy_decompress(&FD.Info);
            if (cutShort)
                throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, fileName));
            throw EInvalidGraphic(LoaderMessage(LoaderText::NotJpeg, fileName));
        }
    }
    ~TJpegDecoding()
    {
        if (FD.Created)
            jpeg_destroy_decompress(&FD.Info);
    }
    TJpegDecoding(const TJpegDecoding&) = delete;
    TJpegDecoding& operator=(const TJpegDecoding&) = delete;

    jpeg_decompress_struct& Info() { return FD.Info; }
    TDecompressor& Decompressor() { return FD; }

    [[noreturn]] void Fail() const
    {
        if (FD.Errors.Manager.msg_code == JERR_NO_BACKING_STORE)
            throw EInvalidGraphic(LoaderMessage(LoaderText::TooManyPixels, FFileName,
                                                {QString::number(FD.Info.image_width),
                                                 QString::number(FD.Info.image_height)}));
        if (FD.Errors.Warning)
            throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, FFileName));
        throw EInvalidGraphic(LoaderMessage(LoaderText::CannotDecode, FFileName,
                                            {QString::fromStdString(FD.Errors.Message)}));
    }

private:
    TDecompressor FD;
    std::string FFileName;
};

std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

// A Huffman-coded scan spends at least one bit on each block, so at least
// one on each MCU of the frame: a file with fewer bits than its picture has
// MCUs cannot hold the picture it declares (a header claiming 8192 x 8192
// in a few hundred bytes). Arithmetic coding can spend less; libjpeg's
// memory limit bounds what such a picture costs.
bool CanHold(jpeg_decompress_struct& info, qsizetype bytes)
{
    if (info.arith_code)
        return true;
    const std::int64_t mcus = CeilDiv(info.image_width, 8 * std::max(info.max_h_samp_factor, 1))
        * CeilDiv(info.image_height, 8 * std::max(info.max_v_samp_factor, 1));
    return mcus <= std::int64_t{bytes} * 8;
}

// Converts the kept columns of one decoded row into a Format_BGR888 row.
void ConvertRow(const jpeg_decompress_struct& info, const JSAMPLE* in, std::uint8_t* out, int width)
{
    switch (info.out_color_space) {
    case JCS_GRAYSCALE:
        for (int x = 0; x < width; ++x, out += 3)
            out[0] = out[1] = out[2] = in[x];
        break;
    case JCS_CMYK:
        // As Qt's reader turns the (inverted, Adobe) CMYK of a JPEG into RGB.
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            const int k = in[3];
            out[0] = static_cast<std::uint8_t>(k * in[2] / 255);
            out[1] = static_cast<std::uint8_t>(k * in[1] / 255);
            out[2] = static_cast<std::uint8_t>(k * in[0] / 255);
        }
        break;
    default:
        std::copy(in, in + 3 * width, out);
        break;
    }
}

} // namespace

TJpegHeader ReadJpegHeader(const QByteArray& data, const std::string& fileName)
{
    TJpegDecoding decoding(data, fileName);
    jpeg_decompress_struct& info = decoding.Info();
    TJpegHeader header{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    if (header.Width <= 0 || header.Height <= 0)
        throw EInvalidGraphic(LoaderMessage(LoaderText::NoPixels, fileName));
    if (!PictureSizeAllowed(header.Width, header.Height))
        throw EInvalidGraphic(LoaderMessage(LoaderText::TooManyPixels, fileName,
                                              {QString::number(header.Width), QString::number(header.Height)}));
    if (!CanHold(info, data.size()))
        throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, fileName));
    return header;
}

QImage DecodeJpegData(const QByteArray& data, const std::string& fileName, const std::optional<TShownPart>& part)
{
    TJpegDecoding decoding(data, fileName);
    jpeg_decompress_struct& info = decoding.Info();
    const auto width = static_cast<int>(info.image_width);
    const auto height = static_cast<int>(info.image_height);
    if (!PictureSizeAllowed(width, height) || !CanHold(info, data.size()))
        throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, fileName));
    const TKeptRows kept = part ? KeptRows(width, height, *part) : TKeptRows{width, height, false};
    if (kept.Width <= 0 || kept.Height() <= 0)
        return QImage();

    if (!Start(decoding.Decompressor(), std::min(width, kept.Width + CropMargin)))
        decoding.Fail();
    if (info.output_components != 1 && info.output_components != 3 && info.output_components != 4)
        throw EInvalidGraphic(LoaderMessage(LoaderText::UnsupportedColours, fileName));
    QImage image(kept.Width, kept.Height(), QImage::Format_BGR888);
    if (image.isNull())
        throw EOutOfResources("Not enough storage is available to process this command");
    std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(info.output_components));
    const auto readInto = [&](int y) {
        if (!ReadRow(decoding.Decompressor(), row.data()))
            decoding.Fail();
        ConvertRow(info, row.data(), image.scanLine(y), kept.Width);
    };
    for (int y = 0; y < kept.TopRows; ++y)
        readInto(y);
    if (kept.BottomRow) {
        const auto skipped = static_cast<JDIMENSION>(height - 1 - kept.TopRows);
        if (skipped > 0 && !SkipRows(decoding.Decompressor(), skipped))
            decoding.Fail();
        readInto(kept.TopRows);
    }
    if (info.output_scanline == info.output_height && !Finish(decoding.Decompressor()))
        decoding.Fail();
    return image;
}
