// The dialog's creation, which reads its settings and applies the saved
// background to the clock; each showing, which takes the clock's state into
// the controls; OK, which saves everything and applies what was only
// previewed; and Cancel.
#include "clock_window/TF1.h"
#include "platform/controls/PictureControl.h"
#include "platform/system/SettingsPath.h"
#include "resources/Art.h"
#include "settings_dialog/TF2.h"
#include "settings_store/BurstWriter.h"
#include "settings_store/SettingsKeys.h"
#include "settings_store/TIniFile.h"

namespace {

using enum TSettingId;

// The row (0 to 3) and cell (0 bold, 1 italic, 2 underline) of a style key.
struct TStyleCell {
    int Row;
    int Cell;
};

// Valid only for ids that IsStyleFlag accepts. It relies on the ids running through the four G
// rows, then K, then H.
TStyleCell StyleCellOf(TSettingId id)
{
    const int index = static_cast<int>(id) - static_cast<int>(CheckG1);
    // Index 6 gives row 2 and cell 1, the italic box of the month.
    return {index % 4, index / 4};
}

bool IsStyleFlag(TSettingId id)
{
    // Both ends count, so the range spans twelve consecutive ids; an unrelated id placed between
    // them would be taken for a style flag.
    return id >= CheckG1 && id <= CheckH4;
}

}

void TF2::FormCreate(TObject*)
{
    {
        const TIniFile ini(SettingsFilePath());
        for (const TBurstStep& step : BurstSteps(TBurst::DialogCreation)) {
            if (IsStyleFlag(step.Id)) {
                const auto [row, cell] = StyleCellOf(step.Id);
                // Read twice: as a boolean into the box (whose click runs
                // now), then as text into the table, which wins.
                if (step.Form == TValueForm::Boolean)
                    StyleBox(row, cell).SetChecked(ini.ReadBool(step.Section, step.Key, step.Default != 0));
                else
                    StyleFlags[row][cell] = ini.ReadString(step.Section, step.Key, step.TextDefault);
                continue;
            }
            switch (step.Id) {
            case Radio1:
                R1->SetChecked(ini.ReadBool(step.Section, step.Key, step.Default != 0));
                break;
            case Radio2:
                R2->SetChecked(ini.ReadBool(step.Section, step.Key, step.Default != 0));
                break;
            case Radio3:
                R3->SetChecked(ini.ReadBool(step.Section, step.Key, step.Default != 0));
                break;
            case Path:
                e->SetText(ini.ReadString(step.Section, step.Key, step.TextDefault));
                break;
            case Nomer:
                Up->SetPosition(ini.ReadInteger(step.Section, step.Key, step.Default));
                break;
            case Brightness:
                TrB1->SetPosition(ini.ReadInteger(step.Section, step.Key, step.Default));
                break;
            case Contrast:
                TrB2->SetPosition(ini.ReadInteger(step.Section, step.Key, step.Default));
                break;
            case Saturation:
                TrB3->SetPosition(ini.ReadInteger(step.Section, step.Key, step.Default));
                break;
            default:
                break;
            }
        }
    }
    ApplySavedBackground();
    Lab->SetCaption(PictureCaption(Up->Position()));
    ApplyStyleFlags();
    // The clock's labels show the saved styles from the start, not only
    // after the next OK.
    ApplyStyleFlagsToClock();
}

void DrawSavedBackgroundAhead()
{
    // At 1 x the picture is a file: nothing to draw ahead, nor a reason to
    // read the settings once more. Screens of several scales have the dialog
    // ask for their pictures in turn.
    const std::vector<double> scales = ScreenScales();
    if (scales.size() != 1 || scales.front() == 1)
        return;
    const TIniFile ini(SettingsFilePath());
    bool builtIn = false, other = false;
    int index = -1;
    for (const TBurstStep& step : BurstSteps(TBurst::DialogCreation)) {
        if (step.Id == Radio1)
            builtIn = ini.ReadBool(step.Section, step.Key, step.Default != 0);
        else if (step.Id == Radio2 || step.Id == Radio3)
            other = other || ini.ReadBool(step.Section, step.Key, step.Default != 0);
        else if (step.Id == Nomer)
            index = ini.ReadInteger(step.Section, step.Key, step.Default);
    }
    // Another choice draws nothing ahead.
    if (builtIn && !other)
        ArtBackgroundAhead(index, scales.front());
}

void TF2::FormShow(TObject*)
{
    // The inverse of TrBChange: an opacity of 200 puts the slider at 55.
    TrB->SetPosition(255 - F1->AlphaBlendValue());
    // Repaints from the clock's patterns, which drops any cell edits left from a showing that was
    // cancelled.
    PaintEditors();
    TLabel* clockLabels[4] = {F1->chis.get(), F1->god.get(), F1->mes.get(), F1->den.get()};
    for (int row = 0; row < 4; ++row) {
        TLabel& preview = PreviewLabel(row);
        preview.SetCaption(clockLabels[row]->Caption());
        // The whole font is copied before the next line takes its colour for the picker. If
        // setting the picker runs its change handler, the label merely receives the colour it
        // already has.
        preview.Font().Assign(clockLabels[row]->Font());
        RowPicker(row).SetSelectedColor(preview.Font().Color());
    }
}

void TF2::SpeedButton1Click(TObject*)
{
    // WriteBurst asks the lambda for the value of a step, so the burst decides what is written and
    // the lambda only where the value comes from.
    WriteBurst(
        TBurst::DialogOk, SettingsFilePath(),
        [this](const TBurstStep& step) -> TBurstValue {
            if (IsStyleFlag(step.Id)) {
                const auto [row, cell] = StyleCellOf(step.Id);
                // Saved from the box rather than from StyleFlags, so the file receives 1 or 0 even
                // if the table still holds other text.
                return StyleBox(row, cell).Checked() ? 1 : 0;
            }
            switch (step.Id) {
            case GodColor:
                return static_cast<std::int32_t>(god->Font().Color());
            case MesColor:
                return static_cast<std::int32_t>(mes->Font().Color());
            case DayColor:
                return static_cast<std::int32_t>(den->Font().Color());
            case ChisColor:
                return static_cast<std::int32_t>(chis->Font().Color());
            case TSettingId::AlphaBlend:
                // Taken from the clock itself, since the slider has already set it there.
                return F1->AlphaBlendValue();
            case Radio1:
                return R1->Checked() ? 1 : 0;
            case Radio2:
                return R2->Checked() ? 1 : 0;
            case Radio3:
                return R3->Checked() ? 1 : 0;
            case Path:
                return e->Text();
            case Nomer:
                return Up->Position();
            case Brightness:
                return TrB1->Position();
            case Contrast:
                return TrB2->Position();
            case Saturation:
                return TrB3->Position();
            case SmallDotPixel:
                // The step names the cell. The editor is read, not the clock's pattern, which
                // still holds the old pixels until CopyEditorsToPatterns below.
                return static_cast<std::int32_t>(EditorCellColor(*Im1, step.X, step.Y));
            case LargeDotPixel:
                return static_cast<std::int32_t>(EditorCellColor(*Im2, step.X, step.Y));
            default:
                // A setting without a case yields 0, so an id added to this burst needs its own
                // case.
                return 0;
            }
        },
        *SettingsIo);
    CopyEditorsToPatterns();
    // Assigning the whole font brings both the colour and the style to the clock.
    F1->god->Font().Assign(god->Font());
    F1->mes->Font().Assign(mes->Font());
    F1->den->Font().Assign(den->Font());
    F1->chis->Font().Assign(chis->Font());
    Close();
}

void TF2::SpeedButton2Click(TObject*)
{
    // Previewed fonts and dot edits have not reached the clock at this point, and FormShow reloads
    // them from it at the next showing.
    Close();
}

void TF2::FormKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift)
{
    // With Shift, Ctrl or another state held, the key passes on unchanged.
    if (!Shift.Empty())
        return;
    if (Key == VK_ESCAPE) {
        // Zero marks the key as handled, so it is not processed further.
        Key = 0;
        SpeedButton2Click(Sender);
    } else if (Key == VK_RETURN) {
        Key = 0;
        SpeedButton1Click(Sender);
    }
}
