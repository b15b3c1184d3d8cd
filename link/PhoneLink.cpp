// The link primitives. Over TCP/IP each primitive runs one session of its own with the
// phone's loader on port 8739 and ends it before it returns, its blocks one transfer; over RS232
// they speak the phone's byte protocol at 19200 baud, every byte its own write, one 8-byte block
// per acknowledgement.
#include "link/PhoneLink.h"

#include "link/Rj45Thread.h"
#include "link/Rs232Thread.h"
#include "link/TcpTransfer.h"
#include "link/transport/Address.h"
#include "platform/Profile.h"
#include "platform/ProfileValues.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int kTcpWaitMs = 3000;
constexpr int kConfirmDelayMs = 500;
constexpr int kTcpRoundUp = 256;
constexpr int kTcpBlock = static_cast<int>(kTcpReplySize);

constexpr int kSerialBaud = 19200;
constexpr int kHandshakeMs = 2000;
constexpr int kBlockMs = 1000;
constexpr int kBlock = static_cast<int>(kSerialBlock);
constexpr std::uint8_t kWriteHandshake = 0x00;
constexpr std::uint8_t kReadHandshake = 0xFF;
constexpr std::uint8_t kBlockRequest = 0x08;
constexpr std::uint8_t kEndProgram = 0xAA;
constexpr std::uint8_t kEndMemory = 0xFF;
constexpr std::uint8_t kEndRead = 0x00;

int RoundUp(int size, int multiple) {
    return size <= 0 ? 0 : (size + multiple - 1) / multiple * multiple;
}

std::string Status(const char* format, int offset) {
    char text[64];
    std::snprintf(text, sizeof text, format, offset);
    return text;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The peer's address is in host byte order.
std::string PeerText(const TcpPeer& peer) {
    return AddressText(htonl(peer.address)) + " port " + std::to_string(peer.port);
}

} // namespace

CPhoneLink::CPhoneLink(IProfile& profile, IPrompt& prompt, IProgress& progress)
    : m_profile(profile), m_prompt(prompt), m_progress(progress) {}

CPhoneLink::~CPhoneLink() {
    CloseTcpLink();
    CloseSerialLink();
}

LinkSettings LinkSettingsOf(const ToolSettings& settings) {
    return {.connection = settings.connection,
            .comPortName = settings.ComPortName(),
            .saveLength = settings.saveLength,
            .flashPage = settings.flashPage,
            .flashType = settings.flashType};
}

void CPhoneLink::LoadSettings() {
    // The page number goes to the phone as the command byte, and the save length sizes the
    // read into the callers' 640,000-byte buffers: a profile edited by hand must not reach
    // past what the window's controls and the command line allow.
    m_settings.connection = GetCheckedProfileInt(m_profile, kConnectionKey);
    m_settings.comPortName = ComPortName(GetComPort(m_profile));
    m_settings.saveLength = GetCheckedProfileInt(m_profile, kSaveLengthKey);
    m_settings.flashPage = GetCheckedProfileInt(m_profile, kFlashPageKey);
    m_settings.flashType = GetCheckedProfileInt(m_profile, kFlashTypeKey);
}

bool CPhoneLink::RequireTcp() {
    if (m_settings.connection == 1)
        return true;
    m_prompt.MessageBox("Only Tcpip connection can be used for this function");
    return false;
}

// TCP/IP

TcpPeer CPhoneLink::ProfilePeer() const {
    TcpPeer peer;
    peer.address = GetPhoneAddress(m_profile);
    // The loader always listens on 8739; a simulator elsewhere is named by "LoaderPort".
    peer.port = GetCheckedProfilePort(m_profile, kLoaderPortKey);
    return peer;
}

bool CPhoneLink::OpenTcpLink() {
    if (m_tcp.IsOpen())
        return false;
    const TcpPeer peer = ProfilePeer();
    if (!m_tcp.Connect(peer, kTcpWaitMs)) {
        m_prompt.MessageBoxAbout(
            {.detail = "no answer from " + PeerText(peer) +
                       "; a phone that has just been updated is busy for a few seconds"},
            "Can not connect to Duv1");
        return false;
    }
    return true;
}

void CPhoneLink::CloseTcpLink() {
    m_tcp.Close();
}

bool CPhoneLink::TcpFailed(const char* message) {
    const TcpPeer& peer = m_tcp.Peer();
    m_prompt.MessageBoxAbout({.detail = m_tcp.ConnectRefused()
                                            ? "the phone " + AddressText(htonl(peer.address)) +
                                                  " refused the connection on port " +
                                                  std::to_string(peer.port) +
                                                  " (is its loader running?)"
                                            : PeerText(peer) + " stopped answering"},
                             message);
    m_progress.Close();
    CloseTcpLink();
    return false;
}

bool CPhoneLink::RunTcpTransfer(CTcpTransfer& transfer, int blocks, const char* statusFormat) {
    m_progress.Open();
    m_progress.SetStep(kTcpBlock);
    m_progress.SetRange(0, blocks * kTcpBlock);
    // The status names the block on its way, the step follows its answer, as if each block
    // were sent from here; the transfer runs ahead and the progress catches up with it.
    int shown = 0, stepped = 0;
    const bool answered = m_tcp.Run(transfer, [&](int done) {
        for (;;) {
            if (shown == stepped && shown < blocks) {
                m_progress.SetStatus(Status(statusFormat, shown * kTcpBlock));
                ++shown;
            }
            if (stepped >= std::min(done, shown))
                break;
            m_progress.StepIt();
            ++stepped;
        }
    });
    if (!answered)
        return TcpFailed("tcp connection failed");
    m_progress.Close();
    CloseTcpLink();
    return true;
}

bool CPhoneLink::TcpUpload(const std::uint8_t* data, int size, int command) {
    if (!OpenTcpLink())
        return false;
    const int blocks = RoundUp(size, kTcpRoundUp) / kTcpBlock;
    CTcpTransfer upload(data, blocks, command, kTcpWaitMs);
    return RunTcpTransfer(upload, blocks, "Loading data %d");
}

bool CPhoneLink::TcpRead(std::uint8_t* destination, bool settings) {
    static const std::uint8_t kSettingsRead[2] = {'s', 'h'};
    static const std::uint8_t kMemoryRead[2] = {'d', 'h'};
    const int count =
        settings ? kLinkSettingsAreaSize : RoundUp(m_settings.saveLength, kTcpRoundUp);
    if (!OpenTcpLink())
        return false;
    CTcpTransfer read(settings ? kSettingsRead : kMemoryRead, destination,
                      static_cast<std::size_t>(count), kTcpWaitMs);
    return RunTcpTransfer(read, count / kTcpBlock, "Reading data %d");
}

bool CPhoneLink::ConfirmUpdateStarted(std::string_view updatingText, std::string_view refusedText) {
    m_wait.Sleep(kConfirmDelayMs);
    // A phone busy with its update does not answer the connect at all; one that answers,
    // by accepting or refusing, did not start it.
    const TcpPeer peer = m_tcp.HasPeer() ? m_tcp.Peer() : ProfilePeer();
    CloseTcpLink();
    const bool answered = m_tcp.Connect(peer, kTcpWaitMs);
    if (answered)
        m_prompt.MessageBox(refusedText, MB_OK);
    else
        m_prompt.MessageBox(updatingText, MB_OK | MB_ICONINFORMATION);
    CloseTcpLink();
    return !answered;
}

// RS232

std::string CPhoneLink::SerialDevicePath() const {
    const bool com1 = m_settings.comPortName == "COM1";
    return m_profile.GetProfileString("Rs232", com1 ? "COM1Device" : "COM2Device",
                                      com1 ? "/dev/ttyS0" : "/dev/ttyS1");
}

bool CPhoneLink::WaitUntilPhoneAnswers(int seconds) {
    const TcpPeer peer = m_tcp.HasPeer() ? m_tcp.Peer() : ProfilePeer();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        CloseTcpLink();
        // A busy phone drops the attempt; each one waits as long as any connect does.
        const bool answered = m_tcp.Connect(peer, kTcpWaitMs);
        CloseTcpLink();
        if (answered)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        m_wait.Sleep(kConfirmDelayMs);
    }
}

bool CPhoneLink::OpenSerialLink() {
    if (m_serial.Open(SerialDevicePath(), kSerialBaud))
        return true;
    m_prompt.MessageBoxAbout({.detail = m_settings.comPortName + " is " + SerialDevicePath()},
                             "Can not open rs232 port");
    return false;
}

void CPhoneLink::CloseSerialLink() {
    m_serial.Close();
}

bool CPhoneLink::SerialFailed(const char* message) {
    m_prompt.MessageBoxAbout(
        {.detail = "the phone on " + SerialDevicePath() + " stopped answering"}, message);
    m_progress.Close();
    CloseSerialLink();
    return false;
}

bool CPhoneLink::SerialHandshake(std::uint8_t byte) {
    {
        BusyCursor busy(m_prompt);
        for (int i = 0; i < kBlock; ++i)
            m_serial.Send(byte);
        if (m_serial.WaitReply(kHandshakeMs))
            return true;
    }
    m_prompt.MessageBoxAbout({.detail = "no answer on " + SerialDevicePath()},
                             "Can not connect to Duv1");
    CloseSerialLink();
    return false;
}

bool CPhoneLink::SerialWrite(const std::uint8_t* data, int count, bool program) {
    if (!OpenSerialLink() || !SerialHandshake(kWriteHandshake))
        return false;
    m_progress.Open();
    m_progress.SetStep(kBlock);
    m_progress.SetRange(0, count);
    for (int i = 0; i < count; i += kBlock) {
        m_progress.SetStatus(Status("Write data %d", i));
        m_serial.Send(kBlockRequest);
        for (int k = 0; k < kBlock; ++k) {
            m_serial.Send(data[i + k]);
            std::this_thread::yield();
        }
        if (!m_serial.WaitReply(kBlockMs))
            return SerialFailed("Write operation failed");
        m_progress.StepIt();
    }
    m_serial.Send(program ? kEndProgram : kEndMemory);
    // The end byte must be on its way before the port closes, however busy the computer.
    m_serial.WaitWritten(kBlockMs);
    Sleep(10);
    m_progress.Close();
    CloseSerialLink();
    return true;
}

bool CPhoneLink::SerialRead(std::uint8_t* destination) {
    if (!OpenSerialLink() || !SerialHandshake(kReadHandshake))
        return false;
    const int count = (m_settings.saveLength + kBlock - 1) / kBlock * kBlock;
    m_serial.BeginRead(destination, static_cast<std::size_t>(count));
    Sleep(1);
    m_progress.Open();
    m_progress.SetStep(kBlock);
    m_progress.SetRange(0, m_settings.saveLength);
    for (int offset = 0; offset < m_settings.saveLength; offset += kBlock) {
        m_progress.SetStatus(Status("Reading data %d", offset));
        m_serial.Send(kBlockRequest);
        if (!m_serial.WaitReply(kBlockMs))
            return SerialFailed("Read operation failed");
        m_progress.StepIt();
    }
    m_serial.Send(kEndRead);
    m_serial.EndRead();
    m_serial.WaitWritten(kBlockMs);
    Sleep(1);
    m_progress.Close();
    CloseSerialLink();
    return true;
}
