// The phone's TCP loader: one connection at a time on the chosen address and port. Each
// 128-byte block and each command byte is acknowledged with 0xFF; "sh" and "dh" are
// answered with the next 128 bytes of the settings area and of SDRAM. After a command
// byte the loader is busy for a while and answers no connection attempt at all: its
// accept queue is kept full, so the kernel drops new attempts without a reply.
#pragma once

#include "tools/phonesim/PhoneState.h"

#include <cstdint>
#include <string>
#include <thread>

struct TcpFaults {
    int busyMs = 8000;         // busy time after a command byte
    bool silent = false;       // busy from the start, for ever
    bool refuse = false;       // port bound but not listening: every attempt is refused
    int stopAfter = -1;        // answer this many blocks or reads of a connection, then nothing
    int closeAfter = -1;       // answer this many, then close the connection
    bool splitReplies = false; // read replies in two pieces, 100 and 28 bytes
    bool extraAcks = false;    // a second acknowledgement after each one
    int ackSize = 1;           // acknowledgements of this many bytes (0xFF, then 1, 2, ...)
    int replySize = 128;       // bytes sent per read request
};

class TcpLoader {
public:
    TcpLoader(PhoneState& state, TcpFaults faults, int stopFd);
    ~TcpLoader();
    // Binds address:port (port 0 picks a free one); false with a message in error.
    bool Start(const std::string& address, int port, std::string& error);
    int Port() const { return m_port; }

private:
    void Run();
    void Serve(int connection);
    bool EnterBusy();
    void LeaveBusy();
    bool Answer(int connection, const std::uint8_t* bytes, std::size_t n);
    bool Acknowledge(int connection);
    bool WaitStop(int timeoutMs);

    PhoneState& m_state;
    TcpFaults m_faults;
    int m_stopFd;
    int m_listener = -1;
    int m_filler = -1; // our own connection that fills the accept queue while busy
    std::uint32_t m_address = 0;
    int m_port = 0;
    long long m_busyUntil = 0; // steady milliseconds; -1: for ever
    std::thread m_thread;
};
