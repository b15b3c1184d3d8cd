// vortool-cli read-settings-area against the phone simulator.
#include "testsupport/CliRunner.h"
#include "testsupport/PhoneSim.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Runs read-settings-area against a simulated phone and checks the saved file, the exit status and
// the messages. The simulator serves the bytes given to it as settings.bin, and the program writes
// what it reads to a file in the scratch directory, where the test compares the two. The
// simulator's port reaches the program through a profile, which this helper rewrites on every
// call, or through --phone in the test of that option. The program has ended when the helper
// returns, so its file can be read at once.
ProgramResult ReadSettingsArea(const PhoneSim& sim, const ScratchDir& home,
                               const std::vector<std::string>& extra = {}) {
    const std::string profile = home / "profile.ini";
    std::ofstream(profile) << "[Peer]\nLoaderPort=" << sim.Port() << "\n";
    std::vector<std::string> args = {"read-settings-area", "--phone", "127.0.0.2",
                                     "--progress",         "none",    home / "area.bin"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(home, args);
}

} // namespace

TEST(CliReadSettingsArea, WritesTheFourKilobyteArea) {
    const std::string settings = PatternBytes(4096, 21);
    PhoneSim sim({"--busy-ms", "0"}, {{"settings.bin", settings}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    ScratchDir home;
    ProgramResult run = ReadSettingsArea(sim, home, {"--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(home / "area.bin", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Compares content and length together, so a short or overlong file fails as well.
    EXPECT_EQ(bytes.str(), settings);
    EXPECT_NE(run.out.find("\"bytes\":4096"), std::string::npos) << run.out;
}

TEST(CliReadSettingsArea, PhoneThatDoesNotAnswerFailsAndWritesNothing) {
    PhoneSim sim({"--silent"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    ScratchDir home;
    ProgramResult run = ReadSettingsArea(sim, home);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Can not connect to Duv1"), std::string::npos) << run.err;
    // A failed connection must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(home / "area.bin"));
}

TEST(CliReadSettingsArea, PhonePortCallsTheLoaderThereForThisRunOnly) {
    const std::string settings = PatternBytes(4096, 5);
    PhoneSim sim({"--busy-ms", "0"}, {{"settings.bin", settings}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    ScratchDir home;
    const std::string profile = home / "profile.ini";
    // The profile names a port other than the simulator's, so the run can succeed only if the port
    // in --phone wins.
    std::ofstream(profile) << "[Peer]\nLoaderPort=1\n";
    ProgramResult run =
        RunCli(home, {"read-settings-area", "--progress=plain",
                      "--phone=127.0.0.2:" + std::to_string(sim.Port()), home / "area.bin"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(home / "area.bin", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), settings);
    EXPECT_NE(run.err.find("\nRead 4,096 bytes from 127.0.0.2 in "), std::string::npos) << run.err;
    std::ifstream kept(profile);
    std::stringstream text;
    text << kept.rdbuf();
    // The program may rewrite the profile, but the port from the command line must not end up in
    // it.
    EXPECT_NE(text.str().find("LoaderPort=1\n"), std::string::npos) << text.str();

    // 0 and 65536 lie just outside the valid ports 1 to 65535, and x is no number; each is a usage
    // error that names the option.
    for (const char* phone : {"127.0.0.2:0", "127.0.0.2:65536", "127.0.0.2:x"}) {
        run = RunCli(home, {"read-settings-area", "--phone", phone, home / "area.bin"});
        EXPECT_EQ(run.status, 2) << phone;
        EXPECT_NE(run.err.find("--phone"), std::string::npos) << run.err;
    }
}

TEST(CliReadSettingsArea, ADestinationThatCannotBeWrittenIsNamed) {
    PhoneSim sim({"--busy-ms", "0"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    ScratchDir home;
    std::ofstream(home / "profile.ini") << "[Peer]\nLoaderPort=" << sim.Port() << "\n";
    // The parent folders do not exist, so the file cannot be created.
    const std::string destination = home / "no/such/folder/area.bin";
    ProgramResult run = RunCli(
        home, {"read-settings-area", "--phone", "127.0.0.2", "--progress", "none", destination});
    EXPECT_EQ(run.status, 1);
    // The whole of stderr is compared, so the run needs --progress none to keep progress lines out
    // of it.
    EXPECT_EQ(run.err, "read-settings-area: " + destination + ": Can not create dest file\n");
}
