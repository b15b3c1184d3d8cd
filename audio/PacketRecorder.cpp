#include "audio/PacketRecorder.h"

#include "platform/Profile.h"
#include "platform/ProfileValues.h"
#include "platform/RememberedFile.h"

#include <algorithm>
#include <arpa/inet.h>

std::optional<std::string> ChooseRecvPacketFile(IProfile& profile, IPrompt& prompt) {
    static constexpr RememberedFile kPacketFile = {false,      "SaveRtpData",    "DstName",
                                                   "data.dat", kDataFilesFilter, "*.dat"};
    return ChooseRememberedFile(kPacketFile, profile, prompt);
}

std::uint16_t RecvPacketPortFromProfile(const IProfile& profile) {
    return GetCheckedProfilePort(profile, kRecvPacketPortKey);
}

bool CPacketRecorder::Start(const std::string& path, int offset, std::uint32_t peer,
                            std::uint16_t port, const LocalAddresses& local,
                            IMessageTarget* target) {
    Stop();
    if (!m_file.Open(path))
        return false;
    // All set before the socket's thread may hand over a datagram.
    m_nOffset = static_cast<std::size_t>(std::max(offset, 0));
    m_dwPeer = peer;
    m_nPacketCount = 0;
    m_bReceiving = true;
    m_socket.Listen(target, WM_UDP_DATA, port, kRecvPacketReceiveSize, local);
    return true;
}

bool CPacketRecorder::OnUdpData(const ThreadMessage& message) {
    const std::size_t length = std::min(message.size, message.data.size());
    const auto sender = ntohl(static_cast<std::uint32_t>(message.wParam));
    if (!m_bReceiving || sender != m_dwPeer || length <= m_nOffset)
        return false;
    m_file.Write(message.data.data() + m_nOffset, length - m_nOffset);
    ++m_nPacketCount;
    return true;
}

void CPacketRecorder::Cancel() {
    m_socket.Leave();
    m_bReceiving = false;
    m_file.Discard();
}

bool CPacketRecorder::Stop() {
    if (!m_bReceiving)
        return true;
    m_socket.Leave(); // no datagram is handed over after this
    m_bReceiving = false;
    return m_file.Commit();
}
