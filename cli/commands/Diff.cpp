// "diff A B": two settings areas compared (settings/SettingsDiff.h). A and B are backup files,
// settings text files or "phone:ADDR", the area a phone's loader reads out. A settings text
// file is compared as the change it would make: its lines are applied to the other side's
// area (to a blank one when both are text files), and only the settings are compared. Exit
// status 0 when they are the same, 1 when they differ, 2 when a side cannot be read.
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "link/PhoneLink.h"
#include "link/commands/BackupCommands.h"
#include "link/commands/CommandSteps.h"
#include "platform/TextFile.h"
#include "settings/SettingsDiff.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr std::string_view kPhonePrefix = "phone:";

bool IsBackupFile(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenForReading(path), std::fclose);
    if (!file)
        return false;
    char start[32] = {};
    const std::size_t n = std::fread(start, 1, sizeof start, file.get());
    return LooksLikeSettingsBackup(std::string_view(start, n));
}

// A side that holds a whole area: a phone or a backup file. Empty when it is a settings
// text file; false after a message when it cannot be read.
bool ReadWholeSide(CliContext& cli, const std::string& source, std::optional<DiffSide>& side) {
    if (source.starts_with(kPhonePrefix)) {
        std::string error;
        if (!ApplyCommonOption(cli.profile, "--phone", source.substr(kPhonePrefix.size()), error)) {
            cli.prompt.MessageBox(error);
            return false;
        }
        CPhoneLink link(cli.profile, cli.prompt, cli.progress);
        link.LoadSettings();
        side.emplace();
        return link.TcpRead(side->area.data(), true);
    }
    if (!IsBackupFile(source))
        return true;
    SettingsBackup backup;
    std::string error;
    if (!LoadBackupFile(source, backup, error)) {
        cli.prompt.MessageBoxAbout({.file = source, .detail = error}, "Not a settings backup");
        return false;
    }
    side.emplace();
    side->area = backup.area;
    return true;
}

// A settings text file applied to base. False after a message (a file that does not open,
// a section of another record, a refused value).
bool ReadTextSide(CliContext& cli, const std::string& path, const SettingsArea& base,
                  DiffSide& side) {
    side.area = base;
    side.wholeArea = false;
    const int refusedBefore = cli.prompt.RefusedLines();
    return ReadSettingsFile(path, std::span(side.area).first(kSettingsRecordSize), ']',
                            cli.prompt) &&
           cli.prompt.RefusedLines() == refusedBefore;
}

int RunDiff(CliContext& cli) {
    const std::string names[2] = {cli.files[0], cli.files[1]};
    std::optional<DiffSide> whole[2];
    for (int i = 0; i < 2; ++i)
        if (!ReadWholeSide(cli, names[i], whole[i]))
            return kExitUsage;
    DiffSide sides[2];
    for (int i = 0; i < 2; ++i) {
        if (whole[i]) {
            sides[i] = *whole[i];
            continue;
        }
        const std::optional<DiffSide>& other = whole[1 - i];
        const SettingsArea base = other ? other->area : SettingsArea{};
        if (!ReadTextSide(cli, names[i], base, sides[i]))
            return kExitUsage;
    }
    const SettingsDifferences differences = DiffSettingsAreas(sides[0], sides[1]);
    if (cli.json) {
        std::string lines = "[";
        for (const std::string& line : differences.lines)
            lines += (lines.size() > 1 ? "," : "") + JsonString(line);
        cli.PrintJson({{"equal", differences.count == 0 ? "true" : "false"},
                       {"differences", std::to_string(differences.count)},
                       {"lines", lines + "]"}});
    } else if (differences.count > 0) {
        std::printf("--- %s\n+++ %s\n", EscapeForTerminal(names[0]).c_str(),
                    EscapeForTerminal(names[1]).c_str());
        for (const std::string& line : differences.lines)
            std::printf("%s\n", line.c_str());
    }
    cli.reported = true;
    return differences.count == 0 ? kExitDone : kExitFailed;
}

} // namespace

static CommandRegistration diff({
    .name = "diff",
    .usage = "A B",
    .summary = "Compare two settings areas: backup files, settings text files or phone:ADDR",
    .files = 2,
    .options = {},
    .uses = kUsesPhone | kUsesTcp | kUsesProgress,
    .run = RunDiff,
});
