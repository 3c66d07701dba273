#pragma once
// The sections and keys of the settings file, the form and default of each,
// and the order in which each of the four bursts reads or writes them. The
// code that performs a burst walks its steps and acts on each by its id:
//
//     TIniFile ini(SettingsFilePath());
//     for (const TBurstStep& step : BurstSteps(TBurst::ClockCreation))
//         switch (step.Id) {
//         case TSettingId::GodColor:
//             god->Font->Color = ini.ReadInteger(step.Section, step.Key, step.Default);
//             break;
//         ...
//         }
#include <QString>

#include <cstdint>
#include <vector>

inline constexpr char SectionFont[] = "Font";
inline constexpr char SectionPosition[] = "Position";
inline constexpr char SectionFon[] = "Fon";
inline constexpr char SectionSmallDot[] = "Точка_мал";
inline constexpr char SectionLargeDot[] = "Точка_бол";

// The dot patterns are square: 5 × 5 and 7 × 7 pixels.
inline constexpr int SmallDotSize = 5;
inline constexpr int LargeDotSize = 7;

// The key of the pattern pixel in column x, row y: "x , y", as "3 , 1".
QString PixelKey(int x, int y);

enum class TValueForm {
    Integer, // decimal
    Colour,  // 0x00BBGGRR, written as a decimal integer
    Boolean, // "1" or "0"
    Text,    // as is
};

enum class TSettingId {
    GodColor,
    MesColor,
    DayColor,
    ChisColor,
    // Style flags: g bold, k italic, h underline; rows 1 day number, 2 year,
    // 3 month, 4 weekday.
    CheckG1,
    CheckG2,
    CheckG3,
    CheckG4,
    CheckK1,
    CheckK2,
    CheckK3,
    CheckK4,
    CheckH1,
    CheckH2,
    CheckH3,
    CheckH4,
    Left,
    Top,
    AlphaBlend,
    Radio1,
    Radio2,
    Radio3,
    Path,
    Nomer,
    Brightness, // "Яркость"
    Contrast,   // "Контраст"
    Saturation, // "Насыщенность"
    // The pixels of the small and large dot patterns; the key is PixelKey.
    SmallDotPixel,
    LargeDotPixel,
};

struct TSettingKey {
    TSettingId Id;
    const char* Section; // UTF-8
    const char* Name;    // UTF-8; empty for the pixel keys
    TValueForm Form;
    std::int32_t Default;    // Integer and Colour; 0 or 1 for Boolean; none for pixels
    const char* TextDefault; // Text; for the style flags, their reading as text ("0")
};

const TSettingKey& SettingKey(TSettingId id);

enum class TBurst {
    ClockCreation,  // reads: label colours, position, alpha, both dot patterns
    DialogCreation, // reads: background, adjustments, style flags
    DialogOk,       // writes everything but the position
    ClockClose,     // writes the position
};

// One read or write of a burst.
struct TBurstStep {
    TSettingId Id;
    QString Section;
    QString Key;
    // How this step reads or writes the key: the dialog's creation reads each
    // style flag twice, once as Boolean and once as Text.
    TValueForm Form;
    // The default of a reading, by form. A pixel's reading takes the pixel's
    // current colour as its default instead, so a missing key leaves it as is.
    std::int32_t Default;
    QString TextDefault;
    // The pixel of a SmallDotPixel or LargeDotPixel step.
    int X = 0;
    int Y = 0;
};

// The steps of a burst, in the order they are performed. Pixels come column
// by column: "0 , 0", "0 , 1" … "0 , 4", "1 , 0" ….
const std::vector<TBurstStep>& BurstSteps(TBurst burst);
