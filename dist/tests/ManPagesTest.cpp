// The installed manual pages: they render without a warning, and each tells what its
// program's own help tells.
#include "dist/tests/StagedInstall.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The names double as file names, so they must match the pages' spelling, capitals included.
const char* const kPages[] = {"VorTool", "vortool-cli", "buildimg", "vx_check", "phonesim"};

std::string Page(const char* program) {
    return Staged(std::string(VORTOOL_INSTALL_MANDIR) + "/man1/" + program + ".1.gz").string();
}

// The page as man shows it, on one long line with single blanks.
std::string Rendered(const char* program) {
    // The width of 1000 keeps man from breaking lines inside a phrase or a path that a test
    // searches for, and env both sets the variables and finds man.
    ProgramResult man =
        RunProgram("/usr/bin/env", {"MANWIDTH=1000", "LC_ALL=C.UTF-8", "man", "-l", Page(program)});
    // ASSERT cannot be used in a function that returns a value, so after a failure the caller
    // still gets whatever text there is.
    EXPECT_EQ(man.status, 0) << man.err;
    std::string text;
    // A blank is added only when the text has begun and does not already end in one, so "a \n  b"
    // becomes "a b". The cast is needed because isspace() is undefined for negative values, which
    // UTF-8 bytes are where char is signed.
    for (char c : man.out)
        if (!std::isspace(static_cast<unsigned char>(c)) || (!text.empty() && text.back() != ' '))
            text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    return text;
}

std::set<std::string> LongOptions(const std::string& text) {
    std::set<std::string> options;
    // A match ends at the first character that is no small letter, digit or hyphen, so
    // "--name=VALUE" gives "--name". The set then merges repeats.
    const std::regex option("--[a-z][a-z0-9-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

// Empty lines are kept, since the command list uses them as its end, but a final line feed adds
// none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Only blanks are removed, not tabs. In "  a b " the first other character is at 2 and the last at
// 4, which gives 3 characters, "a b". Text of blanks alone is handled first, because substr(npos)
// would throw.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

TEST(ManPages, RenderWithoutWarnings) {
    for (const char* program : kPages) {
        // The check lintian runs on every page of a package.
        ProgramResult man =
            RunProgram("/usr/bin/env", {"LC_ALL=C.UTF-8", "man", "--warnings", "-E", "UTF-8", "-l",
                                        "-Tutf8", "-Z", Page(program)});
        EXPECT_EQ(man.status, 0) << program;
        // man can report a warning and still end with status 0, so its error stream has to be
        // empty as well.
        EXPECT_EQ(man.err, "") << program;
    }
}

TEST(ManPages, TheOptionsOfEachProgramsHelpAreInItsPage) {
    // The arguments are given for each program because vortool-cli takes help as a command and the
    // other two as an option.
    const struct {
        const char* program;
        std::vector<std::string> args;
    } cases[] = {{"VorTool", {"--help"}}, {"phonesim", {"--help"}}, {"vortool-cli", {"help"}}};
    for (const auto& c : cases) {
        ProgramResult help = RunInstalled(c.program, c.args, {}, {"-QT_QPA_PLATFORM"});
        ASSERT_EQ(help.status, 0) << c.program << help.err;
        const std::string page = Rendered(c.program);
        const std::set<std::string> options = LongOptions(help.out);
        // Guards the loop below: if the help came out empty or in another form, there would be no
        // options to look for and the test would pass without checking anything.
        EXPECT_GT(options.size(), 3u) << c.program;
        for (const std::string& option : options)
            EXPECT_NE(page.find(option), std::string::npos) << c.program << " " << option;
    }
}

TEST(ManPages, TheVortoolCliPageTellsWhatHelpTellsOfEachCommand) {
    const std::string page = Rendered("vortool-cli");
    ProgramResult list = RunInstalled("vortool-cli", {"help"});
    ASSERT_EQ(list.status, 0);
    int commands = 0;
    bool inList = false;
    for (const std::string& line : Lines(list.out)) {
        // The heading opens the list and an empty line closes it; neither is a command itself, so
        // both skip the rest of the loop.
        if (line == "commands:" || line.empty()) {
            inList = line == "commands:";
            continue;
        }
        if (!inList)
            continue;
        // "  NAME   SUMMARY": a name has at most one blank inside it.
        const std::string name = Trimmed(line.substr(0, line.find("  ", 2)));
        // The search for two blanks starts at 2 to pass over the indent: "  convert x   SUMMARY"
        // is cut at 11, leaving "convert x". Its words become separate arguments, so the call is
        // "help convert x".
        std::vector<std::string> args = {"help"};
        std::istringstream words(name);
        for (std::string word; words >> word;)
            args.push_back(word);
        ProgramResult help = RunInstalled("vortool-cli", args);
        ASSERT_EQ(help.status, 0) << name;
        const std::vector<std::string> lines = Lines(help.out);
        ASSERT_GE(lines.size(), 2u) << name;
        // "usage: vortool-cli NAME [options] USAGE", then the summary.
        EXPECT_NE(page.find(Trimmed(lines[0].substr(7))), std::string::npos) << lines[0];
        // The rendered page has single blanks throughout, so a summary is found only if it has no
        // double blanks of its own.
        EXPECT_NE(page.find(lines[1]), std::string::npos) << name << ": " << lines[1];
        for (const std::string& option : LongOptions(help.out))
            EXPECT_NE(page.find(option), std::string::npos) << name << " " << option;
        // Once the heading is seen, the flag stays set to the end of the help. Of the lines after
        // it, those that begin with the indented program name are taken as examples.
        bool examples = false;
        for (const std::string& helpLine : lines) {
            if (helpLine == "examples:") {
                examples = true;
            } else if (examples && helpLine.starts_with("  vortool-cli ")) {
                EXPECT_NE(page.find(Trimmed(helpLine)), std::string::npos) << helpLine;
            }
        }
        ++commands;
    }
    // If the heading changed, inList would stay false and no command would be checked; the count
    // makes that a failure.
    EXPECT_GT(commands, 20);
}

// Installed to another prefix than the configured one (cmake --install --prefix), the pages
// that name the data folder name that prefix's.
TEST(ManPages, NameTheDataFolderOfThePrefixTheyAreInstalledTo) {
    ScratchDir scratch;
    const std::string prefix = scratch / "my-tools";
    // cmake runs the install script by itself with -P, and the definitions have to come before -P
    // to be seen by it. The semicolon between the two pages makes them a CMake list.
    ProgramResult install =
        RunProgram(VORTOOL_CMAKE,
                   {"-DCMAKE_INSTALL_PREFIX=" + prefix,
                    std::string("-DVORTOOL_MAN_PAGES=") + VORTOOL_MAN_DIR +
                        "/VorTool.1;" VORTOOL_MAN_DIR "/vortool-cli.1",
                    std::string("-DVORTOOL_CONFIGURED_SHARE_DIR=") + VORTOOL_CONFIGURED_SHARE_DIR,
                    std::string("-DVORTOOL_SHARE_DATADIR=") + VORTOOL_INSTALL_DATADIR + "/vortool",
                    std::string("-DVORTOOL_MAN_DESTINATION=") + VORTOOL_INSTALL_MANDIR + "/man1",
                    std::string("-DVORTOOL_GZIP=") + VORTOOL_GZIP,
                    "-DVORTOOL_MAN_WORK=" + (scratch / "work"), "-P", VORTOOL_MAN_INSTALL_SCRIPT});
    ASSERT_EQ(install.status, 0) << install.err;
    for (const char* program : {"VorTool", "vortool-cli"}) {
        const std::string page =
            prefix + "/" + VORTOOL_INSTALL_MANDIR + "/man1/" + program + ".1.gz";
        ProgramResult man =
            RunProgram("/usr/bin/env", {"MANWIDTH=1000", "LC_ALL=C.UTF-8", "man", "-l", page});
        ASSERT_EQ(man.status, 0) << program << man.err;
        const std::string folder = prefix + "/" + VORTOOL_INSTALL_DATADIR + "/vortool/";
        EXPECT_NE(man.out.find(folder + "settings-defaults.ini"), std::string::npos)
            << program << "\n"
            << man.out;
        // The check above finds the new folder; this one makes sure that the configured folder is
        // not left anywhere else in the page.
        EXPECT_EQ(man.out.find(VORTOOL_CONFIGURED_SHARE_DIR), std::string::npos) << program;
    }
}
