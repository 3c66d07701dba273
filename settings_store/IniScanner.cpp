#include "settings_store/IniScanner.h"

#include "settings_store/Cp1251.h"

#include <algorithm>

namespace {

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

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
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const auto c = static_cast<unsigned char>(piece[i]);
        const std::uint64_t pos = FOffset + static_cast<std::uint64_t>(i);

        if (FState == TState::AfterCr) {
            if (c == '\n') {
                EndLineBreak(pos + 1);
                FState = TState::LineStart;
                continue;
            }
            EndLineBreak(pos);
            FState = TState::LineStart;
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
            continue;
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
            if (IsBlank(c))
                break;
            FState = TState::Value;
            [[fallthrough]];
        case TState::Value:
            // The head is enough for the longest value read: an opening
            // quotation mark and MaxValueLength bytes.
            if (FValueHead.size() <= MaxValueLength)
                FValueHead.append(static_cast<char>(c));
            ++FValueLength;
            if (!IsBlank(c)) {
                FTrimmedLength = FValueLength;
                FLastNonBlank = c;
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
            } else {
                FMatch.Take(FFold[c]);
            }
            break;
        case TState::SkipLine:
        case TState::AfterCr:
        case TState::Found:
            break;
        }
    }
    FOffset += static_cast<std::uint64_t>(piece.size());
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
