// Settings lines: the first byte is the protocol type the record holds (the reader goes by
// it), every line after it goes to the line reader, as a settings file's lines do.
#include "fuzz/FuzzInput.h"
#include "platform/ParseNumber.h"
#include "platform/Prompt.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsText.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::array<std::uint8_t, kSettingsRecordSize> record{};
    record[kProtocolOffset] = input.Byte();
    ScriptedPrompt prompt;
    for (std::string_view line : FuzzLines(input.RestText())) {
        ReadSettingsLine(record, line, prompt);
        ParseNumber(line);
    }
    WriteSettingsText(record);
    return 0;
}
