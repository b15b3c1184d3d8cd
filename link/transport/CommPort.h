// The serial port transport, under the RS232 link. Open configures the port for the phone's loader
// (the baud rate given, no parity, one stop bit, no flow control, binary, DTR and RTS off;
// the byte size stays as the port has it) and starts two threads: the read thread posts
// every chunk it reads (at most 1023 bytes, in a buffer with room for one more) as the data
// message with its count, and the write thread writes the queued bytes in order, one write
// each. Either thread that fails posts WM_COMM_FAILED and ends. One shutdown event stops
// both, also in the middle of a write the line cannot take.
//
// At most kCommReceiveLimit chunks are on their way to the owner at one time: with that
// many unhandled, the read thread stops reading until the owner frees one (the driver's
// buffer holds, and at its end drops, what the line brings meanwhile).
#pragma once

#include "platform/threads/Event.h"
#include "platform/threads/ReceiveBound.h"
#include "platform/threads/ThreadMessages.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

inline constexpr std::size_t kCommChunk = 1024;
inline constexpr std::size_t kCommReceiveLimit = 16;

class CCommPort {
public:
    CCommPort() = default;
    ~CCommPort();
    CCommPort(const CCommPort&) = delete;
    CCommPort& operator=(const CCommPort&) = delete;

    // With handle -1 opens the device name (a path such as /dev/ttyS0), exclusively;
    // otherwise adopts handle, which must be a character device and stays open after Close.
    bool Open(IMessageTarget* window, int baud, const std::string& name, unsigned message,
              int handle = -1);
    // Queues one byte; false when the port is closed.
    bool Write(std::uint8_t byte);
    // Waits up to timeoutMs until every queued byte is written; false when some are not.
    bool WaitWritten(int timeoutMs);
    // Stops both threads, drops what is still queued and closes the port; what was written
    // already still goes out.
    void Close();
    bool IsOpen() const { return m_port >= 0; }

private:
    bool Configure(int baud);
    void ReadThread();
    void WriteThread();
    bool WriteOneRecord();
    bool WriteByte(std::uint8_t byte);
    void PostFailed();

    int m_port = -1;
    bool m_openedByName = false;
    IMessageTarget* m_window = nullptr;
    unsigned m_message = WM_COMM_DATA;
    std::thread m_readThread, m_writeThread;
    CEvent m_readDone, m_writeDone;
    std::unique_ptr<CEvent> m_writeRequest; // auto-reset: a byte was queued
    std::unique_ptr<CEvent> m_shutdown;     // manual-reset: both threads end
    std::mutex m_queueLock;
    std::deque<std::uint8_t> m_writeQueue; // oldest first
    std::size_t m_unwritten = 0;           // queued, or being written
    std::condition_variable m_written;
    CReceiveBound m_received{kCommReceiveLimit};
};
