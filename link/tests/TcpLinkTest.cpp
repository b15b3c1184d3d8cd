// The TCP/IP primitives against the phone simulator on 127.0.0.2.
#include "link/PhoneLink.h"
#include "link/tests/EditLinkSettings.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/Trace.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/SameBytes.h"

#include <gtest/gtest.h>

namespace {

// ConfirmUpdateStarted shows the first text when it returns true and the second when it returns
// false. The tests compare both word for word.
const char kUpdating[] = "Updating ... please wait until the update led stops flashing";
const char kRefused[] = "Invalid update method";

// Builds the string from pointer and length, so zero bytes in binary data are compared too instead
// of ending the text.
std::string Text(const std::uint8_t* bytes, std::size_t n) {
    return {reinterpret_cast<const char*>(bytes), n};
}

// One link to one simulator, checked for leftover threads when the test ends.
struct TcpLinkTest : ::testing::Test {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    RecordingProgress progress;
    // Declared after the three objects it is built with, so they exist before it and are destroyed
    // after it. Tests that start afresh assign to prompt or progress in place for the same reason:
    // the link goes on using these objects.
    CPhoneLink link{profile, prompt, progress};
    std::unique_ptr<PhoneSim> sim;
    // Taken when the fixture is constructed, before the test body has started a simulator or a
    // connection.
    int threads = BaselineThreadCount();

    // Can be called again within a test: the new simulator replaces the old one, and the rewritten
    // port points the link at it. The return type has to stay void, because ASSERT_TRUE leaves the
    // function with a plain return.
    void Start(const std::vector<std::string>& args, const PhoneSim::Files& seeds = {}) {
        sim = std::make_unique<PhoneSim>(args, seeds);
        ASSERT_TRUE(sim->Ready()) << sim->Log();
        profile.WriteProfileInt("Peer", "IPAddress", 0x7F000002);
        profile.WriteProfileInt("Peer", "LoaderPort", sim->Port());
    }

    // Runs while link and sim still exist, so a thread that only the link's destructor would join
    // counts as left over. Each test must therefore have its connection closed by the time its
    // body ends.
    void TearDown() override { EXPECT_TRUE(ThreadsBackTo(threads)) << ThreadCount(); }
};

} // namespace

TEST_F(TcpLinkTest, UploadSendsRoundedBlocksAndTheCommandByte) {
    Start({"--busy-ms", "0"});
    struct Case {
        int size;
        int command;
        const char* file;
        int rounded;
    };
    // Sizes go up to the next multiple of 256: 1 becomes 256, while 0, 256 and 65536 stay as they
    // are. The command byte decides which of the simulator's files receives the data.
    const Case cases[] = {
        {0, 0x81, "program.bin", 0},
        {1, 3, "page3.bin", 256},
        {256, 0x82, "ring.bin", 256},
        {65536, 0x84, "digitmap.bin", 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The recorder collects over its lifetime, so each case needs an empty one for its counts
        // to hold.
        progress = RecordingProgress();
        // The buffer has the rounded length although only c.size is passed on. With size 1 the
        // upload also sends the 255 bytes that follow, and the comparison below expects exactly
        // those, so a shorter buffer would be read past its end.
        const std::string data = PatternBytes(c.rounded, c.size);
        EXPECT_TRUE(
            link.TcpUpload(reinterpret_cast<const std::uint8_t*>(data.data()), c.size, c.command));
        EXPECT_TRUE(prompt.Messages().empty());
        EXPECT_TRUE(SameBytes(sim->State(c.file), data));
        EXPECT_EQ(progress.Low(), 0);
        EXPECT_EQ(progress.High(), c.rounded);
        EXPECT_EQ(progress.Step(), 128);
        // One step for each 128-byte block: 256 bytes give 2 steps, 65536 give 512.
        EXPECT_EQ(progress.Steps(), c.rounded / 128);
        ASSERT_EQ(progress.Statuses().size(), static_cast<std::size_t>(c.rounded / 128));
        // An empty upload succeeds without any status line, and back() needs at least one.
        // Otherwise the last line names the offset of the last block, such as 128 for 256 bytes or
        // 65408 for 65536.
        if (c.rounded) {
            EXPECT_EQ(progress.Statuses().back(),
                      "Loading data " + std::to_string(c.rounded - 128));
        }
        EXPECT_FALSE(progress.IsOpen());
        EXPECT_TRUE(ThreadsBackTo(threads));
    }
}

TEST_F(TcpLinkTest, UploadWithoutCommandByteLoadsMemory) {
    const std::string sdram = PatternBytes(640000, 7);
    Start({"--busy-ms", "0"}, {{"sdram.bin", sdram}});
    const std::string data = PatternBytes(256, 8);
    // A command of -1 stands for no command byte. The 200 bytes are rounded up to 256, which is
    // why the buffer holds 256.
    EXPECT_TRUE(link.TcpUpload(reinterpret_cast<const std::uint8_t*>(data.data()), 200, -1));
    ASSERT_TRUE(sim->Logged("memory load of 256 bytes"));
    // The upload replaces the first 256 bytes of the memory, and everything from offset 256 on
    // keeps its seeded content.
    EXPECT_TRUE(SameBytes(sim->State("sdram.bin"), data + sdram.substr(256)));
}

TEST_F(TcpLinkTest, ReadsTheSettingsAreaAndMemory) {
    const std::string settings = PatternBytes(4096, 1);
    const std::string sdram = PatternBytes(640000, 2);
    Start({"--busy-ms", "0"}, {{"settings.bin", settings}, {"sdram.bin", sdram}});

    std::vector<std::uint8_t> area(4096, 0);
    // The flag picks the source: true reads the 4096-byte settings area, false the memory, as far
    // as saveLength says.
    ASSERT_TRUE(link.TcpRead(area.data(), true));
    EXPECT_TRUE(SameBytes(Text(area.data(), 4096), settings));
    // 4096 / 128 = 32 blocks, and the last one starts at 31 * 128 = 3968.
    ASSERT_EQ(progress.Statuses().size(), 32u);
    EXPECT_EQ(progress.Statuses()[31], "Reading data 3968");
    EXPECT_EQ(progress.High(), 4096);

    // The save length is rounded up to 256; nothing is stored beyond that.
    for (int length : {0, 1, 640000}) {
        SCOPED_TRACE(length);
        const std::size_t expected = length == 1 ? 256 : static_cast<std::size_t>(length);
        // Sixteen bytes more than the longest read, all preset to 0xEE, so that a write beyond the
        // expected length shows in the second comparison. For length 0 the whole buffer must stay
        // untouched.
        std::vector<std::uint8_t> memory(640000 + 16, 0xEE);
        EditLinkSettings(link, [&](LinkSettings& s) { s.saveLength = length; });
        ASSERT_TRUE(link.TcpRead(memory.data(), false));
        EXPECT_TRUE(SameBytes(Text(memory.data(), expected), sdram.substr(0, expected)));
        EXPECT_TRUE(SameBytes(Text(memory.data() + expected, memory.size() - expected),
                              std::string(memory.size() - expected, '\xEE')));
    }
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(TcpLinkTest, RepliesSplitInPiecesAreGathered) {
    const std::string settings = PatternBytes(4096, 3);
    Start({"--split-replies"}, {{"settings.bin", settings}});
    std::vector<std::uint8_t> area(4096, 0);
    // A receive may return only part of a 128-byte reply. The read has to collect the whole block
    // before it sends the next request, or the blocks would shift against the seed.
    ASSERT_TRUE(link.TcpRead(area.data(), true));
    EXPECT_TRUE(SameBytes(Text(area.data(), 4096), settings));
}

// Each reply is the first 128 bytes after its request: a phone that sends more per request
// shifts nothing, its extra bytes are dropped. 2000 bytes are more than one receive takes, so
// the rest still waits in the socket when the next request is due.
TEST_F(TcpLinkTest, BytesBeyondEachReplyAreDroppedWithATrace) {
    const std::string sdram = PatternBytes(640000, 4);
    for (const int replySize : {130, 2000}) {
        SCOPED_TRACE(replySize);
        Start({"--reply-size", std::to_string(replySize)}, {{"sdram.bin", sdram}});
        TraceCapture trace;
        // 256 bytes for the two replies and 44 that must keep their preset value.
        std::vector<std::uint8_t> memory(300, 0xEE);
        // 256 bytes: two requests.
        EditLinkSettings(link, [](LinkSettings& s) { s.saveLength = 1; });
        ASSERT_TRUE(link.TcpRead(memory.data(), false));
        EXPECT_TRUE(SameBytes(Text(memory.data(), 128), sdram.substr(0, 128)));
        // The simulator moves on by what it sent, not by what was asked. With 130 bytes a reply,
        // the second one starts at offset 130, and bytes 128 and 129 appear nowhere in the result.
        EXPECT_TRUE(SameBytes(Text(memory.data() + 128, 128), sdram.substr(replySize, 128)));
        EXPECT_EQ(Text(memory.data() + 256, 44), std::string(44, '\xEE'));
        EXPECT_NE(trace.Text().find(" bytes received while no reply was expected dropped"),
                  std::string::npos)
            << trace.Text();
    }
}

TEST_F(TcpLinkTest, LongAcknowledgementsAcknowledgeAndAreTraced) {
    Start({"--busy-ms", "0", "--ack-size", "3"});
    TraceCapture trace;
    const std::string data = PatternBytes(256, 5);
    EXPECT_TRUE(link.TcpUpload(reinterpret_cast<const std::uint8_t*>(data.data()), 256, 0x85));
    EXPECT_TRUE(SameBytes(sim->State("alternate.bin"), data));
    // Three bytes arriving together count as one acknowledgement. The two after the first, at
    // index 1 and 2, only go to the trace.
    EXPECT_NE(trace.Text().find("tcp length: 3\nval[1..2]: 1 2\n"), std::string::npos)
        << trace.Text();
}

TEST_F(TcpLinkTest, ExtraAcknowledgementsDoNotSpoilTheUpdateProbe) {
    // The long busy time keeps the phone from answering while the probe runs, so any answer the
    // probe saw could only be a leftover acknowledgement.
    Start({"--extra-acks", "--busy-ms", "10000"});
    const std::string data = PatternBytes(1024, 6);
    ASSERT_TRUE(link.TcpUpload(reinterpret_cast<const std::uint8_t*>(data.data()), 1024, 0x81));
    // The phone runs one acknowledgement ahead, so the upload may end before it has taken
    // the command byte.
    ASSERT_TRUE(sim->Logged("command 0x81")) << sim->Log();
    EXPECT_TRUE(SameBytes(sim->State("program.bin"), data));
    // A late acknowledgement of the upload must not pass for an answer to the probe.
    EXPECT_TRUE(link.ConfirmUpdateStarted(kUpdating, kRefused));
    // Exactly one message: the upload itself must not have shown any.
    ASSERT_EQ(prompt.MessageTexts(), std::vector<std::string>{kUpdating});
}

TEST_F(TcpLinkTest, ConfirmUpdateStartedWhileThePhoneIsBusy) {
    Start({"--busy-ms", "10000"});
    const std::string data = PatternBytes(256, 9);
    ASSERT_TRUE(link.TcpUpload(reinterpret_cast<const std::uint8_t*>(data.data()), 256, 0x80));
    // The probe follows the command byte at once, while the simulator is still busy, and getting
    // no answer counts as a started update.
    EXPECT_TRUE(link.ConfirmUpdateStarted("New settings updated", "Invalid settings method"));
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].text, "New settings updated");
    EXPECT_EQ(prompt.Messages()[0].style, MB_OK | MB_ICONINFORMATION);
}

// The probe goes to this test's own simulator: a phone that accepts or refuses the connect
// did not start its update, one that does not answer at all did.
TEST_F(TcpLinkTest, ConfirmUpdateStartedAsksThePhoneOfTheLink) {
    struct Case {
        std::vector<std::string> phone;
        bool started;
        const char* message;
        unsigned style;
    };
    const Case cases[] = {
        {{"--silent"}, true, kUpdating, MB_OK | MB_ICONINFORMATION},
        {{"--refuse"}, false, kRefused, MB_OK},
        {{"--busy-ms", "0"}, false, kRefused, MB_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone[0]);
        // Each case expects exactly one message, so those of the case before must go.
        prompt = ScriptedPrompt();
        Start(c.phone);
        EXPECT_EQ(link.ConfirmUpdateStarted(kUpdating, kRefused), c.started);
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_EQ(prompt.Messages()[0].text, c.message);
        EXPECT_EQ(prompt.Messages()[0].style, c.style);
    }
}

TEST_F(TcpLinkTest, SecondOpenWhileALinkRunsStartsNothing) {
    Start({"--busy-ms", "0"});
    ASSERT_TRUE(link.OpenTcpLink());
    // Counted after the first open, so it includes that connection's thread, and a second open
    // must add none.
    const int running = ThreadCount();
    EXPECT_FALSE(link.OpenTcpLink());
    EXPECT_EQ(ThreadCount(), running);
    // Needed before the body ends, as TearDown counts threads while the link still exists.
    link.CloseTcpLink();
}

TEST_F(TcpLinkTest, RefusedConnectionFailsAtTheFirstBlock) {
    Start({"--refuse"});
    const std::string data = PatternBytes(512, 10);
    EXPECT_FALSE(link.TcpUpload(reinterpret_cast<const std::uint8_t*>(data.data()), 512, 0x81));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"tcp connection failed"});
    // The status for offset 0 is shown before the failure is noticed, and none of the other three
    // blocks of the 512 bytes is reached.
    EXPECT_EQ(progress.Statuses(), std::vector<std::string>{"Loading data 0"});
    EXPECT_FALSE(progress.IsOpen());
}

TEST_F(TcpLinkTest, NoConnectResultWhileTheWindowsRepaint) {
    Start({"--silent"});
    int pumped = 0;
    link.SetPump([&] { ++pumped; });
    std::vector<std::uint8_t> area(4096);
    EXPECT_FALSE(link.TcpRead(area.data(), true));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not connect to Duv1"});
    // The read gives up before it opens the progress, so there is nothing to close.
    EXPECT_EQ(progress.Opened(), 0);
    // Several calls prove that the wait keeps pumping instead of blocking once for its whole
    // length.
    EXPECT_GT(pumped, 10);
}

// A phone that stops in the middle of an upload: it goes quiet, or it closes the connection.
class TcpLinkStopsMidUpload : public TcpLinkTest,
                              public ::testing::WithParamInterface<const char*> {};

// While the transfer waits, the windows repaint and the progress already shows the blocks
// that were answered.
TEST_P(TcpLinkStopsMidUpload, FailsAtTheUnansweredBlock) {
    // The 2 is the number of blocks answered before the fault. The third block, at offset 2 * 128
    // = 256, is the one left without an answer.
    Start({GetParam(), "2"});
    // Stays -1 if the pump never runs, which the comparison with 2 would then reveal.
    int stepsWhilePumped = -1;
    std::string statusWhilePumped;
    // Each call overwrites the values, so what remains is the state at the last repaint before the
    // upload failed.
    link.SetPump([&] {
        stepsWhilePumped = progress.Steps();
        statusWhilePumped = progress.Statuses().empty() ? "" : progress.Statuses().back();
    });
    const std::string data = PatternBytes(1024, 11);
    EXPECT_FALSE(link.TcpUpload(reinterpret_cast<const std::uint8_t*>(data.data()), 1024, 0x81));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"tcp connection failed"});
    EXPECT_EQ(progress.Statuses().back(), "Loading data 256");
    EXPECT_EQ(progress.Steps(), 2);
    EXPECT_EQ(stepsWhilePumped, 2);
    EXPECT_EQ(statusWhilePumped, "Loading data 256");
    EXPECT_EQ(sim->State("program.bin"), "");
}

// Runs the test once for each option: the first makes the simulator go quiet, the second makes it
// close the connection.
INSTANTIATE_TEST_SUITE_P(Faults, TcpLinkStopsMidUpload,
                         ::testing::Values("--stop-after", "--close-after"));
