// The phone's debug output. DebugTextSource makes it: datagrams of NUL-terminated pieces of
// text with event codes of the tool's decoder table (rejection events with reasons, codes
// out of range, a code in upper-case digits), several pieces to a datagram, now and then a
// last piece without its NUL, and pieces of 439 characters and more that the next piece (in
// the same datagram or the next one) continues. With a fixed size every datagram is one
// numbered piece of exactly that many bytes, NUL included.
//
// DebugSender sends that output from the phone's address to a port (8225) of a chosen
// address at a given rate, in its own thread, and keeps every datagram it sent in the state
// folder's "debug-udp.sent" (each as its 4-byte little-endian length, then its bytes),
// complete once it logs "debug: sent N datagrams".
#pragma once

#include <cstdint>
#include <filesystem>
#include <netinet/in.h>
#include <string>
#include <thread>

struct DebugOptions {
    int rate = 0;    // datagrams a second; 0: no UDP debug output
    int count = 0;   // datagrams to send; 0: until phonesim stops
    int size = 0;    // bytes of each datagram; 0: the mixed output
    int port = 8225; // the monitor's port
    std::string to = "127.0.0.1";
};

inline constexpr char kDebugUdpSentFile[] = "debug-udp.sent";
inline constexpr char kDebugRs232SentFile[] = "debug-rs232.sent";

class DebugTextSource {
public:
    explicit DebugTextSource(int fixedSize = 0) : m_fixedSize(fixedSize) {}
    std::string NextDatagram();

private:
    std::string Mixed();
    std::string Fixed();

    int m_fixedSize;
    unsigned long long m_number = 0;
};

class DebugSender {
public:
    DebugSender(DebugOptions options, std::filesystem::path stateFolder, int stopFd);
    ~DebugSender();
    // Opens the socket on the phone's address; false with a message in error.
    bool Start(const std::string& address, std::string& error);

private:
    void Run();

    DebugOptions m_options;
    std::filesystem::path m_folder;
    int m_stopFd;
    int m_socket = -1;
    sockaddr_in m_to{};
    std::thread m_thread;
};
