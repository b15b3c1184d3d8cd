#include "link/SerialLink.h"

#include "link/LinkWait.h"
#include "link/Rs232Thread.h"
#include "link/transport/CommPort.h"

CSerialLink::CSerialLink(CLinkWait& wait) : m_wait(wait) {}

CSerialLink::~CSerialLink() {
    Close();
}

bool CSerialLink::Open(const std::string& device, int baud) {
    if (m_rs232Thread)
        return true;
    // A run left over from an earlier link must not pass for this link's hand-shake.
    m_replyEvent.Reset();
    m_rs232Thread =
        std::make_unique<CRs232Thread>(m_readyEvent, m_replyEvent, m_exitEvent, m_output);
    if (!m_rs232Thread->Start()) {
        m_rs232Thread.reset();
        return false;
    }
    m_wait.WaitFor(m_readyEvent, kInfinite);
    if (!m_commPort)
        m_commPort = std::make_unique<CCommPort>();
    if (!m_commPort->Open(m_rs232Thread.get(), baud, device, WM_COMM_DATA)) {
        Close();
        return false;
    }
    return true;
}

void CSerialLink::Close() {
    if (!m_rs232Thread)
        return;
    m_commPort->Close();
    m_rs232Thread->Stop([this](CEvent& exitEvent) { m_wait.WaitFor(exitEvent, kInfinite); });
    m_rs232Thread.reset();
}

void CSerialLink::ShowOutput() {
    if (m_rs232Thread)
        m_rs232Thread->PostThreadMessage(WM_RS232_SHOW_OUTPUT);
}

void CSerialLink::Send(std::uint8_t byte) {
    m_commPort->Write(byte);
}

bool CSerialLink::WaitReply(int timeoutMs) {
    return m_wait.WaitFor(m_replyEvent, timeoutMs);
}

void CSerialLink::BeginRead(std::uint8_t* destination, std::size_t count) {
    m_rs232Thread->PostMessage({.message = WM_RS232_READ_MODE,
                                .wParam = 1,
                                .object = MessagePointer(destination),
                                .size = count});
}

void CSerialLink::EndRead() {
    m_rs232Thread->PostThreadMessage(WM_RS232_READ_MODE, 0);
}

void CSerialLink::WaitWritten(int timeoutMs) {
    m_commPort->WaitWritten(timeoutMs);
}
