/*
 * Writes a settings area as a text file and reads it back. The file has a header, the area as hex
 * lines, and a readable part made from the same bytes. Reading takes the data from the hex lines
 * alone, checks it against the crc32 and mac lines, then writes the whole backup again from it and
 * compares that with the file. The readable part is thus never parsed, and a change to the output
 * of WriteSettingsText or WritePhoneBookText makes older files fail to read.
 */
#include "settings/SettingsBackup.h"

#include "settings/PhoneBook.h"
#include "settings/SettingsText.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr std::string_view kFirstLine = "VorTool settings backup 1";
// The first line without its format number, so a backup of another format is still recognised and
// gets an error of its own.
constexpr std::string_view kFirstWords = "VorTool settings backup";
constexpr std::string_view kMacKey = "mac = ";
constexpr std::string_view kTimeKey = "time = ";
constexpr std::string_view kCrcKey = "crc32 = ";
constexpr std::string_view kAreaLine = "[AREA]";
constexpr std::string_view kPhoneBookLine = "[PHONEBOOK]";
constexpr std::string_view kEndLine = "[END BACKUP]";
constexpr std::size_t kBytesPerLine = 16;
constexpr std::size_t kAreaLines = kSettingsAreaSize / kBytesPerLine;
// An index counted from 0; LineNumber adds the 1 for messages.
constexpr std::size_t kFirstAreaLine = 5; // after the four header lines and [AREA]

// Lower case with leading zeros. The reader compares the crc32 as text, so this spelling is part
// of the format.
std::string Hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string AreaLine(const SettingsArea& area, std::size_t line) {
    // Room for "0ff0:", the offset of the last line (255 * 16 = 4080), and its closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "%04zx:", line * kBytesPerLine);
    std::string out = text;
    for (std::size_t i = 0; i < kBytesPerLine; ++i) {
        std::snprintf(text, sizeof text, " %02x", area[line * kBytesPerLine + i]);
        out += text;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Upper-case digits end here too, since AreaLine writes lower case only.
    return -1;
}

// The 16 bytes of area line number line ("0010: 00 ..."), in its own spelling only.
bool ReadAreaLine(std::string_view text, std::size_t line, SettingsArea& area) {
    char offset[8];
    std::snprintf(offset, sizeof offset, "%04zx:", line * kBytesPerLine);
    // A line has 5 + 3 * 16 = 53 characters. Testing the length first keeps the indexing below
    // inside the text, and the offset catches lines that are missing or out of order.
    if (text.size() != 5 + 3 * kBytesPerLine || !text.starts_with(offset))
        return false;
    for (std::size_t i = 0; i < kBytesPerLine; ++i) {
        // Byte 2 has its space at 11 and its digits at 12 and 13.
        const std::size_t at = 5 + 3 * i;
        const int high = HexDigit(text[at + 1]), low = HexDigit(text[at + 2]);
        if (text[at] != ' ' || high < 0 || low < 0)
            return false;
        // Stored at once, so a line that fails later has already changed the area.
        area[line * kBytesPerLine + i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

bool IsTimeText(std::string_view text) {
    // Each 'd' stands for a digit and the other characters for themselves. Only the shape is
    // tested: a month of 99 passes.
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kShape.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kShape[i] == 'd' ? !(text[i] >= '0' && text[i] <= '9') : text[i] != kShape[i])
            return false;
    return true;
}

// The lines of text split at its line feeds (the text ends with one, so the last piece,
// empty, is not a line).
std::vector<std::string_view> Lines(std::string_view text) {
    // The pieces are views into text, so the string behind them must outlive the result.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            // A last piece without a line feed is kept as a line, so "a" and "a\n" give the same
            // result. Callers that care must look at the end of the text themselves.
            lines.push_back(text);
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    // The extra sixteenth is only an estimate for the added CRs; the string grows if there are
    // more.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text)
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    return out;
}

std::string LineNumber(std::size_t index) {
    return "line " + std::to_string(index + 1);
}

} // namespace

std::string MacText(std::span<const std::uint8_t, kSettingsAreaSize> area) {
    char text[24];
    // The MAC address is the first six bytes of the area.
    std::snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", area[0], area[1], area[2],
                  area[3], area[4], area[5]);
    return text;
}

std::string BackupTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC, as the closing Z of the text says. The format below has the shape that IsTimeText asks
    // for.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        // The bits are taken lowest first, with the reflected CRC-32 polynomial. 0u - (crc & 1u)
        // is all ones when the low bit is set and 0 otherwise, so the polynomial is applied only
        // in the first case, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string WriteSettingsBackup(const SettingsBackup& backup) {
    std::string text = std::string(kFirstLine) + "\n";
    text += std::string(kMacKey) + MacText(backup.area) + "\n";
    // The time is written as given. One that does not have the shape of BackupTimeNow makes a file
    // that ReadSettingsBackup refuses.
    text += std::string(kTimeKey) + backup.time + "\n";
    text += std::string(kCrcKey) + Hex8(Crc32(backup.area)) + "\n";
    text += std::string(kAreaLine) + "\n";
    // The reader finds the header and area lines by position, so their order and number can't
    // change without a new format number in kFirstLine.
    for (std::size_t line = 0; line < kAreaLines; ++line)
        text += AreaLine(backup.area, line) + "\n";
    text += WriteSettingsText(std::span(backup.area).first<kSettingsRecordSize>());
    text += std::string(kPhoneBookLine) + "\n";
    text += WritePhoneBookText(backup.area);
    text += std::string(kEndLine) + "\n";
    return text;
}

bool LooksLikeSettingsBackup(std::string_view bytes) {
    return bytes.starts_with(kFirstWords);
}

// On false, error says why, and backup may already hold part of the file's data; it is meant for
// use only after true.
bool ReadSettingsBackup(std::string_view bytes, SettingsBackup& backup, std::string& error) {
    if (bytes.size() > kMaxBackupFileSize) {
        error = "the file is larger than any settings backup (" + std::to_string(bytes.size()) +
                " bytes)";
        return false;
    }
    // The file is written with CR LF; an LF copy reads the same.
    std::string text;
    text.reserve(bytes.size());
    // Drops a CR only when a line feed follows directly. A lone CR stays, and CR CR LF becomes CR
    // LF.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    const std::vector<std::string_view> lines = Lines(text);
    if (lines.empty() || !lines[0].starts_with(kFirstWords)) {
        error = "not a VorTool settings backup";
        return false;
    }
    if (lines[0] != kFirstLine) {
        error = "a settings backup of a format this version does not read";
        return false;
    }
    // At least 5 + 256 = 261 lines, which makes the fixed indexes below valid.
    if (lines.size() < kFirstAreaLine + kAreaLines) {
        error = "the file ends before its area's 4096 bytes (it was cut short)";
        return false;
    }
    // Each prefix is tested before the substr that skips it, so substr never starts beyond the end
    // of a short line.
    if (!lines[1].starts_with(kMacKey) || !lines[2].starts_with(kTimeKey) ||
        !IsTimeText(lines[2].substr(kTimeKey.size())) || !lines[3].starts_with(kCrcKey) ||
        lines[4] != kAreaLine) {
        error = "the header (lines 2 to 5) is not that of a settings backup";
        return false;
    }
    for (std::size_t line = 0; line < kAreaLines; ++line) {
        if (!ReadAreaLine(lines[kFirstAreaLine + line], line, backup.area)) {
            error = LineNumber(kFirstAreaLine + line) + " is not the area line of byte " +
                    std::to_string(line * kBytesPerLine);
            return false;
        }
    }
    if (lines[3].substr(kCrcKey.size()) != Hex8(Crc32(backup.area))) {
        error = "the area's bytes do not match its crc32 (the file was changed after it was "
                "written)";
        return false;
    }
    // The crc32 covers the area only, so the header's copy of the MAC address needs its own test.
    if (lines[1].substr(kMacKey.size()) != MacText(backup.area)) {
        error = "the mac line does not match the area's MAC address (the file was changed "
                "after it was written)";
        return false;
    }
    // Must come before the backup is written again, because the time is part of the text compared.
    backup.time = std::string(lines[2].substr(kTimeKey.size()));
    // The readable part is what the area gives, byte for byte, with either line end (the
    // lines above were read with CR LF taken for LF, which a name's own CR before its line
    // end would spoil).
    const std::string expected = WriteSettingsBackup(backup);
    // Compares the raw bytes, so a file that mixes LF and CR LF fails here and gets the line end
    // message below.
    if (bytes == expected || bytes == WithCrLf(expected))
        return true;
    if (text == expected) {
        error = "the file's line ends were changed after it was written";
        return false;
    }
    const std::vector<std::string_view> expectedLines = Lines(expected);
    std::size_t line = 0;
    // Finds the first line that differs, to name it in the error.
    while (line < lines.size() && line < expectedLines.size() && lines[line] == expectedLines[line])
        ++line;
    // A differing last line without its line feed was cut in the middle, so it counts as an early
    // end and not as a changed line.
    if (line >= lines.size() || (line + 1 == lines.size() && !text.ends_with('\n')))
        error = "the file ends early, at " + LineNumber(line) + " (it was cut short)";
    else if (line >= expectedLines.size())
        error = "the file goes on after its last line, " + LineNumber(line - 1);
    else
        error = LineNumber(line) +
                " is not what the area's bytes give (the file was changed after it was written)";
    return false;
}
