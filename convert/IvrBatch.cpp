/*
 * Takes each prompt name through the encoder and then the header writer, with the one encode.tmp
 * reused from prompt to prompt. The options are the caller's own object and are switched before
 * the loop, so the change outlasts the call even when prompts fail. Every failed step clears one
 * flag, which becomes the result.
 */
#include "convert/IvrBatch.h"

#include "convert/HeaderConverters.h"
#include "platform/NativePath.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <array>
#include <vector>

namespace {

// With the size spelled out, a 25th name would not compile, but a name too few would leave an
// empty one at the end, and the batch would then look for a file called ".pcm".
constexpr std::array<std::string_view, 24> kPromptNames = {
    "0",  "1",      "2",       "3",       "4",       "5",      "6",   "7",
    "8",  "9",      "10",      "hundred", "local",   "blank",  "dot", "number",
    "ip", "signal", "gateway", "mask",    "service", "subnet", "one", "two"};

constexpr int kG7231 = 6;

} // namespace

// The span points into the constant table, which lives as long as the program, so a caller may
// keep it.
std::span<const std::string_view> IvrPromptNames() {
    return kPromptNames;
}

void UseIvrCodec(AudioCodecOptions& options) {
    options.codecType = kG7231;
    options.noAcm = true;
    options.highRate = true;
    options.vad = false;
}

bool BatchIvr(const std::string& buildFolder, AudioCodecOptions& options, IPrompt& prompt) {
    UseIvrCodec(options);
    BusyCursor busy(prompt);
    const std::string encoded = buildFolder + "encode.tmp";
    std::vector<std::string> missing;
    bool allWritten = true;
    for (std::string_view name : kPromptNames) {
        const std::string source =
            buildFolder + NativePath("data\\ivr\\pt_m\\") + std::string(name) + ".pcm";
        const std::string header =
            buildFolder + NativePath("inc\\ivr\\pt\\") + std::string(name) + ".h";
        if (!FileExists(source)) {
            missing.push_back(source);
            allWritten = false;
            continue;
        }
        // A prompt that did not encode leaves the last one's frames in encode.tmp: no header
        // from those.
        if (!EncodeAudioFile(encoded, source, options, prompt)) {
            allWritten = false;
            continue;
        }
        if (!BinaryToHeader(header, encoded, prompt)) {
            allWritten = false;
            break;
        }
    }
    if (!missing.empty()) {
        std::string text = "Prompt files not found:";
        for (const std::string& path : missing)
            text += "\n" + path;
        prompt.MessageBox(text, MB_OK | MB_ICONWARNING);
    }
    return allWritten;
}
