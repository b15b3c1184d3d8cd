// vortool-cli COMMAND [options] [files]: VorTool's commands from a shell.
#include "cli/BashCompletion.h"
#include "cli/CliProfile.h"
#include "cli/CliPrompt.h"
#include "cli/Command.h"
#include "cli/CommandExamples.h"
#include "cli/CommonOptions.h"
#include "cli/Fleet.h"
#include "cli/ManPage.h"
#include "cli/OverlayProfile.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <unistd.h>

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// The longest registered name made of the first words of the line.
const Command* MatchCommand(const std::vector<std::string>& words, std::size_t& used) {
    // Joins the words one at a time and compares each prefix with the registered name. For
    // "convert audio-encode in.pcm out.dat" the second prefix matches, so used becomes 2 and the
    // file names start at words[2]. When nothing matches, the result is null and used keeps the
    // caller's value.
    const Command* best = nullptr;
    for (const Command& command : RegisteredCommands()) {
        std::string name;
        // Three words is the longest name this can find; a longer registered name would need a
        // higher bound here.
        for (std::size_t n = 0; n < words.size() && n < 3; ++n) {
            name += (n ? " " : "") + words[n];
            // The size test lets a longer name win whatever the order of registration.
            if (name == command.name && (!best || command.name.size() > best->name.size())) {
                best = &command;
                used = n + 1;
            }
        }
    }
    return best;
}

// The commands of a group such as "convert" ("convert hex-to-header", ...).
std::vector<const Command*> GroupCommands(const std::string& group) {
    std::vector<const Command*> commands;
    // The space added to the group keeps "conv" from finding "convert ..." and leaves out a
    // command named exactly like the group. An empty result is how callers learn that the word is
    // no group.
    for (const Command& command : RegisteredCommands())
        if (command.name.starts_with(group + " "))
            commands.push_back(&command);
    return commands;
}

std::string CommandLines(const std::vector<const Command*>& commands) {
    // A first pass finds the longest name, so that a second can line up the summaries. With names
    // of 4 and 10 letters both are padded to 12, and with the indent of two each summary starts
    // after 14 characters.
    std::size_t width = 0;
    for (const Command* command : commands)
        width = std::max(width, command->name.size());
    std::string text;
    for (const Command* command : commands) {
        std::string name = command->name;
        name.resize(width + 2, ' ');
        text += "  " + name + command->summary + "\n";
    }
    return text;
}

std::string CommandList() {
    std::vector<const Command*> commands;
    for (const Command& command : RegisteredCommands())
        commands.push_back(&command);
    // The exit status line is written out again in CommandHelp, so a change to the kExit values
    // concerns both texts.
    return "usage: vortool-cli COMMAND [options] [files]\n"
           "       vortool-cli help [COMMAND]\n"
           "       vortool-cli help --man | --bash-completion\n"
           "       vortool-cli --version\n\ncommands:\n" +
           CommandLines(commands) + "\noptions of every command:\n" + CommonOptionsHelp() +
           OptionHelpLine("-h, --help", "", "this help, or the help of the command") +
           "\n'vortool-cli help COMMAND' lists the options a command takes.\n"
           "exit status: 0 done, 1 failed, 2 usage error, 3 refused or cancelled\n";
}

std::string GroupList(const std::string& group) {
    return "usage: vortool-cli " + group + " NAME [options] [files]\n\n" + group + " commands:\n" +
           CommandLines(GroupCommands(group));
}

std::string CommandHelp(const Command& command) {
    std::string text = "usage: vortool-cli " + command.name + " [options]";
    if (!command.usage.empty())
        text += " " + command.usage;
    text += "\n" + command.summary + "\n\noptions:\n";
    for (const DeclaredOption& option : DeclaredOptions(command))
        text += OptionHelpLine(option.name, option.value, option.help);
    // The heading goes out with the first matching example, so a command without examples gets no
    // empty section.
    bool first = true;
    for (const CommandExample& example : CommandExamples()) {
        if (example.command != command.name)
            continue;
        text += std::string(first ? "\nexamples:\n" : "") + "  " + example.line + "\n      " +
                example.comment + "\n";
        first = false;
    }
    return text + "\nexit status: 0 done, 1 failed, 2 usage error, 3 refused or cancelled\n";
}

// File choices give full paths, as a file dialog does; the profile remembers them so.
std::string AbsolutePath(const std::string& file) {
    // With the error code absolute() reports a failure instead of throwing, and the name is then
    // kept as typed. The normalizing works on the text alone, so a file that does not exist yet is
    // fine: in /tmp, "x/../in.pcm" becomes "/tmp/in.pcm".
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(file, error);
    return error ? file : path.lexically_normal().string();
}

// A failure as one JSON object, for --json.
void PrintFailure(bool json, const std::string& command, const std::string& message) {
    // The format has no quotes around its two strings because JsonString supplies them. Callers
    // print the message for people themselves, on stderr.
    if (json)
        std::printf("{\"command\":%s,\"ok\":false,\"message\":%s}\n", JsonString(command).c_str(),
                    JsonString(message).c_str());
}

// What a usage error has to know about the line. The command name stays empty until main has
// matched one, so earlier errors are reported without it.
struct Run {
    bool json = false;
    std::string command;

    // Returns the exit status so that callers can report and leave in one statement. The text goes
    // to stderr in either mode, which leaves stdout to the JSON object.
    int Usage(const std::string& message, const std::string& see = "vortool-cli help") const {
        std::fprintf(stderr, "vortool-cli: %s (see %s)\n", message.c_str(), see.c_str());
        PrintFailure(json, command, message);
        return kExitUsage;
    }
};

// "--name=value" as its name and value.
struct OptionWord {
    std::string name;
    // Unset for "--name", but set and empty for "--name=", so the two can be told apart.
    std::optional<std::string> value;
};

OptionWord SplitOptionWord(const std::string& word) {
    // Only the first equals sign splits: "--name=a=b" has the value "a=b". A word without the two
    // dashes stays whole, even with an equals sign in it.
    const std::size_t equals = word.find('=');
    if (!word.starts_with("--") || equals == std::string::npos)
        return {word, std::nullopt};
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// "help", "help COMMAND", "help convert", or the manual page or bash completion made from
// the same commands ("help --man", "help --bash-completion").
int Help(const std::vector<std::string>& words, const std::vector<std::string>& options,
         const Run& run) {
    // The options are read before the words, so a wrong one is reported whichever command is asked
    // about, and --man or --bash-completion answers at once, ignoring the command words.
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionWord option = SplitOptionWord(options[i]);
        if (option.name == "--help" || option.name == "-h")
            continue;
        // A value in a word of its own has to be stepped over, or it would be refused below as an
        // unexpected argument; with "--name=value" there is no second word to skip.
        if (const CommonOption* common = FindCommonOption(option.name)) {
            // A run's options change no help.
            i += common->takesValue() && !option.value ? 1 : 0;
            continue;
        }
        if (option.name == "--man") {
            std::fputs(CliManPage(VORTOOL_VERSION, VORTOOL_DEFAULTS_FILE).c_str(), stdout);
            return kExitDone;
        }
        if (option.name == "--bash-completion") {
            std::fputs(BashCompletionScript().c_str(), stdout);
            return kExitDone;
        }
        // The command's words end at the first option, so a plain word found here came too late to
        // name a command.
        if (!option.name.starts_with("-"))
            return run.Usage("unexpected argument " + option.name);
        return run.Usage("unknown option " + option.name);
    }
    if (words.empty()) {
        std::fputs(CommandList().c_str(), stdout);
        return kExitDone;
    }
    std::size_t used = 0;
    if (const Command* command = MatchCommand(words, used)) {
        // Help takes a command name and nothing after it: in "help audio-test extra" used is 1 and
        // "extra" is refused.
        if (used < words.size())
            return run.Usage("unexpected argument " + words[used],
                             "vortool-cli help " + command->name);
        std::fputs(CommandHelp(*command).c_str(), stdout);
        return kExitDone;
    }
    // Groups are tried only after the full names, so a command with the same name as a group would
    // win.
    if (!GroupCommands(words[0]).empty()) {
        if (words.size() == 1) {
            std::fputs(GroupList(words[0]).c_str(), stdout);
            return kExitDone;
        }
        return run.Usage("unknown " + words[0] + " command " + words[1],
                         "vortool-cli help " + words[0]);
    }
    return run.Usage("unknown command " + words[0]);
}

// Takes the option at args[i] (and its value, "--name VALUE" or "--name=VALUE") into
// options: one the command declares or, before the command name, a common one.
bool TakeOption(const std::vector<std::string>& args, std::size_t& i, const Command* command,
                Options& common, Options& own, std::string& error) {
    // On success i is left on the last word taken, and the caller's loop steps past it. On failure
    // only error is set and neither list grows.
    const OptionWord word = SplitOptionWord(args[i]);
    std::optional<DeclaredOption> option;
    // A known command decides alone: even a common option is accepted only if that command
    // declares it. Without a command, only the common ones are known.
    if (command) {
        option = FindDeclaredOption(*command, word.name);
    } else if (const CommonOption* found = FindCommonOption(word.name)) {
        // A common option without a value has a null pointer there, which must not reach a
        // std::string.
        option = DeclaredOption{found->name, found->value ? found->value : "", "", {}, true};
    }
    if (!option) {
        // An option that exists but does not fit this command gets a message of its own, so the
        // user does not look for a typing error.
        error = command && FindCommonOption(word.name)
                    ? word.name + " is not an option of " + command->name
                    : "unknown option " + word.name;
        return false;
    }
    std::string value;
    if (option->takesValue()) {
        if (word.value) {
            value = *word.value;
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it looks like, so "--seconds -1" hands over "-1" for
            // the command to judge.
            value = args[++i];
        } else {
            error = word.name + " needs a value";
            return false;
        }
    } else if (word.value) {
        error = word.name + " takes no value";
        return false;
    }
    (option->common ? common : own).emplace_back(word.name, value);
    return true;
}

} // namespace

// The line is read in stages: a scan for options that matter everywhere, common options, the words
// of the command name, then the command's options and files. Only when all of that holds are the
// profile and prompt set up and the command run. Each early return before that point leaves
// without having opened a profile.
int main(int argc, char** argv) {
    // The user's character set and the language of the system's error texts. Numbers keep the
    // C locale's form: JSON, the chart's figures and scripts read them back.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const std::vector<std::string> args(argv + 1, argv + argc);
    Run run;
    // Words after "--" are file names, so a "--json" or "-h" there must not count as an option.
    // Scanning ahead for --json lets an error in the very first word be reported as JSON too.
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    run.json = std::find(args.begin(), optionsEnd, "--json") != optionsEnd;
    const bool help = std::find(args.begin(), optionsEnd, "--help") != optionsEnd ||
                      std::find(args.begin(), optionsEnd, "-h") != optionsEnd;
    // Help wins over the version when both are given. Otherwise --version answers before the rest
    // of the line is checked.
    if (!help && std::find(args.begin(), optionsEnd, "--version") != optionsEnd) {
        std::printf("vortool-cli %s\n", VORTOOL_VERSION);
        return kExitDone;
    }

    // Common options may come before the command name; its words end at the next option.
    Options common, own;
    std::string error;
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("-") && args[i] != "--"; ++i) {
        // The scan above has already dealt with these.
        if (args[i] == "--help" || args[i] == "-h" || args[i] == "--version")
            continue;
        if (!FindCommonOption(SplitOptionWord(args[i]).name))
            return run.Usage(args[i] + " before the command name (options of a command follow it)");
        if (!TakeOption(args, i, nullptr, common, own, error))
            return run.Usage(error);
    }
    std::vector<std::string> words;
    // A word with a single dash, such as "-", does not end the words here; only "-h" and words
    // that begin with two dashes do.
    for (; i < args.size() && !args[i].starts_with("--") && args[i] != "-h"; ++i)
        words.push_back(args[i]);
    // An empty line and a lone --help arrive here as well, with no words, and get the command
    // list.
    if (words.empty() || words[0] == "help") {
        if (!words.empty())
            words.erase(words.begin());
        return Help(words, {args.begin() + static_cast<long>(i), args.end()}, run);
    }
    std::size_t used = 0;
    const Command* command = MatchCommand(words, used);
    // A group name without a valid command after it. With a second word Help reports the unknown
    // name as a usage error; a bare group prints its list, on stdout when help was asked for and
    // otherwise on stderr with a usage status.
    if (!command && !GroupCommands(words[0]).empty()) {
        if (words.size() > 1)
            return Help(words, {}, run);
        if (help)
            return Help({words[0]}, {}, run);
        std::fputs(GroupList(words[0]).c_str(), stderr);
        return run.Usage(words[0] + " needs the name of one of its commands",
                         "vortool-cli help " + words[0]);
    }
    if (!command)
        return run.Usage("unknown command " + words[0]);
    run.command = command->name;
    const std::string see = "vortool-cli help " + command->name;
    // Options before the command name were accepted when the command was not known yet, so they
    // are held against its declarations now.
    for (const auto& [name, value] : common)
        if (!FindDeclaredOption(*command, name))
            return run.Usage(name + " is not an option of " + command->name, see);
    // The words loop also collected the files that directly follow the name; they come first, in
    // the order given.
    std::vector<std::string> files(words.begin() + static_cast<long>(used), words.end());

    bool optionsDone = false;
    for (; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Files and options may be mixed, and after "--" everything is a file, including words
        // that begin with dashes.
        if (optionsDone || (!word.starts_with("--") && word != "-h")) {
            files.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsDone = true;
            continue;
        }
        if (word == "--help" || word == "-h" || word == "--version")
            continue;
        if (!TakeOption(args, i, command, common, own, error))
            return run.Usage(error, see);
    }
    // The options are checked first, so that a command's help also tells a refused one.
    if (help) {
        std::fputs(CommandHelp(*command).c_str(), stdout);
        return kExitDone;
    }
    // A negative count means that the command takes any number of files. The check comes after the
    // help, which needs none.
    if (command->files >= 0 && files.size() != static_cast<std::size_t>(command->files))
        return run.Usage("usage: vortool-cli " + command->name + " " + command->usage, see);

    std::unique_ptr<CliProfile> base;
    // A bar redraws its line, which suits a terminal; output to a pipe or file gets plain progress
    // unless --progress says otherwise.
    ProgressMode progress = isatty(STDERR_FILENO) ? ProgressMode::Bar : ProgressMode::Plain;
    bool yes = false;
    // Options are kept in the order given, so the last of a repeated --profile or --progress
    // counts.
    for (const auto& [name, value] : common) {
        if (name == "--profile")
            base = std::make_unique<CliProfile>(value);
        else if (name == "--yes")
            yes = true;
        else if (name == "--progress") {
            if (value == "bar")
                progress = ProgressMode::Bar;
            else if (value == "plain")
                progress = ProgressMode::Plain;
            else if (value == "none")
                progress = ProgressMode::None;
            else
                return run.Usage("--progress takes bar, plain or none", see);
        }
    }
    if (!base)
        base = std::make_unique<CliProfile>();

    const auto gave = [&common](std::string_view option) {
        return std::any_of(common.begin(), common.end(),
                           [&](const auto& given) { return given.first == option; });
    };
    // A serial device means the RS232 link; naming one for TCP/IP is a slip.
    if (gave("--device") && gave("--tcp"))
        return run.Usage("--device names the serial device of --rs232; it does not go with --tcp",
                         see);
    // The options are applied to this profile in two passes, everything but --device first and
    // --device alone second, so "--device" before or after "--com" gives the same result.
    OverlayProfile profile(*base);
    // The device belongs to the port in effect, so it is applied after --com.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [name, value] : common)
            if ((name == "--device") == (pass == 1) &&
                !ApplyCommonOption(profile, name, value, error))
                return run.Usage(error, see);

    // Several phones take a path of their own, without the prompt and context set up below; the
    // prompt's settings, such as yes and progress, are handed over instead.
    if (NamesSeveralPhones(common)) {
        // The phones' threads share the profile: it is whole before they start.
        if (!base->OpenLibrary(error)) {
            std::fprintf(stderr, "vortool-cli: %s\n", error.c_str());
            PrintFailure(run.json, command->name, error);
            return kExitFailed;
        }
        const int status =
            RunOnPhones({*command, common, own, files, profile, run.json, yes, progress});
        // This path returns before the Sync below, so it needs its own.
        base->Sync();
        return status;
    }

    // Declared before the prompt, whose callback holds a reference to it. The callback ends an
    // unfinished progress line, so that a message starts on a line of its own.
    CliProgress progressOutput(progress);
    CliPrompt prompt;
    prompt.SetBeforeMessage([&progressOutput] { progressOutput.BreakLine(); });
    prompt.SetAssumeYes(yes);
    prompt.SetCommandName(command->name);
    // The prompt gets the files as full paths, in the order given, while the context below gets
    // them as typed.
    for (const std::string& file : files)
        prompt.QueueFile(AbsolutePath(file));
    CliContext context{profile, prompt, files, own, progressOutput, run.json, {}};
    context.command = command->name;
    context.common = common;
    // Asked through the context, which is why the prompt learns of it only after the context is
    // built.
    const bool strict = context.Has("--strict");
    prompt.SetStrict(strict);
    // Starts as failed, so that when run throws the handlers only have to show a message; the
    // steps after them still run and see a failure.
    int status = kExitFailed;
    try {
        status = command->run(context);
    } catch (const std::bad_alloc&) {
        // A file too large for memory is a failure to report, never an abort.
        prompt.MessageBox("Not enough memory");
    } catch (const ProfileUnavailable& failure) {
        prompt.MessageBox(failure.what());
    }
    base->Sync();
    // Only a failure can become a refusal; a command that succeeded keeps its status. Since the
    // status changes here, the --strict message below is left out for a refused run.
    if (status == kExitFailed && prompt.Refused())
        status = kExitRefused;
    if (status == kExitFailed && strict && prompt.RefusedLines() > 0)
        prompt.MessageBox(std::to_string(prompt.RefusedLines()) +
                          " refused line(s): nothing was sent or written (--strict)");
    // With --json a failure should give one object, so nothing is added when the command has
    // already printed or reported its own. The message is the usage error if there is one, else
    // the last message shown, else "failed"; the --strict text above therefore has to come first.
    if (status != kExitDone && !context.failurePrinted && !context.reported)
        PrintFailure(run.json, command->name,
                     !context.usageError.empty()    ? context.usageError
                     : prompt.LastMessage().empty() ? "failed"
                                                    : prompt.LastMessage());
    return status;
}
