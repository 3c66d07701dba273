/*
 * Pins which keys each burst of settings touches, in what order and with which defaults, and the
 * exact bytes that a first run leaves in the settings file. Helpers turn the steps from BurstSteps
 * into "Section/Key" lists, which are compared with lists spelled out by hand. Pixels are held
 * apart from the other keys, because their values come from the two dot tables and not from the
 * step itself. The reading bursts run against a path without a file; the writing ones go through
 * WriteBurst in the order of a session, OK first and then the close, onto one file.
 */
#include "settings_store/SettingsKeys.h"

#include "settings_store/BurstWriter.h"
#include "settings_store/Cp1251.h"
#include "settings_store/TIniFile.h"
#include "tests/settings_store/Printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <array>

namespace {

// The dot patterns the clock window starts with, row by row.
constexpr std::int32_t B = 65536, C = 16776960, L = 16738922, S = 12632256;
// Indexed [Y][X], while the keys name x first: "1 , 2" is SmallDot[2][1], which is C, 16776960.
constexpr std::array<std::array<std::int32_t, SmallDotSize>, SmallDotSize> SmallDot{{
    {B, B, B, B, B},
    {B, L, C, L, B},
    {B, C, C, C, B},
    {B, L, C, L, B},
    {B, B, B, B, B},
}};
constexpr std::array<std::array<std::int32_t, LargeDotSize>, LargeDotSize> LargeDot{{
    {B, B, B, B, B, B, B},
    {B, B, S, C, S, B, B},
    {B, S, C, C, C, S, B},
    {B, C, C, C, C, C, B},
    {B, S, C, C, C, S, B},
    {B, B, S, C, S, B, B},
    {B, B, B, B, B, B, B},
}};

// Needs a pixel step: any Id other than SmallDotPixel is looked up in LargeDot, so both callers
// test IsPixel first. X and Y must lie inside the table, as operator[] does not check them.
std::int32_t BuiltInPixel(const TBurstStep& step)
{
    return step.Id == TSettingId::SmallDotPixel ? SmallDot[step.Y][step.X] : LargeDot[step.Y][step.X];
}

bool IsPixel(const TBurstStep& step)
{
    return step.Id == TSettingId::SmallDotPixel || step.Id == TSettingId::LargeDotPixel;
}

// The burst as "Section/Key" items, pixels left out.
QStringList NamedKeys(TBurst burst, TValueForm* onlyForm = nullptr)
{
    // The order of the steps is kept and repeats stay, so a key that a burst touches twice is
    // listed twice. A null onlyForm lets every form through.
    QStringList keys;
    for (const TBurstStep& step : BurstSteps(burst))
        if (!IsPixel(step) && (!onlyForm || step.Form == *onlyForm))
            keys << step.Section + '/' + step.Key;
    return keys;
}

// Takes the steps that NamedKeys leaves out whatever its filter, so the two lists together account
// for the whole burst.
QStringList Pixels(TBurst burst)
{
    QStringList keys;
    for (const TBurstStep& step : BurstSteps(burst))
        if (IsPixel(step))
            keys << step.Section + '/' + step.Key;
    return keys;
}

// The small pattern comes before the large one, and y runs fastest within each: "0 , 0", "0 , 1"
// up to "0 , 4", then "1 , 0". That is column by column, across the rows in which the tables are
// laid out.
QStringList PatternKeys()
{
    QStringList keys;
    for (int x = 0; x < SmallDotSize; ++x)
        for (int y = 0; y < SmallDotSize; ++y)
            keys << QString("Точка_мал/%1 , %2").arg(x).arg(y);
    for (int x = 0; x < LargeDotSize; ++x)
        for (int y = 0; y < LargeDotSize; ++y)
            keys << QString("Точка_бол/%1 , %2").arg(x).arg(y);
    return keys;
}

const QStringList StyleFlags{"Font/Check_g1", "Font/Check_g2", "Font/Check_g3", "Font/Check_g4",
                             "Font/Check_k1", "Font/Check_k2", "Font/Check_k3", "Font/Check_k4",
                             "Font/Check_h1", "Font/Check_h2", "Font/Check_h3", "Font/Check_h4"};

TEST(SettingsKeys, PixelKeys)
{
    // The blanks on both sides of the comma are part of the key: by the profile rules "0 ,0" does
    // not match "0 , 0".
    EXPECT_EQ(PixelKey(3, 1), "3 , 1");
    EXPECT_EQ(PixelKey(0, 6), "0 , 6");
}

TEST(SettingsKeys, BurstsTouchTheirKeysInOrder)
{
    EXPECT_EQ(NamedKeys(TBurst::ClockCreation),
              QStringList({"Font/God_color", "Font/Mes_color", "Font/Day_Color", "Font/Chis_Color", "Position/Left",
                           "Position/Top", "Position/AlphaBlend"}));
    EXPECT_EQ(Pixels(TBurst::ClockCreation), PatternKeys());

    TValueForm boolean = TValueForm::Boolean;
    TValueForm text = TValueForm::Text;
    TValueForm integer = TValueForm::Integer;
    // The style flags come twice because the burst reads each in two forms, first as a Boolean and
    // then as text. The filtered lists below tell the two passes apart.
    EXPECT_EQ(NamedKeys(TBurst::DialogCreation),
              QStringList({"Fon/Radio_1", "Fon/Radio_2", "Fon/Radio_3"}) + StyleFlags + StyleFlags
                  + QStringList({"Fon/Path", "Fon/Nomer", "Fon/Яркость", "Fon/Контраст", "Fon/Насыщенность"}));
    EXPECT_EQ(NamedKeys(TBurst::DialogCreation, &boolean),
              QStringList({"Fon/Radio_1", "Fon/Radio_2", "Fon/Radio_3"}) + StyleFlags);
    EXPECT_EQ(NamedKeys(TBurst::DialogCreation, &text), StyleFlags + QStringList({"Fon/Path"}));
    EXPECT_EQ(NamedKeys(TBurst::DialogCreation, &integer),
              QStringList({"Fon/Nomer", "Fon/Яркость", "Fon/Контраст", "Fon/Насыщенность"}));
    EXPECT_TRUE(Pixels(TBurst::DialogCreation).isEmpty());

    // OK's order shows in the file it writes (FirstRunWritesTheExpectedFile).
    EXPECT_EQ(NamedKeys(TBurst::ClockClose), QStringList({"Position/Left", "Position/Top"}));
}

// Every reading of the two reading bursts on a missing file gives the
// defaults the program starts with.
TEST(SettingsKeys, DefaultsWithoutAFile)
{
    // Nothing is ever created in this fresh folder, so each read has to fall back on the default
    // passed to it.
    QTemporaryDir dir;
    const TIniFile ini(dir.filePath("krugo.ini"));
    QStringList read;
    for (const TBurst burst : {TBurst::ClockCreation, TBurst::DialogCreation})
        for (const TBurstStep& step : BurstSteps(burst)) {
            // The fallback of a pixel comes from the tables and must come back unchanged; skipping
            // the rest keeps the pixels out of the text compared at the end.
            if (IsPixel(step)) {
                EXPECT_EQ(ini.ReadInteger(step.Section, step.Key, BuiltInPixel(step)), BuiltInPixel(step));
                continue;
            }
            switch (step.Form) {
            case TValueForm::Boolean:
                read << step.Key + '=' + (ini.ReadBool(step.Section, step.Key, step.Default != 0) ? "true" : "false");
                break;
            case TValueForm::Text:
                // The quotation marks make an empty Path visible and tell the text "0" from the
                // number 0.
                read << step.Key + "=\"" + ini.ReadString(step.Section, step.Key, step.TextDefault) + '"';
                break;
            case TValueForm::Integer:
            case TValueForm::Colour:
                read << step.Key + '=' + QString::number(ini.ReadInteger(step.Section, step.Key, step.Default));
                break;
            }
        }
    // Mes_color is 1676960, a different number from the 16776960 of the other three colours.
    EXPECT_EQ(read.join(' '),
              "God_color=16776960 Mes_color=1676960 Day_Color=16776960 Chis_Color=16776960 Left=0 Top=0 "
              "AlphaBlend=255 Radio_1=true Radio_2=false Radio_3=false "
              "Check_g1=false Check_g2=false Check_g3=false Check_g4=false "
              "Check_k1=false Check_k2=false Check_k3=false Check_k4=false "
              "Check_h1=false Check_h2=false Check_h3=false Check_h4=false "
              "Check_g1=\"0\" Check_g2=\"0\" Check_g3=\"0\" Check_g4=\"0\" "
              "Check_k1=\"0\" Check_k2=\"0\" Check_k3=\"0\" Check_k4=\"0\" "
              "Check_h1=\"0\" Check_h2=\"0\" Check_h3=\"0\" Check_h4=\"0\" "
              "Path=\"\" Nomer=0 Яркость=0 Контраст=0 Насыщенность=0");
}

// A first run: OK pressed with nothing changed, then the clock closed at
// left 100, top 200.
TEST(SettingsKeys, FirstRunWritesTheExpectedFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("krugo.ini");
    // Stands for a dialog left as it opened: the tables supply the pixels, and each other step
    // gives back its own default, from TextDefault or Default according to its form.
    WriteBurst(TBurst::DialogOk, path, [](const TBurstStep& step) -> TBurstValue {
        if (IsPixel(step))
            return BuiltInPixel(step);
        if (step.Form == TValueForm::Text)
            return step.TextDefault;
        return step.Default;
    });
    // This burst has just the steps Left and Top, so whatever is not Left gets 200. OK has already
    // made [Position], so both keys land after AlphaBlend there and not at the end of the file.
    WriteBurst(TBurst::ClockClose, path,
               [](const TBurstStep& step) -> TBurstValue { return step.Id == TSettingId::Left ? 100 : 200; });

    QString expected = "[Font]\r\n"
                       "God_color=16776960\r\n"
                       "Mes_color=1676960\r\n"
                       "Day_Color=16776960\r\n"
                       "Chis_Color=16776960\r\n"
                       "Check_g1=0\r\nCheck_g2=0\r\nCheck_g3=0\r\nCheck_g4=0\r\n"
                       "Check_k1=0\r\nCheck_k2=0\r\nCheck_k3=0\r\nCheck_k4=0\r\n"
                       "Check_h1=0\r\nCheck_h2=0\r\nCheck_h3=0\r\nCheck_h4=0\r\n"
                       "[Position]\r\n"
                       "AlphaBlend=255\r\n"
                       "Left=100\r\n"
                       "Top=200\r\n"
                       "[Fon]\r\n"
                       "Radio_1=1\r\n"
                       "Radio_2=0\r\n"
                       "Radio_3=0\r\n"
                       "Path=\r\n"
                       "Nomer=0\r\n"
                       "Яркость=0\r\n"
                       "Контраст=0\r\n"
                       "Насыщенность=0\r\n"
                       "[Точка_мал]\r\n"
                       "0 , 0=65536\r\n"
                       "0 , 1=65536\r\n"
                       "0 , 2=65536\r\n"
                       "0 , 3=65536\r\n"
                       "0 , 4=65536\r\n"
                       "1 , 0=65536\r\n"
                       "1 , 1=16738922\r\n"
                       "1 , 2=16776960\r\n"
                       "1 , 3=16738922\r\n"
                       "1 , 4=65536\r\n";
    // Expects a square pattern, since the number of rows bounds x as well as y.
    const auto addPattern = [&](const auto& pattern, int firstColumn) {
        for (int x = firstColumn; x < static_cast<int>(pattern.size()); ++x)
            for (int y = 0; y < static_cast<int>(pattern.size()); ++y)
                expected += QString("%1 , %2=%3\r\n").arg(x).arg(y).arg(pattern[y][x]);
    };
    // Columns 0 and 1 are already in the literal above; starting at 0 would list those ten lines
    // twice.
    addPattern(SmallDot, 2);
    expected += "[Точка_бол]\r\n";
    addPattern(LargeDot, 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Comparing all the bytes also checks the CR LF line ends, the order of the sections and that
    // nothing follows the last pixel.
    EXPECT_EQ(bytes, EncodeCp1251(expected));
    // The Cyrillic names as the code page's bytes.
    EXPECT_TRUE(bytes.contains("\r\n\xDF\xF0\xEA\xEE\xF1\xF2\xFC=0\r\n"));
    // These literals do not pass through EncodeCp1251, unlike the expected text above, so they
    // check the encoding independently of it.
    EXPECT_TRUE(bytes.contains("\r\n[\xD2\xEE\xF7\xEA\xE0_\xE1\xEE\xEB]\r\n0 , 0=65536\r\n"));
    // The settings fuzzer's seed of a first run is this very file.
    QFile seed(KRUGO_SOURCE_DIR "/tests/data/malformed/ini/first-run.ini");
    // A change to the keys, their order or their defaults therefore needs the seed file changed
    // too, byte for byte.
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, seed.readAll());
}

}
