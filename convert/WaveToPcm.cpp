#include "WaveToPcm.h"

#include "ConverterFiles.h"
#include "Prompt.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string_view>

namespace {

struct Chunk {
    std::uint32_t size;
    long dataAt; // file position of the chunk's first data byte
};

std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Walks the chunks from the file's position up to end and stops at the first one with this
// id; chunks are padded to an even size.
std::optional<Chunk> FindChunk(std::FILE* file, std::string_view id, long end) {
    unsigned char header[8];
    while (std::ftell(file) + 8 <= end && std::fread(header, 1, 8, file) == 8) {
        const Chunk chunk = {LittleEndian32(header + 4), std::ftell(file)};
        if (std::string_view(reinterpret_cast<char*>(header), 4) == id)
            return chunk;
        const long next = chunk.dataAt + static_cast<long>(chunk.size) + (chunk.size & 1);
        if (next > end || std::fseek(file, next, SEEK_SET) != 0)
            return std::nullopt;
    }
    return std::nullopt;
}

// The position and length of the data chunk of a wave file: the RIFF chunk of form "WAVE",
// its "fmt " chunk, then its "data" chunk after it.
std::optional<Chunk> FindWaveData(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return std::nullopt;
    const long fileEnd = std::ftell(file);
    std::rewind(file);
    const std::optional<Chunk> riff = FindChunk(file, "RIFF", 8);
    char form[4];
    if (!riff || std::fread(form, 1, 4, file) != 4 || std::string_view(form, 4) != "WAVE")
        return std::nullopt;
    const long riffEnd = std::min<long>(fileEnd, riff->dataAt + static_cast<long>(riff->size));
    const std::optional<Chunk> format = FindChunk(file, "fmt ", riffEnd);
    if (!format)
        return std::nullopt;
    const long afterFormat = format->dataAt + static_cast<long>(format->size) + (format->size & 1);
    if (afterFormat > riffEnd || std::fseek(file, afterFormat, SEEK_SET) != 0)
        return std::nullopt;
    const std::optional<Chunk> data = FindChunk(file, "data", riffEnd);
    if (!data || data->size == 0 || data->dataAt + static_cast<long>(data->size) > fileEnd)
        return std::nullopt;
    return data;
}

bool Fail(IPrompt& prompt, const char* message) {
    prompt.MessageBox(message, MB_OK);
    return false;
}

} // namespace

bool WaveToPcm(const std::string& destination, const std::string& source, IPrompt& prompt) {
    BusyCursor busy(prompt);
    std::FILE* file = std::fopen(source.c_str(), "rb");
    if (!file)
        return Fail(prompt, kCannotOpenSource);
    const std::optional<Chunk> data = FindWaveData(file);
    if (!data) {
        std::fclose(file);
        return Fail(prompt, kCannotOpenSource);
    }
    std::string samples;
    try {
        samples.resize(data->size);
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return Fail(prompt, "Not enough memory");
    }
    const bool read = std::fseek(file, data->dataAt, SEEK_SET) == 0 &&
                      std::fread(samples.data(), 1, samples.size(), file) == samples.size();
    std::fclose(file);
    if (!read)
        return Fail(prompt, kCannotOpenSource);
    return WriteDestinationFile(destination, samples, prompt);
}
