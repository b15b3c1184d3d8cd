// Wave file to raw PCM: the data chunk as it is stored, found by walking the RIFF chunks.
#include "convert/WaveToPcm.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

namespace {

// RIFF stores lengths with the lowest byte first: 16 becomes 10 00 00 00 in hexadecimal.
std::string Le32(std::uint32_t value) {
    return Bytes({static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                  static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 24)});
}

// The length field counts the data alone, without the 8-byte header or the pad byte that brings
// odd data to an even size. "abc" is stored with length 3 but takes 8 + 3 + 1 = 12 bytes.
std::string Chunk(const std::string& id, const std::string& data, bool pad = true) {
    std::string chunk = id + Le32(static_cast<std::uint32_t>(data.size())) + data;
    if (pad && data.size() % 2)
        chunk.push_back('\0');
    return chunk;
}

// The form name is part of the outer chunk's data, so its four bytes count in the RIFF length.
std::string Riff(const std::string& form, const std::string& chunks) {
    return Chunk("RIFF", form + chunks);
}

// A format chunk of 16 bytes; the converter does not look into it.
const std::string kFormat = Chunk("fmt ", std::string(16, '\x01'));
// The zero and the bytes above 0x7F would reveal a copy that stops at a zero or treats the samples
// as text.
const std::string kSamples = Bytes({0x10, 0x00, 0xF0, 0xFF, 0x34, 0x12});

TEST(WaveToPcm, TheDataChunkIsWrittenUnchanged) {
    const struct {
        const char* name;
        std::string wave;
        std::string pcm;
        std::vector<std::string> messages = {};
    } cases[] = {
        {"plain", Riff("WAVE", kFormat + Chunk("data", kSamples)), kSamples},
        {"chunks before and between",
         Riff("WAVE",
              Chunk("LIST", "abc") + kFormat + Chunk("fact", "1234") + Chunk("data", kSamples)),
         kSamples},
        {"odd data length (8-bit)", Riff("WAVE", kFormat + Chunk("data", "\x80\x81\x7f")),
         "\x80\x81\x7f"},
        {"chunks after the data",
         Riff("WAVE", kFormat + Chunk("data", kSamples) + Chunk("LIST", "after")), kSamples},
        // A file cut short keeps the samples it still holds, and says so.
        {"data chunk past the end",
         Riff("WAVE", kFormat + Chunk("data", kSamples)).substr(0, 12 + 24 + 8 + 4),
         kSamples.substr(0, 4),
         {"The data chunk of DIR/demo.wav is cut short: 4 of its 6 bytes were converted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "demo.wav", c.wave));
        ScriptedPrompt prompt;
        EXPECT_TRUE(WaveToPcm(dir / "demo.pcm", dir / "demo.wav", prompt));
        EXPECT_EQ(FileText(dir / "demo.pcm"), c.pcm);
        std::vector<std::string> messages = c.messages;
        for (std::string& message : messages)
            if (const std::size_t at = message.find("DIR"); at != std::string::npos)
                message.replace(at, 3, dir.Path().string());
        EXPECT_EQ(prompt.MessageTexts(), messages);
    }
}

TEST(WaveToPcm, FilesThatAreNoWaveFilesAreRefused) {
    // The format chunk must come before the data, and a data chunk of length 0 counts as none.
    const struct {
        const char* name;
        std::string wave; // empty: no file
    } cases[] = {
        {"missing file", ""},
        {"not RIFF", Chunk("RIFX", "WAVE" + kFormat + Chunk("data", kSamples))},
        {"not WAVE", Riff("AVI ", kFormat + Chunk("data", kSamples))},
        {"no format chunk", Riff("WAVE", Chunk("data", kSamples))},
        {"data before format", Riff("WAVE", Chunk("data", kSamples) + kFormat)},
        {"no data chunk", Riff("WAVE", kFormat)},
        {"empty data chunk", Riff("WAVE", kFormat + Chunk("data", ""))},
        {"text file", "not a wave file at all\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        if (!c.wave.empty()) {
            ASSERT_TRUE(WriteWholeFile(dir / "demo.wav", c.wave));
        }
        // The old content must survive each refusal, which shows that the source is checked before
        // the destination is replaced.
        ASSERT_TRUE(WriteWholeFile(dir / "demo.pcm", "old"));
        ScriptedPrompt prompt;
        EXPECT_FALSE(WaveToPcm(dir / "demo.pcm", dir / "demo.wav", prompt));
        EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not open source file"});
        EXPECT_EQ(FileText(dir / "demo.pcm"), "old");
    }
}

} // namespace
