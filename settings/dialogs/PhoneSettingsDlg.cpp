#include "settings/dialogs/PhoneSettingsDlg.h"

#include "settings/dialogs/PhoneSettingsDialog.h"

#include "gui/DialogRegistry.h"
#include "gui/IpAddressCtrl.h"
#include "res/PhoneSettingsDialogResource.h"
#include "settings/SettingsImage.h"
#include "settings/dialogs/AdvancedDlg.h"
#include "settings/dialogs/DialPlanDlg.h"
#include "settings/dialogs/GatewayDlg.h"
#include "settings/dialogs/PhoneBookDlg.h"
#include "settings/dialogs/SettingsKeys.h"
#include "settings/dialogs/SettingsLists.h"
#include "settings/protocols/PasswordReveal.h"
#include "settings/protocols/ProtocolDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace phone_settings_ids;

namespace {

// Which fields the IP type enables: addresses (local, mask, router), DNS servers, PPP login.
struct IpTypeEnabling {
    bool addresses, dns, ppp;
};
// The cases are indexes into the IP type list, so they have to follow the order of its entries.
// Index 2, for example, leaves the addresses off but turns on DNS and the login.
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

int RunPhoneSettingsDialog(IProfile& profile, CSettingsImage& settings, IPrompt& prompt,
                           QWidget* parent) {
    CPhoneSettingsDlg dlg(profile, settings, prompt, parent);
    return dlg.DoModal();
}

CPhoneSettingsDlg::CPhoneSettingsDlg(IProfile& profile, CSettingsImage& settings, IPrompt& prompt,
                                     QWidget* parent)
    : CDialog(kPhoneSettingsDialogTemplate, prompt, parent), m_profile(profile),
      m_settings(settings) {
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
    EnableDlgItem(IDC_ATTRIBUTE, m_settings.m_image[kDeviceAttrOffset] != 0);
    EnableDlgItem(IDC_DIAL_PLAN, m_settings.m_protocolType != kProtocolMgcp);

    for (int id : kCodecLists)
        FillList(Item<QComboBox>(id), CodecEntries());
    const ListLanguage language =
        ListLanguageOf(GetDlgItemText(IDC_PHONE_BOOK), "Phone Book", "电话薄");
    FillList(Item<QComboBox>(IDC_IP_TYPE), IpTypeList(), language);
    FillList(Item<QComboBox>(IDC_UPGRADE_TYPE), UpgradeTypeList(), language);
    FillList(Item<QComboBox>(IDC_TIME_ZONE), TimeZoneList(), language);
    m_fields.Read(m_profile, *this);

    CDialog::OnInitDialog();
    ApplyIpTypeEnabling();
    ApplyVlanEnabling();
}

void CPhoneSettingsDlg::DoDataExchange(CDataExchange& dx) {
    m_fields.Exchange(dx);
}

void CPhoneSettingsDlg::OnOK() {
    if (!UpdateData(true))
        return;
    m_fields.Write(m_profile, *this);
    EndDialog(IDOK);
}

void CPhoneSettingsDlg::ApplyIpTypeEnabling() {
    // The index is read from the control because List rows never put their choice into m_values.
    const IpTypeEnabling enabling = EnablingOf(Item<QComboBox>(IDC_IP_TYPE)->currentIndex());
    for (int id : {IDC_LOCAL_IP, IDC_SUBNET_MASK, IDC_ROUTER_IP})
        EnableDlgItem(id, enabling.addresses);
    for (int id : {IDC_DNS_IP, IDC_DNS_IP2})
        EnableDlgItem(id, enabling.dns);
    for (int id : {IDC_PPP_ID, IDC_PPP_PIN})
        EnableDlgItem(id, enabling.ppp);
}

void CPhoneSettingsDlg::ApplyVlanEnabling() {
    // Only the enabling changes; the VLAN id keeps its value and is still checked and written by
    // OK.
    EnableDlgItem(IDC_VLAN_ID, IsDlgButtonChecked(IDC_VLAN_SUPPORT));
}

void CPhoneSettingsDlg::OnIpType() {
    // The result is ignored on purpose of order: the enabling follows the new choice even when
    // another entry is refused.
    UpdateData(true);
    ApplyIpTypeEnabling();
}

void CPhoneSettingsDlg::OnVlanSupport() {
    UpdateData(true);
    ApplyVlanEnabling();
}

void CPhoneSettingsDlg::OnProtocol() {
    RunProtocolDialog(m_settings.m_protocolType, {m_profile, Prompt(), this, m_settings});
    // Runs whatever way the protocol dialog was closed, as its result is not looked at.
    m_settings.StoreProtocolType();
}

void CPhoneSettingsDlg::OnDialPlan() {
    // The button is enabled or disabled only when the dialog opens, so the type is tested again at
    // the click.
    if (m_settings.m_protocolType == kProtocolMgcp)
        return;
    CDialPlanDlg dlg(m_profile, Prompt(), this);
    dlg.DoModal();
}

void CPhoneSettingsDlg::OnAttribute() {
    const std::uint8_t attribute = m_settings.m_image[kDeviceAttrOffset];
    // The gateway bit wins when both bits are set. A nonzero attribute with neither bit enables
    // the button but opens nothing.
    if (attribute & kDeviceIsGateway) {
        CGatewayDlg dlg(m_profile, Prompt(), this);
        dlg.DoModal();
    } else if (attribute & kDeviceHasSpeaker) {
        CAdvancedDlg dlg(m_profile, Prompt(), this);
        dlg.DoModal();
    }
}

void CPhoneSettingsDlg::OnPhoneBook() {
    CPhoneBookDlg dlg(m_settings.m_image, Prompt(), this);
    // The edited image is taken over only on OK; any other result leaves m_image as it was.
    if (dlg.DoModal() == IDOK)
        m_settings.m_image = dlg.Image();
}
