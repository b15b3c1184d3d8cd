// vortool-cli loads the codec libraries only for the commands that code audio with them, and
// Qt only for a run that changes its profile, so that every other command starts as fast as
// a small program.
#include "platform/TextFile.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>

namespace {

// The shared objects the dynamic loader opened during the run, from its own report.
bool Loaded(const ProgramResult& run, const std::string& library) {
    return run.err.find("file=" + library) != std::string::npos;
}

} // namespace

TEST(CliStartUp, CodecLibrariesAreOpenedOnlyByCommandsThatNeedThem) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool avcodec; // libavcodec opened
    };
    const Case cases[] = {
        {"version", {"version"}, false},
        {"help", {"help"}, false},
        {"settings text", {"convert", "settings-to-text", "in.dat", "out.txt"}, false},
        {"G.729",
         {"convert", "audio-encode", "in.pcm", "out.dat", "--codec", "5", "--no-acm"},
         false},
        {"G.723.1",
         {"convert", "audio-encode", "in.pcm", "out.dat", "--codec", "6", "--no-acm"},
         true},
        {"compression service",
         {"convert", "audio-encode", "in.pcm", "out.dat", "--codec", "1", "--acm"},
         true},
        // The audio test over files codes G.729 without libavcodec and opens no sound card.
        {"audio test",
         {"audio-test", "--codec", "5", "--no-acm", "--seconds", "0.3", "--mic", "in.pcm",
          "--speaker", "out.pcm", "--phone", "127.0.0.2", "--port", std::to_string(FreeUdpPort())},
         false},
        {"recv packet",
         {"recv-packet", "--seconds", "0.2", "--offset", "12", "--port",
          std::to_string(FreeUdpPort()), "packets.dat"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir home;
        ASSERT_TRUE(WriteWholeFile(home / "in.pcm", std::string(4800, '\x10')));
        ASSERT_TRUE(WriteWholeFile(home / "in.dat", std::string(512, '\0')));
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--profile", home / "profile.ini"});
        ProgramResult run = RunProgram(BuiltProgram("cli/vortool-cli"), args, home.Path().string(),
                                       {"HOME=" + home.Path().string(), "LD_DEBUG=files"});
        ASSERT_EQ(run.status, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000
                                                                         : 0);
        EXPECT_TRUE(Loaded(run, "libstdc++")) << "the loader's report is missing";
        EXPECT_EQ(Loaded(run, "libavcodec"), c.avcodec);
        EXPECT_EQ(Loaded(run, "libavutil"), c.avcodec);
        // None of them plays or records, nor draws the audio test's chart.
        EXPECT_FALSE(Loaded(run, "libportaudio"));
        EXPECT_FALSE(Loaded(run, "libQt6Widgets"));
        EXPECT_FALSE(Loaded(run, "libQt6Charts"));
    }
}

// The profile file is written through Qt's settings library, opened only when a value changes
// or the file holds more than plain values; a run that re-writes the same values reads the
// file without it and leaves it as it was.
TEST(CliStartUp, QtIsOpenedOnlyForAProfileThatChangesOrIsNotPlain) {
    ScratchDir home;
    ASSERT_TRUE(WriteWholeFile(home / "in.dat", std::string(512, '\0')));
    const std::string profile = home / "profile.ini";
    const auto convert = [&] {
        return RunProgram(
            BuiltProgram("cli/vortool-cli"),
            {"convert", "settings-to-text", "in.dat", "out.txt", "--profile", profile},
            home.Path().string(), {"HOME=" + home.Path().string(), "LD_DEBUG=files"});
    };
    // version and help read no profile at all.
    for (const char* command : {"version", "help"}) {
        ProgramResult run =
            RunProgram(BuiltProgram("cli/vortool-cli"), {command}, home.Path().string(),
                       {"HOME=" + home.Path().string(), "LD_DEBUG=files"});
        ASSERT_EQ(run.status, 0) << command;
        EXPECT_TRUE(Loaded(run, "libstdc++")) << "the loader's report is missing";
        EXPECT_FALSE(Loaded(run, "libQt6Core")) << command;
    }

    ProgramResult first = convert();
    ASSERT_EQ(first.status, 0);
    EXPECT_TRUE(Loaded(first, "libQt6Core")) << "the file names are new to the profile";
    const std::string written = ReadFile(profile);
    EXPECT_NE(written.find("SrcName=" + (home / "in.dat")), std::string::npos) << written;
    const auto writtenTime = std::filesystem::last_write_time(profile);

    ProgramResult again = convert();
    ASSERT_EQ(again.status, 0);
    EXPECT_FALSE(Loaded(again, "libQt6Core")) << "nothing in the profile changed";
    EXPECT_EQ(ReadFile(profile), written);
    EXPECT_EQ(std::filesystem::last_write_time(profile), writtenTime);

    // A quoted value is the settings library's to read: the same name in quotes is no
    // change, and the file keeps its quotes.
    std::string quoted = written;
    const std::string source = "SrcName=" + (home / "in.dat");
    quoted.replace(quoted.find(source), source.size(), "SrcName=\"" + (home / "in.dat") + "\"");
    ASSERT_TRUE(WriteWholeFile(profile, quoted));
    ProgramResult fromQuotes = convert();
    ASSERT_EQ(fromQuotes.status, 0);
    EXPECT_TRUE(Loaded(fromQuotes, "libQt6Core"));
    EXPECT_EQ(ReadFile(profile), quoted);
}

// Without its profile module (a program copied away from its installation), a run that needs
// it says so and fails; one that does not still works.
TEST(CliStartUp, AMissingProfileModuleIsAClearFailure) {
    ScratchDir home;
    const std::filesystem::path program = home.Path() / "bin/vortool-cli";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(BuiltProgram("cli/vortool-cli"), program);
    ASSERT_TRUE(WriteWholeFile(home / "in.dat", std::string(512, '\0')));
    const std::vector<std::string> env = {"HOME=" + home.Path().string()};
    EXPECT_EQ(RunProgram(program.string(), {"version"}, home.Path().string(), env).status, 0);
    ProgramResult run = RunProgram(
        program.string(),
        {"convert", "settings-to-text", "in.dat", "out.txt", "--profile", home / "profile.ini"},
        home.Path().string(), env);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The profile can not be read without its library: "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("libvortool_qt_profile.so"), std::string::npos) << run.err;
}
