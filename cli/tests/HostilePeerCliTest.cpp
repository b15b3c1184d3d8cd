// vortool-cli's phone commands against peers that do not behave as a phone does: each run
// ends with its message and exit status within its time-out and a tenth, its memory stays
// bounded, and no output file is left half-written.
#include "testsupport/CliRunner.h"
#include "testsupport/HostilePeer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kOldFile = "the file as it was";

// What a save gets from the phone: the first 128 bytes of each reply.
std::string Replies(std::size_t size, std::size_t replySize) {
    std::string bytes;
    for (std::size_t k = 0; bytes.size() < size; ++k)
        bytes += HostileTcpPeer::ReplyBytes(k, replySize).substr(0, 128);
    return bytes.substr(0, size);
}

struct HostileCase {
    const char* name;
    std::optional<TcpHostility> tcp;
    std::optional<SerialHostility> serial;
    std::vector<std::string> args; // the command, then its options; the file comes after it
    const char* message;           // on stderr
    int status;
    int waitMs;        // the time-out that ends the run; 0: the run ends without one
    std::string saved; // for a save that succeeds, what the file holds
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> kSaveSdram1000 = {"save-sdram", "--length", "1000"};

const HostileCase kCases[] = {
    {"FloodDuringAnUpload",
     TcpHostility::Flood,
     {},
     {"update-ring"},
     "tcp connection failed",
     1,
     3000},
    {"GarbageForAcknowledgements",
     TcpHostility::Garbage,
     {},
     {"update-ring"},
     "tcp connection failed",
     1,
     3000},
    {"AcceptAndHang", TcpHostility::Hang, {}, {"update-program"}, "tcp connection failed", 1, 3000},
    {"ResetInsideABlock",
     TcpHostility::ResetMidBlock,
     {},
     {"update-program"},
     "tcp connection failed",
     1,
     3000},
    {"UnaskedFloodFillsNoSave",
     TcpHostility::FloodOnce,
     {},
     {"save-sdram", "--length", "640000"},
     "tcp connection failed",
     1,
     3000},
    {"UndersizedReplies",
     TcpHostility::Undersized,
     {},
     kSaveSdram1000,
     "tcp connection failed",
     1,
     3000},
    {"OversizedRepliesShiftNothing",
     TcpHostility::Oversized,
     {},
     kSaveSdram1000,
     "",
     0,
     0,
     Replies(1000, 129)},
    {"OversizedAcknowledgements",
     TcpHostility::Oversized,
     {},
     {"update-ring"},
     "Invalid update ring method",
     1,
     0},
    {"TrickledReplies",
     TcpHostility::Trickle,
     {},
     {"save-sdram", "--length", "200"},
     "",
     0,
     0,
     Replies(200, 128)},
    {"SerialGarbage",
     {},
     SerialHostility::Garbage,
     {"save-sdram", "--length", "16"},
     "Can not connect to Duv1",
     1,
     2000},
    {"SerialFlood", {}, SerialHostility::Flood, {"load-sdram"}, "Can not connect to Duv1", 1, 2000},
    {"SerialHang", {}, SerialHostility::Hang, {"load-sdram"}, "Can not connect to Duv1", 1, 2000},
    {"SerialShortWriteAcknowledgements",
     {},
     SerialHostility::ShortBlocks,
     {"load-sdram"},
     "Write operation failed",
     1,
     1000},
    {"SerialShortReadBlocks",
     {},
     SerialHostility::ShortBlocks,
     {"save-sdram", "--length", "64"},
     "Read operation failed",
     1,
     1000},
    {"SerialHangUpInAWrite",
     {},
     SerialHostility::HangUpMidTransfer,
     {"load-sdram"},
     "Write operation failed",
     1,
     1000},
    {"SerialHangUpInARead",
     {},
     SerialHostility::HangUpMidTransfer,
     {"save-sdram", "--length", "64"},
     "Read operation failed",
     1,
     1000},
};

struct Outcome {
    ProgramResult result;
    long elapsedMs = 0;
};

// Runs args against the peer with the given file (for a save, written beforehand with the
// old contents; for an upload, 1000 bytes to send).
Outcome RunAgainst(const ScratchDir& home, std::uint16_t port, const std::string& device,
                   const std::vector<std::string>& args, const std::string& file) {
    std::ofstream(home / "profile.ini") << "[Peer]\nLoaderPort=" << port << "\n";
    std::vector<std::string> words = {args[0], file, "--progress", "none"};
    words.insert(words.end(), args.begin() + 1, args.end());
    if (device.empty()) {
        words.insert(words.end(), {"--tcp", "--phone", HostileTcpPeer::kAddress});
    } else {
        words.insert(words.end(), {"--rs232", "--device", device});
    }
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome{RunCli(home, words, kMeasuredMemoryEnv)};
    outcome.elapsedMs = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
    return outcome;
}

// A run that does next to nothing (start, connect, end), against which the hostile runs are
// measured: its time is the program's own, which no time-out covers, and its peak memory
// the program's baseline.
const Outcome& QuietRun() {
    static const Outcome quiet = [] {
        HostileTcpPeer peer(TcpHostility::Hang);
        ScratchDir home;
        return RunAgainst(home, peer.Port(), "", {"save-sdram", "--length", "0"},
                          home / "empty.dat");
    }();
    return quiet;
}

class HostilePeerCliTest : public ::testing::TestWithParam<HostileCase> {};

} // namespace

TEST_P(HostilePeerCliTest, EndsWithItsMessageInTimeWithBoundedMemory) {
    const HostileCase& c = GetParam();
    std::optional<HostileTcpPeer> tcp;
    std::optional<HostileSerialPeer> serial;
    if (c.tcp) {
        tcp.emplace(*c.tcp);
        ASSERT_TRUE(tcp->Listening());
    } else {
        serial.emplace(*c.serial);
    }
    ScratchDir home;
    const bool save = c.args[0].starts_with("save");
    const std::string file = home / "data.dat";
    std::ofstream(file, std::ios::binary)
        << (save ? std::string(kOldFile) : std::string(1000, 'u'));

    const Outcome run =
        RunAgainst(home, tcp ? tcp->Port() : 0, serial ? serial->Device() : "", c.args, file);
    EXPECT_EQ(run.result.status, c.status) << run.result.err;
    EXPECT_NE(run.result.err.find(c.message), std::string::npos) << run.result.err;
    const Outcome& quiet = QuietRun();
    if (c.waitMs > 0) {
        EXPECT_GE(run.elapsedMs, c.waitMs);
        EXPECT_LE(run.elapsedMs - quiet.elapsedMs, c.waitMs * 11 / 10)
            << "the failure came late; the program alone takes " << quiet.elapsedMs << " ms";
    } else {
        EXPECT_LT(run.elapsedMs, 3000);
    }
    EXPECT_LT(run.result.peakKb, quiet.result.peakKb + (16 << 10))
        << "the program alone takes " << quiet.result.peakKb << " kB";
    if (save) {
        EXPECT_EQ(ReadFile(file), c.status == 0 ? c.saved : std::string(kOldFile));
    }
    // Nothing else in the folder: no temporary file of a write that did not complete.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(home.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data.dat", "profile.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Peers, HostilePeerCliTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });
