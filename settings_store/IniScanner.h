#pragma once
// Finds one key of profile text in one pass. The text may come in pieces of
// any size; time is linear in the text and memory stays bounded whatever the
// text holds (binary data, a line of many megabytes, no line breaks at all).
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
//   its last key line (or its heading, when it has no key yet).
#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

class TIniScanner final {
public:
    static constexpr qsizetype MaxValueLength = 2047;

    // Section and key as Windows-1251 bytes, without blanks around them.
    TIniScanner(QByteArrayView section, QByteArrayView key);

    // Scans the next piece of the text. Returns false once the key has been
    // found: the rest of the text need not be scanned.
    bool Scan(QByteArrayView piece);
    // Marks the end of the text (a last line without a line break).
    void Finish();

    bool KeyFound() const { return FState == TState::Found; }
    // The key's value as read, once KeyFound().
    QByteArray Value() const;
    // The bytes of the key's line after its "=", up to its line break:
    // what a new value replaces.
    std::uint64_t ValueStart() const { return FValueStart; }
    std::uint64_t ValueEnd() const { return FValueEnd; }

    bool SectionFound() const { return FSectionFound; }
    // Where a new key of the section goes, once SectionFound() and the text
    // is finished.
    std::uint64_t InsertAt() const { return FInsertAt; }

private:
    enum class TState {
        LineStart,
        KeyName,
        // The rest of a key name that cannot match, looked through for "="
        // only to learn whether the line is a key of the first section.
        SkipKey,
        ValueLead,
        Value,
        SectionLead,
        SectionName,
        SkipLine,
        AfterCr,
        Found,
    };

    // Compares a name, byte by byte as it arrives, with a folded target,
    // allowing blanks after it.
    class TNameMatch {
    public:
        void Start(const QByteArray& target);
        void Take(unsigned char folded);
        bool Matched() const;
        bool Failed() const { return FStep == TStep::Mismatch; }

    private:
        enum class TStep { Matching, Trailing, Mismatch };
        const QByteArray* FTarget = nullptr;
        qsizetype FPos = 0;
        TStep FStep = TStep::Matching;
    };

    // One function for each state, taking the next byte of a line (true when
    // it was used up; false when the next state takes it again) or, for the
    // states that read the rest of a line, all of it up to its break.
    bool AfterCr(unsigned char c, std::uint64_t pos);
    // Returns false once the key has been found.
    bool LineBreak(unsigned char c, std::uint64_t pos);
    bool TakesRestOfLine() const;
    void RestOfLine(QByteArrayView rest);
    bool Byte(unsigned char c, std::uint64_t pos);
    bool LineStart(unsigned char c, std::uint64_t pos);
    bool KeyName(unsigned char c, std::uint64_t pos);
    void SkipKey(QByteArrayView rest);
    bool ValueLead(unsigned char c);
    bool SectionLead(unsigned char c);
    bool SectionName(unsigned char c);
    void TakeValue(const char* bytes, qsizetype size);
    void EndLine(std::uint64_t pos);
    void EndLineBreak(std::uint64_t after);
    void OpenSection(bool matched);

    const std::array<unsigned char, 256>& FFold;
    QByteArray FSection;
    QByteArray FKey;
    TState FState = TState::LineStart;
    std::uint64_t FOffset = 0;
    TNameMatch FMatch;

    bool FInSection = false;
    bool FInFirstSection = false;
    bool FSectionFound = false;
    bool FLineMovesInsert = false;
    std::uint64_t FInsertAt = 0;

    std::uint64_t FValueStart = 0;
    std::uint64_t FValueEnd = 0;
    QByteArray FValueHead;
    std::uint64_t FValueLength = 0;
    std::uint64_t FTrimmedLength = 0;
    unsigned char FLastNonBlank = 0;
    unsigned char FLastByte = 0;
    bool FNulFound = false;
    std::uint64_t FNulAt = 0;
    unsigned char FBeforeNul = 0;
};
