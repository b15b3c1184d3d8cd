#include "res/UiLanguage.h"

#include "gui/Dialog.h"
#include "gui/PhoneText.h"
#include "platform/Profile.h"
#include "res/StringTable.h"
#include "res/ToolDialogResource.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(UiLanguageTest, ParsesLanguageNames) {
    struct Case {
        const char* text;
        bool known;
        UiLanguage language;
    } cases[] = {
        {"en", true, UiLanguage::English},       {"en_US", true, UiLanguage::English},
        {"zh", true, UiLanguage::Chinese},       {"zh_CN", true, UiLanguage::Chinese},
        {"ZH-cn", true, UiLanguage::Chinese},    {"zh_CN.UTF-8", true, UiLanguage::Chinese},
        {"", false, UiLanguage::English},        {"de", false, UiLanguage::English},
        {"english", false, UiLanguage::English},
    };
    for (const Case& c : cases) {
        UiLanguage language = UiLanguage::English;
        EXPECT_EQ(ParseUiLanguage(c.text, language), c.known) << c.text;
        EXPECT_EQ(language, c.language) << c.text;
    }
}

TEST(UiLanguageTest, OptionBeatsProfileBeatsLocale) {
    MemoryProfile profile;
    QLocale chineseLocale(QLocale::Chinese, QLocale::China);
    QLocale germanLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(ChooseUiLanguage("", profile, chineseLocale), UiLanguage::Chinese);
    EXPECT_EQ(ChooseUiLanguage("", profile, germanLocale), UiLanguage::English);
    profile.WriteProfileString("Ui", "Language", "zh_CN");
    EXPECT_EQ(ChooseUiLanguage("", profile, germanLocale), UiLanguage::Chinese);
    EXPECT_EQ(ChooseUiLanguage("en", profile, chineseLocale), UiLanguage::English);
    profile.WriteProfileString("Ui", "Language", "nonsense");
    EXPECT_EQ(ChooseUiLanguage("", profile, chineseLocale), UiLanguage::Chinese);
}

TEST(UiLanguageTest, InstallingChineseTranslatesTextsAndSetsTheCodePage) {
    MemoryProfile profile;
    InstallUiLanguage(UiLanguage::Chinese, profile);
    EXPECT_EQ(CurrentUiLanguage(), UiLanguage::Chinese);
    EXPECT_EQ(TemplateText(kToolDialogTemplate, "Quit"), QString::fromUtf8("退  出"));
    // A dialog without its own translation of a shared text takes the common one.
    EXPECT_EQ(TemplateText(kToolDialogTemplate, "OK"), QString::fromUtf8("确  定"));
    EXPECT_EQ(LoadString(IDS_WAIT), QString::fromUtf8("请稍候..."));
    EXPECT_EQ(PhoneCodePage(), "GBK");

    profile.WriteProfileString("Ui", "CodePage", "BIG5");
    InstallUiLanguage(UiLanguage::Chinese, profile);
    EXPECT_EQ(PhoneCodePage(), "BIG5");

    InstallUiLanguage(UiLanguage::English, MemoryProfile());
    EXPECT_EQ(TemplateText(kToolDialogTemplate, "Quit"), "Quit");
    EXPECT_EQ(LoadString(IDS_WAIT), "Wait...");
    EXPECT_EQ(PhoneCodePage(), "WINDOWS-1252");
    EXPECT_EQ(LoadString(999), "");
}
