#include "convert/AdspConverters.h"

#include "convert/ConverterFiles.h"
#include "platform/DestinationCheck.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

// A message names at most this many bad lines; more would not fit a message box.
constexpr std::size_t kBadLinesShown = 10;

bool IsDataWordLine(const std::string& line) {
    if (line.size() != 6 || !line.starts_with("0x"))
        return false;
    for (std::size_t i = 2; i < line.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i])))
            return false;
    return true;
}

int HexByte(const std::string& text, std::size_t at) {
    return std::stoi(text.substr(at, 2), nullptr, 16);
}

std::string BadLinesMessage(const std::string& source, const std::vector<std::string>& bad,
                            std::size_t count) {
    std::string text = "Not a data word (0x and four hex digits) in " + source + ":";
    for (const std::string& line : bad)
        text += "\n" + line;
    if (count > bad.size())
        text += "\nand " + std::to_string(count - bad.size()) + " more lines";
    return text;
}

} // namespace

bool AdspDataToHeader(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    TextReader reader;
    if (!reader.Open(source)) {
        prompt.MessageBox(kCannotOpenSource, MB_OK);
        return false;
    }
    std::string text, line;
    while (reader.ReadLine(line))
        if (reader.LineTooLong())
            prompt.MessageBox(LongLineMessage(source, reader.LineNumber()), MB_OK);
        else
            text += "0x" + line + ",\n";
    return WriteDestinationText(destination, text, prompt);
}

bool AdspDataToBinary(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    TextReader reader;
    if (!reader.Open(source)) {
        prompt.MessageBox(kCannotOpenSource, MB_OK);
        return false;
    }
    std::string words, line;
    std::vector<std::string> bad;
    std::size_t badCount = 0;
    for (int number = 1; reader.ReadLine(line); ++number) {
        if (line.empty() && !reader.LineTooLong())
            continue;
        if (!IsDataWordLine(line)) {
            if (bad.size() < kBadLinesShown)
                bad.push_back("line " + std::to_string(number) + ": " +
                              (reader.LineTooLong() ? "longer than 1 MiB" : line));
            ++badCount;
            continue;
        }
        words.push_back(static_cast<char>(HexByte(line, 4)));
        words.push_back(static_cast<char>(HexByte(line, 2)));
    }
    if (badCount > 0) {
        prompt.MessageBox(BadLinesMessage(source, bad, badCount), MB_OK | MB_ICONERROR);
        return false;
    }
    return WriteDestinationFile(destination, words, prompt);
}

bool BinaryToAdsp(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    std::string bytes;
    if (!ReadSourceFile(source, bytes, prompt))
        return false;
    std::string text;
    text.reserve(bytes.size() / 2 * 9 + 9);
    for (std::size_t k = 0; k < bytes.size(); k += 2) {
        const unsigned low = static_cast<unsigned char>(bytes[k]);
        const unsigned high = k + 1 < bytes.size() ? static_cast<unsigned char>(bytes[k + 1]) : 0;
        char entry[16];
        std::snprintf(entry, sizeof entry, high <= 0x7F ? "0x00%02x%02x\n" : "0xff%02x%02x\n", high,
                      low);
        text += entry;
    }
    return WriteDestinationText(destination, text, prompt);
}
