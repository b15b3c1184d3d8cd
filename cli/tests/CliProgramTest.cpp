#include "testsupport/CliRunner.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

ProgramResult Cli(const std::vector<std::string>& args, const ScratchDir& home) {
    return RunCliAsGiven(home, args);
}

} // namespace

TEST(CliProgram, UsageErrorsExitWithTwo) {
    ScratchDir home;
    const std::vector<std::vector<std::string>> cases = {
        {"no-such-command"},          {"version", "--no-such-option"},
        {"version", "extra-file"},    {"version", "--page"},
        {"version", "--page", "99"},  {"version", "--progress", "loud"},
        {"help", "no-such-command"},  {"--tcp", "update-pflash"},
        {"help", "--no-such-option"},
    };
    for (const auto& args : cases) {
        ProgramResult run = Cli(args, home);
        EXPECT_EQ(run.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(run.err.find("vortool-cli:"), std::string::npos) << run.err;
    }
}

TEST(CliProgram, HelpListsCommandsAndCommonOptions) {
    ScratchDir home;
    ProgramResult run = Cli({"help"}, home);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("version"), std::string::npos);
    EXPECT_NE(run.out.find("--phone"), std::string::npos);
}

TEST(CliProgram, JsonPrintsOneObject) {
    ScratchDir home;
    ProgramResult run = Cli({"version", "--json"}, home);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("{\"command\":\"version\",\"version\":\"", 0), 0u) << run.out;
    EXPECT_EQ(run.out.back(), '\n');
}

TEST(CliProgram, OptionsDoNotChangeTheProfileFile) {
    ScratchDir home;
    const std::string profile = home / "profile.ini";
    std::ofstream(profile) << "[PFlash]\nPage=3\n";
    ProgramResult run = Cli({"version", "--profile", profile, "--page", "9", "--tcp"}, home);
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(profile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Page=3"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("Comm"), std::string::npos) << text.str();
}

TEST(CliProgram, RemembersFileArgumentsAsFullPaths) {
    ScratchDir home;
    const std::string profile = home / "profile.ini";
    std::ofstream(home / "in.txt") << "0x1000\n";
    ProgramResult run =
        RunProgram(BuiltProgram("cli/vortool-cli"),
                   {"convert", "debug-file", "--profile", profile, "in.txt", "sub/../out.txt"},
                   home.Path().string(), {"HOME=" + home.Path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(profile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SrcName=" + (home / "in.txt")), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("DstName=" + (home / "out.txt")), std::string::npos) << text.str();
}
