#include "SettingsDialogs.h"

#include "AdvancedDialogResource.h"
#include "AdvancedDlg.h"
#include "DialPlanDialogResource.h"
#include "DialPlanDlg.h"
#include "GatewayDialogResource.h"
#include "GatewayDlg.h"
#include "PhoneBookDialogResource.h"
#include "PhoneBookDlg.h"
#include "PhoneSettingsDialogResource.h"
#include "PhoneSettingsDlg.h"
#include "SettingsImage.h"

std::unique_ptr<CDialog> MakeSettingsDialog(int resourceId, IProfile& profile,
                                            CSettingsImage& settings, IPrompt& prompt,
                                            QWidget* parent) {
    switch (resourceId) {
    case IDD_PHONE_SETTINGS:
        return std::make_unique<CPhoneSettingsDlg>(profile, settings, prompt, parent);
    case IDD_PHONE_BOOK:
        return std::make_unique<CPhoneBookDlg>(settings.m_image, prompt, parent);
    case IDD_GATEWAY:
        return std::make_unique<CGatewayDlg>(profile, prompt, parent);
    case IDD_ADVANCED:
        return std::make_unique<CAdvancedDlg>(profile, prompt, parent);
    case IDD_DIAL_PLAN:
        return std::make_unique<CDialPlanDlg>(profile, prompt, parent);
    default:
        return nullptr;
    }
}
