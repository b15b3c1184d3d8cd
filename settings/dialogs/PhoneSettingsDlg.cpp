#include "PhoneSettingsDlg.h"

#include "PhoneSettingsDialog.h"

#include "AdvancedDlg.h"
#include "DialPlanDlg.h"
#include "DialogRegistry.h"
#include "GatewayDlg.h"
#include "IpAddressCtrl.h"
#include "PasswordReveal.h"
#include "PhoneBookDlg.h"
#include "PhoneSettingsDialogResource.h"
#include "ProtocolDialogs.h"
#include "SettingsKeys.h"
#include "SettingsLists.h"
#include "SettingsRecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace phone_settings_ids;

namespace {

constexpr const char* kMacKeys[] = {"Mac1", "Mac2", "Mac3", "Mac4", "Mac5", "Mac6"};
constexpr const char* kMacDefaults[] = {"0x02", "0x5a", "0xc3", "0x00", "0x00", "0x00"};
constexpr const char* kCodecKeys[] = {"Codec1", "Codec2", "Codec3", "Codec4", "Codec5", "Codec6"};
constexpr int kCodecDefault = 5; // iLBC

constexpr std::uint32_t Ip(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

struct AddressKey {
    int id;
    const char* key;
    std::uint32_t fallback;
};
// "SntpIP" falls back to the builder's time server (looked up when read).
constexpr AddressKey kAddressKeys[] = {
    {IDC_LOCAL_IP, "LocalIP", Ip(192, 168, 1, 100)},
    {IDC_SUBNET_MASK, "SubnetMask", Ip(255, 255, 255, 0)},
    {IDC_ROUTER_IP, "RouterIP", Ip(192, 168, 1, 1)},
    {IDC_DNS_IP, "DnsIP", Ip(192, 168, 1, 1)},
    {IDC_DNS_IP2, "DnsIP2", 0},
    {IDC_SNTP_IP, "SntpIP", 0},
};

struct ListKey {
    int id;
    const char* key;
    int fallback;
};
constexpr ListKey kListKeys[] = {
    {IDC_IP_TYPE, "IPType", 0},
    {IDC_UPGRADE_TYPE, "UpgradeType", 0},
    {IDC_TIME_ZONE, "TimeZone", 20},
};

// Which fields the IP type enables: addresses (local, mask, router), DNS servers, PPP login.
struct IpTypeEnabling {
    bool addresses, dns, ppp;
};
IpTypeEnabling EnablingOf(int ipType) {
    switch (ipType) {
    case 0: // static
        return {true, true, false};
    case 1: // dhcp
        return {false, false, false};
    case 2: // pppoe
        return {false, true, true};
    default: // modem, or no selection
        return {false, false, true};
    }
}

} // namespace

int RunPhoneSettingsDialog(IProfile& profile, IPrompt& prompt, QWidget* parent) {
    CPhoneSettingsDlg dlg(profile, prompt, parent);
    return dlg.DoModal();
}

CPhoneSettingsDlg::CPhoneSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kPhoneSettingsDialogTemplate, prompt, parent), m_profile(profile) {
    AddPasswordReveal(Item<QLineEdit>(IDC_PASSWORD));
    AddPasswordReveal(Item<QLineEdit>(IDC_PPP_PIN));
    MapSelChange(IDC_IP_TYPE, [this] { OnIpType(); });
    MapClicked(IDC_VLAN_SUPPORT, [this] { OnVlanSupport(); });
    MapClicked(IDC_PROTOCOL, [this] { OnProtocol(); });
    MapClicked(IDC_DIAL_PLAN, [this] { OnDialPlan(); });
    MapClicked(IDC_ATTRIBUTE, [this] { OnAttribute(); });
    MapClicked(IDC_PHONE_BOOK, [this] { OnPhoneBook(); });
}

void CPhoneSettingsDlg::OnInitDialog() {
    EnableDlgItem(IDC_ATTRIBUTE, SettingsImage[kDeviceAttrOffset] != 0);
    EnableDlgItem(IDC_DIAL_PLAN, ProtocolType != kProtocolMgcp);

    for (int id : kCodecLists)
        FillList(Item<QComboBox>(id), CodecEntries());
    const ListLanguage language =
        ListLanguageOf(GetDlgItemText(IDC_PHONE_BOOK), "Phone Book", "电话薄");
    FillList(Item<QComboBox>(IDC_IP_TYPE), IpTypeList(), language);
    FillList(Item<QComboBox>(IDC_UPGRADE_TYPE), UpgradeTypeList(), language);
    FillList(Item<QComboBox>(IDC_TIME_ZONE), TimeZoneList(), language);

    Item<QSlider>(IDC_HANDSET_INPUT)->setRange(0, 15);
    Item<QSlider>(IDC_HANDSET_OUTPUT)->setRange(0, 31);
    ReadProfile();

    CDialog::OnInitDialog();
    ApplyIpTypeEnabling();
    ApplyVlanEnabling();
}

void CPhoneSettingsDlg::ReadProfile() {
    const SettingsKeys keys(m_profile);
    for (size_t i = 0; i < m_strMac.size(); ++i)
        m_strMac[i] = keys.Text(kMacKeys[i], kMacDefaults[i]);
    for (const AddressKey& address : kAddressKeys) {
        const std::uint32_t fallback = address.id == IDC_SNTP_IP
                                           ? static_cast<std::uint32_t>(BuilderDefault("SntpIP"))
                                           : address.fallback;
        Item<CIpAddressCtrl>(address.id)->SetAddress(keys.Address(address.key, fallback));
    }
    for (const ListKey& list : kListKeys) {
        auto* combo = Item<QComboBox>(list.id);
        const int index = keys.Number(list.key, list.fallback);
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
    m_bDaylight = keys.Number("UseDaylight", 0);
    m_bHighRate = keys.Number("UseHighRate", 1);
    m_bVAD = keys.Number("UseVAD", 1);
    m_bAGC = keys.Number("UseAGC", 0);
    m_bAEC = keys.Number("UseAEC", 1);
    m_bVlanEnable = keys.Number("VlanEnable", 0);
    m_nVlanID = keys.Number("VlanID", 60);
    m_nMicVol = keys.Number("MicVol", 10);
    m_nSpkVol = keys.Number("SpkVol", 20);
    m_nJitterSize = keys.Number("JitterSize", 0);
    for (size_t i = 0; i < m_nCodec.size(); ++i)
        m_nCodec[i] = keys.Number(kCodecKeys[i], kCodecDefault);
    m_nIlbcPayload = keys.Number("IlbcPayload", 0);
    m_nG7231Frames = keys.Number("G7231Frames", 1);
    m_strPassword = keys.Text("Password", ShippedText("Password"));
    m_strUpgradeAddr = keys.Text("UpgradeAddr", "");
    m_strPPPoEID = keys.Text("PPPoEID", "");
    m_strPPPoEPin = keys.Text("PPPoEPin", "");
    m_nSubVersion = keys.Number("SubVersion", 10);
}

void CPhoneSettingsDlg::DoDataExchange(CDataExchange& dx) {
    for (size_t i = 0; i < m_strMac.size(); ++i) {
        DDX_Text(dx, kMacEdits[i], m_strMac[i]);
        DDV_MaxChars(dx, m_strMac[i], 4);
    }
    DDX_Slider(dx, IDC_HANDSET_INPUT, m_nMicVol);
    DDX_Slider(dx, IDC_HANDSET_OUTPUT, m_nSpkVol);
    DDX_Text(dx, IDC_AUDIO_FRAMES, m_nG7231Frames);
    DDV_MinMaxInt(dx, m_nG7231Frames, 0, 8);
    DDX_Text(dx, IDC_PASSWORD, m_strPassword);
    DDV_MaxChars(dx, m_strPassword, 16);
    DDX_Text(dx, IDC_PPP_ID, m_strPPPoEID);
    DDV_MaxChars(dx, m_strPPPoEID, 40);
    DDX_Text(dx, IDC_PPP_PIN, m_strPPPoEPin);
    DDV_MaxChars(dx, m_strPPPoEPin, 24);
    DDX_Text(dx, IDC_UPGRADE_ADDR, m_strUpgradeAddr);
    DDV_MaxChars(dx, m_strUpgradeAddr, 32);
    DDX_Check(dx, IDC_HIGH_RATE, m_bHighRate);
    DDX_Check(dx, IDC_VAD, m_bVAD);
    DDX_Check(dx, IDC_AGC, m_bAGC);
    DDX_Check(dx, IDC_AEC, m_bAEC);
    DDX_Check(dx, IDC_DAYLIGHT, m_bDaylight);
    DDX_Text(dx, IDC_JITTER_SIZE, m_nJitterSize);
    DDV_MinMaxInt(dx, m_nJitterSize, 0, 33);
    for (size_t i = 0; i < m_nCodec.size(); ++i)
        DDX_CBIndex(dx, kCodecLists[i], m_nCodec[i]);
    DDX_Text(dx, IDC_ILBC_PAYLOAD, m_nIlbcPayload);
    DDV_MinMaxInt(dx, m_nIlbcPayload, 0, 255);
    DDX_Check(dx, IDC_VLAN_SUPPORT, m_bVlanEnable);
    DDX_Text(dx, IDC_VLAN_ID, m_nVlanID);
    DDV_MinMaxInt(dx, m_nVlanID, 0, 4095);
}

void CPhoneSettingsDlg::OnOK() {
    if (!UpdateData(true))
        return;
    WriteProfile();
    EndDialog(IDOK);
}

void CPhoneSettingsDlg::WriteProfile() {
    SettingsKeys keys(m_profile);
    for (size_t i = 0; i < m_strMac.size(); ++i)
        keys.SetText(kMacKeys[i], m_strMac[i]);
    const auto address = [this](int id) {
        std::uint32_t value = 0;
        Item<CIpAddressCtrl>(id)->GetAddress(value);
        return value;
    };
    const auto selection = [this](int id) { return Item<QComboBox>(id)->currentIndex(); };
    keys.SetAddress("LocalIP", address(IDC_LOCAL_IP));
    keys.SetAddress("SubnetMask", address(IDC_SUBNET_MASK));
    keys.SetAddress("RouterIP", address(IDC_ROUTER_IP));
    keys.SetNumber("IPType", selection(IDC_IP_TYPE));
    keys.SetNumber("VlanEnable", m_bVlanEnable);
    keys.SetNumber("VlanID", m_nVlanID);
    keys.SetNumber("MicVol", m_nMicVol);
    keys.SetNumber("SpkVol", m_nSpkVol);
    keys.SetAddress("DnsIP", address(IDC_DNS_IP));
    keys.SetNumber("G7231Frames", m_nG7231Frames);
    keys.SetAddress("DnsIP2", address(IDC_DNS_IP2));
    keys.SetText("Password", m_strPassword);
    keys.SetText("PPPoEID", m_strPPPoEID);
    keys.SetText("PPPoEPin", m_strPPPoEPin);
    keys.SetNumber("UpgradeType", selection(IDC_UPGRADE_TYPE));
    for (size_t i = 0; i < m_nCodec.size(); ++i)
        keys.SetNumber(kCodecKeys[i], m_nCodec[i]);
    keys.SetNumber("IlbcPayload", m_nIlbcPayload);
    keys.SetNumber("UseHighRate", m_bHighRate);
    keys.SetNumber("UseVAD", m_bVAD);
    keys.SetNumber("UseAGC", m_bAGC);
    keys.SetNumber("UseAEC", m_bAEC);
    keys.SetNumber("JitterSize", m_nJitterSize);
    keys.SetNumber("TimeZone", selection(IDC_TIME_ZONE));
    keys.SetNumber("UseDaylight", m_bDaylight);
    keys.SetAddress("SntpIP", address(IDC_SNTP_IP));
    keys.SetText("UpgradeAddr", m_strUpgradeAddr);
    keys.SetNumber("SubVersion", m_nSubVersion);
}

void CPhoneSettingsDlg::ApplyIpTypeEnabling() {
    const IpTypeEnabling enabling = EnablingOf(Item<QComboBox>(IDC_IP_TYPE)->currentIndex());
    for (int id : {IDC_LOCAL_IP, IDC_SUBNET_MASK, IDC_ROUTER_IP})
        EnableDlgItem(id, enabling.addresses);
    for (int id : {IDC_DNS_IP, IDC_DNS_IP2})
        EnableDlgItem(id, enabling.dns);
    for (int id : {IDC_PPP_ID, IDC_PPP_PIN})
        EnableDlgItem(id, enabling.ppp);
}

void CPhoneSettingsDlg::ApplyVlanEnabling() {
    EnableDlgItem(IDC_VLAN_ID, IsDlgButtonChecked(IDC_VLAN_SUPPORT));
}

void CPhoneSettingsDlg::OnIpType() {
    UpdateData(true);
    ApplyIpTypeEnabling();
}

void CPhoneSettingsDlg::OnVlanSupport() {
    UpdateData(true);
    ApplyVlanEnabling();
}

void CPhoneSettingsDlg::OnProtocol() {
    RunProtocolDialog(ProtocolType, {m_profile, Prompt(), this, SettingsImage});
    SettingsImage[kProtocolOffset] = ProtocolType;
}

void CPhoneSettingsDlg::OnDialPlan() {
    if (ProtocolType == kProtocolMgcp)
        return;
    CDialPlanDlg dlg(m_profile, Prompt(), this);
    dlg.DoModal();
}

void CPhoneSettingsDlg::OnAttribute() {
    const std::uint8_t attribute = SettingsImage[kDeviceAttrOffset];
    if (attribute & kDeviceIsGateway) {
        CGatewayDlg dlg(m_profile, Prompt(), this);
        dlg.DoModal();
    } else if (attribute & kDeviceHasSpeaker) {
        CAdvancedDlg dlg(m_profile, Prompt(), this);
        dlg.DoModal();
    }
}

void CPhoneSettingsDlg::OnPhoneBook() {
    CPhoneBookDlg dlg(SettingsImage, Prompt(), this);
    if (dlg.DoModal() == IDOK)
        SettingsImage = dlg.Image();
}
