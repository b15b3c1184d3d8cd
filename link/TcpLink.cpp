#include "link/TcpLink.h"

#include "link/LinkWait.h"
#include "link/Rj45Thread.h"
#include "link/TcpTransfer.h"

#include <cerrno>

CTcpLink::CTcpLink(CLinkWait& wait) : m_wait(wait) {}

CTcpLink::~CTcpLink() {
    Close();
}

bool CTcpLink::Connect(const TcpPeer& peer, int timeoutMs) {
    if (m_rj45Thread)
        return false;
    m_peer = peer;
    m_hasPeer = true;
    // A reply left over from an earlier session (a phone that acknowledged twice) must not
    // pass for this session's connect result.
    m_replyEvent.Reset();
    m_connectError = 0;
    m_rj45Thread = std::make_unique<CRj45Thread>(m_replyEvent, m_exitEvent, m_connectError,
                                                 peer.address, peer.port);
    // The link thread and the socket's IO thread only pass the session's steps to and from
    // the caller, which runs the transfers itself.
    if (!m_rj45Thread->Start(CMessageThread::Placement::BesideCaller)) {
        m_rj45Thread.reset();
        return false;
    }
    if (m_wait.WaitFor(m_replyEvent, timeoutMs))
        return true;
    Close();
    return false;
}

bool CTcpLink::ConnectRefused() const {
    return m_connectError == ECONNREFUSED;
}

void CTcpLink::Close() {
    if (!m_rj45Thread)
        return;
    m_rj45Thread->Stop([this](CEvent& exitEvent) { m_wait.WaitFor(exitEvent, kInfinite); });
    m_rj45Thread.reset();
}

bool CTcpLink::Run(CTcpTransfer& transfer, const std::function<void(int answered)>& answered) {
    m_rj45Thread->PostMessage({.message = WM_RJ45_TRANSFER, .object = MessagePointer(&transfer)});
    m_wait.WaitUntil(m_replyEvent, [&transfer] { return transfer.Lent() || transfer.Ended(); });
    if (transfer.Lent()) {
        answered(0);
        transfer.Run(
            [&] {
                answered(transfer.Answered());
                m_wait.Pump();
            },
            CLinkWait::kPumpSliceMs);
    }
    answered(transfer.Answered());
    if (transfer.Result() == CTcpTransfer::Outcome::Closed)
        m_wait.SleepUntil(transfer.Deadline());
    return transfer.Result() == CTcpTransfer::Outcome::Answered;
}
