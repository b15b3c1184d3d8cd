// A wave format record as RIFF "fmt " chunks hold it: the fixed fields, then the extra
// (codec-specific) bytes. Multi-byte values are little-endian in the chunk.
#pragma once

#include <cstdint>
#include <vector>

struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::uint8_t> extra;

    // The chunk's body: 18 bytes of fields (the last one the extra size), then the extra bytes.
    std::vector<std::uint8_t> ChunkBytes() const;
};

inline constexpr std::uint16_t kWaveFormatPcm = 1;
inline constexpr std::uint16_t kWaveFormatMsAdpcm = 2;
inline constexpr std::uint16_t kWaveFormatAlaw = 6;
inline constexpr std::uint16_t kWaveFormatMulaw = 7;
inline constexpr std::uint16_t kWaveFormatGsm610 = 0x31;
inline constexpr std::uint16_t kWaveFormatMsG7231 = 0x42;
inline constexpr std::uint16_t kWaveFormatUnknown = 0xFFFF;

// 8000 Hz, 16-bit, mono PCM.
WaveFormat PcmWaveFormat();
// The compressed format the audio compression service converts a codec type to; false for
// a type without one (7, and anything out of range).
bool CodecWaveFormat(int codecType, WaveFormat& format);
