#pragma once
// The file operations by which TIniFile replaces the settings file. The
// standard ones are the system calls; tests put in one that fails part-way,
// to see that a refused write leaves the file as it was.
#include <cstddef>

class TIniFileIo {
public:
    virtual ~TIniFileIo() = default;

    // Each returns false, with errno set, when the operation failed.
    // Writes all of data to fd.
    virtual bool Write(int fd, const char* data, std::size_t size);
    // Renames from over to, in one step.
    virtual bool Rename(const char* from, const char* to);
    // Makes what was written to fd (a file or a folder) durable.
    virtual bool Sync(int fd);

    // The system calls.
    static TIniFileIo& Standard();
};
