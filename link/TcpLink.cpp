#include "link/TcpLink.h"

#include "link/LinkWait.h"
#include "link/Rj45Thread.h"

CTcpLink::CTcpLink(CLinkWait& wait) : m_wait(wait) {}

CTcpLink::~CTcpLink() {
    Close();
}

bool CTcpLink::Connect(const TcpPeer& peer, int timeoutMs) {
    if (m_pRj45Thread)
        return false;
    m_peer = peer;
    m_hasPeer = true;
    // A reply left over from an earlier session (a phone that acknowledged twice) must not
    // pass for this session's connect result.
    m_replyEvent.Reset();
    m_pRj45Thread =
        std::make_unique<CRj45Thread>(m_replyEvent, m_exitEvent, peer.address, peer.port);
    if (!m_pRj45Thread->Start()) {
        m_pRj45Thread.reset();
        return false;
    }
    if (m_wait.WaitFor(m_replyEvent, timeoutMs))
        return true;
    Close();
    return false;
}

void CTcpLink::Close() {
    if (!m_pRj45Thread)
        return;
    m_pRj45Thread->PostThreadMessage(WM_THREAD_QUIT);
    m_wait.WaitFor(m_exitEvent, kInfinite);
    m_pRj45Thread->Join();
    m_pRj45Thread.reset();
}

bool CTcpLink::Send(const std::uint8_t* bytes, std::size_t count, int timeoutMs) {
    m_pRj45Thread->PostThreadMessage(WM_RJ45_SEND, count, reinterpret_cast<std::intptr_t>(bytes));
    return m_wait.WaitFor(m_replyEvent, timeoutMs);
}

bool CTcpLink::SendByte(std::uint8_t byte, int timeoutMs) {
    m_pRj45Thread->PostThreadMessage(WM_RJ45_SEND_BYTE, byte);
    return m_wait.WaitFor(m_replyEvent, timeoutMs);
}

void CTcpLink::BeginRead(std::uint8_t* destination, std::size_t count) {
    m_pRj45Thread->PostThreadMessage(WM_RJ45_READ_MODE, 1,
                                     reinterpret_cast<std::intptr_t>(destination), count);
}

void CTcpLink::EndRead() {
    m_pRj45Thread->PostThreadMessage(WM_RJ45_READ_MODE, 0);
}
