// The link to one phone's loader: the primitives every phone command is made of, over
// TCP/IP (a fresh session per primitive) and over RS232. The main window owns one, and so
// does a vortool-cli run. The primitives run on the caller's thread and block it while the
// phone is served in lock-step: one request, then its answer within a fixed time-out, and
// only then the next request. Over TCP/IP the socket is lent to the caller's thread for
// each transfer, which runs the lock-step itself; over RS232 each block goes through the link
// thread. Every failure shows its message and returns false; the link is closed again before
// a primitive returns. The session state of each transport is an object of its own
// (CTcpLink, CSerialLink); the waits and the GUI's repaint pump are CLinkWait's.
#pragma once

#include "link/LinkWait.h"
#include "link/SerialLink.h"
#include "link/TcpLink.h"
#include "platform/ToolSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class IProfile;
class IPrompt;
class IProgress;
class CTcpTransfer;

inline constexpr int kMaxSaveLength = 640000;
inline constexpr int kLinkSettingsAreaSize = 4096;

// The main window's values the link primitives use, as its controls saved them.
struct LinkSettings {
    int connection = 1; // 0 RS232, 1 TCP/IP
    std::string comPortName = "COM1";
    int saveLength = 0;
    int flashPage = 1;
    int flashType = 4;

    bool Serial() const { return connection == 0; }
};

// The link's part of the window's settings.
LinkSettings LinkSettingsOf(const ToolSettings& settings);

class CPhoneLink {
public:
    CPhoneLink(IProfile& profile, IPrompt& prompt, IProgress& progress);
    // Closes any link still open.
    ~CPhoneLink();
    CPhoneLink(const CPhoneLink&) = delete;
    CPhoneLink& operator=(const CPhoneLink&) = delete;

    // Reads the main window's values from the profile, as its controls saved them:
    // "Comm"/"Type", "Rs232"/"Port", "Sdram"/"SaveLength", "PFlash"/"Page" and "Type".
    void LoadSettings();
    const LinkSettings& Settings() const { return m_settings; }
    // Values other than the profile's, for one run or one read.
    void UseSettings(const LinkSettings& settings) { m_settings = settings; }
    void UseSettings(const ToolSettings& settings) { m_settings = LinkSettingsOf(settings); }
    // While a primitive waits, a GUI lets its windows repaint through pump.
    void SetPump(std::function<void()> pump) { m_wait.SetPump(std::move(pump)); }

    // True when the connection choice is TCP/IP; otherwise shows "Only Tcpip connection can
    // be used for this function".
    bool RequireTcp();

    // TCP/IP. The phone is "Peer"/"IPAddress" (host byte order) on port 8739, or on the
    // port "Peer"/"LoaderPort" names (a simulator on another port), as the profile holds
    // them when the link opens.
    bool OpenTcpLink();
    void CloseTcpLink();
    // Sends size rounded up to 256 bytes of data in 128-byte blocks (data holds that many),
    // then command (0 to 255) unless it is -1.
    bool TcpUpload(const std::uint8_t* data, int size, int command);
    // settings: the 4096-byte settings area; else SDRAM, the save length rounded up to 256.
    bool TcpRead(std::uint8_t* destination, bool settings);
    // After an upload with a command byte: tells the user whether the phone went into its
    // update (no answer to a new connect within 3000 ms) or not. The connect goes to the
    // phone of the last TCP link (the profile's phone when there was none).
    // True when the phone went into its update.
    bool ConfirmUpdateStarted(std::string_view updatingText, std::string_view refusedText);
    // After the phone went into an update: waits until it answers a connect again (the
    // phone of the last TCP link), trying for at most seconds. True when it answered.
    bool WaitUntilPhoneAnswers(int seconds);

    // RS232, on the device of the chosen COM port: "Rs232"/"COM1Device" (default
    // /dev/ttyS0) or "COM2Device" (default /dev/ttyS1).
    bool OpenSerialLink();
    void CloseSerialLink();
    bool IsSerialLinkOpen() const { return m_serial.IsOpen(); }
    // The device of the chosen COM port.
    std::string SerialDevicePath() const;
    // The RS232 output session of Start Debug: output (null: none) takes what the phone
    // writes on the line once ShowSerialOutput has turned the open link into the output
    // window (see CRs232Wnd). Set it before OpenSerialLink; it must outlive the link.
    void SetSerialOutput(IMessageTarget* output) { m_serial.SetOutput(output); }
    void ShowSerialOutput() { m_serial.ShowOutput(); }
    // Sends count rounded up to 8 bytes in 8-byte blocks (data holds that many), then 0xAA
    // (program) or 0xFF.
    bool SerialWrite(const std::uint8_t* data, int count, bool program);
    // Reads the save length rounded up to 8 bytes into destination.
    bool SerialRead(std::uint8_t* destination);

private:
    TcpPeer ProfilePeer() const;
    // Runs one upload or read of blocks 128-byte blocks with its progress, then ends the
    // session.
    bool RunTcpTransfer(CTcpTransfer& transfer, int blocks, const char* statusFormat);
    // Ends the TCP session after a failure with message.
    bool TcpFailed(const char* message);
    bool SerialHandshake(std::uint8_t byte);
    // Ends the RS232 link after a failure with message.
    bool SerialFailed(const char* message);

    IProfile& m_profile;
    IPrompt& m_prompt;
    IProgress& m_progress;
    LinkSettings m_settings;
    CLinkWait m_wait;
    CTcpLink m_tcp{m_wait};
    CSerialLink m_serial{m_wait};
};
