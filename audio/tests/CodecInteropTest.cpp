// Interoperability with ffmpeg as the independent encoder and decoder. The codecs here are
// not bit-identical across libraries, so quality is compared, not bytes: speech encoded by
// us and decoded by ffmpeg, and encoded by ffmpeg and decoded by us, must come close to the
// SNR (at the best alignment) of ffmpeg's own round trip of the same codec, or of ours where
// ffmpeg has no encoder (G.729, iLBC).
#include "audio/AcmCodec.h"
#include "audio/CodecTypes.h"
#include "audio/VoiceCodecs.h"
#include "audio/WaveFormat.h"
#include "audio/tests/SpeechFixture.h"
#include "platform/TextFile.h"
#include "testsupport/RunProgram.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// How far below the reference a crossing may come (dB).
constexpr double kTolerance = 1.0;
// G.726 decoders of different libraries are not bit-identical: spandsp's (which passes the
// ITU tests) and ffmpeg's track each other to a few LSB, but part at some loud onsets, where
// their predictor states diverge for a while (in this speech once, near 2.7 s, which costs
// 4 dB). A wrapper fault (nibble order, shared state) costs 20 dB, far more than this.
constexpr double kG726Tolerance = 5.0;
constexpr int kMaxLag = 400;

const char* kFfmpeg = "ffmpeg -hide_banner -loglevel error -y ";
const char* kRawPcm = "-f s16le -ar 8000 -ac 1 ";

std::string Quote(const std::string& path) {
    return "'" + path + "'";
}

// --- our side, through the vx_voice back end or the compression service --------------------

std::string VoiceEncode(int type, const Pcm& pcm) {
    SetUpVoiceCodec(type, 0, 1);
    std::string out(pcm.size() * 2, '\0');
    const int n = EncodeVoice(type, pcm.data(), reinterpret_cast<std::uint8_t*>(out.data()),
                              static_cast<int>(pcm.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

Pcm VoiceDecode(int type, const std::string& bytes) {
    SetUpVoiceCodec(type, 0, 1);
    const CodecInfo& codec = kCodecs[static_cast<std::size_t>(type)];
    const int whole = static_cast<int>(bytes.size()) / codec.frameBytes * codec.frameBytes;
    Pcm pcm(static_cast<std::size_t>(whole / codec.frameBytes * codec.frameSamples));
    DecodeVoice(type, reinterpret_cast<const std::uint8_t*>(bytes.data()), pcm.data(), whole);
    return pcm;
}

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>(v >> (8 * i)));
}

std::uint32_t Get32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

std::string WaveFile(const WaveFormat& format, const std::string& data) {
    const std::vector<std::uint8_t> fmt = format.ChunkBytes();
    std::string body = "WAVEfmt ";
    Put32(body, static_cast<std::uint32_t>(fmt.size()));
    body.append(fmt.begin(), fmt.end());
    body += "data";
    Put32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// The data chunk of a wave file whose format tag and block alignment are those of format.
std::string WaveData(const std::string& file, const WaveFormat& format) {
    std::string data;
    bool formatMatches = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string id = file.substr(at, 4);
        const std::uint32_t size = Get32(file, at + 4);
        if (id == "fmt ") {
            const auto tag = static_cast<std::uint16_t>(Get32(file, at + 8) & 0xFFFF);
            const auto align = static_cast<std::uint16_t>(Get32(file, at + 20) & 0xFFFF);
            formatMatches = tag == format.formatTag && align == format.blockAlign;
        } else if (id == "data") {
            data = file.substr(at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
    EXPECT_TRUE(formatMatches) << "fmt chunk of ffmpeg's wave file";
    return data;
}

std::string AcmEncodeWave(int type, const Pcm& pcm) {
    CAcmCodec codec;
    WaveFormat format;
    if (!codec.Open(type, true) || !CodecWaveFormat(type, format))
        return {};
    const int bytes = static_cast<int>(pcm.size() * 2);
    std::string data(static_cast<std::size_t>(codec.DestinationSize(bytes)), '\0');
    data.resize(
        static_cast<std::size_t>(std::max(0, codec.Convert(pcm.data(), data.data(), bytes))));
    return WaveFile(format, data);
}

Pcm AcmDecodeWave(int type, const std::string& file) {
    WaveFormat format;
    CodecWaveFormat(type, format);
    const std::string data = WaveData(file, format);
    CAcmCodec codec;
    if (!codec.Open(type, false))
        return {};
    const int bytes = static_cast<int>(data.size());
    Pcm pcm(static_cast<std::size_t>(codec.DestinationSize(bytes)) / 2);
    pcm.resize(
        static_cast<std::size_t>(std::max(0, codec.Convert(data.data(), pcm.data(), bytes))) / 2);
    return pcm;
}

// G.729 payloads for other tools: 10 bytes per frame (encoded with VAD off: all speech).
std::string G729Payloads(const std::string& frames) {
    std::string out;
    for (std::size_t at = 0; at + 12 <= frames.size(); at += 12)
        out += frames.substr(at, 10);
    return out;
}

const std::string kIlbcHeader = "#!iLBC30\n";

// --- the cases ---------------------------------------------------------------------------------

struct InteropCase {
    const char* name;
    std::function<std::string(const Pcm&)> encode; // our encoder, to the file ffmpeg reads
    const char* ffmpegInput;                       // ffmpeg's options to read that file
    const char* ffmpegEncoder;                     // ffmpeg's options to write one (or null)
    std::function<Pcm(const std::string&)> decode; // our decoder, of ffmpeg's file
    double tolerance = kTolerance;
};

const InteropCase kCases[] = {
    {"G.711 A-law", [](const Pcm& p) { return VoiceEncode(1, p); }, "-f alaw -ar 8000 -ac 1",
     "-c:a pcm_alaw -f alaw", [](const std::string& f) { return VoiceDecode(1, f); }},
    {"G.711 mu-law", [](const Pcm& p) { return VoiceEncode(2, p); }, "-f mulaw -ar 8000 -ac 1",
     "-c:a pcm_mulaw -f mulaw", [](const std::string& f) { return VoiceDecode(2, f); }},
    {"G.721 (G.726-32)", [](const Pcm& p) { return VoiceEncode(3, p); },
     "-f g726 -code_size 4 -sample_rate 8000", "-c:a g726 -b:a 32k -f g726",
     [](const std::string& f) { return VoiceDecode(3, f); }, kG726Tolerance},
    {"GSM 6.10", [](const Pcm& p) { return VoiceEncode(4, p); }, "-f gsm", "-c:a libgsm -f gsm",
     [](const std::string& f) { return VoiceDecode(4, f); }},
    {"G.729 A/B", [](const Pcm& p) { return G729Payloads(VoiceEncode(5, p)); }, "-f g729", nullptr,
     nullptr},
    {"G.723.1", [](const Pcm& p) { return VoiceEncode(6, p); }, "-f g723_1",
     "-c:a g723_1 -b:a 6300 -f g723_1", [](const std::string& f) { return VoiceDecode(6, f); }},
    {"iLBC 30 ms", [](const Pcm& p) { return kIlbcHeader + VoiceEncode(7, p); }, "-f ilbc", nullptr,
     nullptr},
    {"ACM A-law", [](const Pcm& p) { return AcmEncodeWave(1, p); }, "-f wav",
     "-c:a pcm_alaw -f wav", [](const std::string& f) { return AcmDecodeWave(1, f); }},
    {"ACM mu-law", [](const Pcm& p) { return AcmEncodeWave(2, p); }, "-f wav",
     "-c:a pcm_mulaw -f wav", [](const std::string& f) { return AcmDecodeWave(2, f); }},
    {"ACM Microsoft ADPCM", [](const Pcm& p) { return AcmEncodeWave(3, p); }, "-f wav",
     "-c:a adpcm_ms -block_size 256 -f wav",
     [](const std::string& f) { return AcmDecodeWave(3, f); }},
    {"ACM GSM 6.10", [](const Pcm& p) { return AcmEncodeWave(4, p); }, "-f wav",
     "-c:a libgsm_ms -f wav", [](const std::string& f) { return AcmDecodeWave(4, f); }},
    {"ACM G.723.1", [](const Pcm& p) { return AcmEncodeWave(6, p); }, "-f wav",
     "-c:a g723_1 -b:a 6300 -f wav", [](const std::string& f) { return AcmDecodeWave(6, f); }},
};

void PrintTo(const InteropCase& c, std::ostream* out) {
    *out << c.name;
}

class CodecInterop : public ::testing::TestWithParam<InteropCase> {
protected:
    ScratchDir m_dir;

    Pcm FfmpegDecode(const std::string& file, const char* input) {
        const std::string out = m_dir / "ffmpeg-decoded.pcm";
        std::string error, bytes;
        EXPECT_TRUE(
            Shell(kFfmpeg + std::string(input) + " -i " + Quote(file) + " " + kRawPcm + Quote(out),
                  &error))
            << error;
        ReadWholeFile(out, bytes);
        return PcmSamples(bytes);
    }

    std::string FfmpegEncode(const Pcm& pcm, const char* encoder) {
        const std::string in = m_dir / "ffmpeg-source.pcm";
        const std::string out = m_dir / "ffmpeg-encoded";
        WriteWholeFile(in, PcmBytes(pcm));
        std::string error, bytes;
        EXPECT_TRUE(Shell(kFfmpeg + std::string(kRawPcm) + " -i " + Quote(in) + " " + encoder +
                              " " + Quote(out),
                          &error))
            << error;
        ReadWholeFile(out, bytes);
        return bytes;
    }
};

TEST_P(CodecInterop, QualityCloseToTheReferenceRoundTrip) {
    const InteropCase& c = GetParam();
    std::string error;
    const Pcm& speech = Speech(m_dir.Path().string(), error);
    ASSERT_FALSE(speech.empty()) << error;

    const std::string ours = m_dir / "ours.enc";
    ASSERT_TRUE(WriteWholeFile(ours, c.encode(speech)));
    const double oursToFfmpeg = BestAlignedSnr(speech, FfmpegDecode(ours, c.ffmpegInput), kMaxLag);

    double reference = 0, ffmpegToOurs = 0;
    if (c.ffmpegEncoder) {
        const std::string encoded = FfmpegEncode(speech, c.ffmpegEncoder);
        const std::string theirs = m_dir / "theirs.enc";
        WriteWholeFile(theirs, encoded);
        reference = BestAlignedSnr(speech, FfmpegDecode(theirs, c.ffmpegInput), kMaxLag);
        ffmpegToOurs = BestAlignedSnr(speech, c.decode(encoded), kMaxLag);
    } else {
        // No ffmpeg encoder: our own round trip is the reference.
        const int type = std::string(c.name).find("G.729") != std::string::npos ? 5 : 7;
        reference = BestAlignedSnr(speech, VoiceDecode(type, VoiceEncode(type, speech)), kMaxLag);
    }
    // The figures as a row of the README's codec table.
    char crossing[16] = "-";
    if (c.ffmpegEncoder)
        std::snprintf(crossing, sizeof crossing, "%.1f", ffmpegToOurs);
    std::printf("| %s | %.1f | %s | %.1f |\n", c.name, oursToFfmpeg, crossing, reference);
    RecordProperty("ours_to_ffmpeg_db", std::to_string(oursToFfmpeg));
    RecordProperty("reference_db", std::to_string(reference));
    // A working codec gives a clearly positive SNR on speech; noise gives about 0 dB or less.
    EXPECT_GT(reference, 2.0);
    EXPECT_GT(oursToFfmpeg, reference - c.tolerance);
    if (c.ffmpegEncoder) {
        EXPECT_GT(ffmpegToOurs, reference - c.tolerance);
    }
}

std::string CaseName(const ::testing::TestParamInfo<InteropCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Codecs, CodecInterop, ::testing::ValuesIn(kCases), CaseName);

} // namespace
