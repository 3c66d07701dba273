#pragma once
// The text of a settings file, with the writes made to it. Reads see the
// writes; the writes are kept beside the file's bytes and laid into them when
// the text is asked for, so the bytes are those that writing the keys one by
// one into the text would leave. A section is parsed once, when it is first
// read or written: its headings are found by memchr for "[", and its key
// lines are kept as a sorted table of name hashes and places, 16 bytes a key
// and no allocation of their own. Sections that no one asks for (a long
// [Notes] of the user's) cost only the search for headings; time is linear
// in the text for each section asked for, however many keys are read.
//
// The syntax, as read here and written by TIniFile:
// - a line ends at CR LF, LF or a lone CR; every other byte, NUL included, is
//   ordinary text;
// - a line whose first non-blank byte is "[" opens a section, named by the
//   text after it up to the first "]"; with no "]" the name runs to the line
//   end ("[abc" opens "abc"); the rest of the line after "]" is ignored;
// - a line whose first non-blank byte is ";" is a comment;
// - any other line that holds "=" is a key, named by the text before the
//   first "=", with the text after it as its value; a line without "=" is
//   neither and is skipped;
// - names and values lose the blanks (spaces and tabs) around them; a value
//   read ends before its first NUL byte (the profile functions give C
//   strings); a value that then begins and ends with the same quotation mark,
//   '"' or "'", two characters at least, loses both; a value read is cut to
//   its first MaxValueLength bytes;
// - names are the same when their bytes fold alike (FoldCp1251);
// - keys before the first section belong to no section and are never read;
// - sections of one name count as one: the first key of the name in the file
//   wins, and a new key goes at the end of the first of those sections, after
//   its last key line (or its heading, when it has no key yet); a new
//   section goes at the end of the file.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class TIniText final {
public:
    static constexpr qsizetype MaxValueLength = 2047;

    // The bytes of a file (empty for a missing one).
    explicit TIniText(QByteArray bytes = {});

    // Names are Windows-1251 bytes without blanks around them. The value as
    // read, or none when the key is missing.
    std::optional<QByteArray> Value(QByteArrayView section, QByteArrayView key) const;
    // Replaces the key's value, or adds the key (and its section) on lines
    // ended by CR LF. The value must hold no line break.
    void Write(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    bool Changed() const { return FChanged; }
    // The file's bytes with the writes laid in.
    QByteArray Bytes() const;

    // How a value written as these bytes reads back.
    static QByteArray AsRead(QByteArrayView written);
    // Whether two names are one (their bytes fold alike).
    static bool SameName(QByteArrayView a, QByteArrayView b);

private:
    // The value's bytes after "=" up to the line break.
    struct TValueBytes {
        qsizetype Start;
        qsizetype End;
    };
    // A key line of the file, found by the hash of its folded name.
    struct TKeyLine {
        quint64 Hash;
        qsizetype Line;
    };
    // A key that was written.
    struct TKey {
        // Where its value is in the file; none for a key that the file lacks.
        std::optional<TValueBytes> InFile;
        QByteArray Written;
    };
    struct TAddedKey {
        QByteArray Name;
        QByteArray Folded;
    };
    struct TLines {
        qsizetype Start;
        qsizetype End;
    };
    struct TSection {
        // For a section that the writes add: its name as written first.
        QByteArray Name;
        bool InFile = false;
        bool Added = false;
        // Where a new key goes in the file: after the first heading's last
        // key line, or after the heading.
        qsizetype InsertAt = -1;
        // Sorted by hash, the file's order kept within a hash.
        std::vector<TKeyLine> KeyLines;
        QHash<QByteArray, TKey> Written;
        std::vector<TAddedKey> AddedKeys;
    };

    // The lines after each heading of the folded name up to the next
    // heading, in the file's order; empty when the file has none.
    std::vector<TLines> Bodies(const QByteArray& folded, qsizetype& firstHeadingEnd) const;
    TSection Parse(const QByteArray& folded) const;
    // The section, parsed; none when neither the file nor a write has it.
    TSection* Section(QByteArrayView name) const;
    // The first key line of the name in the section, if there is one.
    std::optional<TValueBytes> InFile(const TSection& section, const QByteArray& folded) const;
    QByteArray AddedLines(const TSection& section) const;

    QByteArray FBytes;
    // By folded name, parsed as they are asked for.
    mutable QHash<QByteArray, TSection> FSections;
    // The sections that the writes added, in the order they were added.
    std::vector<QByteArray> FAddedSections;
    bool FChanged = false;
};

// Reads up to size bytes into data: the count read, 0 at the end, -1 when
// the read fails (as TRegularFile::Read).
using TReadPiece = std::function<std::ptrdiff_t(char* data, std::size_t size)>;

// Reads a text through read a piece at a time and keeps of it the sections
// of the names given: each heading line of theirs with the lines after it up
// to the next heading, in the text's order. A TIniText of what is kept reads
// those sections as one of the whole text would. Lines are held whole, so
// the buffer grows past pieceSize only for a longer line (a file whose pages
// are not in memory yet reads much slower through pieces of 64 kB). None
// when the read fails or the text is longer than limit.
std::optional<QByteArray> ReadIniSections(const TReadPiece& read, const std::vector<QByteArray>& names, qsizetype limit,
                                          qsizetype pieceSize = 1024 * 1024);
