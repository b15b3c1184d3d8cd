/*
 * Hands the settings dialogs to the registry as a template, a factory function and a title each.
 * No dialog is built while registering; a factory builds one later from the context it is given.
 * Two dialogs need factories of their own because they work on the settings image, and the phone
 * list is replaced by a subclass with fixed answers.
 */
#include "settings/dialogs/SettingsDialogs.h"

#include "gui/DialogRegistry.h"
#include "res/AdvancedDialogResource.h"
#include "res/DialPlanDialogResource.h"
#include "res/GatewayDialogResource.h"
#include "res/ListPhonesDialogResource.h"
#include "res/PhoneBookDialogResource.h"
#include "res/PhoneSettingsDialogResource.h"
#include "settings/SettingsImage.h"
#include "settings/dialogs/AdvancedDlg.h"
#include "settings/dialogs/DialPlanDlg.h"
#include "settings/dialogs/GatewayDlg.h"
#include "settings/dialogs/ListPhonesDlg.h"
#include "settings/dialogs/PhoneBookDlg.h"
#include "settings/dialogs/PhoneSettingsDlg.h"

#include <QTreeWidget>

namespace {

// Passes the settings object along with the profile, which the Gateway, Advanced and Dial Plan
// constructors do not take.
std::unique_ptr<CDialog> MakePhoneSettingsDialog(const DialogContext& context) {
    return std::make_unique<CPhoneSettingsDlg>(context.profile, context.settings, context.prompt,
                                               context.parent);
}

// The phone book gets the image alone and no profile, as its entries are kept there.
std::unique_ptr<CDialog> MakePhoneBookDialog(const DialogContext& context) {
    return std::make_unique<CPhoneBookDlg>(context.settings.m_image, context.prompt,
                                           context.parent);
}

// List Phones as the registry shows it (screenshots, the registry's and the translation
// tests): two phones' answers, the first selected, and no network, since the dialog itself
// would listen on the fixed answer ports and probe the local network.
class CListPhonesExampleDlg : public CListPhonesDlg {
public:
    using CListPhonesDlg::CListPhonesDlg;

protected:
    // Does not call the base version, which is what keeps the network out of it. The rows go
    // through AddAnswer, the inherited way to add one.
    void StartDiscovery() override {
        AddAnswer({"192.168.1.9", "02-5a-c3-00-00-09", "VA350 SIP 1.67", "dhcp", "sip", "8009",
                   "Yes", "No"});
        AddAnswer({"192.168.1.10", "02-5a-c3-00-00-0a", "VA350 H323 1.67", "static", "h323", "8010",
                   "No", "No"});
        // Selecting has to wait until the rows exist, because topLevelItem(0) is null in an empty
        // tree.
        auto* list = Item<QTreeWidget>(list_phones_ids::IDC_PHONE_LIST);
        list->setCurrentItem(list->topLevelItem(0));
    }
};

} // namespace

void RegisterSettingsDialogs(CDialogRegistry& registry) {
    registry.Add({&kPhoneSettingsDialogTemplate, MakePhoneSettingsDialog, "Phone Settings"});
    registry.Add({&kListPhonesDialogTemplate, MakeDialog<CListPhonesExampleDlg>, "List Phones"});
    registry.Add({&kPhoneBookDialogTemplate, MakePhoneBookDialog, "Phone Book"});
    registry.Add({&kGatewayDialogTemplate, MakeDialog<CGatewayDlg>, "Gateway Settings"});
    registry.Add({&kAdvancedDialogTemplate, MakeDialog<CAdvancedDlg>, "Advanced Settings"});
    registry.Add({&kDialPlanDialogTemplate, MakeDialog<CDialPlanDlg>, "Dial Plan Settings"});
}
