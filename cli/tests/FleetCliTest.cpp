// One command on many phones: phonesim's --phones N serves N phones, each with a loader on
// the same port at its own address and a state folder of its own.
#include "testsupport/CliRunner.h"
#include "testsupport/DecimalCommaLocale.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

// Runs the command-line program against a simulated fleet and checks its exit status, its two
// output streams, the files it leaves and the simulator's own log. Each test builds a Fleet,
// asserts that the simulator is ready, and then calls Run, which writes a profile leading the
// program to the simulator's ports before starting it. Exit statuses carry much of the meaning: 0
// when the phones named are done, 1 when one failed, 2 for a usage error and 3 for a refused
// question. Where nothing may be sent, the simulator's log must show no TCP connection.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Three phones at 127.0.0.2 to 127.0.0.4, which answer the discovery probe on ports of
// their own.
struct Fleet {
    // The caller's arguments come first and the fleet size and UDP ports are appended, so a test
    // that passes its own list, such as a longer busy time, still gets three phones.
    explicit Fleet(std::vector<std::string> args = {"--busy-ms", "0"})
        : sim([&] {
              args.insert(args.end(), {"--phones", "3", "--probe-port", std::to_string(probe),
                                       "--answer-port", std::to_string(answer)});
              return PhoneSim(args);
          }()) {}

    // The profile is rewritten on each call, and its temporary stream closes at the end of the
    // statement, so the file is complete before the program starts. The arguments are taken by
    // value: what is added here does not reach the caller's vector, which a test may run again.
    ProgramResult Run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        std::ofstream(home / "profile.ini")
            << "[Peer]\nLoaderPort=" << sim.Port()
            << "\nLocalAddress=127.0.0.1\n[ListPhones]\nProbePort=" << probe
            << "\nAnswerPort1=" << answer << "\nAnswerPort2=" << FreeUdpPort() << "\n";
        // A test that names its own progress style keeps it; the others get none, so that stderr
        // holds messages without drawings and can be compared exactly.
        if (std::find(args.begin(), args.end(), "--progress") == args.end())
            args.insert(args.end(), {"--progress", "none"});
        return RunCli(home, args, env);
    }
    // Returns the path to pass to --phones. A second list under the same name overwrites the
    // first, so lists needed at the same time take different names.
    std::string PhoneList(const std::string& text, const std::string& name = "lab.txt") {
        std::ofstream(home / name) << text;
        return home / name;
    }

    // Both ports must stay declared before sim: members are initialised in declaration order, and
    // sim's initialiser reads them to build its arguments.
    int probe = FreeUdpPort();
    int answer = FreeUdpPort();
    PhoneSim sim;
    ScratchDir home;
};

} // namespace

TEST(CliFleet, EachPhoneGetsItsOwnFileAndResultLineThenASummary) {
    Fleet fleet;
    ASSERT_TRUE(fleet.sim.Ready()) << fleet.sim.Log();
    // 127.0.0.200 answers nothing: one phone fails, the others are done.
    const std::string lab =
        fleet.PhoneList("# the lab\n127.0.0.2\n\n127.0.0.3   # second bench\n127.0.0.4\n"
                        "127.0.0.2\n127.0.0.200\n");
    const ProgramResult run =
        fleet.Run({"backup", "--phones", lab, "--parallel", "2", fleet.home / "b-{phone}.vbk"});
    // One failed phone makes the whole run end with 1, even though the other three are done and
    // keep their files.
    EXPECT_EQ(run.status, 1) << run.err;
    for (const char* phone : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        EXPECT_TRUE(Has(run.out, std::string(phone) + ": done in ")) << run.out;
    EXPECT_TRUE(Has(run.out, "127.0.0.200: failed: ")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n4 phones: 3 done, 1 failed\n")) << run.out;
    for (int n = 2; n <= 4; ++n) {
        // The simulated MAC address runs one behind the last part of the IP address:
        // b-127.0.0.2.vbk must hold a MAC ending in 01, and b-127.0.0.4.vbk one ending in 03. A
        // mix-up of files between phones would show here.
        const std::string file = fleet.home / ("b-127.0.0." + std::to_string(n) + ".vbk");
        EXPECT_TRUE(
            Has(ReadFile(file), "\r\nmac = 02-5a-c3-00-00-0" + std::to_string(n - 1) + "\r\n"))
            << file;
    }
}

TEST(CliFleet, WritesAskOnceForAllPhonesAndVerifyEach) {
    Fleet fleet({"--busy-ms", "4000"});
    ASSERT_TRUE(fleet.sim.Ready()) << fleet.sim.Log();
    std::ofstream(fleet.home / "s.txt") << "[SETTING]\nphonenumber = 77\n[END]\n";
    const std::vector<std::string> args = {"load-settings", "--phone",   "127.0.0.2",
                                           "--phone",       "127.0.0.4", fleet.home / "s.txt",
                                           "--verify",      "--json"};
    // Without --yes and without a terminal the question cannot be answered, so it counts as
    // refused. Stderr is compared whole, which proves that one question covers both phones.
    ProgramResult run = fleet.Run(args);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err, "Load settings on 2 phones? refused (no terminal; --yes answers yes)\n");
    // The refusal must come before any connection, not just before the first write.
    EXPECT_FALSE(Has(fleet.sim.Log(), "tcp: connected")) << fleet.sim.Log();

    std::vector<std::string> yes = args;
    yes.push_back("--yes");
    run = fleet.Run(yes);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* phone : {"127.0.0.2", "127.0.0.4"}) {
        EXPECT_TRUE(Has(run.out, "{\"command\":\"load-settings\",\"phone\":\"" +
                                     std::string(phone) + "\",\"ok\":true,"))
            << run.out;
        // The verification message goes to stderr, while the JSON results are looked for on
        // stdout.
        EXPECT_TRUE(Has(run.err, std::string(phone) +
                                     ": verified: the phone holds the 4096 bytes written\n"))
            << run.err;
    }
    EXPECT_TRUE(run.out.ends_with(
        "{\"command\":\"load-settings\",\"ok\":true,\"phones\":2,\"done\":2,\"failed\":0}\n"))
        << run.out;
    // The first phone's state lies at the top of the state folder, the others' in folders named by
    // address. The number starts at byte 16 as '7', '7' and a zero byte; the explicit length 3
    // keeps that zero, at which a plain literal would stop.
    EXPECT_EQ(fleet.sim.State("settings.bin").substr(16, 3), std::string("77\0", 3));
    EXPECT_EQ(fleet.sim.State("127.0.0.4/settings.bin").substr(16, 3), std::string("77\0", 3));
    // The phone between the two was not named, so its bytes must still be zero.
    EXPECT_EQ(fleet.sim.State("127.0.0.3/settings.bin").substr(16, 3), std::string(3, '\0'));
}

// A user whose locale writes 0,5 still gets JSON that a parser reads: numbers keep their point.
TEST(CliFleet, JsonNumbersKeepTheirPointInADecimalCommaLocale) {
    std::string error;
    // An empty result means that no such locale could be set up; the test then fails with the
    // reason in error.
    const std::vector<std::string> german = DecimalCommaLocale(error);
    ASSERT_FALSE(german.empty()) << error;
    Fleet fleet;
    ASSERT_TRUE(fleet.sim.Ready()) << fleet.sim.Log();
    const ProgramResult run =
        fleet.Run({"save-sdram", "--phone", "127.0.0.2", "--phone", "127.0.0.3", "--length", "128",
                   "--json", fleet.home / "s-{phone}.dat"},
                  german);
    EXPECT_EQ(run.status, 0) << run.err;
    // The pattern demands a point and one digit after it: 0.5 matches, 0,5 does not. Either phone
    // may finish first, so the order is left open.
    const std::regex line(R"(\{"command":"save-sdram","phone":"127\.0\.0\.[23]","ok":true,)"
                          R"("seconds":[0-9]+\.[0-9]\}\n)");
    const auto lines = std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), line),
                                     std::sregex_iterator());
    EXPECT_EQ(lines, 2) << run.out;
}

TEST(CliFleet, UsageErrorsSendNothing) {
    Fleet fleet;
    ASSERT_TRUE(fleet.sim.Ready()) << fleet.sim.Log();
    // The lists are all written while this table is built, before the first run, hence a file name
    // of its own for each.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"save-settings", "--phone", "127.0.0.2", "--phone", "127.0.0.3", "s.txt"},
         "save-settings's file argument names each phone's file with {phone}"},
        {{"save-settings", "--phones", fleet.PhoneList("127.0.0.2\n0.0.0.0\n", "bad.txt"),
          "s-{phone}.txt"},
         "bad.txt:2: 0.0.0.0 is no address of a phone"},
        {{"save-settings", "--phones", fleet.home / "none.txt", "s-{phone}.txt"},
         "none.txt: Can not open source file"},
        {{"save-settings", "--phones", fleet.PhoneList("# none\n", "empty.txt"), "s-{phone}.txt"},
         "the list names no phone"},
        {{"save-settings", "--phones", fleet.PhoneList("127.0.0.2\n", "one.txt"), "--parallel",
          "65", "s-{phone}.txt"},
         "--parallel takes a number from 1 to 64"},
        {{"diff", "--phone", "127.0.0.2", "--phone", "127.0.0.3", "a", "b"},
         "diff takes one phone at a time"},
    };
    // Each case must end with 2 and name its cause. The bad address is reported with its line in
    // the list, bad.txt:2, and 65 is the first value above the permitted range.
    for (const auto& c : cases) {
        const ProgramResult run = fleet.Run(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    }
    // One look at the log after the loop covers all the cases, since they share one simulator.
    EXPECT_FALSE(Has(fleet.sim.Log(), "tcp: connected")) << fleet.sim.Log();
}

TEST(CliFleet, DiscoverTakesThePhonesThatAnswerTheProbe) {
    Fleet fleet;
    ASSERT_TRUE(fleet.sim.Ready()) << fleet.sim.Log();
    // No address is given: the profile's probe and answer ports lead the search to the simulator,
    // and all three phones must be found.
    const ProgramResult run =
        fleet.Run({"save-phonebook", "--phones", "discover:0.7", fleet.home / "book-{phone}.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("3 phones: 3 done, 0 failed\n")) << run.out;
    for (const char* phone : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        EXPECT_TRUE(ReadFile(fleet.home / ("book-" + std::string(phone) + ".txt"))
                        .starts_with("memory1:\r\nnumber1:\r\n"))
            << phone;
}

// The bar counts the phones done; every message and result line first clears its line.
TEST(CliFleet, OneBarShowsThePhonesDone) {
    Fleet fleet;
    ASSERT_TRUE(fleet.sim.Ready()) << fleet.sim.Log();
    const ProgramResult run =
        fleet.Run({"save-settings", "--phone", "127.0.0.2", "--phone", "127.0.0.3", "--progress",
                   "bar", fleet.home / "s-{phone}.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.starts_with("\r[                              ]   0% 0/2 ")) << run.err;
    // The bar redraws at most ten times a second: the last drawing shows every phone done.
    const std::size_t last = run.err.rfind("\r[");
    // This has to stop the test, because substr would throw if no bar had been drawn.
    ASSERT_NE(last, std::string::npos) << run.err;
    EXPECT_TRUE(run.err.substr(last).starts_with("\r[##############################] 100% 2/2 "))
        << run.err;
    EXPECT_NE(run.err.find("phones done", last), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    // Together with the check before it, this proves that the one line end is the last character:
    // redraws return to the line's start with \r and do not add lines.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}
