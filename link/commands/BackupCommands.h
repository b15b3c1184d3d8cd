// Backup and restore of a phone's whole settings area (settings/SettingsBackup.h has the
// file): a backup reads the area once and writes it to a file only its owner may read, as it
// holds the phone's passwords; a restore writes a backup's area back byte for byte.
#pragma once

#include "link/commands/PhoneCommands.h"
#include "settings/SettingsBackup.h"

#include <string>

// Reads the backup file at path (at most kMaxBackupFileSize bytes); false with the reason in
// error.
bool LoadBackupFile(const std::string& path, SettingsBackup& backup, std::string& error);

CommandOutcome BackupSettings(PhoneCommandContext& context, const std::string& path);
// Refuses (Cancelled) a backup of another phone, by the MAC address at the start of the
// area, unless force is set, and asks before it writes.
CommandOutcome RestoreSettings(PhoneCommandContext& context, const std::string& path, bool force);
