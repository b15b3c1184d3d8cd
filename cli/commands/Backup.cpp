// "backup FILE" and "restore FILE": a phone's whole settings area to a backup file and back
// (link/commands/BackupCommands.h; the file is described in settings/SettingsBackup.h).
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "cli/commands/PhoneCommandStatus.h"
#include "link/PhoneLink.h"
#include "link/commands/BackupCommands.h"
#include "settings/SettingsImage.h"

namespace {

template <typename Run> int RunBackupCommand(CliContext& cli, Run run) {
    CPhoneLink link(cli.profile, cli.prompt, cli.progress);
    CSettingsImage settings;
    PhoneCommandContext context{link, cli.profile, settings, cli.prompt, cli.progress, {}, {}};
    context.verify = cli.Has("--verify");
    return ExitStatusOf(run(context).status);
}

} // namespace

static CommandRegistration backup({
    .name = "backup",
    .usage = "FILE",
    .summary = "Back up the phone's whole settings area into FILE (owner-only: it holds passwords)",
    .files = 1,
    .options = {},
    .uses = kUsesPhone | kUsesTcp | kUsesProgress,
    .run =
        [](CliContext& cli) {
            const std::string& path = cli.files[0];
            const int status = RunBackupCommand(
                cli, [&](PhoneCommandContext& context) { return BackupSettings(context, path); });
            if (status != kExitDone)
                return status;
            SettingsBackup written;
            std::string error;
            if (!LoadBackupFile(path, written, error)) {
                cli.prompt.MessageBoxAbout({.file = path, .detail = error},
                                           "the backup just written does not read back");
                return kExitFailed;
            }
            cli.PrintJson({{"destination", JsonString(path)},
                           {"mac", JsonString(MacText(written.area))},
                           {"time", JsonString(written.time)},
                           {"bytes", std::to_string(written.area.size())}});
            return kExitDone;
        },
});

static CommandRegistration restore({
    .name = "restore",
    .usage = "FILE",
    .summary = "Write a backup's settings area back to the phone, byte for byte",
    .files = 1,
    .options = {{"--force", false, "restore a backup of another phone (another MAC address)"},
                {"--verify", false,
                 "read the area back once the phone has taken it, and compare (exit status 1 at "
                 "the first differing byte)"}},
    .uses = kUsesPhone | kUsesTcp | kUsesProgress | kUsesYes,
    .run =
        [](CliContext& cli) {
            const std::string& path = cli.files[0];
            const bool force = cli.Has("--force");
            const int status = RunBackupCommand(cli, [&](PhoneCommandContext& context) {
                return RestoreSettings(context, path, force);
            });
            if (status == kExitDone)
                cli.PrintJson({{"source", JsonString(path)},
                               {"bytes", "4096"},
                               {"verified", cli.Has("--verify") ? "true" : "false"}});
            return status;
        },
});
