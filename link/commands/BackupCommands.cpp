#include "link/commands/BackupCommands.h"

#include "link/PhoneLink.h"
#include "link/commands/CommandSteps.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <memory>

bool LoadBackupFile(const std::string& path, SettingsBackup& backup, std::string& error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenForReading(path), std::fclose);
    if (!file) {
        error = kCannotOpenSource;
        return false;
    }
    // One byte more than the largest backup tells a larger file without reading it all.
    std::string bytes(kMaxBackupFileSize + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get())) {
        error = kCannotOpenSource;
        return false;
    }
    if (bytes.size() > kMaxBackupFileSize) {
        error = "the file is larger than any settings backup";
        return false;
    }
    return ReadSettingsBackup(bytes, backup, error);
}

CommandOutcome BackupSettings(PhoneCommandContext& context, const std::string& path) {
    SaveControls(context);
    SettingsBackup backup;
    if (!context.link.TcpRead(backup.area.data(), true))
        return Failed(); // no file is written
    backup.time = BackupTimeNow();
    AtomicFileWriter writer;
    if (!writer.Open(path, NewFileAccess::OwnerOnly) ||
        !writer.WriteText(WriteSettingsBackup(backup)) || !writer.Commit())
        return FailWith(context.prompt, "Can not create dest file", path);
    return Done(kSettingsAreaSize);
}

CommandOutcome RestoreSettings(PhoneCommandContext& context, const std::string& path, bool force) {
    SettingsBackup backup;
    std::string error;
    if (!LoadBackupFile(path, backup, error)) {
        context.prompt.MessageBoxAbout({.file = path, .detail = error},
                                       "Not a settings backup that can be restored", MB_OK);
        return Failed();
    }
    SettingsArea phone{};
    if (!ReadPhoneArea(context, phone))
        return Failed();
    const std::string backupMac = MacText(backup.area), phoneMac = MacText(phone);
    if (backupMac != phoneMac && !force) {
        context.prompt.MessageBoxAbout({.file = path},
                                       "the backup is of the phone with MAC " + backupMac +
                                           ", the phone has MAC " + phoneMac +
                                           "; nothing was written (--force restores it anyway)",
                                       MB_OK);
        return Cancelled();
    }
    if (!context.prompt.AskYesNo("Restore the settings area of " + backupMac + " from " +
                                 backup.time + " to the phone now?"))
        return Cancelled();
    return UploadSettingsArea(context, backup.area, kUpdatingText, "Invalid update method");
}
