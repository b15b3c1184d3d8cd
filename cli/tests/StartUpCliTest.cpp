// vortool-cli loads the codec libraries only for the commands that code audio with them, so
// that every other command starts as fast as a small program.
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
        EXPECT_TRUE(Loaded(run, "libQt6Core")) << "the loader's report is missing";
        EXPECT_EQ(Loaded(run, "libavcodec"), c.avcodec);
        EXPECT_EQ(Loaded(run, "libavutil"), c.avcodec);
        // None of them plays or records, nor draws the audio test's chart.
        EXPECT_FALSE(Loaded(run, "libportaudio"));
        EXPECT_FALSE(Loaded(run, "libQt6Widgets"));
        EXPECT_FALSE(Loaded(run, "libQt6Charts"));
    }
}
