#include "SettingsDialogs.h"

#include "AdvancedDialogResource.h"
#include "AdvancedDlg.h"
#include "DialPlanDialogResource.h"
#include "DialPlanDlg.h"
#include "DialogRegistry.h"
#include "GatewayDialogResource.h"
#include "GatewayDlg.h"
#include "PhoneBookDialogResource.h"
#include "PhoneBookDlg.h"
#include "PhoneSettingsDialogResource.h"
#include "PhoneSettingsDlg.h"

namespace {

std::unique_ptr<CDialog> MakePhoneBookDialog(const DialogContext& context) {
    return std::make_unique<CPhoneBookDlg>(context.settingsImage, context.prompt, context.parent);
}

} // namespace

void RegisterSettingsDialogs(CDialogRegistry& registry) {
    registry.Add({&kPhoneSettingsDialogTemplate, MakeDialog<CPhoneSettingsDlg>, "Phone Settings"});
    registry.Add({&kPhoneBookDialogTemplate, MakePhoneBookDialog, "Phone Book"});
    registry.Add({&kGatewayDialogTemplate, MakeDialog<CGatewayDlg>, "Gateway Settings"});
    registry.Add({&kAdvancedDialogTemplate, MakeDialog<CAdvancedDlg>, "Advanced Settings"});
    registry.Add({&kDialPlanDialogTemplate, MakeDialog<CDialPlanDlg>, "Dial Plan Settings"});
}
