#include "convert/HexFile.h"

#include "platform/Prompt.h"

#include <algorithm>

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Characters of a record line: ':', count, address high and low, type, data, checksum.
constexpr std::size_t kHeaderChars = 9;
constexpr std::size_t kChecksumChars = 2;

constexpr int kDataRecord = 0x00;
constexpr int kEndOfFileRecord = 0x01;
constexpr int kSegmentAddressRecord = 0x02;
constexpr int kSegmentStartRecord = 0x03;
constexpr int kLinearAddressRecord = 0x04;
constexpr int kLinearStartRecord = 0x05;

} // namespace

// "1A" gives 1 * 16 + 10 = 26. Valid results are 0 to 255, so -1 cannot be mistaken for a byte.
int HexPairValue(char high, char low) {
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

bool CHexFile::Open(const std::string& path) {
    // Both are reset so that one object can read several files, with line numbers starting at 1 in
    // each.
    m_lineNumber = 0;
    m_damage = nullptr;
    return m_file.Open(path);
}

bool CHexFile::ReadRecord() {
    m_damage = nullptr;
    while (m_file.ReadLine(m_line)) {
        ++m_lineNumber;
        switch (ReadLine()) {
        case LineKind::Data:
            return true;
        case LineKind::Skipped:
            continue;
        case LineKind::End:
        case LineKind::Damaged:
            return false;
        }
    }
    return false;
}

CHexFile::LineKind CHexFile::ReadLine() {
    if (m_file.LineTooLong())
        return Damaged("longer than 1 MiB");
    if (m_line.find_first_not_of(" \t\r") == std::string::npos)
        return LineKind::Skipped;
    if (m_line[0] != ':')
        return Damaged("not a record");
    if (m_line.size() < kHeaderChars)
        return Damaged("line too short");

    int header[4]; // byte count, address high, address low, record type
    for (std::size_t i = 0; i < 4; ++i) {
        header[i] = HexPairValue(m_line[1 + 2 * i], m_line[2 + 2 * i]);
        if (header[i] < 0)
            return Damaged("not a hex digit");
    }
    const int count = header[0];
    const std::size_t checksumAt = kHeaderChars + 2 * static_cast<std::size_t>(count);
    if (m_line.size() < checksumAt + kChecksumChars)
        return Damaged("line shorter than its byte count");
    int sum = count + header[1] + header[2] + header[3];
    for (int k = 0; k < count; ++k) {
        const int value =
            HexPairValue(m_line[kHeaderChars + 2 * k], m_line[kHeaderChars + 2 * k + 1]);
        if (value < 0)
            return Damaged("not a hex digit");
        m_data[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value);
        sum += value;
    }
    const int checksum = HexPairValue(m_line[checksumAt], m_line[checksumAt + 1]);
    if (checksum < 0)
        return Damaged("not a hex digit");
    if ((sum + checksum) % 256 != 0)
        return Damaged("bad checksum");

    switch (header[3]) {
    case kDataRecord: {
        const int address = header[1] * 256 + header[2];
        if (address + count > static_cast<int>(kFlashPageSize))
            return Damaged("data past the end of the 64 KiB page");
        m_byteCount = count;
        m_loadAddress = address;
        return LineKind::Data;
    }
    case kEndOfFileRecord:
        return LineKind::End;
    case kSegmentAddressRecord:
    case kLinearAddressRecord:
        // Toolchains often start a file with the base address 0: the data that follows is
        // still on this page. Any other base would put it on another page.
        if (count != 2)
            return Damaged("address record not of 2 bytes");
        if (m_data[0] != 0 || m_data[1] != 0)
            return Damaged("extended address beyond this 64 KiB page");
        return LineKind::Skipped;
    case kSegmentStartRecord:
    case kLinearStartRecord:
        // Where the program starts is the reset vector's business, not this page's data.
        return count == 4 ? LineKind::Skipped : Damaged("start record not of 4 bytes");
    default:
        return Damaged("unknown record type");
    }
}

CHexFile::LineKind CHexFile::Damaged(const char* damage) {
    m_damage = damage;
    return LineKind::Damaged;
}

int LoadHexPage(const std::string& path, FlashPage page, IPrompt& prompt, HexLoadStatus* status) {
    HexLoadStatus ignored;
    // Gives the code below a place to write the status when the caller passed none.
    HexLoadStatus& result = status ? *status : ignored;
    CHexFile file;
    if (!file.Open(path)) {
        result = HexLoadStatus::CannotOpen;
        prompt.MessageBoxAbout({.file = path}, "can not open hex file", MB_OK);
        return 0;
    }
    int end = 0;
    {
        // The block ends the life of busy before the damage message is shown.
        BusyCursor busy(prompt);
        while (file.ReadRecord()) {
            std::ranges::copy(file.Data(), page.begin() + file.LoadAddress());
            if (file.LoadAddress() >= end)
                end = file.LoadAddress() + file.ByteCount();
        }
        file.Close();
    }
    if (file.IsDamaged()) {
        result = HexLoadStatus::Damaged;
        prompt.MessageBox("damaged hex file " + path + ", line " +
                              std::to_string(file.LineNumber()) + ": " + file.Damage(),
                          MB_OK | MB_ICONERROR);
        // Records before the damaged line are already in page, so the caller must discard or
        // refill it.
        return 0;
    }
    result = HexLoadStatus::Loaded;
    // Zero with Loaded means that the file was read properly but held no data.
    return end;
}
