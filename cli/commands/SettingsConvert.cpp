// "convert settings-to-text" and "convert text-to-settings": the two settings converters
// of the Convert Files dialog. A value the text reader refuses is reported on stderr as
// "FILE:LINE: KEY is invalid (value kept)" and loading goes on, as its message box (OK
// only) lets it in the GUI; with --strict nothing is written then.
#include "cli/Command.h"
#include "settings/SettingsConverters.h"

namespace {

int RunConverter(CliContext& cli, bool (*convert)(IPrompt&, IProfile&)) {
    if (!convert(cli.prompt, cli.profile))
        return kExitFailed;
    cli.PrintJson(
        {{"source", JsonString(cli.files[0])}, {"destination", JsonString(cli.files[1])}});
    return kExitDone;
}

} // namespace

static CommandRegistration settingsToText({
    .name = "convert settings-to-text",
    .usage = "SRC.dat DST.txt",
    .summary = "Settings data file (512-byte record) to a settings text file",
    .files = 2,
    .options = {},
    .run = [](CliContext& cli) { return RunConverter(cli, ConvertSettingsBinaryToText); },
});

static CommandRegistration textToSettings({
    .name = "convert text-to-settings",
    .usage = "SRC.txt DST.dat",
    .summary = "Settings text file to a settings data file (512-byte record)",
    .files = 2,
    .options = {{"--strict", false,
                 "write nothing when a line of the file was refused (exit status 1)"}},
    .run = [](CliContext& cli) { return RunConverter(cli, ConvertSettingsTextToBinary); },
});
