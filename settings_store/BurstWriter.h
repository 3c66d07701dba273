#pragma once
// A burst of writes: the settings dialog's OK and the clock window's close
// write their keys through it, so both follow the burst's order and value
// forms. It opens the settings file, asks the caller for each step's value
// just before writing it, and releases the file at the end:
//
//     WriteBurst(TBurst::ClockClose, SettingsFilePath(), [this](const TBurstStep& step) -> TBurstValue {
//         return step.Id == TSettingId::Left ? Left() : Top();
//     });
//
// A refused write raises the settings file's EIniFileException ("Unable to
// write to <path>"): the burst stops at that key, the keys written before
// it stay in the file, and no later value is asked for.
#include "settings_store/IniFileIo.h"
#include "settings_store/SettingsKeys.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>

// The value of a step: a number for the integer and colour forms and for
// the boolean form (not 0 is true), text for the text form.
using TBurstValue = std::variant<std::int32_t, QString>;
using TBurstValueOf = std::function<TBurstValue(const TBurstStep& step)>;

// burst is TBurst::DialogOk or TBurst::ClockClose.
void WriteBurst(TBurst burst, const QString& path, const TBurstValueOf& valueOf,
                TIniFileIo& io = TIniFileIo::Standard());
