// The main window's file tools as a user goes through them: Convert Files' logo modifier
// with a logo the phone's code page cannot hold, and Generate HTTP file with a page typed
// and browsed in.
#include "app/tests/userpath/UserPathSupport.h"
#include "platform/Prompt.h"
#include "res/ConvertDialogResource.h"
#include "res/GenHttpDialogResource.h"
#include "res/ToolDialogResource.h"

#include <QDialog>
#include <QLineEdit>

#include <filesystem>
#include <fstream>

using namespace tool_ids;

namespace {

using FileDialogFlowTest = UserPathTest;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Clicks an edit, selects what it holds and types text over it.
bool TypeInto(VorToolUser& user, const QPointer<QWidget>& edit, const QString& text) {
    return user.Click(edit) && user.WaitFor([edit] { return edit && edit->hasFocus(); }) &&
           user.Key(edit, Qt::Key_A, Qt::ControlModifier) && user.Type(edit, text) &&
           user.WaitFor([edit, text] {
               auto* line = qobject_cast<QLineEdit*>(edit.data());
               return line != nullptr && line->text() == text;
           });
}

// Clicks button of the main window and gives the modal dialog it opens, when it has this
// caption.
QPointer<QWidget> OpenDialog(VorToolUser& user, const QPointer<QWidget>& main, int button,
                             const QString& caption) {
    if (!user.ClickControl(main, button))
        return nullptr;
    QPointer<QWidget> dialog = user.WaitForModal<QDialog>();
    if (user.OnGui([dialog] { return dialog ? dialog->windowTitle() : QString(); }) != caption)
        return nullptr;
    return dialog;
}

} // namespace

TEST_F(FileDialogFlowTest, ModifyWithARefusedLogoLeavesTheNewlyChosenImageAlone) {
    const std::string image(960 * 1024, '\xFF');
    const std::string first = scratch / "first.bin", second = scratch / "second.bin";
    WriteFile(first, image);
    WriteFile(second, image);
    std::optional<QString> refusal;
    RunVorTool([&](VorToolUser& user) {
        QPointer<QWidget> main = user.MainWindow();
        ASSERT_TRUE(main);
        QPointer<QWidget> convert = OpenDialog(user, main, IDC_CONVERT_FILE, "Convert Files");
        ASSERT_TRUE(convert);
        const QPointer<QWidget> logo = user.Control(convert, convert_ids::IDC_NEW_LOGO);

        // A logo written into the first image.
        ASSERT_TRUE(user.ClickControl(convert, convert_ids::IDC_BROWSE_IMAGE));
        ASSERT_TRUE(user.ChooseFile(first));
        ASSERT_TRUE(TypeInto(user, logo, "VoIP"));
        ASSERT_TRUE(user.ClickControl(convert, convert_ids::IDC_MODIFY_LOGO));
        ASSERT_TRUE(
            user.WaitFor([&first] { return FileBytes(first).substr(0xBF10, 4) == "VoIP"; }));

        // The second image chosen, then a logo the code page has no byte for.
        ASSERT_TRUE(user.ClickControl(convert, convert_ids::IDC_BROWSE_IMAGE));
        ASSERT_TRUE(user.ChooseFile(second));
        ASSERT_TRUE(TypeInto(user, logo, QString::fromUtf8("\u03a9mega")));
        ASSERT_TRUE(user.ClickControl(convert, convert_ids::IDC_MODIFY_LOGO));
        refusal = user.AnswerMessageBox("OK");
        ASSERT_TRUE(refusal);
        // The command has ended: the dialog waits for the user again, the entry kept.
        EXPECT_TRUE(user.WaitFor([convert, logo] {
            return QApplication::activeModalWidget() == convert &&
                   convert->focusWidget() == logo.data();
        }));
        ASSERT_TRUE(user.ClickControl(convert, convert_ids::IDC_QUIT));
        ASSERT_TRUE(user.WaitFor([convert] { return convert.isNull() || !convert->isVisible(); }));
        ASSERT_TRUE(user.ClickControl(main, IDC_QUIT));
    });
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->contains("cannot store")) << refusal->toStdString();
    EXPECT_TRUE(FileBytes(second) == image);
    EXPECT_EQ(FileBytes(first).substr(0xBF10, 5), std::string("VoIP\0", 5));
}

TEST_F(FileDialogFlowTest, GenerateHttpFileMakesTheHeadersOfTheBrowsedPage) {
    const std::string page = scratch / "page.htm";
    WriteFile(page, "<html>\r\n<input name=vad>\r\n</html>\r\n");
    const std::string output = scratch / "web";
    std::filesystem::create_directory(output);
    RunVorTool([&](VorToolUser& user) {
        QPointer<QWidget> main = user.MainWindow();
        ASSERT_TRUE(main);
        QPointer<QWidget> dialog = OpenDialog(user, main, IDC_GENERATE_HTTP, "Generate Http Files");
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(TypeInto(user, user.Control(dialog, gen_http_ids::IDC_PAGE_NUM), "1"));
        ASSERT_TRUE(TypeInto(user, user.Control(dialog, gen_http_ids::IDC_OUTPUT_DIR),
                             QString::fromStdString(output)));
        ASSERT_TRUE(user.ClickControl(dialog, gen_http_ids::IDC_BROWSE_SOURCE));
        ASSERT_TRUE(user.ChooseFile(page));
        ASSERT_TRUE(user.ClickControl(dialog, gen_http_ids::IDC_START_COMMON));
        ASSERT_TRUE(user.WaitFor([&output] {
            return !FileBytes(output + "/web_common_br_m.h").empty() &&
                   !FileBytes(output + "/web_common_br_i.h").empty();
        }));
        ASSERT_TRUE(user.ClickControl(dialog, IDCANCEL));
        ASSERT_TRUE(user.WaitFor([dialog] { return dialog.isNull() || !dialog->isVisible(); }));
        // The main window's close box ends the program, as Quit does.
        ASSERT_TRUE(user.CloseWindow(main));
    });
    EXPECT_NE(FileBytes(output + "/web_common_br_m.h").find("_chttp_page0_msg"), std::string::npos);
    WithProfile([&output](QtProfile& profile) {
        EXPECT_EQ(profile.GetProfileInt("GenHttp", "PageNum", 0), 1);
        EXPECT_EQ(profile.GetProfileString("GenHttp", "OutputDir"), output);
    });
}
