// The voice codecs of the audio test and of the audio file conversion, by codec type, in the
// order of the main window's codec list.
#pragma once

#include <array>

enum CodecType : int {
    kCodecPassThrough = 0,
    kCodecAlaw = 1,
    kCodecUlaw = 2,
    kCodecG721 = 3,
    kCodecGsm = 4,
    kCodecG729 = 5,
    kCodecG7231 = 6,
    kCodecIlbc = 7,
};

struct CodecInfo {
    const char* listText;
    int frameSamples; // PCM samples of one frame (G.721: two samples make one byte)
    int frameBytes;   // encoded bytes of one frame (0: no coding)
};

inline constexpr std::array<CodecInfo, 8> kCodecs = {{
    {"8k pass through", 0, 0},
    {"ITU-T G.711 A Law", 1, 1},
    {"ITU-T G.711 MU Law", 1, 1},
    {"ITU-T G.721 ADPCM", 2, 1},
    {"GSM 6.10", 160, 33},
    {"ITU-T G.729 with Annex A&B", 80, 12},
    {"ITU-T G.723.1", 240, 24},
    {"ILBC 30ms", 240, 50},
}};

// The SDRAM save length the main window sets when G.729 or G.723.1 is chosen; the other
// codecs keep length.
inline constexpr int kG729SaveLength = 519092;
inline constexpr int kG7231SaveLength = 558816;
inline constexpr int SaveLengthOfCodec(int codec, int length) {
    return codec == kCodecG7231 ? kG7231SaveLength : codec == kCodecG729 ? kG729SaveLength : length;
}
