// CWaveIn and CWaveOut over the file-backed devices: the three-buffer model, the notices on
// the owner's queue, the microphone's pace and the speaker's file.
#include "audio/WaveFormat.h"
#include "audio/WaveIn.h"
#include "audio/WaveMessages.h"
#include "audio/WaveOut.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "testsupport/MessageCollector.h"
#include "testsupport/RunProgram.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Short buffers keep the tests quick; the model is the same as with 240 ms.
constexpr int kMs = 40;
constexpr int kSize = 640; // 40 ms of 8 kHz 16-bit mono

// Each byte steps by 31 and wraps at 256, and the seed shifts the start: seed 1 gives 18, 49, 80
// and so on. Neighbouring buffers of kSize bytes cut from one pattern differ by 128 in every byte,
// so a swapped, repeated or dropped neighbour shows up in a comparison. Blocks made with different
// seeds differ from their first byte on.
Bytes Pattern(std::size_t n, int seed) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + seed * 17 + 1);
    return bytes;
}

// Joins the parts in the order given, so that an expected file can be written as it should sound,
// with Bytes(n, 0) standing for n bytes of silence.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The stream is a temporary: it is flushed and closed at the end of the statement, so the file is
// complete before a device opens it. An existing file is replaced.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as no bytes, which then fails the comparison in the calling test rather
// than here.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterator takes the bytes raw; a formatted read would skip those that
    // happen to be white space.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The lowest byte goes first, as the fields of a wave file need it: Little(8000, 4) gives 40 1F 00
// 00 in hex.
std::string Little(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

// A wave file of PCM samples in the given format.
void WriteWave(const std::string& path, int channels, int bits, const Bytes& samples) {
    // Bytes of one sample across the channels: 2 for 16-bit mono, 4 for 16-bit stereo. The byte
    // rate below is this times 8000.
    const int align = channels * bits / 8;
    // The fields must stand in this order: format tag (1 is PCM), channels, sample rate, bytes per
    // second, block size, bits per sample. They come to 16 bytes, the chunk length written before
    // them.
    const std::string fmt = Little(1, 2) + Little(channels, 2) + Little(8000, 4) +
                            Little(8000 * align, 4) + Little(align, 2) + Little(bits, 2);
    // The RIFF length counts what follows it: "WAVE", the header and body of the fmt chunk, the
    // header of the data chunk and the samples. For 640 bytes of samples that is 676; without
    // samples it is 36, and the file is still well formed.
    std::string bytes = "RIFF" + Little(4 + 8 + 16 + 8 + samples.size(), 4) + "WAVE" + "fmt " +
                        Little(16, 4) + fmt + "data" + Little(samples.size(), 4);
    bytes.append(samples.begin(), samples.end());
    WriteFile(path, Bytes(bytes.begin(), bytes.end()));
}

// The search goes on one character after each match, so overlapping matches would count too.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Takes the next notice from the owner's queue and checks its kind. A missing notice is recorded
// as a failure and an empty message returned, because the ASSERT macros cannot be used in a
// function that returns a value.
ThreadMessage NextNotice(MessageCollector& owner, unsigned message) {
    std::optional<ThreadMessage> notice = owner.Next();
    if (!notice) {
        ADD_FAILURE() << "no notice";
        return {};
    }
    EXPECT_EQ(notice->message, message);
    // Moved out explicitly: what the optional holds is not a local variable, so a plain return
    // would copy it.
    return std::move(*notice);
}

// Returned as a temporary, so the device is built directly in the caller's variable and need be
// neither copied nor moved.
CWaveIn Mic(const std::string& path) {
    return CWaveIn(CreateFileDriver(WaveDirection::In, path));
}

CWaveOut Speaker(const std::string& path) {
    return CWaveOut(CreateFileDriver(WaveDirection::Out, path));
}

} // namespace

// The size is the whole samples that fit into the time, times the bytes per sample: 240 ms at 8000
// Hz are 1920 samples, or 3840 bytes in 16-bit mono. The 11025 Hz case fixes the rounding: 10 ms
// are 110.25 samples, of which 110 count, giving 220 bytes.
TEST(WaveDevice, BufferSizeFollowsTheFormat) {
    struct Case {
        int ms, rate, channels, bits, size;
    };
    const Case cases[] = {
        {240, 8000, 1, 16, 3840}, {20, 8000, 2, 16, 640},   {240, 8000, 1, 8, 1920},
        {10, 11025, 1, 16, 220},  {30, 44100, 2, 16, 5292},
    };
    ScratchDir dir;
    MessageCollector owner;
    for (const Case& c : cases) {
        // A fresh player for each format. It is not started, so the size has to be known from
        // Prepare alone.
        CWaveOut player = Speaker(dir / "out.pcm");
        EXPECT_TRUE(player.Prepare(&owner, c.ms, 0, c.rate, c.channels, c.bits));
        EXPECT_EQ(player.BufferSize(), c.size) << c.ms << " ms " << c.rate << " Hz";
    }
}

// Start queues silence in two of the three buffers, which leaves one for the first block. The
// owner does not call BufferDone here, so no buffer becomes free again, however much the device
// has played.
TEST(WaveDevice, PlayerStartsWithTwoBuffersOfSilenceAndDropsBlocksWhenFull) {
    ScratchDir dir;
    MessageCollector owner;
    CWaveOut player = Speaker(dir / "out.pcm");
    ASSERT_TRUE(player.Prepare(&owner, 240, 0, 8000, 1, 16));
    TraceCapture trace;
    ASSERT_TRUE(player.Start());
    // The capture began after Prepare, so this is the trace of Start alone.
    EXPECT_EQ(trace.Text(), "WaveOut started ok\n");
    EXPECT_EQ(player.FreeCount(), 1);
    // The silence went into buffers 1 and 2, so the next block goes into buffer 0.
    EXPECT_EQ(player.CurrentIndex(), 0);

    // Without a BufferDone in between only the first block finds a buffer.
    const Bytes block = Pattern(3840, 1);
    EXPECT_TRUE(player.Play(block.data(), 3840));
    EXPECT_FALSE(player.Play(block.data(), 3840));
    EXPECT_FALSE(player.Play(block.data(), 3840));
    EXPECT_EQ(Count(trace.Text(), "WaveOut Buffer full\n"), 2u);
    EXPECT_EQ(player.FreeCount(), 0);
    // The accepted block moved the index from 0 to 1; the two refused ones left it there.
    EXPECT_EQ(player.CurrentIndex(), 1);
}

// With nothing queued, a single block would leave the player dry again as soon as it ended. Play
// therefore queues the block twice, which restores a lead of two buffers at the price of hearing
// the block again.
TEST(WaveDevice, PlayerThatRanDryQueuesTheBlockTwice) {
    ScratchDir dir;
    MessageCollector owner;
    CWaveOut player = Speaker(dir / "out.pcm");
    ASSERT_TRUE(player.Prepare(&owner, kMs, 0, 8000, 1, 16));
    ASSERT_TRUE(player.Start());
    // The two buffers of silence play out: all three buffers are free.
    for (int i = 0; i < 2; ++i) {
        // The notice tells the owner that a buffer was played; the owner's BufferDone is what
        // counts it as free. A call is needed for each notice.
        NextNotice(owner, MM_WOM_DONE);
        player.BufferDone();
    }
    EXPECT_EQ(player.FreeCount(), 3);

    const Bytes block = Pattern(kSize, 2);
    EXPECT_TRUE(player.Play(block.data(), kSize));
    // Two of the three free buffers were taken by one call: the copies went into buffers 0 and 1,
    // so the index stands at 2.
    EXPECT_EQ(player.FreeCount(), 1);
    EXPECT_EQ(player.CurrentIndex(), 2);
    // Both copies are reported as played before Stop, so the comparison does not depend on what
    // Stop does with buffers still queued.
    for (int i = 0; i < 2; ++i)
        NextNotice(owner, MM_WOM_DONE);
    player.Stop();
    // Read after Stop, because the file gets its new content when the device is closed.
    EXPECT_EQ(ReadBytes(dir / "out.pcm"), Cat({Bytes(2 * kSize, 0), block, block}));
}

// Follows three blocks through the buffers into the file, the last one shorter than a buffer. It
// checks the order in which buffers come back as well as the bytes written.
TEST(WaveDevice, SpeakerFileHoldsWhatWasPlayed) {
    ScratchDir dir;
    const std::string path = dir / "out.pcm";
    // Leftover content from before, to show when the file is replaced.
    WriteFile(path, Pattern(5, 9));
    MessageCollector owner;
    CWaveOut player = Speaker(path);
    ASSERT_TRUE(player.Prepare(&owner, kMs, 0, 8000, 1, 16));
    ASSERT_TRUE(player.Start());

    // The owner's flow: one block per played buffer, as the audio test plays what arrives.
    const Bytes blocks[] = {Pattern(kSize, 3), Pattern(kSize, 4), Pattern(100, 5)};
    // Takes the one buffer that Start left free. The next two blocks each have to wait for a
    // notice and a BufferDone.
    EXPECT_TRUE(player.Play(blocks[0].data(), kSize));
    std::vector<const WaveHeader*> headers;
    for (int i = 1; i < 3; ++i) {
        // The header's address tells which buffer came back. These pointers are compared with one
        // another and not followed.
        headers.push_back(NextNotice(owner, MM_WOM_DONE).object.As<WaveHeader>());
        player.BufferDone();
        EXPECT_TRUE(player.Play(blocks[i].data(), static_cast<int>(blocks[i].size())));
    }
    for (int i = 0; i < 3; ++i) {
        // Three blocks are still queued after the loop above: buffers 0, 1 and 2.
        headers.push_back(NextNotice(owner, MM_WOM_DONE).object.As<WaveHeader>());
        player.BufferDone();
    }
    EXPECT_EQ(player.FreeCount(), 3);
    // Buffers come back in the order they were queued: 1, 2, 0, 1, 2.
    EXPECT_NE(headers[0], headers[1]);
    EXPECT_NE(headers[1], headers[2]);
    EXPECT_NE(headers[0], headers[2]);
    EXPECT_EQ(headers[3], headers[0]);
    EXPECT_EQ(headers[4], headers[1]);

    // The old file stays until the device is closed.
    EXPECT_EQ(ReadBytes(path), Pattern(5, 9));
    player.Stop();
    // The last block adds its own 100 bytes and is not padded to a whole buffer: 1280 + 640 + 640
    // + 100 = 2660 bytes.
    EXPECT_EQ(ReadBytes(path), Cat({Bytes(2 * kSize, 0), blocks[0], blocks[1], blocks[2]}));
}

// The same samples come once as bare PCM and once in a wave file; both must record alike, so the
// header of the wave file must not be heard as sound.
TEST(WaveDevice, MicFileDeliversItsSamplesInRealTime) {
    struct Case {
        const char* name;
        bool wave;
    };
    const Case cases[] = {{"raw PCM", false}, {"wave file", true}};
    // Seven buffers take each of the three round at least twice and reach past the end of the
    // sound, which lies in the middle of the fifth.
    constexpr int kBuffers = 7;
    for (const Case& c : cases) {
        ScratchDir dir;
        const std::string path = dir / "mic";
        // Four and a half buffers of sound, then the microphone hears silence.
        const Bytes samples = Pattern(4 * kSize + kSize / 2, 6);
        if (c.wave)
            WriteWave(path, 1, 16, samples);
        else
            WriteFile(path, samples);
        Bytes expected = samples;
        // The sound has 2880 bytes and seven buffers have 4480; the remaining 1600 are expected as
        // zeros, the silence of 16-bit samples.
        expected.resize(kBuffers * kSize, 0);

        MessageCollector owner;
        CWaveIn recorder = Mic(path);
        ASSERT_TRUE(recorder.Prepare(&owner, kMs, 0, 8000, 1, 16)) << c.name;
        TraceCapture trace;
        // Taken before Start, so that the time measured covers the whole of the first buffer too.
        // The steady clock is not moved by changes of the system time.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(recorder.Start()) << c.name;
        EXPECT_EQ(trace.Text(), "WaveIn started ok\n");

        Bytes recorded;
        std::vector<const WaveHeader*> headers;
        for (int i = 0; i < kBuffers; ++i) {
            ThreadMessage notice = NextNotice(owner, MM_WIM_DATA);
            // Checked before Requeue, which hands this buffer back and moves the index to the
            // next.
            EXPECT_EQ(recorder.CurrentIndex(), i % 3);
            EXPECT_TRUE(recorder.Requeue()) << c.name << " buffer " << i;
            EXPECT_EQ(notice.data.size(), static_cast<std::size_t>(kSize));
            // The bytes are taken from the notice after its buffer went back to the device, so
            // they must stay as recorded while the device goes on.
            recorded.insert(recorded.end(), notice.data.begin(), notice.data.end());
            headers.push_back(notice.object.As<WaveHeader>());
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(recorded, expected) << c.name;
        // With three buffers used in turn, each notice must name the same header as the one three
        // before it.
        for (int i = 3; i < kBuffers; ++i)
            EXPECT_EQ(headers[i], headers[i - 3]) << c.name;
        // Never faster than the audio lasts.
        EXPECT_GE(elapsed, std::chrono::milliseconds(kBuffers * kMs)) << c.name;
        recorder.Stop();
        EXPECT_EQ(trace.Text(), "WaveIn started ok\nWaveIn stopped\n");
    }
}

// The device may write into a buffer only between the moment it is handed over and its notice. A
// recorder whose owner does not requeue therefore falls quiet after three buffers.
TEST(WaveDevice, RecorderFillsOnlyTheBuffersHandedBack) {
    ScratchDir dir;
    // Sound for ten buffers, so that the quiet after the third cannot come from the end of the
    // file.
    WriteFile(dir / "mic.pcm", Pattern(10 * kSize, 7));
    MessageCollector owner;
    CWaveIn recorder = Mic(dir / "mic.pcm");
    ASSERT_TRUE(recorder.Prepare(&owner, kMs, 0, 8000, 1, 16));
    ASSERT_TRUE(recorder.Start());
    // Before a buffer came back, the one at the current index is still the device's.
    TraceCapture trace;
    // Called right after Start, well before the 40 ms of the first buffer are over.
    EXPECT_FALSE(recorder.Requeue());
    EXPECT_EQ(trace.Text(), "WaveIn: Unprepare head failed\n");
    for (int i = 0; i < 3; ++i)
        NextNotice(owner, MM_WIM_DATA);
    // Waits 160 ms, four times as long as a buffer lasts, so a fourth buffer would have had time
    // to arrive.
    EXPECT_FALSE(owner.Next(4 * kMs)) << "a fourth buffer without Requeue";
}

// Between Prepare and Start, Requeue and Play return false and trace why. The microphone's file
// does not exist here, and Prepare succeeds all the same: a missing file comes to light when the
// device is opened.
TEST(WaveDevice, CallsBeforeStartAreRefused) {
    ScratchDir dir;
    MessageCollector owner;
    TraceCapture trace;
    CWaveIn recorder = Mic(dir / "mic.pcm");
    EXPECT_TRUE(recorder.Prepare(&owner, kMs, 0, 8000, 1, 16));
    EXPECT_FALSE(recorder.Requeue());
    CWaveOut player = Speaker(dir / "out.pcm");
    EXPECT_TRUE(player.Prepare(&owner, kMs, 0, 8000, 1, 16));
    const Bytes block = Pattern(kSize, 8);
    EXPECT_FALSE(player.Play(block.data(), kSize));
    EXPECT_EQ(trace.Text(), "Recording not ready\nPlaying not ready\n");
}

// With device -1 Prepare still returns true and works out the buffer size; it is Start that fails.
// The microphone's file exists, so the failure comes from the device number and not from the file.
TEST(WaveDevice, DeviceNumberBelowZeroPreparesNothingAndDoesNotStart) {
    ScratchDir dir;
    WriteFile(dir / "mic.pcm", Pattern(kSize, 1));
    MessageCollector owner;
    TraceCapture trace;
    CWaveIn recorder = Mic(dir / "mic.pcm");
    EXPECT_TRUE(recorder.Prepare(&owner, kMs, -1, 8000, 1, 16));
    EXPECT_EQ(recorder.BufferSize(), kSize);
    EXPECT_FALSE(recorder.Start());
    EXPECT_FALSE(recorder.IsOpen());
    CWaveOut player = Speaker(dir / "out.pcm");
    EXPECT_TRUE(player.Prepare(&owner, kMs, -1, 8000, 1, 16));
    EXPECT_FALSE(player.Start());
    EXPECT_FALSE(player.IsOpen());
    EXPECT_EQ(trace.Text(), "WaveIn: Prepare head failed\nWaveIn stopped\n"
                            "WaveOut: Prepare head failed\nWaveOut stopped\n");
    // A failed Start must leave no trace of a running device: no notice within two buffer times,
    // and no speaker file.
    EXPECT_FALSE(owner.Next(2 * kMs));
    EXPECT_FALSE(FileExists(dir / "out.pcm"));
}

// Separates what Prepare refuses from what Start refuses. A device number out of range or an
// unsupported format fails in Prepare; a file that cannot be opened or holds no samples passes
// Prepare and fails in Start.
TEST(WaveDevice, DevicesThatCannotOpenFailWithTheirTrace) {
    ScratchDir dir;
    WriteWave(dir / "stereo.wav", 2, 16, Pattern(kSize, 1));
    WriteWave(dir / "empty.wav", 1, 16, {});
    struct Case {
        const char* name;
        WaveDirection direction;
        std::string path;
        int device;
        // What Prepare is expected to return; Start must fail in each case.
        bool prepared;
        const char* trace;
    };
    // There is one device, number 0, so 1 is already out of range. The first case uses the stereo
    // file on purpose: its trace names the device and not the format, so the number is checked
    // first.
    const Case cases[] = {
        {"second microphone", WaveDirection::In, dir / "stereo.wav", 1, false,
         "WaveIn: No device available\n"},
        {"second speaker", WaveDirection::Out, dir / "out.pcm", 1, false,
         "WaveOut: No device available\n"},
        {"stereo file for a mono microphone", WaveDirection::In, dir / "stereo.wav", 0, false,
         "WaveIn: Format not surportted\n"},
        {"missing microphone file", WaveDirection::In, dir / "missing.pcm", 0, true,
         "WaveIn: Open device failed\nWaveIn stopped\n"},
        {"wave file without samples", WaveDirection::In, dir / "empty.wav", 0, true,
         // once from the format query, once from the open
         "The data chunk contains no data.\r\nThe data chunk contains no data.\r\n"
         "WaveIn: Open device failed\nWaveIn stopped\n"},
        {"speaker file in a missing folder", WaveDirection::Out, dir / "no/out.pcm", 0, true,
         "WaveOut: Open device failed\nWaveOut stopped\n"},
    };
    for (const Case& c : cases) {
        MessageCollector owner;
        std::unique_ptr<IWaveDriver> driver = CreateFileDriver(c.direction, c.path);
        TraceCapture trace;
        bool prepared, started;
        if (c.direction == WaveDirection::In) {
            CWaveIn recorder(std::move(driver));
            prepared = recorder.Prepare(&owner, kMs, c.device, 8000, 1, 16);
            // Called even when Prepare failed. It must then return false without a line of its
            // own, since the expected trace of those cases holds just the one from Prepare.
            started = recorder.Start();
        } else {
            CWaveOut player(std::move(driver));
            prepared = player.Prepare(&owner, kMs, c.device, 8000, 1, 16);
            started = player.Start();
        }
        EXPECT_EQ(prepared, c.prepared) << c.name;
        EXPECT_FALSE(started) << c.name;
        // The devices were destroyed at the end of their blocks, while the trace was still being
        // captured, so their destruction must not add a line either.
        EXPECT_EQ(trace.Text(), c.trace) << c.name;
    }
}

// Stop closes the device but keeps what Prepare set up, so Start works again. Release also gives
// that up, and a new Start then fails.
TEST(WaveDevice, StoppedPlayerStartsAgainAndReleasedOneDoesNot) {
    ScratchDir dir;
    MessageCollector owner;
    CWaveOut player = Speaker(dir / "out.pcm");
    ASSERT_TRUE(player.Prepare(&owner, kMs, 0, 8000, 1, 16));
    ASSERT_TRUE(player.Start());
    EXPECT_FALSE(player.Start()) << "already open";
    TraceCapture trace;
    player.Stop();
    EXPECT_FALSE(player.IsOpen());
    ASSERT_TRUE(player.Start());
    // A restart begins like the first start: two buffers of silence queued and one free.
    EXPECT_EQ(player.FreeCount(), 1);
    player.Release();
    EXPECT_FALSE(player.Start());
    // The second "stopped" comes from Release, which closes the running player; the refused Start
    // after it traces nothing.
    EXPECT_EQ(trace.Text(), "WaveOut stopped\nWaveOut started ok\nWaveOut stopped\n");
}

// The driver takes its file from the profile: MicFile for recording and SpeakerFile for playing,
// both in the section UdpAudio.
TEST(WaveDevice, ProfileNamesTheFiles) {
    ScratchDir dir;
    const Bytes sound = Pattern(kSize, 5);
    WriteFile(dir / "mic.pcm", sound);
    MemoryProfile profile;
    profile.WriteProfileString("UdpAudio", "MicFile", dir / "mic.pcm");
    profile.WriteProfileString("UdpAudio", "SpeakerFile", dir / "speaker.pcm");

    MessageCollector owner;
    CWaveIn recorder(CreateWaveDriver(WaveDirection::In, profile));
    ASSERT_TRUE(recorder.Prepare(&owner, kMs, 0, 8000, 1, 16));
    ASSERT_TRUE(recorder.Start());
    // The file holds exactly one buffer of sound, so the first notice must equal it whole.
    EXPECT_EQ(NextNotice(owner, MM_WIM_DATA).data, sound);
    recorder.Stop();

    CWaveOut player(CreateWaveDriver(WaveDirection::Out, profile));
    ASSERT_TRUE(player.Prepare(&owner, kMs, 0, 8000, 1, 16));
    ASSERT_TRUE(player.Start());
    player.Stop();
    // Starting and stopping is enough to create the file, even though no block was played.
    EXPECT_TRUE(FileExists(dir / "speaker.pcm"));
}

namespace {

// A sound card's stream: it keeps the time itself, blocking for each piece's duration, and
// records the count of the bytes recorded so far; or it fails at once.
class CardStream : public IWaveStream {
public:
    explicit CardStream(bool fails) : m_fails(fails) {}
    bool Start() override { return true; }
    // Transfer blocks for as long as the audio lasts, so the device need not wait as well.
    bool KeepsTime() const override { return true; }
    // Fills the bytes before it reports a failure. The test can then tell that what a failed
    // transfer left in the buffer is replaced by silence and not passed on.
    bool Transfer(std::uint8_t* bytes, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i)
            bytes[i] = static_cast<std::uint8_t>(m_recorded++);
        if (m_fails)
            return false;
        // 8 kHz 16-bit mono is 16000 bytes a second, so 640 bytes take 40,000 microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(count * 1'000'000 / 16000));
        return true;
    }

private:
    const bool m_fails;
    // Runs on across calls, so a piece that is lost, repeated or out of order breaks the count in
    // the recorded bytes.
    std::size_t m_recorded = 0;
};

// One recording device that accepts any format. Each stream it opens counts from zero.
class FakeCard : public IWaveDriver {
public:
    explicit FakeCard(bool fails) : m_fails(fails) {}
    WaveDirection Direction() const override { return WaveDirection::In; }
    int DeviceCount() const override { return 1; }
    bool Supports(int, const WaveFormat&) override { return true; }
    std::unique_ptr<IWaveStream> OpenStream(int, const WaveFormat&) override {
        return std::make_unique<CardStream>(m_fails);
    }

private:
    const bool m_fails;
};

} // namespace

// Runs the same recording with a working and a failing card. The owner gets whole buffers at the
// audio's pace either way, so its own flow does not depend on the card's health.
TEST(WaveDevice, SoundCardBuffersAreWholeAndAFailedCardRecordsSilenceAtThePace) {
    for (bool fails : {false, true}) {
        MessageCollector owner;
        CWaveIn recorder(std::make_unique<FakeCard>(fails));
        ASSERT_TRUE(recorder.Prepare(&owner, kMs, 0, 8000, 1, 16));
        TraceCapture trace;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(recorder.Start());
        constexpr int kBuffers = 4;
        for (int i = 0; i < kBuffers; ++i) {
            ThreadMessage notice = NextNotice(owner, MM_WIM_DATA);
            ASSERT_TRUE(recorder.Requeue());
            Bytes expected(kSize, 0);
            // The count goes on from buffer to buffer, cut to one byte: buffer 1 begins at 640,
            // which is stored as 128. For a failing card the loop is skipped and the zeros stay.
            for (int j = 0; j < kSize && !fails; ++j)
                expected[j] = static_cast<std::uint8_t>(i * kSize + j);
            EXPECT_EQ(notice.data, expected) << (fails ? "failing" : "working") << " buffer " << i;
        }
        // A failing card does not spin: the buffers still come at the pace of the audio.
        if (fails) {
            // Four buffers of 40 ms make at least 160 ms. The failing card returns at once, so
            // this wait has to come from the device.
            EXPECT_GE(std::chrono::steady_clock::now() - start,
                      std::chrono::milliseconds(kBuffers * kMs));
        }
        recorder.Stop();
        // The failure is traced once and not again for each of the buffers that follow.
        EXPECT_EQ(Count(trace.Text(), "WaveIn: Device failed\n"), fails ? 1u : 0u);
    }
}

namespace {

// Opens once; waits until it is open.
class Gate {
public:
    // The flag is set under the mutex, so a waiter cannot miss the change between testing it and
    // going to sleep. Nothing closes the gate again, so later waits return at once.
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // The condition is tested first, so a gate opened before the call counts, and a spurious
    // wake-up does not end the wait. Returns false if the gate is still shut when the limit is
    // over.
    bool Wait(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// A file that takes its time to write: each write says it began and waits for the gate.
class SlowFileStream : public IWaveStream {
public:
    // Keeps references to the driver's gates, so the driver must outlive its streams.
    SlowFileStream(Gate& began, Gate& done) : m_began(began), m_done(done) {}
    bool Start() override { return true; }
    bool KeepsTime() const override { return false; }
    // Returns true once the gate is open. The limit of ten seconds keeps a failing test from
    // hanging here, and counts as a failed transfer.
    bool Transfer(std::uint8_t*, std::size_t) override {
        m_began.Open();
        return m_done.Wait(std::chrono::seconds(10));
    }

private:
    Gate& m_began;
    Gate& m_done;
};

class SlowFileDriver : public IWaveDriver {
public:
    // Public, so that the test can see when a write has begun and decide when it ends.
    Gate began, done;
    WaveDirection Direction() const override { return WaveDirection::Out; }
    int DeviceCount() const override { return 1; }
    bool Supports(int, const WaveFormat&) override { return true; }
    std::unique_ptr<IWaveStream> OpenStream(int, const WaveFormat&) override {
        return std::make_unique<SlowFileStream>(began, done);
    }
};

} // namespace

// Reset must wait for a write in progress, since the device still uses that buffer, and must then
// notice that it is done. The test works on CWaveDevice directly and uses the two gates to hold
// the write open while Reset is called.
TEST(WaveDevice, ResetDuringAWriteReturnsOnceTheWriteIsDone) {
    // Declared before the device, so that it is destroyed after it: the device's stream refers to
    // the gates in it.
    SlowFileDriver driver;
    MessageCollector owner;
    WaveFormat format = PcmWaveFormat();
    std::unique_ptr<CWaveDevice> device = CWaveDevice::Open(driver, 0, format, owner);
    ASSERT_TRUE(device);
    Bytes data(kSize, 0), more(kSize, 0);
    // The second buffer is a reserve, queued at the end if Reset does not return by itself.
    WaveHeader header{data.data(), kSize, 0}, next{more.data(), kSize, 0};
    ASSERT_TRUE(device->PrepareHeader(header) && device->AddBuffer(header));
    // Without this wait Reset might run before the write has begun, and the test would not meet
    // the case it is about.
    ASSERT_TRUE(driver.began.Wait(std::chrono::seconds(5)));

    // The player is stopped while its file is being written.
    std::future<void> reset = std::async(std::launch::async, [&] { device->Reset(); });
    EXPECT_EQ(reset.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "Reset waits for the buffer in hand";
    driver.done.Open();
    const bool returned = reset.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "Reset never heard that the buffer was done";
    if (!returned) // wakes the waiting Reset, so that the test can end
        device->PrepareHeader(next) && device->AddBuffer(next);
    // The thread uses the device by reference, so it has to be finished before the local variables
    // go.
    reset.wait();
}
