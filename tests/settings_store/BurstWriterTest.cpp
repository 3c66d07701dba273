#include "settings_store/BurstWriter.h"

#include "platform/system/Exceptions.h"
#include "settings_store/Cp1251.h"
#include "tests/settings_store/Printers.h"
#include "tests/settings_store/RefusingIo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>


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
    for (const char* line : {"\r\nRadio_1=1\r\n", "\r\nRadio_2=1\r\n", "\r\nRadio_3=0\r\n", "[Font]\r\nGod_color=255\r\n"})
        EXPECT_TRUE(bytes.contains(line)) << line;
    EXPECT_TRUE(bytes.contains(EncodeCp1251(QStringLiteral("\r\nPath=/home/я/фон 1.jpg\r\n"))));
    EXPECT_TRUE(bytes.contains(EncodeCp1251(QStringLiteral("\r\nЯркость=-255\r\n"))));
}

// A refused write stops the burst at its key: the keys before it stay
// written, no later value is asked for, and the error names the file.
TEST(BurstWriter, ARefusedWriteStopsTheBurstAtItsKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("krugo.ini");
    TRefusingIo io(3);
    QStringList asked;
    try {
        WriteBurst(
            TBurst::DialogOk, path,
            [&](const TBurstStep& step) -> TBurstValue {
                asked << step.Key;
                return step.Default;
            },
            io);
        FAIL() << "the burst went through";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path.toStdString());
    }
    EXPECT_EQ(asked, QStringList({"God_color", "Mes_color", "Day_Color", "Chis_Color"}));
    EXPECT_EQ(Contents(path), "[Font]\r\nGod_color=16776960\r\nMes_color=1676960\r\nDay_Color=16776960\r\n");

    // The close's burst stops at its first key and leaves the file as it was.
    TRefusingIo refusing(0);
    EXPECT_THROW(WriteBurst(TBurst::ClockClose, path, [](const TBurstStep&) -> TBurstValue { return 100; }, refusing),
                 EIniFileException);
    EXPECT_EQ(Contents(path), "[Font]\r\nGod_color=16776960\r\nMes_color=1676960\r\nDay_Color=16776960\r\n");
}

}
