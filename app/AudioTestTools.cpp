#include "app/AudioTestTools.h"

#include "app/ToolDlg.h"
#include "audio/UdpAudioWnd.h"
#include "gui/IpAddressCtrl.h"
#include "platform/Profile.h"
#include "platform/ToolSettings.h"
#include "platform/Trace.h"
#include "res/StringTable.h"
#include "res/ToolDialogResource.h"

#include <QPushButton>

using namespace tool_ids;

CAudioTestTools::CAudioTestTools(CToolDlg& window) : m_window(window), m_bridge(*this) {}

// Both workers end here, in the destructor's body, while the bridge they post to still exists.
CAudioTestTools::~CAudioTestTools() {
    StopUdpAudioThread();
    m_packetRecorder.Stop();
}

void CAudioTestTools::SetButtonText(int buttonId, int stringId) {
    m_window.SetDlgItemText(buttonId, LoadString(stringId));
}

void CAudioTestTools::OnStartUdpAudio() {
    if (m_udpAudioThread) {
        StopUdpAudioThread();
        SetButtonText(IDC_START_UDP_AUDIO, IDS_START_UDP_AUDIO);
        m_window.EnableDlgItem(IDC_CODEC, true);
        m_window.EnableDlgItem(IDC_PHONE_ADDRESS, true);
        return;
    }
    m_window.SaveControls();
    if (m_window.WindowSettings().saveIncoming &&
        !ChooseUdpAudioSaveFile(m_window.Profile(), m_window.Prompt()))
        return;
    StartUdpAudioThread();
    SetButtonText(IDC_START_UDP_AUDIO, IDS_STOP_UDP_AUDIO);
    m_window.EnableDlgItem(IDC_CODEC, false);
    m_window.EnableDlgItem(IDC_PHONE_ADDRESS, false);
}

bool CAudioTestTools::StartUdpAudioThread() {
    if (m_udpAudioThread)
        return true;
    // The options are taken here, on the window's thread, which alone uses the profile.
    m_udpAudioThread = std::make_unique<CUdpAudioThread>(ReadUdpAudioOptions(m_window.Profile()),
                                                         m_udpAudioExitEvent, &m_bridge);
    m_udpAudioThread->Start();
    if (!m_reportWnd)
        m_reportWnd = std::make_unique<CUdpAudioReportWnd>();
    m_reportWnd->Follow(&m_udpAudioThread->Live());
    m_reportWnd->show();
    return true;
}

void CAudioTestTools::StopUdpAudioThread() {
    if (!m_udpAudioThread)
        return;
    m_udpAudioThread->Stop();
    if (m_reportWnd)
        m_reportWnd->ShowFinal(m_udpAudioThread->Report());
    m_udpAudioThread.reset();
}

void CAudioTestTools::OnStartRecvPacket() {
    if (m_packetRecorder.Receiving()) {
        if (!m_packetRecorder.Stop())
            m_window.Prompt().MessageBox(kCanNotWriteDstFile);
        SetButtonText(IDC_START_RECV_PACKET, IDS_START_RECV_PACKET);
        m_window.UpdateData(false);
        return;
    }
    // The packet offset, among the rest, is checked before the file is asked for: a refused
    // entry starts nothing.
    if (!m_window.UpdateData(true))
        return;
    IProfile& profile = m_window.Profile();
    const std::optional<std::string> path = ChooseRecvPacketFile(profile, m_window.Prompt());
    if (!path)
        return;
    const std::uint32_t phone = m_window.PhoneAddress();
    const int offset = m_window.WindowSettings().packetOffset;
    if (!m_packetRecorder.Start(*path, offset, phone, RecvPacketPortFromProfile(profile),
                                ComputerAddresses(profile), &m_bridge)) {
        m_window.Prompt().MessageBox(kCanNotOpenDstFile);
        return;
    }
    WritePacketRecording(profile, phone, offset);
    SetButtonText(IDC_START_RECV_PACKET, IDS_STOP_RECV_PACKET);
    TraceLine("%s\n", StringResource(IDS_STOP_RECV_PACKET));
    m_window.ShowPacketCount(0);
}

void CAudioTestTools::OnMessage(ThreadMessage& message) {
    if (message.message == WM_UDP_AUDIO_NOTICE) {
        m_window.Prompt().MessageBox(std::string(message.data.begin(), message.data.end()));
        return;
    }
    if (message.message == WM_UDP_DATA && m_packetRecorder.OnUdpData(message)) {
        // The label alone: what the user is typing into the other controls stays.
        m_window.ShowPacketCount(m_packetRecorder.PacketCount());
    }
}
