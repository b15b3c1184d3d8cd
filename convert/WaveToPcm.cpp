#include "convert/WaveToPcm.h"

#include "audio/WaveFile.h"
#include "convert/ConverterFiles.h"
#include "platform/DestinationCheck.h"
#include "platform/Prompt.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

bool Fail(IPrompt& prompt, const char* message, const std::string& file) {
    prompt.MessageBoxAbout({.file = file}, message, MB_OK);
    return false;
}

} // namespace

bool WaveToPcm(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    CWaveFile wave;
    if (!wave.Open(source, CWaveFile::kModeRead))
        return Fail(prompt, kCannotOpenSource, source);
    CDestinationFile out(prompt);
    if (!out.Open(destination))
        return false;
    std::vector<std::uint8_t> piece(kSourcePiece);
    std::uint64_t copied = 0;
    for (bool written = true; written;) {
        const int got = wave.Read(piece.data(), static_cast<int>(piece.size()));
        if (got <= 0)
            break;
        written = out.Write(std::string_view(reinterpret_cast<const char*>(piece.data()),
                                             static_cast<std::size_t>(got)));
        copied += static_cast<std::size_t>(got);
    }
    const std::uint32_t length = wave.DataLength(), declared = wave.DeclaredDataLength();
    wave.Close();
    if (copied < length)
        return Fail(prompt, kCannotOpenSource, source);
    if (!out.Commit())
        return false;
    if (length < declared)
        prompt.MessageBoxAbout({.file = source},
                               "The data chunk of " + source +
                                   " is cut short: " + std::to_string(length) + " of its " +
                                   std::to_string(declared) + " bytes were converted",
                               MB_OK | MB_ICONWARNING);
    return true;
}
