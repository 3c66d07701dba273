#include "settings_store/BurstWriter.h"

#include "platform/system/Exceptions.h"
#include "settings_store/Cp1251.h"
#include "settings_store/TIniFile.h"
#include "tests/settings_store/Printers.h"
#include "tests/settings_store/RefusingIo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>

#include <array>
#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Each form as its value is written: booleans as 1 or 0, whatever number says true.
TEST(BurstWriter, WritesEachValueInItsStepsForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("krugo.ini");
    WriteBurst(TBurst::DialogOk, path, [](const TBurstStep& step) -> TBurstValue {
        switch (step.Id) {
        case TSettingId::Radio1:
            return 7;
        case TSettingId::Radio2:
            return true;
        case TSettingId::Path:
            return QStringLiteral("/home/я/фон 1.jpg");
        case TSettingId::Brightness:
            return -255;
        case TSettingId::GodColor:
            return 0xFF;
        default:
            return step.Form == TValueForm::Text ? TBurstValue(QString()) : TBurstValue(0);
        }
    });
    const QByteArray bytes = Contents(path);
    for (const char* line :
         {"\r\nRadio_1=1\r\n", "\r\nRadio_2=1\r\n", "\r\nRadio_3=0\r\n", "[Font]\r\nGod_color=255\r\n"})
        EXPECT_TRUE(bytes.contains(line)) << line;
    EXPECT_TRUE(bytes.contains(EncodeCp1251(QStringLiteral("\r\nPath=/home/я/фон 1.jpg\r\n"))));
    EXPECT_TRUE(bytes.contains(EncodeCp1251(QStringLiteral("\r\nЯркость=-255\r\n"))));
}

// A refused burst leaves the file as it was and names it. A refusal of the
// replacement comes at the end; a file that cannot be written at all is
// refused at the first key, and no later value is asked for.
TEST(BurstWriter, ARefusedBurstLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("krugo.ini");
    const QByteArray before = "[Position]\r\nLeft=1\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    const auto valueOf = [](QStringList& asked) {
        return [&asked](const TBurstStep& step) -> TBurstValue {
            asked << step.Key;
            return step.Form == TValueForm::Text ? TBurstValue(QString()) : TBurstValue(step.Default);
        };
    };
    QStringList asked;
    TRefusingIo io(0);
    try {
        WriteBurst(TBurst::DialogOk, path, valueOf(asked), io);
        FAIL() << "the burst went through";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path.toStdString());
    }
    EXPECT_EQ(asked.size(), static_cast<qsizetype>(BurstSteps(TBurst::DialogOk).size()));
    EXPECT_EQ(Contents(path), before);

    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    asked.clear();
    EXPECT_THROW(WriteBurst(TBurst::ClockClose, path, valueOf(asked)), EIniFileException);
    EXPECT_EQ(asked, QStringList({"Left"}));
    EXPECT_EQ(Contents(path), before);
}

// Counts what replacing the file costs.
class TCountingIo final : public TIniFileIo {
public:
    bool Write(int fd, const char* data, std::size_t size) override
    {
        Written += size;
        return TIniFileIo::Write(fd, data, size);
    }
    bool Rename(const char* from, const char* to) override
    {
        ++Renames;
        return TIniFileIo::Rename(from, to);
    }
    std::size_t Written = 0;
    int Renames = 0;
};

TBurstValue NewValue(const TBurstStep& step)
{
    return step.Form == TValueForm::Text ? TBurstValue(QStringLiteral("/new/picture.jpg")) : TBurstValue(1);
}

// OK on a large file writes it once, not once for each of its keys.
TEST(BurstWriter, ABurstWritesTheFileOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("krugo.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Font]\r\nGod_color=1\r\n[Notes]\r\n");
        const QByteArray line = "Line=" + QByteArray(90, 'x') + "\r\n";
        for (int i = 0; i < 50 * 1024 * 1024 / line.size(); ++i)
            file.write(line);
    }
    const qint64 before = QFileInfo(path).size();
    TCountingIo io;
    WriteBurst(TBurst::DialogOk, path, NewValue, io);
    EXPECT_EQ(io.Renames, 1);
    const qint64 after = QFileInfo(path).size();
    EXPECT_GT(after, before);
    EXPECT_EQ(io.Written, static_cast<std::size_t>(after));
}

// Replacing the file, killed at one chosen moment: the process ends there
// as a SIGKILL would end it, with nothing flushed or cleaned up after.
enum class TKillAt { FirstWrite, HalfWritten, BeforeSync, BeforeRename, AfterRename, AfterFolderSync };

class TKillingIo final : public TIniFileIo {
public:
    explicit TKillingIo(TKillAt at) : FAt(at) { }
    bool Write(int fd, const char* data, std::size_t size) override
    {
        KillAt(TKillAt::FirstWrite);
        if (FAt == TKillAt::HalfWritten) {
            TIniFileIo::Write(fd, data, size / 2);
            KillAt(TKillAt::HalfWritten);
        }
        return TIniFileIo::Write(fd, data, size);
    }
    bool Sync(int fd) override
    {
        KillAt(FRenamed ? TKillAt::AfterRename : TKillAt::BeforeSync);
        const bool synced = TIniFileIo::Sync(fd);
        if (FRenamed)
            KillAt(TKillAt::AfterFolderSync);
        return synced;
    }
    bool Rename(const char* from, const char* to) override
    {
        KillAt(TKillAt::BeforeRename);
        FRenamed = TIniFileIo::Rename(from, to);
        return FRenamed;
    }

private:
    void KillAt(TKillAt at) const
    {
        if (at == FAt)
            std::raise(SIGKILL);
    }
    TKillAt FAt;
    bool FRenamed = false;
};

// A burst killed at any step of replacing the file leaves the old file or
// the new one, never a mix: the old one up to the rename, the new one after.
TEST(BurstWriter, AKilledBurstLeavesTheOldFileOrTheNew)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("krugo.ini");
    const auto oldValue = [](const TBurstStep& step) -> TBurstValue {
        return step.Form == TValueForm::Text ? TBurstValue(QStringLiteral("/old.jpg")) : TBurstValue(0);
    };
    WriteBurst(TBurst::DialogOk, path, NewValue);
    const QByteArray newFile = Contents(path);
    WriteBurst(TBurst::DialogOk, path, oldValue);
    const QByteArray oldFile = Contents(path);
    ASSERT_NE(oldFile, newFile);

    struct TCase {
        TKillAt At;
        bool New;
    };
    for (const TCase& c : std::array<TCase, 6>{{{TKillAt::FirstWrite, false},
                                                {TKillAt::HalfWritten, false},
                                                {TKillAt::BeforeSync, false},
                                                {TKillAt::BeforeRename, false},
                                                {TKillAt::AfterRename, true},
                                                {TKillAt::AfterFolderSync, true}}}) {
        SCOPED_TRACE(static_cast<int>(c.At));
        WriteBurst(TBurst::DialogOk, path, oldValue);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TKillingIo io(c.At);
            WriteBurst(TBurst::DialogOk, path, NewValue, io);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Killed where it was told, not run to the end.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(Contents(path), c.New ? newFile : oldFile);
    }
}

// The bytes a burst leaves are those that writing its keys one at a time,
// each through an object of its own (each replacing the file), leaves: on
// a first run and on files edited by hand.
TEST(BurstWriter, ABurstLeavesTheBytesOfKeyByKeyWrites)
{
    const std::array<QByteArray, 5> starts{
        QByteArray(),
        "; by hand\n[Fon]\nPath = \"x\"\nRadio_1=0\n\n[font]\ngod_color=5\n",
        "[Font]\r\nGod_color=1\r\n[Position]\r\nLeft=7\r\n[Font]\r\nMes_color=2\r\njunk\r\n[\xD2\xEE\xF7\xEA\xE0_\xEC\xE0\xEB]\r\n0 , 0=1",
        "Left=1\r\n[Position]\r\rAlphaBlend=3\r[Fon]",
        "[Fon]\r\nPath=a\0b\r\n",
    };
    // Thrown away: no need to wait for the disk.
    class TNoSyncIo final : public TIniFileIo {
        bool Sync(int) override { return true; }
    } io;
    QTemporaryDir dir;
    const QString burst = dir.filePath("burst.ini");
    const QString single = dir.filePath("single.ini");
    for (const QByteArray& start : starts) {
        for (const QString& path : {burst, single}) {
            QFile::remove(path);
            if (!start.isNull()) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(start);
            }
        }
        WriteBurst(TBurst::DialogOk, burst, NewValue, io);
        for (const TBurstStep& step : BurstSteps(TBurst::DialogOk)) {
            TIniFile ini(single, io);
            if (step.Form == TValueForm::Text)
                ini.WriteString(step.Section, step.Key, std::get<QString>(NewValue(step)));
            else
                ini.WriteInteger(step.Section, step.Key, std::get<std::int32_t>(NewValue(step)));
        }
        EXPECT_EQ(Contents(burst), Contents(single)) << start.toStdString();
    }
}

}
