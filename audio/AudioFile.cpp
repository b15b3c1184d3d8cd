#include "audio/AudioFile.h"

#include "audio/AcmCodec.h"
#include "audio/CodecTypes.h"
#include "audio/UdpAudioPackets.h"
#include "audio/VoiceCodecs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Upper bound of PCM bytes per encoded byte, by codec type.
constexpr std::int64_t kDecodedPerByte[8] = {1, 2, 2, 4, 10, 15, 25, 15};

bool ValidType(int codecType) {
    return codecType >= 0 && codecType < 8;
}

} // namespace

CAudioFile::CAudioFile() = default;

CAudioFile::~CAudioFile() {
    Close();
}

bool CAudioFile::OpenRead(const std::string& path) {
    Close();
    m_source = OpenForReading(path);
    if (!m_source)
        return false;
    std::fseek(m_source, 0, SEEK_END);
    m_length = std::max<std::int64_t>(std::ftell(m_source), 0);
    std::rewind(m_source);
    m_open = true;
    return true;
}

bool CAudioFile::Create(const std::string& path) {
    Close();
    m_writeError = 0;
    m_open = m_writer.Open(path);
    m_failed = !m_open;
    return m_open;
}

std::int64_t CAudioFile::SetCodec(int codecType, bool usePlatform, bool vad, bool highRate) {
    m_codecType = ValidType(codecType) ? codecType : 0;
    m_usePlatform = usePlatform;
    m_platformCodec.reset();
    if (!usePlatform)
        SetUpVoiceCodec(m_codecType, vad ? 1 : 0, highRate ? 1 : 0);
    return m_length * kDecodedPerByte[m_codecType];
}

// The vx_voice back end codes whole frames when decoding and whole pairs of frames when
// encoding; the compression service codes its blocks. Types 0 to 3 have no frames: G.721
// puts two samples into each byte, the others code sample by sample.
int CAudioFile::SourceUnit(bool encode) const {
    if (m_usePlatform)
        return m_platformCodec->SourceBlockBytes();
    const CodecInfo& codec = kCodecs[static_cast<std::size_t>(m_codecType)];
    if (!encode && m_codecType == kCodecPassThrough)
        return 2; // whole samples, whose bytes are swapped
    if (!encode)
        return m_codecType < kCodecGsm ? 1 : codec.frameBytes;
    if (m_codecType == kCodecG721)
        return 4;
    return m_codecType < kCodecGsm ? 2 : 2 * codec.frameSamples * 2;
}

int CAudioFile::DecodedPerUnit() const {
    if (m_usePlatform)
        return m_platformCodec->DestinationSize(SourceUnit(false));
    constexpr int kPerUnit[4] = {2, 2, 2, 4};
    if (m_codecType < kCodecGsm)
        return kPerUnit[m_codecType];
    return kCodecs[static_cast<std::size_t>(m_codecType)].frameSamples * 2;
}

bool CAudioFile::OpenPlatformCodec(bool encode) {
    if (m_platformCodec)
        return true;
    auto codec = std::make_unique<CAcmCodec>();
    if (!codec->Open(m_codecType, encode))
        return false;
    m_platformCodec = std::move(codec);
    return true;
}

int CAudioFile::Read(std::int16_t* pcm, int capacity) {
    if (!m_source || (m_usePlatform && !OpenPlatformCodec(false)))
        return -1;
    const int unit = SourceUnit(false);
    const int perUnit = DecodedPerUnit();
    if (unit <= 0 || perUnit <= 0 || capacity < perUnit)
        return -1;
    m_piece.resize(static_cast<std::size_t>(capacity / perUnit) * static_cast<std::size_t>(unit));
    std::size_t got = std::fread(m_piece.data(), 1, m_piece.size(), m_source);
    if (std::ferror(m_source))
        return -1;
    // Only the end of the file holds a partial frame, which is not decoded; a pass-through
    // file's odd last byte is copied as it is.
    if (m_codecType != kCodecPassThrough || m_usePlatform || !std::feof(m_source))
        got -= got % static_cast<std::size_t>(unit);
    if (got == 0)
        return 0;
    const int bytes = static_cast<int>(got);
    if (m_usePlatform)
        return m_platformCodec->Convert(m_piece.data(), pcm, bytes);
    const int decoded = DecodeVoice(m_codecType, m_piece.data(), pcm, bytes);
    // Pass-through files hold the phone's samples, high byte first, as the audio test sends
    // and saves them.
    if (m_codecType == kCodecPassThrough && decoded > 0) {
        auto* out = reinterpret_cast<std::uint8_t*>(pcm);
        SwapSampleBytes(out, out, decoded);
    }
    return decoded;
}

int CAudioFile::Encode(const std::int16_t* pcm, int bytes, std::uint8_t* encoded) {
    if (!m_usePlatform) {
        // Frames only in whole pairs.
        const CodecInfo& codec = kCodecs[static_cast<std::size_t>(m_codecType)];
        int samples = bytes / 2;
        if (m_codecType >= kCodecGsm)
            samples -= samples % (2 * codec.frameSamples);
        const int n = EncodeVoice(m_codecType, pcm, encoded, samples);
        if (m_codecType == kCodecPassThrough && n > 0)
            SwapSampleBytes(encoded, encoded, n);
        return n;
    }
    return OpenPlatformCodec(true) ? m_platformCodec->Convert(pcm, encoded, bytes) : -1;
}

bool CAudioFile::EncodeAndWrite(const std::uint8_t* pcm, std::size_t bytes) {
    // Aligned for the coders; an odd last byte sits in a zero-padded sample, since the
    // pass-through of the compression service copies all the bytes.
    m_samples.assign((bytes + 1) / 2, 0);
    std::memcpy(m_samples.data(), pcm, bytes);
    // Every encoding is at most as long as its PCM.
    m_encoded.resize(bytes);
    const int n = Encode(m_samples.data(), static_cast<int>(bytes), m_encoded.data());
    if (n < 0) {
        m_failed = true;
        return false;
    }
    errno = 0;
    if (!m_writer.Write(m_encoded.data(), static_cast<std::size_t>(n))) {
        m_writeError = errno ? errno : EIO;
        m_failed = true;
        return false;
    }
    return true;
}

bool CAudioFile::Write(const std::int16_t* pcm, int bytes) {
    if (m_failed || !m_writer.IsOpen() || (m_usePlatform && !OpenPlatformCodec(true))) {
        m_failed = true;
        return false;
    }
    const auto* in = reinterpret_cast<const std::uint8_t*>(pcm);
    m_pending.insert(m_pending.end(), in, in + std::max(bytes, 0));
    const auto unit = static_cast<std::size_t>(SourceUnit(true));
    const std::size_t whole = m_pending.size() - m_pending.size() % unit;
    if (whole == 0)
        return true;
    const bool written = EncodeAndWrite(m_pending.data(), whole);
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(whole));
    return written;
}

bool CAudioFile::Close() {
    if (!m_open)
        return true;
    m_open = false;
    bool completed = true;
    if (m_writer.IsOpen()) {
        // The rest codes as the end of a whole file would: G.721 pairs an odd last sample
        // with a silent one, the frame codecs leave samples short of a pair of frames.
        if (!m_failed && !m_pending.empty())
            EncodeAndWrite(m_pending.data(), m_pending.size());
        errno = 0;
        completed = !m_failed && m_writer.Commit();
        if (!completed && !m_failed)
            m_writeError = errno ? errno : EIO;
        if (!completed)
            m_writer.Discard();
    }
    if (m_source)
        std::fclose(m_source);
    m_source = nullptr;
    m_length = 0;
    for (auto* buffer : {&m_pending, &m_piece, &m_encoded}) {
        buffer->clear();
        buffer->shrink_to_fit();
    }
    m_samples.clear();
    m_samples.shrink_to_fit();
    m_platformCodec.reset();
    if (!m_usePlatform && m_codecType == kCodecGsm)
        DestroyGsmCodecs();
    m_failed = false;
    return completed;
}
