// Files that stand for the microphone and the speaker. The microphone hands out the file's
// samples one buffer per buffer duration (the device keeps the pace) and silence after its
// end, as a microphone in a quiet room; the speaker keeps every byte played, as raw PCM.
#include "audio/WaveDriver.h"
#include "audio/WaveFile.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::uint16_t Little16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t Little32(const std::uint8_t* bytes) {
    return Little16(bytes) | static_cast<std::uint32_t>(Little16(bytes + 2)) << 16;
}

bool IsWaveFile(const std::string& path) {
    std::FILE* file = OpenForReading(path);
    if (!file)
        return false;
    char id[4] = {};
    const bool riff = std::fread(id, 1, 4, file) == 4 && std::memcmp(id, "RIFF", 4) == 0;
    std::fclose(file);
    return riff;
}

// A wave file's samples must be in the format asked for; a raw file is taken to be.
bool WaveFileHolds(const std::string& path, const WaveFormat& format) {
    CWaveFile wave;
    if (!wave.Open(path, CWaveFile::kModeRead))
        return true; // not the format's fault: opening the device will fail
    std::span<const std::uint8_t> fmt = wave.FormatBytes();
    return fmt.size() >= 16 && Little16(&fmt[0]) == format.formatTag &&
           Little16(&fmt[2]) == format.channels && Little32(&fmt[4]) == format.samplesPerSec &&
           Little16(&fmt[14]) == format.bitsPerSample;
}

class CMicFileStream : public IWaveStream {
public:
    bool Open(const std::string& path) {
        if (IsWaveFile(path))
            return m_wave.Open(path, CWaveFile::kModeRead);
        m_raw = OpenForReading(path);
        return m_raw != nullptr;
    }
    ~CMicFileStream() override {
        if (m_raw)
            std::fclose(m_raw);
    }

    bool Start() override { return true; }
    bool KeepsTime() const override { return false; }

    bool Transfer(std::uint8_t* bytes, std::size_t count) override {
        std::size_t got = 0;
        if (m_raw) {
            got = std::fread(bytes, 1, count, m_raw);
            if (std::ferror(m_raw))
                return false;
        } else {
            got = static_cast<std::size_t>(m_wave.Read(bytes, static_cast<int>(count)));
        }
        std::fill(bytes + got, bytes + count, 0);
        return true;
    }

private:
    CWaveFile m_wave;
    std::FILE* m_raw = nullptr;
};

class CSpeakerFileStream : public IWaveStream {
public:
    bool Open(const std::string& path) { return m_file.Open(path); }
    // The file replaces an older one only once the device is closed.
    ~CSpeakerFileStream() override {
        if (m_file.IsOpen() && !m_file.Commit())
            TraceLine("WaveOut: Write file failed\n");
    }

    bool Start() override { return true; }
    bool KeepsTime() const override { return false; }
    bool Transfer(std::uint8_t* bytes, std::size_t count) override {
        return m_file.Write(bytes, count);
    }

private:
    AtomicFileWriter m_file;
};

class CFileWaveDriver : public IWaveDriver {
public:
    CFileWaveDriver(WaveDirection direction, std::string path)
        : m_direction(direction), m_path(std::move(path)) {}

    WaveDirection Direction() const override { return m_direction; }
    int DeviceCount() const override { return 1; }

    bool Supports(int device, const WaveFormat& format) override {
        if (device != 0 || format.formatTag != kWaveFormatPcm || format.channels == 0 ||
            format.samplesPerSec == 0 || format.bitsPerSample == 0 || format.bitsPerSample % 8 != 0)
            return false;
        return m_direction == WaveDirection::Out || !IsWaveFile(m_path) ||
               WaveFileHolds(m_path, format);
    }

    // The format was asked for before (CWaveBuffers::Prepare).
    std::unique_ptr<IWaveStream> OpenStream(int, const WaveFormat&) override {
        if (m_direction == WaveDirection::In) {
            auto stream = std::make_unique<CMicFileStream>();
            return stream->Open(m_path) ? std::move(stream) : nullptr;
        }
        auto stream = std::make_unique<CSpeakerFileStream>();
        return stream->Open(m_path) ? std::move(stream) : nullptr;
    }

private:
    const WaveDirection m_direction;
    const std::string m_path;
};

std::string ErrorText(int error) {
    return error == EISDIR ? "is a folder" : std::strerror(error);
}

bool NamedAsWave(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.size() == 4 && std::tolower(static_cast<unsigned char>(extension[1])) == 'w' &&
           std::tolower(static_cast<unsigned char>(extension[2])) == 'a' &&
           std::tolower(static_cast<unsigned char>(extension[3])) == 'v';
}

} // namespace

std::string FileDeviceProblem(WaveDirection direction, const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return ErrorText(EISDIR);
    if (direction == WaveDirection::Out) {
        errno = 0;
        AtomicFileWriter probe;
        return probe.Open(path) ? "" : ErrorText(errno ? errno : EACCES);
    }
    errno = 0;
    std::FILE* file = OpenForReading(path);
    if (!file)
        return ErrorText(errno ? errno : ENOENT);
    std::fclose(file);
    if (!NamedAsWave(path) && !IsWaveFile(path))
        return "";
    CWaveFile wave;
    if (!wave.Open(path, CWaveFile::kModeRead))
        return "not a whole wave file";
    return WaveFileHolds(path, PcmWaveFormat()) ? "" : "not 8 kHz 16-bit mono";
}

std::unique_ptr<IWaveDriver> CreateFileDriver(WaveDirection direction, const std::string& path) {
    return std::make_unique<CFileWaveDriver>(direction, path);
}
