// "Convert File" and "Generate HTTP file" of the main window: each saves the window's
// controls, then runs its dialog modally, which starts from what was saved.
#include "app/ToolDlg.h"
#include "app/tests/ModalDialogs.h"

#include "convert/dialogs/ConvertDlg.h"
#include "platform/Profile.h"
#include "res/ToolDialogResource.h"
#include "web/dialogs/GenHttpDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tool_ids;

namespace {

// The codec chosen in the window but not yet saved.
void ChooseCodec(CToolDlg& window, int codec) {
    window.Item<QComboBox>(IDC_CODEC)->setCurrentIndex(codec);
    emit window.Item<QComboBox>(IDC_CODEC)->activated(codec);
}

} // namespace

TEST(FileDialogButtonsTest, ConvertFileSavesTheControlsThenRunsConvertFiles) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CToolDlg window(profile, prompt);
    window.Create();
    ChooseCodec(window, 5);
    int codecOfTheDialog = -1;
    const QString caption = RunModal(window, IDC_CONVERT_FILE, [&](CDialog& dialog) {
        auto* convert = dynamic_cast<CConvertDlg*>(&dialog);
        ASSERT_NE(convert, nullptr);
        codecOfTheDialog = convert->Session().audio.codecType;
        EXPECT_EQ(profile.GetProfileInt("Audio", "CodecType", -1), 5);
    });
    EXPECT_EQ(caption, "Convert Files");
    EXPECT_EQ(codecOfTheDialog, 5);
    EXPECT_FALSE(profile.Contains("Build", "OutputDir")); // Quit writes nothing
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST(FileDialogButtonsTest, GenerateHttpFileSavesTheControlsThenRunsGenerateHttpFiles) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CToolDlg window(profile, prompt);
    window.Create();
    window.SetDlgItemText(IDC_SAVE_LENGTH, "4096");
    bool savedFirst = false;
    const QString caption = RunModal(window, IDC_GENERATE_HTTP, [&](CDialog& dialog) {
        EXPECT_NE(dynamic_cast<CGenHttpDlg*>(&dialog), nullptr);
        savedFirst = profile.GetProfileInt("Sdram", "SaveLength", -1) == 4096 &&
                     !profile.Contains("GenHttp", "PageNum");
    });
    EXPECT_EQ(caption, "Generate Http Files");
    EXPECT_TRUE(savedFirst);
    EXPECT_TRUE(profile.Contains("GenHttp", "PageNum")); // written by its Cancel
    EXPECT_TRUE(window.isVisible());
}
