// "convert audio-encode" and "convert audio-decode": raw 8 kHz 16-bit mono PCM files to the
// frames of the codec of the audio settings and back, as "Audio encode file ..." and "Audio
// decode file ..." of the Convert Files dialog do. --codec N and --acm/--no-acm (and --vad,
// --high-rate) choose the codec for the run.
#include "audio/AudioFileConvert.h"
#include "cli/Command.h"
#include "cli/CommonOptions.h"

namespace {

constexpr unsigned kAudioUses = kUsesCodec | kUsesAudioFlags;

int RunAudioConvert(CliContext& cli, bool encode) {
    const AudioCodecOptions options = ReadAudioCodecOptions(cli.profile);
    const bool done = encode ? ChooseAndEncodeAudioFile(cli.prompt, cli.profile, options)
                             : ChooseAndDecodeAudioFile(cli.prompt, cli.profile, options);
    if (!done)
        return kExitFailed;
    cli.PrintJson({{"source", JsonString(cli.files[0])},
                   {"destination", JsonString(cli.files[1])},
                   {"codec", std::to_string(options.codecType)},
                   {"acm", options.noAcm ? "false" : "true"}});
    return kExitDone;
}

} // namespace

static CommandRegistration audioEncode({
    .name = "convert audio-encode",
    .usage = "SRC.pcm DST",
    .summary = "Raw 8 kHz 16-bit mono PCM to the frames of the chosen codec",
    .files = 2,
    .options = {},
    .uses = kAudioUses,
    .run = [](CliContext& cli) { return RunAudioConvert(cli, true); },
});

static CommandRegistration audioDecode({
    .name = "convert audio-decode",
    .usage = "SRC DST.pcm",
    .summary = "Frames of the chosen codec to raw 8 kHz 16-bit mono PCM",
    .files = 2,
    .options = {},
    .uses = kAudioUses,
    .run = [](CliContext& cli) { return RunAudioConvert(cli, false); },
});
