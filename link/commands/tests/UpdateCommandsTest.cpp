// Update PFlash and the uploads that end in a command byte, against the phone simulator:
// the bytes the phone kept and the messages the user saw.
#include "link/commands/FlashPage.h"
#include "link/commands/tests/CommandTestSupport.h"
#include "settings/SettingsImage.h"

#include "link/PhoneLink.h"

#include <filesystem>
#include <functional>

namespace {

constexpr std::size_t kPage = 65536;
constexpr std::size_t kArea = 4096;

std::string PageFileName(int page) {
    return "page" + std::to_string(page) + ".hex";
}

// A full page of data whose settings record place (when it has one) begins with the MAC
// address prefix, as a real boot page does.
std::string PageData(unsigned seed) {
    std::string data = PatternBytes(kPage, seed);
    data.replace(0x4000, 3, "\x02\x5A\xC3");
    return data;
}

// The phone's settings area: a SIP record with its own MAC address and phone number, a phone
// book entry and bytes past the phone book that nobody interprets.
std::string AreaOfAPhone() {
    std::string area = PatternBytes(kArea, 77);
    area.replace(0, 6, "\x02\x5A\xC3\x11\x22\x33");
    area[258] = 1;
    area.replace(16, 16, std::string("4242\0", 5) + std::string(11, '\0'));
    area.replace(512, 16, "0123456789012345");
    return area;
}

// What Update PFlash embeds over TCP/IP: the block built after loading the phone's area,
// as Phone Settings loads it.
std::string RecordOfThePhone(const std::string& area, MemoryProfile profile) {
    CSettingsImage settings;
    SettingsArea block{};
    std::copy(area.begin(), area.end(), block.begin());
    settings.LoadSettingsImage(block, profile);
    settings.BuildSettingsBlock(block, profile);
    return {block.begin(), block.end()};
}

} // namespace

TEST_F(CommandTest, PFlashPlacesTheSettingsRecordByChipTypeAndPage) {
    const std::string area = AreaOfAPhone();
    Start({"--busy-ms", "0"}, {{"settings.bin", area}});
    // The profile holds another phone's keys: the phone's own go into the page.
    profile.WriteProfileString("PhoneSettings", "PhoneNumber", "other");
    profile.WriteProfileString("PhoneSettings", "Mac6", "0x99");
    const std::string record = RecordOfThePhone(area, profile);
    ASSERT_EQ(record.substr(0, 6), area.substr(0, 6));
    ASSERT_EQ(record.substr(16, 5), std::string("4242\0", 5));
    ASSERT_EQ(record.substr(512), area.substr(512)); // phone book and the bytes after it
    struct Case {
        int type, page;
        long offset; // -1: no record
        int firstSector, endSector;
    };
    const Case cases[] = {
        {0, 0, 0x4000, 0, 4},  {1, 3, 0xC000, 3, 7},    {2, 7, 0x0200, 7, 8},
        {3, 7, 0xA000, 7, 11}, {4, 15, 0xA000, 15, 19}, {4, 14, -1, 14, 15},
        {0, 5, -1, 8, 9},      {5, 7, -1, 7, 8},        {2, 3, -1, 3, 4},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " page " + std::to_string(c.page));
        profile.WriteProfileInt("PFlash", "Type", c.type);
        profile.WriteProfileInt("PFlash", "Page", c.page);
        const std::string data = PageData(seed++);
        prompt.QueueFile(File(PageFileName(c.page), HexFileText(data)));
        progress = RecordingProgress();
        pauses.clear();

        const CommandOutcome outcome = UpdatePFlash(context);
        EXPECT_EQ(outcome.status, CommandStatus::Done);
        EXPECT_EQ(outcome.bytes, kPage);
        std::string expected = data;
        if (c.offset >= 0)
            expected.replace(static_cast<std::size_t>(c.offset), kArea, record);
        EXPECT_TRUE(SameBytes(sim->State("page" + std::to_string(c.page) + ".bin"), expected));
        // Only a page with a record reads the phone's settings first.
        EXPECT_EQ(Statuses("Reading data").size(), c.offset >= 0 ? 32u : 0u);

        std::vector<std::string> sectors;
        for (int s = c.endSector - 1; s >= c.firstSector; --s)
            sectors.push_back("Erase sector " + std::to_string(s));
        EXPECT_EQ(Statuses("Erase sector"), sectors);
        EXPECT_EQ(pauses, std::vector<int>(sectors.size(), 5000));
        EXPECT_FALSE(progress.IsOpen());
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(profile.GetProfileString("PFlashUpdate", "SrcName"), scratch / PageFileName(3));
}

TEST_F(CommandTest, PFlashWithARecordSendsNothingWhenThePhonesSettingsCannotBeRead) {
    // Reads get half replies; uploads would go through.
    Start({"--busy-ms", "0", "--reply-size", "64"}, {{"settings.bin", AreaOfAPhone()}});
    profile.WriteProfileInt("PFlash", "Type", 4);
    profile.WriteProfileInt("PFlash", "Page", 15);
    prompt.QueueFile(File(PageFileName(15), HexFileText(PageData(3))));
    EXPECT_EQ(UpdatePFlash(context).status, CommandStatus::Failed);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              "The phone's settings could not be read, so nothing was sent to the phone");
    EXPECT_EQ(sim->State("page15.bin"), "");
    EXPECT_EQ(sim->State("settings.bin"), AreaOfAPhone());
}

TEST_F(CommandTest, PFlashUploadsTheDataEndRoundedUpWithAnErasedTail) {
    Start();
    profile.WriteProfileInt("PFlash", "Type", 5);
    profile.WriteProfileInt("PFlash", "Page", 1);
    const std::string data = PatternBytes(0x12F0, 7);
    prompt.QueueFile(File("page1.hex", HexFileText(data)));
    EXPECT_EQ(UpdatePFlash(context).bytes, 0x12F0u);
    EXPECT_TRUE(SameBytes(sim->State("page1.bin"), data + std::string(0x10, '\xFF')));
    EXPECT_EQ(Statuses("Loading data").size(), 0x1300u / 128);
}

TEST_F(CommandTest, PFlashRefusalsSendNothing) {
    Start();
    const std::string good = HexFileText(PageData(3));
    std::string noPrefix = PageData(3);
    noPrefix[0x4001] = 0x5B;
    struct Case {
        const char* name;
        int type, page;
        std::optional<std::string> fileText; // nothing: the file choice is cancelled
        std::vector<std::string> messages;
        CommandStatus status;
    };
    const Case cases[] = {
        {"page0.hex",
         0,
         0,
         HexFileText(noPrefix),
         {"Error Hex file to upgrade Duv1"},
         CommandStatus::Failed},
        {"page4.hex",
         4,
         4,
         ":00000001FF\r\n",
         {"Error Hex file to upgrade Duv1"},
         CommandStatus::Failed},
        {"page4.hex",
         4,
         4,
         ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF01\r\n",
         {"Error Hex file to upgrade Duv1"},
         CommandStatus::Failed},
        {"page4.hex",
         4,
         4,
         ":020000040001F9\r\n" + good,
         {"Error Hex file to upgrade Duv1"},
         CommandStatus::Failed},
        {"demo.hex", 4, 4, good, {"Are you sure about flash page?"}, CommandStatus::Cancelled},
        {"page4.hex", 4, 4, std::nullopt, {}, CommandStatus::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.WriteProfileInt("PFlash", "Type", c.type);
        profile.WriteProfileInt("PFlash", "Page", c.page);
        prompt = ScriptedPrompt();
        prompt.QueueFile(c.fileText ? std::optional(File(c.name, *c.fileText)) : std::nullopt);
        EXPECT_EQ(UpdatePFlash(context).status, c.status);
        std::vector<std::string> shown = Messages();
        // The hex reader names a damaged file and its line first.
        if (shown.size() > c.messages.size())
            shown.erase(shown.begin());
        EXPECT_EQ(shown, c.messages);
    }
    prompt = ScriptedPrompt();
    prompt.QueueFile(scratch / "missing/page4.hex");
    EXPECT_EQ(UpdatePFlash(context).status, CommandStatus::Failed);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"can not open hex file",
                                                    "Error Hex file to upgrade Duv1"}));
    EXPECT_EQ(sim->Log().find("tcp: connected"), std::string::npos) << sim->Log();
}

// The uploads that end in a command byte, each followed by the probe whether the phone
// went into its update: a phone that stays busy after the command byte does not answer
// the probe's connect ("Updating ..."); one that answers did not start it.
struct UpdateCase {
    const char* name;
    std::function<CommandOutcome(CommandTest&)> run;
    std::function<void(CommandTest&)> check; // the bytes the phone kept
    const char* refusedText;
    const char* updatingText = kUpdatingText;
};

void PrintTo(const UpdateCase& update, std::ostream* out) {
    *out << update.name;
}

struct ProbedUpdateTest : CommandTest,
                          ::testing::WithParamInterface<std::tuple<UpdateCase, bool>> {};

namespace {

// The phone's settings area: a SIP record with a phone number, a phone book entry and
// bytes past the phone book, all of which a settings upload must carry back.
std::string PhoneArea() {
    std::string area(kArea, '\0');
    area.replace(0, 3, "\x02\x5A\xC3");
    area[258] = 1;
    area.replace(16, 3, "100");
    area.replace(512, 3, "123");
    area.replace(528, 5, "Alice");
    area.replace(3712, 384, PatternBytes(384, 5));
    return area;
}

std::string WithText(std::string bytes, std::size_t offset, std::size_t width,
                     const std::string& text) {
    std::string field = text;
    field.resize(width, '\0');
    return bytes.replace(offset, width, field);
}

const UpdateCase kUpdates[] = {
    {"Program",
     [](CommandTest& t) {
         t.prompt.QueueFile(t.File("demo.bin", PatternBytes(1000, 11)));
         return UpdateProgram(t.context);
     },
     [](CommandTest& t) {
         EXPECT_TRUE(SameBytes(t.sim->State("program.bin"),
                               PatternBytes(1000, 11) + std::string(24, '\0')));
     },
     "Invalid update method"},
    {"Ring",
     [](CommandTest& t) {
         t.prompt.QueueFile(t.File("ring.dat", PatternBytes(300, 12)));
         return UpdateRing(t.context);
     },
     [](CommandTest& t) {
         EXPECT_TRUE(
             SameBytes(t.sim->State("ring.bin"), PatternBytes(300, 12) + std::string(212, '\0')));
     },
     "Invalid update ring method"},
    {"EmptyDigitMap",
     [](CommandTest& t) {
         t.prompt.QueueFile(t.File("map.txt", ""));
         return UpdateDigitMap(t.context);
     },
     [](CommandTest& t) {
         EXPECT_TRUE(SameBytes(t.sim->State("digitmap.bin"), "\r\n" + std::string(254, '\0')));
         EXPECT_EQ(t.Statuses("Loading data").size(), 2u);
         EXPECT_TRUE(t.sim->Logged("command 0x84"));
     },
     "Invalid update digitmap method"},
    {"Alternate",
     [](CommandTest& t) {
         t.prompt.QueueFile(t.File("setting.txt", "[setting2]\nphonenumber = 777\n[END]\n"));
         return UpdateAlternate(t.context);
     },
     [](CommandTest& t) {
         const std::string record = PhoneArea().substr(0, 512);
         EXPECT_TRUE(SameBytes(t.sim->State("alternate.bin"),
                               record + WithText(record, 16, 16, "777") + record + record));
     },
     "Invalid update method"},
    {"LoadSettings",
     [](CommandTest& t) {
         t.prompt.QueueFile(
             t.File("settings.txt", "[SETTING]\nphonenumber = 555\npin = secret\n[END]\n"));
         return LoadSettings(t.context);
     },
     [](CommandTest& t) {
         EXPECT_TRUE(SameBytes(t.sim->State("settings.bin"),
                               WithText(WithText(PhoneArea(), 16, 16, "555"), 110, 32, "secret")));
     },
     "Invalid update method"},
    {"LoadPhonebook",
     [](CommandTest& t) {
         t.prompt.QueueFile(t.File("address.txt", "memory2:Bob\r\nnumber2:4567\r\n"));
         return LoadPhonebook(t.context);
     },
     [](CommandTest& t) {
         EXPECT_TRUE(SameBytes(t.sim->State("settings.bin"),
                               WithText(WithText(PhoneArea(), 544, 16, "4567"), 560, 16, "Bob")));
     },
     "Invalid update method"},
    {"PhoneSettings",
     [](CommandTest& t) {
         t.prompt.QueueAnswer(IDYES); // "Update settings to phone now?"
         return PhoneSettings(t.context, [&t] {
             // The dialog sees the phone's settings and changes one of them.
             EXPECT_EQ(t.profile.GetProfileString("PhoneSettings", "PhoneNumber"), "100");
             t.profile.WriteProfileString("PhoneSettings", "PhoneNumber", "999");
             return IDOK;
         });
     },
     [](CommandTest& t) {
         const std::string kept = t.sim->State("settings.bin");
         ASSERT_EQ(kept.size(), kArea);
         EXPECT_EQ(kept.substr(16, 4), std::string("999\0", 4));
         EXPECT_EQ(kept.substr(512), PhoneArea().substr(512)); // phone book and the rest
     },
     "Invalid settings method", "New settings updated"},
};

} // namespace

TEST_P(ProbedUpdateTest, KeepsTheImageAndTellsWhetherThePhoneStartedItsUpdate) {
    const auto& [update, busy] = GetParam();
    Start({"--busy-ms", busy ? "8000" : "0"}, {{"settings.bin", PhoneArea()}});
    const CommandOutcome outcome = update.run(*this);
    // A phone that answers did not take the update, whatever it kept.
    EXPECT_EQ(outcome.status, busy ? CommandStatus::Done : CommandStatus::Failed);
    update.check(*this);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), busy ? update.updatingText : update.refusedText);
}

INSTANTIATE_TEST_SUITE_P(Updates, ProbedUpdateTest,
                         ::testing::Combine(::testing::ValuesIn(kUpdates), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ProbedUpdateTest::ParamType>& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) ? "Busy" : "Answering");
                         });

// Phone Settings makes the phone's area the image of whoever runs it, its protocol as the
// loader clamps it; Load Settings and Update Alternate take the raw protocol byte.
TEST_F(CommandTest, CommandsThatReadTheAreaSetTheSettingsImageOfTheirContext) {
    std::string area = PhoneArea();
    area[kProtocolOffset] = 9;
    Start({"--busy-ms", "0"}, {{"settings.bin", area}});
    struct Case {
        const char* name;
        std::function<CommandOutcome()> run;
        std::uint8_t protocol;
        bool loadsImage;
    };
    const Case cases[] = {
        {"phone settings", [&] { return PhoneSettings(context, [] { return IDCANCEL; }); }, 6,
         true},
        {"load settings", [&] { return LoadSettings(context); }, 9, false},
        {"alternate", [&] { return UpdateAlternate(context); }, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = CSettingsImage();
        // The dialog is cancelled, or no file is chosen: nothing goes back to the phone.
        EXPECT_EQ(c.run().status, CommandStatus::Cancelled);
        EXPECT_EQ(settings.m_protocolType, c.protocol);
        EXPECT_TRUE(SameBytes({settings.m_image.begin(), settings.m_image.end()},
                              c.loadsImage ? area : std::string(kArea, '\0')));
    }
    EXPECT_EQ(sim->Log().find("tcp: command"), std::string::npos) << sim->Log();
}

TEST_F(CommandTest, SectionLinesNamingNoRecordAreRefusedAndNothingIsSent) {
    Start({"--busy-ms", "0"}, {{"settings.bin", PhoneArea()}});
    struct Case {
        const char* text;
        CommandOutcome (*run)(PhoneCommandContext&);
    };
    const Case cases[] = {
        {"[SETTING5]\nphonenumber = 1\n", UpdateAlternate},
        {"phonenumber = 1\n[SETTING0]\n", UpdateAlternate},
        {"[SETTING\n", UpdateAlternate},
        {"[SETTING1]\nphonenumber = 1\n", LoadSettings},
        {"[Setting2]\n", LoadSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prompt = ScriptedPrompt();
        prompt.QueueFile(File("bad.txt", c.text));
        EXPECT_EQ(c.run(context).status, CommandStatus::Failed);
        EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid source file"});
    }
    EXPECT_EQ(sim->Log().find("tcp: command"), std::string::npos) << sim->Log();
    EXPECT_EQ(sim->State("settings.bin"), PhoneArea());
}

TEST_F(CommandTest, TcpOnlyCommandsRefuseRs232AndSaveCommandsReadOverTcpAnyway) {
    Start({"--busy-ms", "0"}, {{"settings.bin", PhoneArea()}});
    profile.WriteProfileInt("Comm", "Type", 0);
    struct Case {
        const char* name;
        std::function<CommandOutcome()> run;
    };
    const Case refused[] = {
        {"program", [&] { return UpdateProgram(context); }},
        {"ring", [&] { return UpdateRing(context); }},
        {"digitmap", [&] { return UpdateDigitMap(context); }},
        {"alternate", [&] { return UpdateAlternate(context); }},
        {"load settings", [&] { return LoadSettings(context); }},
        {"load phonebook", [&] { return LoadPhonebook(context); }},
        {"phone settings", [&] { return PhoneSettings(context, [] { return IDOK; }); }},
    };
    const std::string file = File("any.txt", "[SETTING]\n");
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        prompt = ScriptedPrompt();
        prompt.QueueFile(file);
        EXPECT_EQ(c.run().status, CommandStatus::Failed);
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{"Only Tcpip connection can be used for this function"});
    }
    EXPECT_EQ(sim->Log().find("tcp: connected"), std::string::npos) << sim->Log();

    prompt = ScriptedPrompt();
    prompt.QueueFile(scratch / "saved.txt");
    EXPECT_EQ(SaveSettings(context).status, CommandStatus::Done);
    EXPECT_TRUE(Read(scratch / "saved.txt").starts_with("[SETTING]\r\nprotocol = sip\r\n"));
}

// A profile edited by hand cannot send another command byte than a page number: an
// out-of-range page is read as the default page 1, as an absent one.
TEST_F(CommandTest, PFlashWithAnOutOfRangePageInTheProfileFlashesTheDefaultPage) {
    Start();
    const std::string data = PatternBytes(0x200, 8);
    for (const char* stored : {"128", "129", "-1", "16"}) {
        SCOPED_TRACE(stored);
        profile.WriteProfileInt("PFlash", "Type", 5);
        profile.WriteProfileString("PFlash", "Page", stored);
        prompt = ScriptedPrompt();
        progress = RecordingProgress();
        prompt.QueueFile(File("page1.hex", HexFileText(data)));
        EXPECT_EQ(UpdatePFlash(context).status, CommandStatus::Done);
        EXPECT_TRUE(SameBytes(sim->State("page1.bin"), data));
        EXPECT_EQ(Statuses("Erase sector"), std::vector<std::string>{"Erase sector 1"});
        EXPECT_TRUE(Messages().empty());
    }
    ASSERT_TRUE(sim->Logged("command 0x01")) << sim->Log();
    for (const char* other : {"command 0x80", "command 0x81", "command 0xFF", "command 0x10"})
        EXPECT_EQ(sim->Log().find(other), std::string::npos) << sim->Log();
}
