#include "audio/AudioFile.h"

#include "audio/AcmCodec.h"
#include "audio/CodecTypes.h"
#include "audio/VoiceCodecs.h"

#include <algorithm>
#include <vector>

namespace {

// Upper bound of PCM bytes per encoded byte, by codec type.
constexpr int kDecodedPerByte[8] = {1, 2, 2, 4, 10, 15, 25, 15};

// Samples (when encoding) or bytes (when decoding) cut to what the vx_voice back end of the
// file conversion codes: frames in whole pairs when encoding, whole frames when decoding.
int WholeFrames(int codecType, int count, bool encode) {
    const CodecInfo& codec = kCodecs[static_cast<std::size_t>(codecType)];
    if (codecType < kCodecGsm)
        return count;
    const int unit = encode ? 2 * codec.frameSamples : codec.frameBytes;
    return count - count % unit;
}

bool ValidType(int codecType) {
    return codecType >= 0 && codecType < 8;
}

} // namespace

bool CAudioFile::OpenRead(const std::string& path) {
    Close();
    m_open = ReadWholeFile(path, m_data);
    return m_open;
}

bool CAudioFile::Create(const std::string& path) {
    Close();
    m_open = m_writer.Open(path);
    m_failed = !m_open;
    return m_open;
}

int CAudioFile::SetCodec(int codecType, bool usePlatform, bool vad, bool highRate) {
    m_codecType = ValidType(codecType) ? codecType : 0;
    m_usePlatform = usePlatform;
    if (!usePlatform)
        SetUpVoiceCodec(m_codecType, vad ? 1 : 0, highRate ? 1 : 0);
    return static_cast<int>(m_data.size()) * kDecodedPerByte[m_codecType];
}

int CAudioFile::Read(std::int16_t* pcm, int capacity) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(m_data.data());
    const int length = static_cast<int>(m_data.size());
    if (m_usePlatform) {
        CAcmCodec codec;
        if (!codec.Open(m_codecType, false))
            return -1;
        const int size = codec.DestinationSize(length);
        if (size < 0 || size > capacity)
            return -1;
        const int n = codec.Convert(data, pcm, length);
        codec.Close();
        return n;
    }
    const int bytes = WholeFrames(m_codecType, length, false);
    const CodecInfo& codec = kCodecs[static_cast<std::size_t>(m_codecType)];
    const long needed = m_codecType == kCodecPassThrough
                            ? bytes
                            : static_cast<long>(bytes) / codec.frameBytes * codec.frameSamples * 2;
    if (needed > capacity)
        return -1;
    return DecodeVoice(m_codecType, data, pcm, bytes);
}

int CAudioFile::Encode(const std::int16_t* pcm, int bytes, std::uint8_t* encoded) const {
    if (!m_usePlatform)
        return EncodeVoice(m_codecType, pcm, encoded, WholeFrames(m_codecType, bytes / 2, true));
    CAcmCodec codec;
    if (!codec.Open(m_codecType, true))
        return -1;
    const int n = codec.Convert(pcm, encoded, bytes);
    codec.Close();
    return n;
}

bool CAudioFile::Write(const std::int16_t* pcm, int bytes) {
    // Every encoding is at most as long as its PCM.
    std::vector<std::uint8_t> encoded(static_cast<std::size_t>(std::max(bytes, 0)));
    const int n = Encode(pcm, bytes, encoded.data());
    if (n < 0 || !m_writer.Write(encoded.data(), static_cast<std::size_t>(n))) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CAudioFile::Close() {
    if (!m_open)
        return true;
    m_open = false;
    m_data.clear();
    if (!m_usePlatform && m_codecType == kCodecGsm)
        DestroyGsmCodecs();
    if (!m_writer.IsOpen())
        return true;
    if (m_failed) {
        m_writer.Discard();
        return false;
    }
    return m_writer.Commit();
}
