// The settings text file: "[SETTING]", one "key = value" line per field, "[END]". It
// carries one settings record without the phone's identity and network addressing.
#pragma once

#include "platform/Prompt.h"
#include "settings/SettingsRecord.h"

#include <string>
#include <string_view>

// The whole file text of a record (the first 512 bytes of a settings area); every line
// ends with "\n".
std::string WriteSettingsText(std::span<const std::uint8_t, kSettingsRecordSize> record);

// Stores one line of a settings text file (without its line end) into record. A value
// that fails its check is reported ("KEY is invalid! Continue loading?", OK only) and
// leaves the field as it was; lines of unknown keys are skipped. Always true.
bool ReadSettingsLine(std::span<std::uint8_t, kSettingsRecordSize> record, std::string_view line,
                      IPrompt& prompt);
