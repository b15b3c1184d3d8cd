// The RS232 link while it is open: the serial port, the link thread CRs232Thread that
// receives the port's data and signals the reply event, and the thread's ready and exit
// events. Every call runs on the caller's thread; the waits go through the link's CLinkWait.
#pragma once

#include "platform/threads/Event.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CCommPort;
class CLinkWait;
class CRs232Thread;
class IMessageTarget;

class CSerialLink {
public:
    explicit CSerialLink(CLinkWait& wait);
    // Closes a link still open.
    ~CSerialLink();
    CSerialLink(const CSerialLink&) = delete;
    CSerialLink& operator=(const CSerialLink&) = delete;

    bool IsOpen() const { return m_rs232Thread != nullptr; }
    // Starts the link thread and opens device at baud; true when both worked (or the link is
    // open already). A failed open is closed again.
    bool Open(const std::string& device, int baud);
    // Closes the port, ends the link thread and waits for it.
    void Close();
    // Where the link thread's window shows the port's output once ShowOutput asked it to
    // (null: nowhere). Takes effect at the next Open; output outlives the link.
    void SetOutput(IMessageTarget* output) { m_output = output; }
    // Turns the open link's window into the RS232 output window for good.
    void ShowOutput();

    void Send(std::uint8_t byte);
    // Waits for the next acknowledgement run (in read mode: the next 8 bytes).
    bool WaitReply(int timeoutMs);
    // Read mode: received bytes are gathered into destination (count bytes) until EndRead.
    void BeginRead(std::uint8_t* destination, std::size_t count);
    void EndRead();
    // Waits up to timeoutMs until the port has written every queued byte.
    void WaitWritten(int timeoutMs);

private:
    CLinkWait& m_wait;
    std::unique_ptr<CCommPort> m_commPort;
    std::unique_ptr<CRs232Thread> m_rs232Thread;
    IMessageTarget* m_output = nullptr;
    CEvent m_readyEvent;
    CEvent m_replyEvent;
    CEvent m_exitEvent;
};
