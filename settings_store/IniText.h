#pragma once
// The text of a settings file, parsed once, with the writes made to it.
// Reads are served from the parse and see the writes; the writes are kept
// beside the file's bytes and laid into them when the text is asked for, so
// the bytes are those that writing the keys one by one into the text would
// leave. The parse finds the section headings, by memchr for "["; the lines
// of a section are parsed when the section is first read or written, so
// sections that no one asks for (a long [Notes] of the user's) cost nothing
// beyond the search. Time is linear in the text however many keys are read.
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

#include <optional>
#include <vector>

class TIniText final {
public:
    static constexpr qsizetype MaxValueLength = 2047;

    // Parses the bytes of a file (empty for a missing one).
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

private:
    struct TKey {
        // The value's bytes after "=" up to the line break; -1 for a key
        // that the file lacks.
        qsizetype ValueStart = -1;
        qsizetype ValueEnd = -1;
        std::optional<QByteArray> Written;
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
        QByteArray Name;
        // The lines after each of its headings up to the next heading, in
        // the file's order.
        std::vector<TLines> Bodies;
        // Where a new key goes in the file: after the first heading, until the
        // lines are parsed; -1 for a section that the file lacks.
        qsizetype InsertAt = -1;
        bool Parsed = false;
        QHash<QByteArray, TKey> Keys;
        std::vector<TAddedKey> Added;
    };

    void FindSections();
    void ParseLines(TSection& section) const;
    TSection* Section(QByteArrayView name) const;
    QByteArray AddedLines(const TSection& section) const;

    QByteArray FBytes;
    // Parsed as they are asked for.
    mutable QHash<QByteArray, TSection> FSections;
    // The sections that the writes added, in the order they were added.
    std::vector<QByteArray> FAddedSections;
    bool FChanged = false;
};
