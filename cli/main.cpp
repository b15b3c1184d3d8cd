// vortool-cli COMMAND [options] [files]: VorTool's commands from a shell.
#include "cli/BashCompletion.h"
#include "cli/CliPrompt.h"
#include "cli/Command.h"
#include "cli/CommandExamples.h"
#include "cli/CommonOptions.h"
#include "cli/ManPage.h"
#include "cli/OverlayProfile.h"
#include "platform/qt/QtProfile.h"

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

struct ParsedLine {
    const Command* command = nullptr;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> options;
};

// The longest registered name made of the first words of the line.
const Command* MatchCommand(const std::vector<std::string>& words, std::size_t& used) {
    const Command* best = nullptr;
    for (const Command& command : RegisteredCommands()) {
        std::string name;
        for (std::size_t n = 0; n < words.size() && n < 3; ++n) {
            name += (n ? " " : "") + words[n];
            if (name == command.name && (!best || command.name.size() > best->name.size())) {
                best = &command;
                used = n + 1;
            }
        }
    }
    return best;
}

const CommandOption* FindOwnOption(const Command& command, std::string_view name) {
    for (const CommandOption& option : command.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

void PrintCommandList() {
    std::printf("usage: vortool-cli COMMAND [options] [files]\n"
                "       vortool-cli help [COMMAND]\n"
                "       vortool-cli help --man | --bash-completion\n\ncommands:\n");
    for (const Command& command : RegisteredCommands())
        std::printf("  %-28s %s\n", command.name.c_str(), command.summary.c_str());
    std::printf("\ncommon options:\n%s", CommonOptionsHelp().c_str());
    std::printf("\nexit status: 0 done, 1 failed, 2 usage error, 3 refused or cancelled\n");
}

void PrintCommandHelp(const Command& command) {
    std::printf("usage: vortool-cli %s [options] %s\n%s\n", command.name.c_str(),
                command.usage.c_str(), command.summary.c_str());
    if (!command.options.empty()) {
        std::printf("\noptions:\n");
        for (const CommandOption& option : command.options)
            std::printf("  %s%s  %s\n", option.name.c_str(), option.takesValue ? " VALUE" : "",
                        option.help.c_str());
    }
    std::printf("\ncommon options:\n%s", CommonOptionsHelp().c_str());
    bool first = true;
    for (const CommandExample& example : CommandExamples()) {
        if (example.command != command.name)
            continue;
        std::printf("%s  %s\n      %s\n", first ? "\nexamples:\n" : "", example.line,
                    example.comment);
        first = false;
    }
}

// File choices give full paths, as a file dialog does; the profile remembers them so.
std::string AbsolutePath(const std::string& file) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(file, error);
    return error ? file : path.lexically_normal().string();
}

int Usage(const char* message) {
    std::fprintf(stderr, "vortool-cli: %s (see vortool-cli help)\n", message);
    return kExitUsage;
}

// help [COMMAND], or the manual page or bash completion made from the same commands.
int Help(const std::vector<std::string>& words, const std::vector<std::string>& options) {
    for (const std::string& option : options) {
        if (option == "--man") {
            std::fputs(CliManPage(VORTOOL_VERSION, VORTOOL_DEFAULTS_FILE).c_str(), stdout);
            return kExitDone;
        }
        if (option == "--bash-completion") {
            std::fputs(BashCompletionScript().c_str(), stdout);
            return kExitDone;
        }
        if (option != "--help" && option != "-h")
            return Usage(("unknown option " + option).c_str());
    }
    if (words.empty()) {
        PrintCommandList();
        return kExitDone;
    }
    std::size_t used = 0;
    const Command* command = MatchCommand(words, used);
    if (!command || used != words.size())
        return Usage("unknown command");
    PrintCommandHelp(*command);
    return kExitDone;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> common, own;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i)
        rest.emplace_back(argv[i]);

    // Leading words name the command; "--" ends the options.
    std::size_t i = 0;
    for (; i < rest.size() && rest[i].rfind("--", 0) != 0; ++i)
        words.push_back(rest[i]);
    if (words.empty() || words[0] == "help") {
        if (!words.empty())
            words.erase(words.begin());
        return Help(words, {rest.begin() + static_cast<long>(i), rest.end()});
    }
    std::size_t used = 0;
    const Command* command = MatchCommand(words, used);
    if (!command)
        return Usage(("unknown command " + words[0]).c_str());
    std::vector<std::string> files(words.begin() + static_cast<long>(used), words.end());

    bool optionsDone = false;
    for (; i < rest.size(); ++i) {
        const std::string& word = rest[i];
        if (optionsDone || word.rfind("--", 0) != 0 || word == "-") {
            files.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsDone = true;
            continue;
        }
        const CommonOption* commonOption = FindCommonOption(word);
        const CommandOption* ownOption = commonOption ? nullptr : FindOwnOption(*command, word);
        if (!commonOption && !ownOption)
            return Usage(("unknown option " + word).c_str());
        const bool takesValue = commonOption ? commonOption->takesValue : ownOption->takesValue;
        std::string value;
        if (takesValue) {
            if (i + 1 >= rest.size())
                return Usage((word + " needs a value").c_str());
            value = rest[++i];
        }
        (commonOption ? common : own).emplace_back(word, value);
    }
    if (command->files >= 0 && files.size() != static_cast<std::size_t>(command->files))
        return Usage(("usage: vortool-cli " + command->name + " " + command->usage).c_str());

    std::unique_ptr<QtProfile> base;
    ProgressMode progress = isatty(STDERR_FILENO) ? ProgressMode::Bar : ProgressMode::Plain;
    bool json = false, yes = false;
    for (const auto& [name, value] : common) {
        if (name == "--profile")
            base = std::make_unique<QtProfile>(QString::fromStdString(value));
        else if (name == "--json")
            json = true;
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
                return Usage("--progress takes bar, plain or none");
        }
    }
    if (!base)
        base = std::make_unique<QtProfile>();

    OverlayProfile profile(*base);
    std::string error;
    // The device belongs to the port in effect, so it is applied after --com.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [name, value] : common)
            if ((name == "--device") == (pass == 1) &&
                !ApplyCommonOption(profile, name, value, error))
                return Usage(error.c_str());

    CliPrompt prompt;
    prompt.SetAssumeYes(yes);
    for (const std::string& file : files)
        prompt.QueueFile(AbsolutePath(file));
    CliProgress progressOutput(progress);
    CliContext context{profile, prompt, files, own, progressOutput, json, {}};
    context.command = command->name;
    int status = command->run(context);
    base->Sync();
    if (status == kExitFailed && prompt.Refused())
        status = kExitRefused;
    return status;
}
