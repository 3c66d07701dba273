#pragma once
// The settings-file object: profile text in Windows-1251, read and written one
// key at a time, with no cache between calls. The syntax it reads and writes
// is described in settings_store/IniScanner.h.
//
// A burst of reads or writes creates the object on the file's path, makes its
// calls and releases it at once:
//
//     TIniFile ini(SettingsFilePath());
//     const TColor color = ini.ReadInteger("Font", "God_color", 16776960);
//
// Reading never creates the file or its folder; a file that is missing, not a
// regular file, or cannot be read gives the default. Every write rewrites the
// file whole, under an advisory lock (flock on ".<name>.lock" beside it, held
// for that one read-modify-write, so a second running copy loses no key) and
// atomically (a temporary file in the same folder renamed over it), so a
// refused write leaves the file as it was. The first write creates the
// folder (mode 0700, as the XDG rules ask) and the file (mode 0600; an
// existing file keeps its mode). Releasing the object, or UpdateFile, makes
// what was written durable (fsync of the file and its folder).
//
// A write that cannot be completed raises EIniFileException "Unable to write
// to <path>". So does a write to a file larger than MaxRewriteSize: it is not
// a settings file of ours, and rewriting it could lose what it holds.
#include "settings_store/IniFileIo.h"

#include <QString>

#include <cstdint>

class TIniFile final {
public:
    static constexpr std::int64_t MaxRewriteSize = 64 * 1024 * 1024;

    // Opens on a path of this machine (see MapSystemPath); no file access yet.
    explicit TIniFile(const QString& fileName, TIniFileIo& io = TIniFileIo::Standard());
    // Makes the writes durable; errors are not reported here (UpdateFile does).
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    // Names are compared without letter case, Cyrillic included; blanks
    // around them are ignored. A value is returned at most 2047 characters
    // long, without the blanks around it and without a pair of enclosing
    // quotation marks.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value read as an integer (ParseIniInteger), or the default when it
    // is missing or not an integer.
    std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t defaultValue) const;
    // ReadInteger with default 1 or 0; true when the result is not 0.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Replaces the key's value where the key is; a new key goes at the end
    // of its section, a new section at the end of the file, on lines ended by
    // CR LF. Every other byte of the file stays as it was. Text is written
    // unchanged, except that characters Windows-1251 cannot hold become '?'
    // and so do line breaks, which would otherwise split the line. Names must
    // not hold "=" (keys) or "]" (sections), nor begin with "[" or ";".
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Decimal, with "-" for negative values.
    void WriteInteger(const QString& section, const QString& key, std::int32_t value);
    // "1" or "0".
    void WriteBool(const QString& section, const QString& key, bool value);

    // Makes what was written so far durable; raises EIniFileException when
    // the system refuses.
    void UpdateFile();

private:
    bool Flush();
    [[noreturn]] void RaiseWriteError() const;

    QString FFileName;
    TIniFileIo& FIo;
    // The file that the last write replaced (the target of a symbolic link).
    QString FWrittenFile;
};
