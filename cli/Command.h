// vortool-cli commands. Each command lives in its own file under commands/ and registers
// itself with a static CommandRegistration:
//
//   static CommandRegistration reg({
//       .name = "convert settings-to-text",
//       .usage = "SRC.dat DST.txt",
//       .summary = "Settings data file to a settings text file",
//       .files = 2,
//       .run = [](CliContext& cli) { return RunMyCommand(cli); },
//   });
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
// cli/tests/StartUpCliTest.cpp checks which libraries each kind of command loads: give it a
// line for a new audio command.
#pragma once

#include "cli/CliProgress.h"
#include "cli/CliPrompt.h"
#include "platform/Profile.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitRefused = 3;

// An option of one command beyond the common ones ("--name VALUE" or "--name").
struct CommandOption {
    std::string name;
    bool takesValue = false;
    std::string help;
};

struct CliContext {
    IProfile& profile;
    CliPrompt& prompt;
    std::vector<std::string> files;
    // The command's own options as given ("--name" -> value, "" for flags).
    std::vector<std::pair<std::string, std::string>> options;
    IProgress& progress;
    bool json = false;

    bool Has(std::string_view option) const;
    std::string Value(std::string_view option, std::string_view fallback = {}) const;
    // One JSON object on stdout when --json was given: {"command":..., fields...}; each
    // field's value is JSON already (a number, or a string made by JsonString).
    void PrintJson(const std::vector<std::pair<std::string, std::string>>& fields) const;
    std::string command;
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
    unsigned uses = 0; // the common option groups it uses (CommonOptions.h), for its help
    std::function<int(CliContext&)> run;
};

class CommandRegistration {
public:
    explicit CommandRegistration(Command command);
};

const std::vector<Command>& RegisteredCommands();
// Quotes and escapes text as a JSON string.
std::string JsonString(std::string_view text);
