// The SDRAM transfers and the settings and phone book files, against the phone simulator.
#include "link/commands/tests/CommandTestSupport.h"

#include "link/PhoneLink.h"

#include <filesystem>
#include <functional>

namespace {

const std::string kSdram = PatternBytes(640000, 31);

// A settings area with a SIP record and a full phone book entry 1.
std::string PhoneArea() {
    // Byte 258 set to 1 makes the record SIP, and the phone number starts at 16. Entry 1 of the
    // phone book starts at 512 with a 16-byte number, followed by the name at 528. The number
    // fills its field with no closing zero, so a reader has to stop at the width.
    std::string area(4096, '\0');
    area[258] = 1;
    area.replace(16, 3, "100");
    area.replace(512, 16, "0123456789012345");
    area.replace(528, 5, "Alice");
    return area;
}

} // namespace

TEST_F(CommandTest, LoadSdramSendsAtMostOneSdramImage) {
    Start();
    // The source is 60000 bytes longer than the 640000 that may be sent. The surplus is dropped
    // without an error, and the outcome counts what was sent, not the file's size.
    const std::string file = PatternBytes(700000, 41);
    prompt.QueueFile(File("big.dat", file));
    const CommandOutcome outcome = LoadSdram(context);
    EXPECT_EQ(outcome.status, CommandStatus::Done);
    EXPECT_EQ(outcome.bytes, 640000u);
    ASSERT_TRUE(sim->Logged("memory load of 640000 bytes")) << sim->Log();
    EXPECT_TRUE(SameBytes(sim->State("sdram.bin"), file.substr(0, 640000)));
    EXPECT_EQ(sim->Log().find("tcp: command"), std::string::npos); // no command byte
}

TEST_F(CommandTest, SaveSdramWritesTheSaveLengthOfWhatItRead) {
    Start({"--busy-ms", "0"}, {{"sdram.bin", kSdram}});
    struct Case {
        int length;
        std::size_t reads; // 128-byte pieces: the length rounded up to 256
    };
    // For 100 the read is rounded up to 256 bytes, which is 2 pieces; for 300 it is 512 bytes,
    // which is 4. Zero reads nothing but must still create an empty file.
    for (const Case c : {Case{0, 0}, Case{100, 2}, Case{300, 4}}) {
        SCOPED_TRACE(c.length);
        profile.WriteProfileInt("Sdram", "SaveLength", c.length);
        // Starting a new record keeps the status lines of the earlier lengths out of the count
        // below.
        progress = RecordingProgress();
        const std::string path = scratch / ("sdram" + std::to_string(c.length) + ".dat");
        prompt.QueueFile(path);
        // The outcome reports the bytes saved, not the larger rounded amount that was read.
        EXPECT_EQ(SaveSdram(context).bytes, static_cast<std::size_t>(c.length));
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(SameBytes(Read(path), kSdram.substr(0, static_cast<std::size_t>(c.length))));
        EXPECT_EQ(Statuses("Reading data").size(), c.reads);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CommandTest, SavedSettingsAndPhoneBookAreTextFilesWithCrLf) {
    Start({"--busy-ms", "0"}, {{"settings.bin", PhoneArea()}});
    prompt.QueueFile(scratch / "settings.txt");
    EXPECT_EQ(SaveSettings(context).status, CommandStatus::Done);
    const std::string text = Read(scratch / "settings.txt");
    EXPECT_TRUE(text.starts_with("[SETTING]\r\nprotocol = sip\r\n")) << text;
    EXPECT_NE(text.find("\r\nphonenumber = 100\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n[END]\r\n"));

    prompt.QueueFile(scratch / "address.txt");
    EXPECT_EQ(SavePhonebook(context).status, CommandStatus::Done);
    const std::string book = Read(scratch / "address.txt");
    // The 16-digit number comes out whole, and an empty entry still gets its lines, with nothing
    // after the colon.
    EXPECT_TRUE(book.starts_with("memory1:Alice\r\nnumber1:0123456789012345\r\nmemory2:\r\n"));
    EXPECT_TRUE(book.ends_with("\r\nnumber100:\r\n"));
    // 100 entries with two lines each, a name and a number.
    EXPECT_EQ(std::count(book.begin(), book.end(), '\n'), 200);
    // Each command remembers its destination in its own section, so the second save must not have
    // replaced the first one's path.
    EXPECT_EQ(profile.GetProfileString("SaveAddress", "DstName"), scratch / "address.txt");
    EXPECT_EQ(profile.GetProfileString("SaveSettings", "DstName"), scratch / "settings.txt");
}

TEST_F(CommandTest, ADestinationThatCannotBeCreatedIsReported) {
    Start({"--busy-ms", "0"}, {{"settings.bin", PhoneArea()}, {"sdram.bin", kSdram}});
    profile.WriteProfileInt("Sdram", "SaveLength", 16);
    // The three commands share one signature, so a plain function pointer can run them in turn.
    for (auto* command : {SaveSdram, SaveSettings, SavePhonebook}) {
        prompt = ScriptedPrompt();
        prompt.QueueFile(scratch / "no/such/folder/out.txt");
        EXPECT_EQ(command(context).status, CommandStatus::Failed);
        EXPECT_EQ(Messages(), std::vector<std::string>{"Can not create dest file"});
    }
    // A missing folder is reported, not created on the way.
    EXPECT_FALSE(std::filesystem::exists(scratch / "no"));
}

// A phone that never answers: nothing is read, so an existing file stays as it was.
TEST_F(CommandTest, FailedReadsLeaveTheOldFileUntouched) {
    Start({"--silent"});
    const std::string old = "[SETTING]\r\nphonenumber = 1\r\n[END]\r\n";
    const std::string path = File("settings.txt", old);
    prompt.QueueFile(path);
    EXPECT_EQ(SaveSettings(context).status, CommandStatus::Failed);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Can not connect to Duv1"});
    EXPECT_EQ(Read(path), old);
    // A default-constructed directory_iterator is the end, so the distance counts the folder's
    // entries: just settings.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left beside it
}

TEST_F(CommandTest, PhoneSettingsWithAnUnreachablePhoneStillOpensTheDialog) {
    Start({"--silent"});
    profile.WriteProfileString("PhoneSettings", "PhoneNumber", "stored");
    std::string seen;
    // The callback stands in for the dialog and notes the phone number as the user would find it,
    // which shows that the failed read did not overwrite the stored one.
    const CommandOutcome outcome = PhoneSettings(context, [&] {
        seen = profile.GetProfileString("PhoneSettings", "PhoneNumber");
        return IDCANCEL;
    });
    // The outcome follows the dialog's answer, not the failed read before it.
    EXPECT_EQ(outcome.status, CommandStatus::Cancelled);
    EXPECT_EQ(seen, "stored");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Can not connect to Duv1"});
}

TEST_F(CommandTest, PhoneSettingsAfterAFailedReadShowsTheStoredValuesAndSendsNothing) {
    // Reads get half replies, as from a phone busy right after an update; an upload would
    // go through. The image still holds an earlier phone's area.
    std::string area = PhoneArea();
    // Recognisable bytes at the start of the area and past the phone book let the final comparison
    // notice an upload that rebuilt or cleared them.
    area.replace(0, 6, "\x02\x5A\xC3\x11\x22\x33");
    area.replace(3712, 4, "kept");
    Start({"--busy-ms", "0", "--reply-size", "64"}, {{"settings.bin", area}});
    // The image differs from the phone's area, so an upload built from it would show in
    // settings.bin.
    settings.m_image.fill(0x5A);
    profile.WriteProfileString("PhoneSettings", "PhoneNumber", "stored");
    prompt.QueueAnswer(IDOK);  // the read's failure
    // With a yes waiting, a command that wrongly asked the question would go on to upload, and the
    // checks below would catch it.
    prompt.QueueAnswer(IDYES); // would answer "Update settings to phone now?"
    std::string seen;
    const CommandOutcome outcome = PhoneSettings(context, [&] {
        seen = profile.GetProfileString("PhoneSettings", "PhoneNumber");
        return IDOK;
    });
    EXPECT_EQ(outcome.status, CommandStatus::Failed);
    EXPECT_EQ(seen, "stored");
    const std::vector<std::string> shown = Messages();
    // The read's own failure comes first and its text is not compared; the second message explains
    // why nothing was sent after OK.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "The phone's settings could not be read, so nothing was sent to the phone");
    EXPECT_EQ(sim->Log().find("tcp: command"), std::string::npos) << sim->Log();
    EXPECT_TRUE(SameBytes(sim->State("settings.bin"), area));
}

TEST_F(CommandTest, PhoneBookLineTooLongEndsTheLoadAndNothingIsSent) {
    Start({"--busy-ms", "0"}, {{"settings.bin", PhoneArea()}});
    // The number has 17 digits, one more than the field holds. Valid lines stand on both sides of
    // it: the single message shows that the load stops there, and the unchanged area shows that
    // Bob, already parsed, is not sent either.
    prompt.QueueFile(File("address.txt", "memory1:Bob\nnumber1:01234567890123456\nmemory2:C\n"));
    EXPECT_EQ(LoadPhonebook(context).status, CommandStatus::Failed);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Parameter is not the right length!"});
    EXPECT_EQ(sim->Log().find("tcp: command"), std::string::npos) << sim->Log();
    EXPECT_EQ(sim->State("settings.bin"), PhoneArea());
}

// The main window's controls reach the profile after a command's file choice, or first
// thing for a command that asks for no file before it talks to the phone; the link works
// with what was saved. Here the window's controls say RS232.
TEST_F(CommandTest, SaveControlsRunsAfterTheFileChoiceOrFirst) {
    // -1 means the controls were never saved, which 0, saved before any file choice, could not
    // express.
    int choicesWhenSaved = -1;
    // Notes how many file choices had been made at the moment of saving, then switches the profile
    // to RS232 as the window's controls would.
    context.saveControls = [&] {
        choicesWhenSaved = static_cast<int>(prompt.FileChoices().size());
        profile.WriteProfileInt("Comm", "Type", 0);
    };
    struct Case {
        const char* name;
        CommandOutcome (*run)(PhoneCommandContext&);
        int choicesBefore;
        const char* message;
    };
    const char* kTcpOnly = "Only Tcpip connection can be used for this function";
    // Each message depends on the switch to RS232 or on the missing file. A TCP-only refusal can
    // appear only if the link read the profile after the save, because each run starts with the
    // type set to TCP/IP.
    const Case cases[] = {
        {"program", UpdateProgram, 1, kTcpOnly},
        {"ring", UpdateRing, 1, kTcpOnly},
        {"digitmap", UpdateDigitMap, 1, kTcpOnly},
        {"alternate", UpdateAlternate, 0, kTcpOnly},
        {"load settings", LoadSettings, 0, kTcpOnly},
        {"load phonebook", LoadPhonebook, 0, kTcpOnly},
        {"load sdram", LoadSdram, 1, "Can not open source file"},
        {"save sdram", SaveSdram, 1, "Can not open rs232 port"},
        {"pflash", UpdatePFlash, 1, "Are you sure about flash page?"},
    };
    // COM1 is mapped to a device that does not exist, so Save SDRAM fails on opening the port.
    profile.WriteProfileString("Rs232", "COM1Device", scratch / "no-such-device");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback left the type at 0 in the run before. Without this reset, a command that
        // never saved the controls would still find RS232.
        profile.WriteProfileInt("Comm", "Type", 1);
        prompt = ScriptedPrompt();
        // This name suits several rows: the file does not exist, which stops Load SDRAM, and it
        // names no flash page, which makes Update PFlash ask.
        prompt.QueueFile(scratch / "missing.file");
        choicesWhenSaved = -1;
        c.run(context);
        EXPECT_EQ(choicesWhenSaved, c.choicesBefore);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
    // A cancelled choice ends a command before it saves anything.
    prompt = ScriptedPrompt();
    prompt.QueueFile(std::nullopt);
    choicesWhenSaved = -1;
    EXPECT_EQ(SaveSettings(context).status, CommandStatus::Cancelled);
    // Still -1, so the callback did not run and a cancelled command leaves the profile's
    // connection settings alone.
    EXPECT_EQ(choicesWhenSaved, -1);
    EXPECT_TRUE(Messages().empty());
}
