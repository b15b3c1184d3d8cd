// The RS232 primitives of CPhoneLink: the phone's byte protocol at 19200 baud, every byte
// its own write, one 8-byte block per acknowledgement.
#include "PhoneLink.h"

#include "CommPort.h"
#include "Profile.h"
#include "Progress.h"
#include "Prompt.h"
#include "Rs232Thread.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int kSerialBaud = 19200;
constexpr int kHandshakeMs = 2000;
constexpr int kBlockMs = 1000;
constexpr int kBlock = static_cast<int>(kSerialBlock);
// The hand-shake byte chooses the direction. 0xFF also ends a memory write, so its meaning depends
// on where in the session it is sent.
constexpr std::uint8_t kWriteHandshake = 0x00;
constexpr std::uint8_t kReadHandshake = 0xFF;
constexpr std::uint8_t kBlockRequest = 0x08;
constexpr std::uint8_t kEndProgram = 0xAA;
constexpr std::uint8_t kEndMemory = 0xFF;
constexpr std::uint8_t kEndRead = 0x00;

std::string Status(const char* format, int offset) {
    char text[64];
    std::snprintf(text, sizeof text, format, offset);
    return text;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

// Any port name but "COM1" selects the second device.
std::string CPhoneLink::SerialDevicePath() const {
    const bool com1 = m_comPortName == "COM1";
    return m_profile.GetProfileString("Rs232", com1 ? "COM1Device" : "COM2Device",
                                      com1 ? "/dev/ttyS0" : "/dev/ttyS1");
}

// A set m_pRs232Thread is the mark of an open link, and opening it again changes nothing. Each
// failure leaves the pointer empty, so a later call starts afresh.
bool CPhoneLink::OpenSerialLink() {
    if (m_pRs232Thread)
        return true;
    // A run left over from an earlier link must not pass for this link's hand-shake.
    m_rs232ReplyEvent.Reset();
    m_pRs232Thread =
        std::make_unique<CRs232Thread>(m_rs232ReadyEvent, m_rs232ReplyEvent, m_rs232ExitEvent);
    if (!m_pRs232Thread->Start()) {
        m_pRs232Thread.reset();
        m_prompt.MessageBox("Can not open rs232 port");
        return false;
    }
    // The port is handed this thread as the target of its WM_COMM_DATA messages, so the thread
    // must be ready before the port opens.
    WaitFor(m_rs232ReadyEvent, kInfinite);
    if (!m_commPort)
        m_commPort = std::make_unique<CCommPort>();
    // The thread already runs here, so a failure needs the full close, where a failed Start only
    // drops the object.
    if (!m_commPort->Open(m_pRs232Thread.get(), kSerialBaud, SerialDevicePath(), WM_COMM_DATA)) {
        m_prompt.MessageBox("Can not open rs232 port");
        CloseSerialLink();
        return false;
    }
    return true;
}

// Does nothing on a closed link, so failure paths may call it freely. The port closes first, while
// the thread it reports to still exists; then the thread is told to quit, and is destroyed only
// after it has been joined.
void CPhoneLink::CloseSerialLink() {
    if (!m_pRs232Thread)
        return;
    m_commPort->Close();
    m_pRs232Thread->PostThreadMessage(WM_THREAD_QUIT);
    WaitFor(m_rs232ExitEvent, kInfinite);
    m_pRs232Thread->Join();
    m_pRs232Thread.reset();
}

void CPhoneLink::SerialSend(std::uint8_t byte) {
    m_commPort->Write(byte);
}

// Sends the byte eight times and waits for one reply. On failure the link is already closed, so
// callers just return false.
bool CPhoneLink::SerialHandshake(std::uint8_t byte) {
    {
        // The inner scope ends the busy cursor before the message box shows.
        BusyCursor busy(m_prompt);
        for (int i = 0; i < kBlock; ++i)
            SerialSend(byte);
        if (WaitFor(m_rs232ReplyEvent, kHandshakeMs))
            return true;
    }
    m_prompt.MessageBox("Can not connect to Duv1");
    CloseSerialLink();
    return false;
}

// The last block is always sent whole: a count of 20 gives blocks at 0, 8 and 16 and reads data up
// to index 23. A count of 0 sends only the hand-shake and the end byte.
bool CPhoneLink::SerialWrite(const std::uint8_t* data, int count, bool program) {
    if (!OpenSerialLink() || !SerialHandshake(kWriteHandshake))
        return false;
    m_progress.Open();
    m_progress.SetStep(kBlock);
    m_progress.SetRange(0, count);
    for (int i = 0; i < count; i += kBlock) {
        m_progress.SetStatus(Status("Write data %d", i));
        SerialSend(kBlockRequest);
        for (int k = 0; k < kBlock; ++k) {
            SerialSend(data[i + k]);
            std::this_thread::yield();
        }
        // The next block goes out only after this reply; without it the transfer stops here and no
        // end byte is sent.
        if (!WaitFor(m_rs232ReplyEvent, kBlockMs)) {
            m_prompt.MessageBox("Write operation failed");
            m_progress.Close();
            CloseSerialLink();
            return false;
        }
        m_progress.StepIt();
    }
    // No reply is awaited after the end byte.
    SerialSend(program ? kEndProgram : kEndMemory);
    // The end byte must be on its way before the port closes, however busy the computer.
    m_commPort->WaitWritten(kBlockMs);
    Sleep(10);
    m_progress.Close();
    CloseSerialLink();
    return true;
}

bool CPhoneLink::SerialRead(std::uint8_t* destination) {
    if (!OpenSerialLink() || !SerialHandshake(kReadHandshake))
        return false;
    // Rounded up because the phone answers in whole blocks: a save length of 20 makes three
    // requests and needs room for 24 bytes.
    const int count = (m_saveLength + kBlock - 1) / kBlock * kBlock;
    // Posted before the first request, so the thread knows where to put the answer. It holds the
    // bare pointer, but both ways out of the loop below close the link and join the thread, so
    // destination is not used after the return.
    m_pRs232Thread->PostThreadMessage(WM_RS232_READ_MODE, 1,
                                      reinterpret_cast<std::intptr_t>(destination),
                                      static_cast<std::size_t>(count));
    Sleep(1);
    m_progress.Open();
    m_progress.SetStep(kBlock);
    m_progress.SetRange(0, m_saveLength);
    for (int offset = 0; offset < m_saveLength; offset += kBlock) {
        m_progress.SetStatus(Status("Reading data %d", offset));
        SerialSend(kBlockRequest);
        if (!WaitFor(m_rs232ReplyEvent, kBlockMs)) {
            m_prompt.MessageBox("Read operation failed");
            m_progress.Close();
            CloseSerialLink();
            return false;
        }
        m_progress.StepIt();
    }
    SerialSend(kEndRead);
    // Ends read mode; the message carries no destination.
    m_pRs232Thread->PostThreadMessage(WM_RS232_READ_MODE, 0);
    m_commPort->WaitWritten(kBlockMs);
    Sleep(1);
    m_progress.Close();
    CloseSerialLink();
    return true;
}
