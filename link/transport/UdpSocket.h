// The program's one UDP endpoint. Enter picks the mode from the remote address, Listen
// takes the listening mode; both start the socket's IO thread, which opens, binds and (for a
// group) joins the socket, then posts every datagram it receives to the owner and sends what
// Write queued. Failures are traced; the owner asks SetUp and Failed.
//
// Modes of Enter, by the remote address (host byte order):
//   0                       broadcast: bound to every interface, sends to 255.255.255.255
//   224.0.0.0 and above     multicast: joins the group with time to live 10, sends to it
//   anything else           unicast: bound to the pinned local address (every interface
//                           when none is pinned), sends to the remote address
// Listen binds as unicast does and sends nothing.
// A socket sends to the port it receives on. Broadcasts and multicasts go out on every
// interface that is up and able to carry them, and on loopback (where simulators live),
// or only on the pinned one.
//
// Threads: Enter, Leave and WaitUntilSetUp run on the owner's thread, never at the same
// time as each other or as a Write. Write may come from any thread while the socket is
// entered; the writers and the IO thread meet only at the send queue, under its lock.
// SetUp and Failed may be asked from any thread. Until the IO
// thread has ended it alone touches the socket and the writable flag. Received datagrams
// leave the IO thread only as posted messages that own their bytes.
//
// At most kUdpReceiveLimit datagrams are on their way to the owner at one time (batched: as
// many bytes as that many of the receive size): with that many unhandled, the IO thread
// reads no more until the owner frees one, and the system's receive buffer
// (SetReceiveBuffer) holds what arrives meanwhile.
//
// An owner that takes many datagrams a second may have them batched (SetBatched): all the
// datagrams of one read come in one message, and (SetGatherTime) the IO thread lets a burst
// gather in the system's buffer before it reads again, so that a flood wakes the owner a
// few hundred times a second rather than once a datagram.
#pragma once

#include "link/transport/Address.h"
#include "platform/threads/Event.h"
#include "platform/threads/ReceiveBound.h"
#include "platform/threads/ThreadMessages.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <span>
#include <sys/socket.h>
#include <thread>
#include <vector>

// Datagrams Write may queue before the IO thread has sent them. A sender far ahead of the
// network is refused rather than buffered without end.
inline constexpr std::size_t kUdpSendQueueLimit = 256;
// Received datagrams the owner may have unhandled.
inline constexpr std::size_t kUdpReceiveLimit = 256;
// Datagrams one read takes from the system at most, and the bytes their buffers may take.
inline constexpr std::size_t kUdpReadBatch = 32;
inline constexpr std::size_t kUdpReadBatchBytes = 256u << 10;
// How long Leave waits for the IO thread.
inline constexpr int kUdpLeaveTimeoutMs = 3000;
inline constexpr int kUdpMulticastTtl = 10;

// The datagrams of a batched socket's message: each as its sender (network byte order,
// 4 bytes), its length (4 bytes) and its bytes, in the order they came; size is their count.
void AppendBatchedDatagram(ThreadMessage& batch, std::uint32_t sender,
                           std::span<const std::uint8_t> bytes);
// Calls visit(sender, bytes) for each datagram of batch; a record cut short ends the walk.
template <typename Visit> void ForEachBatchedDatagram(const ThreadMessage& batch, Visit&& visit) {
    const std::uint8_t* at = batch.data.data();
    const std::uint8_t* const end = at + batch.data.size();
    std::uint32_t sender = 0, length = 0;
    while (end - at >= 8) {
        std::memcpy(&sender, at, 4);
        std::memcpy(&length, at + 4, 4);
        at += 8;
        if (static_cast<std::size_t>(end - at) < length)
            return;
        visit(sender, std::span<const std::uint8_t>(at, length));
        at += length;
    }
}

// True when another socket holds port on this computer (bound to it, with address reuse or
// without), so that datagrams to the port may go to it: a socket bound once without reuse
// finds out.
bool UdpPortHeldElsewhere(std::uint16_t port);

class CUdpSocket {
public:
    CUdpSocket() = default;
    // Leaves the socket when its owner has not.
    virtual ~CUdpSocket();
    CUdpSocket(const CUdpSocket&) = delete;
    CUdpSocket& operator=(const CUdpSocket&) = delete;

    // True once the IO thread runs, false when it could not be started. Opening, binding
    // and joining happen on the IO thread afterwards; their failure is only traced (see
    // Failed). Datagrams longer than receiveSize are dropped. With message 0 nothing is
    // posted (nor with no window): the socket only sends. A socket already entered is left
    // first.
    bool Enter(IMessageTarget* window, unsigned message, std::uint32_t remoteAddress,
               std::uint16_t port, std::size_t receiveSize, const LocalAddresses& local);
    // As Enter, for a socket that only receives on port.
    bool Listen(IMessageTarget* window, unsigned message, std::uint16_t port,
                std::size_t receiveSize, const LocalAddresses& local);
    // Queues one datagram: true when queued (the socket then owns the bytes and drops them
    // once sent), false when the socket is not entered, only listens, or its queue is full
    // (the bytes stay the caller's).
    bool Write(std::vector<std::uint8_t>&& datagram);
    // Stops the IO thread, after it has sent what was queued while the socket was
    // writable, and drops what is still queued. Safe when never entered and when called
    // twice.
    void Leave();

    // Asks the system to hold up to bytes of datagrams not yet read (0: its default), for a
    // receiver that must ride out a burst without losing any; the system may grant less.
    // Takes effect at the next Enter.
    void SetReceiveBuffer(int bytes) { m_receiveBuffer = bytes; }
    // Binds without address reuse, so that no other socket can share the port while this
    // one holds it (nor can this one bind while another does). Takes effect at the next Enter.
    void SetExclusive(bool exclusive) { m_exclusive = exclusive; }
    // Posts the datagrams waiting at each read (as many as the receive bound has room for)
    // as one message (see AppendBatchedDatagram) instead of one message a datagram. Takes
    // effect at the next Enter.
    void SetBatched(bool batched) { m_batched = batched; }
    // After a read that left nothing waiting, the IO thread reads again only after this
    // long (sends and the stop are served meanwhile), so that the datagrams arriving then
    // come in one read: each is delayed by up to this much. 0, the default: reads at once.
    // Takes effect at the next Enter.
    void SetGatherTime(std::chrono::microseconds gather) { m_gather = gather; }

    // Waits up to timeoutMs for the IO thread's set-up; then as SetUp.
    bool WaitUntilSetUp(int timeoutMs);
    // True once the IO thread has bound (and joined) the socket; stays so until the next Enter.
    bool SetUp() const { return m_setUp.load(); }
    // True when the IO thread ended on its own: set-up failed, or a receive or send error
    // ended it. Stays so until the next Enter.
    bool Failed() const { return m_failed.load(); }
    // Datagrams that left since the last Enter (one sent on several interfaces counts once).
    std::size_t SentCount() const { return m_sentCount.load(); }

private:
    struct Datagram {
        std::vector<std::uint8_t> bytes;
        std::size_t nextInterface = 0; // group and broadcast sends: where to go on
        bool sentOnce = false;
    };
    enum class SendResult { Sent, WouldBlock, Failed };
    enum class Mode { Broadcast, Unicast, Multicast, Listen };

    bool Start(IMessageTarget* window, unsigned message, Mode mode, std::uint32_t remoteAddress,
               std::uint16_t port, std::size_t receiveSize, const LocalAddresses& local);
    bool prepare();
    void IoThread();
    bool Setup();
    bool Join();
    // Each false ends the IO thread.
    bool HandleNetworkEvent(short revents, bool room);
    int ReadData();
    int Receive(std::size_t limit);
    bool Keep(std::size_t length, std::uint32_t sender) const;
    bool HandleOutputEvent();
    SendResult Send(Datagram& datagram);
    bool IsOwnAddress(std::uint32_t address) const;

    int m_socket = -1;
    IMessageTarget* m_window = nullptr;
    unsigned m_message = 0;
    std::thread m_ioThread;
    Mode m_mode = Mode::Unicast;
    std::uint32_t m_remoteAddress = 0; // host byte order
    LocalAddresses m_local;
    std::uint16_t m_port = 0;
    std::unique_ptr<CEvent> m_writeEvent; // auto-reset: datagrams queued or sending may resume
    std::unique_ptr<CEvent> m_stopEvent;  // manual-reset: the IO thread ends
    std::unique_ptr<CEvent> m_setUpEvent; // manual-reset: the set-up is over, well or not
    std::unique_ptr<CEvent> m_endedEvent; // manual-reset: the IO thread has ended
    sockaddr_in m_socketAddress{};        // the destination of every send
    std::size_t m_receiveSize = 0;
    int m_receiveBuffer = 0;
    bool m_exclusive = false;
    bool m_batched = false;
    std::chrono::microseconds m_gather{0};
    std::chrono::steady_clock::time_point m_gatherUntil; // IO thread only: no read before
    bool m_writable = false;
    std::vector<InterfaceAddress> m_sendInterfaces; // IO thread only; empty: as routed
    std::vector<std::uint8_t> m_readBuffer;         // IO thread only: one batch of datagrams
    std::array<mmsghdr, kUdpReadBatch> m_headers{}; // IO thread only: the last read's
    std::array<sockaddr_in, kUdpReadBatch> m_senders{};
    std::size_t m_readCount = 0; // datagrams the last read asked for
    std::atomic<bool> m_setUp = false;
    std::atomic<bool> m_failed = false;
    std::atomic<std::size_t> m_sentCount = 0;
    std::mutex m_queueLock;
    std::deque<Datagram> m_sendQueue; // oldest first
    CReceiveBound m_received{kUdpReceiveLimit};
};
