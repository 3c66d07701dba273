/*
 * Keeps finished text drawings by key and carries them from one run to the next in a single file.
 * The constructor reads the file; Find and Store work on the list in memory and stamp entries from
 * FClock, so that Contents can put the newest first and drop what is over the limit. FontsReady
 * has the borrowing users draw again, which may store new drawings, and then saves. WaitForWriting
 * comes before each new write.
 */
#include "platform/forms/TextCache.h"

#include "platform/system/SettingsPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// The first line of the file. Another Qt may draw text differently, so its
// files are not read.
QByteArray Magic()
{
    return QByteArrayLiteral("krugo text cache 1, Qt " QT_VERSION_STR "\n");
}

constexpr qsizetype MaxFileSize = 16 * 1024 * 1024;
constexpr std::uint32_t MaxKeyBytes = 4096;
constexpr std::int32_t MaxSide = 2048;

// Lowest byte first: 300, which is 0x12C, goes out as 2C 01 00 00.
void PutNumber(QByteArray& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Reads the file's little-endian numbers and bytes without ever reading past
// its end.
class TReader {
public:
    explicit TReader(const QByteArray& data) : FData(data) {}

    bool Bytes(qsizetype count, const char*& bytes)
    {
        // Compares with what is left and not FOffset + count, which could overflow for a huge
        // count. A refused read leaves the offset where it was.
        if (count < 0 || FData.size() - FOffset < count)
            return false;
        bytes = FData.constData() + FOffset;
        FOffset += count;
        return true;
    }
    bool Number(std::uint32_t& value)
    {
        const char* bytes = nullptr;
        if (!Bytes(4, bytes))
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
        return true;
    }
    bool Side(int& value)
    {
        std::uint32_t number = 0;
        if (!Number(number) || number > static_cast<std::uint32_t>(MaxSide))
            return false;
        value = static_cast<int>(number);
        return true;
    }
    bool AtEnd() const { return FOffset == FData.size(); }

private:
    const QByteArray& FData;
    qsizetype FOffset = 0;
};

// Writes the file whole through a temporary file and a rename.
bool WriteWhole(const QString& path, const QByteArray& contents)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
}

}

QString TextCacheKey(const QString& fontKey, int alignment, const QString& text)
{
    // The zero characters keep the parts apart: without them font key Sans1 with alignment 2 and
    // font key Sans with alignment 12 would begin alike.
    return fontKey + QChar(0) + QString::number(alignment) + QChar(0) + text;
}

TTextCache::TTextCache(QString path) : FPath(std::move(path))
{
    Read();
}

QString TTextCache::DefaultPath()
{
    return UserBaseDirectory("XDG_CACHE_HOME", ".cache") + QStringLiteral("/krugo/text-cache");
}

// All or nothing: the entries gather in a local list, and a return before the end leaves the cache
// empty.
void TTextCache::Read()
{
    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return;
    const QByteArray data = file.readAll();
    const QByteArray magic = Magic();
    if (!data.startsWith(magic))
        return;
    TReader reader(data);
    const char* bytes = nullptr;
    reader.Bytes(magic.size(), bytes);
    std::uint32_t count = 0;
    if (!reader.Number(count) || count > static_cast<std::uint32_t>(MaxEntries))
        return;
    std::vector<TKeyed> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t keyBytes = 0;
        TKeyed keyed;
        int textWidth = 0, textHeight = 0, width = 0, height = 0;
        if (!reader.Number(keyBytes) || keyBytes > MaxKeyBytes || !reader.Bytes(keyBytes, bytes))
            return;
        keyed.Key = QString::fromUtf8(bytes, keyBytes);
        if (!reader.Side(textWidth) || !reader.Side(textHeight) || !reader.Side(width) || !reader.Side(height)
            || width == 0 || height == 0 || !reader.Bytes(qsizetype{width} * height, bytes))
            return;
        keyed.Entry.TextSize = QSize(textWidth, textHeight);
        keyed.Entry.Coverage = QImage(width, height, QImage::Format_Alpha8);
        if (keyed.Entry.Coverage.isNull())
            return;
        // File rows are packed, while QImage pads its rows to four bytes: at width 5 a row takes 5
        // bytes in the file and 8 in the image. Hence the copy row by row.
        for (int y = 0; y < height; ++y)
            std::memcpy(keyed.Entry.Coverage.scanLine(y), bytes + qsizetype{y} * width, static_cast<std::size_t>(width));
        entries.push_back(std::move(keyed));
    }
    if (!reader.AtEnd())
        return;
    // The file holds the newest first.
    FClock = entries.size();
    // The ages are rebuilt from the order: three entries get 3, 2 and 1, and with FClock at 3 the
    // next use is stamped 4.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].Used = entries.size() - i;
    FEntries = std::move(entries);
}

const TTextCache::TEntry* TTextCache::Find(const QString& key)
{
    for (TKeyed& keyed : FEntries)
        if (keyed.Key == key) {
            // A use alone does not set FChanged, so new ages reach the file only along with a
            // changed drawing. The returned pointer holds until the next Store or save, which may
            // move the entries.
            keyed.Used = ++FClock;
            return &keyed.Entry;
        }
    return nullptr;
}

void TTextCache::Store(const QString& key, TEntry entry)
{
    // What the file could not hold again is not kept.
    const QImage& coverage = entry.Coverage;
    if (coverage.isNull() || coverage.format() != QImage::Format_Alpha8 || coverage.width() > MaxSide
        || coverage.height() > MaxSide || entry.TextSize.width() < 0 || entry.TextSize.width() > MaxSide
        || entry.TextSize.height() < 0 || entry.TextSize.height() > MaxSide
        || key.toUtf8().size() > static_cast<qsizetype>(MaxKeyBytes))
        return;
    for (TKeyed& keyed : FEntries)
        if (keyed.Key == key) {
            keyed.Used = ++FClock;
            if (keyed.Entry.TextSize == entry.TextSize && keyed.Entry.Coverage == entry.Coverage)
                return;
            keyed.Entry = std::move(entry);
            FChanged = true;
            return;
        }
    // The list may pass MaxEntries here; Contents trims it.
    FEntries.push_back({key, std::move(entry), ++FClock});
    FChanged = true;
}

void TTextCache::Borrowed(TTextCacheUser* user)
{
    if (std::find(FUsers.begin(), FUsers.end(), user) == FUsers.end())
        FUsers.push_back(user);
}

void TTextCache::Forget(TTextCacheUser* user)
{
    std::erase(FUsers, user);
}

void TTextCache::FontsReady()
{
    FFontsReady = true;
    // A user may forget itself or others while it draws: each is taken off
    // the list before it is asked.
    while (!FUsers.empty()) {
        TTextCacheUser* user = FUsers.back();
        FUsers.pop_back();
        user->TextFontsReady();
    }
    SaveLater();
}

QByteArray TTextCache::Contents()
{
    // Sorts and trims the list itself, not a copy. Used is not written: the order in the file
    // stands for it.
    std::sort(FEntries.begin(), FEntries.end(), [](const TKeyed& a, const TKeyed& b) { return a.Used > b.Used; });
    if (FEntries.size() > static_cast<std::size_t>(MaxEntries))
        FEntries.resize(MaxEntries);
    QByteArray out = Magic();
    PutNumber(out, static_cast<std::uint32_t>(FEntries.size()));
    for (const TKeyed& keyed : FEntries) {
        const QByteArray key = keyed.Key.toUtf8();
        const QImage& coverage = keyed.Entry.Coverage;
        PutNumber(out, static_cast<std::uint32_t>(key.size()));
        out.append(key);
        PutNumber(out, static_cast<std::uint32_t>(keyed.Entry.TextSize.width()));
        PutNumber(out, static_cast<std::uint32_t>(keyed.Entry.TextSize.height()));
        PutNumber(out, static_cast<std::uint32_t>(coverage.width()));
        PutNumber(out, static_cast<std::uint32_t>(coverage.height()));
        for (int y = 0; y < coverage.height(); ++y)
            out.append(reinterpret_cast<const char*>(coverage.constScanLine(y)), coverage.width());
    }
    return out;
}

bool TTextCache::Save()
{
    // An earlier write still under way could otherwise finish last and put older contents over
    // these.
    WaitForWriting();
    if (!FChanged)
        return true;
    if (!WriteWhole(FPath, Contents()))
        return false;
    // Cleared only after a write that worked, so a failed one is tried again by the next Save.
    FChanged = false;
    return true;
}

void TTextCache::SaveLater()
{
    // Assigning to a std::thread that is still joinable ends the program, so the last writer is
    // joined first.
    WaitForWriting();
    if (!FChanged)
        return;
    FChanged = false;
    // Contents runs here on the calling thread; the new thread gets its own path and bytes and
    // never touches the cache, so the list needs no lock.
    FWriter = std::thread([path = FPath, contents = Contents()] { WriteWhole(path, contents); });
}

void TTextCache::WaitForWriting()
{
    if (FWriter.joinable())
        FWriter.join();
}

TTextCache::~TTextCache()
{
    // Destroying a joinable std::thread would end the program. Changes not yet saved are not
    // written here.
    WaitForWriting();
}
