// "Audio encode file ..." and "Audio decode file ...": whole raw PCM files (8000 Hz, 16-bit,
// mono) to the frames of a codec and back, the same frames the UDP audio test exchanges.
#pragma once

#include "platform/Profile.h"
#include "platform/Prompt.h"

#include <string>

// The codec choice of the main window's audio settings.
struct AudioCodecOptions {
    int codecType = 0;
    bool noAcm = true;
    bool vad = true;
    bool highRate = true;
};

// "Audio"/"CodecType" (default 0), "UdpAudio"/"NoAcm", "UseVAD", "UseHighRate" (default 1).
AudioCodecOptions ReadAudioCodecOptions(const IProfile& profile);

// Encodes the whole frames of the source's samples (with the vx_voice back end only whole
// pairs of frames) into destination. Failures are shown ("Can not open source file",
// "Can not create dest file", or the codec's failure) and leave an old destination as it
// was. True when the destination was written.
bool EncodeAudioFile(const std::string& destination, const std::string& source,
                     const AudioCodecOptions& options, IPrompt& prompt);
// Decodes the whole frames of the source into PCM samples in destination; failures as above.
bool DecodeAudioFile(const std::string& destination, const std::string& source,
                     const AudioCodecOptions& options, IPrompt& prompt);

// The buttons: the source and destination choices, remembered as "SrcName" and "DstName"
// under "AudioEncode" and "AudioDecode", then the conversion under the busy cursor.
bool ChooseAndEncodeAudioFile(IPrompt& prompt, IProfile& profile, const AudioCodecOptions& options);
bool ChooseAndDecodeAudioFile(IPrompt& prompt, IProfile& profile, const AudioCodecOptions& options);

inline constexpr const char* kAudioConvertFailed = "The audio codec could not convert the file";
