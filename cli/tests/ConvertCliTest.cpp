// The convert subcommands of vortool-cli, run as a user runs them.
#include "convert/HeaderConverters.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/TextFile.h"
#include "testsupport/CliRunner.h"
#include "testsupport/HexText.h"
#include "testsupport/OrdinaryUser.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Takes the arguments by value, as it puts "convert" in front of them. The tests below find the
// profile of such a run in profile.ini in the home folder.
ProgramResult Cli(const ScratchDir& home, std::vector<std::string> args) {
    args.insert(args.begin(), "convert");
    return RunCli(home, args);
}

// A small wave file with a format chunk and four bytes of sound. The RIFF size counts what follows
// it: 4 for "WAVE", 24 for the format chunk and 12 for the data chunk, 40 in all.
const std::string kWave = [] {
    // Writes a number with its lowest byte first, as RIFF files need it: 16 becomes 10 00 00 00.
    auto le32 = [](std::uint32_t v) {
        return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
    };
    // The 16 format bytes are only filler; the wave-to-pcm case expects just the four data bytes
    // to come out.
    const std::string format = "fmt " + le32(16) + std::string(16, '\x01');
    const std::string data = "data" + le32(4) + "\x01\x02\x03\x04";
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + format.size() + data.size())) + "WAVE" +
           format + data;
}();

// A converter with one source and one destination. The section is the part of the profile that
// must remember both names; source and expected are whole file contents, compared byte for byte.
struct FileCommand {
    const char* command;
    const char* section;
    std::string sourceName, source, destinationName, expected;
};

// kWave has to stand above this table, since objects in a file are initialized in order. In
// binary-to-header the names follow the destination: tone.h gives TONE although the source is
// demo.dat. ADSP words are stored low byte first, so 0x2468 becomes 68 24. On the way back the
// sign is extended to 24 bits: 0xA1B2 has its top bit set and becomes 0xffa1b2, while 0x2468
// becomes 0x002468.
const FileCommand kFileCommands[] = {
    {"hex-to-header", "HEX2DATA", "demo.hex", HexRecord(0, "\x01\x02") + kEndOfFileRecord, "demo.h",
     "#define DEMO_CODE_SIZE\t2\r\nstatic CCHAR DEMO_Code[DEMO_CODE_SIZE] = {\r\n0x01, 0x02, "
     "\r\n};"},
    {"adsp-to-header", "ADSP2DATA", "demo.dat", "1A2B\n", "demo.h", "0x1A2B,\r\n"},
    {"adsp-to-binary", "ADSP2BIN", "ADSP.txt", "0x2468\n0xA1B2\n", "demo.dat",
     Bytes({0x68, 0x24, 0xB2, 0xA1})},
    {"binary-to-adsp", "BIN2ADSP", "adsp.dat", Bytes({0x68, 0x24, 0xB2, 0xA1}), "adsp.txt",
     "0x002468\r\n0xffa1b2\r\n"},
    {"binary-to-header", "Binary2H", "demo.dat", "\x7f", "tone.h",
     "#define DATA_TONE_SIZE\t1\r\n#ifdef __LOAD_SDRAM\r\nstatic CCHAR "
     "_cData_TONE[DATA_TONE_SIZE] = {\r\n0x7f, \r\n};\r\n#endif\r\n"},
    {"wave-to-pcm", "WAVE2PCM", "demo.wav", kWave, "demo.pcm", "\x01\x02\x03\x04"},
    {"digitmap-to-header", "ConvertMap", "map.txt", "1x\n", "demo.h",
     [] {
         std::string text;
         // The expected text comes from the converter's own DigitMapHeaderText with "\n" turned
         // into "\r\n". This row therefore checks the line ends and the file handling, not the
         // wording of the header.
         for (char c : DigitMapHeaderText("1x\n")) {
             if (c == '\n')
                 text += '\r';
             text += c;
         }
         return text;
     }()},
};

TEST(ConvertCli, FileConvertersWriteTheirDestinationAndRememberBothNames) {
    for (const FileCommand& c : kFileCommands) {
        SCOPED_TRACE(c.command);
        // A new folder for each converter, so that the names in the profile can only come from
        // this run.
        ScratchDir home;
        ASSERT_TRUE(WriteWholeFile(home / c.sourceName, c.source));
        const ProgramResult run =
            Cli(home, {c.command, home / c.sourceName, home / c.destinationName, "--json"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(FileText(home / c.destinationName), c.expected);
        EXPECT_NE(run.out.find("\"destination\":\"" + (home / c.destinationName) + "\""),
                  std::string::npos)
            << run.out;
        const std::string profile = FileText(home / "profile.ini");
        EXPECT_NE(profile.find(std::string("[") + c.section + "]"), std::string::npos) << profile;
        EXPECT_NE(profile.find("SrcName=" + (home / c.sourceName)), std::string::npos) << profile;
        EXPECT_NE(profile.find("DstName=" + (home / c.destinationName)), std::string::npos)
            << profile;
    }
}

TEST(ConvertCli, AMissingSourceFailsWithItsMessageAndWritesNothing) {
    for (const FileCommand& c : kFileCommands) {
        SCOPED_TRACE(c.command);
        ScratchDir home;
        const ProgramResult run =
            Cli(home, {c.command, home / c.sourceName, home / c.destinationName});
        EXPECT_EQ(run.status, 1);
        // hex-to-header words this error in its own way; the other converters of the table share
        // one text.
        const char* message = std::string(c.command) == "hex-to-header"
                                  ? "can not open hex file"
                                  : "Can not open source file";
        // The whole error output is compared: one line with the command, the file and the reason,
        // and nothing else.
        EXPECT_EQ(run.err, "convert " + std::string(c.command) + ": " + (home / c.sourceName) +
                               ": " + message + "\n");
        // Not even an empty destination may be left, so the source has to be opened before the
        // destination is created.
        EXPECT_FALSE(FileExists(home / c.destinationName));
    }
}

TEST(ConvertCli, ADestinationThatCannotBeCreatedFails) {
    ScratchDir home;
    ASSERT_TRUE(WriteWholeFile(home / "demo.dat", "\x01"));
    // The source is readable and only the destination's folder is missing, so the message must
    // name the destination.
    const ProgramResult run =
        Cli(home, {"binary-to-header", home / "demo.dat", home / "no/such/folder/demo.h"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "convert binary-to-header: " + (home / "no/such/folder/demo.h") +
                           ": Can not create dest file\n");
}

// Every converter refuses its source as its destination, by its name or through a link,
// before it writes anything: the source stays as it was.
TEST(ConvertCli, TheSourceIsNeverTheDestination) {
    struct Command {
        std::string command, sourceName, source;
    };
    std::vector<Command> commands;
    // The table's converters are taken over first; the ones it leaves out follow, each with a
    // small source of its own.
    for (const FileCommand& c : kFileCommands)
        commands.push_back({c.command, c.sourceName, c.source});
    commands.push_back({"hex-to-binary", "s.hex", HexRecord(0, "\x01") + kEndOfFileRecord});
    commands.push_back({"debug-file", "debug.log", "0x10A5 4\r\n"});
    commands.push_back({"text-to-settings", "s.txt", "[SETTING]\nprotocol = sip\n[END]\n"});
    commands.push_back({"settings-to-text", "s.dat", std::string(512, '\0')});
    commands.push_back({"audio-encode", "s.pcm", std::string(960, '\x10')});
    commands.push_back({"audio-decode", "s.dat", std::string(24, '\x10')});
    for (const Command& c : commands)
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(c.command + (throughLink ? " through a link" : ""));
            ScratchDir home;
            ASSERT_TRUE(WriteWholeFile(home / c.sourceName, c.source));
            std::string destination = home / c.sourceName;
            if (throughLink) {
                // The link has another name than the source, so comparing the two names as text
                // would not notice that they are one file.
                destination = home / "link";
                std::filesystem::create_symlink(home / c.sourceName, destination);
            }
            const ProgramResult run = Cli(home, {c.command, home / c.sourceName, destination});
            EXPECT_EQ(run.status, 1) << run.err;
            // The message names the destination as it was given, which is the link's name in the
            // second round.
            EXPECT_NE(run.err.find("The destination is the source file " + destination),
                      std::string::npos)
                << run.err;
            // Opening the destination for writing would already have emptied the source, so its
            // content shows that the refusal came first.
            EXPECT_EQ(FileText(home / c.sourceName), c.source);
        }
}

// As an ordinary user (root passes every mode check, so root runs it as nobody), a
// destination that exists but may not be written is refused as one that cannot be created.
TEST(ConvertCli, AWriteProtectedDestinationIsRefused) {
    ScratchDir home;
    ASSERT_TRUE(WriteWholeFile(home / "src.dat", "\x01\x02"));
    ASSERT_TRUE(WriteWholeFile(home / "keep.h", "kept"));
    // Read permission for everyone and write permission for no one, not even the owner.
    std::filesystem::permissions(home / "keep.h", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::group_read |
                                                      std::filesystem::perms::others_read);
    // Done last, when both files are in place, so that the refusal comes from the mode of keep.h
    // and not from who owns the folder.
    GiveToOrdinaryUser(home.Path());
    const ProgramResult run = RunCliAsOrdinaryUser(
        home, {"convert", "binary-to-header", home / "src.dat", home / "keep.h"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Can not create dest file"), std::string::npos) << run.err;
    EXPECT_EQ(FileText(home / "keep.h"), "kept");
}

TEST(ConvertCli, AdspToBinaryNamesALineItCannotReadAndFails) {
    ScratchDir home;
    // This is how binary-to-adsp writes the word 0x2468. adsp-to-binary reads the short form in
    // the table above but has to refuse this one.
    ASSERT_TRUE(WriteWholeFile(home / "adsp.txt", "0x002468\n"));
    const ProgramResult run = Cli(home, {"adsp-to-binary", home / "adsp.txt", home / "demo.dat"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 1: 0x002468"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists(home / "demo.dat"));
}

TEST(ConvertCli, HexToBinaryTakesTheLastFileAsTheDestination) {
    ScratchDir home;
    // Each file holds its own name as data, so the image shows which source ended up where.
    for (const char* name : {"a.hex", "b.hex", "c.hex"})
        ASSERT_TRUE(WriteWholeFile(home / name, HexRecord(0, name) + kEndOfFileRecord));
    const ProgramResult run = Cli(
        home, {"hex-to-binary", home / "a.hex", home / "b.hex", home / "c.hex", home / "demo.bin"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string image = FileText(home / "demo.bin");
    // Every source fills 65,536 bytes, in the order of the arguments: 3 * 65,536 = 196,608.
    ASSERT_EQ(image.size(), 196608u);
    EXPECT_EQ(image.substr(0, 5), "a.hex");
    EXPECT_EQ(image.substr(65536, 5), "b.hex");
    EXPECT_EQ(image.substr(131072, 5), "c.hex");
    const std::string profile = FileText(home / "profile.ini");
    EXPECT_NE(profile.find("DstName=" + (home / "demo.bin")), std::string::npos) << profile;
    // With several sources, the last one is remembered as SrcName.
    EXPECT_NE(profile.find("SrcName=" + (home / "c.hex")), std::string::npos) << profile;

    // A single file would be the destination with no source left, which is a usage error.
    EXPECT_EQ(Cli(home, {"hex-to-binary", home / "demo.bin"}).status, 2);
    const ProgramResult missing =
        Cli(home, {"hex-to-binary", home / "a.hex", home / "missing.hex", home / "two.bin"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "convert hex-to-binary: " + (home / "missing.hex") + ": can not open hex file\n");
    // Here a missing source fails the command but does not stop the image: both parts are written,
    // 2 * 65,536 = 131,072 bytes.
    EXPECT_EQ(FileText(home / "two.bin").size(), 131072u);
}

TEST(ConvertCli, BatchIvrWritesTheHeadersAndFailsForAMissingPrompt) {
    ScratchDir home;
    // The support functions get the folder with a closing slash and the command gets it without
    // one; both have to lead to the same files.
    const std::string root = (home.Path() / "tree/").string();
    WriteIvrTree(root);
    ProgramResult run = Cli(home, {"batch-ivr", "--build-dir", home / "tree"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(
        FileText(IvrHeaderPath(root, "subnet")).starts_with("#define DATA_SUBNET_SIZE\t96"));

    std::filesystem::remove(IvrPromptPath(root, "mask"));
    // The first run wrote this header. Unless it is removed, the last check could not tell an old
    // header from a new one.
    std::filesystem::remove(IvrHeaderPath(root, "mask"));
    run = Cli(home, {"batch-ivr", "--build-dir", home / "tree"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Prompt files not found:\n" + IvrPromptPath(root, "mask")),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(FileExists(IvrHeaderPath(root, "mask")));
}

TEST(ConvertCli, ModifyLogoWritesTheLogoOrSaysWhyNot) {
    ScratchDir home;
    // An image full of 0xFF makes each byte that the command writes stand out.
    const std::string image(1024 * 1024, '\xFF');
    ASSERT_TRUE(WriteWholeFile(home / "full_all.bin", image));
    ProgramResult run = Cli(home, {"modify-logo", "--logo", "abc", home / "full_all.bin"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string after = FileText(home / "full_all.bin");
    // The logo goes to three places in an image of 1 MiB. Its field is 15 bytes, "abc" and 12
    // zeros; the sixteenth byte compared must still be 0xFF.
    for (std::size_t offset : {0xBF10, 0x1BF10, 0x3BF10})
        EXPECT_EQ(after.substr(offset, 16), "abc" + std::string(12, '\0') + "\xFF") << offset;
    EXPECT_NE(FileText(home / "profile.ini").find("SrcName=" + (home / "full_all.bin")),
              std::string::npos);

    const struct {
        std::vector<std::string> args;
        const char* message;
    } refusals[] = {
        {{"--logo", "ABCDEFGHIJKLMNOP"}, "Log name error"},
        {{}, "Please input log name"},
    };
    // The first refused logo has 16 letters, one more than the field holds; the second run names
    // no logo at all.
    for (const auto& r : refusals) {
        std::vector<std::string> args = {"modify-logo"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        args.push_back(home / "full_all.bin");
        run = Cli(home, args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        // Compared inside EXPECT_TRUE, so that a failure does not print two images of 1 MiB. The
        // logo of the first run must still be there.
        EXPECT_TRUE(FileText(home / "full_all.bin") == after);
    }
}

// The logo goes into the image in the phone's code page, converted from the locale's
// characters: Windows-1252 unless the profile names another ("Ui"/"CodePage") or the user
// interface is Chinese (GBK). A logo is counted in the code page's bytes, and one with a
// character the code page cannot store is refused.
TEST(ConvertCli, ModifyLogoWritesTheLogoInThePhonesCodePage) {
    const struct {
        const char* name;
        // Given in UTF-8, where the length differs from the one that counts. The 14 accented
        // characters take 27 bytes here but 14 in Windows-1252, and fit. The eight Chinese
        // characters take 24 bytes here and 16 in GBK, one more than the field holds.
        std::string logo;
        std::string profile; // lines of [Ui]
        std::string field;   // the 15 bytes written; empty: refused
        // Null marks a case that must succeed, and the loop below chooses its checks by it.
        const char* message;
    } cases[] = {
        {"accented", "Caf\xc3\xa9", "", "Caf\xe9" + std::string(11, '\0'), nullptr},
        {"14 accented characters",
         "\xc3\xa9t\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "", "\xe9t\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9" + std::string(1, '\0'),
         nullptr},
        {"the profile's code page", "\xe6\x97\xa5\xe6\x9c\xac", "CodePage=GBK\n",
         "\xc8\xd5\xb1\xbe" + std::string(11, '\0'), nullptr},
        {"a Chinese user interface", "\xe6\x97\xa5", "Language=zh_CN\n",
         "\xc8\xd5" + std::string(13, '\0'), nullptr},
        {"a character Windows-1252 cannot store", "\xe6\x97\xa5", "", "",
         "--logo holds characters that the phone's code page WINDOWS-1252 cannot store."},
        {"not valid in the locale", "Caf\xe9", "", "",
         "--logo holds characters that the phone's code page WINDOWS-1252 cannot store."},
        {"16 bytes in the code page",
         "\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5"
         "\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5",
         "CodePage=GBK\n", "", "Log name error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir home;
        // An image of 960 KiB has its logo at other places than the one of 1 MiB above: 0xBF10 and
        // 0x2BF10 are checked.
        const std::string image(960 * 1024, '\xFF');
        ASSERT_TRUE(WriteWholeFile(home / "base.bin", image));
        ASSERT_TRUE(WriteWholeFile(home / "profile.ini", "[Ui]\n" + c.profile));
        // The locale is fixed so that --logo is read as UTF-8 on every machine. Only then is the
        // lone byte 0xE9 an invalid character.
        const ProgramResult run =
            RunCli(home, {"convert", "modify-logo", "--logo", c.logo, home / "base.bin"},
                   {"LC_ALL=C.UTF-8"});
        const std::string after = FileText(home / "base.bin");
        if (c.message) {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_TRUE(after == image);
            // A refused logo leaves nothing more to check; its field is empty and must not be
            // compared with the image.
            continue;
        }
        EXPECT_EQ(run.status, 0) << run.err;
        for (std::size_t offset : {0xBF10, 0x2BF10})
            EXPECT_EQ(after.substr(offset, 15), c.field) << offset;
    }
}

TEST(ConvertCli, BuildImageWritesTheLayoutsImages) {
    ScratchDir home;
    std::filesystem::create_directories(home.Path() / "tree/page0");
    ASSERT_TRUE(
        WriteWholeFile(home / "tree/page0/page0.hex", HexRecord(0, "P0") + kEndOfFileRecord));
    ProgramResult run =
        Cli(home, {"build-image", "--layout", "004T", "--build-dir", home / "tree"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The first image has 7 * 65,536 bytes and the full one 8 * 65,536.
    EXPECT_EQ(FileText(home / "tree/004T.bin").size(), 458752u);
    const std::string full = FileText(home / "tree/004T_all.bin");
    ASSERT_EQ(full.size(), 524288u);
    // The hex file holds only two bytes, and the space behind them is filled with 0xFF.
    EXPECT_EQ(full.substr(0, 3), "P0\xFF");
    // Only page0.hex exists. A missing hex file is reported on the error output, but the command
    // still ends with status 0.
    EXPECT_NE(run.err.find("can not open hex file"), std::string::npos);

    // An unknown layout and a missing one are both usage errors, found before the build folder
    // matters.
    EXPECT_EQ(
        Cli(home, {"build-image", "--layout", "8MFlash", "--build-dir", home / "tree"}).status, 2);
    EXPECT_EQ(Cli(home, {"build-image", "--build-dir", home / "tree"}).status, 2);
}

TEST(ConvertCli, TheBuildFolderIsTheCurrentOneUnlessNamedAndNeverAWindowsFolder) {
    ScratchDir home;
    // Named nowhere: the folder the command runs in.
    const ProgramResult here = RunProgram(
        BuiltProgram("cli/vortool-cli"),
        {"convert", "build-image", "--layout", "F040", "--profile", home / "profile.ini"},
        home.Path().string(), {"HOME=" + home.Path().string()});
    EXPECT_EQ(here.status, 0) << here.err;
    // The image lands in the current folder and has its full size, 6 * 65,536 bytes, although
    // there is no hex file in the folder.
    EXPECT_EQ(FileText(home / "F040.bin").size(), 393216u);

    // An old profile's Windows folder is refused; --build-dir replaces it.
    ASSERT_TRUE(WriteWholeFile(home / "profile.ini", "[Build]\nOutputDir=C:\\\\RezE323\\\\\n"));
    // Both commands take their folder from the profile when --build-dir is not given, so both have
    // to refuse it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"build-image", "--layout", "F040"}, {"batch-ivr"}}) {
        const ProgramResult refused = Cli(home, args);
        EXPECT_EQ(refused.status, 1) << args[0];
        // The profile holds each backslash doubled, and the message shows it single: the path is
        // unescaped when the profile is read.
        EXPECT_NE(refused.err.find("The build folder C:\\RezE323\\ is a Windows path"),
                  std::string::npos)
            << refused.err;
    }
    std::filesystem::create_directories(home.Path() / "tree");
    // The profile still names the Windows folder here, so success shows that the option is used in
    // its place.
    const ProgramResult named =
        Cli(home, {"build-image", "--layout", "F040", "--build-dir", home / "tree"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(FileText(home / "tree/F040.bin").size(), 393216u);
}

} // namespace
