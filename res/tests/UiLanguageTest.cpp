/*
 * Checks how the language of the user interface is parsed, chosen and installed, and what
 * installing it changes: dialog texts, string table texts, command messages and the phone's code
 * page. The installed language is state shared by the whole process, since the lookups take no
 * language argument. The tests that install Chinese therefore install English again before they
 * end. Profiles are local MemoryProfile objects, so no test sees entries written by another.
 */
#include "res/UiLanguage.h"

#include "gui/Dialog.h"
#include "gui/PhoneText.h"
#include "platform/Profile.h"
#include "res/MessageTexts.h"
#include "res/StringTable.h"
#include "res/ToolDialogResource.h"

#include <QLocale>
#include <gtest/gtest.h>

// The refused rows set the limits of the match: "de" is a language without a translation here, and
// "english" shows that beginning with "en" is not enough.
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
        // Set afresh for each row, so a Chinese result can't carry over into a row that expects
        // English.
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
    // With no option and no profile entry, a locale that is not Chinese falls back to English.
    EXPECT_EQ(ChooseUiLanguage("", profile, germanLocale), UiLanguage::English);
    profile.WriteProfileString("Ui", "Language", "zh_CN");
    // The German locale alone gives English, as above, so Chinese can only come from the profile
    // here.
    EXPECT_EQ(ChooseUiLanguage("", profile, germanLocale), UiLanguage::Chinese);
    // Profile and locale both say Chinese, so English can only come from the option.
    EXPECT_EQ(ChooseUiLanguage("en", profile, chineseLocale), UiLanguage::English);
    // An entry that does not parse counts as absent: the choice moves on to the locale instead of
    // stopping at English.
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

    // A fresh profile, because the other one still holds the BIG5 entry and the code page expected
    // below is the one without an entry.
    InstallUiLanguage(UiLanguage::English, MemoryProfile());
    EXPECT_EQ(TemplateText(kToolDialogTemplate, "Quit"), "Quit");
    EXPECT_EQ(LoadString(IDS_WAIT), "Wait...");
    EXPECT_EQ(PhoneCodePage(), "WINDOWS-1252");
    // An unknown id gives an empty text.
    EXPECT_EQ(LoadString(999), "");
}

TEST(UiLanguageTest, MessagesOfTheCommandsAreShownInChinese) {
    MemoryProfile profile;
    InstallUiLanguage(UiLanguage::Chinese, profile);
    // Every text of the catalogue has its translation.
    for (const char* text : MessageTexts())
        EXPECT_NE(TranslateMessage(text), QString::fromUtf8(text)) << text;
    const struct {
        const char* shown;
        const char* expected;
    } cases[] = {
        {"Update settings to phone now?", "现在把设置更新到话机吗？"},
        {"codec1 is invalid! Continue loading?", "codec1 无效！继续加载？"},
        {"Reading data 1280", "正在读取数据 1280"},
        {"damaged hex file /x/page5.hex, line 2: bad checksum",
         "hex 文件 /x/page5.hex 已损坏，第 2 行：bad checksum"},
        // a fixed text with a file after it, and with a list of lines
        {"Can not create dest file /home/u/web_common.h", "无法创建目标文件 /home/u/web_common.h"},
        {"Prompt files not found:\n/ivr/1.pcm\n/ivr/2.pcm",
         "找不到提示音文件：\n/ivr/1.pcm\n/ivr/2.pcm"},
        // parts that are texts of the catalogue are translated too
        {"can not create image file /o/x.bin: Permission denied",
         "无法创建映像文件 /o/x.bin: Permission denied"},
        {"Settings Html line 3 has no section name in [ ]: <!--begin=-->",
         "设置 Html 文件第 3 行的 [ ] 中没有节名：<!--begin=-->"},
        // a part that holds a marker stays as it is
        {"damaged hex file /x/%2.hex, line 3: bad checksum",
         "hex 文件 /x/%2.hex 已损坏，第 3 行：bad checksum"},
        {"a text of no command", "a text of no command"},
    };
    // In the row with "/x/%2.hex" the path goes in for the first marker. If its own "%2" were then
    // filled too, the result would read "/x/3.hex".
    for (const auto& c : cases)
        EXPECT_EQ(TranslateMessage(c.shown), QString::fromUtf8(c.expected)) << c.shown;
    // A failed EXPECT does not leave the test, so this line still runs after a mismatch above.
    InstallUiLanguage(UiLanguage::English, profile);
    EXPECT_EQ(TranslateMessage("Update settings to phone now?"),
              QStringLiteral("Update settings to phone now?"));
}
