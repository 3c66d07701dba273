/*
 * Walks a burst's steps in table order, asks the caller for one value at a time, hands it to a
 * single TIniFile in the step's form, and calls UpdateFile once after the last step.
 */
#include "settings_store/BurstWriter.h"

#include "settings_store/TIniFile.h"

#include <cassert>

void WriteBurst(TBurst burst, const QString& path, const TBurstValueOf& valueOf, TIniFileIo& io)
{
    assert(burst == TBurst::DialogOk || burst == TBurst::ClockClose);
    TIniFile ini(path, io);
    for (const TBurstStep& step : BurstSteps(burst)) {
        const TBurstValue value = valueOf(step);
        // A value of the wrong kind for its form is the caller's mistake.
        assert(std::holds_alternative<QString>(value) == (step.Form == TValueForm::Text));
        // With asserts compiled out, a value of the wrong kind makes std::get throw, which leaves
        // the function before UpdateFile.
        switch (step.Form) {
        case TValueForm::Text:
            ini.WriteString(step.Section, step.Key, std::get<QString>(value));
            break;
        case TValueForm::Boolean:
            ini.WriteBool(step.Section, step.Key, std::get<std::int32_t>(value) != 0);
            break;
        case TValueForm::Integer:
        case TValueForm::Colour:
            ini.WriteInteger(step.Section, step.Key, std::get<std::int32_t>(value));
            break;
        }
    }
    ini.UpdateFile();
}
