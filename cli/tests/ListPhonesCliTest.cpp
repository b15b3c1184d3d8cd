// vortool-cli list-phones against the phone simulator.
#include "testsupport/CliRunner.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"

#include <arpa/inet.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct CliRound {
    int probe = FreeUdpPort();
    int answer1 = FreeUdpPort();
    int answer2 = FreeUdpPort();
    ScratchDir home;

    // Two phones (127.0.0.2 and 127.0.0.3), the second answer port for both.
    std::vector<std::string> SimArgs() const {
        return {"--probe-port",  std::to_string(probe),
                "--answer-port", std::to_string(answer2),
                "--phones",      "2",
                "--number",      "8001, desk \"A\"",
                "--firmware",    "VA350 SIP 1.2"};
    }
    ProgramResult Run(const std::vector<std::string>& extra, const char* wait = "0.7") const {
        const std::string profile = home / "profile.ini";
        std::ofstream(profile) << "[Peer]\nLocalAddress=127.0.0.1\n[ListPhones]\nProbePort="
                               << probe << "\nAnswerPort1=" << answer1
                               << "\nAnswerPort2=" << answer2 << "\n";
        std::vector<std::string> args = {"list-phones", "--wait", wait};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunCli(home, args);
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(CliListPhones, TableCsvAndJson) {
    CliRound round;
    PhoneSim sim(round.SimArgs());
    ASSERT_TRUE(sim.Ready()) << sim.Log();

    ProgramResult table = round.Run({});
    EXPECT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> rows = Lines(table.out);
    ASSERT_EQ(rows.size(), 3u) << table.out;
    EXPECT_EQ(rows[0], "IP Address  Mac Address        Type & Version  IP Type  Protocol  "
                       "Phone Number    Log on  Busy");
    EXPECT_EQ(rows[1], "127.0.0.2   02-5a-c3-00-00-01  VA350 SIP 1.2   dhcp     sip       "
                       "8001, desk \"A\"  Yes     No");
    EXPECT_EQ(rows[2].substr(0, 31), "127.0.0.3   02-5a-c3-00-00-02  ");

    ProgramResult csv = round.Run({"--csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(
        csv.out,
        "IP Address,Mac Address,Type & Version,IP Type,Protocol,Phone Number,Log on,Busy\n"
        "127.0.0.2,02-5a-c3-00-00-01,VA350 SIP 1.2,dhcp,sip,\"8001, desk \"\"A\"\"\",Yes,No\n"
        "127.0.0.3,02-5a-c3-00-00-02,VA350 SIP 1.2,dhcp,sip,\"8001, desk \"\"A\"\"\",Yes,No\n");

    ProgramResult json = round.Run({"--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> objects = Lines(json.out);
    ASSERT_EQ(objects.size(), 2u) << json.out;
    EXPECT_EQ(objects[0], "{\"command\":\"list-phones\",\"ok\":true,\"address\":\"127.0.0.2\","
                          "\"mac\":\"02-5a-c3-00-00-01\",\"firmware\":\"VA350 SIP 1.2\",\"ipType\":"
                          "\"dhcp\",\"protocol\":\"sip\",\"phoneNumber\":\"8001, desk \\\"A\\\"\","
                          "\"loggedOn\":true,\"busy\":false}");
    EXPECT_NE(objects[1].find("\"address\":\"127.0.0.3\""), std::string::npos);
}

TEST(CliListPhones, NoAnswerIsNoFailure) {
    CliRound round; // no simulator listens on its probe port
    ProgramResult run = round.Run({});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("No phone answered within 0.7 s"), std::string::npos) << run.err;
    ProgramResult csv = round.Run({"--csv"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(Lines(csv.out).size(), 1u) << "the header alone";
}

TEST(CliListPhones, ATakenAnswerPortFailsTheCommand) {
    CliRound round;
    PhoneSim sim(round.SimArgs());
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(static_cast<std::uint16_t>(round.answer1));
    own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    ProgramResult run = round.Run({});
    close(holder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("Could not listen for answers on UDP port " + std::to_string(round.answer1)),
        std::string::npos)
        << run.err;
    // The other listener still heard both phones.
    EXPECT_EQ(Lines(run.out).size(), 3u) << run.out;
}

TEST(CliListPhones, UsageErrors) {
    CliRound round;
    EXPECT_EQ(round.Run({"--json", "--csv"}).status, 2);
    for (const char* wait : {"soon", "-1", "3601", ""})
        EXPECT_EQ(round.Run({}, wait).status, 2) << wait;
}
