// Files as the tool reads and writes them: text read line by line with LF or CR LF line
// ends, and output that replaces its destination only once it is complete.
#pragma once

#include "platform/FileReplacement.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// Reads a text file one line at a time; the line end ("\n" or "\r\n") is removed. The file is
// read in large blocks and split at its line feeds, so that lines cost no more than the bytes
// they hold; a line longer than a block grows the buffer to fit it, up to kLongestLine bytes.
// A longer line is read past without being kept (memory stays flat whatever the file): it
// comes back empty, with LineTooLong() true, for the caller to report by its number.
class TextReader {
public:
    static constexpr std::size_t kLongestLine = 1024 * 1024;

    TextReader() = default;
    explicit TextReader(const std::string& path) { Open(path); }
    ~TextReader() { Close(); }
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    // False at the end of the file.
    bool ReadLine(std::string& line);
    // The same, without a copy: line points into the reader's buffer and stays valid only
    // until the next read.
    bool ReadLine(std::string_view& line);
    // The number of the line last read (1 for the first), and whether it was too long to
    // keep.
    int LineNumber() const { return m_lineNumber; }
    bool LineTooLong() const { return m_lineTooLong; }
    void Close();

private:
    // Moves the unread bytes to the front and reads more after them; false when nothing
    // more could be read.
    bool Fill();
    // Reads past the rest of a line that is too long; the line as ReadLine gives it.
    bool SkipLongLine(std::string_view& line);
    // Counts read (a line, its end removed) and gives it as line, unless it is too long.
    bool Give(std::string_view read, std::string_view& line);

    std::FILE* m_file = nullptr;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_begin = 0; // the first unread byte
    std::size_t m_end = 0;   // one past the last byte read from the file
    bool m_atEnd = false;
    int m_lineNumber = 0;
    bool m_lineTooLong = false;
};

// "PATH line N is longer than 1 MiB and was skipped": what a reader says of a line too
// long to keep.
std::string LongLineMessage(const std::string& path, int lineNumber);

// Writes a file whole: the content goes to a staging file, which takes the destination's
// place on Commit, so that an old file stays intact until a new one is complete (the rules
// for links, permissions and signals are CFileReplacement's). Without Commit (or when any
// write failed) the staging file is removed.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter() { Discard(); }
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& path, NewFileAccess access = NewFileAccess::Everyone);
    bool IsOpen() const { return m_replacement.Stream() != nullptr; }
    bool Write(const void* data, std::size_t size);
    bool Write(std::span<const std::uint8_t> bytes) { return Write(bytes.data(), bytes.size()); }
    // Text with every "\n" written as CR LF, as text files of the phone's tools are.
    bool WriteText(std::string_view text);
    bool Commit();
    void Discard();

private:
    CFileReplacement m_replacement;
    bool m_failed = false;
};

// Opens a file for binary reading; null when it cannot be opened or is a folder.
std::FILE* OpenForReading(const std::string& path);

// Whole-file helpers over the classes above.
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& path, std::string_view bytes,
                    NewFileAccess access = NewFileAccess::Everyone);
bool FileExists(const std::string& path);
