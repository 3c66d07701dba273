/*
 * Runs a state machine over profile text to find the byte range of one key's value, or the place
 * where a new key goes. Scan goes byte by byte through names and leading blanks, and takes the
 * rest of a line in one step once the name is settled. EndLine decides what a finished line was,
 * then EndLineBreak moves the insert position past its break. Partial matches and value lengths
 * are kept in members, so a piece may end anywhere. Pass the pieces to Scan in order, then call
 * Finish before reading the results.
 */
#include "settings_store/IniScanner.h"

#include "settings_store/Cp1251.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

// The next line break at or after a position of a piece, found by memchr
// for CR and for LF, each search going on from where the last one stopped:
// linear in the piece however many lines it holds.
class TLineEnds final {
public:
    TLineEnds(const char* data, qsizetype size) : FData(data), FSize(size) {}

    qsizetype From(qsizetype i)
    {
        // A break found earlier still holds while it is at or after i, and FSize stands for none
        // left. The positions asked for must not go backwards, or a break before the remembered
        // one would be missed.
        if (FCr < i)
            FCr = Find('\r', i);
        if (FLf < i)
            FLf = Find('\n', i);
        return std::min(FCr, FLf);
    }

private:
    qsizetype Find(char c, qsizetype i) const
    {
        const void* found = std::memchr(FData + i, c, static_cast<std::size_t>(FSize - i));
        return found ? static_cast<const char*>(found) - FData : FSize;
    }

    const char* FData;
    qsizetype FSize;
    qsizetype FCr = -1;
    qsizetype FLf = -1;
};

QByteArray Folded(QByteArrayView name)
{
    QByteArray folded(name.size(), Qt::Uninitialized);
    std::transform(name.begin(), name.end(), folded.begin(),
                   [](char c) { return static_cast<char>(FoldCp1251(static_cast<unsigned char>(c))); });
    return folded;
}

}

void TIniScanner::TNameMatch::Start(const QByteArray& target)
{
    FTarget = &target;
    FPos = 0;
    FStep = TStep::Matching;
}

void TIniScanner::TNameMatch::Take(unsigned char folded)
{
    switch (FStep) {
    case TStep::Matching:
        // Blanks inside the target, as in "3 , 1", match like other bytes; a blank counts as
        // trailing only after the whole target. For "left", "left  " matches but "left x" fails at
        // the "x".
        if (FPos < FTarget->size() && static_cast<unsigned char>((*FTarget)[FPos]) == folded)
            ++FPos;
        else if (FPos == FTarget->size() && IsBlank(folded))
            FStep = TStep::Trailing;
        else
            FStep = TStep::Mismatch;
        break;
    case TStep::Trailing:
        if (!IsBlank(folded))
            FStep = TStep::Mismatch;
        break;
    case TStep::Mismatch:
        break;
    }
}

bool TIniScanner::TNameMatch::Matched() const
{
    return FStep == TStep::Trailing || (FStep == TStep::Matching && FPos == FTarget->size());
}

TIniScanner::TIniScanner(QByteArrayView section, QByteArrayView key)
    : FFold(Cp1251FoldTable())
    , FSection(Folded(section))
    , FKey(Folded(key))
{
}

bool TIniScanner::Scan(QByteArrayView piece)
{
    if (FState == TState::Found)
        return false;
    const char* data = piece.data();
    const qsizetype size = piece.size();
    TLineEnds lineEnds(data, size);
    qsizetype i = 0;
    while (i < size) {
        const auto c = static_cast<unsigned char>(data[i]);
        const std::uint64_t pos = FOffset + static_cast<std::uint64_t>(i);
        // When AfterCr returns true the byte is not LF: the state is now LineStart, and the same
        // byte goes on below as the first of a new line.
        if (FState == TState::AfterCr && !AfterCr(c, pos)) {
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (!LineBreak(c, pos)) {
                FOffset = pos + 1;
                return false;
            }
            ++i;
        } else if (TakesRestOfLine()) {
            const qsizetype end = lineEnds.From(i);
            RestOfLine(QByteArrayView(data + i, end - i));
            i = end;
        } else if (Byte(c, pos)) {
            ++i;
        }
    }
    FOffset += static_cast<std::uint64_t>(size);
    return true;
}

bool TIniScanner::AfterCr(unsigned char c, std::uint64_t pos)
{
    // CR LF is one line break, a lone CR one of its own.
    FState = TState::LineStart;
    // CR LF at offsets 10 and 11 ends at 12; a lone CR at 10 ends at 11. Waiting for this byte
    // keeps an insert from landing between CR and LF.
    if (c == '\n') {
        EndLineBreak(pos + 1);
        return false;
    }
    EndLineBreak(pos);
    return true;
}

bool TIniScanner::LineBreak(unsigned char c, std::uint64_t pos)
{
    // EndLine comes first: it may end the search, and a heading without "]" opens its section
    // there, which must happen before EndLineBreak sets the insert position.
    EndLine(pos);
    if (FState == TState::Found)
        return false;
    if (c == '\n') {
        EndLineBreak(pos + 1);
        FState = TState::LineStart;
    } else {
        FState = TState::AfterCr;
    }
    return true;
}

bool TIniScanner::TakesRestOfLine() const
{
    return FState == TState::SkipLine || FState == TState::SkipKey || FState == TState::Value;
}

void TIniScanner::RestOfLine(QByteArrayView rest)
{
    switch (FState) {
    case TState::SkipKey:
        SkipKey(rest);
        break;
    case TState::Value:
        TakeValue(rest.data(), rest.size());
        break;
    default:
        break;
    }
}

bool TIniScanner::Byte(unsigned char c, std::uint64_t pos)
{
    switch (FState) {
    case TState::LineStart:
        return LineStart(c, pos);
    case TState::KeyName:
        return KeyName(c, pos);
    case TState::ValueLead:
        return ValueLead(c);
    case TState::SectionLead:
        return SectionLead(c);
    case TState::SectionName:
        return SectionName(c);
    default:
        return true;
    }
}

bool TIniScanner::LineStart(unsigned char c, std::uint64_t pos)
{
    if (IsBlank(c))
        return true;
    if (c == '[') {
        FMatch.Start(FSection);
        FState = TState::SectionLead;
        return true;
    }
    // Only keys of the section asked for need to be looked at.
    if (c == ';' || !FInSection) {
        FState = TState::SkipLine;
        return true;
    }
    FMatch.Start(FKey);
    FState = TState::KeyName;
    // This byte already belongs to the name, or is the "=" of an empty one, so it is taken at
    // once.
    return KeyName(c, pos);
}

bool TIniScanner::KeyName(unsigned char c, std::uint64_t pos)
{
    if (c != '=') {
        FMatch.Take(FFold[c]);
        // In the first section even a foreign key moves the insert position, so its "=" must still
        // be looked for. In a later section of the same name such a line has no effect.
        if (FMatch.Failed())
            FState = FInFirstSection ? TState::SkipKey : TState::SkipLine;
        return true;
    }
    FLineMovesInsert = FInFirstSection;
    if (FMatch.Matched()) {
        FValueStart = pos + 1;
        FState = TState::ValueLead;
    } else {
        // Also reached by a name that is only the beginning of the key, such as "Le" for "Left":
        // it has not failed, but it is not a match either.
        FState = TState::SkipLine;
    }
    return true;
}

void TIniScanner::SkipKey(QByteArrayView rest)
{
    // With no "=" in this piece the state stays SkipKey, so the line's next piece is searched as
    // well.
    if (rest.contains('=')) {
        FLineMovesInsert = true;
        FState = TState::SkipLine;
    }
}

bool TIniScanner::ValueLead(unsigned char c)
{
    if (IsBlank(c))
        return true;
    // The byte is left for TakeValue, so the lengths and positions kept there count from the first
    // non-blank byte.
    FState = TState::Value;
    return false;
}

bool TIniScanner::SectionLead(unsigned char c)
{
    if (IsBlank(c))
        return true;
    FState = TState::SectionName;
    return SectionName(c);
}

bool TIniScanner::SectionName(unsigned char c)
{
    if (c == ']') {
        OpenSection(FMatch.Matched());
        FState = TState::SkipLine;
        return true;
    }
    FMatch.Take(FFold[c]);
    // Whatever follows, this line opens another section.
    if (FMatch.Failed()) {
        OpenSection(false);
        FState = TState::SkipLine;
    }
    return true;
}

void TIniScanner::Finish()
{
    if (FState == TState::Found)
        return;
    // A final CR is already a complete break. A last line without a break is closed at the end of
    // the text, and the insert position may then have no line break before it.
    if (FState == TState::AfterCr) {
        EndLineBreak(FOffset);
    } else if (FState != TState::LineStart) {
        EndLine(FOffset);
        if (FState != TState::Found)
            EndLineBreak(FOffset);
    }
    FState = FState == TState::Found ? TState::Found : TState::LineStart;
}

void TIniScanner::TakeValue(const char* bytes, qsizetype size)
{
    // The head is enough for the longest value read: an opening quotation
    // mark and MaxValueLength bytes.
    const qsizetype room = MaxValueLength + 1 - FValueHead.size();
    if (room > 0)
        FValueHead.append(bytes, std::min(room, size));
    if (!FNulFound)
        if (const void* nul = std::memchr(bytes, '\0', static_cast<std::size_t>(size))) {
            // When the NUL is the first byte of this piece, the byte before it came with an
            // earlier one and is remembered in FLastByte.
            const qsizetype k = static_cast<const char*>(nul) - bytes;
            FNulFound = true;
            FNulAt = FValueLength + static_cast<std::uint64_t>(k);
            FBeforeNul = k > 0 ? static_cast<unsigned char>(bytes[k - 1]) : FLastByte;
        }
    // A piece of blanks alone changes nothing here, but later text takes them in: "a  " followed
    // by "b" gives a trimmed length of 1, then 4.
    for (qsizetype k = size; k-- > 0;) {
        const auto c = static_cast<unsigned char>(bytes[k]);
        if (!IsBlank(c)) {
            FTrimmedLength = FValueLength + static_cast<std::uint64_t>(k) + 1;
            FLastNonBlank = c;
            break;
        }
    }
    if (size > 0)
        FLastByte = static_cast<unsigned char>(bytes[size - 1]);
    FValueLength += static_cast<std::uint64_t>(size);
}

void TIniScanner::EndLine(std::uint64_t pos)
{
    // A key with only blanks after its "=" is still in ValueLead here and counts as found, with an
    // empty value.
    switch (FState) {
    case TState::ValueLead:
    case TState::Value:
        FValueEnd = pos;
        FState = TState::Found;
        break;
    case TState::SectionLead:
    case TState::SectionName:
        OpenSection(FMatch.Matched());
        break;
    default:
        break;
    }
}

void TIniScanner::EndLineBreak(std::uint64_t after)
{
    if (FLineMovesInsert)
        FInsertAt = after;
    FLineMovesInsert = false;
}

void TIniScanner::OpenSection(bool matched)
{
    FInSection = matched;
    // A later section of the same name sets FInSection alone: its keys can be found, but the
    // insert position stays in the first one. The heading marks its own line as moving that
    // position, which serves a section without keys.
    FInFirstSection = matched && !FSectionFound;
    if (FInFirstSection) {
        FSectionFound = true;
        FLineMovesInsert = true;
    }
}

QByteArray TIniScanner::Value() const
{
    // The profile functions hand out C strings: a value ends at its first
    // NUL byte, and only then are enclosing quotation marks looked for.
    std::uint64_t length = FTrimmedLength;
    unsigned char last = FLastNonBlank;
    if (FNulFound && FNulAt < length) {
        length = FNulAt;
        last = FBeforeNul;
    }
    // The extra 2 leaves room for both quotation marks: a quoted value of 2049 bytes gives all
    // 2047 inside. The closing mark is judged by last, because it may lie beyond the stored head.
    const auto kept = static_cast<qsizetype>(std::min<std::uint64_t>(length, MaxValueLength + 2));
    const char first = kept > 0 ? FValueHead[0] : '\0';
    if (kept >= 2 && (first == '"' || first == '\'') && last == static_cast<unsigned char>(first))
        return FValueHead.mid(1, std::min(kept - 2, MaxValueLength));
    return FValueHead.left(std::min(kept, MaxValueLength));
}
