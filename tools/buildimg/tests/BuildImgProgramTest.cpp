// buildimg run as a program in a scratch build tree.
#include "convert/FlashImage.h"
#include "platform/NativePath.h"
#include "platform/TextFile.h"
#include "testsupport/HexText.h"
#include "testsupport/RunProgram.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

namespace {

// Each test has its own empty scratch tree and runs the built program in it, so it sees what a
// user would: status, output and the files left in the root.
class BuildImgProgramTest : public ::testing::Test {
protected:
    // Takes names with backslashes, as the build tree spells them, and makes the folders on the
    // way. A failed ASSERT_TRUE ends this helper alone; the calling test goes on.
    void WriteFile(const std::string& backslashName, const std::string& text) {
        const fs::path path = m_tree.Path() / NativePath(backslashName);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(WriteWholeFile(path.string(), text));
    }
    // Every page file of every layout, each with one record.
    void WriteAllPageFiles() {
        for (const FlashLayout& layout : FlashLayouts())
            for (int page = 0; page < layout.fullPages; ++page)
                WriteFile(std::string(layout.PageFile(page)),
                          HexRecord(0x100, "page") + kEndOfFileRecord);
    }
    void WriteVersionHeader() {
        // The 9 stands before the marker and must not count; the values after it, 1, 67, 2, 0, 0
        // and 5, join to the stamp "1672005" of the expected names.
        WriteFile("inc\\version.h", "#define SOFT_VER_HIGH 9\r\n/*########*/\r\n"
                                    "#define SOFT_VER_HIGH 1\r\n#define SOFT_VER_LOW 67\r\n"
                                    "#define SOFT_VER_BUILD 2\r\n#define ENG_BUILD_HIGH 0\r\n"
                                    "#define ENG_BUILD_MID 0\r\n#define ENG_BUILD_LOW 5\r\n");
    }
    ProgramResult Run(const std::vector<std::string>& args) {
        return RunProgram(BuiltProgram("tools/buildimg/buildimg"), args, m_tree.Path().string());
    }
    // Image files in the tree, by name and size.
    std::set<std::pair<std::string, std::uintmax_t>> Images() const {
        // Lists the root alone, without going into folders, so page files and inc/version.h do not
        // show up among the images; being a set, it does not depend on the order of the listing.
        std::set<std::pair<std::string, std::uintmax_t>> images;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_tree.Path()))
            if (entry.is_regular_file())
                images.insert({entry.path().filename().string(), entry.file_size()});
        return images;
    }

    ScratchDir m_tree;
};

TEST_F(BuildImgProgramTest, NamesAndLayoutsFromTheCommandLine) {
    WriteAllPageFiles();
    WriteVersionHeader();
    struct Case {
        std::vector<std::string> args;
        std::set<std::pair<std::string, std::uintmax_t>> images;
    } cases[] = {
        {{}, {{"va350d_sip_cn_1672005.bin", 983040}, {"va350d_sip_cn_1672005_all.bin", 1048576}}},
        {{"RE350R", "h323", "en", "x2"},
         {{"RE350R_h323_en_x2_1672005.bin", 983040},
          {"RE350R_h323_en_x2_1672005_all.bin", 2097152}}},
        {{"da350z", "sip", "cn", "Unknown"},
         {{"da350z_sip_cn_1672005.bin", 458752}, {"da350z_sip_cn_1672005_all.bin", 524288}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
        const ProgramResult result = Run(c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out + result.err, "");
        EXPECT_EQ(Images(), c.images);
        for (const auto& [name, size] : c.images)
            fs::remove(m_tree.Path() / name);
    }
}

TEST_F(BuildImgProgramTest, HelpVersionAndAnUnknownModel) {
    ProgramResult result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out.starts_with("usage: buildimg [model [protocol [language [variant]]]]\n"))
        << result.out;
    EXPECT_NE(result.out.find(" va350d "), std::string::npos) << result.out;
    result = Run({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "buildimg " VORTOOL_TEST_VERSION "\n");

    result = Run({"nosuchmodel"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "unknown model nosuchmodel: nothing is built (buildimg --help lists the models)\n");
    EXPECT_TRUE(Images().empty());
}

TEST_F(BuildImgProgramTest, MissingPageFilesAreReportedButDoNotFail) {
    // The tree holds no page files and no version header, hence the stamp "Unknown". Each of the
    // six missing pages gives its message, and the image still has its full size, 6 * 65536 =
    // 393216 bytes.
    const ProgramResult result = Run({"model24", "sip", "en"});
    EXPECT_EQ(result.status, 0);
    std::string sixMessages;
    for (int page = 1; page <= 6; ++page)
        sixMessages += "can not open hex file\n";
    EXPECT_EQ(result.err, sixMessages);
    EXPECT_EQ(Images(), (std::set<std::pair<std::string, std::uintmax_t>>{
                            {"model24_sip_en_Unknown.bin", 393216}}));
}

TEST_F(BuildImgProgramTest, DamagedPageFileFailsTheRun) {
    // A cut record, a stray line, data on another page, a record type no reader knows: each
    // before the end record.
    for (const char* damage :
         {":0300300002337A\r\n", "page 5\r\n", ":020000040001F9\r\n", ":00000006FA\r\n"}) {
        SCOPED_TRACE(damage);
        WriteAllPageFiles();
        WriteFile("main\\page5.hex", HexRecord(0, "ok") + damage + HexRecord(2, "more"));
        const ProgramResult result = Run({"model19"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(NativePath("main\\page5.hex") + ", line 2"), std::string::npos)
            << result.err;
        EXPECT_EQ(Images().size(), 2u); // both images written, with a blank page 5
    }
}

// A path separator in the image name is refused before anything is written, wherever it
// came from; the folder it would have reached stays empty.
TEST_F(BuildImgProgramTest, AnImageNameWithAPathSeparatorIsRefused) {
    WriteAllPageFiles();
    struct Case {
        const char* name;
        std::string header;
        std::vector<std::string> args;
        const char* names; // what the message names
    } cases[] = {
        {"trailing comment",
         "/*########*/\r\n#define SOFT_VER_HIGH 1 // major\r\n",
         {},
         "inc/version.h"},
        {"path in the version",
         "/*########*/\r\n#define SOFT_VER_HIGH 1/escaped\r\n",
         {},
         "inc/version.h"},
        {"backslash in the version",
         "/*########*/\r\n#define SOFT_VER_LOW 1\\escaped\r\n",
         {},
         "inc/version.h"},
        {"path in an argument", "", {"va350d", "sip", "cn", "x/escaped"}, "arguments"},
    };
    // These folders give the test its force: "1/escaped" would lead to va350d_sip_cn_1/escaped.bin
    // and "x/escaped" into va350d_sip_cn_x, and without the folders such writes would fail anyway.
    fs::create_directories(m_tree.Path() / "va350d_sip_cn_1");
    fs::create_directories(m_tree.Path() / "va350d_sip_cn_x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The header of the case before must go: the argument case runs without one, so its stamp
        // is "Unknown" and the separator can come from the arguments alone.
        fs::remove(m_tree.Path() / "inc/version.h");
        if (!c.header.empty())
            WriteFile("inc\\version.h", c.header);
        const ProgramResult result = Run(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.names), std::string::npos) << result.err;
        EXPECT_TRUE(Images().empty());
        EXPECT_TRUE(fs::is_empty(m_tree.Path() / "va350d_sip_cn_1"));
        EXPECT_TRUE(fs::is_empty(m_tree.Path() / "va350d_sip_cn_x"));
    }
}

} // namespace
