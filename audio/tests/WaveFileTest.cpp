// CWaveFile: the chunk walk's refusals and the data chunk handed out as stored.
#include "audio/WaveFile.h"
#include "audio/WaveFormat.h"
#include "platform/Trace.h"
#include "testsupport/RunProgram.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Shifting takes the lowest byte first whatever the host's byte order, so the result is always
// little-endian as RIFF wants it: 100 becomes the bytes 64 00 00 00 in hex.
std::string Little32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    return bytes;
}

// One chunk with its pad byte; size overrides the size field when given.
std::string Chunk(const std::string& id, const std::string& body, long long size = -1) {
    // The size field counts the body without its pad byte: a 7-byte body gets size 7 but takes 8 +
    // 7 + 1 = 16 bytes. The padding below goes by the body's real length, not by the overriding
    // size.
    std::string chunk = id + Little32(size < 0 ? body.size() : static_cast<std::uint32_t>(size));
    chunk += body;
    if (body.size() % 2)
        chunk.push_back('\0');
    return chunk;
}

// The four letters of the form count as the start of the RIFF body, so the outer size is 4 plus
// the length of the chunks. Bytes appended to the result lie outside that size, which the "data
// outside the RIFF chunk" case relies on.
std::string Riff(const std::string& chunks, const std::string& form = "WAVE") {
    return Chunk("RIFF", form + chunks);
}

// Derives the dependent fields so that they agree with each other: 2 channels of 16 bits give an
// align of 4 bytes, and at 44100 Hz a byte rate of 176400.
std::string Fmt(int channels, int rate, int bits) {
    const int align = channels * bits / 8;
    WaveFormat format{kWaveFormatPcm,
                      static_cast<std::uint16_t>(channels),
                      static_cast<std::uint32_t>(rate),
                      static_cast<std::uint32_t>(rate * align),
                      static_cast<std::uint16_t>(align),
                      static_cast<std::uint16_t>(bits),
                      {}};
    std::vector<std::uint8_t> body = format.ChunkBytes();
    return Chunk("fmt ", std::string(body.begin(), body.end()));
}

// The bytes run 3, 10, 17 and so on modulo 256. As 7 is odd, the pattern repeats only after 256
// bytes, so a skipped, repeated or shifted piece shows up in a comparison.
std::string Samples(std::size_t n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes.push_back(static_cast<char>(i * 7 + 3));
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller opens it. Opening also truncates, so a case never sees the bytes of
    // the one before.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the rest of the data chunk in pieces of 7 bytes.
std::string ReadAll(CWaveFile& wave) {
    std::string out;
    // An odd piece size splits 16-bit samples between reads and leaves a short last read: 400
    // bytes take 57 full pieces and one of 1 byte.
    std::uint8_t piece[7];
    // The loop ends when Read returns 0, and takes another result as the number of bytes to
    // append.
    while (int n = wave.Read(piece, sizeof piece))
        out.append(reinterpret_cast<char*>(piece), static_cast<std::size_t>(n));
    return out;
}

} // namespace

// A refused file must give exactly one known message and leave the object empty: no data length,
// and reads that return 0.
TEST(WaveFile, RefusesFilesWithoutWaveDataChunks) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* trace;
    };
    const std::string data = Chunk("data", Samples(16));
    // The order and the sizes make the cases. With data before fmt, the message expected is the
    // one for missing data, so the search for data must not go back to the start. The cut-off data
    // chunk claims 100 bytes but has none, and must be treated like one of size 0. In "fmt cut
    // short" a single byte follows the claimed 200, because appending a C string stops at its
    // first zero byte.
    const Case cases[] = {
        {"empty file", "", "This is not a waveform-audio file.\r\n"},
        {"other RIFF form", Riff(Fmt(1, 8000, 16) + data, "AVI "),
         "This is not a waveform-audio file.\r\n"},
        {"no RIFF", Chunk("LIST", Fmt(1, 8000, 16) + data),
         "This is not a waveform-audio file.\r\n"},
        {"no fmt", Riff(data), "Waveform-audio file has no FMT chunk.\n"},
        {"no data", Riff(Fmt(1, 8000, 16)), "Waveform-audio file has no data chunk.\r\n"},
        {"data before fmt", Riff(data + Fmt(1, 8000, 16)),
         "Waveform-audio file has no data chunk.\r\n"},
        {"data outside the RIFF chunk", Riff(Fmt(1, 8000, 16)) + data,
         "Waveform-audio file has no data chunk.\r\n"},
        {"empty data", Riff(Fmt(1, 8000, 16) + Chunk("data", "")),
         "The data chunk contains no data.\r\n"},
        {"data chunk cut off at its header", Riff(Fmt(1, 8000, 16) + "data" + Little32(100)),
         "The data chunk contains no data.\r\n"},
        {"fmt cut short", "RIFF" + Little32(40) + "WAVE" + "fmt " + Little32(200) + "\x01\x00",
         "Failed to read format chunk.\r\n"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        WriteFile(dir / "case.wav", c.bytes);
        TraceCapture trace;
        CWaveFile wave;
        EXPECT_FALSE(wave.Open(dir / "case.wav", CWaveFile::kModeRead)) << c.name;
        // The whole text is compared, line ending included; the message about the FMT chunk ends
        // in a bare newline, the others here in CR LF.
        EXPECT_EQ(trace.Text(), c.trace) << c.name;
        EXPECT_EQ(wave.DataLength(), 0u) << c.name;
        std::uint8_t byte;
        EXPECT_EQ(wave.Read(&byte, 1), 0) << c.name;
    }
}

TEST(WaveFile, RefusesWhatItCannotOpen) {
    ScratchDir dir;
    // This file is well formed, so in the last case the mode alone can be the reason for the
    // refusal.
    WriteFile(dir / "good.wav", Riff(Fmt(1, 8000, 16) + Chunk("data", Samples(8))));
    struct Case {
        std::string path;
        int mode;
        const char* trace;
    };
    // The second case passes the scratch directory itself: a path that exists but is not a file
    // must fail with the same message as a missing one.
    const Case cases[] = {
        {dir / "missing.wav", CWaveFile::kModeRead, "Failed to open file.\r\n"},
        {dir.Path().string(), CWaveFile::kModeRead, "Failed to open file.\r\n"},
        {dir / "good.wav", 1, "Invalid mode\n"},
    };
    for (const Case& c : cases) {
        TraceCapture trace;
        CWaveFile wave;
        EXPECT_FALSE(wave.Open(c.path, c.mode)) << c.path;
        EXPECT_EQ(trace.Text(), c.trace) << c.path;
    }
}

TEST(WaveFile, HandsOutTheDataChunkAsStored) {
    struct Case {
        const char* name;
        std::string fmt;
        std::string beforeData; // chunks between "fmt " and "data"
        std::string samples;
    };
    // The last case has a 20-byte fmt body filled with ones, so Open must accept it without
    // judging its values. "INFOabc" is 7 bytes long, so a walk that forgot the pad byte would look
    // for the next chunk one byte too early.
    const Case cases[] = {
        {"stereo 16-bit 44.1 kHz", Fmt(2, 44100, 16), "", Samples(400)},
        {"mono 8-bit", Fmt(1, 8000, 8), "", Samples(101)},
        // An odd-sized chunk in between is skipped with its pad byte.
        {"after an odd chunk", Fmt(1, 8000, 16), Chunk("LIST", "INFOabc"), Samples(64)},
        {"fmt with extra bytes", Chunk("fmt ", std::string(20, '\x01')), Chunk("fact", "1234"),
         Samples(33)},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        // A chunk after the data chunk is not part of the samples.
        WriteFile(dir / "case.wav",
                  Riff(c.fmt + c.beforeData + Chunk("data", c.samples) + Chunk("LIST", "tail")));
        TraceCapture trace;
        CWaveFile wave;
        // The checks below need an open file, so a failure here ends the test.
        ASSERT_TRUE(wave.Open(dir / "case.wav", CWaveFile::kModeRead)) << c.name;
        EXPECT_EQ(wave.DataLength(), c.samples.size()) << c.name;
        // Cuts off the 4-byte id and the 4-byte size. This gives the bare body only while the
        // body's length is even, as a pad byte would stay in.
        const std::string fmtBody = c.fmt.substr(8, c.fmt.size() - 8);
        EXPECT_EQ(std::string(wave.FormatBytes().begin(), wave.FormatBytes().end()), fmtBody)
            << c.name;
        EXPECT_EQ(ReadAll(wave), c.samples) << c.name;
        // Closing comes before the trace check, so a message written by Close would fail the case
        // too.
        wave.Close();
        EXPECT_EQ(trace.Text(), "") << c.name;
    }
}

TEST(WaveFile, DataChunkCutShortGivesWhatIsThere) {
    ScratchDir dir;
    // A recording that ended before its header was finished: the sizes claim more.
    const std::string fmt = Fmt(1, 8000, 16);
    // The RIFF size adds up what a complete file would hold: 4 for the form, the fmt chunk, 8 for
    // the data header and 100000 for the samples, of which 10 are written.
    WriteFile(dir / "cut.wav", "RIFF" + Little32(4 + fmt.size() + 8 + 100000) + "WAVE" + fmt +
                                   "data" + Little32(100000) + Samples(10));
    CWaveFile wave;
    ASSERT_TRUE(wave.Open(dir / "cut.wav", CWaveFile::kModeRead));
    // The length must be what the file holds, not the 100000 its header claims; ReadAll then gets
    // a piece of 7 and one of 3.
    EXPECT_EQ(wave.DataLength(), 10u);
    EXPECT_EQ(ReadAll(wave), Samples(10));
}
