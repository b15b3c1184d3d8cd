// vortool-cli's settings converters, run as a user runs them.
#include "platform/TextFile.h"
#include "testsupport/CliRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace {

ProgramResult Cli(const std::vector<std::string>& args, const ScratchDir& home) {
    return RunCli(home, args);
}

// A helper that returns a value cannot use ASSERT_TRUE, which returns void, so a failed read is
// reported here and the caller goes on with what was read.
std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

TEST(SettingsCli, TextToSettingsGoesOnPastInvalidValuesAndConvertsBack) {
    ScratchDir home;
    const std::string text = home / "options.txt", data = home / "options.dat",
                      again = home / "again.txt";
    ASSERT_TRUE(WriteWholeFile(text, "[SETTING]\n"
                                     "protocol = sip\r\n"
                                     "codec1 = 9\n"
                                     "codec2 = 4\n"
                                     "sntpip = 10.0.300.1\n"
                                     "sipproxy = \"proxy.example\"  // the proxy\n"
                                     "[END]\n"));
    ProgramResult run = Cli({"convert", "text-to-settings", text, data}, home);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, text + ":3: codec1 is invalid (value kept)\n" + text +
                           ":5: sntpip is invalid (value kept)\n");
    const std::string record = Read(data);
    ASSERT_EQ(record.size(), 512u);
    EXPECT_EQ(record[258], 1);
    EXPECT_EQ(record[288], 0);
    EXPECT_EQ(record[289], 4);
    EXPECT_EQ(record.substr(355, 4), std::string("\x0a\0\0\0", 4));
    EXPECT_EQ(record.substr(416, 14), std::string("proxy.example\0", 14));

    run = Cli({"convert", "settings-to-text", data, again, "--json"}, home);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"command\":\"convert settings-to-text\",\"ok\":true,\"source\":\"" +
                           data + "\",\"destination\":\"" + again + "\"}\n");
    const std::string written = Read(again);
    EXPECT_EQ(written.rfind("[SETTING]\r\nprotocol = sip\r\ndeviceattr = 0\r\n", 0), 0u);
    EXPECT_NE(written.find("\r\ncodec2 = 4\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nsntpip = 10.0.0.0\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nsipproxy = proxy.example\r\n"), std::string::npos);
    EXPECT_TRUE(written.ends_with("\r\n[END]\r\n"));
    for (std::size_t at = written.find('\n'); at != std::string::npos;
         at = written.find('\n', at + 1))
        ASSERT_EQ(written[at - 1], '\r') << "every line ends with CR LF";

    const std::string profile = Read(home / "profile.ini");
    for (const std::string& name : {text, data, again})
        EXPECT_NE(profile.find(name), std::string::npos) << "remembers " << name;
}

TEST(SettingsCli, ShortDataFileReadsAsZerosAfterItsEnd) {
    ScratchDir home;
    // The file ends after byte 259. codec1, at byte 288, lies past the end and reads as 0, while
    // handsetin lies inside and shows the fill value 7.
    std::string bytes(260, '\x07');
    bytes[258] = 5; // wp
    ASSERT_TRUE(WriteWholeFile(home / "short.dat", bytes));
    ProgramResult run =
        Cli({"convert", "settings-to-text", home / "short.dat", home / "short.txt"}, home);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = Read(home / "short.txt");
    EXPECT_NE(text.find("\r\nprotocol = wp\r\ndeviceattr = 0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\ncodec1 = 0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nhandsetin = 7\r\n"), std::string::npos);
}

TEST(SettingsCli, StrictWritesNothingWhenALineWasRefused) {
    ScratchDir home;
    const std::string text = home / "options.txt", data = home / "options.dat";
    ASSERT_TRUE(WriteWholeFile(text, "[SETTING]\nrtpport = 1h\ncodec2 = 4\n[END]\n"));
    ProgramResult run = Cli({"convert", "text-to-settings", "--strict", text, data}, home);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(text + ":2: rtpport is invalid (value kept)\n", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("nothing was sent or written (--strict)"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data));

    ASSERT_TRUE(WriteWholeFile(text, "[SETTING]\nrtpport = 8000\n[END]\n"));
    run = Cli({"convert", "text-to-settings", "--strict", text, data}, home);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(data).size(), 512u);

    // An unknown key is passed over, and with --strict reported as well.
    std::filesystem::remove(data);
    ASSERT_TRUE(WriteWholeFile(text, "[SETTING]\nrtpport = 8000\ncolour = red\n[END]\n"));
    run = Cli({"convert", "text-to-settings", "--strict", text, data}, home);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(text + ":3: unknown key colour (line left out)\n", 0), 0u) << run.err;
    EXPECT_FALSE(std::filesystem::exists(data));
    run = Cli({"convert", "text-to-settings", text, data}, home);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // What settings-to-text writes has no key the reader does not know.
    run = Cli({"convert", "settings-to-text", data, home / "again.txt"}, home);
    ASSERT_EQ(run.status, 0) << run.err;
    run = Cli({"convert", "text-to-settings", "--strict", home / "again.txt", data}, home);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(SettingsCli, FailuresExitWithOneAndLeaveTheDestination) {
    ScratchDir home;
    // Both good sources can be converted, so the cases that use them can fail only at the
    // destination: a folder that does not exist, or a folder in the file's place.
    ASSERT_TRUE(WriteWholeFile(home / "good.dat", std::string(512, '\0')));
    ASSERT_TRUE(WriteWholeFile(home / "good.txt", "[SETTING]\ncodec1 = 1\n[END]\n"));
    std::filesystem::create_directory(home / "folder");
    const struct {
        const char* command;
        std::string source, destination;
        const char* message;
    } cases[] = {
        {"settings-to-text", home / "missing.dat", home / "out.txt", "Can not open source file"},
        {"text-to-settings", home / "missing.txt", home / "out.dat", "Can not open source file"},
        {"settings-to-text", home / "good.dat", home / "no/out.txt", "Can not create dest file"},
        {"text-to-settings", home / "good.txt", home / "no/out.dat", "Can not create dest file"},
        {"settings-to-text", home / "good.dat", home / "folder", "Can not create dest file"},
        {"text-to-settings", home / "good.txt", home / "folder", "Can not create dest file"},
    };
    for (const auto& c : cases) {
        ProgramResult run = Cli({"convert", c.command, c.source, c.destination, "--json"}, home);
        EXPECT_EQ(run.status, 1) << c.command << " " << c.destination;
        // The message names the file it is about: the source, or the destination.
        const std::string file =
            std::string(c.message).find("source") != std::string::npos ? c.source : c.destination;
        // The same message is expected twice: as plain text on the error output and inside the
        // JSON object on the standard output.
        const std::string message =
            "convert " + std::string(c.command) + ": " + file + ": " + c.message;
        EXPECT_EQ(run.err, message + "\n");
        EXPECT_EQ(run.out, "{\"command\":\"convert " + std::string(c.command) +
                               "\",\"ok\":false,\"message\":\"" + message + "\"}\n");
    }
    // A destination that is a folder must neither be replaced nor gain a file inside it.
    EXPECT_TRUE(std::filesystem::is_directory(home / "folder"));
    EXPECT_TRUE(std::filesystem::is_empty(home / "folder"));
    EXPECT_FALSE(std::filesystem::exists(home / "out.txt"));
    EXPECT_FALSE(std::filesystem::exists(home / "out.dat"));
    // Only the inputs, the profile and the configuration folder may remain, so a temporary file
    // left behind by a failed write would be found here.
    const std::set<std::string> left = {"good.dat", "good.txt", "folder", "profile.ini", "config"};
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
        EXPECT_TRUE(left.count(entry.path().filename().string())) << entry.path();
}

// The settings files hold the passwords: a new one is readable by its owner only, whatever
// the umask; an existing one keeps its mode.
TEST(SettingsCli, NewSettingsFilesAreTheOwnersOnlyAndOldOnesKeepTheirMode) {
    const mode_t mask = umask(022);
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing" : "new");
        ScratchDir home;
        ASSERT_TRUE(WriteWholeFile(home / "in.txt", "[SETTING]\nprotocol = sip\n[END]\n"));
        if (existing)
            for (const char* name : {"out.dat", "out.txt"}) {
                ASSERT_TRUE(WriteWholeFile(home / name, "old"));
                std::filesystem::permissions(home / name, std::filesystem::perms(0644));
            }
        ASSERT_EQ(
            Cli({"convert", "text-to-settings", home / "in.txt", home / "out.dat"}, home).status,
            0);
        ASSERT_EQ(
            Cli({"convert", "settings-to-text", home / "out.dat", home / "out.txt"}, home).status,
            0);
        for (const char* name : {"out.dat", "out.txt"})
            EXPECT_EQ(std::filesystem::status(home / name).permissions(),
                      std::filesystem::perms(existing ? 0644 : 0600))
                << name;
    }
    umask(mask);
}

} // namespace
