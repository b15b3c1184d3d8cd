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

// What a command writes that the loader cannot read back, for --verify; null: it can.
int RunPhoneCommand(CliContext& cli, PhoneCommand command, const char* unreadable) {
    const bool verify = cli.Has("--verify");
    if (verify && unreadable) {
        cli.prompt.MessageBox(cli.command + " cannot be verified: the phone's loader cannot read " +
                              unreadable + " back (leave out --verify)");
        return kExitUsage;
    }
    CPhoneLink link(cli.profile, cli.prompt, cli.progress);
    CSettingsImage settings;
    PhoneCommandContext context{link, cli.profile, settings, cli.prompt, cli.progress, {}, {}};
    context.verify = verify;
    const CommandOutcome outcome = command(context);
    switch (outcome.status) {
    case CommandStatus::Done:
        if (verify)
            cli.PrintJson({{"ok", "true"},
                           {"file", JsonString(cli.files[0])},
                           {"bytes", std::to_string(outcome.bytes)},
                           {"verified", "true"}});
        else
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
const CommandOption kVerify = {"--verify", false,
                               "read back what was written and compare it (exit status 1 at the "
                               "first differing byte)"};
const CommandOption kNoVerify = {"--verify", false,
                                 "refused (exit status 2): the loader cannot read this back"};

// Whether a command takes --verify: a read has nothing to verify; an update of what the
// loader cannot read (program flash, the alternate records) refuses it.
struct Verification {
    bool offered = false;
    const char* unreadable = nullptr;
};
constexpr Verification kNothingWritten = {};
constexpr Verification kReadBack = {true, nullptr};
constexpr Verification kProgramFlash = {true, "program flash"};
constexpr Verification kAlternateRecords = {true, "the alternate records"};

Command PhoneSubcommand(const char* name, const char* usage, const char* summary,
                        PhoneCommand command, Verification verification, unsigned uses = 0,
                        std::vector<CommandOption> options = {}) {
    if (verification.offered)
        options.push_back(verification.unreadable ? kNoVerify : kVerify);
    const char* unreadable = verification.unreadable;
    return {
        .name = name,
        .usage = usage,
        .summary = summary,
        .files = 1,
        .options = std::move(options),
        .uses = kPhoneUses | uses,
        .run = [command,
                unreadable](CliContext& cli) { return RunPhoneCommand(cli, command, unreadable); },
    };
}

} // namespace

static CommandRegistration updatePFlash(
    PhoneSubcommand("update-pflash", "FILE.hex",
                    "Write a program-flash page (--page, --flash-type) from an MCS51 hex file",
                    UpdatePFlash, kProgramFlash, kUsesFlash | kUsesYes));
static CommandRegistration updateProgram(PhoneSubcommand("update-program", "FILE.bin",
                                                         "Write a program image over TCP/IP",
                                                         UpdateProgram, kProgramFlash));
static CommandRegistration updateRing(PhoneSubcommand("update-ring", "FILE.dat",
                                                      "Write a ring file over TCP/IP", UpdateRing,
                                                      kProgramFlash));
static CommandRegistration updateDigitMap(PhoneSubcommand("update-digitmap", "FILE.txt",
                                                          "Write a digit map over TCP/IP",
                                                          UpdateDigitMap, kProgramFlash));
static CommandRegistration updateAlternate(
    PhoneSubcommand("update-alternate", "FILE.txt",
                    "Write four alternate settings records ([SETTING1] to [SETTING4]) over TCP/IP",
                    UpdateAlternate, kAlternateRecords, 0, {kStrict}));
static CommandRegistration
    loadSdram(PhoneSubcommand("load-sdram", "FILE",
                              "Load a file (at most 640,000 bytes) into the phone's SDRAM",
                              LoadSdram, kReadBack));
static CommandRegistration saveSdram(
    PhoneSubcommand("save-sdram", "FILE", "Save the phone's SDRAM (--length bytes) to a file",
                    SaveSdram, kNothingWritten, kUsesLength | kUsesCodec));
static CommandRegistration
    saveSettings(PhoneSubcommand("save-settings", "FILE.txt",
                                 "Save the phone's settings record to a settings text file",
                                 SaveSettings, kNothingWritten));
static CommandRegistration
    loadSettings(PhoneSubcommand("load-settings", "FILE.txt",
                                 "Change the phone's settings by the lines of a settings text file",
                                 LoadSettings, kReadBack, 0, {kStrict}));
static CommandRegistration savePhonebook(
    PhoneSubcommand("save-phonebook", "FILE.txt", "Save the phone's phone book to a text file",
                    SavePhonebook, kNothingWritten));
static CommandRegistration
    loadPhonebook(PhoneSubcommand("load-phonebook", "FILE.txt",
                                  "Change the phone's phone book by the lines of a text file",
                                  LoadPhonebook, kReadBack));
