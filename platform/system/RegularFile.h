#pragma once
// Reads files that come from outside (the settings file, the user's
// pictures) whatever their path names. A FIFO would block a plain read for
// ever, a device such as /dev/zero never ends, and both report a size of 0,
// so a size check alone does not help: the path is opened without blocking
// and refused unless it names a regular file (directly or through links),
// and a whole-file read stops one byte past its limit, so a file that grows
// while it is read cannot exhaust memory either.
//
//     TRegularFile file(path);
//     QByteArray bytes;
//     if (!file.IsOpen() || file.ReadAll(Limit, bytes) != TRegularFile::TRead::Whole)
//         ...
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/types.h>

class TRegularFile final {
public:
    // Opens path for reading; on failure Error() tells why.
    explicit TRegularFile(const std::string& path);
    ~TRegularFile();
    TRegularFile(const TRegularFile&) = delete;
    TRegularFile& operator=(const TRegularFile&) = delete;

    bool IsOpen() const { return FFd >= 0; }
    // Why the file is not open: the errno of the failed open (ENOENT for a
    // missing file), or NotRegularFile.
    int Error() const { return FError; }
    // A readable reason for Error(), as "No such file or directory".
    std::string ErrorText() const;

    // Of the open file, as fstat saw it when it was opened.
    std::int64_t Size() const { return FSize; }
    mode_t Mode() const { return FMode; }

    enum class TRead { Whole, TooLarge, Failed };
    // Reads from the current position to the end into bytes. TooLarge when
    // more than limit bytes are there (at most limit + 1 are read).
    TRead ReadAll(std::int64_t limit, QByteArray& bytes);
    // Reads up to size bytes from the current position: the count read, 0 at
    // the end, -1 when the read fails.
    std::ptrdiff_t Read(char* data, std::size_t size);
    // Goes back to the start of the file, for reading it again.
    bool Rewind();
    // Reads exactly size bytes at offset; false when the file holds fewer there.
    bool ReadAt(std::int64_t offset, char* data, std::size_t size);

    // The Error() of a path that names something other than a regular file.
    static constexpr int NotRegularFile = -1;

private:
    int FFd = -1;
    int FError = 0;
    std::int64_t FSize = 0;
    mode_t FMode = 0;
};
