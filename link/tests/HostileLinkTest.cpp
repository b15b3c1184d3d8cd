// The link primitives against peers that do not behave as a phone does: each primitive
// ends with its message inside its time-out and a tenth, stores nothing past its
// destination, and leaves no thread behind.
#include "link/PhoneLink.h"
#include "link/tests/EditLinkSettings.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "testsupport/HostilePeer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A row sets exactly one of tcp and serial: the test takes the TCP branch when tcp holds a value
// and otherwise dereferences serial unchecked.
struct LinkCase {
    const char* name;
    std::optional<TcpHostility> tcp;
    std::optional<SerialHostility> serial;
    bool upload;         // an upload (or write), else a read of 1000 bytes
    const char* message; // "" when the primitive succeeds
    int waitMs;          // the time-out that ends it; 0: none
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

const LinkCase kCases[] = {
    {"TcpFlood", TcpHostility::Flood, {}, true, "tcp connection failed", 3000},
    {"TcpGarbage", TcpHostility::Garbage, {}, true, "tcp connection failed", 3000},
    {"TcpHang", TcpHostility::Hang, {}, false, "tcp connection failed", 3000},
    {"TcpReset", TcpHostility::ResetMidBlock, {}, true, "tcp connection failed", 3000},
    {"TcpUndersized", TcpHostility::Undersized, {}, false, "tcp connection failed", 3000},
    {"TcpOversized", TcpHostility::Oversized, {}, false, "", 0},
    {"SerialFlood", {}, SerialHostility::Flood, true, "Can not connect to Duv1", 2000},
    {"SerialGarbage", {}, SerialHostility::Garbage, false, "Can not connect to Duv1", 2000},
    {"SerialShortBlocks", {}, SerialHostility::ShortBlocks, false, "Read operation failed", 1000},
    {"SerialHangUp", {}, SerialHostility::HangUpMidTransfer, true, "Write operation failed", 1000},
};

class HostileLinkTest : public ::testing::TestWithParam<LinkCase> {
protected:
    MemoryProfile profile;
    ScriptedPrompt prompt;
    RecordingProgress progress;
    int threads = BaselineThreadCount();
};

} // namespace

TEST_P(HostileLinkTest, EndsInTimeAndLeavesNoThread) {
    const LinkCase& c = GetParam();
    std::optional<HostileTcpPeer> tcp;
    std::optional<HostileSerialPeer> serial;
    if (c.tcp) {
        tcp.emplace(*c.tcp);
        ASSERT_TRUE(tcp->Listening());
        profile.WriteProfileInt("Peer", "IPAddress", HostileTcpPeer::kHostAddress);
        profile.WriteProfileInt("Peer", "LoaderPort", tcp->Port());
    } else {
        serial.emplace(*c.serial);
        profile.WriteProfileString("Rs232", "COM1Device", serial->Device());
    }
    const int peerThreads = ThreadCount();
    {
        CPhoneLink link(profile, prompt, progress);
        EditLinkSettings(link, [](LinkSettings& s) { s.saveLength = 1000; });
        // The destination has room to spare, which must stay untouched.
        std::vector<std::uint8_t> data(640000 + 64, 0xEE);
        const auto start = std::chrono::steady_clock::now();
        bool done = false;
        if (c.tcp)
            done = c.upload ? link.TcpUpload(data.data(), 1000, 0x82)
                            : link.TcpRead(data.data(), false);
        else
            done = c.upload ? link.SerialWrite(data.data(), 1000, false)
                            : link.SerialRead(data.data());
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        EXPECT_EQ(done, *c.message == '\0');
        if (*c.message) {
            EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(prompt.MessageTexts().empty());
        }
        if (c.waitMs) {
            EXPECT_GE(elapsed, c.waitMs);
            EXPECT_LE(elapsed, c.waitMs * 11 / 10);
        }
        if (!c.upload) {
            const std::size_t read = c.tcp ? 1024 : 1000; // rounded up to 256 or 8
            EXPECT_EQ(std::count(data.begin() + static_cast<long>(read), data.end(), 0xEE),
                      static_cast<long>(data.size() - read));
        }
        EXPECT_FALSE(progress.IsOpen());
    }
    EXPECT_TRUE(ThreadsBackTo(peerThreads))
        << ThreadCount() << " threads, " << peerThreads << " before the link";
    tcp.reset();
    serial.reset();
    EXPECT_TRUE(ThreadsBackTo(threads));
}

// The row names become the suffixes of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Peers, HostileLinkTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });
