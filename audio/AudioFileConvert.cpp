/*
 * Converts whole files between PCM and coded voice, a piece at a time, with CAudioFile doing the
 * coding on the coded side. The choosing functions ask for a source and a destination and pass
 * them to the matching conversion. Both conversions open the source before the destination, set
 * the codec before the first piece, and complete the destination only by a commit at the end,
 * which CAudioFile's Close makes when encoding. Failures are reported through the prompt and end
 * in false.
 */
#include "audio/AudioFileConvert.h"
#include "platform/FileFilters.h"

#include "audio/AudioFile.h"
#include "platform/DestinationCheck.h"
#include "platform/ProfileValues.h"
#include "platform/RememberedFile.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The sections of the two conversions, each with its source and destination.
constexpr RememberedFile kEncodeSource = {true,           "AudioEncode",   "SrcName",
                                          "udpaudio.pcm", kPcmFilesFilter, "*.pcm"};
constexpr RememberedFile kEncodeDestination = {false,          "AudioEncode",    "DstName",
                                               "udpaudio.dat", kDataFilesFilter, "*.dat"};
// Mirrors the encoding pair, so the default source here is encoding's default destination; the
// separate section keeps the names of the two conversions apart.
constexpr RememberedFile kDecodeSource = {true,           "AudioDecode",    "SrcName",
                                          "udpaudio.dat", kDataFilesFilter, "*.dat"};
constexpr RememberedFile kDecodeDestination = {false,          "AudioDecode",   "DstName",
                                               "udpaudio.pcm", kPcmFilesFilter, "*.pcm"};

// PCM bytes converted at a time: files of any size take this much memory, and a little more.
constexpr std::size_t kPieceBytes = 1 << 20;
// Decoding goes in larger pieces: a long run of frames decodes on several threads, each of
// which starts a few frames early, and these few weigh less in a longer run.
constexpr std::size_t kDecodePieceBytes = 4 << 20;

// The message names the file; a failed write says why (a full disk), and a codec failure
// through the compression service points to the codec library.
bool Fail(IPrompt& prompt, const char* message, const std::string& file, std::string detail = {}) {
    prompt.MessageBoxAbout({.file = file, .detail = std::move(detail)}, message, MB_OK);
    return false;
}

// An error of 0 gives no text, so the message then stands without a reason.
std::string WriteErrorText(int error) {
    return error ? std::strerror(error) : std::string();
}

std::string CodecDetail(const AudioCodecOptions& options) {
    return options.noAcm ? std::string()
                         : "through the audio compression service; --no-acm uses the codec library";
}

} // namespace

AudioCodecOptions ReadAudioCodecOptions(const IProfile& profile) {
    AudioCodecOptions options;
    options.codecType = GetCheckedProfileInt(profile, kCodecTypeKey);
    options.noAcm = GetProfileFlag(profile, kNoAcmKey);
    options.vad = GetProfileFlag(profile, kUseVadKey);
    options.highRate = GetProfileFlag(profile, kUseHighRateKey);
    return options;
}

bool EncodeAudioFile(const std::string& destination, const std::string& source,
                     const AudioCodecOptions& options, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    // Closes the source on every return. It is opened before Create, so a source that cannot be
    // opened leaves the destination alone.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pcm(OpenForReading(source), std::fclose);
    if (!pcm)
        return Fail(prompt, "Can not open source file", source);
    CAudioFile file;
    if (!file.Create(destination))
        return Fail(prompt, "Can not create dest file", destination);
    // Without this the file would be coded as type 0, the default of CAudioFile.
    file.SetCodec(options.codecType, !options.noAcm, options.vad, options.highRate);
    std::vector<std::int16_t> samples(kPieceBytes / 2);
    for (;;) {
        const std::size_t got = std::fread(samples.data(), 1, kPieceBytes, pcm.get());
        if (std::ferror(pcm.get())) {
            file.Close();
            return Fail(prompt, "Can not open source file", source);
        }
        if (got == 0)
            break;
        // A piece need not end on a codec block. With GSM blocks of 320 samples (640 bytes),
        // 1048576 bytes make 1638 blocks, and the last 256 bytes wait in CAudioFile for the next
        // piece.
        if (!file.Write(samples.data(), static_cast<int>(got))) {
            // The failed Write has marked the file as failed, so Close discards it. WriteError
            // keeps its value past Close; 0 means that the conversion failed, not the disk.
            file.Close();
            if (file.WriteError())
                return Fail(prompt, "Can not create dest file", destination,
                            WriteErrorText(file.WriteError()));
            return Fail(prompt, kAudioConvertFailed, source, CodecDetail(options));
        }
    }
    // Close still codes the samples left over and then commits, so a full disk may show only here.
    if (!file.Close())
        return Fail(prompt, "Can not create dest file", destination,
                    WriteErrorText(file.WriteError()));
    return true;
}

bool DecodeAudioFile(const std::string& destination, const std::string& source,
                     const AudioCodecOptions& options, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    CAudioFile file;
    if (!file.OpenRead(source))
        return Fail(prompt, "Can not open source file", source);
    file.SetCodec(options.codecType, !options.noAcm, options.vad, options.highRate);
    AtomicFileWriter writer;
    if (!writer.Open(destination))
        return Fail(prompt, "Can not create dest file", destination);
    std::vector<std::int16_t> pcm(kDecodePieceBytes / 2);
    for (;;) {
        // Read fills the buffer with whole blocks only: GSM blocks of 640 PCM bytes fit 6553 times
        // into 4194304, which leaves 384 bytes unused.
        const int n = file.Read(pcm.data(), static_cast<int>(kDecodePieceBytes));
        if (n < 0) // the writer leaves no file behind
            return Fail(prompt, kAudioConvertFailed, source, CodecDetail(options));
        // Also reached when only a partial frame is left, which is dropped.
        if (n == 0)
            break;
        // Cleared so that a failure that sets no errno does not report the reason of an earlier
        // call.
        errno = 0;
        if (!writer.Write(pcm.data(), static_cast<std::size_t>(n)))
            return Fail(prompt, "Can not create dest file", destination, WriteErrorText(errno));
    }
    errno = 0;
    if (!writer.Commit())
        return Fail(prompt, "Can not create dest file", destination, WriteErrorText(errno));
    return true;
}

bool ChooseAndEncodeAudioFile(IPrompt& prompt, IProfile& profile,
                              const AudioCodecOptions& options) {
    // A cancelled choice ends the command with false and no message from here; the destination is
    // asked for only once there is a source.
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
