// CToolDlg: the main window (dialog 102). It keeps the settings the commands use in its
// controls and in the profile (one ToolSettings, exchanged with both), and binds every
// command button to its command through the table of ToolCommands.h.
#pragma once

#include "app/ProgressDlg.h"
#include "gui/Dialog.h"
#include "platform/ToolSettings.h"
#include "settings/SettingsImage.h"

#include <cstdint>
#include <memory>

class CAudioTestTools;
class CIpAddressCtrl;
class CPhoneLink;
class CRs232OutputSession;
class CUdpDebugMonitor;
class IProfile;
class QComboBox;

class CToolDlg : public CDialog {
public:
    CToolDlg(IProfile& profile, IPrompt& prompt, QWidget* parent = nullptr);
    ~CToolDlg() override;

    // Controls to the settings (the save length checked), then the settings to the profile.
    void SaveControls();
    // True for a TCP/IP connection; otherwise says that only TCP/IP will do.
    bool RequireTcp();

    // "Start Debug": opens the debug output of the chosen connection, or closes it again.
    void OnStartDebug();
    // The UDP debug monitor (thread and window); the start does nothing when one runs.
    void StartUdpDebugThread();
    void StopUdpDebugThread();
    // The running monitor, or null.
    CUdpDebugMonitor* UdpDebugMonitor() const { return m_udpDebugMonitor.get(); }
    // The open RS232 output session, or null.
    CRs232OutputSession* Rs232Output() const { return m_rs232Output.get(); }

    IProfile& Profile() const { return m_profile; }
    IProgress& Progress() { return m_progress; }
    // The window's one link to the phone, which every phone command uses.
    CPhoneLink& Link() { return *m_link; }
    // The settings image of the window's phone, which the settings commands and the Phone
    // Settings dialog share.
    CSettingsImage& Settings() { return m_settings; }
    // "Start Udp Audio" and "Start Recv Packet", with the audio test's thread.
    CAudioTestTools& AudioTools() { return *m_audioTools; }

    // The phone's address as the address control holds it now.
    std::uint32_t PhoneAddress();
    // Puts address (host byte order) into the address control.
    void SetPhoneAddress(std::uint32_t address);
    // The settings as the last exchange with the controls took them.
    const ToolSettings& WindowSettings() const { return m_toolSettings; }
    // The count of packets "Start Recv Packet" has kept, in its label (the other controls
    // keep what the user is typing).
    void ShowPacketCount(int count);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Quit and closing the window.
    void OnCancel() override;

private:
    void OnAudioEnabling();
    void OnComEnabling();
    void ReadProfile();
    // The RS232 output session of Start Debug; false when the port does not open.
    bool OpenRs232Output();
    void CloseRs232Output();
    // "Stop Debug" and the seven controls off while the debug output is on; back when off.
    void SetDebugState(bool on);

    QComboBox* m_codecList = nullptr;
    CIpAddressCtrl* m_phoneAddress = nullptr;
    // The window's data: the settings, exchanged with their controls (DoDataExchange; the
    // codec list, the address and "Verify after write" when they are saved), and the label.
    ToolSettings m_toolSettings;
    QString m_packetCountText;

    IProfile& m_profile;
    CProgressDlg m_progress;
    std::unique_ptr<CPhoneLink> m_link;
    CSettingsImage m_settings;
    std::unique_ptr<CUdpDebugMonitor> m_udpDebugMonitor;
    // Goes after the link is closed: the link thread posts to it.
    std::unique_ptr<CRs232OutputSession> m_rs232Output;
    std::unique_ptr<CAudioTestTools> m_audioTools;
};

// The codec list of the audio test, in the order of "Audio"/"CodecType".
inline constexpr const char* kCodecNames[] = {
    "8k pass through", "ITU-T G.711 A Law",          "ITU-T G.711 MU Law", "ITU-T G.721 ADPCM",
    "GSM 6.10",        "ITU-T G.729 with Annex A&B", "ITU-T G.723.1",      "ILBC 30ms",
};
