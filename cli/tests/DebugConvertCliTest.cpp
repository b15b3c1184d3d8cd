// vortool-cli convert debug-file, run as a user runs it.
#include "platform/TextFile.h"
#include "testsupport/CliRunner.h"

#include <gtest/gtest.h>

namespace {

// Puts both words of the command in front, so the tests pass only the source and the destination.
ProgramResult Cli(const ScratchDir& home, std::vector<std::string> args) {
    args.insert(args.begin(), {"convert", "debug-file"});
    return RunCli(home, args);
}

TEST(DebugConvertCli, WritesTheDecodedFileAndRemembersBothNames) {
    ScratchDir home;
    // One line ends with CR LF and the other with LF alone, to cover both.
    WriteWholeFile(home / "debug.log", "0x10A5 4\r\n0x1024\n");
    ProgramResult run = Cli(home, {home / "debug.log", home / "out.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string out, profile;
    ASSERT_TRUE(ReadWholeFile(home / "out.txt", out));
    // 0x10A5 turns into its text and keeps the 4 behind it, while 0x1024 leaves an empty line.
    // Both come out with CR LF, whatever ended the source line.
    EXPECT_EQ(out, "h2250 release complete--invalidRevision 4\r\n\r\n");
    ASSERT_TRUE(ReadWholeFile(home / "profile.ini", profile));
    EXPECT_NE(profile.find("ConvertDebug"), std::string::npos) << profile;
    EXPECT_NE(profile.find("debug.log"), std::string::npos) << profile;
    EXPECT_NE(profile.find("out.txt"), std::string::npos) << profile;
}

TEST(DebugConvertCli, MissingSourceFailsWithTheMessage) {
    ScratchDir home;
    ProgramResult run = Cli(home, {home / "missing.log", home / "out.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Can not open source file"), std::string::npos) << run.err;
    // The destination must not be created before the source has been opened.
    EXPECT_FALSE(FileExists(home / "out.txt"));
}

} // namespace
