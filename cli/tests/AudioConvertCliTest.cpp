// vortool-cli convert audio-encode / audio-decode, run as a user runs them.
#include "audio/AudioFileConvert.h"
#include "platform/TextFile.h"
#include "testsupport/CliRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

ProgramResult Cli(const ScratchDir& home, std::vector<std::string> args) {
    args.insert(args.begin(), "convert");
    return RunCli(home, args);
}

// A fixture of n samples of a tone, as a raw PCM file.
void WriteTone(const std::string& path, int samples) {
    std::string bytes;
    for (int i = 0; i < samples; ++i) {
        const auto v = static_cast<std::int16_t>(9000 * std::sin(i * 0.25));
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    ASSERT_TRUE(WriteWholeFile(path, bytes));
}

std::size_t Size(const std::string& path) {
    std::string bytes;
    return ReadWholeFile(path, bytes) ? bytes.size() : 0;
}

} // namespace

TEST(AudioConvertCli, EncodesAndDecodesWithTheChosenCodecAndBackEnd) {
    struct Case {
        std::vector<std::string> options;
        std::size_t encoded;
        std::size_t decoded;
    };
    const Case cases[] = {
        {{"--codec", "5", "--no-acm"}, 144, 1920},            // G.729: 12 frames
        {{"--codec", "6", "--no-acm", "--no-vad"}, 96, 1920}, // G.723.1: 4 frames
        {{"--codec", "3", "--acm"}, 512, 2000},               // Microsoft ADPCM: 2 blocks
        {{"--codec", "3", "--no-acm"}, 500, 2000},            // G.721
    };
    for (const Case& c : cases) {
        ScratchDir home;
        WriteTone(home / "in.pcm", 1000);
        std::vector<std::string> encode = {"audio-encode", home / "in.pcm", home / "out.dat"};
        encode.insert(encode.end(), c.options.begin(), c.options.end());
        ProgramResult run = Cli(home, encode);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Size(home / "out.dat"), c.encoded) << c.options[1];

        std::vector<std::string> decode = {"audio-decode", home / "out.dat", home / "back.pcm"};
        decode.insert(decode.end(), c.options.begin(), c.options.end());
        run = Cli(home, decode);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Size(home / "back.pcm"), c.decoded) << c.options[1];
    }
}

TEST(AudioConvertCli, RemembersOnlyTheFileNames) {
    ScratchDir home;
    WriteTone(home / "in.pcm", 480);
    ProgramResult run = Cli(home, {"audio-encode", home / "in.pcm", home / "out.dat", "--codec",
                                   "1", "--no-acm", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"command\":\"convert audio-encode\",\"ok\":true,\"source\":\"" +
                           (home / "in.pcm") + "\",\"destination\":\"" + (home / "out.dat") +
                           "\",\"codec\":1,\"acm\":false}\n");
    std::string profile;
    ASSERT_TRUE(ReadWholeFile(home / "profile.ini", profile));
    EXPECT_NE(profile.find("AudioEncode"), std::string::npos) << profile;
    EXPECT_NE(profile.find("out.dat"), std::string::npos) << profile;
    EXPECT_EQ(profile.find("CodecType"), std::string::npos) << profile;
    EXPECT_EQ(profile.find("NoAcm"), std::string::npos) << profile;
}

TEST(AudioConvertCli, FailuresExitWithOneAndAMessageThatNamesTheFile) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    ScratchDir home;
    WriteTone(home / "in.pcm", 1000);
    const Case cases[] = {
        {{"audio-encode", home / "missing.pcm", home / "out.dat"},
         "convert audio-encode: " + (home / "missing.pcm") + ": Can not open source file"},
        {{"audio-decode", home / "missing.dat", home / "out.pcm"},
         "convert audio-decode: " + (home / "missing.dat") + ": Can not open source file"},
        {{"audio-encode", home / "in.pcm", home / "out.dat", "--codec", "5", "--acm"},
         "convert audio-encode: " + (home / "in.pcm") + ": " + kAudioConvertFailed +
             " (through the audio compression service; --no-acm uses the codec library)"},
        {{"audio-encode", home / "in.pcm", home / "no/out.dat", "--codec", "1"},
         "convert audio-encode: " + (home / "no/out.dat") + ": Can not create dest file"},
    };
    for (const Case& c : cases) {
        ProgramResult run = Cli(home, c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, c.message + "\n");
        EXPECT_FALSE(FileExists(home / "out.dat")) << c.message;
    }
    EXPECT_EQ(Cli(home, {"audio-encode", home / "in.pcm"}).status, 2);
}

// A destination that cannot take the whole file (here: past the file size limit, as on a
// full disk) is told as the write that failed, not as a codec failure.
TEST(AudioConvertCli, AFailedWriteSaysWhy) {
    ScratchDir home;
    WriteTone(home / "in.pcm", 100000);
    const std::string script = "trap '' XFSZ; ulimit -f 4; exec \"$0\" \"$@\"";
    for (const char* direction : {"audio-encode", "audio-decode"}) {
        const std::string source = direction == std::string("audio-encode") ? "in.pcm" : "in.dat";
        if (source == "in.dat") {
            ASSERT_TRUE(WriteWholeFile(home / "in.dat", std::string(100000, '\x55')));
        }
        ProgramResult run = RunProgram(
            "/bin/sh",
            {"-c", script, BuiltProgram("cli/vortool-cli"), "convert", direction, home / source,
             home / "out.bin", "--codec", "1", "--no-acm", "--profile", home / "profile.ini"},
            {}, {"HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + (home / "config")});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "convert " + std::string(direction) + ": " + (home / "out.bin") +
                               ": Can not create dest file (" + std::strerror(EFBIG) + ")\n");
        EXPECT_FALSE(FileExists(home / "out.bin"));
    }
}

// Files are converted a piece at a time: a file of tens of megabytes takes no more memory
// than a small one (the peak of the same conversion of a small file, plus a margin far
// below the file's size), in either direction, and comes out whole. The test itself holds
// no large buffer: a program's peak counts its starter's memory until the program is loaded.
TEST(AudioConvertCli, LargeFilesTakeNoMoreMemoryThanSmallOnes) {
    constexpr std::size_t kLarge = 24 << 20;
    constexpr long kMarginKb = 8 << 10;
    struct Case {
        const char* command;
        std::size_t outPerIn2; // output bytes per two input bytes
    };
    const Case cases[] = {{"audio-decode", 4}, {"audio-encode", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ScratchDir home;
        std::vector<long> peaks;
        for (std::size_t size : {std::size_t{4096}, kLarge}) {
            {
                std::ofstream in(home / "in", std::ios::binary);
                const std::string piece(4096, '\x55');
                for (std::size_t written = 0; written < size; written += piece.size())
                    in << piece;
            }
            ProgramResult result = RunCli(
                home, {"convert", c.command, home / "in", home / "out", "--codec", "1", "--no-acm"},
                kMeasuredMemoryEnv);
            ASSERT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(std::filesystem::file_size(home / "out"), size / 2 * c.outPerIn2);
            peaks.push_back(result.peakKb);
        }
        EXPECT_LT(peaks[1], peaks[0] + kMarginKb) << "small " << peaks[0] << " kB";
    }
}
