// The TCP client socket of the phone link. Call starts an asynchronous connect and the
// socket's IO thread, which first posts the connect's result to the owner as WM_TCP_CONNECT.
// Once connected, Exchange lends the socket to a lock-step exchange (TcpExchange.h), which
// does all the sending; WM_TCP_LENT tells the owner the exchange has it. Whatever arrives while
// no exchange has the socket is posted as WM_TCP_DATA, a piece of at most 1535 bytes, and
// WM_TCP_CLOSED is posted once when a connected socket's IO thread ends (hang-up, close by the
// peer, or an error). Nothing here blocks its caller, except Close while the socket is lent.
//
// At most kTcpReceiveLimit pieces are on their way to the owner at one time: with that many
// unhandled, the IO thread stops reading until the owner frees one, and the peer's flow
// control holds the rest. The hang-up is served in the same pass as network activity, so a
// peer that never stops sending cannot keep Close waiting.
#pragma once

#include "link/transport/TcpExchange.h"
#include "platform/threads/Event.h"
#include "platform/threads/ReceiveBound.h"
#include "platform/threads/ThreadMessages.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

inline constexpr std::uint16_t kPhoneLoaderPort = 8739;
inline constexpr std::size_t kTcpBufferSize = 1536;
// Received pieces the owner may have unhandled; the phone link has one reply in flight.
inline constexpr std::size_t kTcpReceiveLimit = 16;

class CTcpSocket {
public:
    CTcpSocket() = default;
    ~CTcpSocket();
    CTcpSocket(const CTcpSocket&) = delete;
    CTcpSocket& operator=(const CTcpSocket&) = delete;

    // address in network byte order; port 0 means 8739. True when the connect is under way.
    bool Call(std::uint32_t address, IMessageTarget* window, std::uint16_t port);
    // With the select result of WM_TCP_CONNECT: the peer address (non-zero) when connected,
    // else 0 after closing the socket.
    std::uint32_t OnConnect(std::intptr_t result);
    // The IO thread lends the socket to exchange (which must outlive it) and posts
    // WM_TCP_LENT naming the exchange; one exchange at a time.
    // False when the socket is not connected or its IO thread has ended. An IO thread that
    // ends before the exchange's turn abandons it and still posts.
    bool Exchange(ITcpExchange* exchange);
    // Makes the IO thread end (the owner's hang-up).
    void Hangup();
    // Ends the IO thread and closes the socket; with the socket lent, once it is given back
    // (the hang-up cuts the exchange's waits short).
    void Close();

    // The value WM_TCP_* messages carry in wParam; -1 once closed.
    std::uintptr_t Handle() const { return static_cast<std::uintptr_t>(m_socket); }
    std::uint32_t PeerAddress() const { return m_peerAddress; }

private:
    void IoThread();
    bool WaitForConnect(int immediateError);
    // Each false ends the IO thread.
    bool HandleNetworkEvent(short revents);
    bool LendToExchange();
    void EndExchanges();
    friend class CTcpChannel;
    void GiveBack(bool connectionEnded);
    void PostLent(ITcpExchange* exchange);
    void Post(unsigned message, std::intptr_t lParam, std::vector<std::uint8_t> data = {},
              CReceiveBound* bound = nullptr);

    int m_socket = -1;
    std::uint32_t m_peerAddress = 0;
    IMessageTarget* m_window = nullptr;
    std::uint16_t m_port = kPhoneLoaderPort;
    std::thread m_ioThread;
    // Auto-reset: an exchange waits for its turn, or the socket was given back.
    std::unique_ptr<CEvent> m_exchangeEvent;
    std::unique_ptr<CEvent> m_hangupEvent; // manual-reset: the IO thread ends
    std::string m_peerText;
    std::mutex m_exchangeLock;
    ITcpExchange* m_exchange = nullptr; // waiting for its turn
    bool m_ioRunning = false;           // the IO thread takes exchanges
    bool m_lent = false;                // an exchange has the socket
    bool m_endedWhileLent = false;      // the exchange found it gone
    std::condition_variable m_givenBack;
    CReceiveBound m_received{kTcpReceiveLimit};
};
