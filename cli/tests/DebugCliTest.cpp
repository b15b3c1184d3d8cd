// vortool-cli debug as a program: started beside a phone simulator that sends debug output,
// stopped with Ctrl+C (SIGINT) or SIGTERM, its output compared with what the simulator sent.
#include "debug/UdpDebugText.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/RunProgram.h"
#include "testsupport/UdpPeer.h"

#include <arpa/inet.h>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <regex>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Upper limit in milliseconds for each wait on the program. A wait returns as soon as its
// condition holds, so a large value costs time only on failure.
constexpr int kWaitMs = 10000;
constexpr int kDatagrams = 400;

// Ties one free UDP port to one scratch folder. Start writes the port to the profile and Phone
// passes it to the simulator, so both ends agree. Declare it before the program it starts, so that
// the folder is destroyed after the program object.
struct DebugRun {
    std::uint16_t port = FreeUdpPort();
    ScratchDir home;

    std::unique_ptr<BackgroundProgram> Start(const std::vector<std::string>& extra) const {
        const std::string profile = home / "profile.ini";
        // The temporary stream is closed at the end of this statement, before the program reads
        // the file.
        std::ofstream(profile) << "[Peer]\nLocalAddress=127.0.0.1\n[UdpDebug]\nPort=" << port
                               << "\n";
        std::vector<std::string> args = {"debug", "--profile", profile};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<BackgroundProgram>(
            BuiltProgram("cli/vortool-cli"), args,
            std::vector<std::string>{"HOME=" + home.Path().string(),
                                     "XDG_CONFIG_HOME=" + (home / "config")});
    }
    // A simulator that sends kDatagrams debug datagrams to the run's port.
    std::unique_ptr<PhoneSim> Phone() const {
        return std::make_unique<PhoneSim>(std::vector<std::string>{
            "--no-discovery", "--debug-udp", "2000", "--debug-count", std::to_string(kDatagrams),
            "--debug-port", std::to_string(port)});
    }
};

// What the monitor shows for the datagrams a simulator at 127.0.0.2 sent.
std::string ExpectedLog(const PhoneSim& sim, bool ipOnly) {
    const std::uint32_t phone = inet_addr("127.0.0.2");
    // One decoder takes the datagrams in the order sent, because a piece can continue text from an
    // earlier datagram. As it is the project's own decoder, comparing with it checks reception and
    // output; the wording is pinned by the literal strings in the tests.
    CUdpDebugText text(ipOnly, phone);
    std::string log;
    for (const std::string& datagram : sim.SentDebugDatagrams())
        log += text.Take(phone,
                         {reinterpret_cast<const std::uint8_t*>(datagram.data()), datagram.size()});
    return log;
}

} // namespace

TEST(CliDebug, StreamsTheDecodedUdpOutputUntilInterrupted) {
    DebugRun run;
    auto cli = run.Start({});
    // The simulator may start only once the port is open: UDP doesn't repeat datagrams that arrive
    // before anyone listens.
    ASSERT_TRUE(cli->WaitForErr("Listening for debug output on UDP port", kWaitMs)) << cli->Err();
    auto sim = run.Phone();
    ASSERT_TRUE(sim->Ready()) << sim->Log();
    // The list of sent datagrams is complete only after this log line, so the expected text is
    // built after it.
    ASSERT_TRUE(sim->Logged("debug: sent " + std::to_string(kDatagrams) + " datagrams"));
    const std::string expected = ExpectedLog(*sim, false);
    ASSERT_EQ(sim->SentDebugDatagrams().size(), static_cast<std::size_t>(kDatagrams));
    // Interrupting before the whole text has arrived would cut the output short.
    EXPECT_TRUE(cli->WaitForOutSize(expected.size(), kWaitMs));
    ASSERT_TRUE(cli->Signal(SIGINT));
    EXPECT_EQ(cli->Wait(kWaitMs), 0) << cli->Err();
    EXPECT_EQ(cli->Out(), expected);
    // The simulator's mixed output exercises the names, the continued pieces and the last
    // pieces without NUL.
    EXPECT_NE(expected.find("127.0.0.2: 000001 ras ras reg rej--invalidRASAddress 3\r\n"),
              std::string::npos);
    EXPECT_NE(expected.find("z0123456789abcdefg (rest)\r\n"), std::string::npos);
}

TEST(CliDebug, IpOnlyTimestampsAndAnOutputFileThatIsAppendedTo) {
    DebugRun run;
    const std::string file = run.home / "debug.log";
    std::ofstream(file) << "earlier run\r\n";
    auto cli = run.Start({"--ip-only", "--phone", "127.0.0.2", "--timestamps", "--output", file});
    ASSERT_TRUE(cli->WaitForErr("Listening", kWaitMs)) << cli->Err();
    auto sim = run.Phone();
    ASSERT_TRUE(sim->Logged("debug: sent"));
    const std::string expected = ExpectedLog(*sim, true);
    // Matches a time stamp at the start of the text or after a newline. The replacement "$1" puts
    // that newline back, so only the stamp disappears.
    const std::regex stamp("(^|\n)\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ");
    auto unstamped = [&] { return std::regex_replace(ReadFile(file), stamp, "$1"); };
    // The 13 is the length of "earlier run" with its line end. The loop polls the file up to 200
    // times at 50 ms, ten seconds like the other waits.
    for (int i = 0; i < 200 && unstamped().size() < expected.size() + 13; ++i)
        usleep(50000);
    ASSERT_TRUE(cli->Signal(SIGTERM));
    EXPECT_EQ(cli->Wait(kWaitMs), 0) << cli->Err();
    // With --output, nothing goes to standard output.
    EXPECT_EQ(cli->Out(), "");
    EXPECT_EQ(unstamped(), "earlier run\r\n" + expected);
    const std::string text = ReadFile(file);
    // Twelve characters cover hours to milliseconds: 8 for the time, 1 for the point, 3 digits.
    // With --ip-only the sender's address is left out, so the text follows the stamp directly.
    EXPECT_TRUE(std::regex_search(text, std::regex("\n\\d{4}-\\d\\d-\\d\\d [0-9:.]{12} 000001 ")))
        << text.substr(0, 200);
}

TEST(CliDebug, IpOnlyDropsEveryOtherSender) {
    DebugRun run;
    auto cli = run.Start({"--ip-only", "--phone", "127.0.0.9"});
    ASSERT_TRUE(cli->WaitForErr("Listening", kWaitMs)) << cli->Err();
    auto sim = run.Phone();
    ASSERT_TRUE(sim->Logged("debug: sent"));
    // No output is expected, so there is nothing to wait for. The pause of 0.3 seconds gives a
    // wrongly accepted datagram time to show up.
    usleep(300000);
    ASSERT_TRUE(cli->Signal(SIGINT));
    EXPECT_EQ(cli->Wait(kWaitMs), 0) << cli->Err();
    EXPECT_EQ(cli->Out(), "");
}

TEST(CliDebug, APortTakenByAnotherProgramFails) {
    DebugRun run;
    const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(run.port);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    auto cli = run.Start({});
    EXPECT_EQ(cli->Wait(kWaitMs), 1);
    EXPECT_NE(cli->Err().find("Could not listen for debug output on UDP port " +
                              std::to_string(run.port)),
              std::string::npos)
        << cli->Err();
    close(holder);
}

TEST(CliDebug, ShowsTheRs232LineUndecoded) {
    PhoneSim sim({"--serial", "--no-discovery"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    DebugRun run;
    auto cli = run.Start({"--rs232", "--device", sim.SerialDevice()});
    ASSERT_TRUE(cli->WaitForErr("Showing the phone's RS232 output on COM1", kWaitMs)) << cli->Err();
    // The signal makes the simulator send its text. Its log line is awaited before the copy of
    // what it sent is read.
    ASSERT_TRUE(sim.Signal(SIGUSR1));
    ASSERT_TRUE(sim.Logged("rs232: debug text of"));
    std::string expected = sim.State("debug-rs232.sent");
    // NUL bytes are on the line but not in the command's output.
    std::erase(expected, '\0');
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(cli->WaitForOutSize(expected.size(), kWaitMs));
    ASSERT_TRUE(cli->Signal(SIGINT));
    EXPECT_EQ(cli->Wait(kWaitMs), 0) << cli->Err();
    EXPECT_EQ(cli->Out(), expected);
    EXPECT_NE(expected.find("0x1082 3\r\n"), std::string::npos); // not decoded
}

TEST(CliDebug, AnRs232PortThatDoesNotOpenFails) {
    DebugRun run;
    auto cli = run.Start({"--rs232", "--device", run.home / "no-such-device"});
    // No signal is sent: the program has to end by itself when the port can't be opened.
    EXPECT_EQ(cli->Wait(kWaitMs), 1);
    EXPECT_NE(cli->Err().find("Can not open rs232 port"), std::string::npos) << cli->Err();
}

namespace {

// Debug text from a host that is no phone: a clipboard write, a screen clear and a C1
// character (0x9d, which Windows-1252 leaves undefined) among ordinary lines.
const std::string kHostileText = "A\x1B]52;c;SGk=\x07"
                                 "B\r\nC\x1B[2J\x9D\r\n";
// The same as a terminal shows it.
const std::string kHostileShown[] = {"A\\x1b]52;c;SGk=\\x07B\r", "C\\x1b[2J\\x9d\r"};

std::vector<std::uint8_t> Datagram(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

// A terminal shows what the phone sends with its control characters escaped; a file gets
// the bytes as they came, for its later decoding.
TEST(CliDebug, ATerminalShowsControlCharactersVisiblyAFileGetsTheBytes) {
    const struct {
        const char* name;
        bool rs232;
        StdoutKind output;
    } cases[] = {
        {"udp to a terminal", false, StdoutKind::Terminal},
        {"rs232 to a terminal", true, StdoutKind::Terminal},
        {"udp to a file", false, StdoutKind::File},
    };
    for (const auto& c : cases) {
        DebugRun run;
        PtyPair line;
        std::vector<std::string> args = {"debug", "--profile", run.home / "profile.ini"};
        if (c.rs232)
            args.insert(args.end(), {"--rs232", "--device", line.path});
        std::ofstream(run.home / "profile.ini")
            << "[Peer]\nLocalAddress=127.0.0.1\n[UdpDebug]\nPort=" << run.port << "\n";
        BackgroundProgram cli(BuiltProgram("cli/vortool-cli"), args,
                              {"HOME=" + run.home.Path().string()}, c.output);
        ASSERT_TRUE(cli.WaitForErr(c.rs232 ? "Showing" : "Listening", kWaitMs)) << cli.Err();
        UdpPeer sender("127.0.0.5");
        if (c.rs232)
            line.Write(kHostileText);
        else
            ASSERT_TRUE(sender.SendTo(kLoopback, run.port, Datagram(kHostileText)));
        if (c.output == StdoutKind::Terminal) {
            const std::string shown = cli.ReadStdoutUntil(kHostileShown[1], kWaitMs);
            for (const std::string& part : kHostileShown)
                EXPECT_NE(shown.find(part), std::string::npos) << c.name << ": " << shown;
            for (char control : {'\x1B', '\x07'})
                EXPECT_EQ(shown.find(control), std::string::npos) << c.name << ": " << shown;
        } else {
            const std::string expected = "127.0.0.5: " + kHostileText;
            EXPECT_TRUE(cli.WaitForOutSize(expected.size(), kWaitMs));
            EXPECT_EQ(cli.Out(), expected);
        }
        ASSERT_TRUE(cli.Signal(SIGINT));
        EXPECT_EQ(cli.Wait(kWaitMs), 0) << c.name << ": " << cli.Err();
    }
}

// An output that takes nothing (a pager, a stalled pipe) neither keeps the run from
// stopping nor kills it; a reader that goes away ends it quietly, as head expects.
TEST(CliDebug, StopsWhateverItsOutputDoes) {
    const struct {
        const char* name;
        int signal; // 0: the reader goes away instead
    } cases[] = {
        {"Ctrl+C, pipe full", SIGINT}, {"SIGTERM, pipe full", SIGTERM}, {"reader gone", 0}};
    for (const auto& c : cases) {
        DebugRun run;
        const std::string profile = run.home / "profile.ini";
        std::ofstream(profile) << "[Peer]\nLocalAddress=127.0.0.1\n[UdpDebug]\nPort=" << run.port
                               << "\n";
        BackgroundProgram cli(BuiltProgram("cli/vortool-cli"), {"debug", "--profile", profile},
                              {"HOME=" + run.home.Path().string()}, StdoutKind::Pipe);
        ASSERT_TRUE(cli.WaitForErr("Listening", kWaitMs)) << cli.Err();
        if (!c.signal)
            cli.CloseStdout();
        // Far more than a pipe holds.
        UdpPeer sender("127.0.0.5");
        const std::vector<std::uint8_t> piece = Datagram(std::string(1000, 'x') + "\r\n");
        for (int i = 0; i < 1000 && cli.Wait(0) < 0; ++i) {
            sender.SendTo(kLoopback, run.port, piece);
            if (i % 50 == 0)
                usleep(2000);
        }
        if (c.signal) {
            ASSERT_TRUE(cli.Signal(c.signal));
        }
        EXPECT_EQ(cli.Wait(3000), 0) << c.name << ": " << cli.Err();
        EXPECT_EQ(cli.Err().find("Can not write"), std::string::npos)
            << c.name << ": " << cli.Err();
    }
}

// A full disk is reported at the first write that fails, and ends the run.
TEST(CliDebug, AWriteErrorEndsTheRunWithItsReason) {
    const struct {
        const char* name;
        std::vector<std::string> shell; // how the output reaches /dev/full
        const char* message;
    } cases[] = {
        {"--output",
         {"--output", "/dev/full"},
         "Can not write the debug output file /dev/full: No space left on device\n"},
        {"stdout", {">", "/dev/full"}, "Can not write the debug output: No space left on device\n"},
    };
    for (const auto& c : cases) {
        DebugRun run;
        const std::string profile = run.home / "profile.ini";
        std::ofstream(profile) << "[Peer]\nLocalAddress=127.0.0.1\n[UdpDebug]\nPort=" << run.port
                               << "\n";
        const std::string line = "exec '" + BuiltProgram("cli/vortool-cli") +
                                 "' debug --profile '" + profile + "' " + c.shell[0] + " " +
                                 c.shell[1];
        BackgroundProgram cli("/bin/sh", {"-c", line}, {"HOME=" + run.home.Path().string()});
        ASSERT_TRUE(cli.WaitForErr("Listening", kWaitMs)) << cli.Err();
        UdpPeer sender("127.0.0.5");
        for (int i = 0; i < 50 && cli.Wait(0) < 0; ++i) {
            sender.SendTo(kLoopback, run.port, Datagram("line\r\n"));
            usleep(20000);
        }
        EXPECT_EQ(cli.Wait(kWaitMs), 1) << c.name << ": " << cli.Err();
        EXPECT_EQ(Occurrences(cli.Err(), c.message), 1u) << c.name << ": " << cli.Err();
    }
}

// An RS232 adapter unplugged: the line goes away under the monitor, which says so once.
TEST(CliDebug, AnRs232LineThatGoesAwayEndsTheRun) {
    DebugRun run;
    auto line = std::make_unique<PtyPair>();
    const std::string device = line->path;
    auto cli = run.Start({"--rs232", "--device", device});
    ASSERT_TRUE(cli->WaitForErr("Showing the phone's RS232 output", kWaitMs)) << cli->Err();
    line->Write("before\r\n");
    EXPECT_TRUE(cli->WaitForOutSize(8, kWaitMs));
    line.reset();
    EXPECT_EQ(cli->Wait(kWaitMs), 1) << cli->Err();
    EXPECT_EQ(Occurrences(cli->Err(), "the serial line " + device + " is gone\n"), 1u)
        << cli->Err();
    EXPECT_EQ(cli->Out(), "before\r\n");
}

// A second monitor on the port would share or take the first one's datagrams: it warns, and
// with --exclusive either one keeps the port to itself.
TEST(CliDebug, ASecondMonitorOnThePortWarnsOrIsRefused) {
    const struct {
        const char* name;
        std::vector<std::string> first, second;
        int secondStatus; // -1: it runs on
        const char* message;
    } cases[] = {
        {"both sharing", {}, {}, -1, "Warning: another program listens on UDP port "},
        {"second exclusive", {}, {"--exclusive"}, 1, "--exclusive does not share it"},
        {"first exclusive", {"--exclusive"}, {}, 1, "Could not listen for debug output"},
    };
    for (const auto& c : cases) {
        DebugRun run;
        auto first = run.Start(c.first);
        ASSERT_TRUE(first->WaitForErr("Listening", kWaitMs)) << c.name << ": " << first->Err();
        EXPECT_EQ(first->Err().find("another program"), std::string::npos) << first->Err();
        auto second = run.Start(c.second);
        if (c.secondStatus < 0) {
            ASSERT_TRUE(second->WaitForErr("Listening", kWaitMs))
                << c.name << ": " << second->Err();
            ASSERT_TRUE(second->Signal(SIGINT));
            EXPECT_EQ(second->Wait(kWaitMs), 0);
        } else {
            EXPECT_EQ(second->Wait(kWaitMs), c.secondStatus) << c.name << ": " << second->Err();
        }
        EXPECT_NE(second->Err().find(c.message), std::string::npos)
            << c.name << ": " << second->Err();
        ASSERT_TRUE(first->Signal(SIGINT));
        EXPECT_EQ(first->Wait(kWaitMs), 0) << c.name;
    }
}

TEST(CliDebug, JsonPrintsOneObjectPerLine) {
    DebugRun run;
    auto cli = run.Start({"--json"});
    ASSERT_TRUE(cli->WaitForErr("Listening", kWaitMs)) << cli->Err();
    auto sim = run.Phone();
    ASSERT_TRUE(sim->Logged("debug: sent"));
    const std::string expected = ExpectedLog(*sim, false);
    const auto lines = std::count(expected.begin(), expected.end(), '\n');
    auto objects = [&] {
        const std::string out = cli->Out();
        return std::count(out.begin(), out.end(), '\n');
    };
    for (int i = 0; i < 200 && objects() < lines; ++i)
        usleep(50000);
    ASSERT_TRUE(cli->Signal(SIGINT));
    EXPECT_EQ(cli->Wait(kWaitMs), 0) << cli->Err();
    const std::string out = cli->Out();
    EXPECT_EQ(objects(), lines + (expected.ends_with('\n') ? 0 : 1));
    const std::regex object("\\{\"command\":\"debug\",\"ok\":true,\"time\":\"\\d{4}-\\d\\d-\\d\\d "
                            "\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\",\"sender\":\"127\\.0\\.0\\.2\","
                            "\"text\":\"([^\"\\\\]|\\\\.)*\"\\}");
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        EXPECT_TRUE(std::regex_match(line, object)) << line;
    EXPECT_NE(out.find(",\"text\":\"000001 ras ras reg rej--invalidRASAddress 3\"}\n"),
              std::string::npos);
}
