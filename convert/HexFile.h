// Reader of the MCS51 Intel-hex files of the firmware build: one file describes one 64 KiB
// flash page with 16-bit addresses. Up to the end-of-file record, blank lines, extended
// address records of base 0 (which many toolchains write first) and start address records
// leave the data on the page and are skipped; anything else that is not a good data
// record is damage, never a silent end of the data.
#pragma once

#include "platform/TextFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class IPrompt;

inline constexpr std::size_t kFlashPageSize = 65536;
inline constexpr std::uint8_t kErasedFlash = 0xFF;
using FlashPage = std::span<std::uint8_t, kFlashPageSize>;

// Value of two hex digits, high digit first, in either case; -1 when either is not a hex digit.
int HexPairValue(char high, char low);

// A line reader over one hex file that decodes its data records.
class CHexFile {
public:
    bool Open(const std::string& path);
    void Close() { m_file.Close(); }

    // True when the next data record is good; its byte count, load address and data are
    // then held. False at the end-of-file record or the end of the file (the end of the
    // data), and for a damaged line.
    bool ReadRecord();
    // After ReadRecord returned false: the current line cannot be trusted (bad checksum,
    // not a hex digit, too short, data past the page, an extended address beyond the page,
    // an unknown record type, a line that is no record), not an end of data.
    bool IsDamaged() const { return m_damage != nullptr; }
    // Why the current line is damaged, e.g. "bad checksum"; empty when it is not.
    std::string Damage() const { return m_damage ? m_damage : ""; }

    int LineNumber() const { return m_lineNumber; }
    const std::string& CurrentLine() const { return m_line; }
    int ByteCount() const { return m_byteCount; }
    int LoadAddress() const { return m_loadAddress; }
    std::span<const std::uint8_t> Data() const {
        return std::span(m_data).first(static_cast<std::size_t>(m_byteCount));
    }

private:
    enum class LineKind { Data, Skipped, End, Damaged };
    LineKind ReadLine();
    LineKind Damaged(const char* damage);

    TextReader m_file;
    std::string m_line;
    int m_lineNumber = 0;
    int m_byteCount = 0;
    int m_loadAddress = 0;
    std::array<std::uint8_t, 255> m_data{};
    const char* m_damage = nullptr;
};

enum class HexLoadStatus {
    Loaded,     // read up to the end of its data (possibly nothing)
    CannotOpen, // "can not open hex file" was shown; the page is untouched
    Damaged,    // a message naming the file and line was shown; part of the page may be written
};

// Copies the data records of the hex file at path into page at their load addresses, up to
// its end-of-file record. Bytes no record covers keep the caller's
// fill. Returns the end address of the data, or 0 when the file cannot be opened, is damaged
// or holds no data record. status, when given, tells which.
int LoadHexPage(const std::string& path, FlashPage page, IPrompt& prompt,
                HexLoadStatus* status = nullptr);
