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

        if (FState == TState::AfterCr) {
            FState = TState::LineStart;
            if (c == '\n') {
                EndLineBreak(pos + 1);
                ++i;
                continue;
            }
            EndLineBreak(pos);
        }
        if (c == '\r' || c == '\n') {
            EndLine(pos);
            if (FState == TState::Found) {
                FOffset = pos + 1;
                return false;
            }
            if (c == '\n') {
                EndLineBreak(pos + 1);
                FState = TState::LineStart;
            } else {
                FState = TState::AfterCr;
            }
            ++i;
            continue;
        }

        // The states that read the rest of a line take it in one step.
        switch (FState) {
        case TState::SkipLine:
            i = lineEnds.From(i);
            continue;
        case TState::SkipKey: {
            const qsizetype end = lineEnds.From(i);
            if (std::memchr(data + i, '=', static_cast<std::size_t>(end - i))) {
                FLineMovesInsert = true;
                FState = TState::SkipLine;
            }
            i = end;
            continue;
        }
        case TState::Value: {
            const qsizetype end = lineEnds.From(i);
            TakeValue(data + i, end - i);
            i = end;
            continue;
        }
        default:
            break;
        }

        switch (FState) {
        case TState::LineStart:
            if (IsBlank(c))
                break;
            if (c == '[') {
                FMatch.Start(FSection);
                FState = TState::SectionLead;
                break;
            }
            // Only keys of the section asked for need to be looked at.
            if (c == ';' || !FInSection) {
                FState = TState::SkipLine;
                break;
            }
            FMatch.Start(FKey);
            FState = TState::KeyName;
            [[fallthrough]];
        case TState::KeyName:
            if (c != '=') {
                FMatch.Take(FFold[c]);
                if (FMatch.Failed())
                    FState = FInFirstSection ? TState::SkipKey : TState::SkipLine;
                break;
            }
            FLineMovesInsert = FInFirstSection;
            if (FMatch.Matched()) {
                FValueStart = pos + 1;
                FState = TState::ValueLead;
            } else {
                FState = TState::SkipLine;
            }
            break;
        case TState::ValueLead:
            if (!IsBlank(c)) {
                FState = TState::Value;
                continue;
            }
            break;
        case TState::SectionLead:
            if (IsBlank(c))
                break;
            FState = TState::SectionName;
            [[fallthrough]];
        case TState::SectionName:
            if (c == ']') {
                OpenSection(FMatch.Matched());
                FState = TState::SkipLine;
                break;
            }
            FMatch.Take(FFold[c]);
            // Whatever follows, this line opens another section.
            if (FMatch.Failed()) {
                OpenSection(false);
                FState = TState::SkipLine;
            }
            break;
        default:
            break;
        }
        ++i;
    }
    FOffset += static_cast<std::uint64_t>(size);
    return true;
}

void TIniScanner::Finish()
{
    if (FState == TState::Found)
        return;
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
    for (qsizetype k = size; k-- > 0;) {
        const auto c = static_cast<unsigned char>(bytes[k]);
        if (!IsBlank(c)) {
            FTrimmedLength = FValueLength + static_cast<std::uint64_t>(k) + 1;
            FLastNonBlank = c;
            break;
        }
    }
    FValueLength += static_cast<std::uint64_t>(size);
}

void TIniScanner::EndLine(std::uint64_t pos)
{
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
    FInFirstSection = matched && !FSectionFound;
    if (FInFirstSection) {
        FSectionFound = true;
        FLineMovesInsert = true;
    }
}

QByteArray TIniScanner::Value() const
{
    const auto trimmed = static_cast<qsizetype>(std::min<std::uint64_t>(FTrimmedLength, MaxValueLength + 2));
    if (trimmed >= 2 && FValueHead[0] == '"' && FLastNonBlank == '"')
        return FValueHead.mid(1, std::min(trimmed - 2, MaxValueLength));
    return FValueHead.left(std::min(trimmed, MaxValueLength));
}
