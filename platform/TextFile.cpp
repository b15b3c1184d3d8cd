#include "platform/TextFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// fopen opens a folder here without complaint; a folder is no file to read.
std::FILE* OpenForReading(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    struct stat info {};
    if (file && (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool TextReader::Open(const std::string& path) {
    Close();
    m_file = OpenForReading(path);
    return m_file != nullptr;
}

bool TextReader::ReadLine(std::string& line) {
    line.clear();
    if (!m_file)
        return false;
    int c;
    bool any = false;
    while ((c = std::getc(m_file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    if (!any)
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

void TextReader::Close() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

bool AtomicFileWriter::Open(const std::string& path) {
    Discard();
    m_path = path;
    m_tempPath = path + ".XXXXXX";
    int fd = mkstemp(m_tempPath.data());
    if (fd < 0)
        return false;
    // Keep the permissions an ordinary new file would get.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        close(fd);
        std::remove(m_tempPath.c_str());
        return false;
    }
    m_failed = false;
    return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
    if (!m_file || m_failed)
        return false;
    if (size && std::fwrite(data, 1, size, m_file) != size)
        m_failed = true;
    return !m_failed;
}

bool AtomicFileWriter::WriteText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out.push_back('\r');
        out.push_back(c);
    }
    return Write(out.data(), out.size());
}

bool AtomicFileWriter::Commit() {
    if (!m_file)
        return false;
    bool ok = !m_failed && std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (ok && std::rename(m_tempPath.c_str(), m_path.c_str()) == 0)
        return true;
    std::remove(m_tempPath.c_str());
    return false;
}

void AtomicFileWriter::Discard() {
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    std::remove(m_tempPath.c_str());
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
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    AtomicFileWriter writer;
    return writer.Open(path) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
