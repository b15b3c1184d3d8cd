// Peers that do not behave as a phone's loader does, for the tests of the phone link and of
// the phone commands: a TCP peer on a loopback address of its own (127.0.0.7) with a port
// picked at run time, and a serial peer on a pseudo-terminal. Each serves in a thread of its
// own until it is destroyed.
#pragma once

#include "testsupport/LinkTestSupport.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

enum class TcpHostility {
    Garbage,       // answers every request with 57 bytes that are no acknowledgement
    Flood,         // sends bytes that are no acknowledgement without pause, from the accept on
    FloodOnce,     // sends 640,000 bytes 0xFF, unasked, at the accept; then nothing
    Oversized,     // read replies of 129 bytes; acknowledgements of 1535 bytes
    Undersized,    // read replies of 127 bytes
    Hang,          // accepts and reads, never answers
    ResetMidBlock, // acknowledges two blocks, then resets the connection inside the third
    Trickle,       // acknowledges and replies as a phone does, one byte every 5 ms
};

class HostileTcpPeer {
public:
    static constexpr const char* kAddress = "127.0.0.7";
    static constexpr std::uint32_t kHostAddress = 0x7F000007; // host byte order

    explicit HostileTcpPeer(TcpHostility hostility);
    ~HostileTcpPeer();
    HostileTcpPeer(const HostileTcpPeer&) = delete;
    HostileTcpPeer& operator=(const HostileTcpPeer&) = delete;

    bool Listening() const { return m_listener >= 0; }
    std::uint16_t Port() const { return m_port; }
    // The bytes of the size-byte reply this peer sends to the request-th read request of
    // a connection (counted from 0); a phone's reply is its first 128.
    static std::string ReplyBytes(std::size_t request, std::size_t size);

private:
    void Serve();
    void Connection(int fd);
    void Flood(int fd, char byte, std::size_t limit);
    bool Send(int fd, const std::string& bytes);

    TcpHostility m_hostility;
    int m_listener = -1;
    int m_stop = -1; // an eventfd: readable once the peer is to stop
    std::uint16_t m_port = 0;
    std::thread m_thread;
};

enum class SerialHostility {
    Garbage,           // answers every byte with a byte that is no acknowledgement
    Flood,             // sends bytes that are no acknowledgement without pause
    Hang,              // reads, never answers
    ShortBlocks,       // acknowledges the hand-shake, then answers each block with 7 bytes
    HangUpMidTransfer, // acknowledges the hand-shake and two blocks, then hangs up the line
};

class HostileSerialPeer {
public:
    explicit HostileSerialPeer(SerialHostility hostility);
    ~HostileSerialPeer();
    HostileSerialPeer(const HostileSerialPeer&) = delete;
    HostileSerialPeer& operator=(const HostileSerialPeer&) = delete;

    // The device the tool opens.
    const std::string& Device() const { return m_pty.path; }

private:
    void Serve();
    bool Send(const std::string& bytes);

    SerialHostility m_hostility;
    PtyPair m_pty;
    int m_stop = -1;
    std::thread m_thread;
};
