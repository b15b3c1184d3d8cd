#include "platform/TextFile.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// fopen opens a folder here without complaint; a folder is no file to read.
std::FILE* OpenForReading(const std::string& path) {
    std::FILE* file = OpenFile(path, "rb");
    struct stat info {};
    if (file && (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
// Room for the longest line kept, its CR and LF.
constexpr std::size_t kLargestBuffer = TextReader::kLongestLine + kReadBlock;

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace

bool TextReader::Open(const std::string& path) {
    Close();
    m_file = OpenForReading(path);
    return m_file != nullptr;
}

bool TextReader::Fill() {
    if (m_atEnd)
        return false;
    const std::size_t unread = m_end - m_begin;
    if (!m_buffer || unread == m_capacity) {
        // ReadLine skips a line before it outgrows the largest buffer.
        const std::size_t capacity = std::min(std::max(kReadBlock, 2 * m_capacity), kLargestBuffer);
        auto grown = std::make_unique<char[]>(capacity);
        if (unread)
            std::memcpy(grown.get(), m_buffer.get() + m_begin, unread);
        m_buffer = std::move(grown);
        m_capacity = capacity;
    } else if (m_begin > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, unread);
    }
    m_begin = 0;
    m_end = unread;
    // A read error ends the file as its end does, as a character-wise reader would see it.
    const std::size_t got = std::fread(m_buffer.get() + m_end, 1, m_capacity - m_end, m_file);
    m_end += got;
    if (got == 0)
        m_atEnd = true;
    return got > 0;
}

bool TextReader::SkipLongLine(std::string_view& line) {
    line = {};
    m_lineTooLong = true;
    for (;;) {
        m_begin = m_end; // what is held belongs to the long line
        if (!Fill())
            return true; // the file ended inside it
        if (const void* feed = std::memchr(m_buffer.get(), '\n', m_end)) {
            m_begin = static_cast<std::size_t>(static_cast<const char*>(feed) - m_buffer.get()) + 1;
            return true;
        }
    }
}

bool TextReader::Give(std::string_view read, std::string_view& line) {
    ++m_lineNumber;
    line = WithoutCarriageReturn(read);
    m_lineTooLong = line.size() > kLongestLine;
    if (m_lineTooLong)
        line = {};
    return true;
}

bool TextReader::ReadLine(std::string_view& line) {
    line = {};
    m_lineTooLong = false;
    if (!m_file)
        return false;
    std::size_t scanned = 0; // unread bytes already known to hold no line feed
    for (;;) {
        const char* start = m_buffer.get() + m_begin;
        const std::size_t unread = m_end - m_begin;
        const void* feed =
            unread > scanned ? std::memchr(start + scanned, '\n', unread - scanned) : nullptr;
        if (feed) {
            const std::size_t length =
                static_cast<std::size_t>(static_cast<const char*>(feed) - start);
            m_begin += length + 1;
            return Give(std::string_view(start, length), line);
        }
        scanned = unread;
        if (unread > kLongestLine + 1) {
            ++m_lineNumber;
            return SkipLongLine(line);
        }
        if (!Fill()) {
            if (m_begin == m_end)
                return false;
            // The last line of a file that does not end with a line feed.
            const std::string_view last(m_buffer.get() + m_begin, m_end - m_begin);
            m_begin = m_end;
            return Give(last, line);
        }
    }
}

bool TextReader::ReadLine(std::string& line) {
    std::string_view view;
    const bool read = ReadLine(view);
    line.assign(view);
    return read;
}

void TextReader::Close() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_begin = m_end = 0;
    m_atEnd = false;
    m_lineNumber = 0;
    m_lineTooLong = false;
}

std::string LongLineMessage(const std::string& path, int lineNumber) {
    return path + " line " + std::to_string(lineNumber) + " is longer than 1 MiB and was skipped";
}

bool AtomicFileWriter::Open(const std::string& path, NewFileAccess access) {
    m_failed = false;
    return m_replacement.Begin(path, access);
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
    std::FILE* file = m_replacement.Stream();
    if (!file || m_failed)
        return false;
    if (size && std::fwrite(data, 1, size, file) != size)
        m_failed = true;
    return !m_failed;
}

bool AtomicFileWriter::WriteText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        if (feed == std::string_view::npos)
            return Write(text.data(), text.size());
        if (!Write(text.data(), feed) || !Write("\r\n", 2))
            return false;
        text.remove_prefix(feed + 1);
    }
    return IsOpen() && !m_failed;
}

bool AtomicFileWriter::Commit() {
    if (m_failed) {
        m_replacement.Abandon();
        return false;
    }
    return m_replacement.Finish();
}

void AtomicFileWriter::Discard() {
    m_replacement.Abandon();
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = OpenForReading(path);
    if (!file)
        return false;
    bytes.clear();
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    // fread returns 0 for an error as for the end; ferror tells them apart. After an error, bytes
    // holds the part that was read.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, NewFileAccess access) {
    AtomicFileWriter writer;
    return writer.Open(path, access) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(FilePath(path), error);
}
