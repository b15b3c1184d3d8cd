// The audio file decoder and encoder of every codec type on both back ends. The first byte
// picks the codec type (low 3 bits), the back end (bit 3) and the room of each Read; the
// rest is the file, decoded, then encoded as PCM.
#include "audio/AudioFile.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzInput.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const int codecType = choice & 7;
    const bool platform = (choice & 8) != 0;
    const int capacity = 480 + (choice >> 4) * 1000; // at least one frame's PCM of any codec
    const std::string path = FuzzFile("audio.dat", input.Rest(), input.RestSize());

    CAudioFile reader;
    if (!reader.OpenRead(path))
        std::abort();
    const std::int64_t bound = reader.SetCodec(codecType, platform, choice & 16, choice & 32);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(capacity) / 2);
    std::int64_t decoded = 0;
    for (int n; (n = reader.Read(pcm.data(), capacity)) > 0;) {
        if (n > capacity)
            std::abort();
        decoded += n;
    }
    if (decoded > bound)
        std::abort(); // the bound holds
    reader.Close();

    CAudioFile writer;
    if (!writer.Create(FuzzPath("audio.out")))
        std::abort();
    writer.SetCodec(codecType, platform, choice & 16, choice & 32);
    const std::size_t half = input.RestSize() / 2;
    std::vector<std::int16_t> samples(input.RestSize() / 2 + 1);
    std::memcpy(samples.data(), input.Rest(), input.RestSize());
    writer.Write(samples.data(), static_cast<int>(half));
    std::memcpy(samples.data(), input.Rest() + half, input.RestSize() - half);
    writer.Write(samples.data(), static_cast<int>(input.RestSize() - half));
    writer.Close();
    return 0;
}
