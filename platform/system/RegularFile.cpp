#include "platform/system/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t ReadPieceSize = 64 * 1024;

}

TRegularFile::TRegularFile(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO that no one writes would otherwise wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        FError = errno;
        return;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        FError = errno;
        ::close(fd);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        FError = NotRegularFile;
        ::close(fd);
        return;
    }
    // Reads of a regular file never block; clearing the flag keeps it so
    // on file systems that would otherwise answer EAGAIN.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FFd = fd;
    FSize = st.st_size;
    FMode = st.st_mode & 07777;
}

TRegularFile::~TRegularFile()
{
    if (FFd >= 0)
        ::close(FFd);
}

std::string TRegularFile::ErrorText() const
{
    if (FError == NotRegularFile)
        return "Not a regular file";
    return std::strerror(FError);
}

std::ptrdiff_t TRegularFile::Read(char* data, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(FFd, data, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

TRegularFile::TRead TRegularFile::ReadAll(std::int64_t limit, QByteArray& bytes)
{
    // Read straight into the result, sized as fstat said, one byte more to
    // see the end (or a file that grew); then on in pieces up to the limit.
    bytes.resize(static_cast<qsizetype>(std::clamp<std::int64_t>(FSize, 0, limit) + 1));
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit)
                return TRead::TooLarge;
            bytes.resize(
                static_cast<qsizetype>(std::min<std::int64_t>(limit + 1, filled + std::int64_t{ReadPieceSize})));
        }
        const std::ptrdiff_t n = Read(bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (n < 0) {
            bytes.clear();
            return TRead::Failed;
        }
        if (n == 0) {
            bytes.truncate(filled);
            return TRead::Whole;
        }
        filled += n;
    }
}

bool TRegularFile::Rewind()
{
    return ::lseek(FFd, 0, SEEK_SET) == 0;
}

bool TRegularFile::ReadAt(std::int64_t offset, char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::pread(FFd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        // An end of file before size bytes also fails, and data may then be partly filled.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}
