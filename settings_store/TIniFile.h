#pragma once
// The settings-file object: profile text in Windows-1251, read and written one
// key at a time. The syntax it reads and writes is described in
// settings_store/IniText.h.
//
// A burst of reads or writes creates the object on the file's path, makes its
// calls and releases it at once:
//
//     TIniFile ini(SettingsFilePath());
//     const TColor color = ini.ReadInteger("Font", "God_color", 16776960);
//
// The object reads the file once, at its first read, and serves its reads
// from that parse together with its own writes: nothing is kept from one
// object to the next. That read goes through a 1 MiB buffer and keeps only
// the sections that the bursts use (those of BurstSteps); a read of another
// section reads the whole file then, from the file opened at the first read.
// Reading never creates the file or its folder; a file that is missing, not a
// regular file, cannot be read or is larger than MaxRewriteSize gives the
// defaults.
//
// The writes of one object are one burst: the first write takes an advisory
// lock (flock on ".<name>.lock" beside the file, so a second running copy
// loses no key) and reads the file again; each write is applied to that text
// in memory, where the object's reads see it; UpdateFile or the release writes
// the text once, atomically (a temporary file in the same folder, made
// durable, renamed over the file) and lets the lock go. So a kill leaves the
// old file or the new one, and the bytes are those that writing the keys one
// by one would leave. A refused burst leaves the file as it was. The first
// write creates the folder (mode 0700, as the XDG rules ask) and the file
// (mode 0600; an existing file keeps its mode). A symbolic link, even one to
// a missing file, stays a link: its target is written, the lock beside it.
// A hard link does not stay one: the file is replaced by a new one, which
// its other names do not share (writing in place could leave it cut short).
// The writer that holds the lock removes temporary files of earlier
// writers that were killed before their rename (".<name>.tmp-XXXXXX").
//
// A write is refused with EIniFileException "Unable to write to <path>" when
// the file cannot be replaced: its folder cannot be made or written, it is
// not a regular file, its mode gives the user no write permission (whoever
// runs the program: the profile functions refuse such a file), or it is
// larger than MaxRewriteSize (not a settings file of ours: rewriting it could
// lose what it holds).
#include "settings_store/IniFileIo.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>

class TIniText;
class TRegularFile;

class TIniFile final {
public:
    static constexpr std::int64_t MaxRewriteSize = 64 * 1024 * 1024;

    // Opens on a path of this machine (see MapSystemPath); no file access yet.
    explicit TIniFile(const QString& fileName, TIniFileIo& io = TIniFileIo::Standard());
    // Ends the burst as UpdateFile does; errors are not reported here.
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

    // In the burst's text: replaces the key's value where the key is; a new key goes at the end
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

    // Writes the burst's text to the file and ends the burst; raises
    // EIniFileException when the system refuses, and then the file stays as
    // it was and the burst's writes are dropped.
    void UpdateFile();

private:
    struct TBurstText;

    // The text that reads of the section are served from.
    const TIniText& Text(QByteArrayView section) const;
    void BeginBurst();
    bool EndBurst();
    bool Replace(const TBurstText& burst, const QByteArray& text);
    [[noreturn]] void RaiseWriteError() const;

    QString FFileName;
    TIniFileIo& FIo;
    // The file's text as parsed at the first read, or read again by the
    // burst's first write, with the writes.
    mutable std::unique_ptr<TIniText> FText;
    // Whether FText holds every section of the file, or only those of the
    // bursts (BurstSteps), read a piece at a time at the first read;
    // then the file stays open for a read of another section.
    mutable bool FWholeText = false;
    mutable std::unique_ptr<TRegularFile> FFile;
    // The burst under way, from its first write to its end.
    std::unique_ptr<TBurstText> FBurst;
};

// What a text written with WriteString would lose, read back: a line break,
// a character that Windows-1251 has not, what lies past MaxValueLength, or
// the blanks (or quotation marks) that reading takes from its ends.
enum class TValueLoss { None, LineBreak, NotCp1251, TooLong, Ends };
TValueLoss ValueLossOf(const QString& value);

// Removes the temporary files that writers of the settings file killed
// before their rename left beside it (beside a link's target), unless a
// writer holds the lock now. Writers do so as well; the start-up calls it
// so that none stays until the next write.
void RemoveStaleTemporaryFiles(const QString& fileName);
