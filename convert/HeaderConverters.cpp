#include "convert/HeaderConverters.h"

#include "convert/ConverterFiles.h"
#include "convert/HexFile.h"
#include "platform/CIdentifier.h"
#include "platform/DestinationCheck.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBinaryEntriesPerLine = 24;
constexpr std::size_t kCodeEntriesPerLine = 16;
constexpr std::size_t kMapEntriesPerLine = 16;

void AppendHexEntry(std::string& text, unsigned char byte) {
    text += "0x";
    AppendHexByte(text, byte);
    text += ", ";
}

// Both quote and backslash need a backslash of their own inside a character literal. Bytes outside
// 0x20 to 0x7E become hex escapes, so 0x09 gives '\x09'.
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
    CSourceFile file;
    if (!file.Open(source, prompt))
        return false;
    // The size opens the header: a pipe's is known only at its end.
    std::string whole;
    if (!file.Size() && !file.ReadRest(whole))
        return false;
    const std::uint64_t size = file.Size().value_or(whole.size());
    CDestinationFile out(prompt);
    if (!out.Open(destination))
        return false;
    const std::string name = HeaderName(destination);
    out.WriteText("#define DATA_" + name + "_SIZE\t" + std::to_string(size) +
                  "\n#ifdef __LOAD_SDRAM\n" + "static CCHAR _cData_" + name + "[DATA_" + name +
                  "_SIZE] = {\n");
    std::uint64_t done = 0;
    std::string text;
    // Every line, the last one too however short, ends after its last entry.
    const auto writeEntries = [&](std::string_view bytes) {
        text.clear();
        for (char byte : bytes) {
            AppendHexEntry(text, static_cast<unsigned char>(byte));
            if (++done % kBinaryEntriesPerLine == 0 || done == size)
                text += "\r\n";
        }
        return out.Write(text);
    };
    if (file.Size()) {
        std::vector<char> piece(kSourcePiece);
        while (done < size) {
            std::size_t got = 0;
            if (!file.Read(
                    std::span(piece.data(), std::min<std::uint64_t>(piece.size(), size - done)),
                    got))
                return false;
            if (got == 0) { // the file became shorter while it was read
                prompt.MessageBox(kCannotOpenSource, MB_OK);
                return false;
            }
            if (!writeEntries(std::string_view(piece.data(), got)))
                break; // Commit reports it
        }
    } else {
        writeEntries(whole);
    }
    out.WriteText("};\n#endif\n");
    return out.Commit();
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
        // Entries past the map are 0, and the last one is 0 even for a longer map, which is cut at
        // 2047 characters. A map of 6 characters gives 6 literals and 2042 zeros.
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
    if (!ReadSourceStart(source, kDigitMapEntries, map, prompt))
        return false;
    return WriteDestinationText(destination, DigitMapHeaderText(map), prompt);
}
