// One transfer of a TCP link primitive, run in lock-step on the primitive's own thread
// once the socket is lent to it (ITcpExchange): an upload (128-byte blocks, each acknowledged by a
// piece whose first byte is 0xFF, then the command byte) or a read (a 2-byte request per 128-byte
// reply, gathered by CTcpReplyGatherer). Every step waits for its answer at most the step's
// time-out.
//
// Acknowledgements count as the link's auto-reset reply event counts them: one that arrives
// while none is awaited is kept for the next step, and two before a step are one, so a phone
// running one acknowledgement ahead stays one ahead. Pieces that are more than an acknowledgement
// byte are traced.
//
// The requester waits until the socket is lent (Lent) or the transfer abandoned (Ended),
// then runs it (Run) and reads the outcome.
#pragma once

#include "link/TcpReplyGatherer.h"
#include "link/transport/TcpExchange.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CTcpTransfer : public ITcpExchange {
public:
    using Clock = CTcpChannel::Clock;
    enum class Outcome { Answered, TimedOut, Closed };

    // An upload of blocks of 128 bytes from data (which holds that many), then command
    // unless it is -1.
    CTcpTransfer(const std::uint8_t* data, int blocks, int command, int timeoutMs);
    // A read of count / 128 replies to request into destination (count bytes).
    CTcpTransfer(const std::uint8_t (&request)[2], std::uint8_t* destination, std::size_t count,
                 int timeoutMs);
    CTcpTransfer(const CTcpTransfer&) = delete;
    CTcpTransfer& operator=(const CTcpTransfer&) = delete;

    void Lend(CTcpChannel channel) override;
    void Abandon() override;

    bool Lent() const { return m_lent.load(std::memory_order_acquire); }
    bool Ended() const { return m_ended.load(std::memory_order_acquire); }
    // Once lent: runs every step, calling idle about every sliceMs, then gives the socket
    // back.
    void Run(const std::function<void()>& idle, int sliceMs);

    int Answered() const { return m_answered; }
    Outcome Result() const { return m_outcome; }
    // With Outcome::Closed: when the unanswered step's time-out ends.
    Clock::time_point Deadline() const { return m_deadline; }

private:
    // Sends step's request and waits for its answer.
    CTcpChannel::Result RunStep(CTcpChannel& channel, int step, Clock::time_point deadline);
    // A piece received during an upload.
    void TakeUploadPiece(const std::vector<std::uint8_t>& piece);
    void End(Outcome outcome, Clock::time_point deadline);

    int m_steps;
    int m_timeoutMs;
    // Upload
    const std::uint8_t* m_data = nullptr;
    int m_blocks = 0;
    int m_command = -1;
    bool m_ackKept = false;
    // Read
    const std::uint8_t* m_request = nullptr;
    CTcpReplyGatherer m_gatherer;

    CTcpChannel m_channel;
    // The piece received last; allocated once, so the loop allocates nothing.
    std::vector<std::uint8_t> m_piece;
    int m_answered = 0;
    std::atomic<bool> m_lent{false};
    std::atomic<bool> m_ended{false};
    Outcome m_outcome = Outcome::TimedOut;
    Clock::time_point m_deadline;
};
