// Audio file conversion: the sizes of the encoded and decoded files, the back ends, failures
// and the remembered file names.
#include "audio/AudioFileConvert.h"
#include "platform/TextFile.h"
#include "testsupport/RunProgram.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

// n samples of a tone as the bytes of a raw PCM file.
std::string PcmFile(int samples) {
    std::string bytes;
    for (int i = 0; i < samples; ++i) {
        const auto v = static_cast<std::int16_t>(9000 * std::sin(i * 0.2));
        // Low byte first. The masks keep a negative sample's sign bits out: -2 is stored as FE FF.
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    return bytes;
}

// Turns vad off and leaves highRate at its default; noAcm false sends the data through the
// compression service.
AudioCodecOptions Codec(int type, bool noAcm = true) {
    AudioCodecOptions options;
    options.codecType = type;
    options.noAcm = noAcm;
    options.vad = false;
    return options;
}

std::size_t FileSize(const std::string& path) {
    std::string bytes;
    // A missing file must fail here, or it could pass for the empty file that one case expects.
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes.size();
}

} // namespace

TEST(AudioFileConvert, EncodedSizesAreWholePairsOfFrames) {
    struct Case {
        int type;
        bool noAcm;
        int samples;
        std::size_t bytes;
    };
    // For type 6 a frame is 240 samples and 24 bytes: 1000 samples hold two pairs of frames, which
    // give 4 * 24 = 96 bytes. For type 4, 1000 samples hold six frames of 160 at 33 bytes each,
    // 198 in all. The service packs 320 samples into 65 bytes instead, so three blocks give 195.
    // Type 3 stores two samples per byte and rounds 5 samples up to 3 bytes.
    const Case cases[] = {
        {5, true, 1000, 144}, // 960 samples: 12 frames of 12 bytes
        {6, true, 100, 0},    // less than two frames: an empty file
        {6, true, 1000, 96},
        {4, true, 1000, 198},
        {7, true, 1000, 200},
        {3, true, 5, 3},
        {1, true, 10, 10},
        {0, true, 10, 20},
        {3, false, 1000, 512}, // through the
                               // compression service:
                               // Microsoft ADPCM
                               // blocks
        {4, false, 1000, 195},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "in.pcm", PcmFile(c.samples)));
        ScriptedPrompt prompt;
        ASSERT_TRUE(
            EncodeAudioFile(dir / "out.dat", dir / "in.pcm", Codec(c.type, c.noAcm), prompt))
            << c.type;
        EXPECT_EQ(FileSize(dir / "out.dat"), c.bytes) << c.type << " " << c.samples;
        EXPECT_TRUE(prompt.Messages().empty());
    }
}

TEST(AudioFileConvert, DecodedSizesAreWholeFrames) {
    struct Case {
        int type;
        bool noAcm;
        std::size_t bytes;
        std::size_t pcmBytes;
    };
    // A remainder shorter than a frame yields nothing: for type 7, 149 bytes hold two frames of
    // 50, and 2 * 240 samples are 960 bytes. Through the service, type 3 takes 600 bytes as two
    // blocks of 256, or 1000 samples.
    const Case cases[] = {
        {6, true, 100, 1920}, // 4 frames; the last 4 bytes are ignored
        {4, true, 66, 640},   {3, true, 3, 12}, {5, true, 25, 320},    {7, true, 149, 960},
        {2, true, 9, 18},     {0, true, 9, 9},  {3, false, 600, 2000},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        // Only the output size is checked, so zero bytes serve as input for each codec.
        ASSERT_TRUE(WriteWholeFile(dir / "in.dat", std::string(c.bytes, '\0')));
        ScriptedPrompt prompt;
        ASSERT_TRUE(
            DecodeAudioFile(dir / "out.pcm", dir / "in.dat", Codec(c.type, c.noAcm), prompt))
            << c.type;
        EXPECT_EQ(FileSize(dir / "out.pcm"), c.pcmBytes) << c.type << " " << c.bytes;
    }
}

TEST(AudioFileConvert, PassThroughKeepsTheSamples) {
    // Both back ends have to return the bytes unchanged, so the middle file is written and read
    // with the same setting.
    for (bool noAcm : {true, false}) {
        ScratchDir dir;
        const std::string pcm = PcmFile(77);
        WriteWholeFile(dir / "in.pcm", pcm);
        ScriptedPrompt prompt;
        ASSERT_TRUE(EncodeAudioFile(dir / "mid.dat", dir / "in.pcm", Codec(0, noAcm), prompt));
        ASSERT_TRUE(DecodeAudioFile(dir / "out.pcm", dir / "mid.dat", Codec(0, noAcm), prompt));
        std::string out;
        ReadWholeFile(dir / "out.pcm", out);
        EXPECT_EQ(out, pcm);
    }
}

TEST(AudioFileConvert, PassThroughOfTheServiceCopiesAnOddLastByte) {
    ScratchDir dir;
    // 77 samples are 154 bytes; the added one makes 155, which is no whole number of samples.
    const std::string pcm = PcmFile(77) + "\x5A";
    WriteWholeFile(dir / "in.pcm", pcm);
    ScriptedPrompt prompt;
    ASSERT_TRUE(EncodeAudioFile(dir / "out.dat", dir / "in.pcm", Codec(0, false), prompt));
    std::string out;
    ReadWholeFile(dir / "out.dat", out);
    EXPECT_EQ(out, pcm);
}

TEST(AudioFileConvert, FailuresAreShownAndKeepTheOldDestination) {
    struct Case {
        const char* what;
        bool encode;
        AudioCodecOptions options;
        bool sourceExists;
        bool destinationFolderExists;
        const char* message;
    };
    // The last two cases have a readable source and an existing folder, so that the codec is what
    // fails.
    const Case cases[] = {
        {"no source", true, Codec(1), false, true, "Can not open source file"},
        {"no source", false, Codec(1), false, true, "Can not open source file"},
        {"no folder", true, Codec(1), true, false, "Can not create dest file"},
        {"no folder", false, Codec(1), true, false, "Can not create dest file"},
        {"no G.729 driver", true, Codec(5, false), true, true, kAudioConvertFailed},
        {"no iLBC format", false, Codec(7, false), true, true, kAudioConvertFailed},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        if (c.sourceExists)
            WriteWholeFile(dir / "src", PcmFile(2000));
        // The folder is never created, so the destination cannot be opened for writing.
        const std::string destination =
            c.destinationFolderExists ? dir / "dst" : dir / "missing/dst";
        // Old content makes a truncated or deleted destination visible below.
        if (c.destinationFolderExists)
            WriteWholeFile(destination, "old");
        ScriptedPrompt prompt;
        const bool done = c.encode ? EncodeAudioFile(destination, dir / "src", c.options, prompt)
                                   : DecodeAudioFile(destination, dir / "src", c.options, prompt);
        EXPECT_FALSE(done) << c.what;
        // Comparing the whole list also catches a second message for one failure.
        EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{c.message}) << c.what;
        if (c.destinationFolderExists) {
            std::string kept;
            ReadWholeFile(destination, kept);
            EXPECT_EQ(kept, "old") << c.what;
        }
        // A busy state that was entered must be left again on the failure path as well.
        EXPECT_EQ(prompt.BusyDepth(), 0);
    }
}

TEST(AudioFileConvert, ButtonsRememberTheChosenFiles) {
    ScratchDir dir;
    WriteWholeFile(dir / "a.pcm", PcmFile(480));
    MemoryProfile profile;
    ScriptedPrompt prompt;
    // The answers are used in the order queued: the source first, then the destination.
    prompt.QueueFile(dir / "a.pcm");
    prompt.QueueFile(dir / "a.dat");
    ASSERT_TRUE(ChooseAndEncodeAudioFile(prompt, profile, Codec(6)));
    // 480 samples are two frames of 24 bytes.
    EXPECT_EQ(FileSize(dir / "a.dat"), 48u);
    ASSERT_EQ(prompt.FileChoices().size(), 2u);
    EXPECT_TRUE(prompt.FileChoices()[0].open);
    EXPECT_EQ(prompt.FileChoices()[0].initialName, "udpaudio.pcm");
    EXPECT_EQ(prompt.FileChoices()[0].defaultExt, "*.pcm");
    EXPECT_FALSE(prompt.FileChoices()[1].open);
    EXPECT_EQ(prompt.FileChoices()[1].initialName, "udpaudio.dat");
    EXPECT_EQ(profile.GetProfileString("AudioEncode", "SrcName"), dir / "a.pcm");
    EXPECT_EQ(profile.GetProfileString("AudioEncode", "DstName"), dir / "a.dat");

    // Cancel at the destination: the source is remembered, nothing is written.
    prompt.QueueFile(dir / "a.dat");
    // An empty answer stands for a cancelled dialog.
    prompt.QueueFile(std::nullopt);
    EXPECT_FALSE(ChooseAndDecodeAudioFile(prompt, profile, Codec(6)));
    // FileChoices keeps growing across calls, so entries 2 and 3 belong to the decode. It offers
    // the default names, not the ones just stored for the encode, because the two directions keep
    // separate profile sections.
    EXPECT_EQ(prompt.FileChoices()[2].initialName, "udpaudio.dat");
    EXPECT_EQ(prompt.FileChoices()[3].initialName, "udpaudio.pcm");
    EXPECT_EQ(profile.GetProfileString("AudioDecode", "SrcName"), dir / "a.dat");
    EXPECT_FALSE(profile.Contains("AudioDecode", "DstName"));
}

TEST(AudioFileConvert, OptionsComeFromTheProfileWithTheirDefaults) {
    MemoryProfile profile;
    AudioCodecOptions options = ReadAudioCodecOptions(profile);
    EXPECT_EQ(options.codecType, 0);
    EXPECT_TRUE(options.noAcm && options.vad && options.highRate);
    // The type sits in another section than the three switches. Each value written differs from
    // its default, so a key that is not read shows up as a default left in place.
    profile.WriteProfileInt("Audio", "CodecType", 5);
    profile.WriteProfileInt("UdpAudio", "NoAcm", 0);
    profile.WriteProfileInt("UdpAudio", "UseVAD", 0);
    profile.WriteProfileInt("UdpAudio", "UseHighRate", 0);
    options = ReadAudioCodecOptions(profile);
    EXPECT_EQ(options.codecType, 5);
    EXPECT_FALSE(options.noAcm || options.vad || options.highRate);
}
