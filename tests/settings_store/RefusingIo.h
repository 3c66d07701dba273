#pragma once
// File operations for tests of refused writes: replacing the settings file
// goes through once for each of the first `Allowed` writes and is refused
// after that, as a full disk would refuse it.
#include "settings_store/IniFileIo.h"

#include <cerrno>

class TRefusingIo final : public TIniFileIo {
public:
    explicit TRefusingIo(int allowed) : Allowed(allowed) { }
    bool Rename(const char* from, const char* to) override
    {
        if (Allowed-- > 0)
            return TIniFileIo::Rename(from, to);
        errno = ENOSPC;
        return false;
    }

    int Allowed;
};
