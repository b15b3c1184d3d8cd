/*
 * Runs an upload or a read as a series of steps, each a send followed by a wait for its answer
 * under a deadline of its own. Lend or Abandon comes from the link thread, and the requester calls
 * Run only after Lend. The two atomic flags publish the channel and the outcome between those
 * threads. A step that fails ends the transfer.
 */
#include "link/TcpTransfer.h"

#include "link/transport/TcpSocket.h"
#include "platform/Trace.h"

#include <string>

namespace {

constexpr int kBlock = static_cast<int>(kTcpReplySize);

// One line for a reply of more than its acknowledgement byte, however long the reply.
void TraceReply(const std::vector<std::uint8_t>& piece) {
    TraceLine("tcp length: %d\n", static_cast<int>(piece.size()));
    // Also keeps an empty piece from wrapping size() - 1 below. The bytes FF 01 02 give
    // "val[1..2]: 1 2".
    if (piece.size() < 2)
        return;
    std::string values = "val[1.." + std::to_string(piece.size() - 1) + "]:";
    // The trace line holds 256 bytes; the rest of a long piece would be cut anyway.
    for (std::size_t i = 1; i < piece.size() && values.size() < 256; ++i)
        values += " " + std::to_string(piece[i]);
    TraceLine("%s\n", values.c_str());
}

} // namespace

using ChannelResult = CTcpChannel::Result;

// The command is one more step: 4 blocks and a command make steps 0 to 4, and step 4 equals
// m_blocks.
CTcpTransfer::CTcpTransfer(const std::uint8_t* data, int blocks, int command, int timeoutMs)
    : m_steps(blocks + (command != -1 ? 1 : 0)), m_timeoutMs(timeoutMs), m_data(data),
      m_blocks(blocks), m_command(command) {
    m_piece.reserve(kTcpBufferSize);
}

// request is kept by pointer and must outlive the transfer. The division rounds down, so a count
// of 300 asks for two replies, 256 bytes.
CTcpTransfer::CTcpTransfer(const std::uint8_t (&request)[2], std::uint8_t* destination,
                           std::size_t count, int timeoutMs)
    : m_steps(static_cast<int>(count / kTcpReplySize)), m_timeoutMs(timeoutMs), m_request(request) {
    m_piece.reserve(kTcpBufferSize);
    m_gatherer.Begin(destination, count);
}

void CTcpTransfer::Lend(CTcpChannel channel) {
    m_channel = std::move(channel);
    // Stored after the channel, so a requester that sees Lent also sees the channel.
    m_lent.store(true, std::memory_order_release);
}

void CTcpTransfer::Run(const std::function<void()>& idle, int sliceMs) {
    m_channel.SetIdle(idle, sliceMs);
    Outcome outcome = Outcome::Answered;
    auto deadline = Clock::now();
    for (int step = 0; step < m_steps; ++step) {
        deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
        const ChannelResult result = RunStep(m_channel, step, deadline);
        if (result != ChannelResult::Done) {
            outcome = result == ChannelResult::TimedOut ? Outcome::TimedOut : Outcome::Closed;
            break;
        }
        m_answered = step + 1;
    }
    m_channel.GiveBack();
    End(outcome, deadline);
}

void CTcpTransfer::Abandon() {
    // Gives the requester the same full time-out as a first step left unanswered.
    End(Outcome::Closed, Clock::now() + std::chrono::milliseconds(m_timeoutMs));
}

ChannelResult CTcpTransfer::RunStep(CTcpChannel& channel, int step, Clock::time_point deadline) {
    std::vector<std::uint8_t>& piece = m_piece;
    if (m_request) {
        // Bytes that came after the last reply answer nothing; the gatherer drops them. A
        // peer that never stops sending runs into the step's time-out here.
        while (channel.Take(piece)) {
            m_gatherer.Feed(piece, static_cast<std::uint64_t>(step));
            if (Clock::now() >= deadline)
                return ChannelResult::TimedOut;
        }
        if (const ChannelResult sent = channel.Send(m_request, 2, deadline);
            sent != ChannelResult::Done)
            return sent;
        // Writes count from 1, so step 0 sends write 1.
        m_gatherer.Requested(static_cast<std::uint64_t>(step) + 1);
        for (;;) {
            if (const ChannelResult got = channel.Receive(piece, deadline);
                got != ChannelResult::Done)
                return got;
            if (m_gatherer.Feed(piece, static_cast<std::uint64_t>(step) + 1))
                return ChannelResult::Done;
        }
    }
    const bool command = step == m_blocks;
    const std::uint8_t commandByte = static_cast<std::uint8_t>(m_command & 0xFF);
    const ChannelResult sent = command ? channel.Send(&commandByte, 1, deadline)
                                       : channel.Send(m_data + step * kBlock, kBlock, deadline);
    if (sent != ChannelResult::Done)
        return sent;
    // Pieces that do not start with 0xFF leave the step waiting, still under the same deadline.
    while (!m_ackKept) {
        if (const ChannelResult got = channel.Receive(piece, deadline); got != ChannelResult::Done)
            return got;
        TakeUploadPiece(piece);
    }
    // Used up here, so the next step needs an acknowledgement of its own.
    m_ackKept = false;
    return ChannelResult::Done;
}

void CTcpTransfer::TakeUploadPiece(const std::vector<std::uint8_t>& piece) {
    if (!piece.empty() && piece[0] == 0xFF)
        m_ackKept = true;
    if (piece.size() != 1)
        TraceReply(piece);
}

void CTcpTransfer::End(Outcome outcome, Clock::time_point deadline) {
    m_outcome = outcome;
    m_deadline = deadline;
    // Stored last, so whoever sees Ended can read the outcome and the deadline.
    m_ended.store(true, std::memory_order_release);
}
