/*
 * Runs vortool-cli and checks what its caller sees: the exit status, the text on each output
 * stream and the profile file left behind. Each test makes its own ScratchDir, hands it to Cli as
 * the home folder together with the arguments, and reads status, out and err from the
 * ProgramResult. The tests tell three statuses apart: 0 for success, 1 for a command that failed
 * and 2 for a usage error. Tests that look at the profile name its path with --profile and read
 * the file back after the run.
 */
#include "testsupport/CliRunner.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

ProgramResult Cli(const std::vector<std::string>& args, const ScratchDir& home) {
    return RunCliAsGiven(home, args);
}

} // namespace

TEST(CliProgram, UsageErrorsExitWithTwo) {
    ScratchDir home;
    // Each row breaks one rule of the command line, such as an unknown word, a missing value or an
    // option of another command. Page 99 is refused because 15 is the highest page.
    const std::vector<std::vector<std::string>> cases = {
        {"no-such-command"},
        {"version", "--no-such-option"},
        {"version", "extra-file"},
        {"version", "--page"},
        {"version", "--page", "99"},
        {"version", "--progress", "loud"},
        {"help", "no-such-command"},
        {"--tcp", "update-pflash"},
        {"help", "--no-such-option"},
        {"version", "--json=yes"},
        {"update-ring", "--com", "1", "ring.dat"},
    };
    for (const auto& args : cases) {
        ProgramResult run = Cli(args, home);
        // The first case is a single word, so args[1] may be read only after the size is checked.
        EXPECT_EQ(run.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        // Only the program's prefix is looked for here; the wording of the messages is left to the
        // next test.
        EXPECT_NE(run.err.find("vortool-cli:"), std::string::npos) << run.err;
    }
}

TEST(CliProgram, UsageErrorsNameTheWordThatIsWrong) {
    ScratchDir home;
    // --rs232 stands once after and once before the command name and must give the same message:
    // an option read before the command is known still has to be checked against that command.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"help", "update-ring", "extra"}, "vortool-cli: unexpected argument extra"},
        {{"convert", "nope"}, "vortool-cli: unknown convert command nope"},
        {{"help", "convert", "nope"}, "vortool-cli: unknown convert command nope"},
        {{"update-ring", "--rs232", "ring.dat"},
         "vortool-cli: --rs232 is not an option of update-ring"},
        {{"--rs232", "update-ring", "ring.dat"},
         "vortool-cli: --rs232 is not an option of update-ring"},
        {{"update-ring", "--tcp=1", "ring.dat"}, "vortool-cli: --tcp takes no value"},
        {{"save-sdram", "--length"}, "vortool-cli: --length needs a value"},
    };
    for (const auto& [args, message] : cases) {
        ProgramResult run = Cli(args, home);
        // Reading args[1] needs no size check here, as every row has at least two words.
        EXPECT_EQ(run.status, 2) << args[1];
        // The message has to come first on the error output; more text may follow it.
        EXPECT_TRUE(run.err.starts_with(message)) << run.err;
    }
}

TEST(CliProgram, HelpListsCommandsAndCommonOptions) {
    ScratchDir home;
    // Only the first list spells out its type, and the loop's element type is deduced from it. The
    // last case puts an option with a value ahead of -h, which must not hide the request for help.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"help"},
                                                 {"--help"},
                                                 {"-h"},
                                                 {"--profile", home / "p.ini", "-h"}}) {
        ProgramResult run = Cli(args, home);
        EXPECT_EQ(run.status, 0) << args[0];
        EXPECT_NE(run.out.find("\ncommands:\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("  version "), std::string::npos);
        EXPECT_NE(run.out.find("--profile FILE"), std::string::npos);
        // The summaries of the command list start in one column.
        std::size_t column = 0;
        // The text is cut so that it starts at the heading. The first getline drops that heading,
        // and the loop ends at the blank line after the list.
        std::istringstream lines(run.out.substr(run.out.find("commands:\n")));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line) && !line.empty()) {
            // The search for two spaces starts at index 2, behind the indent, and so finds the gap
            // after the command's name; single spaces inside a name do not count. In "  version
            // Show" the gap starts at 9 and the summary at 12.
            const std::size_t summary = line.find_first_not_of(' ', line.find("  ", 2));
            if (column == 0)
                column = summary;
            // The first line sets the column, with 0 meaning not set yet, so only the later lines
            // can differ from it.
            EXPECT_EQ(summary, column) << line;
        }
    }
}

TEST(CliProgram, VersionAndHelpAfterACommand) {
    ScratchDir home;
    ProgramResult run = Cli({"--version"}, home);
    EXPECT_EQ(run.status, 0);
    // The macro has to expand to a string literal, because it is joined with its neighbours at
    // compile time.
    EXPECT_EQ(run.out, "vortool-cli " VORTOOL_TEST_VERSION "\n");

    // A command's help lists the options it uses, and no others.
    const struct {
        std::vector<std::string> args;
        // Listed options are spelled with their placeholder as the help prints them. Unlisted ones
        // are bare names, so that "  --com" would also be found in "  --com 1|2".
        std::vector<std::string> listed, unlisted;
    } cases[] = {
        {{"save-sdram", "--help"},
         {"--length N", "--codec N", "--phone ADDR", "--progress bar|plain|none", "--profile FILE",
          "--json"},
         {"--page", "--strict", "--yes"}},
        {{"load-settings", "-h"}, {"--strict", "--phone ADDR"}, {"--length", "--codec"}},
        {{"update-pflash", "--help"}, {"--page N", "--flash-type N", "--yes"}, {"--length"}},
        {{"help", "convert", "text-to-settings"},
         {"--strict", "--profile FILE"},
         {"--phone", "--progress"}},
        {{"convert", "hex-to-header", "--help"},
         {"--profile FILE", "--json"},
         {"--phone", "--yes"}},
        {{"audio-test", "--help"},
         {"--phone ADDR", "--codec N", "--acm", "--no-acm", "--vad", "--high-rate", "--seconds"},
         {"--rs232", "--page", "--progress"}},
        {{"debug", "--help"},
         {"--phone ADDR", "--tcp", "--rs232", "--com 1|2", "--device PATH", "--ip-only"},
         {"--codec", "--page"}},
        {{"recv-packet", "--help"}, {"--phone ADDR", "--offset"}, {"--rs232", "--codec"}},
        {{"convert", "audio-encode", "--help"},
         {"--codec N", "--acm", "--no-acm", "--vad", "--no-high-rate"},
         {"--phone"}},
        {{"help", "convert", "audio-decode"}, {"--codec N", "--no-acm"}, {"--phone"}},
        {{"update-ring", "--help"}, {"--phone ADDR", "--tcp"}, {"--rs232", "--com", "--device"}},
        {{"read-settings-area", "--help"}, {"--phone ADDR"}, {"--rs232", "--com", "--device"}},
    };
    for (const auto& c : cases) {
        // Names the case in each failure below; it relies on every row having two arguments or
        // more.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        run = Cli(c.args, home);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("usage: vortool-cli ")) << run.out;
        for (const std::string& option : c.listed)
            EXPECT_NE(run.out.find("  " + option), std::string::npos) << option << "\n" << run.out;
        for (const std::string& option : c.unlisted)
            EXPECT_EQ(run.out.find("  " + option), std::string::npos) << option << "\n" << run.out;
    }
}

TEST(CliProgram, ConvertAloneListsTheConvertersAndIsAUsageError) {
    ScratchDir home;
    // Asked for through help, the list of converters is the answer and comes on the normal output
    // with status 0. A bare convert gives it on the error output with status 2.
    ProgramResult run = Cli({"help", "convert"}, home);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("  convert hex-to-header "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  convert text-to-settings "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("update-ring"), std::string::npos) << run.out;
    // Common options before the command name are taken as such.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert"}, {"--profile", home / "p.ini", "convert"}}) {
        run = Cli(args, home);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("  convert hex-to-header "), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    std::ofstream(home / "in.txt") << "0x1000\n";
    run = Cli(
        {"--profile", home / "p.ini", "convert", "debug-file", home / "in.txt", home / "out.txt"},
        home);
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream profile(home / "p.ini");
    std::stringstream text;
    text << profile.rdbuf();
    // The remembered destination in p.ini shows that a --profile ahead of the command name was
    // obeyed.
    EXPECT_NE(text.str().find("DstName=" + (home / "out.txt")), std::string::npos) << text.str();
}

TEST(CliProgram, UsageErrorsGiveAJsonObjectToo) {
    ScratchDir home;
    ProgramResult run = Cli({"version", "--no-such-option", "--json"}, home);
    EXPECT_EQ(run.status, 2);
    // --json stands behind the wrong option and must still count. The message in the object goes
    // without the "vortool-cli:" prefix of the error text.
    EXPECT_EQ(run.out, "{\"command\":\"version\",\"ok\":false,\"message\":\"unknown option "
                       "--no-such-option\"}\n");
    // A usage error the command finds in a value is told in its object as well.
    run = Cli({"list-phones", "--wait", "x", "--json"}, home);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "{\"command\":\"list-phones\",\"ok\":false,\"message\":\"--wait takes "
                       "seconds from 0 to 3600\"}\n");
}

TEST(CliProgram, JsonPrintsOneObject) {
    ScratchDir home;
    ProgramResult run = Cli({"version", "--json"}, home);
    EXPECT_EQ(run.status, 0);
    // rfind with position 0 can match only at the very start, so this tests a prefix and leaves
    // the version itself open.
    EXPECT_EQ(run.out.rfind("{\"command\":\"version\",\"ok\":true,\"version\":\"", 0), 0u)
        << run.out;
    EXPECT_EQ(run.out.back(), '\n');
}

TEST(CliProgram, OptionsDoNotChangeTheProfileFile) {
    ScratchDir home;
    const std::string profile = home / "profile.ini";
    std::ofstream(profile) << "[PFlash]\nPage=3\n";
    // The hex file is missing: the command fails before it calls the phone.
    ProgramResult run = Cli(
        {"update-pflash", "--profile", profile, "--page", "9", "--tcp", home / "page9.hex"}, home);
    // Status 1 and not 2: the command line is right, and the failure comes from the command's own
    // work.
    EXPECT_EQ(run.status, 1) << run.err;
    std::ifstream in(profile);
    std::stringstream text;
    text << in.rdbuf();
    // Page=3 has to survive --page 9, and --tcp, which sets a key in the section Comm, may not
    // bring that section into the file.
    EXPECT_NE(text.str().find("Page=3"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("Comm"), std::string::npos) << text.str();
}

TEST(CliProgram, RemembersFileArgumentsAsFullPaths) {
    ScratchDir home;
    const std::string profile = home / "profile.ini";
    std::ofstream(home / "in.txt") << "0x1000\n";
    // Calls RunProgram directly because the relative file names need a known current folder, here
    // the scratch folder.
    ProgramResult run =
        RunProgram(BuiltProgram("cli/vortool-cli"),
                   {"convert", "debug-file", "--profile", profile, "in.txt", "sub/../out.txt"},
                   home.Path().string(), {"HOME=" + home.Path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(profile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SrcName=" + (home / "in.txt")), std::string::npos) << text.str();
    // "sub/../out.txt" is remembered with the ".." folded away, although the test never creates a
    // folder sub.
    EXPECT_NE(text.str().find("DstName=" + (home / "out.txt")), std::string::npos) << text.str();
}

// A run that leaves every value as it was leaves the profile file alone; one that changes a
// value replaces the file as a whole, still owner-only.
TEST(CliProgram, RewritesTheProfileOnlyWhenAValueChanged) {
    ScratchDir home;
    const std::string profile = home / "profile.ini";
    std::ofstream(home / "in.txt") << "0x1000\n";
    // Runs the same conversion with a chosen output name and returns the profile's file data right
    // after it. The output name is remembered as DstName, so it is the one value that can change
    // between runs.
    const auto convert = [&](const std::string& output) {
        ProgramResult run = Cli(
            {"convert", "debug-file", "--profile", profile, home / "in.txt", home / output}, home);
        EXPECT_EQ(run.status, 0) << run.err;
        struct stat info {};
        EXPECT_EQ(stat(profile.c_str(), &info), 0);
        return info;
    };
    const struct stat first = convert("out.txt");
    // The mask 0777 drops the file type bits that st_mode also holds.
    EXPECT_EQ(first.st_mode & 0777, 0600u);
    const struct stat same = convert("out.txt");
    // The inode alone would miss a rewrite in place, so the modification time is compared too,
    // down to the nanosecond.
    EXPECT_EQ(same.st_ino, first.st_ino);
    EXPECT_EQ(same.st_mtim.tv_sec, first.st_mtim.tv_sec);
    EXPECT_EQ(same.st_mtim.tv_nsec, first.st_mtim.tv_nsec);
    const struct stat changed = convert("other.txt");
    // A new inode shows that another file has taken the name. The mode is checked again because a
    // replacement file gets permissions of its own.
    EXPECT_NE(changed.st_ino, first.st_ino);
    EXPECT_EQ(changed.st_mode & 0777, 0600u);
    std::ifstream in(profile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("DstName=" + (home / "other.txt")), std::string::npos) << text.str();
}
