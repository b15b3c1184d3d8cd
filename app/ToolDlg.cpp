#include "app/ToolDlg.h"

#include "app/ToolCommands.h"
#include "gui/DataExchange.h"
#include "gui/IpAddressCtrl.h"
#include "link/PhoneLink.h"
#include "platform/Profile.h"
#include "platform/ProfileValues.h"
#include "res/Icons.h"
#include "res/ToolDialogResource.h"

#include <QComboBox>

using namespace tool_ids;

namespace {

constexpr int kG729 = 5;
constexpr int kG7231 = 6;
constexpr int kG729SaveLength = 519092;
constexpr int kG7231SaveLength = 558816;

} // namespace

CToolDlg::CToolDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kToolDialogTemplate, prompt, parent), m_profile(profile), m_progress(prompt, this),
      m_link(std::make_unique<CPhoneLink>(profile, prompt, m_progress)) {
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

CToolDlg::~CToolDlg() = default;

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
    UpdateData(true); // a refused save length keeps its old value; the rest goes on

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
}

bool CToolDlg::RequireTcp() {
    m_link->m_connection = m_nCommType;
    return m_link->RequireTcp();
}

void CToolDlg::OnAudioEnabling() {
    UpdateData(true);
    m_nCodecType = m_codecList->currentIndex();
    const bool vadCodec = m_nCodecType == kG729 || m_nCodecType == kG7231;
    EnableDlgItem(IDC_USE_VAD, vadCodec && m_bNoAcm);
    EnableDlgItem(IDC_USE_HIGH_RATE, m_nCodecType == kG7231 && m_bNoAcm);
    if (m_nCodecType == kG7231)
        m_nSaveLength = kG7231SaveLength;
    else if (m_nCodecType == kG729)
        m_nSaveLength = kG729SaveLength;
    UpdateData(false);
}

void CToolDlg::OnComEnabling() {
    UpdateData(true);
    EnableDlgItem(IDC_COM1, m_nCommType == 0);
    EnableDlgItem(IDC_COM2, m_nCommType == 0);
}

void CToolDlg::OnCancel() {
    // Running worker threads are stopped here once the debug and audio commands exist.
    EndDialog(IDCANCEL);
}
