#include "app/ToolDlg.h"

#include "app/AudioTestTools.h"
#include "app/ToolCommands.h"
#include "audio/CodecTypes.h"
#include "debug/windows/Rs232OutputWnd.h"
#include "debug/windows/UdpDebugMonitor.h"
#include "gui/DataExchange.h"
#include "gui/IpAddressCtrl.h"
#include "link/PhoneLink.h"
#include "platform/Profile.h"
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

// Members are built in the order the class declares them, so m_progress already exists when the
// link is handed a reference to it.
CToolDlg::CToolDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kToolDialogTemplate, prompt, parent), m_profile(profile), m_progress(prompt, this),
      m_link(std::make_unique<CPhoneLink>(profile, prompt, m_progress)),
      m_audioTools(std::make_unique<CAudioTestTools>(*this)) {
    setWindowIcon(LoadIcon(IDR_MAINFRAME));
    m_codecList = Item<QComboBox>(IDC_CODEC);
    m_phoneAddress = Item<CIpAddressCtrl>(IDC_PHONE_ADDRESS);

    // The function pointer is copied into the handler, so a press does not depend on the table
    // entry. An entry with a null function gets no handler at all.
    for (const ToolCommandBinding& binding : ToolCommandBindings()) {
        if (ToolCommand run = binding.run)
            MapClicked(binding.buttonId, [this, run] { run(*this); });
    }
    MapSelChange(IDC_CODEC, [this] { OnAudioEnabling(); });
    MapClicked(IDC_NO_ACM, [this] { OnAudioEnabling(); });
    MapClicked(IDC_RS232, [this] { OnComEnabling(); });
    MapClicked(IDC_TCPIP, [this] { OnComEnabling(); });
}

// Closing the RS232 output here sets the order: left to the member destructors, m_pRs232Output
// would go before m_link, because it is declared later, while the link could still post to it.
CToolDlg::~CToolDlg() {
    StopUdpDebugThread();
    CloseRs232Output();
}

void CToolDlg::ReadProfile() {
    // A value the controls cannot hold (a radio group has no 17th button) would be saved
    // back as no choice at all; it starts as the default instead.
    m_toolSettings = ReadToolSettings(m_profile);
    // The box is for one debug session: it always starts unchecked.
    m_toolSettings.debugIpOnly = false;
    m_phoneAddress->SetAddress(m_toolSettings.phoneAddress);
    CheckDlgButton(IDC_VERIFY_AFTER_WRITE, m_toolSettings.verifyAfterWrite);
}

void CToolDlg::OnInitDialog() {
    ReadProfile();
    m_codecList->clear();
    for (const char* name : kCodecNames)
        m_codecList->addItem(QString::fromUtf8(name));
    m_codecList->setCurrentIndex(m_toolSettings.codecType);
    m_packetCountText = QStringLiteral("0");
    UpdateData(false);
    OnAudioEnabling();
    OnComEnabling();
}

void CToolDlg::DoDataExchange(CDataExchange& dx) {
    ToolSettings& settings = m_toolSettings;
    DDX_Radio(dx, IDC_COM1, settings.comPort);
    DDX_Check(dx, IDC_SAVE_FILE, settings.saveIncoming);
    DDX_Check(dx, IDC_REALTIME, settings.realtimeDecode);
    DDX_Check(dx, IDC_NO_ACM, settings.noAcm);
    DDX_Check(dx, IDC_REALTIME_OUT, settings.realtimeEncode);
    DDX_Radio(dx, kPageRadios[0], settings.flashPage);
    DDX_Radio(dx, kFlashTypeRadios[0], settings.flashType);
    DDX_Radio(dx, IDC_RS232, settings.connection);
    DDX_Check(dx, IDC_USE_HIGH_RATE, settings.useHighRate);
    DDX_Check(dx, IDC_USE_VAD, settings.useVad);
    DDX_Check(dx, IDC_DEBUG_IP_ONLY, settings.debugIpOnly);
    DDX_Text(dx, IDC_PACKET_COUNT, m_packetCountText);
    // After the settings the commands use, so that a refused length leaves them
    // transferred; the packet offset comes last, as in the window's fields, so that a text
    // that is no number there does not hold back the save length.
    DDX_Text(dx, IDC_SAVE_LENGTH, settings.saveLength);
    DDV_MinMaxInt(dx, settings.saveLength, 0, kMaxSaveLength);
    DDX_Text(dx, IDC_PACKET_OFFSET, settings.packetOffset);
}

void CToolDlg::SaveControls() {
    // A refused save length (or packet offset) keeps its old value, which the control then
    // shows, since that is the value the command uses; the rest goes on.
    if (!UpdateData(true)) {
        SetDlgItemText(IDC_SAVE_LENGTH, QString::number(m_toolSettings.saveLength));
        SetDlgItemText(IDC_PACKET_OFFSET, QString::number(m_toolSettings.packetOffset));
    }
    m_phoneAddress->GetAddress(m_toolSettings.phoneAddress);
    m_toolSettings.codecType = m_codecList->currentIndex();
    m_toolSettings.verifyAfterWrite = IsDlgButtonChecked(IDC_VERIFY_AFTER_WRITE);
    WriteToolSettings(m_profile, m_toolSettings);
}

std::uint32_t CToolDlg::PhoneAddress() {
    m_phoneAddress->GetAddress(m_toolSettings.phoneAddress);
    return m_toolSettings.phoneAddress;
}

void CToolDlg::SetPhoneAddress(std::uint32_t address) {
    m_toolSettings.phoneAddress = address;
    m_phoneAddress->SetAddress(address);
}

void CToolDlg::ShowPacketCount(int count) {
    m_packetCountText = QString::number(count);
    SetDlgItemText(IDC_PACKET_COUNT, m_packetCountText);
}

bool CToolDlg::RequireTcp() {
    m_link->UseSettings(m_toolSettings);
    return m_link->RequireTcp();
}

void CToolDlg::OnAudioEnabling() {
    UpdateData(true);
    ToolSettings& settings = m_toolSettings;
    settings.codecType = m_codecList->currentIndex();
    const bool vadCodec = settings.codecType == kCodecG729 || settings.codecType == kCodecG7231;
    EnableDlgItem(IDC_USE_VAD, vadCodec && settings.noAcm);
    EnableDlgItem(IDC_USE_HIGH_RATE, settings.codecType == kCodecG7231 && settings.noAcm);
    settings.saveLength = SaveLengthOfCodec(settings.codecType, settings.saveLength);
    UpdateData(false);
}

void CToolDlg::OnComEnabling() {
    UpdateData(true);
    EnableDlgItem(IDC_COM1, m_toolSettings.Serial());
    EnableDlgItem(IDC_COM2, m_toolSettings.Serial());
}

void CToolDlg::OnStartDebug() {
    SaveControls();
    bool on = false;
    if (m_toolSettings.Serial()) {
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
    m_rs232Output = std::make_unique<CRs232OutputSession>(LogLimitFromProfile(m_profile));
    m_link->SetSerialOutput(&m_rs232Output->Target());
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
    m_rs232Output.reset();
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
