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
#include "SettingsImage.h"

namespace {

std::unique_ptr<CDialog> MakePhoneSettingsDialog(const DialogContext& context) {
    return std::make_unique<CPhoneSettingsDlg>(context.profile, context.settings, context.prompt,
                                               context.parent);
}

std::unique_ptr<CDialog> MakePhoneBookDialog(const DialogContext& context) {
    return std::make_unique<CPhoneBookDlg>(context.settings.m_image, context.prompt,
                                           context.parent);
}

} // namespace

void RegisterSettingsDialogs(CDialogRegistry& registry) {
    registry.Add({&kPhoneSettingsDialogTemplate, MakePhoneSettingsDialog, "Phone Settings"});
    registry.Add({&kPhoneBookDialogTemplate, MakePhoneBookDialog, "Phone Book"});
    registry.Add({&kGatewayDialogTemplate, MakeDialog<CGatewayDlg>, "Gateway Settings"});
    registry.Add({&kAdvancedDialogTemplate, MakeDialog<CAdvancedDlg>, "Advanced Settings"});
    registry.Add({&kDialPlanDialogTemplate, MakeDialog<CDialPlanDlg>, "Dial Plan Settings"});
}
