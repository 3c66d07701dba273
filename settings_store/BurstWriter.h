#pragma once
// A burst of writes: the settings dialog's OK and the clock window's close
// write their keys through it, so both follow the burst's order and value
// forms. It opens the settings file, asks the caller for each step's value
// just before writing it, and writes the file once at the end:
//
//     WriteBurst(TBurst::ClockClose, SettingsFilePath(), [this](const TBurstStep& step) -> TBurstValue {
//         return step.Id == TSettingId::Left ? Left() : Top();
//     });
//
// A refused write raises the settings file's EIniFileException ("Unable to
// write to <path>") and leaves the file as it was. A file that cannot be
// written at all (locked by a copy that hangs, read-only, not a file) is
// refused at the first key, and no later value is asked for; a refusal of
// the replacement itself (a full disk) comes at the end of the burst. Either
// way the operation that ran the burst goes no further.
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
