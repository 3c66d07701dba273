// Takes any bytes as the settings file: every read gives a value or its
// default, the one a parse of the whole file gives, also when the sections
// are read a piece at a time (of any size); a written key reads back as
// written, and a write changes no other key; writes made to one parse leave
// the bytes that writing them one by one, each into a new parse of the last
// one's text, leaves. Aborts when one of these fails.
#include "settings_store/Cp1251.h"
#include "settings_store/IniText.h"
#include "settings_store/TIniFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The fuzzer's files are thrown away: no need to wait for the disk.
class TNoSyncIo final : public TIniFileIo {
public:
    // Returning true without touching the descriptor reports the flush as done, so no write ever
    // fails here for want of one.
    bool Sync(int) override { return true; }
};

// The names are UTF-8 literals: TIniFile takes them as QString, while TIniText takes them encoded
// in CP1251.
struct TProbe {
    const char* Section;
    const char* Key;
};

// Distinct keys (also without regard to letter case), Cyrillic ones among them.
constexpr std::array Probes{
    TProbe{"Font", "God_color"},
    TProbe{"FONT", "check_G1"},
    TProbe{"Position", "AlphaBlend"},
    TProbe{"Fon", "Path"},
    TProbe{"Fon", "Яркость"},
    TProbe{"fon", "НАСЫЩЕННОСТЬ"},
    TProbe{"Точка_мал", "0 , 0"},
    TProbe{"ТОЧКА_БОЛ", "6 , 6"},
    TProbe{"", ""},
    TProbe{"A", "A"},
};

// The check aborts, so it also holds in builds that drop assert, and libFuzzer reports the abort
// together with the input that caused it.
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "settings file fuzz: %s\n", what);
        std::abort();
    }
}

// The folder's name lives apart from FilePath's own static because the exit handler still needs it
// after that path has been destroyed.
std::string& TemporaryFolder()
{
    static std::string folder;
    return folder;
}

// The folder is made at the first call and serves the whole run, so every input overwrites the
// same file. mkdtemp gives each process a folder of its own, so fuzzers running side by side do
// not meet.
const std::string& FilePath()
{
    static const std::string path = [] {
        std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm/krugo-fuzz-XXXXXX" : "/tmp/krugo-fuzz-XXXXXX";
        Check(mkdtemp(folder.data()) != nullptr, "no temporary folder");
        TemporaryFolder() = folder;
        // Exit runs handlers and static destructors in reverse order. The call to TemporaryFolder
        // above has already built its string, so that string is destroyed only after this handler
        // has used it.
        std::atexit([] { std::filesystem::remove_all(TemporaryFolder()); });
        return folder + "/krugo.ini";
    }();
    return path;
}

// Truncation matters: without it a short input would keep the tail of a longer one before it. A
// partial write counts as a failure, and an empty input gives an empty file.
void PutFile(const std::uint8_t* data, std::size_t size)
{
    const int fd = ::open(FilePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(fd >= 0, "cannot write the input");
    Check(::write(fd, data, size) == static_cast<ssize_t>(size), "cannot write the input");
    ::close(fd);
}

QString Section(const TProbe& probe)
{
    return QString::fromUtf8(probe.Section);
}

QString Key(const TProbe& probe)
{
    return QString::fromUtf8(probe.Key);
}

void CheckWritesOneByOne(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TIniText together(text);
    QByteArray oneByOne = text;
    for (std::size_t i = 0; i < 4 && i < size; ++i) {
        // Bytes from the end of the input choose the keys, bytes from its start the values: a last
        // byte of 13 gives 13 % 10 = 3, the key "Path" in "Fon". The same key may come up again,
        // which tries overwriting within one parse.
        const TProbe& probe = Probes[data[size - 1 - i] % Probes.size()];
        const QByteArray section = EncodeCp1251(QString::fromUtf8(probe.Section));
        const QByteArray key = EncodeCp1251(QString::fromUtf8(probe.Key));
        // An odd byte adds a trailing space, so the first value is "0" or "0 ".
        const QByteArray value = QByteArray::number(i) + (data[i] % 2 ? " " : "");
        together.Write(section, key, value);
        TIniText single(oneByOne);
        single.Write(section, key, value);
        oneByOne = single.Bytes();
    }
    Check(together.Bytes() == oneByOne, "writes together leave other bytes than one by one");
}

// The probes' sections kept, read through pieces and reads of sizes the
// input chooses, read as in the whole text.
void CheckSectionsReadInPieces(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Pieces are 1 to 16 bytes and a single read gives 1 to 7, so a name or line end can fall
    // across either border. A middle byte of 37 gives pieces of 1 + 5 = 6 bytes.
    const qsizetype pieceSize = size > 0 ? 1 + data[size / 2] % 16 : 1;
    const qsizetype most = size > 0 ? 1 + data[size - 1] % 7 : 1;
    qsizetype at = 0;
    // Behaves like a POSIX read: it may return less than the room offered, and returns 0 once the
    // text is used up.
    const TReadPiece read = [&](char* out, std::size_t room) -> std::ptrdiff_t {
        const qsizetype count = std::min({static_cast<qsizetype>(room), most, text.size() - at});
        std::memcpy(out, text.constData() + at, static_cast<std::size_t>(count));
        at += count;
        return count;
    };
    const std::vector<QByteArray> names{EncodeCp1251(QStringLiteral("Font")), EncodeCp1251(QStringLiteral("Точка_мал")),
                                        EncodeCp1251(QStringLiteral("A"))};
    // The limit is exactly the text's length, so a text that just reaches it must still be
    // accepted.
    const std::optional<QByteArray> kept = ReadIniSections(read, names, text.size(), pieceSize);
    Check(kept.has_value(), "a text within the limit is not read");
    const TIniText whole(text);
    const TIniText part(*kept);
    for (const TProbe& probe : Probes) {
        const QByteArray section = EncodeCp1251(QString::fromUtf8(probe.Section));
        const QByteArray key = EncodeCp1251(QString::fromUtf8(probe.Key));
        // Only the kept sections can be compared; a key of another section may be found in the
        // whole text and not in the part.
        if (std::any_of(names.begin(), names.end(),
                        [&](const QByteArray& name) { return TIniText::SameName(section, name); }))
            Check(part.Value(section, key) == whole.Value(section, key), "a section read in pieces reads otherwise");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckWritesOneByOne(data, size);
    CheckSectionsReadInPieces(data, size);

    PutFile(data, size);
    TNoSyncIo io;
    TIniFile ini(QFile::decodeName(QByteArray::fromStdString(FilePath())), io);

    // Used as the default, this marker tells an absent key from one that is present with an empty
    // value.
    const QString missing = QStringLiteral("\x01(missing)");
    const TIniText whole(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    std::array<QString, Probes.size()> before;
    for (std::size_t i = 0; i < Probes.size(); ++i) {
        before[i] = ini.ReadString(Section(Probes[i]), Key(Probes[i]), missing);
        const std::optional<QByteArray> value = whole.Value(EncodeCp1251(Section(Probes[i])),
                                                            EncodeCp1251(Key(Probes[i])));
        Check(before[i] == (value ? DecodeCp1251(*value) : missing), "a read differs from the whole file's parse");
        Check(before[i] == missing || before[i].size() <= 2047, "a value longer than 2047 characters");
        // Two defaults show whether the value was usable: a stored number gives the same result
        // twice, anything else gives each call its own default. A stored 7 gives 7 both times and
        // passes.
        const std::int32_t a = ini.ReadInteger(Section(Probes[i]), Key(Probes[i]), 7);
        const std::int32_t b = ini.ReadInteger(Section(Probes[i]), Key(Probes[i]), -7);
        Check(a == b || (a == 7 && b == -7), "an integer that depends on the default");
        // The result is not compared; the call only has to get through any value without a fault.
        ini.ReadBool(Section(Probes[i]), Key(Probes[i]), true);
    }

    const std::size_t target = size > 0 ? data[0] % Probes.size() : 0;
    std::int32_t number = 0;
    // Up to four bytes after the first form the number, highest first: 1 and 2 give 258, four
    // bytes of 255 give -1. The shift is done unsigned, as shifting bits out of a signed number
    // could overflow.
    for (std::size_t i = 1; i < 5 && i < size; ++i)
        number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) << 8 | data[i]);
    ini.WriteInteger(Section(Probes[target]), Key(Probes[target]), number);
    // The default differs from the number in its lowest bit, so a read that falls back to the
    // default cannot pass.
    Check(ini.ReadInteger(Section(Probes[target]), Key(Probes[target]), number ^ 1) == number,
          "an integer written does not read back");
    // This text replaces the integer just written and brings in Cyrillic letters, inner spaces and
    // a quote that ends the value without opening it.
    const QString text = QStringLiteral("Жё ") + QString::number(number) + QStringLiteral(" \"x\"");
    ini.WriteString(Section(Probes[target]), Key(Probes[target]), text);
    Check(ini.ReadString(Section(Probes[target]), Key(Probes[target]), missing) == text,
          "a text written does not read back");

    // The values compared were read before both writes, and a key that was absent then must still
    // be absent. This relies on the probes being distinct keys.
    for (std::size_t i = 0; i < Probes.size(); ++i)
        if (i != target)
            Check(ini.ReadString(Section(Probes[i]), Key(Probes[i]), missing) == before[i],
                  "a write changed another key");
    return 0;
}
