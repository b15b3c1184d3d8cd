#include "audio/AudioFileConvert.h"

#include "audio/AudioFile.h"
#include "platform/ProfileValues.h"
#include "platform/RememberedFile.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr const char* kPcmFilter =
    "PCM files (*.pcm)|*.pcm|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";

// The sections of the two conversions, each with its source and destination.
constexpr RememberedFile kEncodeSource = {true,           "AudioEncode", "SrcName",
                                          "udpaudio.pcm", kPcmFilter,    "*.pcm"};
constexpr RememberedFile kEncodeDestination = {false,          "AudioEncode",    "DstName",
                                               "udpaudio.dat", kDataFilesFilter, "*.dat"};
constexpr RememberedFile kDecodeSource = {true,           "AudioDecode",    "SrcName",
                                          "udpaudio.dat", kDataFilesFilter, "*.dat"};
constexpr RememberedFile kDecodeDestination = {false,          "AudioDecode", "DstName",
                                               "udpaudio.pcm", kPcmFilter,    "*.pcm"};

bool Fail(IPrompt& prompt, const char* message) {
    prompt.MessageBox(message, MB_OK);
    return false;
}

} // namespace

AudioCodecOptions ReadAudioCodecOptions(const IProfile& profile) {
    AudioCodecOptions options;
    options.codecType = GetCheckedProfileInt(profile, kCodecTypeKey);
    options.noAcm = profile.GetProfileInt("UdpAudio", "NoAcm", 1) != 0;
    options.vad = profile.GetProfileInt("UdpAudio", "UseVAD", 1) != 0;
    options.highRate = profile.GetProfileInt("UdpAudio", "UseHighRate", 1) != 0;
    return options;
}

bool EncodeAudioFile(const std::string& destination, const std::string& source,
                     const AudioCodecOptions& options, IPrompt& prompt) {
    BusyCursor busy(prompt);
    std::string pcm;
    if (!ReadWholeFile(source, pcm))
        return Fail(prompt, "Can not open source file");
    // Aligned for the coders; an odd last byte sits in a zero-padded sample, since the
    // pass-through of the compression service copies all the bytes.
    std::vector<std::int16_t> samples((pcm.size() + 1) / 2);
    std::copy_n(pcm.data(), pcm.size(), reinterpret_cast<char*>(samples.data()));
    CAudioFile file;
    if (!file.Create(destination))
        return Fail(prompt, "Can not create dest file");
    file.SetCodec(options.codecType, !options.noAcm, options.vad, options.highRate);
    if (!file.Write(samples.data(), static_cast<int>(pcm.size()))) {
        file.Close();
        return Fail(prompt, kAudioConvertFailed);
    }
    if (!file.Close())
        return Fail(prompt, "Can not create dest file");
    return true;
}

bool DecodeAudioFile(const std::string& destination, const std::string& source,
                     const AudioCodecOptions& options, IPrompt& prompt) {
    BusyCursor busy(prompt);
    CAudioFile file;
    if (!file.OpenRead(source))
        return Fail(prompt, "Can not open source file");
    const int bound =
        file.SetCodec(options.codecType, !options.noAcm, options.vad, options.highRate);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(bound) / 2 + 1);
    const int n = file.Read(pcm.data(), bound);
    file.Close();
    if (n < 0)
        return Fail(prompt, kAudioConvertFailed);
    AtomicFileWriter writer;
    if (!writer.Open(destination) || !writer.Write(pcm.data(), static_cast<std::size_t>(n)) ||
        !writer.Commit())
        return Fail(prompt, "Can not create dest file");
    return true;
}

bool ChooseAndEncodeAudioFile(IPrompt& prompt, IProfile& profile,
                              const AudioCodecOptions& options) {
    const auto source = ChooseRememberedFile(kEncodeSource, profile, prompt);
    if (!source)
        return false;
    const auto destination = ChooseRememberedFile(kEncodeDestination, profile, prompt);
    return destination && EncodeAudioFile(*destination, *source, options, prompt);
}

bool ChooseAndDecodeAudioFile(IPrompt& prompt, IProfile& profile,
                              const AudioCodecOptions& options) {
    const auto source = ChooseRememberedFile(kDecodeSource, profile, prompt);
    if (!source)
        return false;
    const auto destination = ChooseRememberedFile(kDecodeDestination, profile, prompt);
    return destination && DecodeAudioFile(*destination, *source, options, prompt);
}
