// The TCP/IP primitives of CPhoneLink: each runs one session of its own with the phone's
// loader on port 8739 and ends it before it returns.
#include "PhoneLink.h"

#include "Profile.h"
#include "Progress.h"
#include "Prompt.h"
#include "Rj45Thread.h"

#include <cstdio>

namespace {

constexpr int kTcpWaitMs = 3000;
constexpr int kConfirmDelayMs = 500;
constexpr int kTcpRoundUp = 256;
constexpr int kTcpBlock = static_cast<int>(kTcpReplySize);
// Too large for a positive int, so it passes through the profile as a negative number with the
// same bits; StartRj45Thread casts it back to the unsigned address.
constexpr int kPhoneDefaultAddress = static_cast<int>(0xC0A80101); // 192.168.1.1

// A size of zero or less gives 0, so a loop bounded by the result runs no step. With 256 as the
// multiple, 1 gives 256, 256 stays 256 and 257 gives 512.
int RoundUp(int size, int multiple) {
    return size <= 0 ? 0 : (size + multiple - 1) / multiple * multiple;
}

std::string Status(const char* format, int offset) {
    char text[64];
    std::snprintf(text, sizeof text, format, offset);
    return text;
}

} // namespace

// True means only that the thread has started; the connect result comes later through
// m_rj45ReplyEvent, on which the caller must wait.
bool CPhoneLink::StartRj45Thread() {
    // A reply left over from an earlier session (a phone that acknowledged twice) must not
    // pass for this session's connect result.
    m_rj45ReplyEvent.Reset();
    const auto address = static_cast<std::uint32_t>(
        m_profile.GetProfileInt("Peer", "IPAddress", kPhoneDefaultAddress));
    const int port = m_profile.GetProfileInt("Peer", "Port", kPhoneLoaderPort);
    m_pRj45Thread = std::make_unique<CRj45Thread>(m_rj45ReplyEvent, m_rj45ExitEvent, address,
                                                  static_cast<std::uint16_t>(port));
    if (m_pRj45Thread->Start())
        return true;
    // CloseTcpLink takes a null pointer as no session, so it will not wait for the exit of a
    // thread that did not start.
    m_pRj45Thread.reset();
    return false;
}

// True once the connect attempt has a result, a refusal included, since CRj45Wnd::OnConnect
// signals the event either way.
bool CPhoneLink::OpenTcpLink() {
    if (m_pRj45Thread)
        return false;
    // The loader always listens on 8739; a simulator elsewhere is named by "LoaderPort".
    int port = m_profile.GetProfileInt("Peer", "LoaderPort", kPhoneLoaderPort);
    // Outside 1 to 65535 the cast in StartRj45Thread would wrap, turning 65536 into port 0.
    if (port < 1 || port > 0xFFFF)
        port = kPhoneLoaderPort;
    // StartRj45Thread reads this entry back, also when ConfirmUpdateStarted connects again, so
    // both reach the same port.
    m_profile.WriteProfileInt("Peer", "Port", port);
    if (!StartRj45Thread() || !WaitFor(m_rj45ReplyEvent, kTcpWaitMs)) {
        m_prompt.MessageBox("Can not connect to Duv1");
        CloseTcpLink();
        return false;
    }
    return true;
}

void CPhoneLink::CloseTcpLink() {
    if (!m_pRj45Thread)
        return;
    m_pRj45Thread->PostThreadMessage(WM_THREAD_QUIT);
    WaitFor(m_rj45ExitEvent, kInfinite);
    m_pRj45Thread->Join();
    m_pRj45Thread.reset();
}

// data must hold size rounded up to 256 and stay valid throughout, as each message carries only a
// pointer into it. A size of 300 becomes 512 and goes as four blocks, at 0, 128, 256 and 384, each
// posted after the reply to the one before.
bool CPhoneLink::TcpUpload(const std::uint8_t* data, int size, int command) {
    if (!OpenTcpLink())
        return false;
    const int rounded = RoundUp(size, kTcpRoundUp);
    m_progress.Open();
    m_progress.SetStep(kTcpBlock);
    m_progress.SetRange(0, rounded);
    for (int offset = 0; offset < rounded; offset += kTcpBlock) {
        m_progress.SetStatus(Status("Loading data %d", offset));
        m_pRj45Thread->PostThreadMessage(WM_RJ45_SEND, kTcpBlock,
                                         reinterpret_cast<std::intptr_t>(data + offset));
        if (!WaitFor(m_rj45ReplyEvent, kTcpWaitMs)) {
            m_prompt.MessageBox("tcp connection failed");
            m_progress.Close();
            CloseTcpLink();
            return false;
        }
        m_progress.StepIt();
    }
    m_progress.Close();
    // -1 means no command byte. The progress display is closed by now, so the failure path below
    // leaves it alone.
    if (command != -1) {
        m_pRj45Thread->PostThreadMessage(WM_RJ45_SEND_BYTE, static_cast<std::uintptr_t>(command));
        if (!WaitFor(m_rj45ReplyEvent, kTcpWaitMs)) {
            m_prompt.MessageBox("tcp connection failed");
            CloseTcpLink();
            return false;
        }
    }
    CloseTcpLink();
    return true;
}

// destination needs room for count bytes: for a memory read that is m_saveLength rounded up to
// 256, so 1000 needs 1024.
bool CPhoneLink::TcpRead(std::uint8_t* destination, bool settings) {
    // Static because the messages carry a pointer to the request, not its two bytes.
    static const std::uint8_t kSettingsRead[2] = {'s', 'h'};
    static const std::uint8_t kMemoryRead[2] = {'d', 'h'};
    const std::uint8_t* request = settings ? kSettingsRead : kMemoryRead;
    const int count = settings ? kLinkSettingsAreaSize : RoundUp(m_saveLength, kTcpRoundUp);
    if (!OpenTcpLink())
        return false;
    m_pRj45Thread->PostThreadMessage(WM_RJ45_READ_MODE, 1,
                                     reinterpret_cast<std::intptr_t>(destination),
                                     static_cast<std::size_t>(count));
    m_progress.Open();
    m_progress.SetStep(kTcpBlock);
    m_progress.SetRange(0, count);
    for (int offset = 0; offset < count; offset += kTcpBlock) {
        m_progress.SetStatus(Status("Reading data %d", offset));
        m_pRj45Thread->PostThreadMessage(WM_RJ45_SEND, sizeof kSettingsRead,
                                         reinterpret_cast<std::intptr_t>(request));
        if (!WaitFor(m_rj45ReplyEvent, kTcpWaitMs)) {
            m_prompt.MessageBox("tcp connection failed");
            m_progress.Close();
            CloseTcpLink();
            return false;
        }
        m_progress.StepIt();
    }
    m_progress.Close();
    m_pRj45Thread->PostThreadMessage(WM_RJ45_READ_MODE, 0);
    CloseTcpLink();
    return true;
}

bool CPhoneLink::ConfirmUpdateStarted(std::string_view updatingText, std::string_view refusedText) {
    PumpedSleep(kConfirmDelayMs);
    // A phone busy with its update does not answer the connect at all; one that answers,
    // by accepting or refusing, did not start it.
    CloseTcpLink();
    // OpenTcpLink would show a connect error for a silent phone; here silence is the outcome that
    // returns true.
    const bool answered = StartRj45Thread() && WaitFor(m_rj45ReplyEvent, kTcpWaitMs);
    if (answered)
        m_prompt.MessageBox(refusedText, MB_OK);
    else
        m_prompt.MessageBox(updatingText, MB_OK | MB_ICONINFORMATION);
    CloseTcpLink();
    return !answered;
}
