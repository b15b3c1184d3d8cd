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
// that fails its check is reported to prompt (RefusedValue, with where: the file and its
// line) and leaves the field as it was; lines of unknown keys are skipped. True, unless
// the prompt answers a refusal with false (nothing must be sent or written then).
bool ReadSettingsLine(std::span<std::uint8_t, kSettingsRecordSize> record, std::string_view line,
                      IPrompt& prompt, const MessageAbout& where = {});
