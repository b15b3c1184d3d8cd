// --verify, backup, restore and diff run as programs against the phone simulator, whose
// corruption switches store one byte of a write wrongly.
#include "settings/SettingsBackup.h"
#include "testsupport/CliRunner.h"
#include "testsupport/PhoneSim.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// A phone that stays busy after an update until ConfirmUpdateStarted has seen it busy.
const std::vector<std::string> kTakesUpdates = {"--busy-ms", "4000"};

// A settings area of a SIP phone with MAC 02-5a-c3-00-00-lastMacByte.
std::string Area(unsigned seed, char lastMacByte = 1) {
    // The seed picks the pattern, so areas with different seeds can stand for the contents of
    // different phones, and the same seed gives the same area again.
    std::string area = PatternBytes(4096, seed);
    // The explicit length 5 keeps the two zero bytes: without it the literal would end after 0x02
    // 0x5a 0xc3, and replacing six bytes with four would shift everything behind them. lastMacByte
    // is added as a raw byte value, so 1 gives 01, not the character '1'.
    area.replace(0, 6, std::string("\x02\x5a\xc3\x00\x00", 5) + lastMacByte);
    area[258] = 1;
    // The number fills its 16 bytes exactly: three digits and 13 zero bytes. The area therefore
    // stays 4096 bytes long, and no pattern bytes are left behind the digits.
    area.replace(16, 16, std::string("100").append(13, '\0'));
    return area;
}

// Takes its first list by value, so a test case's own argument list is left unchanged when
// switches are added to it.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One home directory for a test's runs. The files written by File stay there from run to run,
// while Run writes the profile anew each time.
struct Cli {
    ScratchDir home;

    // Returns the full path, ready to be passed as an argument. A second call with the same name
    // replaces the file. The stream is a temporary, so it is flushed and closed before the path is
    // returned.
    std::string File(const std::string& name, const std::string& bytes) {
        std::ofstream(home / name, std::ios::binary) << bytes;
        return home / name;
    }
    // extraProfile: more profile lines under [Verify].
    ProgramResult Run(const PhoneSim& sim, const std::vector<std::string>& args,
                      const std::string& extraProfile = {}) {
        // Writing the profile on every run points the program at this simulator's port and keeps
        // extraProfile from leaking into the next run.
        std::ofstream(home / "profile.ini") << "[Peer]\nLoaderPort=" << sim.Port() << "\n[Verify]\n"
                                            << extraProfile;
        return RunCli(home, With(args, {"--phone", "127.0.0.2", "--progress", "none"}));
    }
};

// An empty part is found in any text, so a test that expects no output has to compare with ""
// itself.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Each corrupted case expects the byte at the given offset and its value XOR 0x5a. Byte 4 of
// "sdram image" is 'm', 0x6d, which reads back as 0x37; byte 17 of the settings area is the second
// '5' of number 55, 0x35, which reads back as 0x6f.
TEST(CliVerify, ReadsBackWhatWasWrittenAndNamesTheFirstDifference) {
    const struct {
        const char* what;
        std::vector<std::string> sim; // phonesim's switches
        std::vector<std::string> args;
        const char* fileName;
        const char* fileText;
        int status;
        const char* message;
    } cases[] = {
        {"sdram",
         {},
         {"load-sdram"},
         "sdram.dat",
         "sdram image",
         0,
         "verified: the phone holds the 11 bytes written"},
        {"sdram corrupted",
         {"--corrupt-sdram", "4"},
         {"load-sdram"},
         "sdram.dat",
         "sdram image",
         1,
         "verify failed at byte 4 of the SDRAM: wrote 0x6d, read 0x37"},
        {"sdram over rs232",
         {"--serial", "--corrupt-sdram", "9"},
         {"load-sdram", "--rs232"},
         "sdram.dat",
         "sdram image",
         1,
         "verify failed at byte 9 of the SDRAM: wrote 0x67, read 0x3d"},
        {"settings",
         kTakesUpdates,
         {"load-settings"},
         "settings.txt",
         "[SETTING]\nphonenumber = 55\n[END]\n",
         0,
         "verified: the phone holds the 4096 bytes written"},
        {"settings corrupted",
         With(kTakesUpdates, {"--corrupt-settings", "17"}),
         {"load-settings"},
         "settings.txt",
         "[SETTING]\nphonenumber = 55\n[END]\n",
         1,
         "verify failed at byte 17 of the settings area (PhoneNumber): wrote 0x35, read 0x6f"},
        {"phone book corrupted",
         With(kTakesUpdates, {"--corrupt-settings", "528"}),
         {"load-phonebook"},
         "address.txt",
         "memory1:Ann\n",
         1,
         "verify failed at byte 528 of the settings area (phone book entry 1, name): wrote 0x41, "
         "read 0x1b"},
    };
    for (const auto& c : cases) {
        // A new simulator for each case, so neither the corruption switch nor the bytes written by
        // one case reach the next.
        PhoneSim sim(c.sim, {{"settings.bin", Area(3)}});
        ASSERT_TRUE(sim.Ready()) << sim.Log();
        Cli cli;
        std::vector<std::string> args = c.args;
        args.push_back(cli.File(c.fileName, c.fileText));
        // Only the serial case has a second argument after load-sdram. Its device name comes from
        // the running simulator, so it can't stand in the table.
        if (c.args[0] == std::string("load-sdram") && c.args.size() > 1)
            args = With(args, {"--device", sim.SerialDevice()});
        const ProgramResult run = cli.Run(sim, With(args, {"--verify", "--json"}));
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        EXPECT_TRUE(Has(run.err, c.message)) << c.what << ": " << run.err;
        // The JSON on stdout must agree with the exit status both ways: a failed verify may not
        // report "verified":true.
        EXPECT_EQ(Has(run.out, "\"verified\":true"), c.status == 0) << c.what << ": " << run.out;
    }
}

// The cases share one simulator because none of them may reach it; a single look at its log after
// the loop covers them all.
TEST(CliVerify, WhatTheLoaderCannotReadBackIsRefusedBeforeAnythingIsSent) {
    PhoneSim sim({"--busy-ms", "0"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    Cli cli;
    const struct {
        const char* command;
        const char* what;
    } cases[] = {
        {"update-program", "program flash"},
        {"update-pflash", "program flash"},
        {"update-ring", "program flash"},
        {"update-digitmap", "program flash"},
        {"update-alternate", "the alternate records"},
    };
    for (const auto& c : cases) {
        // With --yes given, an unanswered question can't be the reason for the refusal.
        const ProgramResult run =
            cli.Run(sim, {c.command, cli.File("file", "[SETTING1]\n"), "--verify", "--yes"});
        EXPECT_EQ(run.status, 2) << c.command;
        // Compares the whole of stderr, so any further message, such as a complaint about the
        // file's contents, would fail the test.
        EXPECT_EQ(run.err, "vortool-cli: " + std::string(c.command) +
                               " cannot be verified: the phone's loader cannot read " + c.what +
                               " back (leave out --verify) (see vortool-cli help " + c.command +
                               ")\n");
    }
    EXPECT_FALSE(Has(sim.Log(), "tcp: connected")) << sim.Log();
}

// The simulator stays busy for an hour, 3600000 ms, while WaitSeconds=1 makes the program give up
// after a second. The failure then comes from the wait running out, not from a differing byte.
TEST(CliVerify, APhoneThatStaysBusyIsNotReadBackAndTheCommandFails) {
    PhoneSim sim({"--busy-ms", "3600000"}, {{"settings.bin", Area(3)}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    Cli cli;
    const ProgramResult run =
        cli.Run(sim, {"load-phonebook", cli.File("address.txt", "memory1:Ann\n"), "--verify"},
                "WaitSeconds=1\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(Has(run.err, "Updating ... please wait")) << run.err;
    EXPECT_TRUE(Has(run.err, "verify failed: the phone did not answer within 1 seconds"))
        << run.err;
}

TEST(CliBackup, WritesTheWholeAreaOwnerOnlyAndRestoreWritesItBack) {
    const std::string original = Area(5);
    PhoneSim sim(kTakesUpdates, {{"settings.bin", original}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    Cli cli;
    const std::string file = cli.home / "phone.vbk";
    ProgramResult run = cli.Run(sim, {"backup", file, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "{\"command\":\"backup\",\"ok\":true,")) << run.out;
    EXPECT_TRUE(Has(run.out, "\"mac\":\"02-5a-c3-00-00-01\"")) << run.out;
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    SettingsBackup backup;
    std::string error;
    // Has to succeed before the test goes on, since backup.time is needed below for the text of
    // the restore question.
    ASSERT_TRUE(ReadSettingsBackup(ReadFile(file), backup, error)) << error;
    EXPECT_EQ(std::string(backup.area.begin(), backup.area.end()), original);

    // The phone changes; the restore brings back every byte, and checks it.
    run = cli.Run(sim, {"load-phonebook", cli.File("address.txt", "memory9:Changed\n")});
    // Makes sure the phone book load really changed the phone. Otherwise the restore could do
    // nothing and the comparison with original would still hold.
    ASSERT_NE(sim.State("settings.bin"), original);
    run = cli.Run(sim, {"diff", file, "phone:127.0.0.2"});
    EXPECT_EQ(run.status, 1) << run.err;
    // The backup is the first operand, so its lines carry "-" and the phone's carry "+". The old
    // name is pattern bytes, so only the start of its line is checked.
    EXPECT_TRUE(Has(run.out, "@@ phone book @@\n-memory9:")) << run.out;
    EXPECT_TRUE(Has(run.out, "\n+memory9:Changed\n")) << run.out;

    run = cli.Run(sim, {"restore", file, "--yes", "--verify", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The question is printed with its answer even when --yes gives it, and it names the MAC and
    // the time stored in the backup.
    EXPECT_TRUE(Has(run.err, "Restore the settings area of 02-5a-c3-00-00-01 from " + backup.time +
                                 " to the phone now? yes"))
        << run.err;
    EXPECT_TRUE(Has(run.err, "verified: the phone holds the 4096 bytes written")) << run.err;
    EXPECT_EQ(sim.State("settings.bin"), original);
    run = cli.Run(sim, {"diff", file, "phone:127.0.0.2"});
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out, "");
}

// Three refusals come first, each with its own cause, and the phone must be untouched after them.
// Only then does --force write, because that changes the area the earlier checks compare.
TEST(CliBackup, RestoreRefusesAnotherPhonesBackupAnUnansweredQuestionAndABadFile) {
    const std::string phone = Area(7, 2);
    PhoneSim sim(kTakesUpdates, {{"settings.bin", phone}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    Cli cli;
    SettingsBackup other;
    const std::string otherArea = Area(8, 1);
    // Copies into the area as it stands, without resizing it, so it must already have room for the
    // 4096 bytes.
    std::copy(otherArea.begin(), otherArea.end(), other.area.begin());
    other.time = "2027-01-01T00:00:00Z";
    const std::string otherFile = cli.File("other.vbk", WriteSettingsBackup(other));

    ProgramResult run = cli.Run(sim, {"restore", otherFile, "--yes"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_TRUE(Has(run.err, "the backup is of the phone with MAC 02-5a-c3-00-00-01, the phone "
                             "has MAC 02-5a-c3-00-00-02; nothing was written"))
        << run.err;

    SettingsBackup own = other;
    // Only the six MAC bytes come from the phone; the rest is still the other area. The backup now
    // passes the MAC check, so the next run gets as far as the question.
    std::copy(phone.begin(), phone.begin() + 6, own.area.begin());
    const std::string ownFile = cli.File("own.vbk", WriteSettingsBackup(own));
    run = cli.Run(sim, {"restore", ownFile});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_TRUE(Has(run.err, "to the phone now? refused (no terminal; --yes answers yes)"))
        << run.err;

    const std::string text = WriteSettingsBackup(own);
    // Half of a backup with the right MAC, restored with --yes, leaves the damaged file as the
    // only reason to refuse.
    const std::string cut = cli.File("cut.vbk", text.substr(0, text.size() / 2));
    run = cli.Run(sim, {"restore", cut, "--yes"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(Has(run.err, cut + ": Not a settings backup that can be restored (")) << run.err;
    EXPECT_TRUE(Has(run.err, "cut short")) << run.err;

    // Covers all three refusals at once: no command was logged, and the settings still equal the
    // starting area.
    EXPECT_FALSE(Has(sim.Log(), "tcp: command")) << sim.Log();
    EXPECT_EQ(sim.State("settings.bin"), phone);

    run = cli.Run(sim, {"restore", otherFile, "--yes", "--force"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The forced restore replaces the MAC bytes too: the simulated area now ends its MAC in 01
    // instead of 02.
    EXPECT_EQ(sim.State("settings.bin"), otherArea);
}

// The exit status is 0 for equal, 1 for different and 2 when the comparison can't be made, as with
// a missing file, an invalid value, a bad address or a single operand.
TEST(CliDiff, ComparesBackupsTextFilesAndPhonesWithDiffsExitStatus) {
    PhoneSim sim({"--busy-ms", "0"}, {{"settings.bin", Area(4)}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    Cli cli;
    SettingsBackup backup;
    const std::string area = Area(4);
    std::copy(area.begin(), area.end(), backup.area.begin());
    backup.time = "2027-01-01T00:00:00Z";
    const std::string file = cli.File("a.vbk", WriteSettingsBackup(backup));
    // Holds the same number that Area stores, 100, and nothing else. It is expected to equal the
    // full backup, so settings the text leaves out do not count as differences.
    const std::string same = cli.File("same.txt", "[SETTING]\nphonenumber = 100\n[END]\n");
    const std::string changed = cli.File("changed.txt", "[SETTING]\nphonenumber = 55\n[END]\n");
    const std::string bad = cli.File("bad.txt", "[SETTING]\nregisterport = abc\n");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* out; // a part of stdout, or of stderr when the status is 2
    } cases[] = {
        {{file, "phone:127.0.0.2"}, 0, ""},
        {{file, same}, 0, ""},
        {{changed, "phone:127.0.0.2"},
         1,
         "@@ settings @@\n-phonenumber = 55\n+phonenumber = 100\n"},
        {{same, changed}, 1, "-phonenumber = 100\n+phonenumber = 55\n"},
        {{file, cli.home / "missing.vbk"}, 2, "Can not open source file"},
        {{file, bad}, 2, "registerport is invalid"},
        {{file, "phone:0.0.0.0"}, 2, "is no address of a phone"},
        {{file}, 2, "usage: vortool-cli diff A B"},
    };
    for (const auto& c : cases) {
        const ProgramResult run = cli.Run(sim, With({"diff"}, c.args));
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        EXPECT_TRUE(Has(c.status == 2 ? run.err : run.out, c.out))
            << c.args.back() << ": " << run.out << run.err;
        // The check above is satisfied by any output when c.out is empty, so equal operands need
        // this one to show that nothing was printed.
        if (c.status == 0) {
            EXPECT_EQ(run.out, "");
        }
    }
    const ProgramResult json = cli.Run(sim, {"diff", same, changed, "--json"});
    EXPECT_EQ(json.status, 1);
    // A difference is a result, not a failure, so "ok" stays true beside "equal":false. The "-"
    // and "+" lines of one setting count as one difference, and the heading is listed but not
    // counted.
    EXPECT_EQ(json.out, "{\"command\":\"diff\",\"ok\":true,\"equal\":false,\"differences\":1,"
                        "\"lines\":[\"@@ settings @@\",\"-phonenumber = 100\",\"+phonenumber = "
                        "55\"]}\n");
}
