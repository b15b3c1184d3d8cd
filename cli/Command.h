// vortool-cli commands. Each command lives in its own file under commands/ and registers
// itself with a static CommandRegistration:
//
//   static CommandRegistration reg({
//       .name = "convert text-to-settings",
//       .usage = "SRC.txt DST.dat",
//       .summary = "Settings text file to a settings data file",
//       .files = 2,
//       .options = {{"--strict", false, "write nothing when a line was refused"}},
//       .uses = 0, // the common option groups it takes (CommonOptions.h), e.g. kUsesPhone
//       .run = [](CliContext& cli) { return RunMyCommand(cli); },
//   });
//
// What .options and .uses declare is all the command takes: the parser refuses any other
// option (exit status 2), and "help COMMAND", the manual page and the bash completion list
// exactly these (cli/tests/DeclaredOptionsTest.cpp holds every command to it). Declare a
// common group only when the command reads what it sets.
//
// The file arguments are queued as the answers of the command's file choices, in order, so
// that a command runs the same function as the GUI button. `run` returns an exit status
// (kExitDone, kExitFailed, kExitUsage, kExitRefused).
//
// Start-up: every command, audio ones included, lives in this one program, which starts in
// a few milliseconds because it loads no library that only some commands need. The codecs'
// libavcodec and the sound card's PortAudio are opened on their first use
// (platform/SharedLibrary.h): a command that codes audio (convert audio-*, batch-ivr,
// audio-test, recv-packet) reaches them only through the codec layer (audio/VoiceCodecs.h,
// CAcmCodec) and the wave drivers (audio/WaveDriver.h), never by linking them to
// vortool-cli or calling them itself; a new library of that kind is opened the same way.
// Qt is not linked either: commands reach the profile only through CliContext's IProfile
// (cli/CliProfile.h opens the Qt profile module when the run needs it).
// cli/tests/StartUpCliTest.cpp checks which libraries each kind of command loads: give it a
// line for a new audio command.
#pragma once

#include "cli/CliProgress.h"
#include "cli/CliPrompt.h"
#include "platform/Profile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitRefused = 3;

// An option of one command beyond the common ones ("--name VALUE" or "--name"). choices are
// the values the completion offers; none: any value (a file name for the completion).
struct CommandOption {
    std::string name;
    bool takesValue = false;
    std::string help;
    std::vector<std::string> choices = {};
};

// One option a command accepts, own or common, as the parser, "help", the manual page and the
// completion all see it.
struct DeclaredOption {
    std::string name;
    std::string value; // the value's name ("N", "FILE"); empty for a flag
    std::string help;
    std::vector<std::string> choices;
    bool common = false;
    bool takesValue() const { return !value.empty(); }
};

struct CliContext {
    IProfile& profile;
    CliPrompt& prompt;
    std::vector<std::string> files;
    // The command's own options as given ("--name" -> value, "" for flags).
    std::vector<std::pair<std::string, std::string>> options;
    CliProgress& progress;
    bool json = false;
    // The common options as given, for a command whose default depends on whether one was.
    std::vector<std::pair<std::string, std::string>> common;

    bool Has(std::string_view option) const;
    bool HasCommon(std::string_view option) const;
    std::string Value(std::string_view option, std::string_view fallback = {}) const;
    // One JSON object on stdout when --json was given: {"command":..., "ok":true, fields...};
    // each field's value is JSON already (a number, true or false, or a string made by
    // JsonString). A failure's object ({"command":..., "ok":false, "message":...}) is
    // printed by the run itself.
    // A command that fails after it has figures to show passes ok false: its object then
    // also holds the failure's "message", and the run prints no second one.
    void PrintJson(const std::vector<std::pair<std::string, std::string>>& fields,
                   bool ok = true) const;
    // A usage error found by the command itself: "vortool-cli: MESSAGE (see vortool-cli help
    // COMMAND)" on stderr, kept for the failure's JSON object; returns kExitUsage.
    int Usage(const std::string& message);
    // The line a transfer ends with on stderr (not with --progress none): what went to or
    // came from peer, and how fast. The time is that of the transfers the progress showed,
    // without waits such as a sector erase; elapsed where it showed none.
    void PrintTransferSummary(bool wrote, std::size_t bytes, std::string_view peer,
                              double elapsed) const;
    std::string command;
    std::string usageError;
    mutable bool failurePrinted = false;
    // The command printed its own result, which an exit status other than 0 does not turn
    // into a failure (diff: 1 means the two differ).
    bool reported = false;
};

struct Command {
    std::string name;    // "update-pflash", "convert hex-to-header", ...
    std::string usage;   // the arguments after the name
    std::string summary; // one line for "help"
    int files = 0;       // file arguments required; -1: any number
    std::vector<CommandOption> options;
    unsigned uses = 0; // the common option groups it takes (CommonOptions.h)
    std::function<int(CliContext&)> run;
};

// Every option the command accepts, its own first: the only ones its parser takes, and the
// ones its help, the manual page and the completion list.
std::vector<DeclaredOption> DeclaredOptions(const Command& command);
// The option of that name the command accepts, or none.
std::optional<DeclaredOption> FindDeclaredOption(const Command& command, std::string_view name);

class CommandRegistration {
public:
    explicit CommandRegistration(Command command);
};

const std::vector<Command>& RegisteredCommands();
// Quotes and escapes text as a JSON string.
std::string JsonString(std::string_view text);
