/*
 * Holds one fixed table of settings, giving each its section, key name, form and defaults, and
 * expands it into the ordered step lists that the four bursts walk. A lookup by id indexes the
 * table directly, so the row order must match the enum, which is checked at compile time. A small
 * builder turns ids into steps, copying section, name and defaults from the table, and generates
 * one step per pixel for the dot patterns. The finished lists are built once and handed out by
 * reference.
 */
#include "settings_store/SettingsKeys.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

using enum TSettingId;
using enum TValueForm;

// 0xFFFF00 in the 0x00BBGGRR layout: blue 255, green 255, red 0.
constexpr std::int32_t Aqua = 16776960;

// A row's position is its id's numeric value: GodColor is row 0, Left row 16, LargeDotPixel row
// 28. A new setting needs its row at the same place as its enumerator.
constexpr std::array Keys{
    TSettingKey{GodColor, SectionFont, "God_color", Colour, Aqua, ""},
    // Not aqua: red 160, green 150, blue 25.
    TSettingKey{MesColor, SectionFont, "Mes_color", Colour, 1676960, ""},
    TSettingKey{DayColor, SectionFont, "Day_Color", Colour, Aqua, ""},
    TSettingKey{ChisColor, SectionFont, "Chis_Color", Colour, Aqua, ""},
    TSettingKey{CheckG1, SectionFont, "Check_g1", Boolean, 0, "0"},
    TSettingKey{CheckG2, SectionFont, "Check_g2", Boolean, 0, "0"},
    TSettingKey{CheckG3, SectionFont, "Check_g3", Boolean, 0, "0"},
    TSettingKey{CheckG4, SectionFont, "Check_g4", Boolean, 0, "0"},
    TSettingKey{CheckK1, SectionFont, "Check_k1", Boolean, 0, "0"},
    TSettingKey{CheckK2, SectionFont, "Check_k2", Boolean, 0, "0"},
    TSettingKey{CheckK3, SectionFont, "Check_k3", Boolean, 0, "0"},
    TSettingKey{CheckK4, SectionFont, "Check_k4", Boolean, 0, "0"},
    TSettingKey{CheckH1, SectionFont, "Check_h1", Boolean, 0, "0"},
    TSettingKey{CheckH2, SectionFont, "Check_h2", Boolean, 0, "0"},
    TSettingKey{CheckH3, SectionFont, "Check_h3", Boolean, 0, "0"},
    TSettingKey{CheckH4, SectionFont, "Check_h4", Boolean, 0, "0"},
    TSettingKey{Left, SectionPosition, "Left", Integer, 0, ""},
    TSettingKey{Top, SectionPosition, "Top", Integer, 0, ""},
    TSettingKey{AlphaBlend, SectionPosition, "AlphaBlend", Integer, 255, ""},
    TSettingKey{Radio1, SectionFon, "Radio_1", Boolean, 1, ""},
    TSettingKey{Radio2, SectionFon, "Radio_2", Boolean, 0, ""},
    TSettingKey{Radio3, SectionFon, "Radio_3", Boolean, 0, ""},
    TSettingKey{Path, SectionFon, "Path", Text, 0, ""},
    TSettingKey{Nomer, SectionFon, "Nomer", Integer, 0, ""},
    TSettingKey{Brightness, SectionFon, "Яркость", Integer, 0, ""},
    TSettingKey{Contrast, SectionFon, "Контраст", Integer, 0, ""},
    TSettingKey{Saturation, SectionFon, "Насыщенность", Integer, 0, ""},
    TSettingKey{SmallDotPixel, SectionSmallDot, "", Colour, 0, ""},
    TSettingKey{LargeDotPixel, SectionLargeDot, "", Colour, 0, ""},
};

constexpr bool KeysInIdOrder()
{
    // Walks the rows, not the enum: swapped or skipped rows stop the build, but an id appended
    // after LargeDotPixel without a row would still pass, so add both together.
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (static_cast<std::size_t>(Keys[i].Id) != i)
            return false;
    return true;
}
static_assert(KeysInIdOrder(), "SettingKey looks keys up by id");

// The order here is the order of the flag steps in a burst: all g, then all k, then all h.
constexpr std::array StyleFlags{CheckG1, CheckG2, CheckG3, CheckG4, CheckK1, CheckK2,
                                CheckK3, CheckK4, CheckH1, CheckH2, CheckH3, CheckH4};

class TBurstBuilder {
public:
    TBurstBuilder& Add(TSettingId id) { return Add(id, SettingKey(id).Form); }
    TBurstBuilder& Add(std::initializer_list<TSettingId> ids)
    {
        for (const TSettingId id : ids)
            Add(id);
        return *this;
    }
    // The form given here overrides the table's, while both defaults are copied, so a flag read as
    // Boolean gets 0 and the same flag read as Text gets "0".
    TBurstBuilder& Add(TSettingId id, TValueForm form)
    {
        const TSettingKey& key = SettingKey(id);
        FSteps.push_back({id, QString::fromUtf8(key.Section), QString::fromUtf8(key.Name), form, key.Default,
                          QString::fromUtf8(key.TextDefault)});
        return *this;
    }
    TBurstBuilder& AddStyleFlags(TValueForm form)
    {
        for (const TSettingId id : StyleFlags)
            Add(id, form);
        return *this;
    }
    TBurstBuilder& AddPixels(TSettingId id, int size)
    {
        const TSettingKey& key = SettingKey(id);
        // The column is the outer loop, which gives the column-by-column order; size 5 adds 25
        // steps and size 7 adds 49. The table's empty name is replaced by the pixel's own key.
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                FSteps.push_back({id, QString::fromUtf8(key.Section), PixelKey(x, y), key.Form, 0, QString(), x, y});
        return *this;
    }
    TBurstBuilder& AddDotPatterns()
    {
        return AddPixels(SmallDotPixel, SmallDotSize).AddPixels(LargeDotPixel, LargeDotSize);
    }
    // Returns a copy because the builder is a temporary that dies at the end of the statement
    // using it.
    std::vector<TBurstStep> Steps() const { return FSteps; }

private:
    std::vector<TBurstStep> FSteps;
};

}

// The blanks around the comma are part of the key: name trimming in TIniFile.cpp strips only the
// outer ends, so another spacing would no longer match pixels already saved.
QString PixelKey(int x, int y)
{
    return QString::number(x) + QStringLiteral(" , ") + QString::number(y);
}

const TSettingKey& SettingKey(TSettingId id)
{
    // There is no range check; the id must be a declared enumerator.
    return Keys[static_cast<std::size_t>(id)];
}

// The first call builds all four lists, whichever burst is asked for; they then live until the
// program ends, so callers may keep the reference. TIniFile also derives from these steps the
// sections its first read keeps.
const std::vector<TBurstStep>& BurstSteps(TBurst burst)
{
    // 7 single settings plus 25 and 49 pixels make 81 steps.
    static const std::vector<TBurstStep> clockCreation = TBurstBuilder()
                                                             .Add({GodColor, MesColor, DayColor, ChisColor, Left, Top,
                                                                   AlphaBlend})
                                                             .AddDotPatterns()
                                                             .Steps();
    // All twelve flags come as Boolean and then all twelve again as Text, so the list has 3 + 24 +
    // 5 = 32 steps.
    static const std::vector<TBurstStep> dialogCreation = TBurstBuilder()
                                                              .Add({Radio1, Radio2, Radio3})
                                                              .AddStyleFlags(Boolean)
                                                              .AddStyleFlags(Text)
                                                              .Add({Path, Nomer, Brightness, Contrast, Saturation})
                                                              .Steps();
    static const std::vector<TBurstStep> dialogOk = TBurstBuilder()
                                                        .Add({GodColor, MesColor, DayColor, ChisColor})
                                                        .AddStyleFlags(Boolean)
                                                        .Add({AlphaBlend, Radio1, Radio2, Radio3, Path, Nomer,
                                                              Brightness, Contrast, Saturation})
                                                        .AddDotPatterns()
                                                        .Steps();
    static const std::vector<TBurstStep> clockClose = TBurstBuilder().Add({Left, Top}).Steps();

    switch (burst) {
    case TBurst::ClockCreation:
        return clockCreation;
    case TBurst::DialogCreation:
        return dialogCreation;
    case TBurst::DialogOk:
        return dialogOk;
    // Leaves the switch for the shared return below, so every path out of the function returns a
    // list.
    case TBurst::ClockClose:
        break;
    }
    return clockClose;
}
