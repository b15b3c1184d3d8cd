// "Start Recv Packet": the payload of every datagram the phone sends to UDP port 60006, after
// a given number of leading bytes (an RTP header, for instance), kept in a file. It is
// independent of the audio test and may run beside it.
#pragma once

#include "audio/UdpAudioPackets.h"
#include "link/transport/Address.h"
#include "link/transport/UdpSocket.h"
#include "platform/ProfileValues.h"
#include "platform/TextFile.h"
#include "platform/threads/ThreadMessages.h"

#include <cstdint>
#include <optional>
#include <string>

class IProfile;
class IPrompt;

inline constexpr auto kRecvPacketPort = static_cast<std::uint16_t>(kRecvPacketPortKey.defaultValue);
inline constexpr std::size_t kRecvPacketReceiveSize = 1400;

// "SavePacket"/"Port" when it names a port (for simulators and tests), else 60006.
std::uint16_t RecvPacketPortFromProfile(const IProfile& profile);

// The packet file's choice, starting from "SaveRtpData"/"DstName" ("data.dat"), remembered
// there; nothing when cancelled.
std::optional<std::string> ChooseRecvPacketFile(IProfile& profile, IPrompt& prompt);

// Threads: Start and Stop on the owner's thread; OnUdpData on the thread the socket's
// datagrams reach (the owner's, through its queue, or the socket's own until Stop).
class CPacketRecorder {
public:
    CPacketRecorder() = default;
    ~CPacketRecorder() { Stop(); }
    CPacketRecorder(const CPacketRecorder&) = delete;
    CPacketRecorder& operator=(const CPacketRecorder&) = delete;

    // Creates the packet file (it replaces an older one once Stop has completed it) and
    // enters the packet socket, which posts WM_UDP_DATA to target; nothing is ever sent.
    // False when the file cannot be created: nothing starts. An offset below 0 counts as 0.
    bool Start(const std::string& path, int offset, std::uint32_t peer, std::uint16_t port,
               const LocalAddresses& local, IMessageTarget* target);
    // A datagram of the packet socket. From the peer and longer than the offset: the bytes
    // after the offset are appended to the file and the packet is counted (true). Anything
    // else is dropped.
    bool OnUdpData(const ThreadMessage& message);
    // Leaves the socket and completes the file; false when it could not be written whole (the
    // older file then stays). Does nothing when not receiving.
    bool Stop();
    // Leaves the socket and drops the new file (an older one stays as it was).
    void Cancel();

    // Waits up to timeoutMs until the socket is bound; false when it could not be.
    bool WaitUntilListening(int timeoutMs) {
        return m_socket.WaitUntilSetUp(timeoutMs) && !m_socket.Failed();
    }
    // The socket could not be set up, or a receive error ended it.
    bool SocketFailed() const { return m_socket.Failed(); }

    bool Receiving() const { return m_receiving; }
    int PacketCount() const { return m_packetCount; }

private:
    CUdpSocket m_socket;
    AtomicFileWriter m_file;
    bool m_receiving = false;
    int m_packetCount = 0;
    std::size_t m_offset = 0;
    std::uint32_t m_peer = 0; // host byte order
};
