// The header layouts, and the headers as the firmware build sees them: compiled by gcc.
#include "web/HttpHeaders.h"
#include "platform/TextFile.h"
#include "testsupport/GccOracle.h"
#include "web/GenHttp.h"
#include "web/PageScanner.h"

#include <gtest/gtest.h>

namespace {

// A name is the folder, the base name, the language code, "_customerN" for web types above 0, and
// _i.h or _m.h. A folder without a final slash gets one, while an empty folder gets none, which
// keeps the name relative instead of pointing to the root.
TEST(HttpHeaders, OutputNames) {
    const struct {
        const char* dir;
        const char* name;
        int language, webType;
        const char* info;
        const char* message;
    } cases[] = {
        {"out/", "web_common", 11, 0, "out/web_common_us_i.h", "out/web_common_us_m.h"},
        {"/tmp/w/", "settings_sip", 5, 2, "/tmp/w/settings_sip_es_c_customer2_i.h",
         "/tmp/w/settings_sip_es_c_customer2_m.h"},
        {"/tmp/w", "web_common", 1, 0, "/tmp/w/web_common_cn_i.h", "/tmp/w/web_common_cn_m.h"},
        {"", "web_common", 0, 4, "web_common_br_customer4_i.h", "web_common_br_customer4_m.h"},
    };
    for (const auto& c : cases) {
        const HeaderNames names = MakeOutputNames(c.dir, c.name, c.language, c.webType);
        EXPECT_EQ(names.info, c.info);
        EXPECT_EQ(names.message, c.message);
    }
}

TEST(HttpHeaders, BlockCount) {
    // Blocks hold 256 bytes and a started block counts in full. 256 bytes still fit in one block,
    // 513 need a third for the last byte, and an empty page has none.
    const std::pair<std::size_t, int> cases[] = {{0, 0},   {1, 1},   {255, 1},
                                                 {256, 1}, {512, 2}, {513, 3}};
    for (const auto& [length, blocks] : cases)
        EXPECT_EQ(BlockCount(length), blocks) << length;
}

// The name appears twice: in capitals for the macros, and as given between "_c" and "_msg" for the
// array.
TEST(HttpHeaders, MessageHeaderLayout) {
    // 18 bytes, two more than fit on a line of 16, so the break is covered: a full line keeps its
    // ", " before the line end and the last byte has no comma. 0xfe checks that a byte above 0x7f
    // is written as two digits and not as a sign-extended number.
    const std::string page = "<html>0123456789\xfe\x01";
    EXPECT_EQ(MessageHeaderText("http_page0", page),
              "#define HTTP_PAGE0_BLOCK_NUM\t1\n"
              "#define HTTP_PAGE0_MSG_LEN\t\t18\n"
              "static CCHAR _chttp_page0_msg[HTTP_PAGE0_MSG_LEN]=\n{\n"
              "0x3c, 0x68, 0x74, 0x6d, 0x6c, 0x3e, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, "
              "0x37, 0x38, 0x39, \n"
              "0xfe, 0x01\n};\n\n");
    // Without bytes the frame stays the same, with a length and block count of 0 and an empty line
    // between the braces.
    EXPECT_EQ(MessageHeaderText("settings_sip", ""),
              "#define SETTINGS_SIP_BLOCK_NUM\t0\n"
              "#define SETTINGS_SIP_MSG_LEN\t\t0\n"
              "static CCHAR _csettings_sip_msg[SETTINGS_SIP_MSG_LEN]=\n{\n\n};\n\n");
}

TEST(HttpHeaders, InfoHeaderLayout) {
    // MakeHttpInfo takes field, offset and length. Offset 321 is block 1, offset 65 (256 + 65),
    // and 65 + 15 stays inside the block, so the spill is 0. Offset 250 with length 17 ends at
    // 267, which is 11 bytes beyond block 0, so the spill is 11.
    const HttpInfoTable info = {MakeHttpInfo(0, 321, 15), MakeHttpInfo(85, 250, 17)};
    EXPECT_EQ(InfoHeaderText("http_page1", 513, info),
              "#define HTTP_PAGE1_BLOCK_NUM\t3\n"
              "#define HTTP_PAGE1_MSG_LEN\t\t513\n"
              "#define HTTP_PAGE1_OPTION_NUM\t2\n"
              "CCHAR _chttp_page1_info[HTTP_PAGE1_OPTION_NUM][HTTP_INFO_NUM]= \n{\n"
              "{  0,   1,  15,  65,   0},\n"
              "{ 85,   0,  17, 250,  11}\n};\n\n");
    // A page without fields: the count and no array.
    EXPECT_EQ(InfoHeaderText("http_page0", 512, {}), "#define HTTP_PAGE0_BLOCK_NUM\t2\n"
                                                     "#define HTTP_PAGE0_MSG_LEN\t\t512\n"
                                                     "#define HTTP_PAGE0_OPTION_NUM\t0\n");
}

// A program that includes the generated headers as the firmware does and prints every
// page's bytes and records, to be compared with what the scanner made of the pages.
constexpr const char* kDumpProgram = R"(#include <stdio.h>
#define CCHAR unsigned char
#define HTTP_INFO_NUM 5
#include "web_common_cn_m.h"
#include "web_common_cn_i.h"
static void Bytes(const CCHAR* bytes, int n, int length, int blocks) {
    printf("%d %d\n", length, blocks);
    fwrite(bytes, 1, n, stdout);
    printf("\n");
}
static void Records(CCHAR (*info)[HTTP_INFO_NUM], int n) {
    for (int i = 0; i < n; ++i)
        printf("%d %d %d %d %d\n", info[i][0], info[i][1], info[i][2], info[i][3], info[i][4]);
}
int main(void) {
    Bytes(_chttp_page0_msg, sizeof _chttp_page0_msg, HTTP_PAGE0_MSG_LEN, HTTP_PAGE0_BLOCK_NUM);
    Records(_chttp_page0_info, HTTP_PAGE0_OPTION_NUM);
    Bytes(_chttp_page1_msg, sizeof _chttp_page1_msg, HTTP_PAGE1_MSG_LEN, HTTP_PAGE1_BLOCK_NUM);
    printf("%d\n", HTTP_PAGE1_OPTION_NUM);
    return 0;
}
)";

// Converts two pages, compiles the headers into kDumpProgram and compares its output with a direct
// ConvertPage call. The program defines CCHAR and HTTP_INFO_NUM itself because the headers use
// them without defining them. Both headers define the block and length macros, which C accepts in
// one unit only if the definitions agree, so the compile checks that as well.
TEST(HttpHeaders, CompiledHeadersHoldTheConvertedPages) {
    if (!HaveGcc())
        GTEST_SKIP() << "gcc missing";
    ScratchDir work;
    // A text field, two selection lists and two more fields, with line breaks and indents that the
    // generator has to remove.
    const std::string page0 =
        "<html><head><title>Settings</title></head><body><form>\n"
        "  <input name=ip value=1>\n  <select name=debug><option>x</option></select>\n"
        "  <select name=timezone></select><input name=pin><input name=n012>\n"
        "</form></body></html>\n";
    // Has no fields, so its info part holds no array. That is why the program prints just the
    // option count for page 1.
    const std::string page1 = "<html><body>no fields here</body></html>\n";
    ASSERT_TRUE(WriteWholeFile(work / "page0.htm", page0));
    ASSERT_TRUE(WriteWholeFile(work / "page1.htm", page1));
    GenHttpSettings settings;
    // Index 1 also gives the "cn" in the file names that the program includes.
    settings.language = 1; // Chinese: option texts in GB2312
    settings.outputDir = work.Path().string() + "/";
    ScriptedPrompt prompt;
    CHttpGenerator generator;
    ASSERT_TRUE(
        generator.StartCommonPages(settings, {work / "page0.htm", work / "page1.htm"}, prompt));
    EXPECT_TRUE(prompt.Messages().empty());

    std::string dump, error;
    ASSERT_TRUE(CompileAndRun(work, kDumpProgram, dump, error, {"-Wno-unused-variable"})) << error;

    // What the scanner makes of the pages as the generator reads them: lines joined without
    // their leading blanks.
    const std::string joined0 =
        "<html><head><title>Settings</title></head><body><form>"
        "<input name=ip value=1><select name=debug><option>x</option></select>"
        "<select name=timezone></select><input name=pin><input name=n012>"
        "</form></body></html>";
    std::string converted0, converted1;
    HttpInfoTable info0, info1;
    // Just the language is set here, as in the settings above. The other defaults of HttpPageStyle
    // and GenHttpSettings must therefore lead to the same conversion.
    HttpPageStyle style;
    style.language = 1;
    ASSERT_TRUE(ConvertPage(joined0, style, converted0, info0));
    ASSERT_TRUE(ConvertPage("<html><body>no fields here</body></html>", style, converted1, info1));
    // Each option has its own record: 76 time zones and 5 debug options already make 81, before
    // the plain fields are counted. This makes sure the comparison covers a long table, with
    // records in many blocks.
    ASSERT_GT(info0.size(), 80u); // the time zones alone have 76 options
    EXPECT_TRUE(info1.empty());

    // Same layout as Bytes in the program: length and block count, then the raw page, then a line
    // end. The program writes sizeof the array but prints the length macro, so the two must agree
    // for the output to match.
    std::string expected = std::to_string(converted0.size()) + " " +
                           std::to_string(BlockCount(converted0.size())) + "\n" + converted0 + "\n";
    for (const HttpInfo& r : info0)
        expected += std::to_string(r.field) + " " + std::to_string(r.block) + " " +
                    std::to_string(r.length) + " " + std::to_string(r.offset) + " " +
                    std::to_string(r.spill) + "\n";
    // Page 1 is far below 256 bytes and takes one block. The final 0 is its option count.
    expected += std::to_string(converted1.size()) + " 1\n" + converted1 + "\n0\n";
    // Compared as a bool so that a failure prints the first 400 bytes instead of both complete
    // pages.
    EXPECT_TRUE(dump == expected) << dump.substr(0, 400);
}

} // namespace
