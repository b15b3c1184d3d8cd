// vortool-cli recv-packet against phonesim's voice stream of RTP-like datagrams.
#include "platform/TextFile.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/RunProgram.h"
#include "testsupport/UdpPeer.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// One run's scratch folder and UDP port. Cli and SimArgs both use the same port, so the simulated
// phone sends to the port where recv-packet listens.
struct RecvRun {
    ScratchDir home;
    std::uint16_t port = FreeUdpPort();

    // The temporary stream closes at the end of the statement, so the profile is on disk before a
    // program starts.
    RecvRun() { std::ofstream(home / "profile.ini") << "[Peer]\nLocalAddress=127.0.0.1\n"; }

    ProgramResult Cli(const std::vector<std::string>& args) const {
        std::vector<std::string> all = {"recv-packet", "--profile", home / "profile.ini", "--port",
                                        std::to_string(port)};
        all.insert(all.end(), args.begin(), args.end());
        // HOME and XDG_CONFIG_HOME point into the scratch folder, which keeps the run away from
        // the user's own settings.
        return RunProgram(BuiltProgram("cli/vortool-cli"), all, {},
                          {"HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + (home / "config")});
    }

    std::vector<std::string> SimArgs() const {
        return {"--no-tcp",   "--no-discovery",     "--rtp-to",       "127.0.0.1",
                "--rtp-port", std::to_string(port), "--rtp-interval", "10"};
    }
};

} // namespace

TEST(RecvPacketCli, KeepsThePayloadsAfterTheHeaderOfThePhonesStream) {
    RecvRun run;
    PhoneSim sim(run.SimArgs());
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    ProgramResult recv = run.Cli(
        {"--phone", "127.0.0.2", "--offset", "12", "--seconds", "0.8", run.home / "data.dat"});
    ASSERT_EQ(recv.status, 0) << recv.err;
    ASSERT_TRUE(recv.out.starts_with("Packet Num: ")) << recv.out;
    // "Packet Num: " is 12 characters long, so the number starts at index 12; stoi stops at the
    // first character after its digits.
    const int packets = std::stoi(recv.out.substr(12));
    // 0.8 seconds at 10 ms would bring about 80 datagrams; asking for 20 leaves room for a slow
    // start.
    EXPECT_GE(packets, 20) << "a datagram every 10 ms";
    std::string data;
    ASSERT_TRUE(ReadWholeFile(run.home / "data.dat", data));
    ASSERT_EQ(data.size(), static_cast<std::size_t>(packets) * 160);
    // Payload byte i of sequence number s is 7 s + i: the datagrams of one stream, in turn,
    // without their headers.
    const auto first = static_cast<unsigned char>(data[0]);
    // The capture may begin anywhere in the stream, so the first byte kept is the base. With first
    // = 14, byte 53 of packet 1 must be 14 + 7 + 53 = 74; sums wrap at 256. Steps of 53 test bytes
    // 0, 53, 106 and 159, the payload's two ends included.
    for (int p = 0; p < packets; ++p)
        for (int i = 0; i < 160; i += 53)
            ASSERT_EQ(static_cast<unsigned char>(data[p * 160 + i]),
                      static_cast<unsigned char>(first + 7 * p + i))
                << "packet " << p << " byte " << i;

    // The same stream seen from another phone's address is not kept.
    ProgramResult other = run.Cli({"--phone", "127.0.0.9", "--offset", "12", "--seconds", "0.5",
                                   "--json", run.home / "other.dat"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(other.out.find("\"packets\":0"), std::string::npos) << other.out;
    std::string none;
    // The file must exist even though no packet was kept: reading it succeeds and gives nothing.
    EXPECT_TRUE(ReadWholeFile(run.home / "other.dat", none));
    EXPECT_EQ(none, "");
}

TEST(RecvPacketCli, FailuresAndUsage) {
    RecvRun run;
    ProgramResult missing = run.Cli({"--seconds", "0", run.home / "missing/data.dat"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Can not open dst file"), std::string::npos) << missing.err;
    // Refused arguments exit with 2, while the unopenable file above exits with 1.
    for (const char* offset : {"-1", "1401", "twelve"})
        EXPECT_EQ(run.Cli({"--offset", offset, run.home / "data.dat"}).status, 2) << offset;
    EXPECT_EQ(run.Cli({"--seconds", "0"}).status, 2) << "no file";
}

// A port another program holds (without address reuse) fails the run, and an older file
// stays as it was.
TEST(RecvPacketCli, APortHeldElsewhereFailsTheRun) {
    RecvRun run;
    UdpPeer holder("0.0.0.0", run.port);
    ASSERT_TRUE(holder.Bound());
    WriteWholeFile(run.home / "data.dat", "older");
    ProgramResult recv = run.Cli({"--seconds", "0.5", run.home / "data.dat"});
    EXPECT_EQ(recv.status, 1);
    EXPECT_NE(recv.err.find("Could not listen for the phone's packets on UDP port " +
                            std::to_string(run.port)),
              std::string::npos)
        << recv.err;
    std::string data;
    EXPECT_TRUE(ReadWholeFile(run.home / "data.dat", data));
    EXPECT_EQ(data, "older");
}
