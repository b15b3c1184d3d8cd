// The installed Chinese catalogue turns a protocol dialog and its lists Chinese, and taking
// it away turns them English again. (That every text has its translation is the walk over
// all registered dialogs in app/tests/DialogTranslationTest.cpp.)
#include "res/UiLanguage.h"
#include "settings/protocols/tests/ProtocolDialogKinds.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace protocol_ids;

TEST(ProtocolTranslationTest, InstalledCatalogueMakesTheDialogsChinese) {
    MemoryProfile profile;
    InstallUiLanguage(UiLanguage::Chinese, profile);
    ScriptedPrompt prompt;
    {
        std::unique_ptr<CProtocolSettingsDlg> dlg = DialogKind(kProtocolSip).make(profile, prompt);
        dlg->Create();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("SIP 设置"));
        EXPECT_EQ(dlg->Item<QComboBox>(IDC_DEBUG)->itemText(0), QStringLiteral("不输出"));
    }
    InstallUiLanguage(UiLanguage::English, profile);
    std::unique_ptr<CProtocolSettingsDlg> dlg = DialogKind(kProtocolSip).make(profile, prompt);
    dlg->Create();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("SIP Settings"));
    EXPECT_EQ(dlg->Item<QComboBox>(IDC_DEBUG)->itemText(0), QStringLiteral("disable"));
}
