// What the flash update needs to know about the flash chips of the "PFlash Type" group:
// which sectors a 64 KiB page occupies, where a boot page keeps the settings record, and
// whether a hex file's name fits the chosen page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

class IPrompt;

struct SectorRange {
    int first; // the first sector of the page
    int end;   // the sector after its last
};

// Type index 0 "AM29LV008B", 1 "AM29LV002T", 2 "AM29F040", 3 "AM29LV004T", 4 "AM29LV008T",
// 5 "MT28F016S5"; page 0 to 15.
SectorRange FlashSectorRange(int flashType, int flashPage);

// The offset of the settings record inside the page image, for the boot pages that keep
// one; nothing for the others.
std::optional<std::size_t> SettingsRecordOffset(int flashType, int flashPage);
// The bytes the boot page of type 0 must already hold at its record offset: the default
// MAC address prefix that begins every settings record.
inline constexpr unsigned char kSettingsRecordPrefix[3] = {0x02, 0x5A, 0xC3};
inline constexpr int kBottomBootType = 0;

// True when the file name of path (lower-cased) names the page ("page%d.hex"; for
// "AM29LV002T" also "page4" for page 2 and "page5" for page 3), or when the user answers
// Yes to "Are you sure about flash page?".
bool ConfirmFlashPage(const std::string& path, int flashType, int flashPage, IPrompt& prompt);
