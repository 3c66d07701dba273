/*
 * Wraps write, rename and fsync so that each reports failure as false with errno left for the
 * caller.
 */
#include "settings_store/IniFileIo.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

bool TIniFileIo::Write(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A return of zero sets no errno, so EIO is supplied; trying again could loop for ever.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool TIniFileIo::Rename(const char* from, const char* to)
{
    return std::rename(from, to) == 0;
}

bool TIniFileIo::Sync(int fd)
{
    return ::fsync(fd) == 0;
}

TIniFileIo& TIniFileIo::Standard()
{
    static TIniFileIo io;
    return io;
}
