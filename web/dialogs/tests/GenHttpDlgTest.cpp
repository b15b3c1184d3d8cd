// The Generate Http Files dialog: its values from and to the profile section "GenHttp", its
// file and folder choices, and its two generators run with the values of its controls.
#include "web/dialogs/GenHttpDlg.h"

#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "res/GenHttpDialogResource.h"
#include "testsupport/RunProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace gen_http_ids;

namespace {

const std::string kHtmlFilter = "Html files (*.htm)|*.htm|All files (*.*)|*.*||";

// The six values of the section "GenHttp", as the profile holds them.
void ExpectSaved(const IProfile& profile, const GenHttpSettings& expected) {
    // Reads back through the loader, which turns an index outside its list into 0, so a bad saved
    // index would look like a saved 0 here.
    const GenHttpSettings saved = LoadGenHttpSettings(profile);
    EXPECT_EQ(saved.webType, expected.webType);
    EXPECT_EQ(saved.language, expected.language);
    EXPECT_EQ(saved.replaceTitle, expected.replaceTitle);
    EXPECT_EQ(saved.hidePassword, expected.hidePassword);
    EXPECT_EQ(saved.pageNum, expected.pageNum);
    EXPECT_EQ(saved.outputDir, expected.outputDir);
}

// Each test gets its own empty profile, scripted prompt and scratch folder. Open() must come
// before the helpers that go through dlg, since they dereference it unchecked.
class GenHttpDlgTest : public testing::Test {
protected:
    // A further call replaces the dialog and leaves references to the old one dangling. Profile
    // and prompt carry over, with the choices recorded so far.
    CGenHttpDlg& Open() {
        dlg = std::make_unique<CGenHttpDlg>(profile, prompt);
        dlg->Create();
        return *dlg;
    }
    // The handler runs inside click(), so its effects can be checked straight after. The ASSERT
    // ends this helper only; the test itself goes on after an unknown id.
    void Click(int id) {
        auto* button = dlg->Item<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    QComboBox& Combo(int id) { return *dlg->Item<QComboBox>(id); }
    std::string Text(int id) const { return dlg->GetDlgItemText(id).toStdString(); }
    std::string Write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(WriteWholeFile(dir / name, text));
        return dir / name;
    }
    std::string Read(const std::string& name) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(dir / name, bytes)) << name;
        return bytes;
    }
    // As the user types the output folder.
    void UseScratchOutput() {
        dlg->SetDlgItemText(IDC_OUTPUT_DIR, QString::fromStdString(dir / ""));
    }

    ScratchDir dir;
    MemoryProfile profile;
    ScriptedPrompt prompt;
    // Comes after the profile and prompt it is built on, so that it is destroyed before them.
    std::unique_ptr<CGenHttpDlg> dlg;
};

TEST_F(GenHttpDlgTest, ShowsTheSavedValuesAndWritesThemBackOnlyByCancel) {
    // The order is type, language, replace title, hide password, page count, folder. Index 9 in
    // the language list is Poland.
    const GenHttpSettings saved = {2, 9, false, true, 3, "/out/"};
    SaveGenHttpSettings(profile, saved);
    Open();
    ASSERT_EQ(Combo(IDC_WEB_TYPE).count(), 5);
    EXPECT_EQ(Combo(IDC_WEB_TYPE).itemText(0), "common");
    EXPECT_EQ(Combo(IDC_WEB_TYPE).currentIndex(), 2);
    ASSERT_EQ(Combo(IDC_WEB_LANGUAGE).count(), 12);
    EXPECT_EQ(Combo(IDC_WEB_LANGUAGE).itemText(0), "Brazil");
    EXPECT_EQ(Combo(IDC_WEB_LANGUAGE).itemText(11), "United States");
    EXPECT_EQ(Combo(IDC_WEB_LANGUAGE).currentText(), "Poland");
    EXPECT_FALSE(dlg->IsDlgButtonChecked(IDC_REPLACE_TITLE));
    EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_HIDE_PASSWORD));
    EXPECT_EQ(Text(IDC_PAGE_NUM), "3");
    EXPECT_EQ(Text(IDC_OUTPUT_DIR), "/out/");

    // Changed, browsed, even generated: nothing of it reaches the profile until Cancel, and
    // Enter does not end the dialog.
    Combo(IDC_WEB_TYPE).setCurrentIndex(0);
    Combo(IDC_WEB_LANGUAGE).setCurrentIndex(1);
    dlg->CheckDlgButton(IDC_REPLACE_TITLE, true);
    dlg->CheckDlgButton(IDC_HIDE_PASSWORD, false);
    // With 0 pages the browse click opens no file chooser, and the generator runs on an empty list
    // yet still makes its headers.
    dlg->SetDlgItemText(IDC_PAGE_NUM, "0");
    UseScratchOutput();
    Click(IDC_BROWSE_SOURCE);
    Click(IDC_START_COMMON);
    // QDialog's own accept() would hide the window; a dialog that is still visible shows that the
    // call was overridden.
    QDialog& window = *dlg;
    window.accept();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(FileExists(dir / "web_common_cn_m.h"));
    ExpectSaved(profile, saved);

    Click(IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDCANCEL);
    // These are the control values set above, not the ones loaded: type 0, language 1, title
    // replaced, password not hidden, 0 pages, the scratch folder.
    ExpectSaved(profile, {0, 1, true, false, 0, dir / ""});
    EXPECT_EQ(profile.Size(), 6u);
}

TEST_F(GenHttpDlgTest, AFreshProfileGivesTheDefaultsAndCancelWritesThem) {
    Open();
    EXPECT_EQ(Combo(IDC_WEB_TYPE).currentIndex(), 0);
    EXPECT_EQ(Combo(IDC_WEB_LANGUAGE).currentIndex(), 0);
    EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_REPLACE_TITLE));
    EXPECT_FALSE(dlg->IsDlgButtonChecked(IDC_HIDE_PASSWORD));
    EXPECT_EQ(Text(IDC_PAGE_NUM), "0");
    EXPECT_EQ(Text(IDC_OUTPUT_DIR), "");
    EXPECT_TRUE(profile.Empty());
    Click(IDCANCEL);
    EXPECT_EQ(profile.Size(), 6u);
    // The fallback "unset" tells a stored empty string from a key that was not written, which the
    // loader's result could not show.
    EXPECT_EQ(profile.GetProfileString("GenHttp", "OutputDir", "unset"), "");
    ExpectSaved(profile, {0, 0, true, false, 0, ""});
}

TEST_F(GenHttpDlgTest, OutputFolderIsChosenWithTheFolderChooser) {
    profile.WriteProfileString("GenHttp", "OutputDir", "/out/");
    Open();
    // Nothing is queued, so the prompt answers as a cancelled chooser and the control must keep
    // its text.
    Click(IDC_CHOOSE_OUTPUT_DIR); // cancelled
    ASSERT_EQ(prompt.FileChoices().size(), 1u);
    EXPECT_TRUE(prompt.FileChoices()[0].folder);
    EXPECT_EQ(Text(IDC_OUTPUT_DIR), "/out/");

    prompt.QueueFile(dir / "");
    Click(IDC_CHOOSE_OUTPUT_DIR);
    EXPECT_EQ(Text(IDC_OUTPUT_DIR), dir / "");
    EXPECT_EQ(profile.GetProfileString("GenHttp", "OutputDir"), "/out/");
    // The headers land in the folder from the control although the profile still says /out/;
    // language 0 gives "br".
    Click(IDC_START_COMMON);
    EXPECT_TRUE(FileExists(dir / "web_common_br_m.h"));
    EXPECT_TRUE(FileExists(dir / "web_common_br_i.h"));
}

TEST_F(GenHttpDlgTest, BrowseSourceAsksPageNumTimesAndACancelEmptiesTheList) {
    Open();
    // Browsing takes the count from the control at the time of the click; the empty profile would
    // give 0.
    dlg->SetDlgItemText(IDC_PAGE_NUM, "3"); // typed, not saved
    for (const char* name : {"c.htm", "a.htm", "b.htm"})
        prompt.QueueFile(dir / name);
    Click(IDC_BROWSE_SOURCE);
    ASSERT_EQ(prompt.FileChoices().size(), 3u);
    for (const FileChoice& choice : prompt.FileChoices()) {
        EXPECT_TRUE(choice.open);
        EXPECT_EQ(choice.filter, kHtmlFilter);
        EXPECT_EQ(choice.defaultExt, "*.htm");
    }
    EXPECT_EQ(dlg->CommonPageFiles(),
              (std::vector<std::string>{dir / "c.htm", dir / "a.htm", dir / "b.htm"}));

    // The count is still 3, but the cancel at the second chooser ends the round: 3 + 2 = 5 choices
    // so far, and a.htm is dropped too.
    prompt.QueueFile(dir / "a.htm");
    prompt.QueueFile(std::nullopt);
    Click(IDC_BROWSE_SOURCE);
    EXPECT_EQ(prompt.FileChoices().size(), 5u);
    EXPECT_TRUE(dlg->CommonPageFiles().empty());

    dlg->SetDlgItemText(IDC_PAGE_NUM, "1");
    prompt.QueueFile(dir / "a.htm");
    Click(IDC_BROWSE_SOURCE);
    EXPECT_EQ(dlg->CommonPageFiles(), std::vector<std::string>{dir / "a.htm"});
    // No chooser opens for 0 pages, so the total stays at 5 + 1 = 6.
    dlg->SetDlgItemText(IDC_PAGE_NUM, "0");
    Click(IDC_BROWSE_SOURCE); // only empties the list
    EXPECT_EQ(prompt.FileChoices().size(), 6u);
    EXPECT_TRUE(dlg->CommonPageFiles().empty());
}

TEST_F(GenHttpDlgTest, CommonPagesAreConvertedWithTheControlsValues) {
    // The page holds no input field, so its option count depends on the title alone: 1 when it is
    // replaced, 0 when it is kept.
    const std::string page = Write("page.htm", "<title>Old</title>");
    const struct {
        int webType, language;
        bool replaceTitle;
        const char* infoHeader;
        const char* optionNum;
    } cases[] = {
        {0, 11, true, "web_common_us_i.h", "HTTP_PAGE0_OPTION_NUM\t1\r\n"},
        {1, 9, false, "web_common_pl_customer1_i.h", "HTTP_PAGE0_OPTION_NUM\t0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.infoHeader);
        // Reopening gives controls with default values again, since the first dialog was dropped
        // without Cancel and saved nothing.
        Open();
        UseScratchOutput();
        Combo(IDC_WEB_TYPE).setCurrentIndex(c.webType);
        Combo(IDC_WEB_LANGUAGE).setCurrentIndex(c.language);
        dlg->CheckDlgButton(IDC_REPLACE_TITLE, c.replaceTitle);
        dlg->SetDlgItemText(IDC_PAGE_NUM, "1");
        prompt.QueueFile(page);
        Click(IDC_BROWSE_SOURCE);
        Click(IDC_START_COMMON);
        EXPECT_NE(Read(c.infoHeader).find(c.optionNum), std::string::npos) << Read(c.infoHeader);
        EXPECT_TRUE(prompt.Messages().empty());
        EXPECT_EQ(prompt.BusyDepth(), 0);
    }
    EXPECT_TRUE(profile.Empty());
}

TEST_F(GenHttpDlgTest, SettingsPageNeedsAFileAndItsProtocolStaysForTheCommonPages) {
    Open();
    UseScratchOutput();
    const std::string page = Write("page.htm", "<input name=serviceaddr>");
    dlg->SetDlgItemText(IDC_PAGE_NUM, "1");
    prompt.QueueFile(page);
    Click(IDC_BROWSE_SOURCE);
    Click(IDC_START_COMMON);
    // The bytes spell "sipp", the start of "sipproxy"; with protocol type 0 the field gets another
    // name.
    EXPECT_EQ(Read("web_common_br_m.h").find("0x73, 0x69, 0x70, 0x70"), std::string::npos);

    Click(IDC_START_SETTINGS);
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Please browse for the source file first!"});

    const std::string settings = Write(
        "settings.htm", "<!--begin=[settings_sip]-->\n<input name=serviceaddr>\n<!--end-->\n");
    prompt.QueueFile(settings);
    Click(IDC_BROWSE_SETTINGS);
    ASSERT_EQ(prompt.FileChoices().size(), 2u);
    EXPECT_EQ(prompt.FileChoices()[1].filter, kHtmlFilter);
    EXPECT_EQ(dlg->SettingsPageFile(), settings);
    // Choosing the file does not set the protocol type; converting its sections does.
    EXPECT_EQ(dlg->ProtocolType(), 0);
    Click(IDC_START_SETTINGS);
    EXPECT_EQ(prompt.Messages().size(), 1u);
    EXPECT_TRUE(FileExists(dir / "settings_sip_br_m.h"));
    EXPECT_TRUE(FileExists(dir / "settings_sip_br_i.h"));
    EXPECT_EQ(dlg->ProtocolType(), 1);

    // The common pages now take the service address field of SIP, "sipproxy".
    Click(IDC_START_COMMON);
    // The page was not browsed again, so the new name comes from the protocol type alone. With 12
    // bytes before it, "sipp" ends the first row of 16 and no row break splits the pattern.
    EXPECT_NE(Read("web_common_br_m.h").find("0x73, 0x69, 0x70, 0x70"), std::string::npos);

    // A cancelled choice forgets the file.
    prompt.QueueFile(std::nullopt);
    Click(IDC_BROWSE_SETTINGS);
    EXPECT_EQ(dlg->SettingsPageFile(), "");
}

} // namespace
