// The main window's phone commands as subcommands: the same functions as VorTool's
// buttons, over a link and a settings image of this run. The file argument answers the
// command's file choice; the connection, page, chip type and save length come from the
// options or the profile.
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "link/PhoneLink.h"
#include "link/commands/PhoneCommands.h"
#include "settings/SettingsImage.h"

namespace {

using PhoneCommand = CommandOutcome (*)(PhoneCommandContext&);

int RunPhoneCommand(CliContext& cli, PhoneCommand command) {
    CPhoneLink link(cli.profile, cli.prompt, cli.progress);
    CSettingsImage settings;
    PhoneCommandContext context{link, cli.profile, settings, cli.prompt, cli.progress, {}, {}};
    const CommandOutcome outcome = command(context);
    switch (outcome.status) {
    case CommandStatus::Done:
        cli.PrintJson(
            {{"file", JsonString(cli.files[0])}, {"bytes", std::to_string(outcome.bytes)}});
        return kExitDone;
    case CommandStatus::Cancelled:
        return kExitRefused;
    case CommandStatus::Failed:
        break;
    }
    return kExitFailed;
}

// Every phone command calls the phone and shows its progress.
constexpr unsigned kPhoneUses = kUsesLink | kUsesProgress;

const CommandOption kStrict = {"--strict", false,
                               "send nothing when a line of the file was refused (exit status 1)"};

Command PhoneSubcommand(const char* name, const char* usage, const char* summary,
                        PhoneCommand command, unsigned uses = 0,
                        std::vector<CommandOption> options = {}) {
    return {
        .name = name,
        .usage = usage,
        .summary = summary,
        .files = 1,
        .options = std::move(options),
        .uses = kPhoneUses | uses,
        .run = [command](CliContext& cli) { return RunPhoneCommand(cli, command); },
    };
}

// The window always has a save length in its box; a shell run that names none would read
// nothing, so it must give one (an explicit --length 0 does what the window does).
int RunSaveSdram(CliContext& cli) {
    if (!cli.HasCommon("--length") && cli.profile.GetProfileInt("Sdram", "SaveLength", 0) == 0) {
        cli.prompt.MessageBox("save-sdram: give --length (1 to 640000), or --codec 5|6");
        return kExitUsage;
    }
    return RunPhoneCommand(cli, SaveSdram);
}

} // namespace

static CommandRegistration updatePFlash(
    PhoneSubcommand("update-pflash", "FILE.hex",
                    "Write a program-flash page (--page, --flash-type) from an MCS51 hex file",
                    UpdatePFlash, kUsesFlash | kUsesYes));
static CommandRegistration updateProgram(PhoneSubcommand("update-program", "FILE.bin",
                                                         "Write a program image over TCP/IP",
                                                         UpdateProgram));
static CommandRegistration updateRing(PhoneSubcommand("update-ring", "FILE.dat",
                                                      "Write a ring file over TCP/IP", UpdateRing));
static CommandRegistration updateDigitMap(PhoneSubcommand("update-digitmap", "FILE.txt",
                                                          "Write a digit map over TCP/IP",
                                                          UpdateDigitMap));
static CommandRegistration updateAlternate(
    PhoneSubcommand("update-alternate", "FILE.txt",
                    "Write four alternate settings records ([SETTING1] to [SETTING4]) over TCP/IP",
                    UpdateAlternate, 0, {kStrict}));
static CommandRegistration loadSdram(PhoneSubcommand(
    "load-sdram", "FILE", "Load a file (at most 640,000 bytes) into the phone's SDRAM", LoadSdram));
static CommandRegistration saveSdram([] {
    Command command =
        PhoneSubcommand("save-sdram", "FILE", "Save the phone's SDRAM (--length bytes) to a file",
                        SaveSdram, kUsesLength | kUsesCodec);
    command.run = RunSaveSdram;
    return command;
}());
static CommandRegistration saveSettings(
    PhoneSubcommand("save-settings", "FILE.txt",
                    "Save the phone's settings record to a settings text file", SaveSettings));
static CommandRegistration
    loadSettings(PhoneSubcommand("load-settings", "FILE.txt",
                                 "Change the phone's settings by the lines of a settings text file",
                                 LoadSettings, 0, {kStrict}));
static CommandRegistration
    savePhonebook(PhoneSubcommand("save-phonebook", "FILE.txt",
                                  "Save the phone's phone book to a text file", SavePhonebook));
static CommandRegistration loadPhonebook(
    PhoneSubcommand("load-phonebook", "FILE.txt",
                    "Change the phone's phone book by the lines of a text file", LoadPhonebook));
