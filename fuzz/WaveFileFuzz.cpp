// Wave files: the chunk walk of the wave file reader, its data read in pieces, and the wave
// to PCM converter over the same file.
#include "audio/WaveFile.h"
#include "convert/WaveToPcm.h"
#include "fuzz/FuzzFiles.h"
#include "platform/Prompt.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzFile("input.wav", data, size);
    CWaveFile wave;
    if (wave.Open(path, CWaveFile::kModeRead)) {
        std::uint8_t buffer[1000];
        std::uint64_t read = 0;
        for (int n; (n = wave.Read(buffer, sizeof buffer)) > 0;)
            read += static_cast<std::uint64_t>(n);
        if (read > wave.DataLength() || read > size)
            std::abort(); // more data than the chunk, or the file, holds
        wave.Close();
    }
    ScriptedPrompt prompt;
    WaveToPcm(FuzzPath("output.pcm"), path, prompt);
    return 0;
}
