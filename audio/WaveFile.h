// A reader of RIFF WAVE files: finds the "fmt " and "data" chunks and hands out the bytes
// of the data chunk as they are stored. The format chunk is kept but not examined.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

class CWaveFile {
public:
    // The one mode the tool uses: open for reading and find the data chunk.
    static constexpr int kModeRead = 0;

    CWaveFile() = default;
    ~CWaveFile() { Close(); }
    CWaveFile(const CWaveFile&) = delete;
    CWaveFile& operator=(const CWaveFile&) = delete;

    // Traces and returns false when the file cannot be read or is no waveform-audio file
    // with a non-empty data chunk after its format chunk.
    bool Open(const std::string& path, int mode);
    // Bytes of the data chunk that the file really holds.
    std::uint32_t DataLength() const { return m_dataLength; }
    // The data chunk's size as its header gives it: more than DataLength when the file was
    // cut short.
    std::uint32_t DeclaredDataLength() const { return m_chunk.size; }
    // The format chunk's body, as stored.
    std::span<const std::uint8_t> FormatBytes() const { return m_format; }
    // Reads up to count bytes of the data chunk from the current position; returns the
    // number read (0 at the chunk's end).
    int Read(std::uint8_t* buffer, int count);
    void Close();

private:
    // A chunk as the walk finds it: its id, its size and where its body starts.
    struct Chunk {
        char id[4] = {};
        std::uint32_t size = 0;
        long start = 0;
    };

    bool ParseFile();
    // Looks at the chunks from the current position up to end for one with the id (and,
    // for "RIFF", the form type); leaves the position at its body (after the form type).
    bool Descend(const char* id, const char* formType, long end, Chunk& chunk);
    // Moves past the chunk's body and its pad byte.
    bool Ascend(const Chunk& chunk);

    std::FILE* m_file = nullptr;
    long m_fileSize = 0;
    Chunk m_riff;
    Chunk m_chunk;
    std::vector<std::uint8_t> m_format;
    std::uint32_t m_dataLength = 0;
    std::uint32_t m_dataLeft = 0;
};
