// The bound on what a reader thread (a socket's or a port's IO thread) has handed to its
// owner and the owner has not freed yet. Every posted piece carries a receipt of the bound;
// the count goes down when the message that holds the receipt is freed, wherever that
// happens (handled, dropped with a queue, kept by a test), so a peer that sends faster than
// its owner handles costs at most the limit's worth of memory.
//
// A reader that finds no room does one of two things:
// - it stops reading until a receipt comes back (RoomFd): the TCP peer's own flow control,
//   or the serial driver's buffer, then holds the rest;
// - or, where stopping would only make the system drop silently (datagrams), it reads and
//   drops, counting what it dropped in a CDroppedBurst, which traces one line per burst.
#pragma once

#include "link/transport/ThreadMessages.h"

#include <cstddef>
#include <memory>

class CReceiveBound {
public:
    // limit: the pieces that may be on their way to the owner at one time (at least 1).
    explicit CReceiveBound(std::size_t limit);
    CReceiveBound(const CReceiveBound&) = delete;
    CReceiveBound& operator=(const CReceiveBound&) = delete;

    bool HasRoom() const;
    // Gives message a receipt of this bound; its piece counts until the message is freed.
    void Stamp(ThreadMessage& message);
    // The pieces posted and not yet freed.
    std::size_t Outstanding() const;
    std::size_t Limit() const;

    // For poll(): readable when a receipt came back while the bound was full. A reader that
    // stopped for want of room waits on it, takes it (ConsumeRoom) and checks HasRoom again.
    int RoomFd() const;
    void ConsumeRoom();

private:
    struct State;
    struct Receipt;
    std::shared_ptr<State> m_state;
};

// The pieces a reader dropped for want of room in one run, told in one trace line when the
// run ends (the next piece that fits, or the reader's end).
class CDroppedBurst {
public:
    explicit CDroppedBurst(const char* reader) : m_reader(reader) {}
    void Dropped(std::size_t bytes);
    // Traces "<reader>: dropped N pieces (B bytes) while its owner was behind" once for the
    // run, if anything was dropped since the last End.
    void End();
    bool Dropping() const { return m_pieces != 0; }

private:
    const char* m_reader;
    std::size_t m_pieces = 0;
    std::size_t m_bytes = 0;
};
