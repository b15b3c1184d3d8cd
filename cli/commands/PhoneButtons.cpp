// The main window's phone commands as subcommands: the same functions as VorTool's
// buttons, over a link and a settings image of this run. The file argument answers the
// command's file choice; the connection, page, chip type and save length come from the
// options or the profile.
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "cli/commands/PhoneCommandStatus.h"
#include "link/PhoneLink.h"
#include "link/commands/PhoneCommands.h"
#include "link/transport/Address.h"
#include "platform/ProfileValues.h"
#include "settings/SettingsImage.h"

#include <arpa/inet.h>

namespace {

using PhoneCommand = CommandOutcome (*)(PhoneCommandContext&);

// unreadable: what the command writes that the loader cannot read back, for --verify; null:
// it can.
int RunPhoneCommand(CliContext& cli, PhoneCommand command, unsigned uses, const char* unreadable) {
    const bool verify = cli.Has("--verify");
    if (verify && unreadable)
        return cli.Usage(cli.command + " cannot be verified: the phone's loader cannot read " +
                         unreadable + " back (leave out --verify)");
    CPhoneLink link(cli.profile, cli.prompt, cli.progress);
    CSettingsImage settings;
    PhoneCommandContext context{link, cli.profile, settings, cli.prompt, cli.progress, {}, {}};
    context.verify = verify;
    const auto start = CliProgress::Clock::now();
    const CommandOutcome outcome = command(context);
    if (outcome.status == CommandStatus::Done) {
        cli.PrintTransferSummary(
            !cli.command.starts_with("save-"), outcome.bytes,
            (uses & kUsesRs232) && link.Settings().Serial()
                ? link.Settings().comPortName
                : AddressText(htonl(GetPhoneAddress(cli.profile))),
            std::chrono::duration<double>(CliProgress::Clock::now() - start).count());
        // The save commands write their file; the others send it.
        std::vector<std::pair<std::string, std::string>> fields = {
            {cli.command.starts_with("save-") ? "destination" : "source", JsonString(cli.files[0])},
            {"bytes", std::to_string(outcome.bytes)}};
        if (verify)
            fields.push_back({"verified", "true"});
        cli.PrintJson(fields);
    }
    return ExitStatusOf(outcome.status);
}

// Every phone command calls the phone at its address and shows its progress; which other
// options it takes goes by what it uses (the connection choice only where it may be RS232,
// or where TCP/IP is required of it).
constexpr unsigned kPhoneUses = kUsesPhone | kUsesProgress;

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
    // What writes to the phone asks first when it serves several.
    if (verification.offered) {
        options.push_back(verification.unreadable ? kNoVerify : kVerify);
        uses |= kUsesYes;
    }
    const char* unreadable = verification.unreadable;
    return {
        .name = name,
        .usage = usage,
        .summary = summary,
        .files = 1,
        .options = std::move(options),
        .uses = kPhoneUses | uses,
        .run = [command, uses, unreadable](
                   CliContext& cli) { return RunPhoneCommand(cli, command, uses, unreadable); },
    };
}

// The window always has a save length in its box; a shell run that names none would read
// nothing, so it must give one (an explicit --length 0 does what the window does).
int RunSaveSdram(CliContext& cli) {
    if (!cli.HasCommon("--length") && GetCheckedProfileInt(cli.profile, kSaveLengthKey) == 0) {
        return cli.Usage("save-sdram: give --length (1 to 640000), or --codec 5|6");
    }
    return RunPhoneCommand(cli, SaveSdram, kUsesLink | kUsesLength | kUsesCodec, nullptr);
}

} // namespace

static CommandRegistration updatePFlash(
    PhoneSubcommand("update-pflash", "FILE.hex",
                    "Write a program-flash page (--page, --flash-type) from an MCS51 hex file",
                    UpdatePFlash, kProgramFlash, kUsesLink | kUsesFlash | kUsesYes));
static CommandRegistration updateProgram(PhoneSubcommand("update-program", "FILE.bin",
                                                         "Write a program image over TCP/IP",
                                                         UpdateProgram, kProgramFlash, kUsesTcp));
static CommandRegistration updateRing(PhoneSubcommand("update-ring", "FILE.dat",
                                                      "Write a ring file over TCP/IP", UpdateRing,
                                                      kProgramFlash, kUsesTcp));
static CommandRegistration updateDigitMap(PhoneSubcommand("update-digitmap", "FILE.txt",
                                                          "Write a digit map over TCP/IP",
                                                          UpdateDigitMap, kProgramFlash, kUsesTcp));
static CommandRegistration updateAlternate(
    PhoneSubcommand("update-alternate", "FILE.txt",
                    "Write four alternate settings records ([SETTING1] to [SETTING4]) over TCP/IP",
                    UpdateAlternate, kAlternateRecords, kUsesTcp, {kStrict}));
static CommandRegistration
    loadSdram(PhoneSubcommand("load-sdram", "FILE",
                              "Load a file (at most 640,000 bytes) into the phone's SDRAM",
                              LoadSdram, kReadBack, kUsesLink));
static CommandRegistration saveSdram([] {
    Command command =
        PhoneSubcommand("save-sdram", "FILE", "Save the phone's SDRAM (--length bytes) to a file",
                        SaveSdram, kNothingWritten, kUsesLink | kUsesLength | kUsesCodec);
    command.run = RunSaveSdram;
    return command;
}());
static CommandRegistration
    saveSettings(PhoneSubcommand("save-settings", "FILE.txt",
                                 "Save the phone's settings record to a settings text file",
                                 SaveSettings, kNothingWritten));
static CommandRegistration
    loadSettings(PhoneSubcommand("load-settings", "FILE.txt",
                                 "Change the phone's settings by the lines of a settings text file",
                                 LoadSettings, kReadBack, kUsesTcp, {kStrict}));
static CommandRegistration savePhonebook(
    PhoneSubcommand("save-phonebook", "FILE.txt", "Save the phone's phone book to a text file",
                    SavePhonebook, kNothingWritten));
static CommandRegistration
    loadPhonebook(PhoneSubcommand("load-phonebook", "FILE.txt",
                                  "Change the phone's phone book by the lines of a text file",
                                  LoadPhonebook, kReadBack, kUsesTcp));
