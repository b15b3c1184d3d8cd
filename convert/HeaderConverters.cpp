#include "convert/HeaderConverters.h"

#include "convert/ConverterFiles.h"
#include "convert/HexFile.h"
#include "platform/CIdentifier.h"
#include "platform/DestinationCheck.h"
#include "platform/Prompt.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBinaryEntriesPerLine = 24;
constexpr std::size_t kCodeEntriesPerLine = 16;
constexpr std::size_t kMapEntriesPerLine = 16;

void AppendHexEntry(std::string& text, unsigned char byte) {
    char entry[8];
    std::snprintf(entry, sizeof entry, "0x%02x, ", byte);
    text += entry;
}

std::string CharacterEntry(unsigned char c) {
    switch (c) {
    case '\r':
        return "0x0d, ";
    case '\n':
        return "0x0a, ";
    case '\'':
        return "'\\'', ";
    case '\\':
        return "'\\\\', ";
    default:
        break;
    }
    char entry[12];
    if (c >= 0x20 && c < 0x7F)
        std::snprintf(entry, sizeof entry, "'%c', ", c);
    else
        std::snprintf(entry, sizeof entry, "'\\x%02x', ", c);
    return entry;
}

} // namespace

bool BinaryToHeader(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    std::string bytes;
    if (!ReadSourceFile(source, bytes, prompt))
        return false;
    const std::string name = HeaderName(destination);
    std::string text = "#define DATA_" + name + "_SIZE\t" + std::to_string(bytes.size()) +
                       "\n#ifdef __LOAD_SDRAM\n";
    text += "static CCHAR _cData_" + name + "[DATA_" + name + "_SIZE] = {\n";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        AppendHexEntry(text, static_cast<unsigned char>(bytes[i]));
        if ((i + 1) % kBinaryEntriesPerLine == 0 || i + 1 == bytes.size())
            text += "\n";
    }
    text += "};\n#endif\n";
    return WriteDestinationText(destination, text, prompt);
}

bool HexToHeader(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    std::vector<std::uint8_t> page(kFlashPageSize, 0x00);
    HexLoadStatus status;
    const int size = LoadHexPage(source, FlashPage(page.data(), kFlashPageSize), prompt, &status);
    if (size == 0) {
        // Opening and damage have been reported by the hex reader.
        if (status == HexLoadStatus::Loaded)
            prompt.MessageBox("No data in hex file " + source, MB_OK);
        return false;
    }
    const std::string name = CIdentifier(HeaderName(source)); // it begins the identifiers
    std::string text = "#define " + name + "_CODE_SIZE\t" + std::to_string(size) +
                       "\r\nstatic CCHAR " + name + "_Code[" + name + "_CODE_SIZE] = {";
    for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
        if (i % kCodeEntriesPerLine == 0)
            text += "\r\n";
        AppendHexEntry(text, page[i]);
    }
    text += "\r\n};";
    return WriteDestinationFile(destination, text, prompt);
}

std::string DigitMapHeaderText(std::string_view map) {
    const std::size_t length = std::min(map.size(), kDigitMapEntries);
    std::string text;
    for (std::size_t i = 0; i < kDigitMapEntries; ++i) {
        if (i > 0 && i % kMapEntriesPerLine == 0)
            text += "\n";
        text += i < length && i < kDigitMapEntries - 1
                    ? CharacterEntry(static_cast<unsigned char>(map[i]))
                    : "0, ";
    }
    return text;
}

bool DigitMapToHeader(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    std::string map;
    if (!ReadSourceFile(source, map, prompt))
        return false;
    return WriteDestinationText(destination, DigitMapHeaderText(map), prompt);
}
