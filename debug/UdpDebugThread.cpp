#include "debug/UdpDebugThread.h"

#include "platform/Profile.h"
#include "platform/ProfileValues.h"

#include <arpa/inet.h>
#include <cstring>
#include <utility>

UdpDebugOptions UdpDebugOptionsFromProfile(const IProfile& profile) {
    UdpDebugOptions options;
    options.ipOnly = GetProfileFlag(profile, kDebugIpOnlyKey);
    // Without a phone named in the profile the address is 0: "IP only" lets nothing through.
    options.peerAddress = htonl(GetPhoneAddress(profile, 0));
    options.noUdp = profile.GetProfileInt("UdpDebug", "NoUdp", 0) != 0;
    options.port = GetCheckedProfilePort(profile, kUdpDebugPortKey);
    options.timestamps = profile.GetProfileInt("UdpDebug", "Timestamps", 0) != 0;
    options.logCapacity = LogLimitFromProfile(profile).Capacity();
    options.local = ComputerAddresses(profile);
    return options;
}

void CListenState::Decide(bool listening) {
    // Stored before the event is set, so a waiter that wakes finds the answer.
    m_listening = listening;
    m_decided.Set();
}

bool CListenState::Wait(int timeoutMs) {
    return m_decided.Wait(timeoutMs) && m_listening;
}

CUdpDebugReceiver::CUdpDebugReceiver(IMessageTarget& thread, IMessageTarget& output,
                                     const UdpDebugOptions& options, CListenState& listen)
    : m_output(output), m_text(options.ipOnly, options.peerAddress), m_noUdp(options.noUdp),
      m_timestamps(options.timestamps), m_paced(options.paced), m_limit(options.logCapacity) {
    // Remote address 0: broadcast mode, bound to the port on every interface.
    m_socket.SetReceiveBuffer(kUdpDebugReceiveBuffer);
    m_socket.SetExclusive(options.exclusive);
    m_socket.SetBatched(true);
    m_socket.SetGatherTime(kUdpDebugGatherTime);
    const bool listening = !m_noUdp &&
                           m_socket.Enter(&thread, WM_UDP_DATAGRAMS, 0, options.port,
                                          kUdpDebugReceiveSize, options.local) &&
                           m_socket.WaitUntilSetUp(kUdpDebugSetUpMs);
    listen.Decide(listening);
}

CUdpDebugReceiver::~CUdpDebugReceiver() {
    if (!m_noUdp)
        m_socket.Leave();
}

void CUdpDebugReceiver::OnMessage(ThreadMessage& message) {
    switch (message.message) {
    case WM_UDP_DATAGRAMS: {
        // The datagrams of one read become one text, and so one message to the output.
        std::string text;
        text.reserve(message.data.size() + message.size * 24);
        ForEachBatchedDatagram(message,
                               [&](std::uint32_t sender, std::span<const std::uint8_t> datagram) {
                                   m_text.Append(sender, datagram, text);
                               });
        if (m_timestamps)
            text = m_stamper.Stamp(text, DebugClock::now());
        if (!text.empty())
            Show(std::move(text));
        return;
    }
    case WM_DEBUG_TIMESTAMPS:
        m_timestamps = message.wParam != 0;
        return;
    case WM_DEBUG_TAKEN:
        m_taken = true;
        if (!m_waiting.empty())
            PostText(std::exchange(m_waiting, {}));
        return;
    default:
        return;
    }
}

void CUdpDebugReceiver::Show(std::string text) {
    if (!m_paced || m_taken) {
        PostText(std::move(text));
        return;
    }
    m_waiting += text;
    if (const std::size_t excess = m_limit.Excess(m_waiting.size()))
        m_dropped = DropOldestLines(m_waiting, excess) > 0 || m_dropped;
}

void CUdpDebugReceiver::PostText(std::string text) {
    ThreadMessage posted;
    posted.message = WM_OUTPUT_TEXT;
    posted.wParam = std::exchange(m_dropped, false) ? 1 : 0;
    posted.size = text.size();
    posted.data.resize(text.size());
    std::memcpy(posted.data.data(), text.data(), text.size());
    m_output.PostMessage(std::move(posted));
    m_taken = false;
}

CUdpDebugThread::CUdpDebugThread(IMessageTarget& output, UdpDebugOptions options, CEvent& exitEvent)
    : CMessageThread(
          [this, &output](IMessageTarget& queue) {
              // m_options is initialised after the base class that is given this factory, so the
              // factory must not run before then. It holds output by reference, so output must
              // still exist when it runs.
              return std::make_unique<CUdpDebugReceiver>(queue, output, m_options, m_listen);
          },
          exitEvent),
      m_options(std::move(options)) {}

CUdpDebugThread::~CUdpDebugThread() {
    Stop();
}
