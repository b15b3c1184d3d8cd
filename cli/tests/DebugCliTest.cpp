// vortool-cli debug as a program: started beside a phone simulator that sends debug output,
// stopped with Ctrl+C (SIGINT) or SIGTERM, its output compared with what the simulator sent.
#include "debug/UdpDebugText.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/RunProgram.h"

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

constexpr int kWaitMs = 10000;
constexpr int kDatagrams = 400;

struct DebugRun {
    std::uint16_t port = FreeUdpPort();
    ScratchDir home;

    std::unique_ptr<BackgroundProgram> Start(const std::vector<std::string>& extra) const {
        const std::string profile = home / "profile.ini";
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
    CUdpDebugText text(ipOnly, phone);
    std::string log;
    for (const std::string& datagram : sim.SentDebugDatagrams())
        log += text.Take(phone,
                         {reinterpret_cast<const std::uint8_t*>(datagram.data()), datagram.size()});
    return log;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(CliDebug, StreamsTheDecodedUdpOutputUntilInterrupted) {
    DebugRun run;
    auto cli = run.Start({});
    ASSERT_TRUE(cli->WaitForErr("Listening for debug output on UDP port", kWaitMs)) << cli->Err();
    auto sim = run.Phone();
    ASSERT_TRUE(sim->Ready()) << sim->Log();
    ASSERT_TRUE(sim->Logged("debug: sent " + std::to_string(kDatagrams) + " datagrams"));
    const std::string expected = ExpectedLog(*sim, false);
    ASSERT_EQ(sim->SentDebugDatagrams().size(), static_cast<std::size_t>(kDatagrams));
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
    const std::regex stamp("(^|\n)\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ");
    auto unstamped = [&] { return std::regex_replace(ReadFile(file), stamp, "$1"); };
    for (int i = 0; i < 200 && unstamped().size() < expected.size() + 13; ++i)
        usleep(50000);
    ASSERT_TRUE(cli->Signal(SIGTERM));
    EXPECT_EQ(cli->Wait(kWaitMs), 0) << cli->Err();
    EXPECT_EQ(cli->Out(), "");
    EXPECT_EQ(unstamped(), "earlier run\r\n" + expected);
    const std::string text = ReadFile(file);
    EXPECT_TRUE(std::regex_search(text, std::regex("\n\\d{4}-\\d\\d-\\d\\d [0-9:.]{12} 000001 ")))
        << text.substr(0, 200);
}

TEST(CliDebug, IpOnlyDropsEveryOtherSender) {
    DebugRun run;
    auto cli = run.Start({"--ip-only", "--phone", "127.0.0.9"});
    ASSERT_TRUE(cli->WaitForErr("Listening", kWaitMs)) << cli->Err();
    auto sim = run.Phone();
    ASSERT_TRUE(sim->Logged("debug: sent"));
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
    ASSERT_TRUE(sim.Signal(SIGUSR1));
    ASSERT_TRUE(sim.Logged("rs232: debug text of"));
    std::string expected = sim.State("debug-rs232.sent");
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
    EXPECT_EQ(cli->Wait(kWaitMs), 1);
    EXPECT_NE(cli->Err().find("Can not open rs232 port"), std::string::npos) << cli->Err();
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
