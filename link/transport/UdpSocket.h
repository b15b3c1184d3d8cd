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
// At most kUdpReceiveLimit datagrams are on their way to the owner at one time: with that
// many unhandled, the IO thread reads no more until the owner frees one, and the system's
// receive buffer (SetReceiveBuffer) holds what arrives meanwhile.
#pragma once

#include "link/transport/Address.h"
#include "platform/threads/Event.h"
#include "platform/threads/ReceiveBound.h"
#include "platform/threads/ThreadMessages.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <netinet/in.h>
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
    bool m_writable = false;
    std::vector<InterfaceAddress> m_sendInterfaces; // IO thread only; empty: as routed
    std::vector<std::uint8_t> m_readBuffer;         // IO thread only: one batch of datagrams
    std::atomic<bool> m_setUp = false;
    std::atomic<bool> m_failed = false;
    std::atomic<std::size_t> m_sentCount = 0;
    std::mutex m_queueLock;
    std::deque<Datagram> m_sendQueue; // oldest first
    CReceiveBound m_received{kUdpReceiveLimit};
};
