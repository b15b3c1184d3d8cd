// vortool-cli's phone subcommands as programs against the phone simulator.
#include "testsupport/CliRunner.h"
#include "testsupport/PhoneSim.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

struct CliRun {
    ScratchDir home;
    // Built from home, so home has to stay declared before it.
    std::string profile = home / "profile.ini";

    std::string File(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before any command opens the file.
        std::ofstream(home / name, std::ios::binary) << bytes;
        return home / name;
    }

    ProgramResult Run(const PhoneSim& sim, const std::vector<std::string>& args) {
        // The profile is written only once, so that what a command stores in it survives into the
        // next run. The port therefore stays that of the first simulator, and one CliRun should be
        // used with one PhoneSim only.
        if (ReadFile(profile).empty())
            std::ofstream(profile) << "[Peer]\nLoaderPort=" << sim.Port() << "\n";
        std::vector<std::string> words = args;
        words.insert(words.end(), {"--phone", "127.0.0.2", "--progress", "plain"});
        return RunCli(home, words);
    }
};

std::string SettingsArea() {
    // A zeroed 4096-byte area with just two values set. The text at offset 16 is the phone number
    // that load-settings replaces, and swapping three characters for three keeps the length.
    std::string area(4096, '\0');
    area[258] = 1; // SIP
    area.replace(16, 3, "100");
    return area;
}

// An upload has a fileText and names the state file to look at. A save has a null fileText and an
// empty stateFile, so the saved file itself is compared. An empty message means that the run must
// succeed, any other that it must end with status 1.
struct SubcommandCase {
    const char* name;
    const char* fileName;
    const char* fileText; // written before the run; null: the run writes the file
    std::vector<std::string> options;
    const char* message;        // expected on stderr
    const char* stateFile;      // what the phone kept, or "" for a saved file
    std::string expectedPrefix; // the beginning of that state file or of the saved file
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case in
// place of the raw bytes of the struct.
void PrintTo(const SubcommandCase& c, std::ostream* out) {
    *out << c.name;
}

// Strings that end in a zero byte are built with an explicit length, since the plain literal would
// stop before it. That byte is part of the check: "33" plus its zero covers all of the old "100".
// For update-alternate the prefix is 512 + 512 + 16 = 1040 bytes, which puts the third setting's
// number at offset 16 of the third 512-byte block. The digit map gains a line end and a zero: 4 +
// 2 + 1 = 7 bytes.
const SubcommandCase kCases[] = {
    {"update-program",
     "demo.bin",
     "program",
     {},
     "Invalid update method",
     "program.bin",
     std::string("program\0", 8)},
    {"update-ring",
     "ring.dat",
     "ring",
     {},
     "Invalid update ring method",
     "ring.bin",
     std::string("ring\0", 5)},
    {"update-digitmap",
     "map.txt",
     "9xxx",
     {},
     "Invalid update digitmap method",
     "digitmap.bin",
     std::string("9xxx\r\n\0", 7)},
    {"update-alternate",
     "setting.txt",
     "[SETTING3]\nphonenumber = 33\n",
     {},
     "Invalid update method",
     "alternate.bin",
     SettingsArea().substr(0, 512) + SettingsArea().substr(0, 512) + SettingsArea().substr(0, 16) +
         std::string("33\0", 3)},
    {"load-settings",
     "settings.txt",
     "[SETTING]\nphonenumber = 55\n[END]\n",
     {},
     "Invalid update method",
     "settings.bin",
     SettingsArea().substr(0, 16) + std::string("55\0", 3)},
    {"load-phonebook",
     "address.txt",
     "number1:777\nmemory1:Ann\n",
     {},
     "Invalid update method",
     "settings.bin",
     SettingsArea().substr(0, 512) + std::string("777\0", 4)},
    {"load-sdram", "sdram.dat", "sdram image", {}, "", "sdram.bin", "sdram image"},
    {"save-sdram", "saved.dat", nullptr, {"--length", "5"}, "", "", "\x5A\x5A\x5A\x5A\x5A"},
    {"save-settings", "saved.txt", nullptr, {}, "", "", "[SETTING]\r\nprotocol = sip\r\n"},
    {"save-phonebook", "saved.txt", nullptr, {}, "", "", "memory1:\r\nnumber1:\r\n"},
};

struct CliSubcommandTest : ::testing::TestWithParam<SubcommandCase> {};

} // namespace

TEST_P(CliSubcommandTest, RunsTheCommandOnThePhone) {
    const SubcommandCase& c = GetParam();
    PhoneSim sim({"--busy-ms", "0"},
                 {{"settings.bin", SettingsArea()}, {"sdram.bin", std::string(640000, '\x5A')}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CliRun cli;
    const std::string path = c.fileText ? cli.File(c.fileName, c.fileText) : cli.home / c.fileName;
    std::vector<std::string> args = {c.name, path, "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult run = cli.Run(sim, args);
    // The phone answers after an update (it is never busy here), which says it refused it:
    // the update commands fail with the phone's refusal.
    const bool refused = *c.message != '\0';
    EXPECT_EQ(run.status, refused ? 1 : 0) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (!refused) {
        const std::string key = std::string(c.name).starts_with("save-") ? "destination" : "source";
        EXPECT_TRUE(run.out.starts_with("{\"command\":\"" + std::string(c.name) +
                                        "\",\"ok\":true,\"" + key + "\":\"" + path + "\","))
            << run.out;
    }
    if (std::string(c.stateFile) == "sdram.bin") {
        EXPECT_TRUE(sim.Logged("memory load"));
    }
    const std::string result = *c.stateFile ? sim.State(c.stateFile) : ReadFile(path);
    EXPECT_EQ(result.substr(0, c.expectedPrefix.size()), c.expectedPrefix);
    // The profile remembers the file, as the GUI does.
    EXPECT_NE(ReadFile(cli.profile).find(path), std::string::npos) << ReadFile(cli.profile);
}

INSTANTIATE_TEST_SUITE_P(Subcommands, CliSubcommandTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SubcommandCase>& param) {
                             // GoogleTest does not accept hyphens in the names of parameterized
                             // tests, so "update-ring" becomes "updatering". The names must stay
                             // distinct once the hyphens are gone.
                             std::string name = param.param.name;
                             std::erase(name, '-');
                             return name;
                         });

// The saves hold the phone's passwords: a new file is readable by its owner only, whatever
// the umask, and an existing file keeps its mode.
TEST(CliSaves, NewFilesAreTheOwnersOnlyAndOldOnesKeepTheirMode) {
    PhoneSim sim({"--busy-ms", "0"},
                 {{"settings.bin", SettingsArea()}, {"sdram.bin", std::string(64, '\x5A')}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const mode_t mask = umask(022);
    const std::vector<std::string> saves[] = {{"save-sdram", "--length", "5"},
                                              {"save-settings"},
                                              {"save-phonebook"},
                                              {"read-settings-area"}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save[0]);
        for (const bool existing : {false, true}) {
            CliRun cli;
            const std::string path = cli.home / "saved";
            if (existing) {
                cli.File("saved", "old");
                std::filesystem::permissions(path, std::filesystem::perms(0644));
            }
            std::vector<std::string> args = {save[0], path};
            args.insert(args.end(), save.begin() + 1, save.end());
            const ProgramResult run = cli.Run(sim, args);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_NE(ReadFile(path), "old");
            EXPECT_EQ(std::filesystem::status(path).permissions(),
                      std::filesystem::perms(existing ? 0644 : 0600));
        }
    }
    umask(mask);
}

// The question about a file name that does not fit the page is answered by --yes; the
// sector erase countdown shows as progress.
TEST(CliUpdatePFlash, YesAnswersTheQuestionAndTheEraseShowsAsProgress) {
    PhoneSim sim({"--busy-ms", "0"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CliRun cli;
    const std::string hex = cli.File("demo.hex", ":0400000001020304F2\r\n:00000001FF\r\n");
    const ProgramResult run =
        cli.Run(sim, {"update-pflash", hex, "--yes", "--flash-type", "2", "--page", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The question names the file and the page.
    EXPECT_NE(
        run.err.find("update-pflash: " + hex + ": Are you sure about flash page? (page 3) yes"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Erase sector 3 "), std::string::npos) << run.err;
    EXPECT_EQ(sim.State("page3.bin").substr(0, 5), std::string("\x01\x02\x03\x04\xFF", 5));
    EXPECT_EQ(sim.State("page3.bin").size(), 256u);
}

TEST(CliUpdatePFlash, WithoutYesTheQuestionIsRefusedAndNothingIsSent) {
    PhoneSim sim({"--busy-ms", "0"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CliRun cli;
    const std::string hex = cli.File("demo.hex", ":0400000001020304F2\r\n:00000001FF\r\n");
    const ProgramResult run = cli.Run(sim, {"update-pflash", hex, "--page", "3"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("Are you sure about flash page? (page 3) refused"), std::string::npos)
        << run.err;
    EXPECT_EQ(sim.Log().find("tcp: connected"), std::string::npos) << sim.Log();
}

TEST(CliPhoneCommands, TcpOnlyCommandOverRs232Fails) {
    PhoneSim sim({"--busy-ms", "0"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CliRun cli;
    // RS232 chosen in the window; update-ring has no option for it.
    std::ofstream(cli.profile) << "[Peer]\nLoaderPort=" << sim.Port() << "\n[Comm]\nType=0\n";
    const ProgramResult run = cli.Run(sim, {"update-ring", cli.File("ring.dat", "ring")});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "Only Tcpip connection can be used for this function\n");
}

TEST(CliPhoneCommands, SaveSdramOverRs232OnTheGivenDevice) {
    PhoneSim sim({"--serial"}, {{"sdram.bin", std::string(640000, '\x33')}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CliRun cli;
    const std::string path = cli.home / "saved.dat";
    // Run also appends --phone with an address, which must not turn the command back to TCP. The
    // --com number is given along with --device, and the data can only arrive if the device path
    // is the one opened.
    const ProgramResult run = cli.Run(sim, {"save-sdram", path, "--rs232", "--com", "2", "--device",
                                            sim.SerialDevice(), "--length", "12"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(path), std::string(12, '\x33'));
}

// A shell user sees which file and which phone a message is about, and a script gets an
// object with "ok": false on stdout.
TEST(CliPhoneCommands, MessagesNameTheFileOrThePhoneAndJsonReportsTheFailure) {
    PhoneSim silent({"--silent"});
    ASSERT_TRUE(silent.Ready()) << silent.Log();
    CliRun cli;
    // The folder "none" is never created, so opening the file is bound to fail. The message is
    // about the file and not about the silent phone, which shows that the file is opened first.
    const std::string missing = cli.home / "none/ring.dat";
    ProgramResult run = cli.Run(silent, {"update-ring", missing, "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "update-ring: " + missing + ": Can not open source file\n");
    EXPECT_EQ(run.out, "{\"command\":\"update-ring\",\"ok\":false,\"message\":\"update-ring: " +
                           missing + ": Can not open source file\"}\n");

    // Now the file exists, so the run gets as far as the phone, and the message names the address
    // and port instead.
    run = cli.Run(silent, {"update-ring", cli.File("ring.dat", "ring")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Can not connect to Duv1 (no answer from 127.0.0.2 port " +
                           std::to_string(silent.Port()) +
                           "; a phone that has just been updated is busy for a few seconds)\n");
}

// A refused line of a settings file is reported where it is and the load goes on, as in
// VorTool; --strict sends nothing then.
TEST(CliPhoneCommands, LoadSettingsReportsRefusedLinesAndStrictSendsNothing) {
    PhoneSim sim({"--busy-ms", "0"}, {{"settings.bin", SettingsArea()}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CliRun cli;
    // The bad value is on the third line, after a good one, so the test can tell a load that skips
    // the line from one that gives up.
    const std::string file =
        cli.File("settings.txt", "[SETTING]\nphonenumber = 55\nregisterport = abc\n[END]\n");
    // The strict run has to come first: the simulator's log and state carry over, and after the
    // second run they could no longer show that nothing was sent.
    ProgramResult run = cli.Run(sim, {"load-settings", file, "--strict", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\n" + file + ":3: registerport is invalid (value kept)\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\"ok\":false"), std::string::npos) << run.out;
    EXPECT_FALSE(sim.Logged("tcp: command")) << sim.Log();
    EXPECT_EQ(sim.State("settings.bin"), SettingsArea());

    run = cli.Run(sim, {"load-settings", file});
    EXPECT_NE(run.err.find("\n" + file + ":3: registerport is invalid (value kept)\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(sim.Logged("tcp: command")) << sim.Log();
    EXPECT_EQ(sim.State("settings.bin").substr(16, 3), std::string("55\0", 3));
}

// --codec 5 or 6 sets the save length as the main window's codec list does; a --length
// after it wins.
TEST(CliPhoneCommands, SaveSdramWithCodecFiveOrSixSavesTheCodecsLength) {
    PhoneSim sim({"--busy-ms", "0"}, {{"sdram.bin", PatternBytes(640000, 8)}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CliRun cli;
    // The options take effect from left to right, so of --length and a codec of 5 or 6 the later
    // one decides. Codec 4 sets no length, and the 100 given before it stays.
    const struct {
        std::vector<std::string> options;
        std::size_t length;
    } cases[] = {
        {{"--codec", "6"}, 558816},
        {{"--length", "100", "--codec", "5"}, 519092},
        {{"--codec", "6", "--length", "100"}, 100},
        {{"--length", "100", "--codec", "4"}, 100},
    };
    for (const auto& c : cases) {
        // Every case saves to the same path, and some are shorter than the one before, so a save
        // must replace the old file without leaving its tail behind.
        const std::string path = cli.home / "saved.dat";
        std::vector<std::string> args = {"save-sdram", path};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramResult run = cli.Run(sim, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(path), PatternBytes(640000, 8).substr(0, c.length)) << c.length;
    }
}

// Without a terminal the progress is a log: a few lines a transfer, not one per block.
TEST(CliPhoneCommands, PlainProgressPrintsAtMostALineASecondThenTheSummary) {
    PhoneSim sim({"--busy-ms", "0"}, {{"sdram.bin", PatternBytes(640000, 8)}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CliRun cli;
    const ProgramResult run =
        cli.Run(sim, {"save-sdram", cli.home / "saved.dat", "--length", "640000"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.starts_with("Reading data 0   0% 0/640,000 bytes")) << run.err;
    const std::string summary = "Read 640,000 bytes from 127.0.0.2 in ";
    const std::size_t at = run.err.rfind(summary);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_TRUE(at == 0 || run.err[at - 1] == '\n');
    EXPECT_NE(run.err.find("/s)\n", at), std::string::npos) << run.err;
    // The first line, one a second, and the summary.
    const double seconds = std::stod(run.err.substr(at + summary.size()));
    const auto lines = std::count(run.err.begin(), run.err.end(), '\n');
    EXPECT_LE(lines, 2 + static_cast<long>(seconds) + 1) << run.err;
}

TEST(CliPhoneCommands, BarEndsItsLineBeforeAMessageAndOnCtrlC) {
    // The phone stops answering after 100 blocks: the bar is drawn, then the message.
    PhoneSim failing({"--busy-ms", "0", "--close-after", "100"});
    ASSERT_TRUE(failing.Ready()) << failing.Log();
    CliRun cli;
    std::ofstream(cli.profile) << "[Peer]\nLoaderPort=" << failing.Port() << "\n";
    ProgramResult run = RunCli(cli.home, {"save-sdram", cli.home / "saved.dat", "--length",
                                          "640000", "--phone", "127.0.0.2", "--progress", "bar"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("\r[")) << run.err;
    const std::size_t message = run.err.find("tcp connection failed");
    ASSERT_NE(message, std::string::npos) << run.err;
    EXPECT_EQ(run.err[message - 1], '\n') << run.err;

    PhoneSim silent({"--busy-ms", "0", "--stop-after", "100"});
    ASSERT_TRUE(silent.Ready()) << silent.Log();
    BackgroundProgram saving(
        BuiltProgram("cli/vortool-cli"),
        {"save-sdram", cli.home / "saved.dat", "--length", "640000", "--progress", "bar", "--phone",
         "127.0.0.2:" + std::to_string(silent.Port()), "--profile", cli.profile});
    ASSERT_TRUE(saving.WaitForErr("Reading data", 10000)) << saving.Err();
    ASSERT_TRUE(saving.Signal(SIGINT));
    EXPECT_EQ(saving.Wait(10000), 128 + SIGINT);
    EXPECT_TRUE(saving.Err().ends_with("\n")) << saving.Err();
}

// From a shell a save needs a length, and a serial device means the RS232 link.
TEST(CliPhoneCommands, SaveSdramTakesItsLengthAndLinkFromTheOptions) {
    PhoneSim sim({"--busy-ms", "0", "--serial"}, {{"sdram.bin", PatternBytes(640000, 8)}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const struct {
        std::vector<std::string> options;
        int status;
        const char* message; // a part of stderr
        std::size_t length;  // of the saved file, when the run succeeds
    } cases[] = {
        // First, so that the phone's log shows whether it came over TCP/IP.
        {{"--device", sim.SerialDevice(), "--length", "16"}, 0, "", 16},
        {{}, 2, "save-sdram: give --length (1 to 640000), or --codec 5|6 (see vortool-cli help", 0},
        {{"--length", "0"}, 0, "", 0},
        {{"--tcp", "--device", sim.SerialDevice(), "--length", "16"},
         2,
         "does not go with --tcp",
         0},
    };
    for (const auto& c : cases) {
        CliRun cli;
        const std::string path = cli.home / "saved.dat";
        std::vector<std::string> args = {"save-sdram", path};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramResult run = cli.Run(sim, args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (c.status == 0)
            EXPECT_EQ(ReadFile(path), PatternBytes(640000, 8).substr(0, c.length)) << run.err;
        else
            EXPECT_FALSE(std::filesystem::exists(path));
        if (&c == &cases[0]) {
            EXPECT_FALSE(sim.Logged("tcp: connected")) << sim.Log();
        }
    }
}

// A phone whose loader does not listen refuses the call: the message says so, and keeps
// "stopped answering" for a phone that took the call and then went silent.
TEST(CliPhoneCommands, ARefusedCallIsToldApartFromAPhoneThatStoppedAnswering) {
    const struct {
        std::vector<std::string> fault;
        const char* detail; // with "ADDR" and "PORT" for the phone's
    } cases[] = {
        {{"--refuse"},
         "(the phone 127.0.0.2 refused the connection on port PORT (is its loader "
         "running?))"},
        {{"--stop-after", "1"}, "(127.0.0.2 port PORT stopped answering)"},
    };
    for (const auto& c : cases) {
        PhoneSim sim(c.fault);
        ASSERT_TRUE(sim.Ready()) << sim.Log();
        CliRun cli;
        const ProgramResult run =
            cli.Run(sim, {"update-ring", cli.File("ring.dat", std::string(300, 'r'))});
        std::string detail = c.detail;
        detail.replace(detail.find("PORT"), 4, std::to_string(sim.Port()));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("tcp connection failed " + detail + "\n"), std::string::npos)
            << run.err;
    }
}
