/*
 * Supplies mono 8000 Hz format records, plain or compressed, and serialises them into chunk
 * bodies. ChunkBytes and the ADPCM table use the same append helpers, so fields and coefficients
 * come out little-endian whatever the host's byte order. The order of the Put calls is the byte
 * layout.
 */
#include "audio/WaveFormat.h"

namespace {

void Put16(std::vector<std::uint8_t>& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

WaveFormat Compressed(std::uint16_t tag, std::uint32_t bytesPerSec, std::uint16_t blockAlign,
                      std::uint16_t bits, std::vector<std::uint8_t> extra = {}) {
    return {tag, 1, 8000, bytesPerSec, blockAlign, bits, std::move(extra)};
}

// Microsoft ADPCM: 500 samples per block, then the 7 standard coefficient pairs.
std::vector<std::uint8_t> MsAdpcmExtra() {
    constexpr int kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                         {240, 0}, {460, -208}, {392, -232}};
    std::vector<std::uint8_t> extra;
    Put16(extra, 500);
    Put16(extra, 7);
    for (const auto& pair : kCoefficients) {
        // The cast wraps a negative coefficient to two's complement: -256 becomes 0xFF00 and is
        // stored as 00 FF.
        Put16(extra, static_cast<std::uint16_t>(pair[0]));
        Put16(extra, static_cast<std::uint16_t>(pair[1]));
    }
    return extra;
}

} // namespace

std::vector<std::uint8_t> WaveFormat::ChunkBytes() const {
    std::vector<std::uint8_t> bytes;
    Put16(bytes, formatTag);
    Put16(bytes, channels);
    Put32(bytes, samplesPerSec);
    Put32(bytes, avgBytesPerSec);
    Put16(bytes, blockAlign);
    Put16(bytes, bitsPerSample);
    // Written even when there are no extra bytes, so a PCM body is 18 bytes; the ADPCM one is 18 +
    // 32 = 50.
    Put16(bytes, static_cast<unsigned>(extra.size()));
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    return bytes;
}

WaveFormat PcmWaveFormat() {
    return {kWaveFormatPcm, 1, 8000, 16000, 2, 16, {}};
}

bool CodecWaveFormat(int codecType, WaveFormat& format) {
    switch (codecType) {
    case 1:
        format = Compressed(kWaveFormatAlaw, 8000, 1, 8);
        return true;
    case 2:
        format = Compressed(kWaveFormatMulaw, 8000, 1, 8);
        return true;
    case 3:
        // A 256-byte block holds 500 samples, so 8000 / 500 * 256 gives 4096 bytes per second.
        format = Compressed(kWaveFormatMsAdpcm, 4096, 256, 4, MsAdpcmExtra());
        return true;
    case 4:
        // The extra bytes are the 320 samples of a block, low byte first; 8000 / 320 * 65 gives
        // 1625 bytes per second.
        format = Compressed(kWaveFormatGsm610, 1625, 65, 0, {320 & 0xFF, 320 >> 8});
        return true;
    case 5:
        format = Compressed(kWaveFormatUnknown, 1100, 11, 0);
        return true;
    case 6: // the 10 codec-specific bytes stay zero
        format = Compressed(kWaveFormatMsG7231, 800, 24, 0, std::vector<std::uint8_t>(10));
        return true;
    default:
        return false;
    }
}
