// vortool-cli gen-http, run as a user runs it.
#include "platform/TextFile.h"
#include "testsupport/CliRunner.h"

#include <gtest/gtest.h>

namespace {

// Runs the page generator on small HTML files in a scratch folder and checks the C headers it
// writes, along with its JSON result, messages and exit status. Cli starts the program, Read loads
// a generated header, and PageBytes turns the header's hex array back into page text, so that
// expectations can be written as HTML. The tests go from pages with options, through profile
// values and built-in defaults, to inputs and arguments that must fail.
ProgramResult Cli(const std::vector<std::string>& args, const ScratchDir& home) {
    return RunCli(home, args);
}

// An unreadable file is recorded as a failure here, so a caller that expects "" is really checking
// for a file that exists and is empty.
std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// The page bytes of the first array of a message header.
std::string PageBytes(const std::string& header) {
    std::string bytes;
    const std::size_t end = header.find("};");
    // Each step reads the two digits after 0x and moves on four characters: 0x3C gives 60, which
    // is '<'. The search stops at the first closing brace, so later arrays are left out. A header
    // without an array gives an empty string, because find then returns npos, which is not below
    // end.
    for (std::size_t at = header.find("0x", header.find('{')); at < end;
         at = header.find("0x", at + 4))
        bytes.push_back(static_cast<char>(std::stoi(header.substr(at + 2, 2), nullptr, 16)));
    return bytes;
}

TEST(GenHttpCli, CommonPagesWithOptions) {
    ScratchDir home;
    ASSERT_TRUE(WriteWholeFile(home / "a.htm", "<title>A</title>\n<select name=iptype></select>"));
    ASSERT_TRUE(WriteWholeFile(home / "b.htm", "<input name=superpassword>"));
    ProgramResult run = Cli({"gen-http", "common", "--output", home.Path().string(), "--language",
                             "pl", "--web-type", "2", "--hide-password", "--no-replace-title",
                             "--json", home / "a.htm", home / "b.htm"},
                            home);
    ASSERT_EQ(run.status, 0) << run.err;
    // The names are put together from the options: pl is the language and customer2 comes from web
    // type 2. The _m file holds the page bytes and the _i file the option counts.
    const std::string message = home / "web_common_pl_customer2_m.h",
                      info = home / "web_common_pl_customer2_i.h";
    EXPECT_EQ(run.out, "{\"command\":\"gen-http common\",\"ok\":true,\"sources\":[\"" +
                           (home / "a.htm") + "\",\"" + (home / "b.htm") +
                           "\"],\"destinations\":[\"" + message + "\",\"" + info + "\"]}\n");
    const std::string header = Read(message);
    // The line end between the two tags is gone and the select tag is rewritten in capitals, while
    // --no-replace-title keeps the page's own title.
    EXPECT_TRUE(PageBytes(header).starts_with("<title>A</title><SELECT name=iptype "))
        << PageBytes(header);
    EXPECT_NE(PageBytes(header).find(">statyczne</OPTION>"), std::string::npos);
    // PageBytes reads the first array it meets, so the text is cut at the second page's name to
    // reach b.htm.
    const std::string second = header.substr(header.find("_chttp_page1_msg"));
    // With --hide-password the value is sixteen x characters, as long as the field's size.
    EXPECT_EQ(PageBytes(second),
              "<INPUT name=superpassword type=password value=\"xxxxxxxxxxxxxxxx\" size=16 "
              "maxlength=16>");
    EXPECT_NE(Read(info).find("HTTP_PAGE0_OPTION_NUM\t4\r\n"), std::string::npos);
}

TEST(GenHttpCli, NoPagesAndDefaultsFromTheProfile) {
    ScratchDir home;
    const std::string out = home / "out";
    // The profile gives the language as a number, where the command line takes a code: 2 selects
    // cz, as the file names below show. The folder is given with a slash at its end.
    ASSERT_TRUE(
        WriteWholeFile(home / "profile.ini", "[GenHttp]\nWebLanguage=2\nOutputDir=" + out + "/\n"));
    // The folder must exist before the run, since the program reports an error for a missing
    // output folder and does not create it.
    std::filesystem::create_directory(out);
    ProgramResult run = Cli({"gen-http", "common"}, home);
    ASSERT_EQ(run.status, 0) << run.err;
    // Without pages both headers are still written, with nothing in them.
    EXPECT_EQ(Read(home / "out/web_common_cz_m.h"), "");
    EXPECT_EQ(Read(home / "out/web_common_cz_i.h"), "");
}

// Without options or profile values the pages are Brazilian, the first language.
TEST(GenHttpCli, SettingsPage) {
    ScratchDir home;
    ASSERT_TRUE(WriteWholeFile(home / "settings.htm", "<!--begin=[settings_h323]-->\n"
                                                      "<input name=pin>\n<!--end-->\n"
                                                      "<!--begin=[settings_mgcp]-->\n"
                                                      "<input name=pin>\n<!--end-->\n"));
    ProgramResult run = Cli(
        {"gen-http", "settings", "--output", home.Path().string(), home / "settings.htm"}, home);
    ASSERT_EQ(run.status, 0) << run.err;
    // One source file gives a pair of headers for each section, named after it. The same pin input
    // expands differently by section: the h323 page starts with the pin field, the mgcp page with
    // a domain field.
    EXPECT_TRUE(PageBytes(Read(home / "settings_h323_br_m.h")).starts_with("<INPUT name=pin "));
    EXPECT_TRUE(PageBytes(Read(home / "settings_mgcp_br_m.h")).starts_with("<INPUT name=domain "));
    EXPECT_TRUE(FileExists(home / "settings_mgcp_br_i.h"));
}

TEST(GenHttpCli, FailuresAndUsageErrors) {
    ScratchDir home;
    ASSERT_TRUE(WriteWholeFile(home / "bad.htm", "<!--begin=[../up]-->\n"));
    const std::string dir = home.Path().string();
    // Status 1 is for work that failed, and its message is compared whole. Status 2 is for wrong
    // arguments, where just the program's prefix is checked, so err stays empty in those rows.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"gen-http", "common", "--output", dir, home / "missing.htm"},
         1,
         "gen-http common: " + (home / "missing.htm") + ": Can not open source file\n"},
        {{"gen-http", "settings", "--output", dir, home / "missing.htm"},
         1,
         "gen-http settings: " + (home / "missing.htm") + ": Can not open settings file\n"},
        {{"gen-http", "settings", "--output", dir, home / "bad.htm"},
         1,
         "Settings Html line 1 names a section that is no plain file name: "
         "<!--begin=[../up]-->\n"},
        {{"gen-http", "common", "--output", home / "nowhere"},
         1,
         "Can not create dest file " + (home / "nowhere") + "/web_common_br_m.h\n"},
        {{"gen-http", "common", "--output", dir, "--language", "xx"}, 2, ""},
        {{"gen-http", "common", "--output", dir, "--web-type", "5"}, 2, ""},
        {{"gen-http", "common", "--output", dir, "--web-type", "one"}, 2, ""},
        {{"gen-http", "common"}, 2, ""},
        {{"gen-http", "settings", "--output", dir}, 2, ""},
        {{"gen-http", "settings", "--output", dir, "a.htm", "b.htm"}, 2, ""},
    };
    for (const auto& c : cases) {
        // The cases share one folder, and the last argument labels a failed status check.
        ProgramResult run = Cli(c.args, home);
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        if (c.status == 1)
            EXPECT_EQ(run.err, c.err);
        else
            EXPECT_TRUE(run.err.starts_with("vortool-cli: ")) << run.err;
    }
    // Joined to the output folder, the section name ../up would have put its header one level
    // higher, so that is where the test looks for a stray file.
    EXPECT_FALSE(FileExists(home.Path().parent_path() / "up_br_m.h"));
}

} // namespace
