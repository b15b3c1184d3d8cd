// The Convert Files dialog: its buttons wired to their commands, the build folder and the
// logo group, and the session it keeps while open.
#include "convert/dialogs/ConvertDlg.h"

#include "audio/AudioFileConvert.h"
#include "convert/ConvertButtons.h"
#include "convert/IvrBatch.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "res/ConvertDialogResource.h"
#include "testsupport/HexText.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

using namespace convert_ids;

namespace {

class ConvertDlgTest : public testing::Test {
protected:
    CConvertDlg& Open() {
        dlg = std::make_unique<CConvertDlg>(profile, prompt);
        dlg->Create();
        return *dlg;
    }
    void Click(int id) {
        auto* button = dlg->Item<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    std::string Text(int id) const { return dlg->GetDlgItemText(id).toStdString(); }

    ScratchDir dir;
    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<CConvertDlg> dlg;
};

TEST_F(ConvertDlgTest, EveryButtonOfTheTableRunsItsCommand) {
    // Each command known by the caption of its button and the first file choice it shows,
    // cancelled there; the folder chooser has no extension.
    const struct {
        int id;
        const char* caption;
        const char* firstChoice;
        const char* defaultExt;
    } cases[] = {
        {1121, "Hex file to .h converter ...", "demo.hex", "*.hex"},
        {1119, "ADSP21XX data file to .h...", "demo.dat", "*.dat"},
        {1126, "ADSP21XX data file to .bin ...", "ADSP.txt", "*.txt"},
        {1128, "Binary file to ADSP21XX  file...", "adsp.dat", "*.dat"},
        {1120, "Binary file to .h converter ...", "demo.dat", "*.dat"},
        {1127, "Wave file to .pcm converter ...", "demo.wav", "*.wav"},
        {1122, "Audio encode file ...", "udpaudio.pcm", "*.pcm"},
        {1123, "Audio decode file ...", "udpaudio.dat", "*.dat"},
        {1125, "Hex to bin ...", "demo.bin", "*.bin"},
        {1173, "Convert debug ...", "sdram.dat", "*.dat"},
        {1177, "DigitMap file to .h converter ...", "sdram.dat", "*.txt"},
        {1193, "Settings binary file to .txt", "options.dat", "*.dat"},
        {1194, "Settings text file to .dat", "options.txt", "*.txt"},
        {1265, "Browse:", "ri3508.bin", "*.bin"},
        {1261, "Build Dir:", "", ""},
    };
    Open();
    std::set<int> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        covered.insert(c.id);
        EXPECT_EQ(Text(c.id), c.caption);
        prompt = ScriptedPrompt();
        Click(c.id);
        ASSERT_EQ(prompt.FileChoices().size(), 1u);
        EXPECT_EQ(prompt.FileChoices()[0].initialName, c.firstChoice);
        EXPECT_EQ(prompt.FileChoices()[0].defaultExt, c.defaultExt);
        EXPECT_EQ(prompt.FileChoices()[0].folder, *c.defaultExt == '\0');
        EXPECT_TRUE(prompt.Messages().empty());
    }
    EXPECT_TRUE(profile.Empty()); // nothing chosen, nothing remembered

    // 1119 and 1120 start alike: told apart by what they make of the same data.
    ASSERT_TRUE(WriteWholeFile(dir / "words.dat", "1A2B\n"));
    for (int id : {1119, 1120}) {
        prompt.QueueFile(dir / "words.dat");
        prompt.QueueFile(dir / "words.h");
        Click(id);
        EXPECT_EQ(FileText(dir / "words.h").substr(0, 9), id == 1119 ? "0x1A2B,\r\n" : "#define D");
    }
    EXPECT_EQ(profile.GetProfileString("ADSP2DATA", "DstName"), dir / "words.h");
    EXPECT_EQ(profile.GetProfileString("Binary2H", "DstName"), dir / "words.h");

    // The rest: the IVR batch, the builds and "Modify" act at once; "Quit" closes.
    const struct {
        int id;
        const char* caption;
    } direct[] = {
        {1124, "Batch IVR ..."},
        {1188, "Build DA350Z/FS/FB/MODEL19/MODEL22"},
        {1189, "Build MODEL24/MODEL25"},
        {1190, "Build VA350D/Q/MODEL11/MODEL16/MODEL17"},
        {1195, "Build RE350R/K/V/X"},
        {1269, "Modify"},
        {2, "Quit"},
    };
    for (const auto& d : direct) {
        covered.insert(d.id);
        EXPECT_EQ(Text(d.id), d.caption);
    }
    for (const ConvertButton& button : ConvertDialogButtons())
        EXPECT_TRUE(covered.contains(button.id)) << button.id;
    Click(IDC_QUIT);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDCANCEL);
}

TEST_F(ConvertDlgTest, ASourceIsRememberedAtOnceOnlyWhereTheConverterSaysSo) {
    // Cancelled at the destination: "Hex file to .h converter ..." and "Wave file to .pcm
    // converter ..." keep the source chosen, the others nothing.
    const struct {
        int id;
        const char* section;
        bool sourceKept;
    } cases[] = {
        {IDC_HEX_TO_HEADER, "HEX2DATA", true},
        {IDC_WAVE_TO_PCM, "WAVE2PCM", true},
        {IDC_ADSP_TO_BINARY, "ADSP2BIN", false},
        {IDC_BINARY_TO_HEADER, "Binary2H", false},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        profile = MemoryProfile();
        prompt = ScriptedPrompt();
        prompt.QueueFile(dir / "source");
        Click(c.id);
        EXPECT_EQ(prompt.FileChoices().size(), 2u);
        EXPECT_FALSE(prompt.FileChoices()[1].open);
        EXPECT_EQ(profile.GetProfileString(c.section, "SrcName"),
                  c.sourceKept ? dir / "source" : "");
        EXPECT_FALSE(profile.Contains(c.section, "DstName"));
        EXPECT_TRUE(prompt.Messages().empty());
    }
}

TEST_F(ConvertDlgTest, ShowsTheBuildFolderAndTheImageNameOfTheProfile) {
    const struct {
        const char* stored; // null: nothing in the profile
        const char* shown;
    } cases[] = {
        {nullptr, ""}, // the current folder
        {"/work/tree", "/work/tree/"},
        {"C:\\RezE323\\", "C:\\RezE323\\"}, // an old profile's, shown as it is
    };
    for (const auto& c : cases) {
        profile = MemoryProfile();
        if (c.stored)
            profile.WriteProfileString("Build", "OutputDir", c.stored);
        const std::size_t keys = profile.Size();
        Open();
        EXPECT_EQ(Text(IDC_BUILD_DIR), c.shown);
        EXPECT_EQ(Text(IDC_IMAGE_NAME), "ri3508.bin");
        EXPECT_EQ(Text(IDC_NEW_LOGO), "");
        EXPECT_EQ(profile.Size(), keys);
    }
    profile.WriteProfileString("Browse", "BinaryFile", "va350d.bin");
    Open();
    EXPECT_EQ(Text(IDC_IMAGE_NAME), "va350d.bin");
    // Both only show what the buttons chose: typing there is no way to choose.
    EXPECT_TRUE(dlg->Item<QLineEdit>(IDC_BUILD_DIR)->isReadOnly());
    EXPECT_TRUE(dlg->Item<QLineEdit>(IDC_IMAGE_NAME)->isReadOnly());
    EXPECT_FALSE(dlg->Item<QLineEdit>(IDC_NEW_LOGO)->isReadOnly());
}

TEST_F(ConvertDlgTest, BuildDirChoosesTheFolderTheBuildsWriteInto) {
    profile.WriteProfileString("Build", "OutputDir", "C:\\RezE323\\");
    Open();
    // An old profile's Windows folder is refused when a build would use it.
    Click(IDC_BUILD_004T);
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"The build folder C:\\RezE323\\ is a Windows path: choose "
                                       "a folder of this computer as build folder"});

    // Cancelled: nothing changes.
    Click(IDC_CHOOSE_BUILD_DIR);
    EXPECT_EQ(Text(IDC_BUILD_DIR), "C:\\RezE323\\");
    EXPECT_EQ(profile.GetProfileString("Build", "OutputDir"), "C:\\RezE323\\");

    const std::string folder = (dir.Path() / "").string();
    prompt.QueueFile(folder);
    Click(IDC_CHOOSE_BUILD_DIR);
    EXPECT_TRUE(prompt.FileChoices().back().folder);
    EXPECT_EQ(Text(IDC_BUILD_DIR), folder);
    EXPECT_EQ(profile.GetProfileString("Build", "OutputDir"), folder);
    EXPECT_EQ(dlg->Session().pageFolder, folder);

    std::filesystem::create_directories(dir.Path() / "page0");
    ASSERT_TRUE(WriteWholeFile(dir / "page0/page0.hex", HexRecord(0, "P0") + kEndOfFileRecord));
    Click(IDC_BUILD_004T);
    EXPECT_EQ(FileText(dir / "004T.bin").size(), 458752u);
    EXPECT_EQ(FileText(dir / "004T_all.bin").substr(0, 3), "P0\xFF");
}

TEST_F(ConvertDlgTest, ModifyWritesTheTypedLogoIntoTheImageChosenWithBrowse) {
    const std::string image(960 * 1024, '\xFF');
    ASSERT_TRUE(WriteWholeFile(dir / "base.bin", image));
    Open();
    // The name shown at start is not an image chosen.
    dlg->SetDlgItemText(IDC_NEW_LOGO, "VoIP");
    Click(IDC_MODIFY_LOGO);
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not open source file"});

    prompt.QueueFile(dir / "base.bin");
    Click(IDC_BROWSE_IMAGE);
    EXPECT_EQ(Text(IDC_IMAGE_NAME), "base.bin");
    EXPECT_EQ(profile.GetProfileString("Browse", "SrcName"), dir / "base.bin");
    EXPECT_EQ(Text(IDC_NEW_LOGO), "VoIP"); // what was typed stays

    const struct {
        const char* typed;
        const char* message; // null: written
        std::string field;
    } cases[] = {
        {"", "Please input log name", {}},
        {"ABCDEFGHIJKLMNOP", "Log name error", {}},
        {"ABCDEFGHIJKLMNO", nullptr, "ABCDEFGHIJKLMNO"},
        // The phone's code page, one byte a character.
        {"Caf\u00e9", nullptr, "Caf\xE9" + std::string(11, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt = ScriptedPrompt();
        ASSERT_TRUE(WriteWholeFile(dir / "base.bin", image));
        dlg->SetDlgItemText(IDC_NEW_LOGO, QString::fromUtf8(c.typed));
        Click(IDC_MODIFY_LOGO);
        const std::string after = FileText(dir / "base.bin");
        ASSERT_EQ(after.size(), image.size());
        if (c.message) {
            EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{c.message});
            EXPECT_TRUE(after == image);
            continue;
        }
        EXPECT_TRUE(prompt.Messages().empty());
        for (std::size_t offset : {0xBF10, 0x2BF10})
            EXPECT_EQ(after.substr(offset, 16), c.field + "\xFF") << offset;
        EXPECT_EQ(after.substr(0x1BF10, 16), std::string(16, '\xFF'));
    }
}

// The frames the IVR codec makes of a file, whatever the profile says.
std::string IvrFrames(const std::string& source, const ScratchDir& dir) {
    AudioCodecOptions ivr;
    UseIvrCodec(ivr);
    ScriptedPrompt prompt;
    EXPECT_TRUE(EncodeAudioFile(dir / "expected.dat", source, ivr, prompt));
    return FileText(dir / "expected.dat");
}

TEST_F(ConvertDlgTest, AfterBatchIvrTheDialogEncodesWithTheIvrCodecUntilItCloses) {
    const std::string root = (dir.Path() / "tree/").string();
    WriteIvrTree(root);
    profile.WriteProfileString("Build", "OutputDir", root);
    profile.WriteProfileInt("Audio", "CodecType", 1); // A-law: a byte a sample
    profile.WriteProfileInt("UdpAudio", "NoAcm", 1);
    profile.WriteProfileInt("UdpAudio", "UseVAD", 1);
    profile.WriteProfileInt("UdpAudio", "UseHighRate", 0);
    const std::string source = IvrPromptPath(root, "ip"); // 960 samples
    auto encode = [&](const std::string& destination) {
        prompt.QueueFile(source);
        prompt.QueueFile(destination);
        Click(IDC_AUDIO_ENCODE);
        return FileText(destination);
    };

    Open();
    EXPECT_EQ(encode(dir / "before.dat").size(), 960u);
    Click(IDC_BATCH_IVR);
    EXPECT_TRUE(FileText(IvrHeaderPath(root, "ip")).starts_with("#define DATA_IP_SIZE\t96\r\n"));
    const std::string after = encode(dir / "after.dat");
    EXPECT_EQ(after.size(), 96u);
    EXPECT_TRUE(after == IvrFrames(source, dir));
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(profile.GetProfileInt("Audio", "CodecType", -1), 1);

    // The next time the dialog opens it starts from the profile again.
    Click(IDC_QUIT);
    Open();
    EXPECT_EQ(encode(dir / "reopened.dat").size(), 960u);
}

} // namespace
