#include "settings_store/IniText.h"

#include "tests/settings_store/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

using namespace std::string_view_literals;

namespace {

QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads text as a file would, at most `most` bytes a call.
TReadPiece ReaderOf(const QByteArray& text, qsizetype most)
{
    return [text, most, at = qsizetype{0}](char* data, std::size_t size) mutable -> std::ptrdiff_t {
        const qsizetype count = std::min({static_cast<qsizetype>(size), most, text.size() - at});
        std::memcpy(data, text.constData() + at, static_cast<std::size_t>(count));
        at += count;
        return count;
    };
}

// The sections named are kept, heading lines and all, in the text's order,
// and nothing else; the same whatever the size of the pieces and of the
// reads, down to one byte, so that headings and line ends split between
// pieces are seen as in the whole text.
TEST(IniSectionsRead, KeepsTheNamedSectionsWhateverThePieces)
{
    struct Case {
        std::string_view text;
        std::string_view kept;
    };
    const std::array cases{
        Case{"A=0\r\n[Font]\r\nA=1\r\n[Notes]\r\nA=2\r\n \t[font ]x\r\nB=3\r\n[Fon]\r\nC=4",
             "[Font]\r\nA=1\r\n \t[font ]x\r\nB=3\r\n"},
        // Every line end; a "[" within a line opens nothing.
        Case{"[Notes]\nx=[Font]\r[Font]\rA=1\n[Fon]\r\nB=[Font]\r\n[\xD2\xCE\xD7\xCA\xC0_\xCC\xC0\xCB]\rC=2",
             "[Font]\rA=1\n[\xD2\xCE\xD7\xCA\xC0_\xCC\xC0\xCB]\rC=2"},
        // A heading without "]", the last line without a line break.
        Case{"[Notes]\r\n\r\n[Font", "[Font"},
        Case{"[Notes]\r\n[Font]\r\n\r\r\n\n", "[Font]\r\n\r\r\n\n"},
        Case{"\x00[Font]\r\nA=1\r\n[Font]\0\r\nB=2\r\n"sv, "[Font]\0\r\nB=2\r\n"sv},
        Case{"[Notes]\r\nA=1\r\n", ""},
        Case{"", ""},
    };
    // "Точка_мал" as the file names it, in Windows-1251 and another case.
    const std::vector<QByteArray> names{"Font", "\xF2\xEE\xF7\xEA\xE0_\xEC\xE0\xEB"};
    for (const Case& c : cases) {
        const QByteArray text = Bytes(c.text);
        for (qsizetype pieceSize = 1; pieceSize <= text.size() + 1; ++pieceSize)
            for (const qsizetype most : {qsizetype{1}, qsizetype{3}, text.size() + 1}) {
                const std::optional<QByteArray> kept = ReadIniSections(ReaderOf(text, most), names, 1024, pieceSize);
                ASSERT_TRUE(kept);
                EXPECT_EQ(*kept, Bytes(c.kept))
                    << '"' << std::string(c.text) << "\" in pieces of " << pieceSize << ", reads of " << most;
            }
    }
}

TEST(IniSectionsRead, ATextLongerThanTheLimitOrAFailedReadGivesNone)
{
    const QByteArray text = "[Font]\r\nA=1\r\n" + QByteArray(100, 'x');
    const std::vector<QByteArray> names{"Font"};
    EXPECT_EQ(ReadIniSections(ReaderOf(text, 7), names, text.size(), 8), text);
    EXPECT_FALSE(ReadIniSections(ReaderOf(text, 7), names, text.size() - 1, 8));
    const TReadPiece failing = [calls = 0](char* data, std::size_t) mutable -> std::ptrdiff_t {
        data[0] = '[';
        return ++calls < 3 ? 1 : -1;
    };
    EXPECT_FALSE(ReadIniSections(failing, names, 1024, 8));
}

}
