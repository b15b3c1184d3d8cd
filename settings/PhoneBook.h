// The phone book inside the settings area: 100 entries after the settings record, each a
// pair of 16-byte slots (phone number, then name), and its text file form.
#pragma once

#include "platform/Prompt.h"
#include "settings/SettingsRecord.h"

#include <string>
#include <string_view>

inline constexpr std::size_t kPhoneBookOffset = kSettingsRecordSize;
inline constexpr std::size_t kPhoneBookSlots = 200;
inline constexpr std::size_t kPhoneBookSlotSize = 16;
inline constexpr int kPhoneBookEntries = 100;

// The text of slot (0 to 199): its characters up to the first zero byte, at most 16.
std::string SlotText(std::span<const std::uint8_t, kSettingsAreaSize> image, std::size_t slot);

// Stores text and zero padding into slot (0 to 199). Text longer than a slot is refused
// with "Parameter is not the right length!" and stores nothing.
bool StoreSlot(std::span<std::uint8_t, kSettingsAreaSize> image, std::size_t slot,
               std::string_view text, IPrompt& prompt);

// The phone book text file: for entries 1 to 100 the lines "memoryN:" name and
// "numberN:" phone number, each ending with "\n".
std::string WritePhoneBookText(std::span<const std::uint8_t, kSettingsAreaSize> image);

// What a line of the phone book text file holds. A line that starts with neither
// "memory" nor "number" holds what the line before it held.
enum class PhoneBookLineKind { None, Name, Number };

// Stores one line of a phone book text file into image; kind carries the kind of the
// previous line (None before the first). False when the line is rejected (a text too
// long, no entry 1 to 100, or no kind), with a message; the load ends there.
bool ReadPhoneBookLine(std::span<std::uint8_t, kSettingsAreaSize> image, std::string_view line,
                       PhoneBookLineKind& kind, IPrompt& prompt);
