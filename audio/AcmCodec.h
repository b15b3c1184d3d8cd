// The audio compression service of the codec layer: converts between 8000 Hz 16-bit mono PCM
// and the compressed wave format of a codec type (WaveFormat.h), over libavcodec.
//
// Codec type 0 copies; 1 and 2 are G.711; 3 travels as Microsoft ADPCM (256-byte blocks of
// 500 samples), 4 as GSM 6.10 in its 65-byte blocks of 320 samples, 6 as G.723.1 in 24-byte
// blocks. Type 5's format has no driver, so its open fails as a missing driver does; type 7
// has no format at all. Failures are traced, never shown.
#pragma once

#include "audio/WaveFormat.h"

#include <memory>

class CAcmCodec {
public:
    CAcmCodec();
    ~CAcmCodec();
    CAcmCodec(const CAcmCodec&) = delete;
    CAcmCodec& operator=(const CAcmCodec&) = delete;

    // encode: PCM to the codec format; otherwise the codec format to PCM.
    bool Open(int codecType, bool encode);
    // The destination bytes a conversion of sourceBytes gives (whole blocks only), or -1
    // when no stream is open.
    int DestinationSize(int sourceBytes) const;
    // The source bytes of one block, which Convert takes whole (1 for the pass-through), or
    // 0 when no stream is open.
    int SourceBlockBytes() const;
    // Converts the whole blocks of source into destination, which must hold
    // DestinationSize(sourceBytes) bytes; returns the bytes written, or -1 on failure.
    int Convert(const void* source, void* destination, int sourceBytes);
    void Close();

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    std::unique_ptr<WaveFormat> m_codecFormat;
    WaveFormat m_pcmFormat;
    int m_destinationLength = 0;
    int m_sourceLength = 0;
    bool m_passThrough = false;
    int m_sampleRate = 8000;
    int m_channels = 1;
};
