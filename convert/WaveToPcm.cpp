#include "convert/WaveToPcm.h"

#include "audio/WaveFile.h"
#include "convert/ConverterFiles.h"
#include "platform/DestinationCheck.h"
#include "platform/Prompt.h"

#include <new>

namespace {

bool Fail(IPrompt& prompt, const char* message) {
    prompt.MessageBox(message, MB_OK);
    return false;
}

} // namespace

bool WaveToPcm(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    CWaveFile wave;
    if (!wave.Open(source, CWaveFile::kModeRead))
        return Fail(prompt, kCannotOpenSource);
    std::string samples;
    try {
        samples.resize(wave.DataLength());
    } catch (const std::bad_alloc&) {
        return Fail(prompt, "Not enough memory");
    }
    const int read = wave.Read(reinterpret_cast<std::uint8_t*>(samples.data()),
                               static_cast<int>(samples.size()));
    wave.Close();
    if (read != static_cast<int>(samples.size()))
        return Fail(prompt, kCannotOpenSource);
    return WriteDestinationFile(destination, samples, prompt);
}
