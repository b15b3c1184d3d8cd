// CAudioFile a piece at a time: pieces of any size code exactly as the whole file does, and
// the decoded-size bound of a file of any length is computed in 64 bits.
#include "audio/AudioFile.h"

#include "audio/CodecTypes.h"
#include "platform/TextFile.h"
#include "testsupport/RunProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::int16_t> Tone(int samples) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(8000 * std::sin(i * 0.13));
    return pcm;
}

// Encodes pcm (bytes of it) handing it over in pieces of piece bytes.
std::string Encode(const std::string& path, int type, bool platform,
                   const std::vector<std::int16_t>& pcm, int bytes, int piece) {
    CAudioFile file;
    EXPECT_TRUE(file.Create(path));
    file.SetCodec(type, platform, false, true);
    const auto* data = reinterpret_cast<const std::uint8_t*>(pcm.data());
    for (int offset = 0; offset < bytes; offset += piece) {
        const int n = std::min(piece, bytes - offset);
        std::vector<std::int16_t> chunk((static_cast<std::size_t>(n) + 1) / 2);
        std::memcpy(chunk.data(), data + offset, static_cast<std::size_t>(n));
        EXPECT_TRUE(file.Write(chunk.data(), n));
    }
    EXPECT_TRUE(file.Close());
    std::string encoded;
    EXPECT_TRUE(ReadWholeFile(path, encoded));
    return encoded;
}

// Decodes the file at path with room for capacity bytes of PCM per Read.
std::string Decode(const std::string& path, int type, bool platform, int capacity) {
    CAudioFile file;
    EXPECT_TRUE(file.OpenRead(path));
    file.SetCodec(type, platform, false, true);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(capacity) / 2 + 1);
    std::string decoded;
    for (int n; (n = file.Read(pcm.data(), capacity)) > 0;)
        decoded.append(reinterpret_cast<const char*>(pcm.data()), static_cast<std::size_t>(n));
    file.Close();
    return decoded;
}

struct CodecCase {
    int type;
    bool platform;
};

} // namespace

TEST(AudioFile, PiecesOfAnySizeCodeAsTheWholeFileDoes) {
    const CodecCase cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {4, false},
                               {5, false}, {6, false}, {7, false}, {0, true},  {1, true},
                               {2, true},  {3, true},  {4, true},  {6, true}};
    const std::vector<std::int16_t> pcm = Tone(7001); // no whole number of any frame
    const int bytes = 2 * 7001 - 1;                   // and an odd last byte
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.platform ? " platform" : " vx_voice"));
        ScratchDir dir;
        const std::string whole = Encode(dir / "whole.dat", c.type, c.platform, pcm, bytes, bytes);
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(Encode(dir / "pieces.dat", c.type, c.platform, pcm, bytes, 777), whole);
        EXPECT_EQ(Encode(dir / "tiny.dat", c.type, c.platform, pcm, bytes, 3), whole);

        const std::string decoded = Decode(dir / "whole.dat", c.type, c.platform, 1 << 22);
        ASSERT_FALSE(decoded.empty());
        // Room for one frame's PCM, or a little more, per piece.
        EXPECT_EQ(Decode(dir / "whole.dat", c.type, c.platform, 1000), decoded);
        EXPECT_EQ(Decode(dir / "whole.dat", c.type, c.platform, 4001), decoded);
    }
}

TEST(AudioFile, ReadRefusesRoomForLessThanOneFrame) {
    ScratchDir dir;
    ASSERT_TRUE(WriteWholeFile(dir / "frames.dat", std::string(48, '\0')));
    CAudioFile file;
    ASSERT_TRUE(file.OpenRead(dir / "frames.dat"));
    file.SetCodec(kCodecG7231, false, false, true);
    std::vector<std::int16_t> pcm(240);
    EXPECT_EQ(file.Read(pcm.data(), 479), -1);
    EXPECT_EQ(file.Read(pcm.data(), 480), 480);
}

// A file too long for the bound in 32 bits: its length, not its bytes, is what counts, so a
// sparse file stands for it.
TEST(AudioFile, TheDecodedSizeBoundOfAHugeFileIsExact) {
    ScratchDir dir;
    const std::string path = dir / "huge.dat";
    constexpr std::int64_t kLength = 214748365; // times 10 is past 2^31
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, kLength), 0);
    close(fd);
    const std::int64_t factors[8] = {1, 2, 2, 4, 10, 15, 25, 15};
    for (int type = 0; type < 8; ++type) {
        CAudioFile file;
        ASSERT_TRUE(file.OpenRead(path));
        EXPECT_EQ(file.SetCodec(type, true, false, true), kLength * factors[type]) << type;
    }
}

// Pass-through files are the phone's samples, high byte first, as the audio test sends and
// saves them, in both directions; an odd last byte of a file stays as it is.
TEST(AudioFile, PassThroughFilesHoldTheSamplesHighByteFirst) {
    ScratchDir dir;
    const std::vector<std::int16_t> pcm = {0x0102, -2, 0x7F00};
    EXPECT_EQ(Encode(dir / "phone.dat", 0, false, pcm, 6, 6),
              std::string("\x01\x02\xFF\xFE\x7F\x00", 6));
    ASSERT_TRUE(WriteWholeFile(dir / "saved.dat", std::string("\x01\x02\xFF\xFE\x7F", 5)));
    EXPECT_EQ(Decode(dir / "saved.dat", 0, false, 4), std::string("\x02\x01\xFE\xFF\x7F", 5));
}
