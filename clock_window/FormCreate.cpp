// The clock window's creation: it restores the stored label colours,
// position, opacity and dot patterns, then draws the dots of the seconds
// already past and fills the date.
#include "clock_window/RingTable.h"
#include "clock_window/SecondsRing.h"
#include "clock_window/TF1.h"

#include "platform/forms/x11/ScreenPlacement.h"
#include "platform/forms/x11/WindowPlace.h"
#include "platform/system/SettingsPath.h"
#include "settings_store/SettingsKeys.h"
#include "settings_store/TIniFile.h"

namespace {

// A dot pattern's pixel keeps its colour unless the settings hold another.
void ReadPatternPixel(const TIniFile& ini, const TBurstStep& step, TImage& pattern)
{
    TCanvas& canvas = pattern.Canvas();
    canvas.SetPixels(step.X, step.Y, ini.ReadInteger(step.Section, step.Key, canvas.Pixels(step.X, step.Y)));
}

}

TLabel& TF1::ColoredLabel(TSettingId id) const
{
    switch (id) {
    case TSettingId::GodColor:
        return *god;
    case TSettingId::MesColor:
        return *mes;
    case TSettingId::DayColor:
        return *den;
    default:
        return *chis;
    }
}

void TF1::FormCreate(TObject*)
{
    FillRingTable();
    {
        const TIniFile ini(SettingsFilePath());
        // The file holds the place in the X server's pixels.
        QPoint stored(Left(), Top());
        for (const TBurstStep& step : BurstSteps(TBurst::ClockCreation)) {
            switch (step.Id) {
            case TSettingId::GodColor:
            case TSettingId::MesColor:
            case TSettingId::DayColor:
            case TSettingId::ChisColor:
                ColoredLabel(step.Id).Font().SetColor(ini.ReadInteger(step.Section, step.Key, step.Default));
                break;
            // Any 32-bit number may be stored; the window lives where X11 can place it.
            case TSettingId::Left:
                stored.setX(ClampWindowCoordinate(ini.ReadInteger(step.Section, step.Key, step.Default)));
                break;
            case TSettingId::Top:
                stored.setY(ClampWindowCoordinate(ini.ReadInteger(step.Section, step.Key, step.Default)));
                break;
            case TSettingId::AlphaBlend:
                // A byte: only the low 8 bits of the stored number count.
                SetAlphaBlendValue(
                    static_cast<std::uint8_t>(ini.ReadInteger(step.Section, step.Key, step.Default) & 0xFF));
                break;
            case TSettingId::SmallDotPixel:
                ReadPatternPixel(ini, step, *Im02);
                break;
            case TSettingId::LargeDotPixel:
                ReadPatternPixel(ini, step, *Im01);
                break;
            default:
                break;
            }
        }
        const QPoint place = FromScreenPixels(stored);
        SetLeft(place.x());
        SetTop(place.y());
    }
    FStoredPosition = {Left(), Top()};
    KeepOnScreens();
    FRingShown = StartUpCatchUp(*this);
}

void TF1::KeepOnScreens()
{
    // With neither caption nor taskbar button a clock stored off the screens
    // that exist now (a screen removed since, a file edited by hand) could
    // never be reached: unless a screen shows a grip of its disc it comes up
    // whole on the nearest one. A clock parked partly off the screen opens
    // where the user left it. The file keeps the stored place until the
    // clock's closing or the end of a drag stores the real one.
    const QRegion disc(QRect(2, 2, 165, 165), QRegion::Ellipse);
    const QPoint place = PlaceOnScreens(QRect(Left(), Top(), Width(), Height()), disc);
    SetLeft(place.x());
    SetTop(place.y());
}

void TF1::FormActivate(TObject*)
{
    // The original platform gives the program's taskbar button to a hidden
    // application window and hides it again on every activation. Here no
    // window of the program ever has a taskbar button: every form is marked
    // to skip the taskbar before it is first shown (TForm).
}
