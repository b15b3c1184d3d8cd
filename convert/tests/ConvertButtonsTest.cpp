// The Convert Files dialog's buttons: their file choices, the moments they remember them,
// cancelling, and the session they share.
#include "convert/ConvertButtons.h"
#include "convert/ConverterFiles.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "testsupport/HexText.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Filters are pairs of label and pattern parted by bars, with a double bar at the end and
// semicolons between the patterns of one label. The tests compare the whole string, so the order
// of the pairs counts too.
const std::string kData =
    "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
const std::string kHeader = "C Header files (*.h)|*.h|All files (*.*)|*.*||";
const std::string kText = "Text files (*.txt)|*.txt|All files (*.*)|*.*||";
const std::string kHex = "MCS51 hex files (*.hex)|*.hex|All files (*.*)|*.*||";
const std::string kWave = "Wave files (*.wav)|*.wav|All files (*.*)|*.*||";
const std::string kPcm =
    "PCM files (*.pcm)|*.pcm|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
const std::string kBinary = "Binary files (*.bin)|*.bin|All files (*.*)|*.*||";

// What a file dialog starts with. Whether it opens or saves is no part of it: ExpectChoice takes
// that separately.
struct Choice {
    std::string initialName, filter, defaultExt;
};

// A button that asks for a source and then a destination. Its section of the profile holds both
// paths as SrcName and DstName; sourceRememberedAtOnce tells whether SrcName is stored as soon as
// it is chosen or only when the destination is chosen too.
struct TwoFileButton {
    int id;
    const char* section;
    Choice source, destination;
    bool sourceRememberedAtOnce;
};

const TwoFileButton kTwoFileButtons[] = {
    {1119, "ADSP2DATA", {"demo.dat", kData, "*.dat"}, {"demo.h", kHeader, "*.h"}, false},
    {1126, "ADSP2BIN", {"ADSP.txt", kText, "*.txt"}, {"demo.dat", kData, "*.dat"}, false},
    {1128, "BIN2ADSP", {"adsp.dat", kData, "*.dat"}, {"adsp.txt", kHeader, "*.txt"}, false},
    {1120, "Binary2H", {"demo.dat", kData, "*.dat"}, {"demo.h", kHeader, "*.h"}, false},
    {1121, "HEX2DATA", {"demo.hex", kHex, "*.hex"}, {"demo.h", kHeader, "*.h"}, true},
    {1127, "WAVE2PCM", {"demo.wav", kWave, "*.wav"}, {"demo.pcm", kPcm, "*.pcm"}, true},
};

// open is true for a source to read and false for a destination to write. The checks do not stop
// at the first difference, so one run shows all that differ.
void ExpectChoice(const FileChoice& shown, bool open, const Choice& expected) {
    EXPECT_EQ(shown.open, open);
    EXPECT_EQ(shown.initialName, expected.initialName);
    EXPECT_EQ(shown.filter, expected.filter);
    EXPECT_EQ(shown.defaultExt, expected.defaultExt);
}

// Runs a button's command through the table, without a window. An unknown id is recorded as a
// failure before false is returned; otherwise the tests that expect false from a cancelled command
// would pass without having run anything.
bool Press(int id, ConvertSession& session, IProfile& profile, IPrompt& prompt) {
    const ConvertButton* button = FindConvertButton(id);
    EXPECT_NE(button, nullptr) << id;
    return button && button->run(session, profile, prompt);
}

// Takes each button through its three ways to end. Each way has its own profile and prompt, so
// that a key stored by one cannot satisfy the checks of the next.
TEST(ConvertButtons, TwoFileButtonsChooseFromTheirSectionAndRememberWhenConfirmed) {
    for (const TwoFileButton& b : kTwoFileButtons) {
        SCOPED_TRACE(b.id);
        ScratchDir dir;
        ConvertSession session;

        // Cancelled at the source: nothing remembered.
        MemoryProfile cancelled;
        // Nothing is queued, and a file choice without a queued answer comes back cancelled.
        ScriptedPrompt atSource;
        EXPECT_FALSE(Press(b.id, session, cancelled, atSource));
        ASSERT_EQ(atSource.FileChoices().size(), 1u);
        ExpectChoice(atSource.FileChoices()[0], true, b.source);
        EXPECT_TRUE(cancelled.Empty());

        // Cancelled at the destination: only the converters that remember at once keep it.
        MemoryProfile half;
        ScriptedPrompt atDestination;
        // One answer for two questions: the source gets this path, and the destination finds the
        // queue empty and is cancelled.
        atDestination.QueueFile(dir / "in");
        EXPECT_FALSE(Press(b.id, session, half, atDestination));
        ASSERT_EQ(atDestination.FileChoices().size(), 2u);
        ExpectChoice(atDestination.FileChoices()[1], false, b.destination);
        EXPECT_EQ(half.Contains(b.section, "SrcName"), b.sourceRememberedAtOnce);
        EXPECT_FALSE(half.Contains(b.section, "DstName"));
        EXPECT_TRUE(atDestination.Messages().empty());

        // Both chosen: both remembered, then the converter runs (here on a missing source)
        // and names its failure; the names it starts from next time are these.
        MemoryProfile both;
        ScriptedPrompt confirmed;
        confirmed.QueueFile(dir / "in");
        confirmed.QueueFile(dir / "out");
        EXPECT_FALSE(Press(b.id, session, both, confirmed));
        EXPECT_EQ(both.GetProfileString(b.section, "SrcName"), dir / "in");
        EXPECT_EQ(both.GetProfileString(b.section, "DstName"), dir / "out");
        // Exactly SrcName and DstName, so the command stored nothing else on the way.
        EXPECT_EQ(both.Size(), 2u);
        ASSERT_EQ(confirmed.Messages().size(), 1u);
        // The hex converter has its own wording for a source it cannot open; the other five
        // buttons share one message.
        EXPECT_EQ(confirmed.Messages()[0].text,
                  b.id == 1121 ? "can not open hex file" : "Can not open source file");
        EXPECT_FALSE(FileExists(dir / "out"));

        // The profile stays and the prompt is new. This run is cancelled at once, since only the
        // name its first dialog starts with matters: the remembered path in place of the default.
        ScriptedPrompt again;
        Press(b.id, session, both, again);
        EXPECT_EQ(again.FileChoices().at(0).initialName, dir / "in");
    }
}

// Chains two buttons through a file: 1126 packs the text words into bytes and 1128 turns these
// into 24-bit words. 0xA1B2 is stored as B2 A1 and comes back as 0xffa1b2 because its top bit is
// set, so the pair does not restore the first text.
TEST(ConvertButtons, TwoFileButtonsConvertTheChosenFiles) {
    ScratchDir dir;
    ASSERT_TRUE(WriteWholeFile(dir / "words.txt", "0x2468\n0xA1B2\n"));
    MemoryProfile profile;
    ConvertSession session;
    // The prompt serves both commands: the files queued are handed out in order, source before
    // destination.
    ScriptedPrompt prompt;
    prompt.QueueFile(dir / "words.txt");
    prompt.QueueFile(dir / "words.dat");
    ASSERT_TRUE(Press(1126, session, profile, prompt));
    prompt.QueueFile(dir / "words.dat");
    prompt.QueueFile(dir / "words.adsp");
    ASSERT_TRUE(Press(1128, session, profile, prompt));
    EXPECT_EQ(FileText(dir / "words.adsp"), "0x002468\r\n0xffa1b2\r\n");
    EXPECT_TRUE(prompt.Messages().empty());
}

// The source chosen again as the destination, in the order each button asks, is refused
// before anything is written.
TEST(ConvertButtons, TheSourceChosenAsTheDestinationIsRefused) {
    const struct {
        int id;
        const char* source;
        std::vector<std::string> choices; // file names, in the order they are asked for
    } cases[] = {
        {1120, "\x01\x02", {"same.dat", "same.dat"}},
        {1126, "0x2468\n", {"same.dat", "same.dat"}},
        {1177, "1x\n", {"same.dat", "same.dat"}},
        {1125, ":00000001FF\n", {"same.dat", "other.hex", "same.dat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "same.dat", c.source));
        ASSERT_TRUE(WriteWholeFile(dir / "other.hex", ":00000001FF\n"));
        MemoryProfile profile;
        ConvertSession session;
        ScriptedPrompt prompt;
        for (const std::string& name : c.choices)
            prompt.QueueFile(dir / name);
        EXPECT_FALSE(Press(c.id, session, profile, prompt));
        EXPECT_EQ(
            prompt.MessageTexts(),
            std::vector<std::string>{"The destination is the source file " + (dir / "same.dat")});
        EXPECT_EQ(FileText(dir / "same.dat"), c.source);
    }
}

// The destination is asked for once, then hex files follow one another until a choice is
// cancelled. Three files thus take 1 + 3 + 1 = 5 choices, the last being the cancelled one.
TEST(ConvertButtons, HexToBinaryAsksForTheDestinationThenHexFilesUntilCancelled) {
    ScratchDir dir;
    // Each file carries its own name as data at address 0, so the image shows which file landed on
    // which page.
    for (const char* name : {"a.hex", "b.hex", "c.hex"})
        ASSERT_TRUE(WriteWholeFile(dir / name, HexRecord(0, name) + kEndOfFileRecord));
    MemoryProfile profile;
    ConvertSession session;
    ScriptedPrompt prompt;
    prompt.QueueFile(dir / "demo.bin");
    for (const char* name : {"a.hex", "b.hex", "c.hex"})
        prompt.QueueFile(dir / name);
    ASSERT_TRUE(Press(1125, session, profile, prompt));
    ASSERT_EQ(prompt.FileChoices().size(), 5u);
    ExpectChoice(prompt.FileChoices()[0], false, {"demo.bin", kBinary, "*.bin"});
    ExpectChoice(prompt.FileChoices()[1], true, {"demo.hex", kHex, "*.hex"});
    // The second hex dialog starts from the file just chosen, so the name is carried over within
    // one run.
    EXPECT_EQ(prompt.FileChoices()[2].initialName, dir / "a.hex");
    const std::string image = FileText(dir / "demo.bin");
    // Each hex file takes a whole page of 64 KiB however little it holds: 3 * 65536 = 196608.
    ASSERT_EQ(image.size(), 196608u);
    // The third page starts at 131072 with the five letters of its file's name, and the byte after
    // them is already the 0xFF filling.
    EXPECT_EQ(image.substr(2 * 65536, 6), "c.hex\xFF");
    EXPECT_EQ(profile.GetProfileString("HEX2BIN", "DstName"), dir / "demo.bin");
    EXPECT_EQ(profile.GetProfileString("HEX2BIN", "SrcName"), dir / "c.hex");

    // Cancelled at the first hex file: an empty image. Cancelled at the destination: nothing.
    ScriptedPrompt none;
    none.QueueFile(dir / "empty.bin");
    // Cancelling a hex choice is the normal end of the list, so the command succeeds even with no
    // file in it.
    EXPECT_TRUE(Press(1125, session, profile, none));
    EXPECT_EQ(FileText(dir / "empty.bin"), "");
    MemoryProfile untouched;
    ScriptedPrompt cancelled;
    EXPECT_FALSE(Press(1125, session, untouched, cancelled));
    EXPECT_EQ(cancelled.FileChoices().size(), 1u);
    EXPECT_TRUE(untouched.Empty());
}

// The source is read between the two dialogs, so one that cannot be read ends the command before
// the destination is asked for.
TEST(ConvertButtons, DigitMapReadsItsSourceBeforeAskingForTheDestination) {
    ScratchDir dir;
    MemoryProfile profile;
    ConvertSession session;
    ScriptedPrompt missing;
    missing.QueueFile(dir / "missing.txt");
    // This answer must stay unused: the single file choice counted below shows that the command
    // stopped at the read.
    missing.QueueFile(dir / "demo.h");
    EXPECT_FALSE(Press(1177, session, profile, missing));
    ASSERT_EQ(missing.FileChoices().size(), 1u);
    ExpectChoice(missing.FileChoices()[0], true, {"sdram.dat", kText, "*.txt"});
    EXPECT_EQ(missing.MessageTexts(), std::vector<std::string>{"Can not open source file"});
    // SrcName is stored on choosing, before the read, and so remains after the failure.
    EXPECT_EQ(profile.GetProfileString("ConvertMap", "SrcName"), dir / "missing.txt");

    ASSERT_TRUE(WriteWholeFile(dir / "map.txt", "1x\n"));
    ScriptedPrompt prompt;
    prompt.QueueFile(dir / "map.txt");
    prompt.QueueFile(dir / "demo.h");
    ASSERT_TRUE(Press(1177, session, profile, prompt));
    ExpectChoice(prompt.FileChoices()[1], false, {"demo.h", kHeader, "*.h"});
    // The text comes out as character literals with its line feed as 0x0a, followed by zeros.
    EXPECT_TRUE(FileText(dir / "demo.h").starts_with("'1', 'x', 0x0a, 0, "));
    EXPECT_EQ(profile.GetProfileString("ConvertMap", "DstName"), dir / "demo.h");
}

TEST(ConvertButtons, TheOtherFileButtonsAreWiredToTheirCommands) {
    // Each identified by the first file choice it shows; cancelled there.
    const struct {
        int id;
        Choice first;
    } cases[] = {
        {1122, {"udpaudio.pcm", kPcm, "*.pcm"}}, {1123, {"udpaudio.dat", kData, "*.dat"}},
        {1173, {"sdram.dat", kData, "*.dat"}},   {1193, {"options.dat", kData, "*.dat"}},
        {1194, {"options.txt", kText, "*.txt"}}, {1265, {"ri3508.bin", kBinary, "*.bin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        MemoryProfile profile;
        ConvertSession session;
        ScriptedPrompt prompt;
        EXPECT_FALSE(Press(c.id, session, profile, prompt));
        ASSERT_EQ(prompt.FileChoices().size(), 1u);
        ExpectChoice(prompt.FileChoices()[0], true, c.first);
    }
}

// Each page takes 64 KiB, so the size follows from the page count: 7 * 65536 = 458752, 6 * 65536 =
// 393216 and 15 * 65536 = 983040.
TEST(ConvertButtons, BuildButtonsWriteTheLayoutsImagesIntoTheBuildFolder) {
    const struct {
        int id;
        const char* tag;
        std::size_t baseSize;
        int pages;
    } cases[] = {
        {1188, "004T", 458752, 7},
        {1189, "F040", 393216, 6},
        {1190, "1MFlash", 983040, 15},
        {1195, "2MFlash", 983040, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ScratchDir dir;
        MemoryProfile profile;
        ConvertSession session = ReadConvertSession(profile);
        SetBuildFolder(session, dir.Path().string(), profile);
        ScriptedPrompt prompt;
        // No page files: every page blank, each reported; no full image.
        EXPECT_TRUE(Press(c.id, session, profile, prompt));
        EXPECT_EQ(FileText(dir / (std::string(c.tag) + ".bin")), std::string(c.baseSize, '\xFF'));
        EXPECT_FALSE(FileExists(dir / (std::string(c.tag) + "_all.bin")));
        // One message for each page of the base image and none besides: the full image is left out
        // without a word.
        EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>(static_cast<std::size_t>(c.pages),
                                                                  "can not open hex file"));
    }
}

// Follows one profile through three stages: empty, where the defaults show; filled, where the
// stored values show; and changed through the session, where it counts which keys are written
// back.
TEST(ConvertSession, StartsFromTheProfileAndRemembersTheBuildFolderAndTheImage) {
    MemoryProfile profile;
    ConvertSession fresh = ReadConvertSession(profile);
    EXPECT_EQ(fresh.buildFolder, ""); // the current folder
    EXPECT_EQ(fresh.pageFolder, "");
    EXPECT_EQ(fresh.logoFileName, "ri3508.bin");
    EXPECT_EQ(fresh.logoFilePath, "");
    EXPECT_EQ(fresh.audio.codecType, 0);
    EXPECT_TRUE(fresh.audio.noAcm && fresh.audio.vad && fresh.audio.highRate);

    profile.WriteProfileString("Build", "OutputDir", "/work/tree");
    profile.WriteProfileString("Browse", "BinaryFile", "va350d.bin");
    profile.WriteProfileInt("Audio", "CodecType", 5);
    ConvertSession session = ReadConvertSession(profile);
    // The folder was stored without a separator at its end and gets one on reading, because file
    // names are appended to it directly.
    EXPECT_EQ(session.buildFolder, "/work/tree/");
    EXPECT_EQ(session.pageFolder, "/work/tree/");
    EXPECT_EQ(session.logoFileName, "va350d.bin");
    EXPECT_EQ(session.audio.codecType, 5);

    // The page folder moves along with the build folder, and the profile is written at once rather
    // than when the session ends.
    SetBuildFolder(session, "/other/tree/", profile);
    EXPECT_EQ(session.buildFolder, "/other/tree/");
    EXPECT_EQ(session.pageFolder, "/other/tree/");
    EXPECT_EQ(profile.GetProfileString("Build", "OutputDir"), "/other/tree/");

    ScriptedPrompt prompt;
    // Cancelled, as nothing is queued: the name shown must survive that.
    EXPECT_FALSE(ChooseLogoImage(session, profile, prompt));
    EXPECT_EQ(session.logoFileName, "va350d.bin");
    // Choosing only records the path and its last part as the name; the image itself is first
    // needed by "Modify".
    prompt.QueueFile("/images/full_all.bin");
    EXPECT_TRUE(ChooseLogoImage(session, profile, prompt));
    EXPECT_EQ(session.logoFilePath, "/images/full_all.bin");
    EXPECT_EQ(session.logoFileName, "full_all.bin");
    EXPECT_EQ(profile.GetProfileString("Browse", "SrcName"), "/images/full_all.bin");
    // The choice is stored under SrcName. BinaryFile, which supplied the name at the start, keeps
    // its old value.
    EXPECT_EQ(profile.GetProfileString("Browse", "BinaryFile"), "va350d.bin");
}

// A drive letter, a network path and a backslash inside a relative path all count as Windows
// paths. Such a folder is read without a separator being added, and the refusal waits for a
// command that uses it.
TEST(ConvertSession, AWindowsBuildFolderOfAnOldProfileIsKeptButRefusedWhenUsed) {
    for (const char* folder : {"C:\\RezE323\\", "D:", "\\\\server\\tree\\", "tree\\sub"}) {
        SCOPED_TRACE(folder);
        MemoryProfile profile;
        profile.WriteProfileString("Build", "OutputDir", folder);
        ConvertSession session = ReadConvertSession(profile);
        EXPECT_EQ(session.buildFolder, folder);
        // The IVR batch and the four builds: each has to refuse by itself, with the one message
        // and nothing else.
        for (int id : {1124, 1188, 1189, 1190, 1195}) {
            ScriptedPrompt prompt;
            EXPECT_FALSE(Press(id, session, profile, prompt)) << id;
            EXPECT_EQ(prompt.MessageTexts(),
                      std::vector<std::string>{"The build folder " + std::string(folder) +
                                               " is a Windows path: choose a folder of this "
                                               "computer as build folder"})
                << id;
        }
        // Still just the key written above: a refusal neither drops nor rewrites the stored
        // folder.
        EXPECT_EQ(profile.Size(), 1u);
    }
    // Folders of this computer pass, whatever their names hold.
    for (const char* folder : {"", "tree/", "/work/C:/", "/a:b/"}) {
        // A colon further along a path that starts with a slash does not make a drive letter of
        // what stands before it.
        ConvertSession session;
        session.buildFolder = folder;
        ScriptedPrompt prompt;
        EXPECT_TRUE(CheckBuildFolder(session, prompt)) << folder;
        EXPECT_TRUE(prompt.Messages().empty());
    }
}

TEST(ConvertSession, AnEmptyBuildFolderIsTheCurrentFolder) {
    ScratchDir dir;
    // The current folder belongs to the whole process. It is kept here and set back before the
    // file is checked, so later tests do not run inside a scratch folder that is gone.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    MemoryProfile profile;
    ConvertSession session = ReadConvertSession(profile);
    ScriptedPrompt prompt;
    EXPECT_TRUE(Press(1189, session, profile, prompt));
    std::filesystem::current_path(previous);
    EXPECT_EQ(FileText(dir / "F040.bin").size(), 393216u);
}

TEST(ConvertSession, ModifyWritesTheNewLogoIntoTheImageChosenWithBrowse) {
    ScratchDir dir;
    // 960 KiB is no multiple of 512 KiB, so this image begins with flash page 1 and has two
    // fields, at 0xBF10 and at 0x20000 + 0xBF10 = 0x2BF10.
    ASSERT_TRUE(WriteWholeFile(dir / "image.bin", std::string(960 * 1024, '\xFF')));
    MemoryProfile profile;
    ConvertSession session = ReadConvertSession(profile);
    session.newLogo = "VoIP";
    // Without "Browse:" there is no image, whatever the name shown.
    ScriptedPrompt noImage;
    EXPECT_FALSE(Press(1269, session, profile, noImage));
    EXPECT_EQ(noImage.MessageTexts(), std::vector<std::string>{"Can not open source file"});

    ScriptedPrompt prompt;
    prompt.QueueFile(dir / "image.bin");
    // "Browse:" has to come first: it puts the path into the session, where "Modify" finds it.
    ASSERT_TRUE(Press(1265, session, profile, prompt));
    ASSERT_TRUE(Press(1269, session, profile, prompt));
    // Sixteen bytes are read for a field of 15: four letters, eleven zero bytes and the byte
    // behind, which must still be 0xFF.
    EXPECT_EQ(FileText(dir / "image.bin").substr(0x2BF10, 16),
              std::string("VoIP") + std::string(11, '\0') + "\xFF");
}

} // namespace
