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
    m_offset = static_cast<std::size_t>(std::max(offset, 0));
    m_peer = peer;
    m_packetCount = 0;
    m_receiving = true;
    m_socket.Listen(target, WM_UDP_DATA, port, kRecvPacketReceiveSize, local);
    return true;
}

bool CPacketRecorder::OnUdpData(const ThreadMessage& message) {
    const std::size_t length = std::min(message.size, message.data.size());
    const auto sender = ntohl(static_cast<std::uint32_t>(message.wParam));
    if (!m_receiving || sender != m_peer || length <= m_offset)
        return false;
    m_file.Write(message.data.data() + m_offset, length - m_offset);
    ++m_packetCount;
    return true;
}

void CPacketRecorder::Cancel() {
    m_socket.Leave();
    m_receiving = false;
    m_file.Discard();
}

bool CPacketRecorder::Stop() {
    if (!m_receiving)
        return true;
    m_socket.Leave(); // no datagram is handed over after this
    m_receiving = false;
    return m_file.Commit();
}
