#include "settings_store/IniText.h"

#include "settings_store/Cp1251.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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
    explicit TLineEnds(QByteArrayView text) : FText(text) { }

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

bool FoldsTo(QByteArrayView name, const QByteArray& folded)
{
    const std::array<unsigned char, 256>& fold = Cp1251FoldTable();
    return name.size() == folded.size()
        && std::equal(name.begin(), name.end(), folded.begin(), [&fold](char a, char b) {
               return fold[static_cast<unsigned char>(a)] == static_cast<unsigned char>(b);
           });
}

// FNV-1a of a name's folded bytes.
quint64 FoldedHash(QByteArrayView name)
{
    const std::array<unsigned char, 256>& fold = Cp1251FoldTable();
    quint64 hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ fold[static_cast<unsigned char>(c)]) * 1099511628211ull;
    return hash;
}

// A line's end, and where the next line starts.
struct TLineEnd {
    qsizetype End;
    qsizetype Next;
};

TLineEnd LineEndOf(QByteArrayView text, TLineEnds& lineEnds, qsizetype at)
{
    const qsizetype end = lineEnds.From(at);
    qsizetype next = end;
    if (next < text.size())
        next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
    return {end, next};
}

// Calls heading(lineStart, name, next) for each heading line of the text, in
// order: where its line starts, its name without the blanks around it, and
// where the next line starts. Headings are found by memchr for "[".
template <typename THeading>
void ForEachHeading(QByteArrayView text, THeading heading)
{
    TLineEnds lineEnds(text);
    for (qsizetype at = 0; at < text.size();) {
        const void* found = std::memchr(text.data() + at, '[', static_cast<std::size_t>(text.size() - at));
        if (!found)
            break;
        const qsizetype bracket = static_cast<const char*>(found) - text.data();
        const auto [end, next] = LineEndOf(text, lineEnds, bracket);
        at = next;
        // A heading's "[" is the first byte of its line but blanks; the rest
        // of a line that is no heading holds none either.
        qsizetype lineStart = bracket;
        while (lineStart > 0 && IsBlank(text[lineStart - 1]))
            --lineStart;
        if (lineStart > 0 && text[lineStart - 1] != '\r' && text[lineStart - 1] != '\n')
            continue;
        const QByteArrayView rest = text.sliced(bracket + 1, end - bracket - 1);
        const qsizetype close = rest.indexOf(']');
        heading(lineStart, Trimmed(close < 0 ? rest : rest.first(close)), next);
    }
}

// Where the whole lines at the start of a piece of text end: after its last
// line break. (A CR LF split between two pieces reads as one line break
// still: the kept bytes are the same, and a "[" after either byte starts a
// line.)
qsizetype WholeLinesOf(QByteArrayView piece)
{
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    const auto last = std::find_if(piece.rbegin(), piece.rend(), isBreak);
    return last.base() - piece.begin();
}

}

TIniText::TIniText(QByteArray bytes) : FBytes(std::move(bytes))
{
}

std::vector<TIniText::TLines> TIniText::Bodies(const QByteArray& folded, qsizetype& firstHeadingEnd) const
{
    std::vector<TLines> bodies;
    bool inSection = false;
    ForEachHeading(FBytes, [&](qsizetype lineStart, QByteArrayView name, qsizetype next) {
        if (inSection)
            bodies.back().End = lineStart;
        inSection = FoldsTo(name, folded);
        if (inSection) {
            if (bodies.empty())
                firstHeadingEnd = next;
            bodies.push_back(TLines{next, FBytes.size()});
        }
    });
    return bodies;
}

TIniText::TSection TIniText::Parse(const QByteArray& folded) const
{
    TSection section;
    const std::vector<TLines> bodies = Bodies(folded, section.InsertAt);
    section.InFile = !bodies.empty();
    for (std::size_t body = 0; body < bodies.size(); ++body) {
        const QByteArrayView text = QByteArrayView(FBytes).first(bodies[body].End);
        TLineEnds lineEnds(text);
        for (qsizetype at = bodies[body].Start; at < text.size();) {
            const auto [end, next] = LineEndOf(text, lineEnds, at);
            const QByteArrayView line = Trimmed(text.sliced(at, end - at));
            const qsizetype equals = line.startsWith(';') ? -1 : line.indexOf('=');
            if (equals >= 0) {
                const quint64 hash = FoldedHash(Trimmed(line.first(equals)));
                section.KeyLines.push_back(TKeyLine{hash, line.data() - text.data()});
                // Only the first section of a name places new keys.
                if (body == 0)
                    section.InsertAt = next;
            }
            at = next;
        }
    }
    std::stable_sort(section.KeyLines.begin(), section.KeyLines.end(),
                     [](const TKeyLine& a, const TKeyLine& b) { return a.Hash < b.Hash; });
    return section;
}

TIniText::TSection* TIniText::Section(QByteArrayView name) const
{
    const QByteArray folded = Folded(name);
    auto found = FSections.find(folded);
    if (found == FSections.end())
        found = FSections.insert(folded, Parse(folded));
    return found->InFile || found->Added ? &*found : nullptr;
}

std::optional<TIniText::TValueBytes> TIniText::InFile(const TSection& section, const QByteArray& folded) const
{
    const quint64 hash = FoldedHash(folded);
    const auto [first, last] = std::equal_range(section.KeyLines.begin(), section.KeyLines.end(), TKeyLine{hash, 0},
                                                [](const TKeyLine& a, const TKeyLine& b) { return a.Hash < b.Hash; });
    // The first key of a name in the file wins.
    const QByteArrayView text(FBytes);
    for (auto keyLine = first; keyLine != last; ++keyLine) {
        // One line: a search for the next CR and LF each might run far.
        const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
        const qsizetype end = std::find_if(text.begin() + keyLine->Line, text.end(), isBreak) - text.begin();
        const QByteArrayView line = text.sliced(keyLine->Line, end - keyLine->Line);
        const qsizetype equals = line.indexOf('=');
        if (FoldsTo(Trimmed(line.first(equals)), folded))
            return TValueBytes{keyLine->Line + equals + 1, end};
    }
    return std::nullopt;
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
    const QByteArray folded = Folded(key);
    if (const auto written = found->Written.constFind(folded); written != found->Written.cend())
        return AsRead(written->Written);
    const std::optional<TValueBytes> inFile = InFile(*found, folded);
    if (!inFile)
        return std::nullopt;
    return AsRead(QByteArrayView(FBytes).sliced(inFile->Start, inFile->End - inFile->Start));
}

void TIniText::Write(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    FChanged = true;
    TSection* found = Section(section);
    if (!found) {
        const QByteArray folded = Folded(section);
        found = &FSections[folded];
        found->Name = section.toByteArray();
        found->Added = true;
        FAddedSections.push_back(folded);
    }
    const QByteArray folded = Folded(key);
    auto written = found->Written.find(folded);
    if (written == found->Written.end()) {
        written = found->Written.insert(folded, TKey{InFile(*found, folded), {}});
        if (!written->InFile)
            found->AddedKeys.push_back(TAddedKey{key.toByteArray(), folded});
    }
    written->Written = value.toByteArray();
}

QByteArray TIniText::AddedLines(const TSection& section) const
{
    QByteArray lines;
    for (const TAddedKey& key : section.AddedKeys)
        lines += key.Name + '=' + section.Written.value(key.Folded).Written + LineBreak;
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
        for (const TKey& key : section.Written)
            if (key.InFile)
                pieces.push_back(TPiece{key.InFile->Start, key.InFile->End, false, key.Written});
        if (section.InFile && !section.AddedKeys.empty())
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

bool TIniText::SameName(QByteArrayView a, QByteArrayView b)
{
    return FoldsTo(a, Folded(b));
}

std::optional<QByteArray> ReadIniSections(const TReadPiece& read, const std::vector<QByteArray>& names, qsizetype limit,
                                          qsizetype pieceSize)
{
    const auto named = [&names](QByteArrayView name) {
        return std::any_of(names.begin(), names.end(),
                           [name](const QByteArray& kept) { return TIniText::SameName(name, kept); });
    };
    QByteArray kept;
    bool keeping = false;
    QByteArray buffer(pieceSize, Qt::Uninitialized);
    qsizetype filled = 0;
    qsizetype total = 0;
    for (;;) {
        // A line longer than the buffer makes it larger: lines are taken whole.
        if (filled == buffer.size())
            buffer.resize(std::min(buffer.size() * 2, limit + 1));
        const std::ptrdiff_t count = read(buffer.data() + filled, static_cast<std::size_t>(buffer.size() - filled));
        if (count < 0 || (total += count) > limit)
            return std::nullopt;
        filled += count;
        const bool atEnd = count == 0;
        const QByteArrayView lines = QByteArrayView(buffer).first(
            atEnd ? filled : WholeLinesOf(QByteArrayView(buffer).first(filled)));
        qsizetype from = 0;
        ForEachHeading(lines, [&](qsizetype lineStart, QByteArrayView name, qsizetype) {
            if (keeping)
                kept += lines.sliced(from, lineStart - from);
            from = lineStart;
            keeping = named(name);
        });
        if (keeping)
            kept += lines.sliced(from);
        if (atEnd)
            return kept;
        filled -= lines.size();
        std::memmove(buffer.data(), buffer.data() + lines.size(), static_cast<std::size_t>(filled));
    }
}
