// The Chinese catalogue of the protocol dialogs: every text translated, and the OK button
// in the Chinese text that the dialogs recognise their language by.
#include "ProtocolDialogKinds.h"
#include "UiLanguage.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace protocol_ids;

TEST(ProtocolTranslationTest, CatalogueTranslatesEveryTemplateText) {
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral("protocol_dialogs_zh_CN"), QStringLiteral(":/i18n")));
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    MemoryProfile profile;
    ScriptedPrompt prompt;
    for (const ProtocolDialogKind& kind : kProtocolDialogKinds) {
        const DialogTemplate& dialogTemplate = kind.make(profile, prompt)->Template();
        std::vector<const char*> texts = {dialogTemplate.caption};
        for (const ControlTemplate& control : dialogTemplate.controls)
            texts.push_back(control.text);
        for (const char* text : texts) {
            if (!QString::fromUtf8(text).contains(letter))
                continue;
            EXPECT_FALSE(chinese.translate(dialogTemplate.context, text).isEmpty())
                << dialogTemplate.context << ": " << text;
        }
        EXPECT_EQ(chinese.translate(dialogTemplate.context, "OK"), QStringLiteral("确  定"));
    }
    for (const char* text : {"Show password", "Hide password"})
        EXPECT_FALSE(chinese.translate("PasswordReveal", text).isEmpty()) << text;
}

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
