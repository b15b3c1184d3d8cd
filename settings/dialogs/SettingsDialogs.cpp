#include "settings/dialogs/SettingsDialogs.h"

#include "gui/DialogRegistry.h"
#include "res/AdvancedDialogResource.h"
#include "res/DialPlanDialogResource.h"
#include "res/GatewayDialogResource.h"
#include "res/PhoneBookDialogResource.h"
#include "res/PhoneSettingsDialogResource.h"
#include "settings/SettingsImage.h"
#include "settings/dialogs/AdvancedDlg.h"
#include "settings/dialogs/DialPlanDlg.h"
#include "settings/dialogs/GatewayDlg.h"
#include "settings/dialogs/PhoneBookDlg.h"
#include "settings/dialogs/PhoneSettingsDlg.h"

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
