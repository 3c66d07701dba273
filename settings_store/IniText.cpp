#include "settings_store/IniText.h"

#include "settings_store/Cp1251.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char LineBreak[] = "\r\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The next line break at or after a position, found by memchr for CR and
// for LF, each search going on from where the last one stopped: linear in
// the text however many lines it holds.
class TLineEnds final {
public:
    explicit TLineEnds(QByteArrayView text) : FText(text) {}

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
        const void* found = std::memchr(FText.data() + i, c, static_cast<std::size_t>(FText.size() - i));
        return found ? static_cast<const char*>(found) - FText.data() : FText.size();
    }

    QByteArrayView FText;
    qsizetype FCr = -1;
    qsizetype FLf = -1;
};

QByteArrayView Trimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && IsBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && IsBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

QByteArray Folded(QByteArrayView name)
{
    const std::array<unsigned char, 256>& fold = Cp1251FoldTable();
    QByteArray folded(name.size(), Qt::Uninitialized);
    std::transform(name.begin(), name.end(), folded.begin(),
                   [&fold](char c) { return static_cast<char>(fold[static_cast<unsigned char>(c)]); });
    return folded;
}

}

TIniText::TIniText(QByteArray bytes) : FBytes(std::move(bytes))
{
    FindSections();
}

void TIniText::FindSections()
{
    const QByteArrayView text(FBytes);
    TLineEnds lineEnds(text);
    TSection* section = nullptr;
    qsizetype bodyStart = 0;
    for (qsizetype at = 0; at < text.size();) {
        const void* found = std::memchr(text.data() + at, '[', static_cast<std::size_t>(text.size() - at));
        if (!found)
            break;
        const qsizetype bracket = static_cast<const char*>(found) - text.data();
        // A heading's "[" is the first byte of its line but blanks.
        qsizetype lineStart = bracket;
        while (lineStart > 0 && IsBlank(text[lineStart - 1]))
            --lineStart;
        if (lineStart > 0 && text[lineStart - 1] != '\r' && text[lineStart - 1] != '\n') {
            at = bracket + 1;
            continue;
        }
        const qsizetype end = lineEnds.From(bracket);
        qsizetype next = end;
        if (next < text.size())
            next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
        if (section)
            section->Bodies.push_back(TLines{bodyStart, lineStart});
        const QByteArrayView rest = text.sliced(bracket + 1, end - bracket - 1);
        const qsizetype close = rest.indexOf(']');
        const QByteArrayView name = Trimmed(close < 0 ? rest : rest.first(close));
        section = &FSections[Folded(name)];
        if (section->InsertAt < 0) {
            section->Name = name.toByteArray();
            section->InsertAt = next;
        }
        bodyStart = next;
        at = next;
    }
    if (section)
        section->Bodies.push_back(TLines{bodyStart, text.size()});
}

void TIniText::ParseLines(TSection& section) const
{
    section.Parsed = true;
    const QByteArrayView text(FBytes);
    for (std::size_t body = 0; body < section.Bodies.size(); ++body) {
        const TLines lines = section.Bodies[body];
        TLineEnds lineEnds(text.first(lines.End));
        for (qsizetype at = lines.Start; at < lines.End;) {
            const qsizetype end = lineEnds.From(at);
            qsizetype next = end;
            if (next < lines.End)
                next += text[next] == '\r' && next + 1 < lines.End && text[next + 1] == '\n' ? 2 : 1;
            const QByteArrayView line = Trimmed(text.sliced(at, end - at));
            const qsizetype equals = line.startsWith(';') ? -1 : line.indexOf('=');
            if (equals >= 0) {
                // The first key of a name wins; only the first section of a
                // name places new keys.
                const QByteArray key = Folded(Trimmed(line.first(equals)));
                if (!section.Keys.contains(key))
                    section.Keys.insert(key, TKey{(line.data() - text.data()) + equals + 1, end, std::nullopt});
                if (body == 0)
                    section.InsertAt = next;
            }
            at = next;
        }
    }
}

TIniText::TSection* TIniText::Section(QByteArrayView name) const
{
    const auto found = FSections.find(Folded(name));
    if (found == FSections.end())
        return nullptr;
    if (!found->Parsed)
        ParseLines(*found);
    return &*found;
}

QByteArray TIniText::AsRead(QByteArrayView written)
{
    QByteArrayView value = written;
    while (!value.isEmpty() && IsBlank(value.front()))
        value = value.sliced(1);
    // The profile functions hand out C strings: a value ends at its first
    // NUL byte, and only then are enclosing quotation marks looked for.
    qsizetype length = value.size();
    while (length > 0 && IsBlank(value[length - 1]))
        --length;
    if (const qsizetype nul = value.first(length).indexOf('\0'); nul >= 0)
        length = nul;
    value = value.first(length);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(std::min(value.size(), MaxValueLength)).toByteArray();
}

std::optional<QByteArray> TIniText::Value(QByteArrayView section, QByteArrayView key) const
{
    const TSection* found = Section(section);
    if (!found)
        return std::nullopt;
    const auto entry = found->Keys.constFind(Folded(key));
    if (entry == found->Keys.cend())
        return std::nullopt;
    if (entry->Written)
        return AsRead(*entry->Written);
    return AsRead(QByteArrayView(FBytes).sliced(entry->ValueStart, entry->ValueEnd - entry->ValueStart));
}

void TIniText::Write(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    FChanged = true;
    TSection* found = Section(section);
    if (!found) {
        const QByteArray folded = Folded(section);
        found = &FSections[folded];
        found->Name = section.toByteArray();
        found->Parsed = true;
        FAddedSections.push_back(folded);
    }
    const QByteArray foldedKey = Folded(key);
    auto entry = found->Keys.find(foldedKey);
    if (entry == found->Keys.end()) {
        entry = found->Keys.insert(foldedKey, TKey{});
        found->Added.push_back(TAddedKey{key.toByteArray(), foldedKey});
    }
    entry->Written = value.toByteArray();
}

QByteArray TIniText::AddedLines(const TSection& section) const
{
    QByteArray lines;
    for (const TAddedKey& key : section.Added)
        lines += key.Name + '=' + *section.Keys.value(key.Folded).Written + LineBreak;
    return lines;
}

QByteArray TIniText::Bytes() const
{
    if (!FChanged)
        return FBytes;
    // The pieces put into the file's bytes: a value replaced, or the new keys
    // of a section at its place. At one place a value comes before new keys,
    // as it ends the line after which they go.
    struct TPiece {
        qsizetype Start;
        qsizetype End;
        bool Insert;
        QByteArray Bytes;
    };
    std::vector<TPiece> pieces;
    for (const TSection& section : FSections) {
        for (const TKey& key : section.Keys)
            if (key.Written && key.ValueStart >= 0)
                pieces.push_back(TPiece{key.ValueStart, key.ValueEnd, false, *key.Written});
        if (section.InsertAt >= 0 && !section.Added.empty())
            pieces.push_back(TPiece{section.InsertAt, section.InsertAt, true, AddedLines(section)});
    }
    std::sort(pieces.begin(), pieces.end(), [](const TPiece& a, const TPiece& b) {
        return a.Start != b.Start ? a.Start < b.Start : !a.Insert && b.Insert;
    });
    QByteArray added;
    for (const QByteArray& folded : FAddedSections) {
        const TSection& section = FSections[folded];
        added += '[' + section.Name + ']' + LineBreak + AddedLines(section);
    }
    if (!added.isEmpty())
        pieces.push_back(TPiece{FBytes.size(), FBytes.size(), true, added});

    QByteArray bytes;
    bytes.reserve(FBytes.size() + 4096);
    qsizetype copied = 0;
    for (const TPiece& piece : pieces) {
        bytes += QByteArrayView(FBytes).sliced(copied, piece.Start - copied);
        // New lines after a last line without a line break end it first.
        if (piece.Insert && !bytes.isEmpty() && !bytes.endsWith('\r') && !bytes.endsWith('\n'))
            bytes += LineBreak;
        bytes += piece.Bytes;
        copied = piece.End;
    }
    bytes += QByteArrayView(FBytes).sliced(copied);
    return bytes;
}
