/*
 * Reads a wave file by walking its chunks: Open checks the RIFF header, loads the format chunk and
 * stops at the first data byte, and Read then hands out the data in order. The steps share the
 * file position, so their sequence matters, and the format chunk has to come before the data. A
 * failed Open closes the file again.
 */
#include "audio/WaveFile.h"

#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t Little32(const std::uint8_t* bytes) {
    // Lowest byte first: 24 08 00 00 in hex is 36 + 8 * 256 = 2084. The top byte is cast because
    // shifting it as an int could reach the sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

bool CWaveFile::Open(const std::string& path, int mode) {
    Close();
    m_file = OpenForReading(path);
    if (!m_file) {
        TraceLine("Failed to open file.");
        return false;
    }
    // Writing wave files is nothing the tool does.
    if (mode != kModeRead) {
        TraceLine("Invalid mode\n");
        Close();
        return false;
    }
    // An unknown size becomes 0, and the first Descend then fails because no header fits.
    if (std::fseek(m_file, 0, SEEK_END) != 0 || (m_fileSize = std::ftell(m_file)) < 0 ||
        std::fseek(m_file, 0, SEEK_SET) != 0)
        m_fileSize = 0;
    if (!ParseFile()) {
        Close();
        return false;
    }
    return true;
}

bool CWaveFile::ParseFile() {
    if (!Descend("RIFF", "WAVE", m_fileSize, m_riff)) {
        TraceLine("This is not a waveform-audio file.");
        return false;
    }
    // A RIFF size that claims more than the file holds ends the walk at the file's end.
    const long riffEnd = std::min<long>(m_riff.start + m_riff.size, m_fileSize);
    if (!Descend("fmt ", nullptr, riffEnd, m_chunk)) {
        TraceLine("Waveform-audio file has no FMT chunk.\n");
        return false;
    }
    // Never more room than the file can fill: a damaged size must not take the memory.
    m_format.resize(std::min<std::size_t>(m_chunk.size, m_fileSize - m_chunk.start));
    // Fewer bytes than the chunk claims means the format is cut off, and the file is refused.
    if (std::fread(m_format.data(), 1, m_format.size(), m_file) < m_chunk.size) {
        TraceLine("Failed to read format chunk.");
        return false;
    }
    // Ascend moves past the format chunk; Descend skips other chunks until it meets the data.
    if (!Ascend(m_chunk) || !Descend("data", nullptr, riffEnd, m_chunk)) {
        TraceLine("Waveform-audio file has no data chunk.");
        return false;
    }
    // A data chunk cut short (a recording that was never finished) gives what is there.
    m_dataLength = static_cast<std::uint32_t>(
        std::min<long>(m_chunk.size, std::max<long>(m_fileSize - m_chunk.start, 0)));
    if (m_dataLength == 0) {
        TraceLine("The data chunk contains no data.");
        return false;
    }
    m_dataLeft = m_dataLength;
    return true;
}

// Searches from the current position for a chunk with this id, and with formType also for the type
// in its first four bytes. On success the file stands at the body, or just after the type, where
// the inner chunks begin.
bool CWaveFile::Descend(const char* id, const char* formType, long end, Chunk& chunk) {
    for (;;) {
        const long position = std::ftell(m_file);
        std::uint8_t header[8];
        if (position < 0 || position + 8 > end || std::fread(header, 1, 8, m_file) != 8)
            return false;
        const std::uint32_t size = Little32(header + 4);
        const long body = position + 8;
        bool match = std::memcmp(header, id, 4) == 0;
        if (match && formType) {
            char type[4];
            match = body + 4 <= end && std::fread(type, 1, 4, m_file) == 4 &&
                    std::memcmp(type, formType, 4) == 0;
        }
        if (match) {
            std::memcpy(chunk.id, header, 4);
            chunk.size = size;
            chunk.start = body;
            return true;
        }
        // Chunk bodies are padded to an even length.
        const long next = body + static_cast<long>(size) + (size & 1);
        if (next > end || std::fseek(m_file, next, SEEK_SET) != 0)
            return false;
    }
}

bool CWaveFile::Ascend(const Chunk& chunk) {
    // Counted from the chunk's start, so it does not matter how much of the body was read.
    const long next = chunk.start + static_cast<long>(chunk.size) + (chunk.size & 1);
    return std::fseek(m_file, next, SEEK_SET) == 0;
}

int CWaveFile::Read(std::uint8_t* buffer, int count) {
    if (!m_file || count <= 0)
        return 0;
    // Stops at the end of the data chunk, so later chunks are not taken for sound: with 1000 bytes
    // left, reads of 320 return 320, 320, 320, 40 and then 0.
    const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(count), m_dataLeft);
    const std::size_t got = std::fread(buffer, 1, wanted, m_file);
    m_dataLeft -= static_cast<std::uint32_t>(got);
    return static_cast<int>(got);
}

// Also the first step of Open, so it has to cope with no file being open.
void CWaveFile::Close() {
    if (m_file && std::fclose(m_file) != 0)
        TraceLine(" Wave file close error!");
    m_file = nullptr;
    m_format.clear();
    m_format.shrink_to_fit();
    m_dataLength = 0;
    m_dataLeft = 0;
}
