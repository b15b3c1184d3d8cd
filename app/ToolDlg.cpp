#include "app/ToolDlg.h"

#include "app/AudioTestTools.h"
#include "app/ToolCommands.h"
#include "audio/CodecTypes.h"
#include "debug/windows/Rs232OutputWnd.h"
#include "debug/windows/UdpDebugMonitor.h"
#include "gui/DataExchange.h"
#include "gui/IpAddressCtrl.h"
#include "link/PhoneLink.h"
#include "link/commands/Verify.h"
#include "platform/Profile.h"
#include "platform/ProfileValues.h"
#include "res/Icons.h"
#include "res/StringTable.h"
#include "res/ToolDialogResource.h"

#include <QComboBox>

using namespace tool_ids;

namespace {

// Off while the debug output is on, so that the connection cannot change under it.
constexpr int kDebugLockedControls[] = {IDC_UPDATE_PFLASH, IDC_LOAD_SDRAM, IDC_SAVE_SDRAM,
                                        IDC_RS232,         IDC_TCPIP,      IDC_START_UDP_AUDIO,
                                        IDC_PHONE_SETTINGS};

} // namespace

CToolDlg::CToolDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kToolDialogTemplate, prompt, parent), m_profile(profile), m_progress(prompt, this),
      m_link(std::make_unique<CPhoneLink>(profile, prompt, m_progress)),
      m_audioTools(std::make_unique<CAudioTestTools>(*this)) {
    setWindowIcon(LoadIcon(IDR_MAINFRAME));
    m_codecList = Item<QComboBox>(IDC_CODEC);
    m_phoneAddress = Item<CIpAddressCtrl>(IDC_PHONE_ADDRESS);

    for (const ToolCommandBinding& binding : ToolCommandBindings()) {
        if (ToolCommand run = binding.run)
            MapClicked(binding.buttonId, [this, run] { run(*this); });
    }
    MapSelChange(IDC_CODEC, [this] { OnAudioEnabling(); });
    MapClicked(IDC_NO_ACM, [this] { OnAudioEnabling(); });
    MapClicked(IDC_RS232, [this] { OnComEnabling(); });
    MapClicked(IDC_TCPIP, [this] { OnComEnabling(); });
}

CToolDlg::~CToolDlg() {
    StopUdpDebugThread();
    CloseRs232Output();
}

void CToolDlg::ReadProfile() {
    // A value the controls cannot hold (a radio group has no 17th button) would be saved
    // back as no choice at all; it starts as the default instead.
    m_nPage = GetCheckedProfileInt(m_profile, kFlashPageKey);
    m_nFlashType = GetCheckedProfileInt(m_profile, kFlashTypeKey);
    m_strComPort = m_profile.GetProfileString("Rs232", "Port", "COM1");
    m_nComPort = m_strComPort == "COM1" ? 0 : 1;
    m_nCommType = GetCheckedProfileInt(m_profile, kConnectionKey);
    m_dwPeerAddress = GetPhoneAddress(m_profile);
    m_phoneAddress->SetAddress(m_dwPeerAddress);
    m_bRealtime = m_profile.GetProfileInt("UdpAudio", "Realtime", 1);
    m_bSaveFile = m_profile.GetProfileInt("UdpAudio", "SaveFile", 0);
    m_bRealtimeOut = m_profile.GetProfileInt("UdpAudio", "RealtimeOut", 1);
    m_bNoAcm = m_profile.GetProfileInt("UdpAudio", "NoAcm", 1);
    m_bUseVad = m_profile.GetProfileInt("UdpAudio", "UseVAD", 1);
    m_bUseHighRate = m_profile.GetProfileInt("UdpAudio", "UseHighRate", 1);
    m_nSaveLength = GetCheckedProfileInt(m_profile, kSaveLengthKey);
    CheckDlgButton(IDC_VERIFY_AFTER_WRITE, GetCheckedProfileInt(m_profile, kVerifyAfterWriteKey));
}

void CToolDlg::OnInitDialog() {
    ReadProfile();
    m_codecList->clear();
    for (const char* name : kCodecNames)
        m_codecList->addItem(QString::fromUtf8(name));
    m_codecList->setCurrentIndex(GetCheckedProfileInt(m_profile, kCodecTypeKey));
    m_strPacketCount = QStringLiteral("0");
    m_nPacketOffset = m_profile.GetProfileInt("SavePacket", "Offset", 0);
    UpdateData(false);
    OnAudioEnabling();
    OnComEnabling();
}

void CToolDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, IDC_COM1, m_nComPort);
    DDX_Check(dx, IDC_SAVE_FILE, m_bSaveFile);
    DDX_Check(dx, IDC_REALTIME, m_bRealtime);
    DDX_Check(dx, IDC_NO_ACM, m_bNoAcm);
    DDX_Check(dx, IDC_REALTIME_OUT, m_bRealtimeOut);
    DDX_Radio(dx, kPageRadios[0], m_nPage);
    DDX_Radio(dx, kFlashTypeRadios[0], m_nFlashType);
    DDX_Radio(dx, IDC_RS232, m_nCommType);
    DDX_Check(dx, IDC_USE_HIGH_RATE, m_bUseHighRate);
    DDX_Check(dx, IDC_USE_VAD, m_bUseVad);
    DDX_Check(dx, IDC_DEBUG_IP_ONLY, m_bDebugIpOnly);
    DDX_Text(dx, IDC_PACKET_COUNT, m_strPacketCount);
    // After the settings the commands use, so that a refused length leaves them
    // transferred; the packet offset comes last, as in the window's fields, so that a text
    // that is no number there does not hold back the save length.
    DDX_Text(dx, IDC_SAVE_LENGTH, m_nSaveLength);
    DDV_MinMaxInt(dx, m_nSaveLength, 0, kMaxSaveLength);
    DDX_Text(dx, IDC_PACKET_OFFSET, m_nPacketOffset);
}

void CToolDlg::SaveControls() {
    // A refused save length (or packet offset) keeps its old value, which the control then
    // shows, since that is the value the command uses; the rest goes on.
    if (!UpdateData(true)) {
        SetDlgItemText(IDC_SAVE_LENGTH, QString::number(m_nSaveLength));
        SetDlgItemText(IDC_PACKET_OFFSET, QString::number(m_nPacketOffset));
    }

    m_profile.WriteProfileInt("Comm", "Type", m_nCommType);
    m_strComPort = m_nComPort == 1 ? "COM2" : "COM1";
    m_profile.WriteProfileString("Rs232", "Port", m_strComPort);

    m_profile.WriteProfileInt("UdpAudio", "Realtime", m_bRealtime);
    m_profile.WriteProfileInt("UdpAudio", "SaveFile", m_bSaveFile);
    m_profile.WriteProfileInt("UdpAudio", "RealtimeOut", m_bRealtimeOut);
    m_profile.WriteProfileInt("UdpAudio", "NoAcm", m_bNoAcm);
    m_profile.WriteProfileInt("UdpAudio", "UseVAD", m_bUseVad);
    m_profile.WriteProfileInt("UdpAudio", "UseHighRate", m_bUseHighRate);

    m_phoneAddress->GetAddress(m_dwPeerAddress);
    m_profile.WriteProfileInt("Peer", "IPAddress", static_cast<int>(m_dwPeerAddress));

    m_nCodecType = m_codecList->currentIndex();
    m_profile.WriteProfileInt("Audio", "CodecType", m_nCodecType);
    m_profile.WriteProfileInt("PFlash", "Page", m_nPage);
    m_profile.WriteProfileInt("PFlash", "Type", m_nFlashType);
    m_profile.WriteProfileInt("Sdram", "SaveLength", m_nSaveLength);
    m_profile.WriteProfileInt("UdpDebug", "IPOnly", m_bDebugIpOnly);
    m_profile.WriteProfileInt(kVerifyAfterWriteKey.section, kVerifyAfterWriteKey.key,
                              IsDlgButtonChecked(IDC_VERIFY_AFTER_WRITE));
}

std::uint32_t CToolDlg::PhoneAddress() {
    m_phoneAddress->GetAddress(m_dwPeerAddress);
    return m_dwPeerAddress;
}

void CToolDlg::SetPhoneAddress(std::uint32_t address) {
    m_dwPeerAddress = address;
    m_phoneAddress->SetAddress(address);
}

void CToolDlg::ShowPacketCount(int count) {
    m_strPacketCount = QString::number(count);
    SetDlgItemText(IDC_PACKET_COUNT, m_strPacketCount);
}

bool CToolDlg::RequireTcp() {
    LinkSettings settings = m_link->Settings();
    settings.connection = m_nCommType;
    m_link->UseSettings(settings);
    return m_link->RequireTcp();
}

void CToolDlg::OnAudioEnabling() {
    UpdateData(true);
    m_nCodecType = m_codecList->currentIndex();
    const bool vadCodec = m_nCodecType == kCodecG729 || m_nCodecType == kCodecG7231;
    EnableDlgItem(IDC_USE_VAD, vadCodec && m_bNoAcm);
    EnableDlgItem(IDC_USE_HIGH_RATE, m_nCodecType == kCodecG7231 && m_bNoAcm);
    m_nSaveLength = SaveLengthOfCodec(m_nCodecType, m_nSaveLength);
    UpdateData(false);
}

void CToolDlg::OnComEnabling() {
    UpdateData(true);
    EnableDlgItem(IDC_COM1, m_nCommType == 0);
    EnableDlgItem(IDC_COM2, m_nCommType == 0);
}

void CToolDlg::OnStartDebug() {
    SaveControls();
    bool on = false;
    if (m_nCommType == 0) {
        if (m_link->IsSerialLinkOpen()) {
            CloseRs232Output();
        } else if (OpenRs232Output()) {
            on = true;
        } else {
            return; // the link said why; the button stays as it is
        }
    } else if (m_udpDebugMonitor) {
        StopUdpDebugThread();
    } else {
        StartUdpDebugThread();
        on = true;
    }
    SetDebugState(on);
}

void CToolDlg::StartUdpDebugThread() {
    if (!m_udpDebugMonitor)
        m_udpDebugMonitor = std::make_unique<CUdpDebugMonitor>(m_profile, Prompt());
}

void CToolDlg::StopUdpDebugThread() {
    m_udpDebugMonitor.reset();
}

bool CToolDlg::OpenRs232Output() {
    m_link->LoadSettings();
    m_pRs232Output = std::make_unique<CRs232OutputSession>(LogLimitFromProfile(m_profile));
    m_link->SetSerialOutput(&m_pRs232Output->Target());
    if (!m_link->OpenSerialLink()) {
        CloseRs232Output();
        return false;
    }
    m_link->ShowSerialOutput();
    return true;
}

void CToolDlg::CloseRs232Output() {
    m_link->CloseSerialLink();
    m_link->SetSerialOutput(nullptr);
    m_pRs232Output.reset();
}

void CToolDlg::SetDebugState(bool on) {
    SetDlgItemText(IDC_START_DEBUG, LoadString(on ? IDS_STOP_DEBUG : IDS_START_DEBUG));
    for (int id : kDebugLockedControls)
        EnableDlgItem(id, !on);
}

void CToolDlg::OnCancel() {
    if (m_audioTools->UdpAudioRunning())
        m_audioTools->OnStartUdpAudio();
    if (m_udpDebugMonitor)
        OnStartDebug();
    if (m_link->IsSerialLinkOpen())
        OnStartDebug();
    EndDialog(IDCANCEL);
}
