// The audio test's window driven message by message on the test's thread: what it sends the
// phone (a UDP peer of the test on 127.0.0.3) and what it makes of what the phone sends, with
// files for the microphone, the speaker and the save file.
#include "audio/UdpAudioWnd.h"
#include "audio/AudioFileConvert.h"
#include "audio/WaveMessages.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "testsupport/MessageCollector.h"
#include "testsupport/RunProgram.h"
#include "testsupport/UdpPeer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes FileBytes(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return ToBytes(bytes);
}

// 240 ms of a voice-like sound: two tones and a little of everything.
Bytes Voice(int samples = 1920) {
    // Two bytes for each sample: the default 1920 samples at 8000 a second are 240 ms and 3840
    // bytes, which is exactly one recorded buffer and one play block.
    Bytes pcm(static_cast<std::size_t>(samples) * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = i / 8000.0;
        // The amplitudes add up to 9500 at most, so the cast to 16 bits below can never overflow.
        const double value = 6000 * std::sin(2 * std::numbers::pi * 440 * t) +
                             3000 * std::sin(2 * std::numbers::pi * 1250 * t) +
                             500 * std::sin(i * 1.3 + std::sin(i * 0.07) * 9);
        const auto sample = static_cast<std::int16_t>(value);
        // Low byte first, as PCM files hold samples: -2 is 0xFFFE and becomes FE FF.
        pcm[2 * i] = static_cast<std::uint8_t>(sample & 0xFF);
        pcm[2 * i + 1] = static_cast<std::uint8_t>((sample >> 8) & 0xFF);
    }
    return pcm;
}

Bytes Swapped(const Bytes& pcm) {
    Bytes swapped = pcm;
    // Testing i + 1 leaves the last byte of an odd count where it is and makes an empty input a
    // no-op.
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    return swapped;
}

// The array of five admits only literals of four characters; the closing zero is left out, since
// it is not part of a control packet.
Bytes Control(const char (&text)[5]) {
    return Bytes(text, text + 4);
}

Bytes Cat(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The codec layer's own file conversion of the same audio, as the phone would code it.
Bytes EncodedFile(const ScratchDir& dir, const Bytes& pcm, int codec, bool noAcm) {
    // The names plain.pcm and coded.dat are used by the two conversions alone. The window's
    // microphone, speaker and save files have other names in the same folder, so a conversion in
    // the middle of a test leaves them untouched.
    WriteWholeFile(dir / "plain.pcm", std::string(pcm.begin(), pcm.end()));
    ScriptedPrompt prompt;
    AudioCodecOptions options{codec, noAcm, true, true};
    EXPECT_TRUE(EncodeAudioFile(dir / "coded.dat", dir / "plain.pcm", options, prompt));
    return FileBytes(dir / "coded.dat");
}

// Reverses EncodedFile with the same two file names, so each call overwrites what an earlier
// conversion left. It serves as the reference for lossy codecs, where the decoded sound differs
// from the original.
Bytes DecodedFile(const ScratchDir& dir, const Bytes& coded, int codec) {
    WriteWholeFile(dir / "coded.dat", std::string(coded.begin(), coded.end()));
    ScriptedPrompt prompt;
    AudioCodecOptions options{codec, true, true, true};
    EXPECT_TRUE(DecodeAudioFile(dir / "plain.pcm", dir / "coded.dat", options, prompt));
    return FileBytes(dir / "plain.pcm");
}

struct AudioWindowTest : ::testing::Test {
    ScratchDir dir;
    UdpPeer phone{"127.0.0.3"};
    MessageCollector observer;
    // Each window has a queue of its own, so that no notice of a closed one reaches the next.
    std::unique_ptr<MessageCollector> queue;
    // Declared last and so destroyed first: the window was given references to the queue and the
    // observer, and both must still exist while it closes.
    std::unique_ptr<CUdpAudioWnd> window;

    // Everything optional starts switched off, and a test turns on just the direction it checks.
    // The files all lie in the scratch folder.
    UdpAudioOptions Options(int codec) const {
        MemoryProfile profile;
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
        UdpAudioOptions options;
        options.peer = phone.Address();
        options.port = phone.Port();
        options.local = ComputerAddresses(profile);
        options.codecType = codec;
        options.realtimeDecode = false;
        options.realtimeEncode = false;
        options.micFile = dir / "mic.pcm";
        options.speakerFile = dir / "speaker.pcm";
        options.saveName = dir / "save.dat";
        return options;
    }

    // The old window has to go before its queue is replaced, because it holds a reference to it,
    // and before a new window uses the same port.
    void Open(const UdpAudioOptions& options) {
        Close();
        queue = std::make_unique<MessageCollector>();
        window = std::make_unique<CUdpAudioWnd>(*queue, options, &observer);
    }
    // Destroying the window is what ends the audio test: it sends the phone the end packet. A test
    // that opens several windows must read that packet before the next start packet. Without a
    // window this does nothing.
    void Close() { window.reset(); }

    // The next datagram the phone gets from the window.
    Bytes FromWindow() {
        std::optional<UdpDatagram> datagram = phone.Receive();
        if (!datagram) {
            ADD_FAILURE() << "nothing reached the phone";
            return {};
        }
        EXPECT_EQ(datagram->sender, kLoopback);
        return datagram->bytes;
    }

    void ToWindow(const Bytes& bytes) { ASSERT_TRUE(phone.SendTo(kLoopback, phone.Port(), bytes)); }

    // Hands the window its messages in order until it has had count of the kind.
    void Dispatch(unsigned kind, int count) {
        // Messages of other kinds are handled on the way too, in their order, but do not count. A
        // count of zero hands over nothing.
        while (count > 0) {
            std::optional<ThreadMessage> message = queue->Next();
            if (!message) {
                ADD_FAILURE() << "no message " << kind;
                return;
            }
            // The comparison counts as 1 or 0. The message that brings the count to zero is still
            // handed to the window before the loop ends.
            count -= message->message == kind;
            window->OnMessage(*message);
        }
    }
};

} // namespace

TEST_F(AudioWindowTest, ControlPacketsNameTheCodecAndTheDecodeChoice) {
    // Indexed by codec type: type 1 is '2', type 2 is '1' and type 5 is '3', so type 5 with
    // decoding starts with "#3*3". Type 7 has the digit that also marks the end, so its start and
    // end packets are equal.
    const char* codes = "02165347"; // the phone's numbers of types 0 to 7
    for (int codec = 0; codec < 8; ++codec) {
        for (bool decode : {true, false}) {
            UdpAudioOptions options = Options(codec);
            options.realtimeDecode = decode;
            Open(options);
            const char mark = decode ? '3' : '4';
            EXPECT_EQ(FromWindow(),
                      (Bytes{'#', Bytes::value_type(mark), '*', Bytes::value_type(codes[codec])}))
                << "start, codec " << codec << " decode " << decode;
            Close();
            EXPECT_EQ(FromWindow(), (Bytes{'#', Bytes::value_type(mark), '*', '7'}))
                << "end, codec " << codec << " decode " << decode;
        }
    }
    // A codec type the profile should not hold is taken as pass-through.
    Open(Options(9));
    EXPECT_EQ(FromWindow(), Control("#4*0"));
    Close();
    EXPECT_EQ(FromWindow(), Control("#4*7"));
    // G.729 as the phone's manual puts it.
    UdpAudioOptions options = Options(5);
    options.realtimeDecode = true;
    Open(options);
    // The window is closed before anything is read. Both packets wait at the phone and must come
    // out in the order they were sent.
    Close();
    EXPECT_EQ(FromWindow(), Control("#3*3"));
    EXPECT_EQ(FromWindow(), Control("#3*7"));
}

TEST_F(AudioWindowTest, OneRecordedBufferBecomesThePacketsOfTheCodec) {
    struct Case {
        int codec;
        bool noAcm;
        int packets;
        std::size_t size;
    };
    // The counts follow from 1920 samples: pass-through has 3840 / 160 = 24 packets, type 3 has
    // half a byte a sample, so 960 / 160 = 6. GSM codes 160 samples into 33 bytes (12 packets),
    // G.729 80 into 12 (24 packets), types 6 and 7 code 240 samples a frame (8 packets).
    const Case cases[] = {
        {0, true, 24, 160},
        {1, true, 24, 80},
        {2, true, 24, 80},
        {3, true, 6, 160},
        {4, true, 12, 33},
        {5, true, 24, 12},
        {6, true, 8, 24},
        {7, true, 8, 50},
        // Through the audio compression service: G.711 as it is, G.729 has no path.
        {1, false, 24, 80},
        {2, false, 24, 80},
        {5, false, 0, 0},
    };
    const Bytes voice = Voice(); // one buffer of 240 ms, 3840 bytes
    // It must exist before the window opens, and it holds exactly the one buffer whose packets are
    // compared.
    WriteWholeFile(dir / "mic.pcm", std::string(voice.begin(), voice.end()));
    for (const Case& c : cases) {
        const std::string name =
            "codec " + std::to_string(c.codec) + (c.noAcm ? " vx_voice" : " platform");
        UdpAudioOptions options = Options(c.codec);
        options.realtimeEncode = true;
        options.noAcm = c.noAcm;
        Open(options);
        FromWindow(); // the start packet
        // Recording goes on, but later buffers only leave notices waiting in the queue. Since just
        // one is handed over, just one buffer is coded and sent.
        Dispatch(MM_WIM_DATA, 1);
        std::vector<Bytes> packets;
        for (int i = 0; i < c.packets; ++i)
            if (std::optional<UdpDatagram> datagram = phone.Receive())
                packets.push_back(datagram->bytes);
        // Finds packets beyond the expected number. For G.729 through the platform, where none are
        // expected, this is what proves that nothing was sent.
        for (const UdpDatagram& extra : phone.ReceiveUntilQuiet(100))
            packets.push_back(extra.bytes);
        // Closed only after the packets are collected, or the end packet would be counted as
        // audio.
        Close();
        EXPECT_EQ(FromWindow(), Control("#4*7")) << name;

        ASSERT_EQ(packets.size(), static_cast<std::size_t>(c.packets)) << name;
        for (const Bytes& packet : packets)
            EXPECT_EQ(packet.size(), c.size) << name;
        if (c.packets == 0)
            continue;
        // Pass-through goes high byte first; a codec's packets are its frames, in order,
        // as the file conversion codes the same audio.
        const Bytes expected =
            c.codec == 0 ? Swapped(voice) : EncodedFile(dir, voice, c.codec, c.noAcm);
        EXPECT_EQ(Cat(packets), expected) << name;
    }
}

TEST_F(AudioWindowTest, ReceivedPacketsFillOnePlayBlockPerCodec) {
    struct Case {
        const char* name;
        int codec;
        std::size_t packetSize; // bytes per datagram the phone sends
    };
    const Case cases[] = {
        {"pass-through, 24 x 160 bytes", 0, 160},
        {"G.723.1, 8 frames of 24 bytes", 6, 24},
        {"GSM, 6 packets of two frames (66 bytes, 640 decoded)", 4, 66},
    };
    const Bytes voice = Voice();
    for (const Case& c : cases) {
        // Pass-through audio travels high byte first, so the phone sends the voice swapped and the
        // speaker must get the plain voice. A codec loses detail, so there the expected sound is
        // the decoded file.
        const Bytes coded = c.codec == 0 ? Swapped(voice) : EncodedFile(dir, voice, c.codec, true);
        const Bytes expected = c.codec == 0 ? voice : DecodedFile(dir, coded, c.codec);
        // The phone's data must fill one block exactly: 6 GSM packets of 640 decoded bytes make
        // 3840, and so do 8 G.723.1 frames of 480.
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(kPlayBlockSize)) << c.name;

        UdpAudioOptions options = Options(c.codec);
        options.realtimeDecode = true;
        Open(options);
        FromWindow();
        const std::size_t count = coded.size() / c.packetSize;
        for (std::size_t i = 0; i < count; ++i)
            ToWindow(Bytes(coded.begin() + static_cast<long>(i * c.packetSize),
                           coded.begin() + static_cast<long>((i + 1) * c.packetSize)));
        // The packets have to be in before the first 240 ms of silence have played. A play notice
        // handled during this call would not count among the three awaited next.
        Dispatch(WM_UDP_DATA, static_cast<int>(count));
        // The player's two buffers of silence, then the block.
        Dispatch(MM_WOM_DONE, 3);
        // The speaker file gets its new content when the device closes, so it can be read only
        // after this.
        Close();
        EXPECT_EQ(FromWindow(), Control("#3*7")) << c.name;
        EXPECT_EQ(FileBytes(dir / "speaker.pcm"), Cat({Bytes(2 * kPlayBlockSize, 0), expected}))
            << c.name;
    }
}

TEST_F(AudioWindowTest, DatagramOf255BytesIsDumpedNeitherSavedNorPlayed) {
    UdpAudioOptions options = Options(0);
    options.realtimeDecode = true;
    options.saveIncoming = true;
    TraceCapture trace;
    Open(options);
    FromWindow();
    // Sent low byte first on purpose: the save file keeps the bytes as received, while the speaker
    // gets each pair swapped, so the two results can be told apart.
    const Bytes voice = Voice();
    ToWindow(Bytes(255, 0xAB));
    for (int i = 0; i < 24; ++i)
        ToWindow(Bytes(voice.begin() + i * 160, voice.begin() + (i + 1) * 160));
    // The 255-byte datagram and the 24 audio packets each bring one message.
    Dispatch(WM_UDP_DATA, 25);
    Dispatch(MM_WOM_DONE, 3);
    Close();
    EXPECT_NE(trace.Text().find("Length = 255\r\nab ab ab"), std::string::npos) << trace.Text();
    EXPECT_EQ(FileBytes(dir / "save.dat"), voice) << "the 24 audio packets alone";
    // Had the 255 bytes been played, the block would start with them.
    EXPECT_EQ(FileBytes(dir / "speaker.pcm"), Cat({Bytes(2 * kPlayBlockSize, 0), Swapped(voice)}));
}

TEST_F(AudioWindowTest, SavesWithoutDecoding) {
    UdpAudioOptions options = Options(6);
    options.saveIncoming = true; // realtime decode stays off
    Open(options);
    EXPECT_EQ(FromWindow(), Control("#4*4"));
    // No whole number of 24-byte frames is needed for saving: 254 bytes are ten frames and a rest,
    // and are still written as they came. It is also the size just below the one that is dumped.
    const std::vector<Bytes> packets = {Bytes(24, 1), Bytes(48, 2), Bytes(254, 3)};
    for (const Bytes& packet : packets)
        ToWindow(packet);
    Dispatch(WM_UDP_DATA, 3);
    Close();
    EXPECT_EQ(FileBytes(dir / "save.dat"), Cat(packets));
    EXPECT_FALSE(FileExists(dir / "speaker.pcm")) << "no player without realtime decode";
}

TEST_F(AudioWindowTest, SaveFileThatCannotBeCreatedIsToldAndTheTestRunsWithout) {
    UdpAudioOptions options = Options(0);
    options.realtimeDecode = true;
    options.saveIncoming = true;
    // The folder does not exist, so creating the file must fail.
    options.saveName = dir / "missing/save.dat";
    Open(options);
    // The notice goes to the observer, not to the window's own queue that Dispatch reads.
    std::optional<ThreadMessage> notice = observer.Next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, WM_UDP_AUDIO_NOTICE);
    EXPECT_EQ(std::string(notice->data.begin(), notice->data.end()), "Can not open dst file");
    EXPECT_EQ(FromWindow(), Control("#3*0"));
    const Bytes voice = Voice();
    for (int i = 0; i < 24; ++i)
        ToWindow(Bytes(voice.begin() + i * 160, voice.begin() + (i + 1) * 160));
    Dispatch(WM_UDP_DATA, 24);
    Dispatch(MM_WOM_DONE, 3);
    Close();
    EXPECT_EQ(FileBytes(dir / "speaker.pcm"), Cat({Bytes(2 * kPlayBlockSize, 0), Swapped(voice)}));
    EXPECT_FALSE(FileExists(dir / "missing/save.dat"));
    EXPECT_FALSE(observer.Next(100)) << "one notice only";
}
