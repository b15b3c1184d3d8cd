// In Chinese the settings dialogs fill their lists in Chinese, and taking the catalogue away
// brings English back. (That every text has its translation is the walk over all registered
// dialogs in app/tests/DialogTranslationTest.cpp.)
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "res/DialPlanDialogResource.h"
#include "res/PhoneBookDialogResource.h"
#include "res/PhoneSettingsDialogResource.h"
#include "res/UiLanguage.h"
#include "settings/SettingsImage.h"
#include "settings/dialogs/DialPlanDlg.h"
#include "settings/dialogs/PhoneBookDlg.h"
#include "settings/dialogs/PhoneSettingsDlg.h"
#include "settings/dialogs/tests/SettingsDialogTestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Runs each test with the Chinese catalogue installed. The language is state shared by the whole
// process, not by one dialog, so TearDown must put English back or later tests would see Chinese
// texts.
class SettingsTranslationTest : public testing::Test {
protected:
    void SetUp() override { InstallUiLanguage(UiLanguage::Chinese, m_uiProfile); }
    void TearDown() override { InstallUiLanguage(UiLanguage::English, m_uiProfile); }
    // Serves only the language installation; the dialogs under test get profiles of their own, so
    // neither affects the other.
    MemoryProfile m_uiProfile;
};

} // namespace

TEST_F(SettingsTranslationTest, TheChineseButtonTextsGiveTheChineseLists) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    CPhoneSettingsDlg settings(profile, image, prompt, nullptr);
    settings.Create();
    // The translated caption comes first in the chain: the dialog recognises Chinese by this
    // button text and fills its lists accordingly.
    EXPECT_EQ(settings.GetDlgItemText(phone_settings_ids::IDC_PHONE_BOOK), "电话薄");
    // The default index 20 selects the same zone as in English, because both versions keep the
    // same order.
    EXPECT_EQ(settings.GetDlgItemText(phone_settings_ids::IDC_TIME_ZONE), "(GMT-03:00)巴西利亚");
    EXPECT_EQ(settings.Item<QComboBox>(phone_settings_ids::IDC_TIME_ZONE)->count(), 76);
    EXPECT_EQ(settings.GetDlgItemText(phone_settings_ids::IDC_UPGRADE_TYPE), "不使用");

    CDialPlanDlg dialPlan(profile, prompt, nullptr);
    dialPlan.Create();
    EXPECT_EQ(dialPlan.GetDlgItemText(IDOK), "确  定");
    EXPECT_EQ(dialPlan.GetDlgItemText(dial_plan_ids::IDC_USE_DIALPLAN), "不使用");

    CPhoneBookDlg book(image.m_image, prompt, nullptr);
    book.Create();
    // Columns count from 0, so this is the heading of the third column.
    EXPECT_EQ(book.Item<QTreeWidget>(phone_book_ids::IDC_GRID)->headerItem()->text(2), "电话号码");
}

TEST_F(SettingsTranslationTest, RemovingTheCatalogueBringsBackEnglish) {
    // SetUp has already installed Chinese, so this call is the removal being tested. Installing
    // Chinese again afterwards shows that the texts are looked up at each call and not kept from
    // the first one.
    InstallUiLanguage(UiLanguage::English, m_uiProfile);
    EXPECT_EQ(TemplateText(kPhoneSettingsDialogTemplate, "Phone Book"), "Phone Book");
    InstallUiLanguage(UiLanguage::Chinese, m_uiProfile);
    EXPECT_EQ(TemplateText(kPhoneSettingsDialogTemplate, "Phone Book"), "电话薄");
}

TEST_F(SettingsTranslationTest, TheRangeMessageNamesTheFieldInChinese) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    CPhoneSettingsDlg settings(profile, image, prompt, nullptr);
    settings.Create();
    // One above the limit of 33, so OK refuses it and reports the range.
    settings.SetDlgItemText(phone_settings_ids::IDC_JITTER_SIZE, "34");
    settings.Item<QPushButton>(IDOK)->click();
    // Compares the whole list of messages, so a second message for the same refusal would fail
    // too.
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"抖动缓冲：请输入一个介于 0 和 33 之间的整数。"});
}
