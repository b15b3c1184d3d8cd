/*
 * Replays scripted reads against one gatherer and checks what ends up in the destination buffer.
 * Each table row lists requests and received pieces in order; the test passes them to Requested
 * and Feed one by one, so the order of steps within a row is the scenario itself. Feed's result is
 * checked at each piece, while the stored count, the buffer contents and the trace are checked
 * once at the end.
 */
#include "link/TcpReplyGatherer.h"

#include "platform/Trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One step of a read: a request going out (request > 0), or a piece of bytes received after
// sentBefore writes had gone out, with whether it completes a reply.
struct Step {
    std::uint64_t request = 0;
    std::size_t pieceSize = 0;
    std::uint8_t pieceByte = 0;
    std::uint64_t sentBefore = 0;
    bool completes = false;
};

// n must not be 0, because the test takes a step with request 0 for a piece.
Step Request(std::uint64_t n) {
    return {n};
}
Step Piece(std::size_t size, std::uint8_t byte, std::uint64_t sentBefore, bool completes) {
    return {0, size, byte, sentBefore, completes};
}

struct GatherCase {
    const char* name;
    std::size_t count; // the destination's
    std::vector<Step> steps;
    std::string stored; // what the destination holds afterwards
    bool traced;        // a drop was traced
};

// Appends to what it is given, so nested calls read from the inside out: Run(Run("", 'a', 100),
// 'b', 28) is 100 a's followed by 28 b's.
std::string Run(std::string bytes, char byte, std::size_t n) {
    return bytes + std::string(n, byte);
}

const GatherCase kCases[] = {
    {"OneReplyPerRequest",
     256,
     {Request(1), Piece(128, 'a', 1, true), Request(2), Piece(128, 'b', 2, true)},
     Run(Run("", 'a', 128), 'b', 128),
     false},
    {"ReplySplitInTwoPieces",
     128,
     {Request(1), Piece(100, 'a', 1, false), Piece(28, 'b', 1, true)},
     Run(Run("", 'a', 100), 'b', 28),
     false},
    {"LongReplyShiftsNothing",
     256,
     {Request(1), Piece(129, 'a', 1, true), Request(2), Piece(128, 'b', 2, true)},
     Run(Run("", 'a', 128), 'b', 128),
     true},
    {"BytesBeforeTheFirstRequest",
     128,
     {Piece(500, 'x', 0, false), Request(1), Piece(128, 'a', 1, true)},
     Run("", 'a', 128),
     true},
    {"BytesBetweenReplies",
     256,
     {Request(1), Piece(128, 'a', 1, true), Piece(50, 'x', 1, false), Request(2),
      Piece(128, 'b', 2, true)},
     Run(Run("", 'a', 128), 'b', 128),
     true},
    // Read before the request went out, though handled after it was queued.
    {"PieceReceivedBeforeItsRequestWentOut",
     128,
     {Request(3), Piece(128, 'x', 2, false), Piece(128, 'a', 3, true)},
     Run("", 'a', 128),
     true},
    {"NothingPastTheDestination",
     128,
     {Request(1), Piece(128, 'a', 1, true), Request(2), Piece(128, 'b', 2, true)},
     Run("", 'a', 128),
     false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GatherCase; failures then show the case name.
void PrintTo(const GatherCase& c, std::ostream* out) {
    *out << c.name;
}

class TcpReplyGathererTest : public ::testing::TestWithParam<GatherCase> {};

} // namespace

TEST_P(TcpReplyGathererTest, EachReplyIsTheFirst128BytesAfterItsRequest) {
    const GatherCase& c = GetParam();
    TraceCapture trace;
    // The 16 bytes past count are a guard: they are not announced to Begin, so a write beyond the
    // destination shows up as a changed '-'.
    std::vector<std::uint8_t> destination(c.count + 16, '-');
    CTcpReplyGatherer gatherer;
    gatherer.Begin(destination.data(), c.count);
    for (const Step& step : c.steps) {
        if (step.request) {
            gatherer.Requested(step.request);
            continue;
        }
        const std::vector<std::uint8_t> piece(step.pieceSize, step.pieceByte);
        EXPECT_EQ(gatherer.Feed(piece, step.sentBefore), step.completes);
    }
    EXPECT_EQ(gatherer.Stored(), c.stored.size());
    const std::string held(destination.begin(), destination.end());
    // Compares the guard too: with count 128 and 128 bytes stored, the last 16 of 144 must still
    // be '-'.
    EXPECT_EQ(held, c.stored + std::string(destination.size() - c.stored.size(), '-'));
    EXPECT_EQ(trace.Text().find("while no reply was expected dropped") != std::string::npos,
              c.traced)
        << trace.Text();
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Pieces, TcpReplyGathererTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });
