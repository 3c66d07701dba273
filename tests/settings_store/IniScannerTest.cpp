#include "settings_store/IniScanner.h"

#include "tests/settings_store/Printers.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct TFound {
    bool key;
    QByteArray value;
    std::uint64_t valueStart;
    std::uint64_t valueEnd;
    bool section;
    std::uint64_t insertAt;
    bool operator==(const TFound&) const = default;
};

TFound Scan(const QByteArray& text, qsizetype cut, qsizetype step, const char* section, const char* key)
{
    TIniScanner scanner(section, key);
    bool more = scanner.Scan(QByteArrayView(text).first(cut));
    for (qsizetype at = cut; more && at < text.size(); at += step)
        more = scanner.Scan(QByteArrayView(text).sliced(at, std::min(step, text.size() - at)));
    scanner.Finish();
    return {scanner.KeyFound(), scanner.KeyFound() ? scanner.Value() : QByteArray(),
            scanner.ValueStart(), scanner.ValueEnd(), scanner.SectionFound(), scanner.InsertAt()};
}

// A file read in pieces gives what it gives read whole, wherever the pieces
// are cut: inside a CR LF pair, a name, a value or its quotation marks.
TEST(IniScanner, PiecesGiveWhatTheWholeGives)
{
    const QByteArray text = "A=0\r\n[ Font ]\r\n;c=1\r\nGod_color = \"16\" \r\r\n[Fon\n"
                            "Path= x \rNomer\r\n[font]\r\nMes_color=2\r\nZ=\r";
    const std::array<std::array<const char*, 2>, 7> probes{{
        {"Font", "God_color"}, {"FONT", "mes_color"}, {"Fon", "Path"}, {"Fon", "Nomer"},
        {"Font", "Z"}, {"Font", "c"}, {"X", "A"},
    }};
    for (const auto& [section, key] : probes) {
        const TFound whole = Scan(text, text.size(), 1, section, key);
        for (qsizetype cut = 0; cut <= text.size(); ++cut)
            ASSERT_EQ(Scan(text, cut, text.size(), section, key), whole) << key << " cut at " << cut;
        ASSERT_EQ(Scan(text, 0, 1, section, key), whole) << key << " byte by byte";
    }
    EXPECT_EQ(Scan(text, text.size(), 1, "Font", "God_color").value, "16");
    EXPECT_EQ(Scan(text, text.size(), 1, "fon", "path").value, "x");
    EXPECT_FALSE(Scan(text, text.size(), 1, "Fon", "Nomer").key);
    EXPECT_EQ(Scan(text, text.size(), 1, "Font", "Z").value, "");
    // A new key of "Font" goes after the line break of "God_color", the last
    // key of its first section: a lone CR, before the blank line.
    EXPECT_EQ(Scan(text, text.size(), 1, "Font", "New").insertAt, static_cast<std::uint64_t>(text.indexOf("\r\r\n") + 1));
}

}
