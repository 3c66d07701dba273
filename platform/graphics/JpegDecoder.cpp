#include "platform/graphics/JpegDecoder.h"

#include "platform/graphics/GraphicLimits.h"
#include "platform/graphics/LoaderMessage.h"
#include "platform/system/Exceptions.h"
#include "platform/system/RegularFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace {

// What libjpeg may allocate for one whole picture: the rows it works on, and
// for a progressive picture every coefficient (128 bytes for each 8 x 8
// block of each component). A whole progressive picture that needs more
// (8000 x 6000 with half-size colour needs 144 MB) is refused as too large.
// A shown part keeps its coefficients as TCoefficients says instead: 8
// bytes a block beside the shown ones, bounded by the largest picture size.
constexpr long MaxDecoderMemory = 128L << 20;

// Columns decoded beyond the kept ones: smooth upsampling of the colour
// components reads one sample past a pixel, and a cropped decoding repeats
// its last column there instead, so the kept columns end an iMCU before.
constexpr int CropMargin = 16;

// The file is read a buffer at a time.
constexpr std::size_t SourceBufferBytes = 64 * 1024;

// Rows and columns of iMCUs around the shown blocks whose coefficients are
// kept whole as well: block smoothing reads the blocks around a block, and
// smooth upsampling the rows of the iMCU rows above and below.
constexpr JDIMENSION WholeMargin = 2;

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

// libjpeg's source manager on the open file: each buffer is read at the
// offset where the last one ended, and a segment the decoder skips is
// passed over without being read.
struct TFileSource {
    jpeg_source_mgr Manager;
    TRegularFile* File;
    std::int64_t Offset;
    JOCTET* Buffer;
};

extern "C" void InitSource(j_decompress_ptr)
{
}

extern "C" void TermSource(j_decompress_ptr)
{
}

extern "C" boolean FillInput(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<TFileSource*>(info->src);
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int64_t>(source->File->Size() - source->Offset, 0, SourceBufferBytes));
    source->Manager.next_input_byte = source->Buffer;
    if (count == 0 || !source->File->ReadAt(source->Offset, reinterpret_cast<char*>(source->Buffer), count)) {
        // As libjpeg's own file source does: a warning (which fails the
        // decoding), and an end marker for a decoder that went on.
        WARNMS(info, JWRN_JPEG_EOF);
        source->Buffer[0] = 0xFF;
        source->Buffer[1] = JPEG_EOI;
        source->Manager.bytes_in_buffer = 2;
        return TRUE;
    }
    source->Offset += static_cast<std::int64_t>(count);
    source->Manager.bytes_in_buffer = count;
    return TRUE;
}

extern "C" void SkipInput(j_decompress_ptr info, long bytes)
{
    if (bytes <= 0)
        return;
    auto* source = reinterpret_cast<TFileSource*>(info->src);
    jpeg_source_mgr& manager = source->Manager;
    if (static_cast<std::size_t>(bytes) <= manager.bytes_in_buffer) {
        manager.next_input_byte += bytes;
        manager.bytes_in_buffer -= static_cast<std::size_t>(bytes);
        return;
    }
    source->Offset += bytes - static_cast<std::int64_t>(manager.bytes_in_buffer);
    manager.bytes_in_buffer = 0;
}

// The coefficients of one component of a multi-scan (progressive) picture
// as a shown part keeps them. The decoder adds each scan's bits to every
// block of the picture, and how it reads a refining scan depends on which
// coefficients of a block are already nonzero; the shown pixels depend on
// the values of the shown blocks only. So the blocks around the shown ones
// keep their values (Whole), every other block a bit per coefficient
// (Nonzero), and the decoder works on a window of rows that is filled from
// them and put back into them.
struct TCoefficients {
    JDIMENSION Rows;
    JDIMENSION Columns;
    JDIMENSION MaxAccess;
    // Rows [0, WholeTop) and [WholeBottom, Rows), columns [0, WholeColumns).
    JDIMENSION WholeTop;
    JDIMENSION WholeBottom;
    JDIMENSION WholeColumns;
    JBLOCKROW Whole;
    std::uint64_t* Nonzero;
    JBLOCKARRAY Window;
    JDIMENSION WindowStart;
    JDIMENSION WindowRows;
    bool Dirty;
};

// A block that is only known to be nonzero is given a value that every
// refining scan leaves nonzero and that arithmetic coding, which tests
// (value >> Ah), sees as set at any precision.
constexpr JCOEF KnownNonzero = 0x4000;

// The part a decompressor decodes, for the arrays it asks for.
struct TPartGeometry {
    TKeptRows Kept;
    int DecodedWidth;
    int Requested;
};

struct TDecompressor {
    jpeg_decompress_struct Info;
    TErrors Errors;
    TFileSource Source;
    TPartGeometry Part;
    jpeg_progress_mgr Progress;
    bool Created;
};

// Each scan of a progressive picture is a pass over all its blocks, and a
// file can hold scans of a few bytes each by the million: more than this
// many is no photo's (an encoder's usual progression has ten) and is
// refused instead of decoded for hours.
constexpr int MaxScans = 100;

extern "C" void CountScans(j_common_ptr common)
{
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number <= MaxScans)
        return;
    auto* errors = reinterpret_cast<TErrors*>(common->err);
    std::snprintf(errors->Message, sizeof errors->Message, "more than %d scans", MaxScans);
    std::longjmp(errors->Jump, 1);
}

JDIMENSION CeilDivide(JDIMENSION a, JDIMENSION b)
{
    return (a + b - 1) / b;
}

JBLOCKROW WholeBlock(TCoefficients& array, JDIMENSION row, JDIMENSION column)
{
    if (column >= array.WholeColumns)
        return nullptr;
    if (row < array.WholeTop)
        return array.Whole + row * array.WholeColumns + column;
    if (row >= array.WholeBottom)
        return array.Whole + (array.WholeTop + row - array.WholeBottom) * array.WholeColumns + column;
    return nullptr;
}

void PutBackWindow(TCoefficients& array)
{
    for (JDIMENSION i = 0; i < array.WindowRows; ++i) {
        const JDIMENSION row = array.WindowStart + i;
        for (JDIMENSION column = 0; column < array.Columns; ++column) {
            const JCOEF* block = array.Window[i][column];
            if (JBLOCKROW whole = WholeBlock(array, row, column)) {
                std::memcpy(whole, block, sizeof(JBLOCK));
                continue;
            }
            std::uint64_t mask = 0;
            for (int k = 0; k < DCTSIZE2; ++k)
                mask |= std::uint64_t{block[k] != 0} << k;
            array.Nonzero[std::size_t{row} * array.Columns + column] = mask;
        }
    }
}

void FillWindow(TCoefficients& array)
{
    for (JDIMENSION i = 0; i < array.WindowRows; ++i) {
        const JDIMENSION row = array.WindowStart + i;
        for (JDIMENSION column = 0; column < array.Columns; ++column) {
            JCOEF* block = array.Window[i][column];
            if (JBLOCKROW whole = WholeBlock(array, row, column)) {
                std::memcpy(block, whole, sizeof(JBLOCK));
                continue;
            }
            std::memset(block, 0, sizeof(JBLOCK));
            for (std::uint64_t mask = array.Nonzero[std::size_t{row} * array.Columns + column]; mask != 0;
                 mask &= mask - 1)
                block[__builtin_ctzll(mask)] = KnownNonzero;
        }
    }
}

// Stands for the memory manager's request_virt_barray while a shown part
// is decoded. The coefficient controller asks for one array per component,
// in the order of the components.
extern "C" jvirt_barray_ptr RequestCoefficients(j_common_ptr common, int pool, boolean, JDIMENSION columns,
                                                JDIMENSION rows, JDIMENSION maxAccess)
{
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto* d = static_cast<TDecompressor*>(common->client_data);
    TPartGeometry& part = d->Part;
    if (common->is_decompressor == FALSE || part.Requested >= info->num_components || maxAccess == 0)
        ERREXIT(common, JERR_BAD_VIRTUAL_ACCESS);
    const jpeg_component_info& component = info->comp_info[part.Requested++];
    const auto rowPixels = static_cast<JDIMENSION>(DCTSIZE * info->max_v_samp_factor);
    const auto columnPixels = static_cast<JDIMENSION>(DCTSIZE * info->max_h_samp_factor);
    const auto blockRows = static_cast<JDIMENSION>(component.v_samp_factor);
    const auto blockColumns = static_cast<JDIMENSION>(component.h_samp_factor);

    auto* array = static_cast<TCoefficients*>((*common->mem->alloc_small)(common, pool, sizeof(TCoefficients)));
    array->Rows = rows;
    array->Columns = columns;
    array->MaxAccess = std::min(maxAccess, rows);
    array->WholeTop = std::min(
        rows, (CeilDivide(static_cast<JDIMENSION>(part.Kept.TopRows), rowPixels) + WholeMargin) * blockRows);
    array->WholeBottom = rows;
    if (part.Kept.BottomRow) {
        const JDIMENSION last = (info->image_height - 1) / rowPixels;
        array->WholeBottom = std::max(array->WholeTop, last > WholeMargin ? (last - WholeMargin) * blockRows : 0);
    }
    array->WholeColumns = std::min(
        columns, (CeilDivide(static_cast<JDIMENSION>(part.DecodedWidth), columnPixels) + WholeMargin) * blockColumns);
    const std::size_t wholeBlocks = std::size_t{array->WholeTop + rows - array->WholeBottom} * array->WholeColumns;
    array->Whole = static_cast<JBLOCKROW>(
        (*common->mem->alloc_large)(common, pool, std::max<std::size_t>(wholeBlocks, 1) * sizeof(JBLOCK)));
    std::memset(array->Whole, 0, wholeBlocks * sizeof(JBLOCK));
    const std::size_t masks = std::size_t{rows} * columns;
    array->Nonzero = static_cast<std::uint64_t*>(
        (*common->mem->alloc_large)(common, pool, std::max<std::size_t>(masks, 1) * sizeof(std::uint64_t)));
    std::memset(array->Nonzero, 0, masks * sizeof(std::uint64_t));
    array->Window = (*common->mem->alloc_barray)(common, pool, columns, array->MaxAccess);
    array->WindowStart = 0;
    array->WindowRows = 0;
    array->Dirty = false;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

// Stands for the memory manager's access_virt_barray on those arrays.
extern "C" JBLOCKARRAY AccessCoefficients(j_common_ptr common, jvirt_barray_ptr handle, JDIMENSION start,
                                          JDIMENSION count, boolean writable)
{
    auto* array = reinterpret_cast<TCoefficients*>(handle);
    if (count > array->MaxAccess || start > array->Rows || count > array->Rows - start)
        ERREXIT(common, JERR_BAD_VIRTUAL_ACCESS);
    if (start != array->WindowStart || count != array->WindowRows) {
        if (array->Dirty)
            PutBackWindow(*array);
        array->WindowStart = start;
        array->WindowRows = count;
        array->Dirty = false;
        FillWindow(*array);
    }
    array->Dirty = array->Dirty || writable != FALSE;
    return array->Window;
}

bool Open(TDecompressor& d, TRegularFile& file)
{
    d.Info.err = jpeg_std_error(&d.Errors.Manager);
    d.Errors.Manager.error_exit = ExitOnError;
    d.Errors.Manager.emit_message = StopOnWarning;
    d.Errors.Warning = false;
    if (setjmp(d.Errors.Jump))
        return false;
    jpeg_create_decompress(&d.Info);
    d.Created = true;
    d.Info.client_data = &d;
    d.Progress.progress_monitor = CountScans;
    d.Info.progress = &d.Progress;
    d.Info.mem->max_memory_to_use = MaxDecoderMemory;
    d.Source.File = &file;
    d.Source.Offset = 0;
    d.Source.Manager.next_input_byte = d.Source.Buffer;
    d.Source.Manager.bytes_in_buffer = 0;
    d.Source.Manager.init_source = InitSource;
    d.Source.Manager.fill_input_buffer = FillInput;
    d.Source.Manager.skip_input_data = SkipInput;
    d.Source.Manager.resync_to_restart = jpeg_resync_to_restart;
    d.Source.Manager.term_source = TermSource;
    d.Info.src = &d.Source.Manager;
    jpeg_read_header(&d.Info, TRUE);
    return true;
}

// The output colours as Qt's reader asks for them, in our byte order. For
// a shown part, the coefficients of a multi-scan picture are kept as
// TCoefficients says.
bool Start(TDecompressor& d, const std::optional<TKeptRows>& kept, int decodedWidth)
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
    if (kept) {
        d.Part = TPartGeometry{*kept, decodedWidth, 0};
        d.Info.mem->request_virt_barray = RequestCoefficients;
        d.Info.mem->access_virt_barray = AccessCoefficients;
    }
    jpeg_start_decompress(&d.Info);
    if (decodedWidth < static_cast<int>(d.Info.output_width)) {
        JDIMENSION offset = 0;
        auto width = static_cast<JDIMENSION>(decodedWidth);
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
    TJpegDecoding(TRegularFile& file, const std::string& fileName) : FBuffer(SourceBufferBytes), FFileName(fileName)
    {
        // Headers that cannot be read are no JPEG image, unless they are cut
        // short after the frame's size.
        FD.Created = false;
        FD.Info.image_width = 0;
        FD.Source.Buffer = FBuffer.data();
        if (!Open(FD, file)) {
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
        if (FD.Info.input_scan_number > MaxScans)
            throw EInvalidGraphic(
                LoaderMessage(LoaderText::CannotDecode, FFileName, {QString::fromStdString(FD.Errors.Message)}));
        if (FD.Errors.Manager.msg_code == JERR_NO_BACKING_STORE)
            throw EInvalidGraphic(
                LoaderMessage(LoaderText::TooManyPixels, FFileName,
                              {QString::number(FD.Info.image_width), QString::number(FD.Info.image_height)}));
        if (FD.Errors.Warning)
            throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, FFileName));
        throw EInvalidGraphic(
            LoaderMessage(LoaderText::CannotDecode, FFileName, {QString::fromStdString(FD.Errors.Message)}));
    }

private:
    TDecompressor FD;
    std::vector<JOCTET> FBuffer;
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
bool CanHold(jpeg_decompress_struct& info, std::int64_t bytes)
{
    if (info.arith_code)
        return true;
    const std::int64_t mcus = CeilDiv(info.image_width, 8 * std::max(info.max_h_samp_factor, 1))
        * CeilDiv(info.image_height, 8 * std::max(info.max_v_samp_factor, 1));
    return mcus <= bytes * 8;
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

TJpegHeader ReadJpegHeader(TRegularFile& file, const std::string& fileName)
{
    TJpegDecoding decoding(file, fileName);
    jpeg_decompress_struct& info = decoding.Info();
    TJpegHeader header{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    if (header.Width <= 0 || header.Height <= 0)
        throw EInvalidGraphic(LoaderMessage(LoaderText::NoPixels, fileName));
    if (!PictureSizeAllowed(header.Width, header.Height))
        throw EInvalidGraphic(LoaderMessage(LoaderText::TooManyPixels, fileName,
                                            {QString::number(header.Width), QString::number(header.Height)}));
    if (!CanHold(info, file.Size()))
        throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, fileName));
    return header;
}

QImage DecodeJpegFile(TRegularFile& file, const std::string& fileName, const std::optional<TShownPart>& part)
{
    TJpegDecoding decoding(file, fileName);
    jpeg_decompress_struct& info = decoding.Info();
    const auto width = static_cast<int>(info.image_width);
    const auto height = static_cast<int>(info.image_height);
    if (!PictureSizeAllowed(width, height) || !CanHold(info, file.Size()))
        throw EInvalidGraphic(LoaderMessage(LoaderText::JpegIncomplete, fileName));
    const TKeptRows kept = part ? KeptRows(width, height, *part) : TKeptRows{width, height, false};
    if (kept.Width <= 0 || kept.Height() <= 0)
        return QImage();
    // Grey, colour or CMYK: known before a multi-scan picture's coefficients
    // are read.
    if (info.num_components != 1 && info.num_components != 3 && info.num_components != 4)
        throw EInvalidGraphic(LoaderMessage(LoaderText::UnsupportedColours, fileName));

    const std::optional<TKeptRows> keptPart = part ? std::optional<TKeptRows>(kept) : std::nullopt;
    if (!Start(decoding.Decompressor(), keptPart, std::min(width, kept.Width + CropMargin)))
        decoding.Fail();
    if (info.output_components != 1 && info.output_components != 3 && info.output_components != 4)
        throw EInvalidGraphic(LoaderMessage(LoaderText::UnsupportedColours, fileName));
    QImage image(kept.Width, kept.Height(), QImage::Format_BGR888);
    if (image.isNull())
        throw EOutOfResources("Not enough storage is available to process this command");
    std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width)
                             * static_cast<std::size_t>(info.output_components));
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
