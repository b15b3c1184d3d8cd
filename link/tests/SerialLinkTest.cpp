// The RS232 primitives against the phone simulator's serial side, and against a phone the
// test plays itself on a pseudo-terminal.
#include "link/PhoneLink.h"
#include "link/tests/EditLinkSettings.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

std::string Text(const std::uint8_t* bytes, std::size_t n) {
    return {reinterpret_cast<const char*>(bytes), n};
}

struct SerialLinkTest : ::testing::Test {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    RecordingProgress progress;
    // The link works on these three objects by reference, so they stand above it to be built
    // before it and destroyed after it.
    CPhoneLink link{profile, prompt, progress};
    std::unique_ptr<PhoneSim> sim;
    int threads = BaselineThreadCount();

    // The simulator's serial loader stands for COM2.
    void Start(const std::vector<std::string>& faults, const PhoneSim::Files& seeds = {}) {
        std::vector<std::string> args = {"--no-tcp", "--serial"};
        args.insert(args.end(), faults.begin(), faults.end());
        sim = std::make_unique<PhoneSim>(args, seeds);
        ASSERT_TRUE(sim->Ready()) << sim->Log();
        ASSERT_FALSE(sim->SerialDevice().empty());
        profile.WriteProfileString("Rs232", "COM2Device", sim->SerialDevice());
        EditLinkSettings(link, [](LinkSettings& s) { s.comPortName = "COM2"; });
    }

    // Runs before the members are destroyed, so a primitive must have ended its own threads by now
    // and cannot leave that to the link's destructor.
    void TearDown() override { EXPECT_TRUE(ThreadsBackTo(threads)) << ThreadCount(); }
};

} // namespace

TEST_F(SerialLinkTest, WriteSendsEightByteBlocksAndTheEndByte) {
    const std::string sdram = PatternBytes(640000, 31);
    Start({}, {{"sdram.bin", sdram}});
    const std::string data = PatternBytes(16, 32);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());

    // 10 bytes go out as two blocks of 8, so the link reads 16 bytes from the source: a caller's
    // buffer must reach to the next multiple of 8. The last argument selects the flash page when
    // true and memory when false.
    ASSERT_TRUE(link.SerialWrite(bytes, 10, true));
    ASSERT_TRUE(sim->Logged("flash page write of 16 bytes")) << sim->Log();
    EXPECT_EQ(sim->State("rs232-flash.bin"), data); // the second block holds bytes 8 to 15
    EXPECT_EQ(progress.Statuses(), (std::vector<std::string>{"Write data 0", "Write data 8"}));
    // The range keeps the 10 bytes asked for, not the 16 sent.
    EXPECT_EQ(progress.High(), 10);
    EXPECT_EQ(progress.Step(), 8);
    EXPECT_FALSE(progress.IsOpen());
    EXPECT_EQ(prompt.BusyCount(), 1);
    EXPECT_EQ(prompt.BusyDepth(), 0);

    ASSERT_TRUE(link.SerialWrite(bytes, 10, false));
    ASSERT_TRUE(sim->Logged("memory load of 16 bytes")) << sim->Log();
    EXPECT_EQ(sim->State("sdram.bin"), data + sdram.substr(16));
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(SerialLinkTest, ReadStoresTheSaveLengthRoundedUpToEight) {
    const std::string sdram = PatternBytes(640000, 33);
    Start({}, {{"sdram.bin", sdram}});
    std::vector<std::uint8_t> memory(32, 0xEE);
    EditLinkSettings(link, [](LinkSettings& s) { s.saveLength = 10; });
    ASSERT_TRUE(link.SerialRead(memory.data()));
    EXPECT_EQ(Text(memory.data(), 16), sdram.substr(0, 16));
    EXPECT_EQ(Text(memory.data() + 16, 16), std::string(16, '\xEE'));
    EXPECT_EQ(progress.Statuses(), (std::vector<std::string>{"Reading data 0", "Reading data 8"}));
    EXPECT_TRUE(sim->Logged("read of 16 bytes")) << sim->Log(); // the end byte arrived
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(SerialLinkTest, SecondOpenStartsNothing) {
    Start({});
    ASSERT_TRUE(link.OpenSerialLink());
    const int running = ThreadCount();
    // An open on a running serial link counts as success, unlike OpenTcpLink, which returns false
    // in that case.
    EXPECT_TRUE(link.OpenSerialLink());
    EXPECT_EQ(ThreadCount(), running);
    // The test opened the link itself, so it has to close it before TearDown counts the threads.
    link.CloseSerialLink();
}

TEST_F(SerialLinkTest, PortThatDoesNotExist) {
    profile.WriteProfileString("Rs232", "COM1Device", "/dev/no-such-serial-port");
    EditLinkSettings(link, [](LinkSettings& s) { s.comPortName = "COM1"; });
    const std::uint8_t data[8] = {};
    EXPECT_FALSE(link.SerialWrite(data, 8, true));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not open rs232 port"});
    EXPECT_EQ(progress.Opened(), 0);
}

TEST_F(SerialLinkTest, NoHandshakeAnswer) {
    Start({"--serial-no-handshake"});
    std::vector<std::uint8_t> memory(16);
    EditLinkSettings(link, [](LinkSettings& s) { s.saveLength = 16; });
    EXPECT_FALSE(link.SerialRead(memory.data()));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not connect to Duv1"});
    EXPECT_EQ(prompt.BusyDepth(), 0);
    EXPECT_EQ(progress.Opened(), 0);
}

// A write block left unacknowledged, or acknowledged with the wrong byte.
class SerialWriteFaults : public SerialLinkTest,
                          public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(SerialWriteFaults, WriteOperationFailed) {
    Start(GetParam());
    const std::string data = PatternBytes(24, 34);
    EXPECT_FALSE(link.SerialWrite(reinterpret_cast<const std::uint8_t*>(data.data()), 24, true));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Write operation failed"});
    EXPECT_FALSE(progress.IsOpen());
    EXPECT_EQ(sim->State("rs232-flash.bin"), "");
}

INSTANTIATE_TEST_SUITE_P(Phone, SerialWriteFaults,
                         ::testing::Values(std::vector<std::string>{"--serial-stop-after", "1"},
                                           std::vector<std::string>{"--serial-wrong-ack"}));

TEST_F(SerialLinkTest, ReadBlockTimesOut) {
    Start({"--serial-stop-after", "1"});
    std::vector<std::uint8_t> memory(24);
    EditLinkSettings(link, [](LinkSettings& s) { s.saveLength = 24; });
    EXPECT_FALSE(link.SerialRead(memory.data()));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Read operation failed"});
    EXPECT_EQ(progress.Statuses().back(), "Reading data 8");
}

// The phone played by the test: for each step, take so many bytes, then answer.
struct ScriptedPhone {
    struct Step {
        std::size_t take;
        std::string answer;
    };
    PtyPair pty;
    // Filled by the phone's thread without a lock, so read it only after Join.
    std::vector<std::string> taken;
    std::thread thread;

    explicit ScriptedPhone(std::vector<Step> steps) {
        // The steps are copied because the parameter dies with the constructor; the thread uses
        // this object's members, so the object must stay in place until Join.
        thread = std::thread([this, steps] {
            for (const Step& step : steps) {
                taken.push_back(pty.Read(step.take));
                pty.Write(step.answer);
            }
        });
    }
    // Destroying a std::thread that is still joinable ends the process, so a test that returns
    // early on a failed ASSERT needs this.
    ~ScriptedPhone() { Join(); }
    void Join() {
        if (thread.joinable())
            thread.join();
    }
};

TEST_F(SerialLinkTest, SevenAcknowledgementsAndAZeroAreNoRun) {
    ScriptedPhone phone({{8, std::string(7, '\x55') + std::string(1, '\0')}});
    profile.WriteProfileString("Rs232", "COM1Device", phone.pty.path);
    const std::uint8_t data[8] = {};
    EXPECT_FALSE(link.SerialWrite(data, 8, true));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not connect to Duv1"});
    phone.Join();
    // A write opens with eight 0x00 as its handshake; a read, as the next test shows, with eight
    // 0xFF.
    EXPECT_EQ(phone.taken[0], std::string(8, '\0'));
}

TEST_F(SerialLinkTest, ReadPiecesOfTwelveAndFourBytes) {
    const std::string memory = PatternBytes(16, 35);
    ScriptedPhone phone({{8, std::string(8, '\x55')},
                         {1, memory.substr(0, 12)}, // one reply, and 4 bytes toward the next
                         {1, memory.substr(12, 4)},
                         {1, ""}});
    profile.WriteProfileString("Rs232", "COM1Device", phone.pty.path);
    std::vector<std::uint8_t> destination(16);
    EditLinkSettings(link, [](LinkSettings& s) { s.saveLength = 16; });
    ASSERT_TRUE(link.SerialRead(destination.data()));
    EXPECT_EQ(Text(destination.data(), 16), memory);
    phone.Join();
    EXPECT_EQ(phone.taken, (std::vector<std::string>{std::string(8, '\xFF'), "\x08", "\x08",
                                                     std::string(1, '\0')}));
}
