// The phone's voice stream as Start Recv Packet records it: RTP-like datagrams, a 12-byte
// header (version 2, payload type 0, sequence number and time stamp high byte first, a fixed
// source id) and a payload whose bytes follow from the sequence number, byte i being
// (7 x sequence + i) mod 256. Sent from the phone's address to the PC every interval until
// phonesim ends.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct RtpOptions {
    std::string to; // the PC's address; empty: no stream
    int port = 60006;
    int payload = 160;
    int intervalMs = 20;
};

// The datagram of one sequence number.
std::vector<std::uint8_t> RtpDatagram(std::uint16_t sequence, int payload);

class RtpSender {
public:
    RtpSender(RtpOptions options, int stopFd);
    ~RtpSender();
    bool Start(const std::string& address, std::string& error);

private:
    void Run();

    RtpOptions m_options;
    int m_stopFd;
    int m_socket = -1;
    std::thread m_thread;
};
