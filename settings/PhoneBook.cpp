/*
 * Turns phone book entry numbers into slots of the settings area and moves texts between those
 * slots and the lines of a text file. Writing walks through the entries in one call. Reading takes
 * one line per call: the caller keeps the kind between calls and stops at the first false, by
 * which time the earlier lines are already in the image.
 */
#include "settings/PhoneBook.h"

#include "settings/LeadingDecimal.h"
#include "settings/RecordBytes.h"

#include <cassert>

namespace {

std::size_t SlotOffset(std::size_t slot) {
    // The assert is gone in builds with NDEBUG, so a slot below 200 is the caller's duty.
    assert(slot < kPhoneBookSlots);
    return kPhoneBookOffset + kPhoneBookSlotSize * slot;
}

// Entry n (1 to 100) is the slots 2(n - 1), its phone number, and 2(n - 1) + 1, its name.
std::size_t NumberSlot(int entry) {
    // Entry 3 has its number in slot 4 and its name in slot 5. Entry 0 would wrap to a huge slot,
    // so the range is checked before this is called.
    return 2 * static_cast<std::size_t>(entry - 1);
}

std::size_t NameSlot(int entry) {
    return NumberSlot(entry) + 1;
}

// A refused line is quoted up to this many characters; a longer one ends with "...".
constexpr std::size_t kQuotedLineLength = 80;

void Reject(IPrompt& prompt, std::string_view line, std::string_view why) {
    const std::string quoted = line.size() > kQuotedLineLength
                                   ? std::string(line.substr(0, kQuotedLineLength)) + "..."
                                   : std::string(line);
    prompt.MessageBox("Phone book line \"" + quoted + "\" " + std::string(why),
                      MB_OK | MB_ICONERROR);
}

} // namespace

std::string SlotText(std::span<const std::uint8_t, kSettingsAreaSize> image, std::size_t slot) {
    return ReadFixedText(image.data() + SlotOffset(slot), kPhoneBookSlotSize);
}

bool StoreSlot(std::span<std::uint8_t, kSettingsAreaSize> image, std::size_t slot,
               std::string_view text, IPrompt& prompt) {
    // StoreFixedText would cut a longer text without a word, so the length is tested first.
    // Exactly 16 bytes pass and leave no zero byte; SlotText then stops at the slot's width.
    if (text.size() > kPhoneBookSlotSize) {
        prompt.MessageBox("Parameter is not the right length!", MB_OK);
        return false;
    }
    StoreFixedText(image.data() + SlotOffset(slot), kPhoneBookSlotSize, text);
    return true;
}

std::string WritePhoneBookText(std::span<const std::uint8_t, kSettingsAreaSize> image) {
    std::string text;
    for (int n = 1; n <= kPhoneBookEntries; ++n) {
        const std::string entry = std::to_string(n);
        // The name is written first although the number has the lower slot.
        text += "memory" + entry + ":" + SlotText(image, NameSlot(n)) + "\n";
        text += "number" + entry + ":" + SlotText(image, NumberSlot(n)) + "\n";
    }
    return text;
}

bool ReadPhoneBookLine(std::span<std::uint8_t, kSettingsAreaSize> image, std::string_view line,
                       PhoneBookLineKind& kind, IPrompt& prompt) {
    if (line.starts_with("memory"))
        kind = PhoneBookLineKind::Name;
    else if (line.starts_with("number"))
        kind = PhoneBookLineKind::Number;
    if (kind == PhoneBookLineKind::None) {
        Reject(prompt, line, "is neither a memory nor a number line!");
        return false;
    }
    // The entry number stands between the kind and the first ':'; without ':' it reads as 0.
    const std::size_t colon = line.find(':');
    // "number12:555" has its colon at 8, so "12" is read and "555" stored. Without the npos test
    // "number12" would pass as entry 12, and colon + 1 would wrap to 0 and store the whole line.
    const long long entry = colon != std::string_view::npos && colon > 6
                                ? LeadingDecimal(line.substr(6, colon - 6))
                                : 0;
    // Compared as long long, before the cast to int, so a huge number can't be narrowed into the
    // valid range.
    if (entry < 1 || entry > kPhoneBookEntries) {
        Reject(prompt, line, "names no entry from 1 to 100!");
        return false;
    }
    const int n = static_cast<int>(entry);
    return StoreSlot(image, kind == PhoneBookLineKind::Name ? NameSlot(n) : NumberSlot(n),
                     line.substr(colon + 1), prompt);
}
