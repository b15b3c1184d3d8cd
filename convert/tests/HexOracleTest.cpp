// LoadHexPage against objcopy on real 8051 hex files: programs compiled here by sdcc, and the
// collected files of the test data folder when present.
#include "convert/HexFile.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "testsupport/RunProgram.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Usable(const char* program) {
    return access(program, X_OK) == 0;
}

// What objcopy makes of a hex file: the page filled with 0x00 and the end of its data. Its
// --gap-fill would paint over records that overlap (real files have them), so the zero fill
// stands and the loader runs over zeros too.
struct OracleImage {
    std::string page;
    int end = 0;
};

OracleImage ObjcopyImage(const std::string& hexPath, const ScratchDir& work) {
    const std::string padded = work / "padded.bin", plain = work / "plain.bin";
    // Padded to the page end, the image starts at the lowest address L = 65536 - size; the
    // plain image runs from L to the end of the data.
    ProgramResult result = RunProgram(
        OBJCOPY_PROGRAM, {"-I", "ihex", "-O", "binary", "--pad-to", "0x10000", hexPath, padded});
    EXPECT_EQ(result.status, 0) << result.err;
    result = RunProgram(OBJCOPY_PROGRAM, {"-I", "ihex", "-O", "binary", hexPath, plain});
    EXPECT_EQ(result.status, 0) << result.err;
    std::string bytes, plainBytes;
    EXPECT_TRUE(ReadWholeFile(padded, bytes));
    EXPECT_TRUE(ReadWholeFile(plain, plainBytes));
    const std::size_t lowest = kFlashPageSize - bytes.size();
    return {std::string(lowest, '\0') + bytes, static_cast<int>(lowest + plainBytes.size())};
}

void ExpectSameAsObjcopy(const std::string& hexPath) {
    ScratchDir work;
    const OracleImage oracle = ObjcopyImage(hexPath, work);
    ASSERT_EQ(oracle.page.size(), kFlashPageSize);
    std::string page(kFlashPageSize, '\0');
    ScriptedPrompt prompt;
    HexLoadStatus status;
    EXPECT_EQ(LoadHexPage(hexPath,
                          FlashPage(reinterpret_cast<std::uint8_t*>(page.data()), kFlashPageSize),
                          prompt, &status),
              oracle.end);
    EXPECT_EQ(status, HexLoadStatus::Loaded);
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_TRUE(page == oracle.page);
}

TEST(HexOracleTest, SdccProgramsLoadAsObjcopyReadsThem) {
    if (!Usable(SDCC_PROGRAM) || !Usable(OBJCOPY_PROGRAM))
        GTEST_SKIP() << "sdcc or objcopy missing";
    // A lookup table and two functions at the usual place, and a program moved to the upper
    // half of the page, leaving a gap below it.
    const char* source = "__sfr __at(0x90) P1;\n"
                         "__code const unsigned char table[600] = {1, 2, 3, 0xff, 0x7e};\n"
                         "static unsigned char Pick(unsigned int i) { return table[i % 600]; }\n"
                         "void main(void) {\n"
                         "    unsigned int i;\n"
                         "    for (i = 0;; ++i) P1 = Pick(i) ^ (unsigned char)i;\n"
                         "}\n";
    const std::vector<std::vector<std::string>> builds = {{}, {"--code-loc", "0x8000"}};
    for (const std::vector<std::string>& options : builds) {
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "prog.c", source));
        std::vector<std::string> args{"-mmcs51"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("prog.c");
        ProgramResult compiled = RunProgram(SDCC_PROGRAM, args, dir.Path().string());
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        SCOPED_TRACE(options.empty() ? "default" : options.back());
        ExpectSameAsObjcopy(dir / "prog.ihx");
    }
}

TEST(HexOracleTest, CollectedHexFilesLoadAsObjcopyReadsThem) {
    const fs::path folder = fs::path(VORTOOL_TESTDATA_DIR) / "hex";
    if (!fs::is_directory(folder) || !Usable(OBJCOPY_PROGRAM))
        GTEST_SKIP() << "no collected hex files or no objcopy";
    // The image of a larger chip: its data goes on past this page (an extended address of
    // 0x0002 on line 514), which is damage, not a silent end. Every other file, also those
    // that begin with the base address 0 (":020000040000FA"), is one page.
    const std::string larger = "DeqingSun_CC2541WristBandHack_BIMwithSmallOadA.hex";
    int compared = 0, baseZeroFirst = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        if (entry.path().filename() != larger) {
            std::string text;
            ASSERT_TRUE(ReadWholeFile(path, text));
            baseZeroFirst += text.starts_with(":020000040000FA");
            ExpectSameAsObjcopy(path);
            ++compared;
            continue;
        }
        std::vector<std::uint8_t> page(kFlashPageSize, 0xFF);
        ScriptedPrompt prompt;
        HexLoadStatus status;
        EXPECT_EQ(LoadHexPage(path, FlashPage(page.data(), kFlashPageSize), prompt, &status), 0);
        EXPECT_EQ(status, HexLoadStatus::Damaged);
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_NE(prompt.Messages()[0].text.find("line 514"), std::string::npos);
    }
    EXPECT_GT(compared, 0);
    EXPECT_GT(baseZeroFirst, 0);
}

} // namespace
