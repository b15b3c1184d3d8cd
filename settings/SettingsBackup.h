// The settings backup file: one phone's whole 4096-byte settings area, exactly, with its MAC
// address, the time it was read and a readable copy of its settings and phone book.
//
//   VorTool settings backup 1
//   mac = 02-5a-c3-00-00-01
//   time = 2027-01-04T09:12:34Z
//   crc32 = 1c291ca3
//   [AREA]
//   0000: 02 5a c3 00 00 01 c0 a8 01 64 00 00 00 00 00 00
//   ... 256 lines of 16 bytes, the offset in hexadecimal ...
//   [SETTING] ... [END]        the settings text of the record, as save-settings writes it
//   [PHONEBOOK]
//   memory1:... number1:...    the phone book text, as save-phonebook writes it
//   [END BACKUP]
//
// Lines end with CR LF. The [AREA] lines are the backup; everything else is derived from
// them, so a file whose header, crc32 or readable part does not match its area lines was
// changed after it was written (or cut short), and is refused.
#pragma once

#include "settings/SettingsRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A backup is far smaller than this; a larger file is not one.
inline constexpr std::size_t kMaxBackupFileSize = 64 * 1024;

struct SettingsBackup {
    SettingsArea area{};
    std::string time; // as written, "YYYY-MM-DDTHH:MM:SSZ"
};

// "02-5a-c3-00-00-01": the MAC address at the start of the area.
std::string MacText(std::span<const std::uint8_t, kSettingsAreaSize> area);
// The current time as a backup records it (UTC).
std::string BackupTimeNow();
// The CRC-32 (IEEE 802.3) of bytes.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// The file's text, lines ending with "\n" (written with CR LF).
std::string WriteSettingsBackup(const SettingsBackup& backup);
// Reads a backup file's bytes (CR LF or LF line ends); false with a message in error that
// says what is wrong, and backup left unspecified.
bool ReadSettingsBackup(std::string_view bytes, SettingsBackup& backup, std::string& error);
// True when bytes begin as a backup file does (to tell one from a settings text file).
bool LooksLikeSettingsBackup(std::string_view bytes);
