// Each command's options are declared once (cli/Command.h); this walks every registered
// command and holds the program to the declaration: its parser takes each declared option
// (as "--name VALUE" and "--name=VALUE") and refuses every other common one, and its help,
// manual page and bash completion list exactly the declared ones.
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "testsupport/CliRunner.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::set<std::string> Names(const std::vector<DeclaredOption>& options) {
    std::set<std::string> names;
    for (const DeclaredOption& option : options)
        names.insert(option.name);
    return names;
}

// The options a command's help lists: the first word of its "  --name ..." lines.
std::set<std::string> HelpOptions(const std::string& help) {
    std::set<std::string> names;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  --"))
            names.insert(line.substr(2, line.find(' ', 2) - 2));
    return names;
}

// The options the completion offers after the command: its entry in _vortool_cli_options.
std::set<std::string> CompletionOptions(const std::string& script, const std::string& command) {
    const std::string key = "    ['" + command + "']='";
    const std::size_t at = script.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    const std::vector<std::string> words =
        Words(script.substr(start, script.find('\'', start) - start));
    return {words.begin(), words.end()};
}

// The command's entry of the manual page, up to the next command's.
std::string ManEntry(const std::string& page, const std::string& command) {
    std::string roffed;
    for (char c : command)
        roffed += c == '-' ? std::string("\\-") : std::string(1, c);
    const std::string head = "\\fBvortool\\-cli " + roffed + "\\fR";
    const std::size_t at = page.find(head);
    if (at == std::string::npos)
        return {};
    return page.substr(at, page.find("\\fBvortool\\-cli ", at + head.size()) - at);
}

std::string ManTag(const std::string& option) {
    std::string tag = "\\fB";
    for (char c : option)
        tag += c == '-' ? std::string("\\-") : std::string(1, c);
    return tag + "\\fR";
}

std::string SomeValue(const DeclaredOption& option) {
    return option.choices.empty() ? "1" : option.choices.front();
}

std::string Line(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args)
        line += (line.empty() ? "" : " ") + arg;
    return line;
}

} // namespace

TEST(DeclaredOptions, EveryCommandTakesListsAndCompletesExactlyWhatItDeclares) {
    ScratchDir home;
    const ProgramResult man = RunCliAsGiven(home, {"help", "--man"});
    const ProgramResult completion = RunCliAsGiven(home, {"help", "--bash-completion"});
    ASSERT_EQ(man.status, 0) << man.err;
    ASSERT_EQ(completion.status, 0) << completion.err;
    ASSERT_FALSE(RegisteredCommands().empty());

    for (const Command& command : RegisteredCommands()) {
        SCOPED_TRACE(command.name);
        const std::vector<DeclaredOption> declared = DeclaredOptions(command);
        const std::set<std::string> names = Names(declared);

        // Every declared option at once, in both spellings, is taken; --help then shows the
        // command's help instead of running it.
        for (const bool joined : {false, true}) {
            std::vector<std::string> args = Words(command.name);
            for (const DeclaredOption& option : declared) {
                if (!option.takesValue())
                    args.push_back(option.name);
                else if (joined)
                    args.push_back(option.name + "=" + SomeValue(option));
                else
                    args.insert(args.end(), {option.name, SomeValue(option)});
            }
            args.push_back("--help");
            const ProgramResult run = RunCliAsGiven(home, args);
            EXPECT_EQ(run.status, 0) << Line(args) << "\n" << run.err;
            EXPECT_EQ(HelpOptions(run.out), names) << Line(args) << "\n" << run.out;
        }

        const std::string entry = ManEntry(man.out, command.name);
        ASSERT_FALSE(entry.empty());
        for (const std::string& name : names)
            EXPECT_NE(entry.find(ManTag(name)), std::string::npos) << name << "\n" << entry;
        EXPECT_EQ(CompletionOptions(completion.out, command.name), names);

        // A common option the command does not declare is a usage error, before or after
        // the command name.
        for (const CommonOption& option : CommonOptions()) {
            if (names.count(option.name))
                continue;
            std::vector<std::string> after = Words(command.name);
            after.push_back(option.name);
            if (option.takesValue())
                after.push_back("1");
            std::vector<std::string> before(after.end() - (option.takesValue() ? 2 : 1),
                                            after.end());
            before.insert(before.end(), after.begin(), after.end() - (option.takesValue() ? 2 : 1));
            for (const std::vector<std::string>& args : {after, before}) {
                const ProgramResult run = RunCliAsGiven(home, args);
                EXPECT_EQ(run.status, 2) << Line(args);
                EXPECT_NE(
                    run.err.find(std::string(option.name) + " is not an option of " + command.name),
                    std::string::npos)
                    << Line(args) << "\n"
                    << run.err;
            }
        }
    }
}
