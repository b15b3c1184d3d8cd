// The bound on what a reader thread (a socket's or a port's IO thread) has handed to its
// owner and the owner has not freed yet. Every posted piece carries a receipt of the bound;
// the count goes down when the message that holds the receipt is freed, wherever that
// happens (handled, dropped with a queue, kept by a test), so a peer that sends faster than
// its owner handles costs at most the limit's worth of memory.
//
// A reader that finds no room stops reading until a receipt comes back (RoomFd): the TCP
// peer's own flow control, the serial driver's buffer or the datagram socket's receive
// buffer then holds the rest.
#pragma once

#include "platform/threads/ThreadMessages.h"

#include <cstddef>
#include <memory>

class CReceiveBound {
public:
    // limit: the pieces that may be on their way to the owner at one time (at least 1).
    explicit CReceiveBound(std::size_t limit);
    CReceiveBound(const CReceiveBound&) = delete;
    CReceiveBound& operator=(const CReceiveBound&) = delete;

    bool HasRoom() const;
    // Gives message a receipt of this bound; its pieces (a message may carry several, as a
    // batch of datagrams does) count until the message is freed.
    void Stamp(ThreadMessage& message, std::size_t pieces = 1);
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
