// Each command's file choice: the dialog kind, filter and default extension it offers, the
// name it starts from (its remembered file, else its default name) and the profile key that
// remembers the chosen file.
#include "link/commands/tests/CommandTestSupport.h"

namespace {

// Pairs of label and pattern split by bars, closed by a double bar. The test compares the whole
// string, so a changed label fails it as well as a changed pattern.
constexpr const char* kHex = "MCS51 hex files (*.hex)|*.hex|All files (*.*)|*.*||";
constexpr const char* kBin = "Binary files (*.bin)|*.bin|All files (*.*)|*.*||";
constexpr const char* kDat =
    "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
constexpr const char* kTxt = "Text files (*.txt)|*.txt|All Text files|*.txt;|All files (*.*)|*.*||";

// Phone Settings also takes the dialog as a callback. This wrapper supplies one that cancels at
// once.
CommandOutcome RunPhoneSettingsCancelled(PhoneCommandContext& context) {
    return PhoneSettings(context, [] { return IDCANCEL; });
}

} // namespace

TEST_F(CommandTest, EachCommandOffersAndRemembersItsOwnFile) {
    // The zeroed area gives the commands that read the phone's settings 4096 bytes to read.
    Start({"--busy-ms", "0"}, {{"settings.bin", std::string(4096, '\0')}});
    struct Case {
        const char* name;
        CommandOutcome (*run)(PhoneCommandContext&);
        // True for a source to open, false for a destination to save; the rows pair these with the
        // SrcName and DstName keys.
        bool open;
        const char* section;
        const char* key;
        const char* defaultName;
        const char* filter;
        const char* defaultExt;
    };
    const Case cases[] = {
        {"pflash", UpdatePFlash, true, "PFlashUpdate", "SrcName", "demo.hex", kHex, "*.hex"},
        {"program", UpdateProgram, true, "ProgramUpdate", "SrcName", "demo.bin", kBin, "*.bin"},
        {"ring", UpdateRing, true, "RingUpdate", "SrcName", "ring.dat", kDat, "*.dat"},
        {"digitmap", UpdateDigitMap, true, "MapUpdate", "SrcName", "map.txt", kTxt, "*.txt"},
        {"alternate", UpdateAlternate, true, "AlternateUpdate", "SrcName", "setting.txt", kTxt,
         "*.txt"},
        {"load sdram", LoadSdram, true, "LoadSdram", "SrcName", "sdram.dat", kDat, "*.dat"},
        {"save sdram", SaveSdram, false, "SaveSdram", "DstName", "sdram.dat", kDat, "*.dat"},
        {"save settings", SaveSettings, false, "SaveSettings", "DstName", "settings.txt", kTxt,
         "*.txt"},
        {"load settings", LoadSettings, true, "LoadSettings", "SrcName", "settings.txt", kTxt,
         "*.txt"},
        {"save phonebook", SavePhonebook, false, "SaveAddress", "DstName", "address.txt", kTxt,
         "*.txt"},
        {"load phonebook", LoadPhonebook, true, "LoadAddress", "SrcName", "address.txt", kTxt,
         "*.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A cancelled choice, first with nothing remembered, then with a remembered file.
        const std::string remembered = scratch / "remembered.file";
        // The default name has to come first: it is offered only while the key is empty, and the
        // second round fills the key for good.
        for (const std::string& initial : {std::string(c.defaultName), remembered}) {
            if (initial == remembered)
                profile.WriteProfileString(c.section, c.key, remembered);
            // A new prompt drops the choices recorded by the run before, so the count of one and
            // index 0 below belong to this run.
            prompt = ScriptedPrompt();
            prompt.QueueFile(std::nullopt);
            EXPECT_EQ(c.run(context).status, CommandStatus::Cancelled);
            ASSERT_EQ(prompt.FileChoices().size(), 1u);
            const FileChoice& choice = prompt.FileChoices()[0];
            EXPECT_EQ(choice.open, c.open);
            EXPECT_EQ(choice.filter, c.filter);
            EXPECT_EQ(choice.defaultExt, c.defaultExt);
            EXPECT_EQ(choice.initialName, initial);
            // Cancelling must leave the key as it was: still empty in the first round, still the
            // remembered path in the second.
            EXPECT_EQ(profile.GetProfileString(c.section, c.key),
                      initial == remembered ? remembered : "");
        }
        // A chosen file is remembered even when the command then fails on it.
        const std::string chosen = scratch / "no/such/folder/chosen.file";
        // The folder does not exist, so the path can be neither read nor created. The outcome is
        // ignored because only the remembered name matters here.
        prompt = ScriptedPrompt();
        prompt.QueueFile(chosen);
        c.run(context);
        EXPECT_EQ(profile.GetProfileString(c.section, c.key), chosen);
    }
    // The Phone Settings command asks for no file at all.
    prompt = ScriptedPrompt();
    EXPECT_EQ(RunPhoneSettingsCancelled(context).status, CommandStatus::Cancelled);
    EXPECT_TRUE(prompt.FileChoices().empty());
    // The log covers the whole test, so this one check shows that none of the runs above,
    // cancelled or failed, got as far as a command byte.
    EXPECT_EQ(sim->Log().find("tcp: command"), std::string::npos) << sim->Log();
}
