#include "link/transport/UdpSocket.h"

#include "link/transport/UdpErrorTexts.h"
#include "platform/Trace.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <new>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

bool SetOption(int socket, int level, int name, int value) {
    return setsockopt(socket, level, name, &value, sizeof value) == 0;
}

// One address per interface: a second address of the same interface would send every
// datagram twice and join the group twice.
std::vector<InterfaceAddress> SendInterfaces(const LocalAddresses& local, bool multicast) {
    std::vector<InterfaceAddress> chosen;
    for (const InterfaceAddress& entry : local.interfaces) {
        const bool able = local.pinned != kNoAddress || entry.loopback ||
                          (multicast ? entry.multicast : entry.broadcast);
        const bool known = std::any_of(chosen.begin(), chosen.end(), [&](const auto& other) {
            return other.index == entry.index;
        });
        if (entry.index != 0 && able && !known)
            chosen.push_back(entry);
    }
    return chosen;
}

} // namespace

void AppendBatchedDatagram(ThreadMessage& batch, std::uint32_t sender,
                           std::span<const std::uint8_t> bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    std::uint8_t header[8];
    std::memcpy(header, &sender, 4);
    std::memcpy(header + 4, &length, 4);
    batch.data.insert(batch.data.end(), header, header + 8);
    batch.data.insert(batch.data.end(), bytes.begin(), bytes.end());
    ++batch.size;
}

bool UdpPortHeldElsewhere(std::uint16_t port) {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (probe < 0)
        return false;
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(port);
    own.sin_addr.s_addr = INADDR_ANY;
    const bool held =
        bind(probe, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 && errno == EADDRINUSE;
    close(probe);
    return held;
}

CUdpSocket::~CUdpSocket() {
    Leave();
}

bool CUdpSocket::Enter(IMessageTarget* window, unsigned message, std::uint32_t remoteAddress,
                       std::uint16_t port, std::size_t receiveSize, const LocalAddresses& local) {
    const Mode mode = remoteAddress == 0             ? Mode::Broadcast
                      : remoteAddress >= 0xE0000000u ? Mode::Multicast
                                                     : Mode::Unicast;
    return Start(window, message, mode, remoteAddress, port, receiveSize, local);
}

bool CUdpSocket::Listen(IMessageTarget* window, unsigned message, std::uint16_t port,
                        std::size_t receiveSize, const LocalAddresses& local) {
    return Start(window, message, Mode::Listen, 0, port, receiveSize, local);
}

bool CUdpSocket::Start(IMessageTarget* window, unsigned message, Mode mode,
                       std::uint32_t remoteAddress, std::uint16_t port, std::size_t receiveSize,
                       const LocalAddresses& local) {
    Leave();
    m_window = window;
    m_message = message;
    m_mode = mode;
    m_remoteAddress = remoteAddress;
    m_port = port;
    m_receiveSize = receiveSize;
    m_local = local;
    m_setUp = false;
    m_failed = false;
    m_sentCount = 0;
    if (!prepare()) {
        Leave();
        return false;
    }
    try {
        m_ioThread = std::thread(&CUdpSocket::IoThread, this);
    } catch (const std::system_error&) {
        TraceLine("CreateThread() failed in CUdpSocket::Enter()\n");
        Leave();
        return false;
    }
    return true;
}

bool CUdpSocket::prepare() {
    m_socket = -1;
    m_writable = false;
    m_writeEvent = std::make_unique<CEvent>(false);
    m_stopEvent = std::make_unique<CEvent>(true);
    m_setUpEvent = std::make_unique<CEvent>(true);
    m_endedEvent = std::make_unique<CEvent>(true);
    if (m_writeEvent->Fd() < 0 || m_stopEvent->Fd() < 0 || m_setUpEvent->Fd() < 0 ||
        m_endedEvent->Fd() < 0) {
        TraceLine("CreateEvent() failed in CUdpSocket::prepare()\n");
        m_writeEvent.reset();
        m_stopEvent.reset();
        m_setUpEvent.reset();
        m_endedEvent.reset();
        return false;
    }
    return true;
}

bool CUdpSocket::Write(std::vector<std::uint8_t>&& datagram) {
    if (!m_writeEvent || m_mode == Mode::Listen)
        return false;
    {
        std::lock_guard lock(m_queueLock);
        if (m_sendQueue.size() >= kUdpSendQueueLimit) {
            TraceLine("Send queue full in CUdpSocket::Write\n");
            return false;
        }
        try {
            m_sendQueue.emplace_back();
        } catch (const std::bad_alloc&) {
            TraceLine("malloc failed in CUdpSocket::Write\n");
            return false;
        }
        m_sendQueue.back().bytes = std::move(datagram);
    }
    m_writeEvent->Set();
    return true;
}

void CUdpSocket::Leave() {
    if (m_ioThread.joinable()) {
        m_stopEvent->Set();
        // The IO thread waits nowhere but on its socket and events, so the stop reaches it
        // at its next pass. Ending a thread by force is not to be had here: should it still
        // run, the wait goes on rather than leave it with this object freed under it.
        if (!m_endedEvent->Wait(kUdpLeaveTimeoutMs))
            TraceLine("UDP IO thread did not end within %d ms\n", kUdpLeaveTimeoutMs);
        m_ioThread.join();
    }
    m_writeEvent.reset();
    m_stopEvent.reset();
    m_setUpEvent.reset();
    m_endedEvent.reset();
    std::lock_guard lock(m_queueLock);
    m_sendQueue.clear();
}

bool CUdpSocket::WaitUntilSetUp(int timeoutMs) {
    if (m_setUpEvent)
        m_setUpEvent->Wait(timeoutMs);
    return m_setUp;
}

void CUdpSocket::IoThread() {
    bool stopped = false;
    m_setUp = Setup();
    m_setUpEvent->Set();
    if (m_setUp) {
        TraceLine("UDP IO thread starting\n");
        // A new datagram socket can send at once; anything queued before now goes first.
        m_writable = true;
        m_writeEvent->Set();
        m_gatherUntil = {};
        for (;;) {
            // With the owner behind, nothing is read until a datagram comes back: the
            // system's receive buffer holds what arrives meanwhile. It does so as well while
            // a burst gathers.
            const auto gather = m_gatherUntil - std::chrono::steady_clock::now();
            const bool gathering = gather.count() > 0;
            const bool room = m_received.HasRoom();
            const bool read = room && !gathering;
            const short events =
                static_cast<short>((read ? POLLIN : 0) | (m_writable ? 0 : POLLOUT));
            pollfd waits[4] = {
                {events ? m_socket : -1, events, 0},
                {m_writeEvent->Fd(), POLLIN, 0},
                {m_stopEvent->Fd(), POLLIN, 0},
                {room ? -1 : m_received.RoomFd(), POLLIN, 0},
            };
            const auto nanoseconds =
                std::chrono::duration_cast<std::chrono::nanoseconds>(gather).count();
            const timespec gatherWait{static_cast<time_t>(nanoseconds / 1'000'000'000),
                                      static_cast<long>(nanoseconds % 1'000'000'000)};
            const int ready = ppoll(waits, 4, gathering ? &gatherWait : nullptr, nullptr);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0) {
                TraceLine("WSAWaitForMultipleEvents() failed\n");
                break;
            }
            if (ready == 0 && gathering)
                continue;
            if (ready == 0) {
                TraceLine("Unknown error in WSAWaitForMultipleEvents()\n");
                break;
            }
            // Everything that is ready is served in one pass, network events before queued
            // writes before the stop: a flood of datagrams cannot keep the stop waiting, and
            // what was queued before the stop still goes out.
            if (waits[3].revents)
                m_received.ConsumeRoom();
            if (waits[0].revents && !HandleNetworkEvent(waits[0].revents, read))
                break;
            if (waits[1].revents && m_writeEvent->Consume() && !HandleOutputEvent())
                break;
            if (waits[2].revents) {
                stopped = true;
                break;
            }
        }
    }
    TraceLine("UDP IO thread shutting down\n");
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
    m_failed = !stopped;
    m_endedEvent->Set();
}

bool CUdpSocket::Setup() {
    const Mode mode = m_mode;
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    if (m_socket < 0)
        return false;
    if (!m_exclusive && !SetOption(m_socket, SOL_SOCKET, SO_REUSEADDR, 1)) {
        TraceLine("Could not set reuse address option\n");
        return false;
    }
    if (mode == Mode::Broadcast && !SetOption(m_socket, SOL_SOCKET, SO_BROADCAST, 1)) {
        TraceLine("Could not set broadcast option\n");
        return false;
    }
    if (m_receiveBuffer > 0 && !SetOption(m_socket, SOL_SOCKET, SO_RCVBUF, m_receiveBuffer))
        TraceLine("Could not set the receive buffer to %d bytes\n", m_receiveBuffer);
    // The system hands a group's datagrams only to sockets bound to the wildcard address
    // (or the group), so only a unicast socket is bound to the pinned address.
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(m_port);
    own.sin_addr.s_addr =
        (mode == Mode::Unicast || mode == Mode::Listen) && m_local.pinned != kNoAddress
            ? m_local.pinned
            : INADDR_ANY;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) {
        const int error = errno;
        TraceLine("Could not bind address\n");
        if (const char* text = BindErrorText(error))
            TraceLine("%s ", text);
        return false;
    }
    if (mode == Mode::Multicast) {
        if (!SetOption(m_socket, IPPROTO_IP, IP_MULTICAST_TTL, kUdpMulticastTtl)) {
            TraceLine("Could not set TTL\n");
            return false;
        }
        // Only the group joined here, not every group some other program joined.
        SetOption(m_socket, IPPROTO_IP, IP_MULTICAST_ALL, 0);
    }
    m_socketAddress = {};
    m_socketAddress.sin_family = AF_INET;
    m_socketAddress.sin_port = htons(m_port);
    m_socketAddress.sin_addr.s_addr =
        mode == Mode::Broadcast ? INADDR_BROADCAST : htonl(m_remoteAddress);
    m_sendInterfaces.clear();
    if (mode == Mode::Broadcast || mode == Mode::Multicast)
        m_sendInterfaces = SendInterfaces(m_local, mode == Mode::Multicast);
    return mode != Mode::Multicast || Join();
}

// Joins the group on every sending interface (or where the routing table says, when there
// is none); one interface that refuses does not keep the others from the group.
bool CUdpSocket::Join() {
    std::vector<ip_mreqn> joins;
    for (const InterfaceAddress& entry : m_sendInterfaces)
        joins.push_back({m_socketAddress.sin_addr, {entry.address}, static_cast<int>(entry.index)});
    if (joins.empty()) {
        const std::uint32_t pinned = m_local.pinned != kNoAddress ? m_local.pinned : INADDR_ANY;
        joins.push_back({m_socketAddress.sin_addr, {pinned}, 0});
    }
    bool joined = false;
    for (const ip_mreqn& join : joins) {
        if (setsockopt(m_socket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) == 0) {
            joined = true;
            continue;
        }
        const int error = errno;
        TraceLine("Could not join multicast session\n");
        if (const char* text = JoinErrorText(error))
            TraceLine("%s \n", text);
    }
    return joined;
}

bool CUdpSocket::HandleNetworkEvent(short revents, bool room) {
    if (revents & POLLNVAL) {
        TraceLine("WSAEnumNetworkEvents failed\n");
        return false;
    }
    if ((revents & (POLLIN | POLLERR)) && room && ReadData() != 0)
        return false;
    if ((revents & POLLERR) && !room) {
        // A pending error (an ICMP answer) would wake every wait until it is taken.
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length);
    }
    if (revents & POLLOUT) {
        m_writable = true;
        m_writeEvent->Set();
    }
    return true;
}

// 0 goes on receiving; anything else ends the IO thread. Reads as many datagrams as are
// waiting, up to the room of the receive bound: one read of up to a batch, posted as a
// message a datagram, or, batched, reads until nothing more waits, posted as one message.
int CUdpSocket::ReadData() {
    ThreadMessage batch;
    batch.message = m_message;
    // A batch counts as many datagrams of the receive size as its bytes would fill.
    const std::size_t slot = std::max<std::size_t>(m_receiveSize, 1);
    auto pieces = [&] { return (batch.data.size() + slot - 1) / slot; };
    for (;;) {
        const std::size_t outstanding = m_received.Outstanding() + pieces();
        const std::size_t room = m_received.Limit() - std::min(m_received.Limit(), outstanding);
        const int n = Receive(std::max<std::size_t>(room, 1));
        if (n < 0)
            return -1;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t sender = m_senders[i].sin_addr.s_addr;
            const std::size_t length = m_headers[i].msg_len;
            if (!Keep(length, sender))
                continue;
            const std::span<const std::uint8_t> bytes(
                m_readBuffer.data() + static_cast<std::size_t>(i) * slot, length);
            try {
                if (m_batched) {
                    AppendBatchedDatagram(batch, sender, bytes);
                    continue;
                }
                ThreadMessage posted;
                posted.message = m_message;
                posted.wParam = sender;
                posted.size = length;
                posted.data.reserve(length + 1);
                posted.data.assign(bytes.begin(), bytes.end());
                posted.data.push_back(0);
                m_received.Stamp(posted);
                m_window->PostMessage(std::move(posted));
            } catch (const std::bad_alloc&) {
                TraceLine("malloc failed in CUdpSocket::ReadData()\n");
                return -1;
            }
        }
        // A read that took all there was: the next waits for a burst to gather.
        const bool drained = static_cast<std::size_t>(n) < m_readCount;
        if (drained && m_gather.count() > 0)
            m_gatherUntil = std::chrono::steady_clock::now() + m_gather;
        if (!m_batched || drained || n == static_cast<int>(room))
            break;
    }
    if (batch.size > 0) {
        m_received.Stamp(batch, pieces());
        m_window->PostMessage(std::move(batch));
    }
    return 0;
}

// One recvmmsg of up to limit datagrams (and the batch) into m_readBuffer: their count, 0
// when none waited, -1 on an error that ends the IO thread.
int CUdpSocket::Receive(std::size_t limit) {
    const std::size_t slot = std::max<std::size_t>(m_receiveSize, 1);
    m_readCount =
        std::clamp<std::size_t>(std::min(limit, kUdpReadBatchBytes / slot), 1, kUdpReadBatch);
    try {
        m_readBuffer.resize(slot * m_readCount);
    } catch (const std::bad_alloc&) {
        TraceLine("malloc failed in CUdpSocket::ReadData()\n");
        return -1;
    }
    iovec pieces[kUdpReadBatch];
    for (std::size_t i = 0; i < m_readCount; ++i) {
        pieces[i] = {m_readBuffer.data() + i * slot, slot};
        m_headers[i] = {};
        m_headers[i].msg_hdr.msg_name = &m_senders[i];
        m_headers[i].msg_hdr.msg_namelen = sizeof m_senders[i];
        m_headers[i].msg_hdr.msg_iov = &pieces[i];
        m_headers[i].msg_hdr.msg_iovlen = 1;
    }
    // With MSG_TRUNC each length is the datagram's whole length, however much was kept.
    const int n = recvmmsg(m_socket, m_headers.data(), static_cast<unsigned>(m_readCount),
                           MSG_DONTWAIT | MSG_TRUNC, nullptr);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return 0;
        if (errno == ENETDOWN)
            TraceLine("Error in FD_READ\n");
        return -1;
    }
    for (int i = 0; i < n; ++i)
        if (m_headers[i].msg_len > m_receiveSize)
            TraceLine("Dropped a datagram of %u bytes, longer than the receive size %zu\n",
                      m_headers[i].msg_len, m_receiveSize);
    return n;
}

// Whether a datagram read goes to the owner: not one longer than the receive size, nor an
// empty one, nor one of this computer's own.
bool CUdpSocket::Keep(std::size_t length, std::uint32_t sender) const {
    return length <= m_receiveSize && length != 0 && m_message != 0 && m_window &&
           !IsOwnAddress(sender);
}

bool CUdpSocket::IsOwnAddress(std::uint32_t address) const {
    return std::find(m_local.own.begin(), m_local.own.end(), address) != m_local.own.end();
}

// False ends the IO thread: the last datagram of the pass could not be sent.
bool CUdpSocket::HandleOutputEvent() {
    if (!m_writable)
        return true;
    bool failed = false;
    std::lock_guard lock(m_queueLock);
    while (!m_sendQueue.empty() && m_writable) {
        switch (Send(m_sendQueue.front())) {
        case SendResult::Sent:
            m_sendQueue.pop_front();
            ++m_sentCount;
            failed = false;
            break;
        case SendResult::WouldBlock:
            m_writable = false; // the datagram stays first; POLLOUT resumes sending
            failed = false;
            break;
        case SendResult::Failed:
            m_sendQueue.pop_front();
            failed = true;
            break;
        }
    }
    return !failed;
}

CUdpSocket::SendResult CUdpSocket::Send(Datagram& datagram) {
    auto outcome = [](ssize_t sent) {
        if (sent >= 0)
            return SendResult::Sent;
        return errno == EAGAIN || errno == EWOULDBLOCK ? SendResult::WouldBlock
                                                       : SendResult::Failed;
    };
    const std::vector<std::uint8_t>& bytes = datagram.bytes;
    if (m_sendInterfaces.empty()) {
        ssize_t sent;
        do {
            sent =
                sendto(m_socket, bytes.data(), bytes.size(), MSG_DONTWAIT,
                       reinterpret_cast<const sockaddr*>(&m_socketAddress), sizeof m_socketAddress);
        } while (sent < 0 && errno == EINTR);
        return outcome(sent);
    }
    // The interface and source address of each copy travel with it, so one socket sends
    // on every interface without being bound to any of them.
    for (; datagram.nextInterface < m_sendInterfaces.size(); ++datagram.nextInterface) {
        const InterfaceAddress& via = m_sendInterfaces[datagram.nextInterface];
        alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
        iovec piece{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
        msghdr header{};
        header.msg_name = &m_socketAddress;
        header.msg_namelen = sizeof m_socketAddress;
        header.msg_iov = &piece;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        cmsghdr* info = CMSG_FIRSTHDR(&header);
        info->cmsg_level = IPPROTO_IP;
        info->cmsg_type = IP_PKTINFO;
        info->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo packet{};
        packet.ipi_ifindex = static_cast<int>(via.index);
        packet.ipi_spec_dst.s_addr = via.address;
        std::memcpy(CMSG_DATA(info), &packet, sizeof packet);
        ssize_t sent;
        do {
            sent = sendmsg(m_socket, &header, MSG_DONTWAIT);
        } while (sent < 0 && errno == EINTR);
        const SendResult result = outcome(sent);
        if (result == SendResult::WouldBlock)
            return result;
        if (result == SendResult::Sent)
            datagram.sentOnce = true;
        else
            TraceLine("Could not send on interface %u\n", via.index);
    }
    return datagram.sentOnce ? SendResult::Sent : SendResult::Failed;
}
