/*
 * Checks that BuildFlashImages puts each page file at its place in the flash images and reports
 * what it cannot use. The fixture writes page files that carry their own names, BuildFlashImages
 * turns them into a base image and an "_all" image, and PagesOf reads the names back for
 * comparison with kLayoutCases. Other tests remove or damage page files, or make the output
 * unwritable, after WriteWholeTree has laid down a full set. Each test gets its own folder and its
 * own prompt, which collects the messages.
 */
#include "convert/FlashImage.h"
#include "convert/HexFile.h"
#include "platform/NativePath.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "testsupport/HexText.h"
#include "testsupport/RunProgram.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// These stand before the lists because objects at namespace scope in one file are initialized from
// top to bottom, and the lists below copy them while they are built.
const std::string kPage0 = "page0\\page0.hex", kSettings = "settings\\settings.hex";

Names Concat(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Flash pages 0 to 6 are the same in every layout.
const Names kCommon = {kPage0,           "loaddata\\loaddata.hex", "g723\\g723.hex",
                       "ilbc\\ilbc.hex", "main\\page4.hex",        "main\\page5.hex",
                       "g729\\g729.hex"};
const Names k1MFlash =
    Concat(kCommon, {"main\\page7.hex", "main\\page8.hex", "autotest\\autotest.hex", kSettings,
                     "userring\\userring.hex", "page12\\page12.hex", "autoprov\\autoprov.hex",
                     "page14\\page14.hex", kSettings});

// The expected result for one layout. fullPages gives the source file of each page of the "_all"
// image from page 0 up; the base image is the same list without page 0, cut after basePages
// entries. For "004T" that is 8 pages against 7.
struct LayoutCase {
    const char* tag;
    Names fullPages;
    int basePages; // pages 1 to basePages
};

// AFaultyPageFileIsReportedWhereverItStands takes "2MFlash" as entry 3, so the order counts. Its
// full image has 16 + 14 + 2 = 32 pages.
const LayoutCase kLayoutCases[] = {
    {"004T", Concat(kCommon, {kSettings}), 7},
    {"F040", Concat(kCommon, {"page7\\page7.hex"}), 6},
    {"1MFlash", k1MFlash, 15},
    {"2MFlash",
     Concat(Concat(k1MFlash, Names(14, kSettings)), {"userring\\userring.hex", "page7\\page7.hex"}),
     15},
};

// A build tree whose every page file names itself in its first and last 32 bytes, so that
// each page of an image tells which file it came from.
class FlashImageTest : public ::testing::Test {
protected:
    std::string Folder() const { return m_dir.Path().string() + "/"; }

    void WritePageFile(const std::string& name, const std::string& text) {
        const fs::path path = m_dir.Path() / NativePath(name);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(WriteWholeFile(path.string(), text));
    }
    void WriteNamedPage(const std::string& name) {
        // NUL padding brings the name to 32 bytes, so the second record runs from 0xFFE0 to 0xFFFF
        // and stops exactly at the page end. PagesOf cuts the name off again at the first NUL.
        const std::string tag = (name + std::string(32, '\0')).substr(0, 32);
        WritePageFile(name, HexRecord(0, tag) + HexRecord(0xFFE0, tag) + kEndOfFileRecord);
    }
    // Names shared by several layouts, such as the settings page, are written again with the same
    // content. A further call also restores files that a test has removed or damaged.
    void WriteWholeTree() {
        for (const LayoutCase& c : kLayoutCases)
            for (const std::string& name : c.fullPages)
                WriteNamedPage(name);
    }

    // The file name each page of an image carries; "blank" for an all-0xFF page.
    static Names PagesOf(const std::string& image) {
        Names names;
        for (std::size_t at = 0; at < image.size(); at += kFlashPageSize) {
            const std::string page = image.substr(at, kFlashPageSize);
            if (std::ranges::all_of(page, [](char c) { return c == '\xFF'; })) {
                names.push_back("blank");
                continue;
            }
            const std::string head = page.substr(0, 32);
            const bool tail = page.compare(kFlashPageSize - 32, 32, head) == 0;
            // Everything between the two tags must still be 0xFF, so stray data inside a page
            // shows up as "mangled" instead of passing for a good page.
            const bool erasedBetween =
                std::all_of(page.begin() + 32, page.end() - 32, [](char c) { return c == '\xFF'; });
            names.push_back(tail && erasedBetween ? head.substr(0, head.find('\0')) : "mangled");
        }
        return names;
    }
    Names ImagePages(const std::string& fileName) const {
        std::string image;
        EXPECT_TRUE(ReadWholeFile(Folder() + fileName, image)) << fileName;
        EXPECT_EQ(image.size() % kFlashPageSize, 0u);
        return PagesOf(image);
    }

    ScratchDir m_dir;
    ScriptedPrompt m_prompt;
};

TEST_F(FlashImageTest, EachLayoutWritesItsPagesInFlashOrder) {
    WriteWholeTree();
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.tag);
        const FlashLayout* layout = FindFlashLayout(c.tag);
        ASSERT_NE(layout, nullptr);
        const ImageOutcome outcome = BuildFlashImages(*layout, c.tag, Folder(), Folder(), m_prompt);
        EXPECT_EQ(outcome.written,
                  (Names{Folder() + c.tag + ".bin", Folder() + c.tag + "_all.bin"}));
        EXPECT_FALSE(outcome.Failed());
        EXPECT_EQ(ImagePages(std::string(c.tag) + "_all.bin"), c.fullPages);
        // Adding 1 skips page 0, which only the "_all" image holds: for "F040" the base image is
        // entries 1 to 6 of 8.
        EXPECT_EQ(ImagePages(std::string(c.tag) + ".bin"),
                  Names(c.fullPages.begin() + 1, c.fullPages.begin() + 1 + c.basePages));
    }
    EXPECT_TRUE(m_prompt.Messages().empty());
    EXPECT_EQ(m_prompt.BusyDepth(), 0);
    // A page is 65536 bytes, so 7 pages make 458752 and 32 pages make 2097152.
    EXPECT_EQ(fs::file_size(Folder() + "004T.bin"), 458752u);
    EXPECT_EQ(fs::file_size(Folder() + "2MFlash_all.bin"), 2097152u);
}

TEST_F(FlashImageTest, RecordLandsAtItsPageAndAddress) {
    WriteWholeTree();
    WritePageFile("g729\\g729.hex", HexRecord(0x8000, "\x12\x34") + kEndOfFileRecord);
    BuildFlashImages(*FindFlashLayout("004T"), "x", Folder(), Folder(), m_prompt);
    std::string image;
    ASSERT_TRUE(ReadWholeFile(Folder() + "x_all.bin", image));
    // The "_all" image starts at page 0, so address 0x8000 of page 6 is at 6 * 65536 + 0x8000.
    // Reading from one byte earlier shows that the neighbours on both sides of the record stay
    // 0xFF.
    EXPECT_EQ(image.substr(6 * kFlashPageSize + 0x7FFF, 4), "\xFF\x12\x34\xFF");
}

TEST_F(FlashImageTest, F040WithoutItsOwnPage7WritesOnlyTheBaseImage) {
    WriteWholeTree();
    // Only the last page of this layout goes; main\page7.hex of the larger layouts is another file
    // and stays. The base image ends with page 6, 6 * 65536 = 393216 bytes, and does not need it.
    fs::remove_all(m_dir.Path() / "page7");
    const ImageOutcome outcome =
        BuildFlashImages(*FindFlashLayout("F040"), "F040", Folder(), Folder(), m_prompt);
    EXPECT_EQ(outcome.written, Names{Folder() + "F040.bin"});
    EXPECT_EQ(fs::file_size(Folder() + "F040.bin"), 393216u);
    EXPECT_FALSE(fs::exists(Folder() + "F040_all.bin"));
    EXPECT_TRUE(m_prompt.Messages().empty());
}

TEST_F(FlashImageTest, EmptyBuildFolderGivesABlankBaseImageAndOneMessagePerPage) {
    const ImageOutcome outcome =
        BuildFlashImages(*FindFlashLayout("004T"), "004T", Folder(), Folder(), m_prompt);
    EXPECT_EQ(ImagePages("004T.bin"), Names(7, "blank"));
    EXPECT_FALSE(fs::exists(Folder() + "004T_all.bin"));
    // Page 0 is missing too, but the messages cover just the seven pages of the base image.
    EXPECT_EQ(m_prompt.MessageTexts(), Names(7, "can not open hex file"));
    EXPECT_EQ(outcome.missingPages, 7);
    // A missing page is counted and left blank without failing the build, unlike the damaged page
    // in the next test.
    EXPECT_FALSE(outcome.Failed());
}

TEST_F(FlashImageTest, DamagedPageFileBecomesABlankPageAndFailsTheBuild) {
    WriteWholeTree();
    // The first record is valid, the second is not: 03 00 30 00 02 33 7A add up to 0xE2, which
    // calls for the checksum 1E, not 1F. The good record does not survive either, since the whole
    // page is expected to be blank.
    WritePageFile("g729\\g729.hex", HexRecord(0, "good") + ":0300300002337A1F\n");
    const ImageOutcome outcome =
        BuildFlashImages(*FindFlashLayout("004T"), "004T", Folder(), Folder(), m_prompt);
    Names expected = Concat(kCommon, {kSettings});
    expected[6] = "blank";
    EXPECT_EQ(ImagePages("004T_all.bin"), expected);
    EXPECT_EQ(ImagePages("004T.bin"), Names(expected.begin() + 1, expected.end()));
    // The one bad file stands in both images and counts once for each.
    EXPECT_EQ(outcome.damagedPages, 2);
    EXPECT_TRUE(outcome.Failed());
    ASSERT_EQ(m_prompt.Messages().size(), 2u);
    EXPECT_NE(m_prompt.Messages()[0].text.find(NativePath("g729\\g729.hex") + ", line 2"),
              std::string::npos)
        << m_prompt.Messages()[0].text;
}

// A page file read once serves every place it stands, but a missing or damaged one is tried
// again, with its message, at each of them: "2MFlash" names the settings page twice in its
// base image and sixteen times in its full image.
TEST_F(FlashImageTest, AFaultyPageFileIsReportedWhereverItStands) {
    struct Case {
        const char* name;
        const char* settingsText; // null: no settings page file
        int missing, damaged;
    };
    const Case cases[] = {{"missing", nullptr, 18, 0}, {"damaged", ":0300300002337A1F\n", 0, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second pass needs the tree restored, because the first one deleted the settings
        // folder.
        WriteWholeTree();
        fs::remove_all(m_dir.Path() / "settings");
        if (c.settingsText)
            WritePageFile(kSettings, c.settingsText);
        ScriptedPrompt prompt;
        const ImageOutcome outcome =
            BuildFlashImages(*FindFlashLayout("2MFlash"), "2MFlash", Folder(), Folder(), prompt);
        EXPECT_EQ(outcome.missingPages, c.missing);
        EXPECT_EQ(outcome.damagedPages, c.damaged);
        EXPECT_EQ(prompt.Messages().size(), 18u);
        // A faulty page does not stop either image: the full one is still written, with 0xFF pages
        // wherever settings stood.
        Names expected = kLayoutCases[3].fullPages;
        std::ranges::replace(expected, kSettings, std::string("blank"));
        EXPECT_EQ(ImagePages("2MFlash_all.bin"), expected);
    }
}

TEST_F(FlashImageTest, OutputFolderThatCannotTakeTheImageStopsTheBuild) {
    WriteWholeTree();
    const std::string missing = Folder() + "no-such-folder/";
    const ImageOutcome outcome =
        BuildFlashImages(*FindFlashLayout("1MFlash"), "img", missing, Folder(), m_prompt);
    EXPECT_TRUE(outcome.writeFailed);
    EXPECT_TRUE(outcome.written.empty());
    // A single message shows that the "_all" image is not tried once the base image has failed.
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(
        m_prompt.Messages()[0].text.rfind("can not create image file " + missing + "img.bin", 0),
        0u)
        << m_prompt.Messages()[0].text;
}

// A write that fails part-way (here: the file size limit) keeps the old image as it was.
TEST_F(FlashImageTest, FailedWriteKeepsTheOldImage) {
    WriteWholeTree();
    ASSERT_TRUE(WriteWholeFile(Folder() + "004T.bin", "old image"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Three pages are 196608 bytes, less than the 458752 of the base image, so the write breaks
    // off part-way. Only the soft limit is lowered, which lets the process raise it again
    // afterwards.
    small.rlim_cur = 3 * kFlashPageSize;
    // Going over the limit raises SIGXFSZ, which ends the process by default. While it is ignored,
    // the write returns an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const ImageOutcome outcome =
        BuildFlashImages(*FindFlashLayout("004T"), "004T", Folder(), Folder(), m_prompt);
    // Limit and signal handling are process-wide, so they are put back before the checks and
    // before other tests write files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(outcome.writeFailed);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Folder() + "004T.bin", bytes));
    EXPECT_EQ(bytes, "old image");
    EXPECT_FALSE(fs::exists(Folder() + "004T_all.bin"));
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(
        m_prompt.Messages()[0].text.rfind("can not write image file " + Folder() + "004T.bin", 0),
        0u)
        << m_prompt.Messages()[0].text;
    // The dot at the end of the search text passes over 004T.bin itself and catches only names
    // that go on after it.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find("004T.bin."), std::string::npos)
            << "temporary file left: " << entry.path();
}

} // namespace
