#include "settings_store/TIniFile.h"

#include "platform/system/Exceptions.h"
#include "tests/settings_store/Printers.h"
#include "tests/support/HostilePaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_view_literals;

namespace {

QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

class IniFileTest : public ::testing::Test {
protected:
    QString Path() const { return FDir.filePath("krugo.ini"); }

    void Put(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray Contents() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QStringList FolderEntries() const
    {
        return QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir FDir;
};

// Reads that follow the profile rules, one small file each.
TEST_F(IniFileTest, ReadsByTheProfileRules)
{
    struct Case {
        std::string_view file;
        const char* section;
        const char* key;
        std::optional<std::string_view> expected; // none: the default
    };
    const std::array cases{
        Case{"[Font]\r\nGod_color=5\r\n", "Font", "God_color", "5"},
        Case{"[font]\r\ngod_COLOR=5", "Font", "God_color", "5"},
        // "ЯРКОСТЬ" in section "FON", in Windows-1251.
        Case{"[FON]\r\n\xDF\xD0\xCA\xCE\xD1\xD2\xDC=7\r\n", "Fon", "Яркость", "7"},
        Case{"[\xD2\xCE\xD7\xCA\xC0_\xCC\xC0\xCB]\r\n0 , 0=65536\r\n", "Точка_мал", "0 , 0", "65536"},
        Case{"[ Font ]\r\n \t God_color \t = \t 5 x \t \r\n", "Font", "God_color", "5 x"},
        Case{"[Font]\r\n0 , 0 =1\r\n", "Font", "0 , 0", "1"},
        Case{"[Font]\r\n0 ,0=1\r\n", "Font", "0 , 0", std::nullopt},
        Case{"[Font]\r\nGod_color x=1\r\n", "Font", "God_color", std::nullopt},
        Case{"[Font]\r\nGod_colo=1\r\nGod_colorr=2\r\n", "Font", "God_color", std::nullopt},
        Case{"[Font]\r\nA=  \"  a b  \"  \r\n", "Font", "A", "  a b  "},
        Case{"[Font]\r\nA=\"a\r\n", "Font", "A", "\"a"},
        Case{"[Font]\r\nA=a\"\r\n", "Font", "A", "a\""},
        Case{"[Font]\r\nA=\"\"\r\n", "Font", "A", ""},
        Case{"[Font]\r\nA=\"\r\n", "Font", "A", "\""},
        Case{"[Font]\r\nA=\"x\"y\"\r\n", "Font", "A", "x\"y"},
        Case{"[Font]\r\nA=\r\n", "Font", "A", ""},
        Case{"[Font]\r\nA=1=2\r\n", "Font", "A", "1=2"},
        // Line ends of every kind, the last line without one.
        Case{"[Font]\nA=1\rB=2\r\nC=3", "Font", "A", "1"},
        Case{"[Font]\nA=1\rB=2\r\nC=3", "Font", "B", "2"},
        Case{"[Font]\nA=1\rB=2\r\nC=3", "Font", "C", "3"},
        Case{"[Font]\r\n\r\n\n\rA=1\r\r", "Font", "A", "1"},
        // A line without "=" is not a key.
        Case{"[Font]\r\nGod_color\r\nGod_color=4\r\n", "Font", "God_color", "4"},
        // The first of duplicate keys wins; sections of one name are one.
        Case{"[Font]\r\nA=1\r\nA=2\r\n[Fon]\r\nB=0\r\n[FONT]\r\nA=3\r\nB=4\r\n", "Font", "A", "1"},
        Case{"[Font]\r\nA=1\r\nA=2\r\n[Fon]\r\nB=0\r\n[FONT]\r\nA=3\r\nB=4\r\n", "Font", "B", "4"},
        Case{"[Font]\r\nA=1\r\n[Fon]\r\nB=0\r\n", "Font", "B", std::nullopt},
        // Keys before the first section belong to none.
        Case{"A=1\r\n[Font]\r\n", "Font", "A", std::nullopt},
        Case{"A=1\r\n[Font]\r\n", "", "A", std::nullopt},
        Case{"[]\r\nA=1\r\n", "", "A", "1"},
        // A section line without "]" runs to the line end; text after "]" is ignored.
        Case{"[Font\r\nA=1\r\n", "Font", "A", "1"},
        Case{"[Font]A=2\r\nA=1\r\n", "Font", "A", "1"},
        Case{"[Font] ; note\r\nA=1\r\n", "Font", "A", "1"},
        Case{"[Font]]\r\nA=1\r\n", "Font", "A", "1"},
        Case{"[Font\r\n]\r\nA=1\r\n", "Font", "A", "1"},
        // Comments.
        Case{"[Font]\r\n;A=1\r\n  ;A=2\r\nA=3\r\n", "Font", "A", "3"},
        // Single quotation marks enclose a value as double ones do, when they match.
        Case{"[Font]\r\nA= 'a b' \r\n", "Font", "A", "a b"},
        Case{"[Font]\r\nA='a\"\r\n", "Font", "A", "'a\""},
        Case{"[Font]\r\nA='\r\n", "Font", "A", "'"},
        Case{"[Font]\r\nA=''\r\n", "Font", "A", ""},
        // A value ends at a NUL byte, before its quotation marks are looked for;
        // elsewhere NUL is an ordinary byte, and a line starting with it is no section.
        Case{"[Font]\r\nA=x\0y\r\n"sv, "Font", "A", "x"},
        Case{"[Font]\r\nA=\"x\0\"\r\n"sv, "Font", "A", "\"x"},
        Case{"[Font]\r\nA='x'\0y\r\n"sv, "Font", "A", "x"},
        Case{"[Font]\r\nA=x \0y\r\n"sv, "Font", "A", "x "},
        Case{"[Font]\r\nA=\0\r\n"sv, "Font", "A", ""},
        Case{"[Font]\0\r\nA=1\r\n"sv, "Font", "A", "1"},
        Case{"\x00[Font]\r\nA=1\r\n"sv, "Font", "A", std::nullopt},
        Case{"\xEF\xBB\xBF[Font]\r\nA=1\r\n", "Font", "A", std::nullopt},
        // UTF-8 instead of Windows-1251: the Cyrillic key is not found.
        Case{"[Fon]\r\n\xD0\xAF\xD1\x80\xD0\xBA\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C=5\r\n", "Fon", "Яркость", std::nullopt},
        Case{"", "Font", "A", std::nullopt},
        Case{"[Font]", "Font", "A", std::nullopt},
        Case{"[Font]\r\nA", "Font", "A", std::nullopt},
    };
    const QString sentinel = QStringLiteral("(default)");
    for (const Case& c : cases) {
        Put(Bytes(c.file));
        const TIniFile ini(Path());
        const QString expected = c.expected
            ? QString::fromUtf8(c.expected->data(), static_cast<qsizetype>(c.expected->size()))
            : sentinel;
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), sentinel), expected)
            << '"' << std::string(c.file) << "\" " << c.section << '/' << c.key;
    }
}

TEST_F(IniFileTest, ValuesAreCutTo2047Characters)
{
    const QByteArray longValue(3000, 'a');
    for (const QByteArray& value : {longValue.left(2047), longValue.left(2048), '"' + longValue + '"', longValue}) {
        Put("[Fon]\r\nPath=" + value + "\r\n");
        EXPECT_EQ(TIniFile(Path()).ReadString("Fon", "Path", ""), QString(2047, u'a')) << value.size();
    }
    // A value just short of the limit keeps its quotation marks stripped.
    Put("[Fon]\r\nPath=\"" + longValue.left(2047) + "\"\r\n");
    EXPECT_EQ(TIniFile(Path()).ReadString("Fon", "Path", ""), QString(2047, u'a'));
    // A cut number is read from what is left.
    Put("[Fon]\r\nNomer=" + QByteArray(2046, '0') + "12\r\n");
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Fon", "Nomer", -5), 1);
}

TEST_F(IniFileTest, ReadsIntegersAndBooleans)
{
    Put("[Position]\r\nAlphaBlend=300\r\nLeft=-1\r\nTop= 0xFF \r\n[Font]\r\nGod_color=$FF\r\nMes_color=red\r\n"
        "Check_g1=2\r\n[Fon]\r\nRadio_1=yes\r\nRadio_2=yes\r\nRadio_3=\"0\"\r\n");
    const TIniFile ini(Path());
    // The file holds the integer; the clock takes its low byte.
    EXPECT_EQ(ini.ReadInteger("Position", "AlphaBlend", 255), 300);
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 0), -1);
    EXPECT_EQ(ini.ReadInteger("Position", "Top", 0), 255);
    EXPECT_EQ(ini.ReadInteger("Font", "God_color", 16776960), 255);
    EXPECT_EQ(ini.ReadInteger("Font", "Mes_color", 1676960), 1676960);
    EXPECT_EQ(ini.ReadInteger("Font", "Day_Color", 16776960), 16776960);
    EXPECT_TRUE(ini.ReadBool("Font", "Check_g1", false));
    EXPECT_EQ(ini.ReadString("Font", "Check_g1", "0"), "2");
    EXPECT_TRUE(ini.ReadBool("Fon", "Radio_1", true));
    EXPECT_FALSE(ini.ReadBool("Fon", "Radio_2", false));
    EXPECT_FALSE(ini.ReadBool("Fon", "Radio_3", true));
    EXPECT_TRUE(ini.ReadBool("Fon", "Missing", true));
}

// A read of a section that no burst uses reads the file again, whole: the
// file that the object's first read opened, so that all of the object's
// reads see one file, even after another copy has replaced it.
TEST_F(IniFileTest, AllReadsOfAnObjectSeeTheFileOfItsFirstRead)
{
    Put("[Notes]\r\nA=1\r\n[Font]\r\nGod_color=2\r\n[Notes]\r\nB=3\r\n");
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger("Font", "God_color", 0), 2);
    const QString next = FDir.filePath("next.ini");
    {
        QFile file(next);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Notes]\r\nA=4\r\n[Font]\r\nGod_color=5\r\n");
    }
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(Path()).constData()), 0);
    EXPECT_EQ(ini.ReadInteger("Notes", "A", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Notes", "B", 0), 3);
    EXPECT_EQ(ini.ReadInteger("Font", "God_color", 0), 2);
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Notes", "A", 0), 4);
}

TEST_F(IniFileTest, ReadingNeverCreatesTheFileOrItsFolder)
{
    const QString path = FDir.filePath("krugo/krugo.ini");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Fon", "Path", "x"), "x");
    EXPECT_EQ(ini.ReadInteger("Position", "AlphaBlend", 255), 255);
    EXPECT_TRUE(ini.ReadBool("Fon", "Radio_1", true));
    EXPECT_TRUE(FolderEntries().isEmpty());
}

TEST_F(IniFileTest, SomethingOtherThanAFileGivesDefaults)
{
    ASSERT_TRUE(QDir(FDir.path()).mkdir("krugo.ini"));
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Font", "God_color", 7), 7);
    ASSERT_TRUE(QDir(FDir.path()).rmdir("krugo.ini"));
    // A pipe would block a plain open for reading.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Font", "God_color", 7), 7);
    TIniFile ini(Path());
    EXPECT_THROW(ini.WriteInteger("Font", "God_color", 1), EIniFileException);
}

// Whatever the path names, reading gives the default at once and a write is
// refused with the file's name, touching nothing; a link to a file of the
// user's is read as a file without our keys.
TEST_F(IniFileTest, HostilePathsGiveDefaultsAndRefuseWrites)
{
    const THostilePaths hostile(".ini");
    for (const THostilePath& path : hostile.Paths()) {
        SCOPED_TRACE(path.What);
        const TWatchdog watchdog(path.What);
        TIniFile ini(path.Path);
        EXPECT_EQ(ini.ReadInteger("Font", "God_color", 7), 7);
        if (path.Path.contains("notes"))
            continue;
        try {
            ini.WriteInteger("Font", "God_color", 1);
            FAIL() << "the write went through";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), "Unable to write to " + path.Path.toStdString());
        }
    }
    hostile.ExpectUntouched();
}

// A file without write permission for its owner is refused and stays, even
// for root, who could replace it.
TEST_F(IniFileTest, AReadOnlyFileIsRefusedAndStays)
{
    Put("[Font]\r\nA=1\r\n");
    ASSERT_EQ(chmod(QFile::encodeName(Path()).constData(), 0444), 0);
    TIniFile ini(Path());
    try {
        ini.WriteInteger("Font", "A", 2);
        FAIL() << "the write went through";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + Path().toStdString());
    }
    EXPECT_EQ(Contents(), QByteArray("[Font]\r\nA=1\r\n"));
    EXPECT_EQ(ini.ReadInteger("Font", "A", 0), 1);
}

// A link to a file that does not exist yet stays a link: its target is made,
// with the lock beside it.
TEST_F(IniFileTest, ADanglingLinkStaysALink)
{
    ASSERT_TRUE(QDir(FDir.path()).mkdir("kept"));
    ASSERT_TRUE(QFile::link("kept/real.ini", Path()));
    {
        TIniFile ini(Path());
        ini.WriteInteger("Font", "A", 2);
    }
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    EXPECT_EQ(Contents(), QByteArray("[Font]\r\nA=2\r\n"));
    EXPECT_EQ(QDir(FDir.filePath("kept")).entryList(QDir::Files | QDir::Hidden),
              QStringList({".real.ini.lock", "real.ini"}));
    EXPECT_EQ(FolderEntries(), QStringList({"kept", "krugo.ini"}));
}

// The temporary files of writers killed before their rename are removed by
// the next writer and at start, unless a writer holds the lock; a user's
// files that look alike stay, also beside a link's target.
TEST_F(IniFileTest, OnlyOurStaleTemporaryFilesAreRemoved)
{
    const QStringList kept{".krugo.ini.backup",      ".krugo.ini.a1B2c3",     ".krugo.ini.tmp-abc",
                           ".krugo.ini.tmp-abcdefg", ".other.ini.tmp-a1B2c3", "krugo.ini.tmp-a1B2c3"};
    const QStringList stale{".krugo.ini.tmp-a1B2c3", ".krugo.ini.tmp-ZZZZZZ"};
    const auto plant = [](const QString& folder, const QStringList& names) {
        for (const QString& name : names) {
            QFile file(folder + '/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    };
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    struct TWay {
        const char* What;
        void (*Run)(const QString& path);
    };
    const std::array ways{
        TWay{"a write", [](const QString& path) { TIniFile(path).WriteInteger("Font", "A", 2); }},
        TWay{"the start", [](const QString& path) { RemoveStaleTemporaryFiles(path); }},
    };
    ASSERT_TRUE(QDir(FDir.path()).mkdir("kept"));
    const QString target = FDir.filePath("kept");
    for (const bool linked : {false, true}) {
        for (const TWay& way : ways) {
            SCOPED_TRACE(std::string(way.What) + (linked ? " through a link" : ""));
            for (const QString& folder : {FDir.path(), target}) {
                for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                    ASSERT_TRUE(QFile::remove(folder + '/' + name));
                }
            }
            if (linked) {
                ASSERT_TRUE(QFile::link("kept/krugo.ini", Path()));
            }
            const QString folder = linked ? target : FDir.path();
            plant(folder, kept + stale);
            {
                QFile lock(folder + "/.krugo.ini.lock");
                ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            }
            way.Run(Path());
            const QStringList written = QFileInfo::exists(folder + "/krugo.ini") ? QStringList{"krugo.ini"}
                                                                                 : QStringList{};
            EXPECT_EQ(sorted(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)),
                      sorted(kept + QStringList{".krugo.ini.lock"} + written));
        }
    }

    // While a writer holds the lock, its temporary file is not stale.
    plant(target, stale);
    QFile lock(target + "/.krugo.ini.lock");
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_EQ(flock(lock.handle(), LOCK_EX), 0);
    RemoveStaleTemporaryFiles(Path());
    EXPECT_TRUE(QFileInfo::exists(target + "/.krugo.ini.tmp-a1B2c3"));
}

// Writes placed by the profile rules: (file before, write, file after).
TEST_F(IniFileTest, WritesReplaceInPlaceAndAppendAtTheEndOfTheSection)
{
    struct Case {
        std::string_view before; // "(missing)": no file
        const char* section;
        const char* key;
        const char* value;
        std::string_view after;
    };
    const std::array cases{
        Case{"(missing)", "Font", "A", "1", "[Font]\r\nA=1\r\n"},
        Case{"", "Font", "A", "1", "[Font]\r\nA=1\r\n"},
        // Every other byte stays: comments, unknown keys, blank lines, LF ends.
        Case{"; note\n[Font]\nA=1\nX = y\n\n[Fon]\nC=3", "Font", "A", "9", "; note\n[Font]\nA=9\nX = y\n\n[Fon]\nC=3"},
        Case{"[Font]\r\nA=1\r\n\r\n[Fon]\r\nC=3\r\n", "Font", "B", "2", "[Font]\r\nA=1\r\nB=2\r\n\r\n[Fon]\r\nC=3\r\n"},
        Case{"[Font]\r\nA=1\r\njunk\r\n[Fon]\r\n", "Font", "B", "2", "[Font]\r\nA=1\r\nB=2\r\njunk\r\n[Fon]\r\n"},
        Case{"[Font]\r\nA=1", "Fon", "C", "3", "[Font]\r\nA=1\r\n[Fon]\r\nC=3\r\n"},
        Case{"[Font]\r\nA=1", "Font", "B", "2", "[Font]\r\nA=1\r\nB=2\r\n"},
        Case{"[Font]", "Font", "A", "1", "[Font]\r\nA=1\r\n"},
        Case{"[Font]\r\n\r\n[Fon]\r\n", "Font", "A", "1", "[Font]\r\nA=1\r\n\r\n[Fon]\r\n"},
        Case{"[Font]\rA=1\r", "Font", "B", "2", "[Font]\rA=1\rB=2\r\n"},
        Case{"[Font\r\nA=1\r\n", "Font", "B", "2", "[Font\r\nA=1\r\nB=2\r\n"},
        // The key keeps its spelling and the blanks before "=".
        Case{"[font]\r\ngod_color = 5 \r\n", "Font", "God_color", "7", "[font]\r\ngod_color =7\r\n"},
        Case{"[Font]\r\nA=\"x\"", "Font", "A", "", "[Font]\r\nA="},
        // The first occurrence is replaced; a new key joins the first section.
        Case{"[Font]\r\nA=1\r\n[X]\r\n[Font]\r\nA=2\r\nB=3\r\n", "Font", "B", "4",
             "[Font]\r\nA=1\r\n[X]\r\n[Font]\r\nA=2\r\nB=4\r\n"},
        Case{"[Font]\r\nA=1\r\n[X]\r\n[Font]\r\nA=2\r\nB=3\r\n", "Font", "A", "5",
             "[Font]\r\nA=5\r\n[X]\r\n[Font]\r\nA=2\r\nB=3\r\n"},
        Case{"[Font]\r\nA=1\r\n[X]\r\n[Font]\r\nA=2\r\n", "Font", "C", "6",
             "[Font]\r\nA=1\r\nC=6\r\n[X]\r\n[Font]\r\nA=2\r\n"},
        // Keys before any section are not the section's.
        Case{"A=1\r\n", "Font", "A", "2", "A=1\r\n[Font]\r\nA=2\r\n"},
        Case{"[Font]\r\n;A=1\r\n", "Font", "A", "2", "[Font]\r\nA=2\r\n;A=1\r\n"},
        // A line break in a value would split the line.
        Case{"", "Fon", "Path", "a\r\nb\rc\nd", "[Fon]\r\nPath=a??b?c?d\r\n"},
        Case{"", "Fon", "Яркость", "0", "[Fon]\r\n\xDF\xF0\xEA\xEE\xF1\xF2\xFC=0\r\n"},
        Case{"", "Точка_мал", "3 , 1", "65536", "[\xD2\xEE\xF7\xEA\xE0_\xEC\xE0\xEB]\r\n3 , 1=65536\r\n"},
        Case{"", "Fon", "Path", "/home/я/日本.jpg", "[Fon]\r\nPath=/home/\xFF/??.jpg\r\n"},
        Case{"[Font]\r\nA=x\0y\r\n"sv, "Font", "B", "1", "[Font]\r\nA=x\0y\r\nB=1\r\n"sv},
    };
    for (const Case& c : cases) {
        QFile::remove(Path());
        if (c.before != "(missing)")
            Put(Bytes(c.before));
        {
            TIniFile ini(Path());
            ini.WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        }
        EXPECT_EQ(Contents(), Bytes(c.after)) << '"' << std::string(c.before) << "\" " << c.key << '=' << c.value;
        EXPECT_EQ(FolderEntries(), QStringList({".krugo.ini.lock", "krugo.ini"}));
    }
}

TEST_F(IniFileTest, WrittenValuesReadBack)
{
    TIniFile ini(Path());
    ini.WriteInteger("Position", "Left", -2147483647 - 1);
    ini.WriteInteger("Position", "Top", 200);
    ini.WriteBool("Fon", "Radio_1", true);
    ini.WriteBool("Fon", "Radio_2", false);
    ini.WriteString("Fon", "Path", "/home/пользователь/фон.jpg");
    ini.WriteInteger("fon", "ЯРКОСТЬ", -255);
    // The burst's reads see its writes; the file is written once, at its end.
    EXPECT_EQ(ini.ReadInteger("Position", "Top", 0), 200);
    EXPECT_EQ(Contents(), "(missing)");
    ini.UpdateFile();
    EXPECT_EQ(Contents(),
              QByteArray("[Position]\r\nLeft=-2147483648\r\nTop=200\r\n[Fon]\r\nRadio_1=1\r\nRadio_2=0\r\n"
                         "Path=/home/\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xE5\xEB\xFC/\xF4\xEE\xED.jpg\r\n"
                         "\xDF\xD0\xCA\xCE\xD1\xD2\xDC=-255\r\n"));
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 0), -2147483647 - 1);
    EXPECT_TRUE(ini.ReadBool("Fon", "Radio_1", false));
    EXPECT_FALSE(ini.ReadBool("Fon", "Radio_2", true));
    EXPECT_EQ(ini.ReadString("Fon", "Path", ""), "/home/пользователь/фон.jpg");
    EXPECT_EQ(ini.ReadInteger("Fon", "Яркость", 0), -255);

    // Also in a section that no burst uses, after reads of the file.
    TIniFile again(Path());
    EXPECT_EQ(again.ReadInteger("Position", "Top", 0), 200);
    again.WriteInteger("Notes", "A", 1);
    EXPECT_EQ(again.ReadInteger("Notes", "A", 0), 1);
}

TEST_F(IniFileTest, FirstWriteCreatesTheFolders)
{
    const QString path = FDir.filePath("config/krugo/krugo.ini");
    {
        TIniFile ini(path);
        ini.WriteInteger("Position", "Left", 100);
    }
    EXPECT_EQ(TIniFile(path).ReadInteger("Position", "Left", 0), 100);
    EXPECT_EQ(QFileInfo(FDir.filePath("config/krugo")).permissions() & QFileDevice::ReadOther, 0);
}

TEST_F(IniFileTest, ReplacingKeepsTheModeAndASymbolicLink)
{
    const QString real = FDir.filePath("kept/real.ini");
    ASSERT_TRUE(QDir(FDir.path()).mkdir("kept"));
    {
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Font]\r\nA=1\r\n");
    }
    ASSERT_EQ(chmod(QFile::encodeName(real).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(real, Path()));
    {
        TIniFile ini(Path());
        ini.WriteInteger("Font", "A", 2);
    }
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    EXPECT_EQ(Contents(), QByteArray("[Font]\r\nA=2\r\n"));
    struct stat st { };
    ASSERT_EQ(stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A hard link cannot stay one when the file is replaced whole: the settings
// path gets the new text, and the other name keeps the old one, whole.
TEST_F(IniFileTest, AHardLinkKeepsTheOldTextUnderItsOtherName)
{
    Put("[Font]\r\nA=1\r\n");
    const QString other = FDir.filePath("other.ini");
    ASSERT_EQ(link(QFile::encodeName(Path()).constData(), QFile::encodeName(other).constData()), 0);
    {
        TIniFile ini(Path());
        ini.WriteInteger("Font", "A", 2);
    }
    EXPECT_EQ(Contents(), QByteArray("[Font]\r\nA=2\r\n"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Font]\r\nA=1\r\n"));
}

TEST_F(IniFileTest, AWriteThatCannotBeMadeNamesTheFile)
{
    // Tests run as root, for whom permissions refuse nothing: a folder that
    // cannot be made is one whose parent is a file.
    Put("not a folder");
    const QString path = Path() + "/krugo/krugo.ini";
    TIniFile ini(path);
    try {
        ini.WriteString("Font", "God_color", "1");
        FAIL() << "the write went through";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path.toStdString());
    }
    EXPECT_EQ(Contents(), "not a folder");
}

// File operations that fail at a chosen point, as a full disk or a broken
// medium would make them.
class TFaultyIo final : public TIniFileIo {
public:
    enum class TFault { None, WriteHalfWay, Rename, Sync };
    TFault Fault = TFault::None;
    int Syncs = 0;

    bool Write(int fd, const char* data, std::size_t size) override
    {
        if (Fault != TFault::WriteHalfWay)
            return TIniFileIo::Write(fd, data, size);
        TIniFileIo::Write(fd, data, size / 2);
        errno = ENOSPC;
        return false;
    }
    bool Rename(const char* from, const char* to) override
    {
        if (Fault != TFault::Rename)
            return TIniFileIo::Rename(from, to);
        errno = EIO;
        return false;
    }
    bool Sync(int fd) override
    {
        ++Syncs;
        if (Fault != TFault::Sync)
            return TIniFileIo::Sync(fd);
        errno = EIO;
        return false;
    }
};

TEST_F(IniFileTest, ARefusedBurstLeavesTheFileAsItWas)
{
    for (const auto fault : {TFaultyIo::TFault::WriteHalfWay, TFaultyIo::TFault::Sync, TFaultyIo::TFault::Rename}) {
        Put("; by hand\r\n[Font]\r\nGod_color=1\r\n");
        TFaultyIo io;
        io.Fault = fault;
        TIniFile ini(Path(), io);
        ini.WriteInteger("Font", "God_color", 2);
        ini.WriteInteger("Font", "Mes_color", 3);
        try {
            ini.UpdateFile();
            FAIL() << "the write went through";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), "Unable to write to " + Path().toStdString());
        }
        // Nothing of the refused burst is written later, at the release either.
        io.Fault = TFaultyIo::TFault::None;
        ini.UpdateFile();
        EXPECT_EQ(Contents(), QByteArray("; by hand\r\n[Font]\r\nGod_color=1\r\n"));
        EXPECT_EQ(FolderEntries(), QStringList({".krugo.ini.lock", "krugo.ini"}));
    }
}

TEST_F(IniFileTest, ReleaseMakesTheWritesDurable)
{
    TFaultyIo io;
    {
        const TIniFile reader(Path(), io);
        reader.ReadString("Font", "A", "");
    }
    EXPECT_EQ(io.Syncs, 0);
    {
        TIniFile ini(Path(), io);
        ini.WriteInteger("Font", "A", 1);
        ini.WriteInteger("Font", "B", 2);
        EXPECT_EQ(io.Syncs, 0);
    }
    // The file and its folder, once, at release.
    EXPECT_EQ(io.Syncs, 2);

    // The new text is on the disk before it replaces the old one.
    io.Fault = TFaultyIo::TFault::Sync;
    TIniFile ini(Path(), io);
    ini.WriteInteger("Font", "A", 3);
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    EXPECT_EQ(Contents(), QByteArray("[Font]\r\nA=1\r\nB=2\r\n"));
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey)
{
    // Each writer opens its own lock, as a second running copy would.
    constexpr int Writers = 4;
    constexpr int KeysEach = 40;
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w)
        writers.emplace_back([this, w] {
            TIniFile ini(Path());
            for (int k = 0; k < KeysEach; ++k)
                ini.WriteInteger(w % 2 ? "Font" : "Fon", QString("K%1_%2").arg(w).arg(k), k);
        });
    for (std::thread& writer : writers)
        writer.join();
    const TIniFile ini(Path());
    for (int w = 0; w < Writers; ++w)
        for (int k = 0; k < KeysEach; ++k)
            EXPECT_EQ(ini.ReadInteger(w % 2 ? "Font" : "Fon", QString("K%1_%2").arg(w).arg(k), -1), k);
}

TEST_F(IniFileTest, AWriterWaitsForTheLockAndThenGivesUp)
{
    Put("[Font]\r\nA=1\r\n");
    QFile lockFile(FDir.filePath(".krugo.ini.lock"));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_EQ(flock(lockFile.handle(), LOCK_EX), 0);
    TIniFile ini(Path());
    EXPECT_THROW(ini.WriteInteger("Font", "A", 2), EIniFileException);
    EXPECT_EQ(Contents(), QByteArray("[Font]\r\nA=1\r\n"));
    // Reading needs no lock.
    EXPECT_EQ(ini.ReadInteger("Font", "A", 0), 1);
}

// A file up to the size a write makes is read whole, however its lines
// run; a larger one is no settings file of ours: it reads as a missing one,
// and a write is refused, touching nothing.
TEST_F(IniFileTest, AFileLargerThanAWriteMakesReadsAsMissing)
{
    // A megabyte-long value, then a long section of near misses, the key on
    // the very last line, which has no line break.
    QByteArray block;
    while (block.size() < 1024 * 1024)
        block += "God_colour=" + QByteArray(80, '1') + "\r\nGod_color x=" + QByteArray(80, '2') + "\r\n  god_colo"
            + QByteArray(80, '3') + "\n\r";
    const auto put = [&](int blocks) {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Font]\r\n");
        file.write("Path=" + QByteArray(1024 * 1024, 'p') + "\r\n");
        for (int i = 0; i < blocks; ++i)
            file.write(block);
        file.write("God_color=255");
    };
    put(60);
    ASSERT_LT(QFileInfo(Path()).size(), TIniFile::MaxRewriteSize);
    {
        TIniFile ini(Path());
        EXPECT_EQ(ini.ReadInteger("Font", "God_color", 0), 255);
        EXPECT_EQ(ini.ReadInteger("Font", "Mes_color", 7), 7);
        EXPECT_EQ(ini.ReadString("Font", "Path", "").size(), 2047);
        ini.WriteInteger("Font", "Mes_color", 1);
        ini.UpdateFile();
    }
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Font", "Mes_color", 7), 1);
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Font", "God_color", 0), 255);

    put(66);
    ASSERT_GT(QFileInfo(Path()).size(), TIniFile::MaxRewriteSize);
    // A sparse gigabyte costs nothing to read either.
    const QString sparse = FDir.filePath("sparse.ini");
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Font]\r\nGod_color=255\r\n");
        ASSERT_TRUE(file.resize(qint64{1} << 30));
    }
    for (const QString& path : {Path(), sparse}) {
        SCOPED_TRACE(path.toStdString());
        const qint64 size = QFileInfo(path).size();
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("Font", "God_color", 0), 0);
        EXPECT_THROW(ini.WriteInteger("Font", "Mes_color", 1), EIniFileException);
        EXPECT_EQ(QFileInfo(path).size(), size);
    }
    EXPECT_EQ(FolderEntries(), QStringList({".krugo.ini.lock", ".sparse.ini.lock", "krugo.ini", "sparse.ini"}));
}

}
