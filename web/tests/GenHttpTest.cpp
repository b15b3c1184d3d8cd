// The two generators of "Generate Http Files", their file choices and their profile values.
#include "web/GenHttp.h"
#include "platform/TextFile.h"
#include "testsupport/GccOracle.h"
#include "testsupport/RunProgram.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Holds one generator for the whole test, so its protocol type and list of written files carry
// over from one call to the next. The settings start with language us and the scratch folder as
// output.
struct GenHttpFixture : ::testing::Test {
    ScratchDir work;
    ScriptedPrompt prompt;
    CHttpGenerator generator;
    GenHttpSettings settings;

    GenHttpFixture() {
        settings.language = 11; // us
        settings.outputDir = work.Path().string() + "/";
    }
    std::string Write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(WriteWholeFile(work / name, text));
        return work / name;
    }
    std::string Out(const std::string& name) { return work / name; }
};

TEST_F(GenHttpFixture, NoCommonPagesMakeTwoEmptyHeaders) {
    // Having no pages is a success, not an error: both headers are made with 0 bytes, and
    // Written() lists the message header before the info header.
    ASSERT_TRUE(generator.StartCommonPages(settings, {}, prompt));
    EXPECT_EQ(Read(Out("web_common_us_m.h")), "");
    EXPECT_EQ(Read(Out("web_common_us_i.h")), "");
    EXPECT_EQ(generator.Written(),
              (std::vector<std::string>{Out("web_common_us_m.h"), Out("web_common_us_i.h")}));
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(prompt.BusyCount(), 1);
    EXPECT_EQ(prompt.BusyDepth(), 0);
}

TEST_F(GenHttpFixture, IndexesBeyondTheListsStandForTheFirstEntries) {
    // The language list runs from 0 to 11 and the type list from 0 to 4, so -1 is just below the
    // one and 5 just above the other. Both become 0, which gives "br" and no customer suffix.
    settings.language = -1;
    settings.webType = 5;
    ASSERT_TRUE(generator.StartCommonPages(settings, {}, prompt));
    EXPECT_TRUE(FileExists(Out("web_common_br_m.h")));
    EXPECT_TRUE(FileExists(Out("web_common_br_i.h")));
}

TEST_F(GenHttpFixture, CommonPagesGoIntoOnePairOfHeadersInOrder) {
    // An existing header is replaced, not appended to; the check that the text starts with the
    // PAGE0 macro would fail on "old".
    Write("web_common_us_m.h", "old");
    // Indentation, the tab and the line ends must not reach the output: 6 bytes for the opening
    // tag, 58 for the converted field and 7 for the closing tag make the 71 expected below.
    const std::string first = Write("a.htm", "<html>\r\n   <input name=ip>\r\n\t</html>\r\n");
    const std::string second = Write("b.htm", "<p>second</p>");
    ASSERT_TRUE(generator.StartCommonPages(settings, {first, second}, prompt));
    const std::string message = Read(Out("web_common_us_m.h"));
    const std::string info = Read(Out("web_common_us_i.h"));
    EXPECT_TRUE(message.starts_with("#define HTTP_PAGE0_BLOCK_NUM\t1\r\n"
                                    "#define HTTP_PAGE0_MSG_LEN\t\t71\r\n"
                                    "static CCHAR _chttp_page0_msg[HTTP_PAGE0_MSG_LEN]=\r\n"
                                    "{\r\n0x3c, 0x68,"))
        << message;
    EXPECT_TRUE(Contains(message, "\r\n};\r\n\r\n#define HTTP_PAGE1_BLOCK_NUM\t1\r\n"));
    EXPECT_TRUE(message.ends_with("0x3e\r\n};\r\n\r\n"));
    // The second page has 13 bytes and no field, so its part ends after OPTION_NUM 0. No array
    // follows, as standard C has no arrays of size 0. For the first page, the single row matches
    // OPTION_NUM 1.
    EXPECT_EQ(info, "#define HTTP_PAGE0_BLOCK_NUM\t1\r\n"
                    "#define HTTP_PAGE0_MSG_LEN\t\t71\r\n"
                    "#define HTTP_PAGE0_OPTION_NUM\t1\r\n"
                    "CCHAR _chttp_page0_info[HTTP_PAGE0_OPTION_NUM][HTTP_INFO_NUM]= \r\n{\r\n"
                    "{  0,   0,  15,  27,   0}\r\n};\r\n\r\n"
                    "#define HTTP_PAGE1_BLOCK_NUM\t1\r\n"
                    "#define HTTP_PAGE1_MSG_LEN\t\t13\r\n"
                    "#define HTTP_PAGE1_OPTION_NUM\t0\r\n");
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(GenHttpFixture, CommonPagesStopAtAPageThatCannotBeUsed) {
    const std::string good = Write("good.htm", "<input name=vad>");
    const std::string bad = Write("bad.htm", "<input name= value=1>");
    // A folder gets its own case because on POSIX systems it can be opened for reading and fails
    // only when read; it must end in the same message as a missing file.
    const struct {
        const char* what;
        std::string second;
        std::string message;
    } cases[] = {
        {"missing page", Out("missing.htm"), "Can not open source file"},
        {"folder as page", work.Path().string(), "Can not open source file"},
        {"format error", bad,
         "Source Html " + bad + " has format error, possibly space after \"name=\" !"},
    };
    for (const auto& c : cases) {
        ScriptedPrompt stopped;
        // The good page comes twice, around the failing one: the first must be written, and the
        // third must not be, or its text would show up as PAGE1.
        EXPECT_FALSE(generator.StartCommonPages(settings, {good, c.second, good}, stopped));
        EXPECT_EQ(stopped.MessageTexts(), std::vector<std::string>{c.message}) << c.what;
        // The pages before it are written.
        const std::string message = Read(Out("web_common_us_m.h"));
        EXPECT_TRUE(Contains(message, "_chttp_page0_msg")) << c.what;
        EXPECT_FALSE(Contains(message, "HTTP_PAGE1")) << c.what;
        EXPECT_TRUE(Contains(Read(Out("web_common_us_i.h")), "HTTP_PAGE0_OPTION_NUM\t1\r\n"));
        EXPECT_EQ(stopped.BusyDepth(), 0);
    }
}

TEST_F(GenHttpFixture, HeadersThatCannotBeWrittenLeaveTheOldOnes) {
    const std::string page = Write("page.htm", "<input name=vad>");
    // No output folder at all.
    GenHttpSettings nowhere = settings;
    // The generator does not create the output folder. It stops at the first header, so there is
    // one message and not two.
    nowhere.outputDir = Out("missing") + "/";
    EXPECT_FALSE(generator.StartCommonPages(nowhere, {page}, prompt));
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Can not create dest file " + Out("missing") +
                                       "/web_common_us_m.h"});

    // A folder where the message header belongs: it cannot be replaced, and the info header
    // keeps its old contents too.
    std::filesystem::create_directory(Out("web_common_us_m.h"));
    // This file could be replaced by itself. It must stay as it was when the message header fails,
    // or the two headers would describe different pages.
    Write("web_common_us_i.h", "old info");
    ScriptedPrompt blocked;
    EXPECT_FALSE(generator.StartCommonPages(settings, {page}, blocked));
    EXPECT_EQ(blocked.MessageTexts(),
              std::vector<std::string>{"Can not create dest file " + Out("web_common_us_m.h")});
    EXPECT_EQ(Read(Out("web_common_us_i.h")), "old info");
    EXPECT_TRUE(generator.Written().empty());
    // A name with further text after .h would be the remainder of an unfinished write, and the
    // failed run must not leave one.
    for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
        EXPECT_FALSE(Contains(entry.path().filename().string(), ".h.")) << entry.path();
}

TEST_F(GenHttpFixture, SettingsPageWritesOneHeaderPairPerSection) {
    settings.webType = 3;
    // Two sections with text around them. The begin marker in the "between" line does not start
    // its line and so is plain text; the last line follows the last end line, opens no section and
    // is no error.
    const std::string file = Write("settings.htm", "<html>\n"
                                                   "  <!--begin=[settings_sip]-->\n"
                                                   "  <input name=serviceaddr>\n"
                                                   "<!--end-->\n"
                                                   "between <!--begin=x--> \n"
                                                   "<!--begin=[settings_mgcp]-->\n"
                                                   "<input name=serviceaddr><input name=account>\n"
                                                   "\t<!--end-->\n"
                                                   "trailing text without an end\n");
    ASSERT_TRUE(generator.StartSettingsPage(settings, file, prompt));
    EXPECT_TRUE(prompt.Messages().empty());
    // The type follows the section names: settings_sip sets 1, then settings_mgcp sets 2, and the
    // last one stays in the generator for later calls.
    EXPECT_EQ(generator.ProtocolType(), 2);
    const std::string sipName = Out("settings_sip_us_customer3_m.h");
    const std::string mgcpName = Out("settings_mgcp_us_customer3_m.h");
    EXPECT_EQ(generator.Written(),
              (std::vector<std::string>{sipName, Out("settings_sip_us_customer3_i.h"), mgcpName,
                                        Out("settings_mgcp_us_customer3_i.h")}));

    // Text before a begin line belongs to its section; the marker lines do not.
    const std::string sipPage =
        "<html><INPUT name=sipproxy value=\"" + std::string(32, 'x') + "\" size=24 maxlength=32>";
    // 6 + 28 + 32 + 23 = 89 bytes: the opening tag, the field up to its value, the value, and the
    // rest of the field.
    EXPECT_TRUE(Contains(Read(sipName),
                         "#define SETTINGS_SIP_MSG_LEN\t\t" + std::to_string(sipPage.size())));
    EXPECT_TRUE(Contains(Read(sipName), "static CCHAR _csettings_sip_msg[SETTINGS_SIP_MSG_LEN]"));
    // The fourth number is the offset of the value in the page, 6 + 28 = 34. The closing brace
    // right after the row shows that no second row follows.
    EXPECT_TRUE(
        Contains(Read(Out("settings_sip_us_customer3_i.h")), "{ 53,   0,  33,  34,   0}\r\n};"));
    const std::string mgcp = Read(mgcpName);
    EXPECT_TRUE(Contains(mgcp, "0x62, 0x65, 0x74, 0x77")) << "\"between\" opens the section";
    EXPECT_TRUE(
        Contains(Read(Out("settings_mgcp_us_customer3_i.h")), "SETTINGS_MGCP_OPTION_NUM\t2\r\n"));

    // The common pages are converted with the protocol of the last section.
    const std::string page = Write("page.htm", "<input name=serviceaddr>");
    ASSERT_TRUE(generator.StartCommonPages(settings, {page}, prompt));
    // The first line of bytes: "<INPUT name=caad".
    const std::string caaddr = "<INPUT name=caad";
    std::string hex;
    // Each byte gives its high and then its low half as a lower-case digit: 0x3c has 3 and 12, so
    // "0x3c". The unsigned type keeps the shift and the index from going negative for bytes above
    // 127.
    for (unsigned char c : caaddr)
        hex += (hex.empty() ? "" : ", ") + std::string("0x") + "0123456789abcdef"[c >> 4] +
               "0123456789abcdef"[c & 15];
    EXPECT_TRUE(Contains(Read(Out("web_common_us_customer3_m.h")), hex));
}

TEST_F(GenHttpFixture, SettingsPageWithoutFileOrUnreadable) {
    EXPECT_FALSE(generator.StartSettingsPage(settings, "", prompt));
    EXPECT_FALSE(generator.StartSettingsPage(settings, Out("missing.htm"), prompt));
    EXPECT_EQ(prompt.MessageTexts(),
              (std::vector<std::string>{"Please browse for the source file first!",
                                        "Can not open settings file"}));
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

// Section names become file names: a name that is missing or would lead out of the output
// folder is refused, as are end lines without a begin line; the sections before it stay.
TEST_F(GenHttpFixture, SettingsPageRefusesLinesWithoutAUsableSection) {
    const std::string first = "<!--begin=[settings_h323]-->\n<input name=vad>\n<!--end-->\n";
    const struct {
        const char* what;
        std::string line;
        std::string message;
    } cases[] = {
        {"no brackets", "<!--begin=settings_sip-->",
         "Settings Html line 4 has no section name in [ ]: <!--begin=settings_sip-->"},
        {"no closing bracket", "<!--begin=[settings_sip-->",
         "Settings Html line 4 has no section name in [ ]: <!--begin=[settings_sip-->"},
        {"empty name", "<!--begin=[]-->",
         "Settings Html line 4 names a section that is no plain file name: <!--begin=[]-->"},
        {"parent folder", "<!--begin=[../settings_sip]-->",
         "Settings Html line 4 names a section that is no plain file name: "
         "<!--begin=[../settings_sip]-->"},
        {"dots", "<!--begin=[..]-->",
         "Settings Html line 4 names a section that is no plain file name: <!--begin=[..]-->"},
        {"sub folder", "<!--begin=[sub/settings_sip]-->",
         "Settings Html line 4 names a section that is no plain file name: "
         "<!--begin=[sub/settings_sip]-->"},
        {"backslash", "<!--begin=[sub\\settings_sip]-->",
         "Settings Html line 4 names a section that is no plain file name: "
         "<!--begin=[sub\\settings_sip]-->"},
        {"second end line", "<!--end-->",
         "Settings Html line 4 ends a section that did not begin: <!--end-->"},
    };
    for (const auto& c : cases) {
        // Each case has an output folder of its own, so the listing below holds this case's
        // headers alone; the source page goes to the work folder instead.
        ScratchDir out;
        GenHttpSettings here = settings;
        here.outputDir = out.Path().string() + "/";
        // The two leading spaces show that markers are found after indentation; the message quotes
        // the line without them.
        const std::string file =
            Write("refused.htm", first + "  " + c.line + "\n<input name=ip>\n<!--end-->\n");
        ScriptedPrompt refused;
        EXPECT_FALSE(generator.StartSettingsPage(here, file, refused)) << c.what;
        EXPECT_EQ(refused.MessageTexts(), std::vector<std::string>{c.message}) << c.what;
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
            written.push_back(entry.path().filename().string());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written,
                  (std::vector<std::string>{"settings_h323_us_i.h", "settings_h323_us_m.h"}))
            << c.what;
        // This is where "../settings_sip" would have ended up, one level above the output folder.
        EXPECT_FALSE(std::filesystem::exists(out.Path().parent_path() / "settings_sip_us_m.h"));
    }
    // An end line before any begin line.
    const std::string file = Write("early.htm", "<input name=vad>\n<!--end-->\n");
    ScriptedPrompt refused;
    EXPECT_FALSE(generator.StartSettingsPage(settings, file, refused));
    EXPECT_EQ(refused.MessageTexts(),
              std::vector<std::string>{
                  "Settings Html line 2 ends a section that did not begin: <!--end-->"});
}

TEST_F(GenHttpFixture, SettingsPageStopsAtAFormatError) {
    // Three sections, the second with an empty field name: the first is written, the second gives
    // no headers, the third is not reached.
    const std::string file = Write("settings.htm", "<!--begin=[settings_iax2]-->\n"
                                                   "<input name=vad>\n<!--end-->\n"
                                                   "<!--begin=[settings_wp]-->\n"
                                                   "<input name= >\n<!--end-->\n"
                                                   "<!--begin=[settings_epn]-->\n<!--end-->\n");
    EXPECT_FALSE(generator.StartSettingsPage(settings, file, prompt));
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{
                  "Settings Html has format error, possibly space after \"name=\" !"});
    EXPECT_TRUE(FileExists(Out("settings_iax2_us_m.h")));
    EXPECT_FALSE(FileExists(Out("settings_wp_us_m.h")));
    EXPECT_FALSE(FileExists(Out("settings_epn_us_m.h")));
    // A failed run does not set the type back to 0, so later common pages would be converted with
    // it.
    EXPECT_EQ(generator.ProtocolType(), 5);
}

TEST(GenHttpBrowse, PageFilesInOrderAndCancel) {
    ScriptedPrompt none;
    EXPECT_TRUE(BrowseSourceFiles(none, 0).empty());
    EXPECT_TRUE(none.FileChoices().empty());

    ScriptedPrompt two;
    two.QueueFile("/p/b.htm");
    two.QueueFile("/p/a.htm");
    // The files keep the order of choosing, which becomes the page numbering, so b stays before a.
    EXPECT_EQ(BrowseSourceFiles(two, 2), (std::vector<std::string>{"/p/b.htm", "/p/a.htm"}));
    ASSERT_EQ(two.FileChoices().size(), 2u);
    EXPECT_TRUE(two.FileChoices()[0].open);
    EXPECT_EQ(two.FileChoices()[0].filter, "Html files (*.htm)|*.htm|All files (*.*)|*.*||");
    EXPECT_EQ(two.FileChoices()[0].defaultExt, "*.htm");

    ScriptedPrompt cancelled;
    cancelled.QueueFile("/p/a.htm");
    cancelled.QueueFile(std::nullopt);
    // This third answer must stay unused: the cancel ends the round, so two choosers open and the
    // file from the first one is thrown away.
    cancelled.QueueFile("/p/c.htm");
    EXPECT_TRUE(BrowseSourceFiles(cancelled, 3).empty());
    EXPECT_EQ(cancelled.FileChoices().size(), 2u);

    ScriptedPrompt settings;
    settings.QueueFile("/p/settings.htm");
    settings.QueueFile(std::nullopt);
    EXPECT_EQ(BrowseSettingsFile(settings), "/p/settings.htm");
    EXPECT_EQ(BrowseSettingsFile(settings), "");
}

TEST(GenHttpSettings, ProfileValues) {
    MemoryProfile profile;
    GenHttpSettings loaded = LoadGenHttpSettings(profile);
    EXPECT_EQ(loaded.webType, 0);
    EXPECT_EQ(loaded.language, 0);
    EXPECT_TRUE(loaded.replaceTitle);
    EXPECT_FALSE(loaded.hidePassword);
    EXPECT_EQ(loaded.pageNum, 0);
    EXPECT_EQ(loaded.outputDir, "");

    // 4 is the last valid type. Each value differs from its default, so one that is not saved or
    // not loaded shows up.
    const GenHttpSettings saved = {4, 9, false, true, 3, "/out/"};
    SaveGenHttpSettings(profile, saved);
    // Reads the raw values with -1 as fallback, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(profile.GetProfileInt("GenHttp", "WebLanguage", -1), 9);
    EXPECT_EQ(profile.GetProfileInt("GenHttp", "ReplaceTitle", -1), 0);
    loaded = LoadGenHttpSettings(profile);
    EXPECT_EQ(loaded.webType, 4);
    EXPECT_EQ(loaded.language, 9);
    EXPECT_FALSE(loaded.replaceTitle);
    EXPECT_TRUE(loaded.hidePassword);
    EXPECT_EQ(loaded.pageNum, 3);
    EXPECT_EQ(loaded.outputDir, "/out/");

    // Saved indexes that name no list entry select the first one.
    for (int index : {-1, 5, 12, 1000}) {
        profile.WriteProfileInt("GenHttp", "WebType", index);
        profile.WriteProfileInt("GenHttp", "WebLanguage", index);
        loaded = LoadGenHttpSettings(profile);
        EXPECT_EQ(loaded.webType, 0) << index;
        EXPECT_EQ(loaded.language, index == 5 ? 5 : 0) << index;
    }
}

} // namespace

namespace {

// Section names that are no C identifiers keep their file names; the identifiers in the
// headers get '_' for each byte outside [A-Za-z0-9_], and the macros, which begin with the
// name, a '_' before a leading digit. Both headers compile.
TEST_F(GenHttpFixture, SectionNamesThatAreNoIdentifiersAreMendedAndCompile) {
    // The headers have to go through a real compiler, so without gcc the test is reported as
    // skipped instead of passed.
    if (!HaveGcc())
        GTEST_SKIP() << "gcc not found";
    // The third name holds one two-byte UTF-8 letter that becomes two underscores, since bytes are
    // replaced and not characters. Array names begin with _c, which makes 4th valid there, while
    // the macro needs the extra underscore.
    const struct {
        std::string section, array, macro;
    } cases[] = {
        {"my page", "_cmy_page", "MY_PAGE"},
        {"page 4", "_cpage_4", "PAGE_4"},
        {"t\xc3\xb6n-e.1", "_ct__n_e_1", "T__N_E_1"},
        {"4th", "_c4th", "_4TH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        ScratchDir out;
        GenHttpSettings here = settings;
        here.outputDir = out.Path().string() + "/";
        const std::string file =
            Write("page.htm", "<!--begin=[" + c.section + "]-->\n<input name=vad>\n<!--end-->\n");
        ScriptedPrompt quiet;
        ASSERT_TRUE(generator.StartSettingsPage(here, file, quiet));
        EXPECT_TRUE(quiet.Messages().empty());
        // The headers use CCHAR and HTTP_INFO_NUM without defining them, so the program does so
        // before including them. It prints 1 if the array is as long as its macro says, then
        // options times row size, 1 * 5 for the single field.
        const std::string program =
            "#include <stdio.h>\n#define CCHAR unsigned char\n#define HTTP_INFO_NUM 5\n"
            "#include \"" +
            c.section + "_us_m.h\"\n#include \"" + c.section +
            "_us_i.h\"\n"
            "int main(void) {\n"
            "    printf(\"%d %d\\n\", (int)sizeof " +
            c.array + "_msg == " + c.macro + "_MSG_LEN, " + c.macro + "_OPTION_NUM * (int)sizeof " +
            c.array +
            "_info[0]);\n"
            "    return 0;\n}\n";
        std::string output, error;
        ASSERT_TRUE(CompileAndRun(out, program, output, error)) << error;
        EXPECT_EQ(output, "1 5\n"); // the whole page, and one field of HTTP_INFO_NUM bytes
    }
}

// A section that never ends, and a second section of the same name, are reported; the
// sections before them are written.
TEST_F(GenHttpFixture, SettingsPageReportsAnEndlessOrRepeatedSection) {
    const std::string first = "<!--begin=[a]-->\n<input name=vad>\n<!--end-->\n";
    const struct {
        const char* what;
        std::string rest, message;
    } cases[] = {
        {"no end line", "<!--begin=[b]-->\n<input name=ip>\n",
         "Settings Html line 4: section [b] has no end line"},
        {"repeated name", "<!--begin=[a]-->\n<input name=ip>\n<!--end-->\n",
         "Settings Html line 4 repeats the section [a]: <!--begin=[a]-->"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir out;
        GenHttpSettings here = settings;
        here.outputDir = out.Path().string() + "/";
        ScriptedPrompt refused;
        EXPECT_FALSE(generator.StartSettingsPage(here, Write("page.htm", first + c.rest), refused));
        EXPECT_EQ(refused.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(Contains(Read(out / "a_us_m.h"), "A_MSG_LEN"));
        EXPECT_FALSE(std::filesystem::exists(out / "b_us_m.h"));
    }
}

// A page line too long to keep is reported by its number and left out; the rest of the
// page is converted.
TEST_F(GenHttpFixture, ALineLongerThan1MiBIsReportedAndLeftOut) {
    const std::string file = Write(
        "page.htm", "<html>\n" + std::string(TextReader::kLongestLine + 1, 'x') + "\n</html>\n");
    // The run still succeeds, unlike with a format error: the long line costs a message, not the
    // page.
    ASSERT_TRUE(generator.StartCommonPages(settings, {file}, prompt));
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{file + " line 2 is longer than 1 MiB and was skipped"});
    // 6 + 7 = 13 bytes: had the long line been kept or cut short, the length would be larger.
    EXPECT_TRUE(Contains(Read(Out("web_common_us_m.h")),
                         "#define HTTP_PAGE0_MSG_LEN\t\t" +
                             std::to_string(std::string("<html></html>").size())));
}

} // namespace
